#include "app/ffmpeg_panel.h"

#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/child_process.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_locator.h"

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
    const QString location = find_ffmpeg();
    if (location.isEmpty()) {
        check_ffmpeg();
        return false;
    }
    status.set(EXPORT_RUNNING);
    draw_pending();
    const ChildOutcome outcome = run_child(location, ffmpeg_arguments(args));
    if (!outcome.succeeded()) {
        // A killed FFmpeg is a failed run like any other, whatever exit code it left.
        const bool not_started = outcome.ending == ChildOutcome::Ending::FailedToStart;
        fail_export(not_started ? outcome.error_text : FFMPEG_RUN_FAILED);
        return false;
    }
    status.set(success_message);
    if (show_success)
        show_box(MessageKind::Information, success_message);
    return true;
}

void TavimoApp::fail_export(const QString &message)
{
    show_box(MessageKind::Error, message);
    status.set(EXPORT_FAILED);
}
