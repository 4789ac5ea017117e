#pragma once

#include "media/reading/media_facts.h"

#include <QObject>
#include <QString>

#include <memory>

class MediaProbe;

// What FFmpeg states of the chosen video (its length, its frame rate), learnt in the
// background: the preview's scrubber spans the length, and an export checks its range and the
// platforms' limits against it. The video is probed once the facts are wanted (while the
// window is shown), and again whenever it changes.
class ClipFacts : public QObject
{
    Q_OBJECT
public:
    explicit ClipFacts(QObject *parent = nullptr);
    ~ClipFacts() override;

    // The video path as typed; a new one drops what was known of the last.
    void follow(const QString &video);
    void set_wanted(bool wanted);
    // What is known of the current video: nothing for none, while it is probed, when FFmpeg
    // cannot read it or was not found.
    const MediaFacts &facts() const { return m_facts; }
    bool probing() const { return m_probe != nullptr; }
    // Lets the event loop run, user input held back, until a running probe has ended.
    void wait_for_probe();

Q_SIGNALS:
    // The facts of the current video are known, or known to be unknown.
    void changed();

private:
    void probe();
    void stop();

    QString m_video;
    bool m_wanted = false;
    bool m_probed = false;
    MediaFacts m_facts;
    std::unique_ptr<MediaProbe> m_probe;
};
