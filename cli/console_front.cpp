#include "cli/console_front.h"

#include "cli/console.h"
#include "cli/stop_signals.h"
#include "media/texts/time_text.h"
#include "operations/blocking_run.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// How many of FFmpeg's last lines a failure shows: enough for its error and the input it
// was reading, not its banner.
constexpr int FFMPEG_LINES_SHOWN = 10;

// The failure's text, named by its input when it has one, then the last lines of the
// program's messages.
QString failure_message(const OperationFailure &failure)
{
    QString text = failure.source.isEmpty()
                       ? failure.text
                       : QFileInfo(failure.source).fileName() + QStringLiteral(": ") + failure.text;
    if (failure.details.isEmpty())
        return text;
    const QStringList lines = failure.details.split(QLatin1Char('\n'));
    text += QStringLiteral("\n%1's last lines:")
                .arg(failure.by_picture_decoder ? QStringLiteral("The picture decoder")
                                                : QStringLiteral("FFmpeg"));
    for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - FFMPEG_LINES_SHOWN)))
        text += QStringLiteral("\n    ") + line.trimmed();
    return text;
}

} // namespace

ConsoleFront::ConsoleFront(Console &console, StopSignals &stop, const QString &title)
    : m_console(console)
    , m_stop(stop)
    , m_title(title)
{}

LimitAnswer ConsoleFront::go_past_limit(const LimitQuestion &question)
{
    const QString name = QFileInfo(question.source).fileName();
    for (const LimitWarning &warning : question.warnings)
        m_console.message(
            QStringLiteral("%1 as %2: %3").arg(name, warning.format_name, warning.text));
    // One preset is named as its warnings are; several share the one End of the run.
    const QString who = question.presets == 1
                            ? QStringLiteral("%1 as %2").arg(name, question.warnings[0].format_name)
                            : name;
    m_console.message(
        QStringLiteral("%1: --end %2 fits them all.").arg(who, time_text(question.fitting_end)));
    return LimitAnswer::AsItIs;
}

void ConsoleFront::progressed(const OperationProgress &progress)
{
    m_console.progress(m_title + QStringLiteral(": ") + progress.text, progress.fraction);
}

void ConsoleFront::warned(const QString &text)
{
    m_console.end_progress();
    m_console.message(text);
}

void ConsoleFront::list(const QStringList &paths)
{
    m_console.end_progress();
    for (const QString &path : paths)
        m_console.made(path);
}

void ConsoleFront::made(const QStringList &paths)
{
    list(paths);
    m_status = EXIT_DONE;
}

void ConsoleFront::failed(const OperationFailure &failure)
{
    list(failure.kept);
    // A Ctrl+C on a terminal reaches FFmpeg as well and ends it with an error: that run was
    // cancelled, not failed.
    if (m_stop.received() && failure.kind == FailureKind::Run)
        return cancelled({});
    m_console.end_progress();
    m_console.message(failure_message(failure));
    m_failure = failure.kind;
    m_status = failure.kind == FailureKind::Usage ? EXIT_USAGE : EXIT_FAILED;
}

void ConsoleFront::cancelled(const QStringList &kept)
{
    list(kept);
    m_status = EXIT_DONE;
}

void run_on_console(Operation &operation, ConsoleFront &front, StopSignals &stop)
{
    QObject guard;
    run_to_end(operation, front, [&] {
        QObject::connect(&stop, &StopSignals::stop_requested, &guard, [&] { operation.cancel(); });
        if (stop.received())
            operation.cancel();
    });
}
