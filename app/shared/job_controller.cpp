#include "app/shared/job_controller.h"

#include "app/jobs/job_list.h"
#include "app/shared/job_texts.h"
#include "app/shared/window_services.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/command_operation.h"

#include <QEventLoop>
#include <QHash>

JobController::JobController(WindowServices &services, JobList &jobs)
    : m_services(services)
    , m_jobs(jobs)
{}

void JobController::check_ffmpeg()
{
    const QString location = find_ffmpeg();
    if (!location.isEmpty()) {
        m_services.status().set(QStringLiteral("ffmpeg found: %1").arg(location));
        m_services.show_box(MessageKind::Information,
                            QStringLiteral("ffmpeg gevonden:\n%1").arg(location));
        return;
    }
    m_services.status().set(
        QStringLiteral("ffmpeg not found. Upload helper works; video export needs ffmpeg."));
    m_services.show_box(
        MessageKind::Warning,
        QStringLiteral("ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor automatisch "
                       "16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in dezelfde map of in een "
                       "tools-map staan."));
}

int JobController::start(std::unique_ptr<Operation> operation, WindowJobTexts texts)
{
    auto report = std::make_unique<WindowJobFront>(
        m_services,
        std::move(texts),
        [this] { return m_jobs.alone(); },
        [this] { check_ffmpeg(); });
    return m_jobs.start(std::move(operation), std::move(report));
}

bool JobController::run_ffmpeg(const QStringList &args,
                               const QString &success_message,
                               bool show_success)
{
    // Its own answer is wanted here, so the caller waits for its row; the window goes on. The
    // ends are heard from before the start: a run without FFmpeg ends inside it.
    QHash<int, bool> endings;
    QEventLoop loop;
    QObject::connect(&m_jobs, &JobList::ended, &loop, [&](int ended, bool made) {
        endings.insert(ended, made);
        loop.quit();
    });
    const int id =
        start(std::make_unique<CommandOperation>(args),
              {.running_status = EXPORT_RUNNING,
               .ready = [success_message, show_success](const QStringList &, const QString &) {
                   return ReadyTexts{success_message, show_success ? success_message : QString()};
               }});
    while (!endings.contains(id))
        loop.exec();
    return endings.value(id);
}
