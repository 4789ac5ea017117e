#pragma once

#include "app/bound_value.h"

#include <QFrame>

#include <optional>

class QLabel;
class QSlider;

// "Start" and "End" of the export (empty: the clip's beginning, its end), bound to their
// values, and the scrubber over the clip's length that chooses the preview's moment, with the
// moment as text beside it. Typing a Start that can be read moves the moment there, so the
// preview shows the frame the export begins with.
class TrimBox : public QFrame
{
    Q_OBJECT
public:
    TrimBox(QWidget *parent, TextValue &start, TextValue &end);

    // The clip's length, nothing while it is not known (the scrubber then stays at 0).
    void set_clip_seconds(std::optional<double> seconds);
    double moment() const;

Q_SIGNALS:
    void moment_changed(double seconds);

private:
    void show_moment();
    void follow_start(const QString &text);

    QSlider *m_scrubber = nullptr;
    QLabel *m_moment = nullptr;
    std::optional<double> m_clip_seconds;
};
