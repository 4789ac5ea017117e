#include "media/reading/media_probe.h"
#include "tests/support/job_world.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LONG_WAIT_MS = 30000;

// The facts of the one finished() signal `spy` holds.
MediaFacts facts_of(const QSignalSpy &spy)
{
    return spy.size() == 1 ? spy.first().first().value<MediaFacts>() : MediaFacts{};
}

} // namespace

class MediaProbeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { fail_on_child_left_running(); }

    void tellsWhatFfmpegStatesWithoutBlocking_data()
    {
        QTest::addColumn<QString>("duration_us");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<std::optional<double>>("seconds");
        QTest::newRow("a length, FFmpeg ending with its error")
            << u"83250000"_s << u"1"_s << std::optional<double>(83.25);
        QTest::newRow("nothing stated") << u"0"_s << u"1"_s << std::optional<double>();
        QTest::newRow("killed") << u"5000000"_s << u"crash"_s << std::optional<double>(5.0);
    }

    void tellsWhatFfmpegStatesWithoutBlocking()
    {
        QFETCH(QString, duration_us);
        QFETCH(QString, exit);
        QFETCH(std::optional<double>, seconds);
        JobWorld world;
        qputenv("FAKE_FFMPEG_DURATION_US", duration_us.toLatin1());
        world.fake.set_exit(exit);
        const QString clip = world.world.file(u"clip.mp4"_s);
        MediaProbe probe(world.fake.location(), clip);
        QSignalSpy finished(&probe, &MediaProbe::finished);
        int turns = 0;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, [&] { ++turns; });
        ticks.start(0);
        probe.start();
        QVERIFY(finished.wait(LONG_WAIT_MS));
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        QCOMPARE(facts_of(finished).seconds, seconds);
        // The loop turned while FFmpeg ran: start() returned before it ended.
        QVERIFY(turns > 0);
        QCOMPARE(world.fake.runs(),
                 (QList<QStringList>{{u"-hide_banner"_s,
                                      u"-copyts"_s,
                                      u"-i"_s,
                                      clip,
                                      u"-map"_s,
                                      u"0:V:0"_s,
                                      u"-c"_s,
                                      u"copy"_s,
                                      u"-f"_s,
                                      u"framecrc"_s,
                                      u"pipe:1"_s}}));
        // The input is only read: a probe writes to standard output alone.
        QFile input(clip);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), QByteArray("x"));
    }

    void aProgramThatCannotStartKnowsNothing()
    {
        JobWorld world;
        MediaProbe probe(world.world.path(u"no/ffmpeg"_s), world.world.file(u"clip.mp4"_s));
        QSignalSpy finished(&probe, &MediaProbe::finished);
        probe.start();
        QVERIFY(finished.wait(LONG_WAIT_MS));
        QCOMPARE(facts_of(finished).seconds, std::optional<double>());
    }

    void aProbeDestroyedWhileRunningLeavesNoFfmpeg()
    {
        JobWorld world;
        world.fake.hold_if(u"clip"_s, world.world.path(u"never"_s));
        auto probe =
            std::make_unique<MediaProbe>(world.fake.location(), world.world.file(u"clip.mp4"_s));
        QSignalSpy finished(probe.get(), &MediaProbe::finished);
        probe->start();
        QTRY_COMPARE_WITH_TIMEOUT(world.started().size(), 1, LONG_WAIT_MS);
        const qint64 pid = world.started().first();
        probe.reset();
        QVERIFY(!process_runs(pid));
        QCOMPARE(finished.size(), 0);
    }
};

TAVIMO_ENGINE_TEST_MAIN(MediaProbeTest)
#include "media_probe_test.moc"
