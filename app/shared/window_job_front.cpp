#include "app/shared/window_job_front.h"

#include "app/desktop/desktop.h"
#include "app/shared/job_runner.h"
#include "app/shared/job_texts.h"
#include "app/shared/progress_dialog.h"
#include "app/shared/window_services.h"
#include "media/texts/time_text.h"

#include <QEventLoop>
#include <QTimer>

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

WindowJobFront::WindowJobFront(WindowServices &services,
                               const CancelAsking &asking,
                               WindowJobTexts texts)
    : m_services(services)
    , m_asking(asking)
    , m_texts(std::move(texts))
{}

WindowJobFront::~WindowJobFront() = default;

void WindowJobFront::run(Operation &operation, const std::function<void()> &no_ffmpeg)
{
    {
        ProgressDialog dialog(&m_services.window(), m_asking);
        QEventLoop loop;
        m_dialog = &dialog;
        m_loop = &loop;
        QObject::connect(&dialog, &ProgressDialog::cancel_requested, &loop, [&operation] {
            operation.cancel();
        });
        operation.start(*this);
        if (!m_ending) {
            // A click now would start a second operation inside this one: input waits until
            // the dialog is up or the run has ended.
            QTimer::singleShot(PROGRESS_DIALOG_DELAY_MS, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (!m_ending)
            dialog.show();
        // The program quitting ends every event loop; the run is then cancelled by the window.
        while (!m_ending)
            loop.exec();
        m_dialog = nullptr;
        m_loop = nullptr;
    }
    report(*m_ending, no_ffmpeg);
}

LimitAnswer WindowJobFront::go_past_limit(const LimitQuestion &question)
{
    const QString fit = time_text(question.fitting_end);
    // Escape and the box's close start nothing; Enter takes the End that fits.
    const Question asked{.title = APP_TITLE,
                         .text = limit_question_text(question),
                         .answers = {EXPORT_AS_IT_IS, SET_END_TO.arg(fit), CANCEL},
                         .default_answer = SET_END,
                         .safe_answer = CANCELLED};
    switch (m_services.desktop().ask_question(&m_services.window(), asked)) {
    case AS_IT_IS:
        return LimitAnswer::AsItIs;
    case SET_END:
        if (m_texts.fit_end)
            m_texts.fit_end(question.fitting_end);
        return LimitAnswer::FitEnd;
    default:
        return LimitAnswer::Stop;
    }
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
    if (m_dialog)
        m_dialog->set_progress(progress.text, progress.fraction);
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
    end(Made{paths});
}

void WindowJobFront::failed(const OperationFailure &failure)
{
    end(failure);
}

void WindowJobFront::cancelled(const QStringList &kept)
{
    end(Cancelled{kept});
}

void WindowJobFront::end(Ending ending)
{
    m_ending = std::move(ending);
    if (m_loop)
        m_loop->quit();
}

void WindowJobFront::report(const Ending &ending, const std::function<void()> &no_ffmpeg)
{
    if (const auto *made = std::get_if<Made>(&ending)) {
        const QString notes = m_notes.isEmpty()
                                  ? QString()
                                  : QStringLiteral("\n\n") + m_notes.join(QLatin1Char('\n'));
        const ReadyTexts ready = m_texts.ready(made->paths, notes);
        m_services.status().set(ready.status);
        m_services.show_ready(ready.box, made->paths.value(0));
        return;
    }
    if (const auto *cancelled = std::get_if<Cancelled>(&ending)) {
        // A limit question answered Cancel starts nothing and says nothing.
        if (!m_began)
            return;
        m_services.status().set(EXPORT_CANCELLED);
        if (m_texts.cancelled)
            m_texts.cancelled(cancelled->kept);
        return;
    }
    report_failure(std::get<OperationFailure>(ending), no_ffmpeg);
}

void WindowJobFront::report_failure(const OperationFailure &failure,
                                    const std::function<void()> &no_ffmpeg)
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
        no_ffmpeg();
        return;
    case FailureKind::Run:
        break;
    }
    m_services.desktop().show_message_with_details(
        &m_services.window(), MessageKind::Error, APP_TITLE, failure.text, failure.details);
    m_services.status().set(EXPORT_FAILED);
}
