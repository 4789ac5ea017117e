#include "operations/job_queue.h"

#include <QMetaObject>

#include <algorithm>

// What one operation tells, put into the queue's signals under its job's number and then
// told to the job's report, if it has one.
class JobQueue::Front : public OperationFront
{
public:
    Front(JobQueue &queue, JobId id, std::unique_ptr<OperationFront> report)
        : m_queue(queue)
        , m_id(id)
        , m_report(std::move(report))
    {}

    LimitAnswer go_past_limit(const LimitQuestion &question) override
    {
        if (m_report)
            return m_report->go_past_limit(question);
        return m_queue.m_go_past_limit ? m_queue.m_go_past_limit(question) : LimitAnswer::Stop;
    }
    void began() override
    {
        if (m_report)
            m_report->began();
    }
    void progressed(const OperationProgress &progress) override
    {
        Q_EMIT m_queue.progressed(m_id, progress);
        if (m_report)
            m_report->progressed(progress);
    }
    void warned(const QString &text) override
    {
        Q_EMIT m_queue.warned(m_id, text);
        if (m_report)
            m_report->warned(text);
    }
    void made(const QStringList &paths) override
    {
        m_queue.end(m_id, &JobTally::made);
        Q_EMIT m_queue.made(m_id, paths);
        if (m_report)
            m_report->made(paths);
    }
    void failed(const OperationFailure &failure) override
    {
        m_queue.end(m_id, &JobTally::failed);
        Q_EMIT m_queue.failed(m_id, failure);
        if (m_report)
            m_report->failed(failure);
    }
    void cancelled(const QStringList &kept) override
    {
        m_queue.end(m_id, &JobTally::cancelled);
        Q_EMIT m_queue.cancelled(m_id, kept);
        if (m_report)
            m_report->cancelled(kept);
    }

private:
    JobQueue &m_queue;
    JobId m_id;
    std::unique_ptr<OperationFront> m_report;
};

struct JobQueue::Job
{
    JobId id;
    State state = State::Waiting;
    // Made before the operation and so gone after it: an operation may tell its front until
    // it is destroyed.
    std::unique_ptr<Front> front;
    std::unique_ptr<Operation> operation;
};

JobQueue::JobQueue(const int &at_a_time, LimitAsking go_past_limit, QObject *parent)
    : QObject(parent)
    , m_at_a_time(at_a_time)
    , m_go_past_limit(std::move(go_past_limit))
{}

JobQueue::~JobQueue() = default;

JobId JobQueue::add(std::unique_ptr<Operation> operation, std::unique_ptr<OperationFront> report)
{
    if (!m_busy)
        m_tally = {};
    m_busy = true;
    ++m_tally.added;
    const JobId id = ++m_last_id;
    const QString title = operation->title();
    m_jobs.push_back({id,
                      State::Waiting,
                      std::make_unique<Front>(*this, id, std::move(report)),
                      std::move(operation)});
    Q_EMIT added(id, title);
    start_waiting();
    return id;
}

void JobQueue::cancel(JobId id)
{
    Job *job = find(id);
    if (!job)
        return;
    switch (job->state) {
    case State::Waiting:
        // Told through its front, so its report hears it too.
        job->front->cancelled({});
        return;
    case State::Running:
        job->operation->cancel();
        return;
    case State::Ended:
        return;
    }
}

void JobQueue::cancel_all()
{
    QList<JobId> running;
    for (const Job &job : m_jobs) {
        if (job.state == State::Running)
            running << job.id;
    }
    for (const Job &job : m_jobs) {
        if (job.state == State::Waiting)
            cancel(job.id);
    }
    for (JobId id : running)
        cancel(id);
}

bool JobQueue::is_waiting(JobId id) const
{
    const Job *job = find(id);
    return job && job->state == State::Waiting;
}

JobQueue::Job *JobQueue::find(JobId id)
{
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const Job &j) { return j.id == id; });
    return it == m_jobs.end() ? nullptr : &*it;
}

const JobQueue::Job *JobQueue::find(JobId id) const
{
    return const_cast<JobQueue *>(this)->find(id);
}

int JobQueue::running_count() const
{
    return static_cast<int>(std::count_if(
        m_jobs.begin(), m_jobs.end(), [](const Job &j) { return j.state == State::Running; }));
}

void JobQueue::start_waiting()
{
    for (Job &job : m_jobs) {
        if (running_count() >= std::max(1, m_at_a_time))
            return;
        if (job.state != State::Waiting)
            continue;
        job.state = State::Running;
        Q_EMIT started(job.id);
        // It may end before it returns (no FFmpeg, say): the end is noted, nothing removed.
        job.operation->start(*job.front);
    }
}

void JobQueue::end(JobId id, int JobTally::*counted)
{
    Job *job = find(id);
    if (!job || job->state == State::Ended)
        return;
    job->state = State::Ended;
    ++(m_tally.*counted);
    tidy_later();
}

void JobQueue::tidy_later()
{
    if (std::exchange(m_tidy_pending, true))
        return;
    // The operation that ended is still inside its own call to the front.
    QMetaObject::invokeMethod(this, &JobQueue::tidy, Qt::QueuedConnection);
}

void JobQueue::tidy()
{
    m_tidy_pending = false;
    m_jobs.remove_if([](const Job &job) { return job.state == State::Ended; });
    start_waiting();
    if (m_busy && m_jobs.empty()) {
        m_busy = false;
        Q_EMIT idle();
    }
}
