#include "app/shared/job_controller.h"

#include "app/jobs/job_list.h"
#include "app/jobs/plan_operation.h"
#include "app/shared/job_texts.h"
#include "app/shared/window_services.h"
#include "media/running/failure_cause.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_job.h"
#include "media/running/ffmpeg_locator.h"

#include <QEventLoop>
#include <QFileInfo>

#include <optional>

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

bool JobController::run_ffmpeg(const QStringList &args,
                               const QString &success_message,
                               bool show_success)
{
    // FFmpeg reads its last argument as the output.
    FfmpegStep step{.arguments = ffmpeg_arguments(args.mid(0, args.size() - 1)),
                    .output = args.value(args.size() - 1),
                    .label = EXPORT_RUNNING,
                    .what = FFMPEG_RUN_FAILED};
    step.arguments << OUTPUT_PLACEHOLDER;
    const int id = run_plan(
        QFileInfo(step.output).fileName(),
        FfmpegPlan{.stages = {{.steps = {step}}}},
        [success_message](const QStringList &) { return success_message; },
        show_success);
    if (id == 0)
        return false;
    // Its own answer is wanted here, so the caller waits for its row; the window goes on.
    std::optional<bool> made;
    QEventLoop loop;
    QObject::connect(&m_jobs, &JobList::ended, &loop, [&](int ended, bool ended_made) {
        if (ended != id)
            return;
        made = ended_made;
        loop.quit();
    });
    loop.exec();
    return made.value_or(false);
}

int JobController::run_plan(const QString &title,
                            const FfmpegPlan &plan,
                            const std::function<QString(const QStringList &made)> &success_message,
                            bool show_success,
                            const LaterStage &later_stage,
                            std::shared_ptr<const void> keep)
{
    const QString location = find_ffmpeg();
    if (location.isEmpty()) {
        check_ffmpeg();
        return 0;
    }
    return start({.title = title,
                  .ffmpeg = location,
                  .plan = plan,
                  .started = [this] { m_services.status().set(EXPORT_RUNNING); },
                  .later_stage = later_stage,
                  .ended =
                      [this, success_message, show_success](const FfmpegJobResult &result) {
                          if (!report_job(result))
                              return;
                          const QString message = success_message(result.made);
                          m_services.status().set(message);
                          if (show_success)
                              m_services.show_ready(message, result.made.value(0));
                      },
                  .keep = std::move(keep)});
}

int JobController::start(PlanRun run)
{
    if (run.ended) {
        run.ended = [this, report = std::move(run.ended)](const FfmpegJobResult &result) {
            if (m_jobs.alone())
                report(result);
        };
    }
    return m_jobs.start(std::make_unique<PlanOperation>(std::move(run)));
}

QString step_failure_text(const FfmpegJobResult &result)
{
    const FfmpegStepEnding &ending = result.ending;
    switch (ending.failure) {
    case FfmpegFailure::FailedToStart:
    case FfmpegFailure::OutputCheckFailed:
    case FfmpegFailure::FileNotWritten:
        return ending.text;
    case FfmpegFailure::ExitedNonZero:
        // The folder that filled up, or the stream that is missing: the cause itself, which
        // no sentence about the user's files should come before.
        if (!ending.text.isEmpty())
            return ending.text;
        break;
    default:
        break;
    }
    const QString cause = cause_line(failure_cause(result.output_tail));
    return cause.isEmpty() ? result.what : result.what + QLatin1Char('\n') + cause;
}

QString step_failure_details(const FfmpegJobResult &result)
{
    return without_banner(result.output_tail).trimmed();
}

bool JobController::report_job(const FfmpegJobResult &result)
{
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        return true;
    case FfmpegJobResult::Outcome::Cancelled:
        m_services.status().set(EXPORT_CANCELLED);
        return false;
    case FfmpegJobResult::Outcome::Failed:
        break;
    }
    fail_export(step_failure_text(result), step_failure_details(result));
    return false;
}

void JobController::fail_export(const QString &message, const QString &details)
{
    m_services.desktop().show_message_with_details(
        &m_services.window(), MessageKind::Error, APP_TITLE, message, details);
    m_services.status().set(EXPORT_FAILED);
}
