#pragma once

#include "media/reading/media_facts.h"
#include "media/reading/mp4_index.h"
#include "media/reading/source_cache.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QProcess;
class QTimer;

// Opening a file takes FFmpeg a moment; one that hangs (a stalled network mount) is given up.
inline constexpr int PROBE_MILLISECONDS = 30000;

// FFmpeg's arguments that make it state what `file` holds and list its picture's frames, so
// that the clip's length is its picture's (see media_facts): the frames are copied, never
// decoded, to standard output. A still picture is only opened: with no output FFmpeg says what
// it found and ends with an error, which is all it must do.
QStringList media_probe_arguments(const QString &file);

// Asks FFmpeg at `program` what it says of `file`, in the background: QProcess signals only, so
// the event loop never waits. finished() follows start() exactly once, with nothing known when
// FFmpeg cannot read the file or cannot start; when it takes longer than PROBE_MILLISECONDS (a
// huge file on a slow disk, a stalled network mount) it is ended and what it said of the file
// before then is told, the file's stated length in place of its picture's. What a probe that
// ran to its end learnt is kept (source_cache.h): the same file unchanged is not read again.
// An MP4 or MOV whose index says all of it is read from there (mp4_index.h): no FFmpeg runs.
class MediaProbe : public QObject
{
    Q_OBJECT
public:
    MediaProbe(const QString &program, const QString &file, QObject *parent = nullptr);
    // A running FFmpeg is killed and reaped; finished() is then not emitted.
    ~MediaProbe() override;

    void start();

Q_SIGNALS:
    void finished(const MediaFacts &facts);

private:
    // An MP4's or MOV's own index, when it says all the probe would (mp4_index.h), else FFmpeg.
    void read_index();
    void indexed(const std::optional<IndexedSource> &source);
    void run_ffmpeg();
    void end(const MediaFacts &facts);

    QString m_program;
    QString m_file;
    std::unique_ptr<QProcess> m_process;
    QTimer *m_limit = nullptr;
    std::optional<SourceStamp> m_stamp;
    bool m_ended = false;
};
