#include "operations/job_queue.h"
#include "tests/support/test_main.h"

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
