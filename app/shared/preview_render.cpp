#include "app/shared/preview_render.h"

#include "media/running/ffmpeg_job.h"
#include "media/running/ffmpeg_locator.h"

#include <QDir>

PreviewRender::PreviewRender(QObject *parent, const QString &file_name)
    : QObject(parent)
    , m_file_name(file_name)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(PREVIEW_COALESCE_MS);
    connect(&m_wait, &QTimer::timeout, this, &PreviewRender::begin);
}

PreviewRender::~PreviewRender() = default;

void PreviewRender::request(const PreviewPlan &plan, const QString &unreadable)
{
    stop();
    m_plan = plan;
    m_unreadable = unreadable;
    m_wait.start();
}

void PreviewRender::stop()
{
    m_wait.stop();
    // The job's own end kills and reaps its FFmpeg and removes what it wrote.
    m_job.reset();
    m_folder = {};
}

void PreviewRender::begin()
{
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        Q_EMIT failed(PREVIEW_NO_FFMPEG);
        return;
    }
    m_folder = make_temporary_folder();
    if (!m_folder.folder) {
        Q_EMIT failed(m_folder.failure);
        return;
    }
    const QString folder = m_folder.folder->path();
    m_output = QDir(folder).filePath(m_file_name);
    m_job = std::make_unique<FfmpegJob>(ffmpeg, m_plan(folder, m_output));
    connect(m_job.get(), &FfmpegJob::finished, this, &PreviewRender::ended);
    m_job->start();
}

void PreviewRender::ended(const FfmpegJobResult &result)
{
    QImage image;
    if (result.outcome == FfmpegJobResult::Outcome::Succeeded)
        image.load(m_output, "PNG");
    // Deleted once the signal that calls this has returned; its folder goes now.
    m_job.release()->deleteLater();
    m_folder = {};
    if (!image.isNull())
        Q_EMIT shown(image);
    // FFmpeg's ending names what it found wrong (no picture in the video, a full disk) or,
    // saying nothing, could not read the input.
    else if (result.ending.failure == FfmpegFailure::ExitedNonZero && !result.ending.text.isEmpty())
        Q_EMIT failed(result.ending.text);
    else
        Q_EMIT failed(m_unreadable);
}
