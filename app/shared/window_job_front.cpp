#include "app/shared/window_job_front.h"

#include "app/desktop/desktop.h"
#include "app/shared/job_texts.h"
#include "app/shared/window_services.h"
#include "media/texts/time_text.h"

#include <utility>

namespace {

enum Answer { AS_IT_IS, SET_END, CANCELLED };

// "X takes videos up to 2:20 …" a line each, named by preset when there are several, then the
// question.
QString limit_question_text(const LimitQuestion &question)
{
    QStringList lines;
    for (const LimitWarning &warning : question.warnings)
        lines << (question.presets > 1 ? warning.label + QStringLiteral(": ") : QString()) +
                     warning.text;
    return lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nAn End of %1 fits them all. Export as it is, or set End to fit?")
               .arg(time_text(question.fitting_end));
}

} // namespace

LimitAnswer ask_past_limit(WindowServices &services, const LimitQuestion &question)
{
    const QString fit = time_text(question.fitting_end);
    // Escape and the box's close start nothing; Enter takes the End that fits.
    const Question asked{.title = APP_TITLE,
                         .text = limit_question_text(question),
                         .answers = {EXPORT_AS_IT_IS, SET_END_TO.arg(fit), CANCEL},
                         .default_answer = SET_END,
                         .safe_answer = CANCELLED};
    switch (services.desktop().ask_question(&services.window(), asked)) {
    case AS_IT_IS:
        return LimitAnswer::AsItIs;
    case SET_END:
        return LimitAnswer::FitEnd;
    default:
        return LimitAnswer::Stop;
    }
}

WindowJobFront::WindowJobFront(WindowServices &services,
                               WindowJobTexts texts,
                               std::function<bool()> reports,
                               std::function<void()> no_ffmpeg)
    : m_services(services)
    , m_texts(std::move(texts))
    , m_reports(std::move(reports))
    , m_no_ffmpeg(std::move(no_ffmpeg))
{}

LimitAnswer WindowJobFront::go_past_limit(const LimitQuestion &question)
{
    const LimitAnswer answer = ask_past_limit(m_services, question);
    if (answer == LimitAnswer::FitEnd && m_texts.fit_end)
        m_texts.fit_end(question.fitting_end);
    return answer;
}

void WindowJobFront::began()
{
    m_began = true;
    m_services.status().set(m_texts.running_status);
    m_services.draw_pending();
}

void WindowJobFront::progressed(const OperationProgress &progress)
{
    if (progress.stage > m_stage) {
        m_stage = progress.stage;
        if (m_texts.later_stage)
            m_texts.later_stage(progress.made);
    }
}

void WindowJobFront::warned(const QString &text)
{
    // Before the run a box the user answers; after it, a line of the ready message.
    if (m_began)
        m_notes << text;
    else
        m_services.show_box(MessageKind::Warning, text);
}

void WindowJobFront::made(const QStringList &paths)
{
    if (!m_reports())
        return;
    const QString notes =
        m_notes.isEmpty() ? QString() : QStringLiteral("\n\n") + m_notes.join(QLatin1Char('\n'));
    const ReadyTexts ready = m_texts.ready(paths, notes);
    m_services.status().set(ready.status);
    // A run that asked for no box says it in the status line only.
    if (!ready.box.isEmpty())
        m_services.show_ready(ready.box, paths.value(0));
}

void WindowJobFront::failed(const OperationFailure &failure)
{
    if (m_reports())
        report_failure(failure);
}

void WindowJobFront::cancelled(const QStringList &kept)
{
    // A limit question answered Cancel, or a job cancelled while it waited, started nothing
    // and says nothing.
    if (!m_began || !m_reports())
        return;
    m_services.status().set(EXPORT_CANCELLED);
    if (m_texts.cancelled)
        m_texts.cancelled(kept);
}

void WindowJobFront::report_failure(const OperationFailure &failure)
{
    switch (failure.kind) {
    case FailureKind::Usage:
        m_services.show_box(MessageKind::Warning, failure.text);
        return;
    case FailureKind::Unreadable:
        m_services.show_box(MessageKind::Warning,
                            failure.text + QLatin1Char('\n') + failure.source);
        return;
    case FailureKind::NoFolder:
        m_services.show_box(MessageKind::Error, failure.text);
        return;
    case FailureKind::NoFfmpeg:
        m_no_ffmpeg();
        return;
    case FailureKind::Run:
        break;
    }
    m_services.desktop().show_message_with_details(
        &m_services.window(), MessageKind::Error, APP_TITLE, failure.text, failure.details);
    m_services.status().set(EXPORT_FAILED);
}
