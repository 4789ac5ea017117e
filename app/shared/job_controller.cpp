#include "app/shared/job_controller.h"

#include "app/shared/job_runner.h"
#include "app/shared/job_texts.h"
#include "app/shared/progress_dialog.h"
#include "app/shared/window_services.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_job.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/operation.h"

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

void JobController::run(Operation &operation, WindowJobTexts texts)
{
    WindowJobFront front(
        m_services, {m_services.desktop(), m_cancel_asks_after_ms}, std::move(texts));
    m_operation = &operation;
    front.run(operation, [this] { check_ffmpeg(); });
    m_operation = nullptr;
    close_if_asked();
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
    return run_plan(FfmpegPlan{.stages = {{.steps = {step}}}}, success_message, show_success);
}

bool JobController::run_plan(const FfmpegPlan &plan,
                             const QString &success_message,
                             bool show_success)
{
    const QString location = find_ffmpeg();
    if (location.isEmpty()) {
        check_ffmpeg();
        return false;
    }
    m_services.status().set(EXPORT_RUNNING);
    m_services.draw_pending();
    const FfmpegJobResult result =
        run_plan_in_dialog(&m_services.window(),
                           {m_services.desktop(), m_cancel_asks_after_ms},
                           location,
                           plan,
                           1,
                           [this](FfmpegJob *job) { m_job = job; });
    close_if_asked();
    if (!report_job(result))
        return false;
    m_services.status().set(success_message);
    if (show_success)
        m_services.show_ready(success_message, result.made.value(0));
    return true;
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
    m_services.desktop().show_message_with_details(&m_services.window(),
                                                   MessageKind::Error,
                                                   APP_TITLE,
                                                   step_failure_text(result),
                                                   step_failure_details(result));
    m_services.status().set(EXPORT_FAILED);
    return false;
}

void JobController::close_if_asked()
{
    if (m_close_when_done)
        QTimer::singleShot(0, &m_services.window(), &QWidget::close);
}

bool JobController::hold_close()
{
    if (!m_job && !m_operation)
        return false;
    // The window closes once the cancelled run has ended and been reported.
    m_close_when_done = true;
    if (m_operation)
        m_operation->cancel();
    else
        m_job->cancel();
    return true;
}
