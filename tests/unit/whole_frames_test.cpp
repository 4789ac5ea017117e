#include "media/plans/whole_frames.h"

#include "tests/support/test_main.h"

#include <cmath>

class WholeFramesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rangesKeepWholeFramesUpToTheFrameShownAtEnd_data();
    void rangesKeepWholeFramesUpToTheFrameShownAtEnd();
    void rangesThatKeepNoFrameAreRefused_data();
    void rangesThatKeepNoFrameAreRefused();
};

void WholeFramesTest::rangesKeepWholeFramesUpToTheFrameShownAtEnd_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");  // negative: none
    QTest::addColumn<double>("rate"); // 0: not known
    QTest::addColumn<double>("kept_start");
    QTest::addColumn<double>("kept_end"); // negative: none

    QTest::newRow("on frames") << 2.0 << 5.0 << 30.0 << 2.0 << 5.0;
    QTest::newRow("an End inside a frame leaves that frame out")
        << 1.0 << 2.05 << 10.0 << 1.0 << 2.0;
    QTest::newRow("both inside frames: the Start as typed") << 1.01 << 3.01 << 30.0 << 1.01 << 3.0;
    QTest::newRow("an End just before the next frame") << 0.0 << 4.099 << 10.0 << 0.0 << 4.0;
    QTest::newRow("an End that is a frame's own time stays")
        << 0.0 << 31.0 / 30 << 30.0 << 0.0 << 31.0 / 30;
    QTest::newRow("one frame") << 2.05 << 2.1 << 10.0 << 2.05 << 2.1;
    // Three minutes are 5394.6 frames at 29.97: the export keeps 5394, within the minutes.
    QTest::newRow("three minutes at 29.97")
        << 0.0 << 180.0 << 29.97 << 0.0 << 5394 * 1001.0 / 30000;
    QTest::newRow("no End: to the clip's end") << 1.01 << -1.0 << 30.0 << 1.01 << -1.0;
    QTest::newRow("rate not known: as typed") << 1.01 << 3.01 << 0.0 << 1.01 << 3.01;
    QTest::newRow("rate not known: a millisecond") << 1.0 << 1.001 << 0.0 << 1.0 << 1.001;
}

void WholeFramesTest::rangesKeepWholeFramesUpToTheFrameShownAtEnd()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, rate);
    QFETCH(double, kept_start);
    QFETCH(double, kept_end);
    const auto kept = whole_frames_of({start, end < 0 ? std::nullopt : std::optional(end)}, rate);
    if (const auto *failure = std::get_if<QString>(&kept))
        QFAIL(qPrintable(*failure));
    const TrimRange &range = std::get<TrimRange>(kept);
    QCOMPARE(range.start, kept_start);
    QCOMPARE(range.end.has_value(), kept_end >= 0);
    if (range.end)
        QVERIFY2(std::abs(*range.end - kept_end) < 1e-9, qPrintable(QString::number(*range.end)));
}

void WholeFramesTest::rangesThatKeepNoFrameAreRefused_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("rate"); // 0: not known
    QTest::addColumn<QString>("message");

    const QString same = u"The Start (%1) and the End (%2) show the same frame, so the range "
                         u"keeps nothing: the shortest range is one frame (%3)."_s;
    QTest::newRow("ten microseconds")
        << 2.0 << 2.00001 << 10.0 << same.arg(u"0:02.000"_s, u"0:02.000"_s, u"0:00.100"_s);
    QTest::newRow("inside one frame")
        << 2.01 << 2.09 << 10.0 << same.arg(u"0:02.010"_s, u"0:02.090"_s, u"0:00.100"_s);
    QTest::newRow("inside one frame at 29.97")
        << 1.01 << 1.03 << 29.97 << same.arg(u"0:01.010"_s, u"0:01.030"_s, u"0:00.033"_s);
    QTest::newRow("rate not known: below a millisecond")
        << 2.0 << 2.0009 << 0.0
        << u"The End (0:02.001) is too close to the Start (0:02.000): the shortest range is "
           u"0:00.001."_s;
}

void WholeFramesTest::rangesThatKeepNoFrameAreRefused()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, rate);
    QFETCH(QString, message);
    const auto kept = whole_frames_of({start, end}, rate);
    QVERIFY(std::holds_alternative<QString>(kept));
    QCOMPARE(std::get<QString>(kept), message);
}

TAVIMO_ENGINE_TEST_MAIN(WholeFramesTest)
#include "whole_frames_test.moc"
