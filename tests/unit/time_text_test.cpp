#include "media/texts/time_text.h"

#include "tests/support/test_main.h"

#include <QLocale>

#include <cmath>
#include <optional>

class TimeTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedTimesAreRead_data();
    void typedTimesAreRead();
    void timesAreWrittenInMilliseconds_data();
    void timesAreWrittenInMilliseconds();
    void writtenTimesReadBack_data();
    void writtenTimesReadBack();
};

void TimeTextTest::typedTimesAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds"); // NaN: no time

    const double none = std::nan("");
    QTest::newRow("whole seconds") << u"75"_s << 75.0;
    QTest::newRow("seconds with a fraction") << u"75.25"_s << 75.25;
    QTest::newRow("a fraction alone") << u".5"_s << 0.5;
    QTest::newRow("a point without a fraction") << u"3."_s << 3.0;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("seconds past a minute, no colon") << u"600"_s << 600.0;
    QTest::newRow("m:ss") << u"1:05"_s << 65.0;
    QTest::newRow("m:ss.fff") << u"2:03.250"_s << 123.25;
    QTest::newRow("minutes past the hour in m:ss") << u"75:00"_s << 4500.0;
    QTest::newRow("h:mm:ss") << u"1:02:03"_s << 3723.0;
    QTest::newRow("h:mm:ss.fff") << u"0:00:02.5"_s << 2.5;
    QTest::newRow("spaces around") << u"  1:00 \t"_s << 60.0;
    QTest::newRow("plus sign") << u"+4"_s << 4.0;
    QTest::newRow("negative seconds are read") << u"-3"_s << -3.0;
    QTest::newRow("negative clock time is read") << u"-1:30"_s << -90.0;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;

    QTest::newRow("empty") << u""_s << none;
    QTest::newRow("blank") << u"   "_s << none;
    QTest::newRow("word") << u"start"_s << none;
    QTest::newRow("decimal comma") << u"1,5"_s << none;
    QTest::newRow("one-digit seconds after a colon") << u"1:5"_s << none;
    QTest::newRow("sixty seconds") << u"1:60"_s << none;
    QTest::newRow("sixty minutes") << u"1:60:00"_s << none;
    QTest::newRow("three fields of minutes") << u"1:2:03"_s << none;
    QTest::newRow("four fields") << u"1:00:00:00"_s << none;
    QTest::newRow("fraction on the minutes") << u"1.5:00"_s << none;
    QTest::newRow("trailing colon") << u"1:"_s << none;
    QTest::newRow("leading colon") << u":30"_s << none;
    QTest::newRow("exponent") << u"1e3"_s << none;
    QTest::newRow("hex") << u"0x10"_s << none;
    QTest::newRow("nan") << u"nan"_s << none;
    QTest::newRow("inf") << u"inf"_s << none;
    QTest::newRow("lone point") << u"."_s << none;
    QTest::newRow("two signs") << u"--1"_s << none;
    QTest::newRow("space inside") << u"1 :00"_s << none;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s << none;
    QTest::newRow("too large to hold") << QString(400, u'9') << none;
}

void TimeTextTest::typedTimesAreRead()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    // A German locale must not make "1,5" a time nor "1.5" none.
    QLocale::setDefault(QLocale(QLocale::German));
    const std::optional<double> read = parse_time_text(text);
    QLocale::setDefault(QLocale::c());
    if (std::isnan(seconds))
        QVERIFY2(!read, qPrintable(u"read as %1"_s.arg(read.value_or(0))));
    else
        QCOMPARE(read, std::optional(seconds));
}

void TimeTextTest::timesAreWrittenInMilliseconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << u"0:00.000"_s;
    QTest::newRow("under a second") << 0.25 << u"0:00.250"_s;
    QTest::newRow("minutes") << 75.25 << u"1:15.250"_s;
    QTest::newRow("just under an hour") << 3599.9994 << u"59:59.999"_s;
    QTest::newRow("rounds up into the hour") << 3599.9996 << u"1:00:00.000"_s;
    QTest::newRow("hours") << 3725.0 << u"1:02:05.000"_s;
    QTest::newRow("rounds up into the next second") << 59.9996 << u"1:00.000"_s;
    QTest::newRow("many hours") << 100.0 * 3600 + 1 << u"100:00:01.000"_s;
}

void TimeTextTest::timesAreWrittenInMilliseconds()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::German));
    const QString written = time_text(seconds);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(written, text);
}

void TimeTextTest::writtenTimesReadBack_data()
{
    QTest::addColumn<double>("seconds");

    for (const double seconds : {0.0, 0.001, 2.0, 59.999, 60.0, 61.5, 3599.5, 3600.0, 86399.123})
        QTest::addRow("%s", qPrintable(QString::number(seconds, 'g', 10))) << seconds;
}

void TimeTextTest::writtenTimesReadBack()
{
    QFETCH(double, seconds);
    const std::optional<double> read = parse_time_text(time_text(seconds));
    QVERIFY(read);
    QVERIFY2(std::abs(*read - seconds) <= 0.0005, qPrintable(time_text(seconds)));
}

TAVIMO_ENGINE_TEST_MAIN(TimeTextTest)
#include "time_text_test.moc"
