#include "app/ffmpeg_panel.h"

#include "app/job_runner.h"
#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_job.h"
#include "media/ffmpeg_locator.h"

#include <QCloseEvent>
#include <QTimer>

void TavimoApp::_build_check_button()
{
    _column_button(
        right, QStringLiteral("Check ffmpeg"), [this] { check_ffmpeg(); }, 24, sides(12, 2, 5));
}

void TavimoApp::check_ffmpeg()
{
    const QString location = find_ffmpeg();
    if (!location.isEmpty()) {
        status.set(QStringLiteral("ffmpeg found: %1").arg(location));
        show_box(MessageKind::Information, QStringLiteral("ffmpeg gevonden:\n%1").arg(location));
        return;
    }
    status.set(QStringLiteral("ffmpeg not found. Upload helper works; video export needs ffmpeg."));
    show_box(
        MessageKind::Warning,
        QStringLiteral("ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor automatisch "
                       "16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in dezelfde map of in een "
                       "tools-map staan."));
}

bool TavimoApp::run_ffmpeg(const QStringList &args,
                           const QString &success_message,
                           bool show_success)
{
    // FFmpeg reads its last argument as the output.
    FfmpegStep step{.arguments = ffmpeg_arguments(args.mid(0, args.size() - 1)),
                    .output = args.value(args.size() - 1),
                    .label = EXPORT_RUNNING,
                    .what = FFMPEG_RUN_FAILED};
    step.arguments << OUTPUT_PLACEHOLDER;
    return run_ffmpeg(FfmpegPlan{.stages = {{.steps = {step}}}}, success_message, show_success);
}

bool TavimoApp::run_ffmpeg(const FfmpegPlan &plan,
                           const QString &success_message,
                           bool show_success,
                           const std::function<void(const QStringList &made)> &later_stage)
{
    const QString location = find_ffmpeg();
    if (location.isEmpty()) {
        check_ffmpeg();
        return false;
    }
    status.set(EXPORT_RUNNING);
    draw_pending();
    if (!report_job(run_job(location, plan, 1, later_stage)))
        return false;
    status.set(success_message);
    if (show_success)
        show_box(MessageKind::Information, success_message);
    return true;
}

FfmpegJobResult TavimoApp::run_job(const QString &ffmpeg,
                                   const FfmpegPlan &plan,
                                   int max_parallel,
                                   const std::function<void(const QStringList &made)> &later_stage)
{
    const FfmpegJobResult result = run_plan_in_dialog(
        this, ffmpeg, plan, max_parallel, [this](FfmpegJob *job) { m_job = job; }, later_stage);
    if (m_close_when_done)
        QTimer::singleShot(0, this, &QWidget::close);
    return result;
}

QString step_failure_text(const FfmpegStepEnding &ending, const QString &message)
{
    switch (ending.failure) {
    case FfmpegFailure::FailedToStart:
    case FfmpegFailure::OutputCheckFailed:
    case FfmpegFailure::FileNotWritten:
        return ending.text;
    case FfmpegFailure::ExitedNonZero:
        return ending.text.isEmpty() ? message : ending.text;
    default:
        return message;
    }
}

bool TavimoApp::report_job(const FfmpegJobResult &result)
{
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        return true;
    case FfmpegJobResult::Outcome::Cancelled:
        status.set(EXPORT_CANCELLED);
        return false;
    case FfmpegJobResult::Outcome::Failed:
        break;
    }
    fail_export(step_failure_text(result.ending, result.what), result.output_tail);
    return false;
}

void TavimoApp::fail_export(const QString &message, const QString &details)
{
    m_desktop->show_message_with_details(this, MessageKind::Error, APP_TITLE, message, details);
    status.set(EXPORT_FAILED);
}

void TavimoApp::closeEvent(QCloseEvent *event)
{
    if (!m_job) {
        remember_settings();
        QWidget::closeEvent(event);
        return;
    }
    // The window closes once the cancelled run has ended and been reported.
    m_close_when_done = true;
    m_job->cancel();
    event->ignore();
}
