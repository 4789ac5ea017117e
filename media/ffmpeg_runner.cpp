#include "media/ffmpeg_runner.h"

#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/ffmpeg_locator.h"

#include <QDir>
#include <QFrame>
#include <QProcess>
#include <QPushButton>

QString ffmpeg_path_argument(const QString &path)
{
    if (path.startsWith(QLatin1Char('-')) && QDir::isRelativePath(path))
        return QDir::toNativeSeparators(QStringLiteral("./")) + path;
    return path;
}

QStringList ffmpeg_arguments(const QStringList &args)
{
    return QStringList{QStringLiteral("-y")} + args;
}

ChildOutcome run_child(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return {ChildOutcome::Ending::FailedToStart, 0, process.errorString()};
    process.waitForFinished(-1);
    process.readAll();
    if (process.exitStatus() == QProcess::CrashExit)
        return {ChildOutcome::Ending::Crashed, process.exitCode(), process.errorString()};
    return {ChildOutcome::Ending::Exited, process.exitCode(), {}};
}

void TavimoApp::_build_check_button()
{
    stack(stack_of(right),
          _button(
              right, QStringLiteral("Check ffmpeg"), [this] { check_ffmpeg(); }, 24),
          {{12, 2, 12, 5}, false, Qt::AlignHCenter, 0});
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
        show_box(MessageKind::Error, not_started ? outcome.error_text : FFMPEG_RUN_FAILED);
        status.set(EXPORT_FAILED);
        return false;
    }
    status.set(success_message);
    if (show_success)
        show_box(MessageKind::Information, success_message);
    return true;
}
