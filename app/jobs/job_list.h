#pragma once

#include "operations/job_queue.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHash>

#include <memory>

class JobRow;
class QBoxLayout;
class QPushButton;
class WindowServices;

// How long a job runs before its Cancel asks first: what a few seconds of work made is not
// worth a question, what a minute made is.
inline constexpr int CANCEL_ASKS_AFTER_MS = 5000;

// The window's list of jobs ("job_list"), shown while it holds a row: a row for each export,
// "Export all formats" and slideshow started, and "Clear finished" ("clear_finished"), which
// takes away the rows that have ended. It runs the jobs through its queue, up to `at_a_time`
// side by side; Cancel of a job that has run `cancel_asks_after_ms` asks first.
//
// A job started alone reports as the window always did; when several ran in one busy spell,
// the list says once, in the status line, how they ended.
class JobList : public QFrame
{
    Q_OBJECT
public:
    JobList(QWidget *parent,
            WindowServices &services,
            const int &at_a_time,
            const int &cancel_asks_after_ms);
    ~JobList() override;

    // Starts `operation` as a row; `report` (see JobQueue::add) is told all it tells too.
    JobId start(std::unique_ptr<Operation> operation, std::unique_ptr<OperationFront> report = {});
    // Nothing runs or waits; idle() has been told.
    bool is_idle() const { return m_queue.is_idle(); }
    // Whether the job ending now is the only one since the list was last idle.
    bool alone() const { return m_queue.tally().added == 1; }
    // Asked as the window closes. Idle, it lets the window close; else it asks whether to
    // cancel the jobs, and on yes cancels them and closes the window once they have ended.
    // True holds the window open for now.
    bool hold_close();

Q_SIGNALS:
    // The job `id` has ended; `made` says whether it made its files.
    void ended(JobId id, bool made);
    // The last job has ended and none waits.
    void idle();

private:
    JobRow *add_row(JobId id, const QString &title);
    void cancel_pressed(JobId id);
    void show_details(const JobRow &row) const;
    void clear_finished();
    void update_shown();
    void tell_spell_ended();

    WindowServices &m_services;
    const int &m_cancel_asks_after_ms;
    JobQueue m_queue;
    QHash<JobId, JobRow *> m_rows;
    QHash<JobId, QElapsedTimer> m_clocks;
    QBoxLayout *m_row_stack = nullptr;
    QWidget *m_rows_area = nullptr;
    QPushButton *m_clear = nullptr;
    bool m_closing = false;
};

// What the status line says once several jobs have ended: "3 jobs done: 2 made, 1 failed."
QString jobs_done_text(const JobTally &tally);
