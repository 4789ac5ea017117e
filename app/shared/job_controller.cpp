#include "app/shared/job_controller.h"

#include "app/shared/job_runner.h"
#include "app/shared/job_texts.h"
#include "app/shared/progress_dialog.h"
#include "app/shared/window_services.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_job.h"
#include "media/running/ffmpeg_locator.h"

#include <QTimer>
#include <QWidget>

JobController::JobController(WindowServices &services, const int &cancel_asks_after_ms)
    : m_services(services)
    , m_cancel_asks_after_ms(cancel_asks_after_ms)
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
    return run_plan(
        FfmpegPlan{.stages = {{.steps = {step}}}},
        [&success_message](const QStringList &) { return success_message; },
        show_success);
}

bool JobController::run_plan(const FfmpegPlan &plan,
                             const std::function<QString(const QStringList &made)> &success_message,
                             bool show_success,
                             const LaterStage &later_stage)
{
    const QString location = find_ffmpeg();
    if (location.isEmpty()) {
        check_ffmpeg();
        return false;
    }
    m_services.status().set(EXPORT_RUNNING);
    m_services.draw_pending();
    const FfmpegJobResult result = run_job(location, plan, 1, later_stage);
    if (!report_job(result))
        return false;
    const QString message = success_message(result.made);
    m_services.status().set(message);
    if (show_success)
        m_services.show_ready(message, result.made.value(0));
    return true;
}

FfmpegJobResult JobController::run_job(const QString &ffmpeg,
                                       const FfmpegPlan &plan,
                                       int max_parallel,
                                       const LaterStage &later_stage)
{
    QWidget *window = &m_services.window();
    FfmpegJobResult result = run_plan_in_dialog(
        window,
        {m_services.desktop(), m_cancel_asks_after_ms},
        ffmpeg,
        plan,
        max_parallel,
        [this](FfmpegJob *job) { m_job = job; },
        later_stage);
    if (m_close_when_done)
        QTimer::singleShot(0, window, &QWidget::close);
    return result;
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

bool JobController::hold_close()
{
    if (!m_job)
        return false;
    // The window closes once the cancelled run has ended and been reported.
    m_close_when_done = true;
    m_job->cancel();
    return true;
}
