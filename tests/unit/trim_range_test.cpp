#include "media/plans/trim_range.h"

#include "tests/support/test_main.h"

#include <optional>

namespace {

// "from S to E" or "from S to the end", or the message.
QString summary(const std::variant<TrimRange, QString> &read)
{
    if (const auto *failure = std::get_if<QString>(&read))
        return *failure;
    const TrimRange &range = std::get<TrimRange>(read);
    return u"from %1 to %2"_s.arg(range.start)
        .arg(range.end ? QString::number(*range.end) : u"the end"_s);
}

} // namespace

class TrimRangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedRangesAreCheckedBeforeAnythingRuns_data();
    void typedRangesAreCheckedBeforeAnythingRuns();
    void rangesBecomeSeeksBeforeTheInput_data();
    void rangesBecomeSeeksBeforeTheInput();
    void startMovesBackToTheFrameShown_data();
    void startMovesBackToTheFrameShown();
};

void TrimRangeTest::typedRangesAreCheckedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("clip"); // its length; negative: not known
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing typed: the whole clip")
        << u""_s << u" "_s << 10.0 << u"from 0 to the end"_s;
    QTest::newRow("a range inside") << u"2"_s << u"5"_s << 10.0 << u"from 2 to 5"_s;
    QTest::newRow("clock times") << u"0:02"_s << u"0:00:05.5"_s << 10.0 << u"from 2 to 5.5"_s;
    QTest::newRow("a start alone") << u"4"_s << u""_s << 10.0 << u"from 4 to the end"_s;
    QTest::newRow("an end alone") << u""_s << u"3"_s << 10.0 << u"from 0 to 3"_s;
    QTest::newRow("the end at the clip's end") << u"1"_s << u"10"_s << 10.0 << u"from 1 to 10"_s;
    QTest::newRow("the end within FFmpeg's hundredth")
        << u"1"_s << u"10.009"_s << 10.0 << u"from 1 to 10.009"_s;
    QTest::newRow("length not known: any end after the start")
        << u"1"_s << u"99:00"_s << -1.0 << u"from 1 to 5940"_s;

    QTest::newRow("start no time") << u"two"_s << u"5"_s << 10.0
                                   << u"The Start \"two\" is not a time: "_s + expected::TIME_FORMS;
    QTest::newRow("end no time") << u"2"_s << u"0:5"_s << 10.0
                                 << u"The End \"0:5\" is not a time: "_s + expected::TIME_FORMS;
    QTest::newRow("negative start") << u"-1"_s << u"5"_s << 10.0
                                    << u"The Start cannot be before the clip's beginning (0:00)."_s;
    QTest::newRow("negative end") << u""_s << u"-0:05"_s << 10.0
                                  << u"The End cannot be before the clip's beginning (0:00)."_s;
    QTest::newRow("end before start")
        << u"7"_s << u"5"_s << 10.0
        << u"The End (0:05.000) must come after the Start (0:07.000)."_s;
    QTest::newRow("end at start, length not known")
        << u"5"_s << u"5"_s << -1.0
        << u"The End (0:05.000) must come after the Start (0:05.000)."_s;
    QTest::newRow("end past the clip's end")
        << u"2"_s << u"12"_s << 10.0 << u"The End (0:12.000) is past the clip's end (0:10.000)."_s;
    QTest::newRow("end just past FFmpeg's hundredth")
        << u"2"_s << u"10.011"_s << 10.0
        << u"The End (0:10.011) is past the clip's end (0:10.000)."_s;
    QTest::newRow("start at the clip's end")
        << u"10"_s << u""_s << 10.0
        << u"The Start (0:10.000) must come before the clip's end (0:10.000)."_s;
    QTest::newRow("start and end past the clip's end")
        << u"1:00"_s << u"2:00"_s << 10.0
        << u"The Start (1:00.000) must come before the clip's end (0:10.000)."_s;
}

void TrimRangeTest::typedRangesAreCheckedBeforeAnythingRuns()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, clip);
    QFETCH(QString, expected);
    const std::optional<double> length = clip < 0 ? std::nullopt : std::optional(clip);
    QCOMPARE(summary(read_trim_range(start, end, length)), expected);
}

void TrimRangeTest::rangesBecomeSeeksBeforeTheInput_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end"); // negative: none
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("the whole clip: nothing") << 0.0 << -1.0 << QStringList();
    QTest::newRow("a range") << 2.0 << 5.0 << texts({"-ss", "2.000000", "-t", "3.000000"});
    QTest::newRow("from the beginning") << 0.0 << 4.5 << texts({"-t", "4.500000"});
    QTest::newRow("to the end") << 61.25 << -1.0 << texts({"-ss", "61.250000"});
    // Rounded down, so the seek never falls just after the frame whose time it is.
    QTest::newRow("a frame's time")
        << 1.0 / 30 << 2.0 << texts({"-ss", "0.033333", "-t", "1.966666"});
    QTest::newRow("two thirds, which would round up")
        << 2.0 / 3 << 1.0 << texts({"-ss", "0.666666", "-t", "0.333333"});
    QTest::newRow("whole microseconds stay")
        << 1.000001 << 2.5 << texts({"-ss", "1.000001", "-t", "1.499999"});
    // FFmpeg reads a cut of a few microseconds as no cut at all.
    QTest::newRow("a cut too short for FFmpeg is a millisecond")
        << 2.0 << 2.00001 << texts({"-ss", "2.000000", "-t", "0.001000"});
    QTest::newRow("no cut at all is a millisecond")
        << 2.0 << 2.0 << texts({"-ss", "2.000000", "-t", "0.001000"});
}

void TrimRangeTest::rangesBecomeSeeksBeforeTheInput()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, arguments);
    const TrimRange range{start, end < 0 ? std::nullopt : std::optional(end)};
    QCOMPARE(trim_input_arguments(range, u"/v/clip.mp4"_s), arguments);
    // A still picture as the video has no time to seek in.
    QCOMPARE(trim_input_arguments(range, u"/v/still.PNG"_s), QStringList());
    QCOMPARE(range.whole(), arguments.isEmpty());
}

void TrimRangeTest::startMovesBackToTheFrameShown_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("rate"); // 0: not known
    QTest::addColumn<double>("shown");

    QTest::newRow("on a frame") << 2.0 << 30.0 << 2.0;
    QTest::newRow("inside a frame") << 1.01 << 30.0 << 1.0;
    QTest::newRow("just before the next frame") << 1.033 << 30.0 << 1.0;
    QTest::newRow("a product just under its frame") << 0.7 << 30.0 << 0.7;
    QTest::newRow("a frame's own time") << 31.0 / 30 << 30.0 << 31.0 / 30;
    QTest::newRow("25 frames a second") << 3.05 << 25.0 << 3.04;
    QTest::newRow("29.97 stated is 30000/1001") << 3600.0 << 29.97 << 107892 * 1001.0 / 30000;
    QTest::newRow("23.98 stated is 24000/1001") << 10.0 << 23.98 << 239 * 1001.0 / 24000;
    QTest::newRow("59.94 stated is 60000/1001") << 1.0 << 59.94 << 59 * 1001.0 / 60000;
    QTest::newRow("rate not known") << 1.01 << 0.0 << 1.01;
    QTest::newRow("the beginning") << 0.0 << 30.0 << 0.0;
}

void TrimRangeTest::startMovesBackToTheFrameShown()
{
    QFETCH(double, seconds);
    QFETCH(double, rate);
    QFETCH(double, shown);
    QCOMPARE(frame_shown_at(seconds, rate), shown);
}

TAVIMO_ENGINE_TEST_MAIN(TrimRangeTest)
#include "trim_range_test.moc"
