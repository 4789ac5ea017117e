#pragma once

#include "operations/operation.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>

// A job of the queue, by the number it was given when added (from 1, never reused).
using JobId = int;

// How the jobs of one busy spell ended: from the first job added after the queue was idle to
// the moment it is idle again.
struct JobTally
{
    int added = 0;
    int made = 0;
    int failed = 0;
    int cancelled = 0;
};

// A front's jobs (the window's list runs its rows in one), each one Operation, widget-free. Up to
// `at_a_time` run side by side; the rest wait in the order they were added and start as slots free
// up. A job cancelled while it waits never starts. Every added job ends with exactly one of made,
// failed and cancelled; idle() follows once none runs or waits.
class JobQueue : public QObject
{
    Q_OBJECT
public:
    // Asked when a running operation that has no report of its own stops at a platform's
    // limit; without it such a question is answered Stop.
    using LimitAsking = std::function<LimitAnswer(const LimitQuestion &question)>;

    // `at_a_time` is read each time a job could start, so a change applies to the next.
    JobQueue(const int &at_a_time, LimitAsking go_past_limit, QObject *parent = nullptr);
    // Operations still running are ended with their children; nothing is told.
    ~JobQueue() override;

    // Takes `operation`; it starts at once when a slot is free. `report`, when given, lives
    // as long as the job and is told everything the operation tells, after the queue's own
    // signals, and answers its limit questions; a job cancelled while it waits tells it
    // cancelled().
    JobId add(std::unique_ptr<Operation> operation, std::unique_ptr<OperationFront> report = {});
    // A waiting job is dropped and ends cancelled now; a running one is asked to stop and
    // ends cancelled once its children are gone; an ended one stays as it ended.
    void cancel(JobId id);
    // Every job that has not ended, the waiting ones first so that none starts meanwhile.
    void cancel_all();
    // Nothing runs or waits, and idle() has been told.
    bool is_idle() const { return !m_busy; }
    bool is_waiting(JobId id) const;
    // The jobs of the present busy spell, or of the last one once idle.
    const JobTally &tally() const { return m_tally; }

Q_SIGNALS:
    void added(JobId id, const QString &title);
    void started(JobId id);
    void progressed(JobId id, const OperationProgress &progress);
    void warned(JobId id, const QString &text);
    void made(JobId id, const QStringList &paths);
    void failed(JobId id, const OperationFailure &failure);
    void cancelled(JobId id, const QStringList &kept);
    // The last job has ended and none waits: the spell that tally() counts is over.
    void idle();

private:
    class Front;
    struct Job;
    enum class State { Waiting, Running, Ended };

    Job *find(JobId id);
    const Job *find(JobId id) const;
    int running_count() const;
    void start_waiting();
    // Notes the end of a job; its operation goes once the event loop runs again.
    void end(JobId id, int JobTally::*counted);
    void tidy_later();
    void tidy();

    const int &m_at_a_time;
    LimitAsking m_go_past_limit;
    std::list<Job> m_jobs;
    JobId m_last_id = 0;
    bool m_busy = false;
    bool m_tidy_pending = false;
    JobTally m_tally;
};
