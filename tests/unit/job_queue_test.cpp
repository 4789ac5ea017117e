#include "operations/job_queue.h"
#include "tests/support/test_main.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// What a scripted operation did, shared with the test after the queue has destroyed it.
struct Script
{
    QStringList log;
    // Operations by title, while they live, so the test can end them.
    QHash<QString, OperationFront *> fronts;
};

// An operation the test ends by hand; "fails at once" ends inside its own start.
class ScriptedOperation : public Operation
{
public:
    ScriptedOperation(Script &script, QString title)
        : m_script(script)
        , m_title(std::move(title))
    {}
    ~ScriptedOperation() override
    {
        m_script.fronts.remove(m_title);
        m_script.log << u"gone "_s + m_title;
    }

    QString title() const override { return m_title; }
    void start(OperationFront &front) override
    {
        m_script.log << u"start "_s + m_title;
        m_script.fronts.insert(m_title, &front);
        if (m_title == u"fails at once"_s)
            front.failed({u"no FFmpeg"_s, {}});
    }
    void cancel() override
    {
        m_script.log << u"cancel "_s + m_title;
        // Its children end later, as a real run's do.
        QMetaObject::invokeMethod(
            &m_later,
            [this] { m_script.fronts.value(m_title)->cancelled({}); },
            Qt::QueuedConnection);
    }

private:
    Script &m_script;
    QString m_title;
    QObject m_later;
};

// A job's report: notes in the script what it is told, and answers a limit with FitEnd.
class Report : public OperationFront
{
public:
    explicit Report(Script &script)
        : m_script(script)
    {}

    LimitAnswer go_past_limit(const LimitQuestion &) override
    {
        m_script.log << u"report asked"_s;
        return LimitAnswer::FitEnd;
    }
    void began() override { m_script.log << u"report began"_s; }
    void progressed(const OperationProgress &progress) override
    {
        m_script.log << u"report progressed "_s + progress.text;
    }
    void warned(const QString &text) override { m_script.log << u"report warned "_s + text; }
    void made(const QStringList &paths) override
    {
        m_script.log << u"report made "_s + paths.join(u' ');
    }
    void failed(const OperationFailure &failure) override
    {
        m_script.log << u"report failed "_s + failure.text;
    }
    void cancelled(const QStringList &) override { m_script.log << u"report cancelled"_s; }

private:
    Script &m_script;
};

struct Queue
{
    int slots = 1;
    Script script;
    JobQueue queue{slots, {}};
    QSignalSpy idle{&queue, &JobQueue::idle};

    JobId add(const QString &title)
    {
        return queue.add(std::make_unique<ScriptedOperation>(script, title));
    }
    void made(const QString &title) { script.fronts.value(title)->made({title + u".mp4"_s}); }
    // Lets the queue tidy up: ended operations go, waiting ones start.
    static void settle() { QCoreApplication::processEvents(); }
};

} // namespace

class JobQueueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsBeyondTheSlotsWaitAndStartInOrder_data()
    {
        QTest::addColumn<int>("slots");
        QTest::addColumn<QStringList>("started"); // before any has ended
        QTest::newRow("one at a time") << 1 << QStringList{u"start a"_s};
        QTest::newRow("two") << 2 << QStringList{u"start a"_s, u"start b"_s};
        QTest::newRow("as many as there are")
            << 3 << QStringList{u"start a"_s, u"start b"_s, u"start c"_s};
        QTest::newRow("none counts as one") << 0 << QStringList{u"start a"_s};
    }
    void jobsBeyondTheSlotsWaitAndStartInOrder()
    {
        QFETCH(int, slots);
        QFETCH(QStringList, started);
        Queue q;
        q.slots = slots;
        for (const QString &title : {u"a"_s, u"b"_s, u"c"_s})
            q.add(title);
        QCOMPARE(q.script.log, started);
        // Each end frees a slot for the next in order, once the loop has run.
        for (const QString &title : {u"a"_s, u"b"_s, u"c"_s}) {
            QVERIFY(!q.queue.is_idle());
            q.made(title);
            Queue::settle();
        }
        QVERIFY(q.script.log.indexOf(u"start b"_s) < q.script.log.indexOf(u"start c"_s));
        QVERIFY(q.script.log.contains(u"gone c"_s));
        QVERIFY(q.queue.is_idle());
        QCOMPARE(q.idle.size(), 1);
        QCOMPARE(q.queue.tally().added, 3);
        QCOMPARE(q.queue.tally().made, 3);
    }

    void aWaitingJobCancelledNeverStarts()
    {
        Queue q;
        QSignalSpy cancelled(&q.queue, &JobQueue::cancelled);
        q.add(u"a"_s);
        const JobId waiting = q.add(u"b"_s);
        QVERIFY(q.queue.is_waiting(waiting));
        q.queue.cancel(waiting);
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().first().toInt(), waiting);
        Queue::settle();
        QCOMPARE(q.script.log, (QStringList{u"start a"_s, u"gone b"_s}));
        // Cancelling what has ended changes nothing.
        q.queue.cancel(waiting);
        q.made(u"a"_s);
        Queue::settle();
        QCOMPARE(q.script.log, (QStringList{u"start a"_s, u"gone b"_s, u"gone a"_s}));
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(q.idle.size(), 1);
        QCOMPARE(q.queue.tally().cancelled, 1);
    }

    void cancelAllStartsNothingThatWaited()
    {
        Queue q;
        q.slots = 2;
        for (const QString &title : {u"a"_s, u"b"_s, u"c"_s})
            q.add(title);
        q.queue.cancel_all();
        QVERIFY(QTest::qWaitFor([&] { return q.queue.is_idle(); }, EVENTS_WAIT_MS));
        QVERIFY(!q.script.log.contains(u"start c"_s));
        QVERIFY(q.script.log.contains(u"cancel a"_s));
        QVERIFY(q.script.log.contains(u"cancel b"_s));
        QCOMPARE(q.queue.tally().cancelled, 3);
        QCOMPARE(q.idle.size(), 1);
    }

    void anOperationThatEndsInsideItsStartLetsTheNextOneRun()
    {
        Queue q;
        QSignalSpy failed(&q.queue, &JobQueue::failed);
        q.add(u"fails at once"_s);
        q.add(u"b"_s);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).value<OperationFailure>().text, u"no FFmpeg"_s);
        // Its slot is free at once; it is destroyed only once its own call has returned.
        QCOMPARE(q.script.log, (QStringList{u"start fails at once"_s, u"start b"_s}));
        Queue::settle();
        QCOMPARE(q.script.log,
                 (QStringList{u"start fails at once"_s, u"start b"_s, u"gone fails at once"_s}));
        q.made(u"b"_s);
        Queue::settle();
        QCOMPARE(q.queue.tally().failed, 1);
        QCOMPARE(q.queue.tally().made, 1);
    }

    void aNewSpellCountsAfresh()
    {
        Queue q;
        q.add(u"a"_s);
        q.made(u"a"_s);
        Queue::settle();
        q.add(u"b"_s);
        QCOMPARE(q.queue.tally().added, 1);
        QCOMPARE(q.queue.tally().made, 0);
        q.made(u"b"_s);
        Queue::settle();
        QCOMPARE(q.idle.size(), 2);
    }

    void aJobsReportHearsAllItsOperationTellsAfterTheQueue_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("heard"); // by the queue's signals and the report
        const QStringList run{u"queue progressed half"_s,
                              u"report progressed half"_s,
                              u"queue warned renamed"_s,
                              u"report warned renamed"_s,
                              u"report began"_s,
                              u"report asked"_s};
        QTest::newRow("made") << u"made"_s
                              << run + QStringList{u"queue made b.mp4"_s, u"report made b.mp4"_s};
        QTest::newRow("failed") << u"failed"_s
                                << run + QStringList{u"queue failed broke"_s,
                                                     u"report failed broke"_s};
        QTest::newRow("cancelled as it runs")
            << u"cancelled"_s << run + QStringList{u"queue cancelled"_s, u"report cancelled"_s};
        QTest::newRow("cancelled as it waits")
            << u"cancelled waiting"_s << QStringList{u"queue cancelled"_s, u"report cancelled"_s};
    }
    void aJobsReportHearsAllItsOperationTellsAfterTheQueue()
    {
        QFETCH(QString, ending);
        QFETCH(QStringList, heard);
        Queue q;
        q.add(u"a"_s);
        const JobId id = q.queue.add(std::make_unique<ScriptedOperation>(q.script, u"b"_s),
                                     std::make_unique<Report>(q.script));
        QStringList &log = q.script.log;
        const auto of_b = [&log, id](JobId told, const QString &what) {
            if (told == id)
                log << what;
        };
        connect(&q.queue, &JobQueue::progressed, this, [of_b](JobId told, const auto &progress) {
            of_b(told, u"queue progressed "_s + progress.text);
        });
        connect(&q.queue, &JobQueue::warned, this, [of_b](JobId told, const QString &text) {
            of_b(told, u"queue warned "_s + text);
        });
        connect(&q.queue, &JobQueue::made, this, [of_b](JobId told, const QStringList &paths) {
            of_b(told, u"queue made "_s + paths.join(u' '));
        });
        connect(&q.queue, &JobQueue::failed, this, [of_b](JobId told, const auto &failure) {
            of_b(told, u"queue failed "_s + failure.text);
        });
        connect(&q.queue, &JobQueue::cancelled, this, [of_b](JobId told, const QStringList &) {
            of_b(told, u"queue cancelled"_s);
        });
        if (ending == u"cancelled waiting"_s) {
            q.queue.cancel(id);
            q.made(u"a"_s);
        } else {
            q.made(u"a"_s);
            Queue::settle();
            OperationFront *front = q.script.fronts.value(u"b"_s);
            QVERIFY(front);
            front->progressed({.fraction = 0.5, .text = u"half"_s});
            front->warned(u"renamed"_s);
            front->began();
            // The report answers, not the queue, which has no asking of its own (Stop).
            QCOMPARE(front->go_past_limit({}), LimitAnswer::FitEnd);
            if (ending == u"made"_s)
                q.made(u"b"_s);
            else if (ending == u"failed"_s)
                front->failed({u"broke"_s, {}});
            else
                q.queue.cancel(id);
        }
        QTRY_VERIFY(q.queue.is_idle());
        const QStringList told = log.filter(QRegularExpression(u"^(queue|report) "_s));
        QCOMPARE(told, heard);
    }

    void destroyingTheQueueEndsItsOperationsSilently()
    {
        Script script;
        int slots = 1;
        {
            JobQueue queue(slots, {});
            QSignalSpy ended(&queue, &JobQueue::cancelled);
            queue.add(std::make_unique<ScriptedOperation>(script, u"a"_s));
            queue.add(std::make_unique<ScriptedOperation>(script, u"b"_s));
            QCOMPARE(ended.size(), 0);
        }
        QVERIFY(!script.log.contains(u"start b"_s));
        QVERIFY(script.log.contains(u"gone a"_s));
        QVERIFY(script.log.contains(u"gone b"_s));
    }
};

TAVIMO_ENGINE_TEST_MAIN(JobQueueTest)
#include "job_queue_test.moc"
