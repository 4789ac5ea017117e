#pragma once

#include "media/outputs/temporary_folder.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_job_result.h"
#include "operations/request_previews.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class FfmpegJob;

// How long a render waits for a newer request before it begins, so a drag of the scrubber or
// a path typed letter by letter renders what it came to rest on, not every step on the way.
inline constexpr int PREVIEW_COALESCE_MS = 60;

// Renders one preview picture with FFmpeg in the background, as a job (QProcess signals
// only, the event loop never waits). A new request stops and kills the render that is
// running at once; the PNG and what its plan prepares are written in a temporary folder of
// the render's own, read, and removed with the folder. Every request ends in shown() or failed(),
// unless a newer one or stop() came first.
class PreviewRender : public QObject
{
    Q_OBJECT
public:
    // The PNG is called `file_name` in the render's folder.
    explicit PreviewRender(QObject *parent = nullptr,
                           const QString &file_name = QStringLiteral("preview.png"));
    // A running FFmpeg is killed and reaped with its job.
    ~PreviewRender() override;

    // Renders `plan`; `unreadable` is what failed() says when FFmpeg cannot read the input.
    void request(const PreviewPlan &plan, const QString &unreadable);
    // Stops the running render and forgets the waiting one.
    void stop();
    // Whether a render is waiting to begin or running.
    bool busy() const { return m_wait.isActive() || m_job != nullptr; }

Q_SIGNALS:
    void shown(const QImage &image);
    void failed(const QString &text);

private:
    void begin();
    void ended(const FfmpegJobResult &result);

    QString m_file_name;
    QTimer m_wait;
    PreviewPlan m_plan;
    QString m_unreadable;
    std::unique_ptr<FfmpegJob> m_job;
    TemporaryFolder m_folder;
    QString m_output;
};

// What the preview says, in words, instead of a picture.
inline const QString PREVIEW_NO_FFMPEG = QStringLiteral("No preview: ffmpeg was not found.");
