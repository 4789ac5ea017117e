#include "media/editing/scrub_steps.h"

#include "tests/support/test_main.h"

class ScrubStepsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesStepToTheFirstMillisecondOfTheirFrame_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("expected");
        // The frame 33.3 ms in is first shown at 34: at 33 the first frame is still shown.
        QTest::newRow("30: one on from the start") << 30.0 << 0 << 1 << 34;
        QTest::newRow("30: one on from a second") << 30.0 << 1000 << 1 << 1034;
        QTest::newRow("30: one back from a second") << 30.0 << 1000 << -1 << 967;
        QTest::newRow("30: from between frames, on") << 30.0 << 1020 << 1 << 1034;
        QTest::newRow("30: from between frames, back") << 30.0 << 1020 << -1 << 967;
        QTest::newRow("30: none, the frame's own start") << 30.0 << 1020 << 0 << 1000;
        QTest::newRow("29.97: thirty frames are 1.001 s") << 29.97 << 0 << 30 << 1001;
        QTest::newRow("23.98 as 24000/1001") << 23.98 << 0 << 24 << 1001;
        QTest::newRow("25: one on") << 25.0 << 0 << 1 << 40;
        QTest::newRow("not before the start") << 30.0 << 20 << -3 << 0;
        QTest::newRow("not past the last place") << 30.0 << 9940 << 1 << 9950;
        QTest::newRow("rate not known: 30 a second") << 0.0 << 0 << 1 << 34;
    }
    void framesStepToTheFirstMillisecondOfTheirFrame()
    {
        QFETCH(double, rate);
        QFETCH(int, ms);
        QFETCH(int, frames);
        QFETCH(int, expected);
        QCOMPARE(frame_step_ms(ms, frames, rate, 9950), expected);
    }

    // Each step of one frame shows the next frame: none is skipped and none shown twice.
    void stepsVisitEveryFrameOnce_data()
    {
        QTest::addColumn<double>("rate");
        for (double rate : {23.98, 25.0, 29.97, 30.0, 59.94, 60.0, 120.0})
            QTest::newRow(qPrintable(QString::number(rate))) << rate;
    }
    void stepsVisitEveryFrameOnce()
    {
        QFETCH(double, rate);
        int ms = 0;
        for (int frame = 1; frame <= 600; ++frame) {
            const int next = frame_step_ms(ms, 1, rate, 1'000'000);
            QVERIFY(next > ms);
            QCOMPARE(frame_step_ms(next - 1, 0, rate, 1'000'000), ms);
            QCOMPARE(frame_step_ms(next, -1, rate, 1'000'000), ms);
            ms = next;
        }
    }

    void endKeepsTheFrameShownAndNoMore_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("end");
        QTest::newRow("30: the frame at 1 s") << 30.0 << 1000 << 1.033;
        QTest::newRow("30: from inside the frame") << 30.0 << 1030 << 1.033;
        QTest::newRow("29.97: rounded down, not to 1.068") << 29.97 << 1035 << 1.067;
        QTest::newRow("25: the first frame") << 25.0 << 0 << 0.04;
        QTest::newRow("rate not known: the moment") << 0.0 << 1234 << 1.234;
    }
    void endKeepsTheFrameShownAndNoMore()
    {
        QFETCH(double, rate);
        QFETCH(int, ms);
        QFETCH(double, end);
        QCOMPARE(end_after_frame(ms, rate), end);
    }

    void typedEndShowsItsLastFrame_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("ms");
        QTest::newRow("30: just after a frame begins") << 30.0 << 1.033 << 1000;
        QTest::newRow("30: on a frame's start, the one before") << 30.0 << 1.0 << 967;
        QTest::newRow("29.97") << 29.97 << 1.067 << 1035;
        QTest::newRow("an End of 0") << 30.0 << 0.0 << 0;
        QTest::newRow("rate not known: the End") << 0.0 << 2.5 << 2500;
    }
    void typedEndShowsItsLastFrame()
    {
        QFETCH(double, rate);
        QFETCH(double, end);
        QFETCH(int, ms);
        QCOMPARE(last_frame_ms(end, rate), ms);
    }

    // Setting End at the scrubber and reading it back shows the same frame: the scrubber
    // does not jump when End follows it.
    void endSetAtTheScrubberShowsItsFrame_data() { stepsVisitEveryFrameOnce_data(); }
    void endSetAtTheScrubberShowsItsFrame()
    {
        QFETCH(double, rate);
        for (int ms = 0; ms < 5000; ++ms)
            QCOMPARE(last_frame_ms(end_after_frame(ms, rate), rate),
                     frame_step_ms(ms, 0, rate, ms));
    }
};

TAVIMO_ENGINE_TEST_MAIN(ScrubStepsTest)
#include "scrub_steps_test.moc"
