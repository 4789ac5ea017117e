#include "app/jobs/job_list.h"

#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/jobs/job_row.h"
#include "app/shared/window_job_front.h"
#include "app/shared/window_services.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace {

// The question before a running job is cancelled; its first answer cancels, as asked.
const QString CANCEL_QUESTION =
    QStringLiteral("Cancel the export that is running? The file it is making is not kept.");
const QStringList CANCEL_ANSWERS = {QStringLiteral("Cancel the export"),
                                    QStringLiteral("Keep it running")};
// The question as the window closes with jobs to do; its first answer cancels them.
const QString CLOSE_QUESTION =
    QStringLiteral("Cancel the running jobs and close? The files they are making are not kept.");
const QStringList CLOSE_ANSWERS = {QStringLiteral("Cancel the jobs and close"),
                                   QStringLiteral("Keep working")};
constexpr int KEEP = 1;

// Rows beyond this many scroll, so the list never crowds out the panels above.
constexpr int ROWS_SHOWN = 3;
constexpr int ROW_HEIGHT = 30;

QString count_text(int count, const char *what)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(what));
}

} // namespace

QString jobs_done_text(const JobTally &tally)
{
    QStringList parts;
    if (tally.made > 0)
        parts << count_text(tally.made, "made");
    if (tally.failed > 0)
        parts << count_text(tally.failed, "failed");
    if (tally.cancelled > 0)
        parts << count_text(tally.cancelled, "cancelled");
    return QStringLiteral("%1 jobs done: %2.").arg(tally.added).arg(parts.join(u", "));
}

JobList::JobList(QWidget *parent,
                 WindowServices &services,
                 const int &at_a_time,
                 const int &cancel_asks_after_ms)
    : QFrame(parent)
    , m_services(services)
    , m_cancel_asks_after_ms(cancel_asks_after_ms)
    , m_queue(at_a_time, [this](const LimitQuestion &question) {
        return ask_past_limit(m_services, question);
    })
{
    setObjectName(QStringLiteral("job_list"));
    setAccessibleName(QStringLiteral("Jobs"));
    set_background(this, PANEL);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    auto *heading = new QHBoxLayout;
    heading->addWidget(heading_label(this, QStringLiteral("Jobs"), 10));
    heading->addStretch(1);
    m_clear = theme_button(
        this, QStringLiteral("Clear finished"), [this] { clear_finished(); }, 12);
    m_clear->setObjectName(QStringLiteral("clear_finished"));
    m_clear->setAccessibleName(QStringLiteral("Clear finished jobs"));
    heading->addWidget(m_clear);
    column->addLayout(heading);
    auto *rows = new QWidget;
    set_background(rows, PANEL);
    m_row_stack = new QVBoxLayout(rows);
    m_row_stack->setContentsMargins(0, 0, 0, 0);
    m_row_stack->setSpacing(2);
    m_row_stack->addStretch(1);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("job_rows"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(rows);
    m_rows_area = area;
    column->addWidget(area);
    connect(&m_queue, &JobQueue::added, this, &JobList::add_row);
    connect(&m_queue, &JobQueue::started, this, [this](JobId id) {
        m_clocks[id].start();
        m_rows.value(id)->show_started();
    });
    connect(&m_queue, &JobQueue::progressed, this, [this](JobId id, const auto &progress) {
        m_rows.value(id)->show_progress(progress);
    });
    connect(&m_queue, &JobQueue::warned, this, [this](JobId id, const QString &text) {
        m_rows.value(id)->show_warning(text);
    });
    connect(&m_queue, &JobQueue::made, this, [this](JobId id, const QStringList &paths) {
        m_rows.value(id)->show_made(paths);
        Q_EMIT ended(id, true);
    });
    connect(&m_queue, &JobQueue::failed, this, [this](JobId id, const OperationFailure &failure) {
        m_rows.value(id)->show_failed(failure);
        Q_EMIT ended(id, false);
    });
    connect(&m_queue, &JobQueue::cancelled, this, [this](JobId id, const QStringList &) {
        m_rows.value(id)->show_cancelled();
        Q_EMIT ended(id, false);
    });
    connect(&m_queue, &JobQueue::idle, this, &JobList::tell_spell_ended);
    update_shown();
}

// The queue goes first: its operations end with their children before the rows do.
JobList::~JobList() = default;

JobId JobList::start(std::unique_ptr<Operation> operation, std::unique_ptr<OperationFront> report)
{
    return m_queue.add(std::move(operation), std::move(report));
}

JobRow *JobList::add_row(JobId id, const QString &title)
{
    auto *row = new JobRow(m_row_stack->parentWidget(), title);
    // Before the stretch, so rows keep to the top in the order they were started.
    m_row_stack->insertWidget(m_row_stack->count() - 1, row);
    m_rows.insert(id, row);
    connect(row, &JobRow::cancel_pressed, this, [this, id] { cancel_pressed(id); });
    connect(row, &JobRow::open_folder_pressed, this, [this, row] {
        m_services.show_place(ReadyAnswer::OpenFolder, row->made_file());
    });
    connect(row, &JobRow::show_file_pressed, this, [this, row] {
        m_services.show_place(ReadyAnswer::ShowFile, row->made_file());
    });
    connect(row, &JobRow::details_pressed, this, [this, row] { show_details(*row); });
    update_shown();
    return row;
}

void JobList::cancel_pressed(JobId id)
{
    // A job that waits has made nothing.
    const bool ran_a_while = !m_queue.is_waiting(id) && m_clocks.contains(id) &&
                             m_clocks.value(id).elapsed() >= m_cancel_asks_after_ms;
    if (ran_a_while && m_services.desktop().ask_question(&m_services.window(),
                                                         {.title = APP_TITLE,
                                                          .text = CANCEL_QUESTION,
                                                          .answers = CANCEL_ANSWERS,
                                                          .default_answer = KEEP,
                                                          .safe_answer = KEEP}) == KEEP)
        return;
    m_queue.cancel(id);
}

void JobList::show_details(const JobRow &row) const
{
    m_services.desktop().show_message_with_details(&m_services.window(),
                                                   MessageKind::Error,
                                                   APP_TITLE,
                                                   row.failure().text,
                                                   row.failure().details);
}

void JobList::clear_finished()
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (!it.value()->has_ended()) {
            ++it;
            continue;
        }
        m_clocks.remove(it.key());
        // Hidden now, deleted later: the row may be the sender of the press that got here.
        it.value()->hide();
        it.value()->deleteLater();
        it = m_rows.erase(it);
    }
    update_shown();
}

void JobList::update_shown()
{
    const int shown = std::min(static_cast<int>(m_rows.size()), ROWS_SHOWN);
    m_rows_area->setFixedHeight(shown * ROW_HEIGHT);
    setVisible(!m_rows.isEmpty());
}

bool JobList::hold_close()
{
    if (m_queue.is_idle())
        return false;
    if (m_closing)
        return true;
    if (m_services.desktop().ask_question(&m_services.window(),
                                          {.title = APP_TITLE,
                                           .text = CLOSE_QUESTION,
                                           .answers = CLOSE_ANSWERS,
                                           .default_answer = KEEP,
                                           .safe_answer = KEEP}) == KEEP)
        return true;
    m_closing = true;
    m_queue.cancel_all();
    return true;
}

void JobList::tell_spell_ended()
{
    if (m_closing) {
        m_closing = false;
        m_services.window().close();
    }
    if (!alone())
        m_services.status().set(jobs_done_text(m_queue.tally()));
    Q_EMIT idle();
}
