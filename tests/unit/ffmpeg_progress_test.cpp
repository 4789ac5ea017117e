#include "media/running/ffmpeg_progress.h"
#include "tests/support/test_main.h"

#include <cmath>
#include <limits>

namespace {

const double NONE = std::numeric_limits<double>::quiet_NaN();

double or_none(const std::optional<double> &value)
{
    return value.value_or(NONE);
}

bool same(double actual, double expected)
{
    return (std::isnan(actual) && std::isnan(expected)) || std::abs(actual - expected) < 1e-9;
}

// "1.5 continue", "- end": one report a line, "-" for no time.
QString described(const QList<ProgressReport> &reports)
{
    QStringList lines;
    for (const ProgressReport &report : reports)
        lines << QStringLiteral("%1 %2").arg(
            report.out_seconds ? QString::number(*report.out_seconds) : QStringLiteral("-"),
            report.ended ? QStringLiteral("end") : QStringLiteral("continue"));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class FfmpegProgressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clockTimes_data();
    void clockTimes();
    void durationLines_data();
    void durationLines();
    void progressBlocksAcrossReads_data();
    void progressBlocksAcrossReads();
    void linesAcrossReads_data();
    void linesAcrossReads();
    void fractionStaysWithinZeroAndOne_data();
    void fractionStaysWithinZeroAndOne();
};

void FfmpegProgressTest::clockTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("seconds");

    QTest::newRow("centiseconds") << QByteArray("00:01:02.50") << 62.5;
    QTest::newRow("microseconds") << QByteArray("01:00:00.000001") << 3600.000001;
    QTest::newRow("no fraction") << QByteArray("00:00:07") << 7.0;
    QTest::newRow("more than 99 hours") << QByteArray("123:00:00.00") << 442800.0;
    QTest::newRow("negative at the start of a run") << QByteArray("-00:00:00.023220") << -0.02322;
    QTest::newRow("not available") << QByteArray("N/A") << NONE;
    QTest::newRow("empty") << QByteArray() << NONE;
    QTest::newRow("two fields") << QByteArray("01:02") << NONE;
    QTest::newRow("minutes out of range") << QByteArray("00:61:00.00") << NONE;
    QTest::newRow("seconds out of range") << QByteArray("00:00:60.00") << NONE;
    QTest::newRow("one-digit seconds") << QByteArray("00:00:5.00") << NONE;
    QTest::newRow("exponent") << QByteArray("00:00:01e1") << NONE;
    QTest::newRow("point without digits") << QByteArray("00:00:01.") << NONE;
    QTest::newRow("letters") << QByteArray("aa:bb:cc") << NONE;
}

void FfmpegProgressTest::clockTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(double, seconds);
    const double actual = or_none(clock_seconds(text));
    QVERIFY2(same(actual, seconds), qPrintable(QString::number(actual)));
}

void FfmpegProgressTest::durationLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("seconds");

    QTest::newRow("input line")
        << QByteArray("  Duration: 00:01:02.50, start: 0.000000, bitrate: 1411 kb/s") << 62.5;
    QTest::newRow("without indent") << QByteArray("Duration: 00:00:05.00") << 5.0;
    QTest::newRow("unknown length") << QByteArray("  Duration: N/A, bitrate: N/A") << NONE;
    QTest::newRow("a tag that mentions it")
        << QByteArray("    comment         : Duration: 00:10:00.00") << NONE;
    QTest::newRow("another line") << QByteArray("Input #0, wav, from 'a.wav':") << NONE;
}

void FfmpegProgressTest::durationLines()
{
    QFETCH(QByteArray, line);
    QFETCH(double, seconds);
    const double actual = or_none(duration_in_line(line));
    QVERIFY2(same(actual, seconds), qPrintable(QString::number(actual)));
}

void FfmpegProgressTest::progressBlocksAcrossReads_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QString>("reports");

    QTest::newRow("one block in one read")
        << QByteArrayList{"frame=1\nout_time_us=1500000\nout_time_ms=1500000\n"
                          "out_time=00:00:01.500000\nprogress=continue\n"}
        << "1.5 continue";
    QTest::newRow("lines split across reads")
        << QByteArrayList{"out_time_u", "s=2500000\nprogr", "ess=con", "tinue", "\n"}
        << "2.5 continue";
    QTest::newRow("two blocks in one read, the last ends the run")
        << QByteArrayList{"out_time_us=1000000\nprogress=continue\n"
                          "out_time_us=2000000\nprogress=end\n"}
        << "1 continue\n2 end";
    QTest::newRow("microseconds under the milliseconds key")
        << QByteArrayList{"out_time_ms=4000000\nprogress=continue\n"} << "4 continue";
    QTest::newRow("the clock text alone")
        << QByteArrayList{"out_time=00:01:00.250000\nprogress=continue\n"} << "60.25 continue";
    QTest::newRow("unknown microseconds fall back on the clock text")
        << QByteArrayList{"out_time_us=N/A\nout_time=00:00:03.000000\nprogress=continue\n"}
        << "3 continue";
    QTest::newRow("line ends with carriage returns")
        << QByteArrayList{"out_time_us=500000\r\nprogress=end\r\n"} << "0.5 end";
    QTest::newRow("times do not carry over to the next block")
        << QByteArrayList{"out_time_us=1000000\nprogress=continue\n", "frame=2\nprogress=end\n"}
        << "1 continue\n- end";
    QTest::newRow("a block not yet closed reports nothing")
        << QByteArrayList{"out_time_us=1000000\nprogress=continue\nout_time_us=2000000\n"}
        << "1 continue";
}

void FfmpegProgressTest::progressBlocksAcrossReads()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QString, reports);
    ProgressReader reader;
    QList<ProgressReport> all;
    for (const QByteArray &read : reads)
        all << reader.feed(read);
    QCOMPARE(described(all), reports);
}

void FfmpegProgressTest::linesAcrossReads_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<int>("max_line");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("a line in pieces") << QByteArrayList{"Dura", "tion: 0", "0:00:01.00\nnext"}
                                      << 100 << QByteArrayList{"Duration: 00:00:01.00"};
    QTest::newRow("status lines end with a carriage return")
        << QByteArrayList{"frame=1\rframe=2\r"} << 100 << QByteArrayList{"frame=1", "frame=2"};
    QTest::newRow("carriage return and line feed split across reads")
        << QByteArrayList{"one\r", "\ntwo\n"} << 100 << QByteArrayList{"one", "two"};
    QTest::newRow("empty lines are lines")
        << QByteArrayList{"\n\n"} << 100 << QByteArrayList{"", ""};
    QTest::newRow("a long line is cut, the next one is whole")
        << QByteArrayList{"abcdefgh", "ijk\nxy\n"} << 4 << QByteArrayList{"abcd", "xy"};
}

void FfmpegProgressTest::linesAcrossReads()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(int, max_line);
    QFETCH(QByteArrayList, lines);
    LineSplitter splitter(max_line);
    QByteArrayList all;
    for (const QByteArray &read : reads)
        all << splitter.feed(read);
    QCOMPARE(all, lines);
}

void FfmpegProgressTest::fractionStaysWithinZeroAndOne_data()
{
    QTest::addColumn<double>("done");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("fraction");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("half") << 5.0 << 10.0 << 0.5;
    QTest::newRow("past the end") << 12.0 << 10.0 << 1.0;
    QTest::newRow("before the start") << -0.02 << 10.0 << 0.0;
    QTest::newRow("unknown total") << 5.0 << 0.0 << 0.0;
    QTest::newRow("negative total") << 5.0 << -3.0 << 0.0;
    QTest::newRow("not a number done") << NONE << 10.0 << 0.0;
    QTest::newRow("not a number total") << 5.0 << NONE << 0.0;
    QTest::newRow("infinite total") << 5.0 << inf << 0.0;
    QTest::newRow("infinite done") << inf << 10.0 << 1.0;
}

void FfmpegProgressTest::fractionStaysWithinZeroAndOne()
{
    QFETCH(double, done);
    QFETCH(double, total);
    QFETCH(double, fraction);
    QCOMPARE(progress_fraction(done, total), fraction);
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegProgressTest)
#include "ffmpeg_progress_test.moc"
