#include "media/presets/platform_limits.h"
#include "media/presets/preset_description.h"

#include "tests/support/test_main.h"

#include <QDate>

#include <algorithm>

Q_DECLARE_METATYPE(PlatformLimit)

class PlatformLimitsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableIsDatedAndCoversEveryPreset();
    void everyPresetsPictureFitsItsPlatforms();
    void lengthsPastALimitNameThePlatform_data();
    void lengthsPastALimitNameThePlatform();
    void fittingEndKeepsWithinEveryPlatform_data();
    void fittingEndKeepsWithinEveryPlatform();
    void finishedVideoIsCheckedAgainstTheTable_data();
    void finishedVideoIsCheckedAgainstTheTable();
    void limitTextsSayOnlyTheKindsALimitHas_data();
    void limitTextsSayOnlyTheKindsALimitHas();
    void presetDescriptionsGiveSizeRateAndEveryPlatform();
};

void PlatformLimitsTest::tableIsDatedAndCoversEveryPreset()
{
    QVERIFY(QDate::fromString(PLATFORM_LIMITS_CHECKED, Qt::ISODate).isValid());
    for (const FormatPreset &preset : formats)
        QVERIFY2(!platform_limits(preset).isEmpty(), qPrintable(preset.format_name));
    for (const PlatformLimit &limit : PLATFORM_LIMITS)
        QVERIFY2(format_preset(limit.format_name), qPrintable(limit.format_name));
}

void PlatformLimitsTest::everyPresetsPictureFitsItsPlatforms()
{
    // A preset whose own size a platform refuses would warn on every export.
    for (const FormatPreset &preset : formats) {
        const int long_side = std::max(preset.width, preset.height);
        const int short_side = std::min(preset.width, preset.height);
        for (const PlatformLimit &limit : platform_limits(preset)) {
            const QString row = preset.format_name + u' ' + limit.platform;
            QVERIFY2(limit.max_long_side == 0 || long_side <= limit.max_long_side, qPrintable(row));
            QVERIFY2(limit.max_short_side == 0 || short_side <= limit.max_short_side,
                     qPrintable(row));
        }
    }
}

void PlatformLimitsTest::lengthsPastALimitNameThePlatform_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("9:16 of exactly 3 minutes") << u"9x16"_s << 180.0 << QStringList();
    QTest::newRow("9:16 past 3 minutes")
        << u"9x16"_s << 180.5
        << QStringList{u"YouTube Shorts takes videos up to 3:00; this one is 3:00.500."_s,
                       u"Instagram Reels takes videos up to 3:00; this one is 3:00.500."_s};
    QTest::newRow("9:16 of 11 minutes")
        << u"9x16"_s << 660.0
        << QStringList{u"YouTube Shorts takes videos up to 3:00; this one is 11:00."_s,
                       u"Instagram Reels takes videos up to 3:00; this one is 11:00."_s,
                       u"TikTok takes videos up to 10:00; this one is 11:00."_s};
    QTest::newRow("16:9 of 2:20") << u"16x9"_s << 140.0 << QStringList();
    QTest::newRow("16:9 of 2:21") << u"16x9"_s << 141.0
                                  << QStringList{u"X takes videos up to 2:20; this one is 2:21."_s};
    QTest::newRow("16:9 past 12 hours")
        << u"16x9"_s << 12 * 3600.0 + 1
        << QStringList{u"YouTube takes videos up to 12:00:00; this one is 12:00:01."_s,
                       u"X takes videos up to 2:20; this one is 12:00:01."_s};
    QTest::newRow("1:1 of 4 minutes")
        << u"1x1"_s << 240.0
        << QStringList{u"Instagram takes videos up to 3:00; this one is 4:00."_s,
                       u"X takes videos up to 2:20; this one is 4:00."_s};
    QTest::newRow("4:5 past 4 hours")
        << u"4x5"_s << 4 * 3600.0 + 0.25
        << QStringList{u"Instagram takes videos up to 3:00; this one is 4:00:00.250."_s,
                       u"Facebook takes videos up to 4:00:00; this one is 4:00:00.250."_s,
                       u"X takes videos up to 2:20; this one is 4:00:00.250."_s};
}

void PlatformLimitsTest::lengthsPastALimitNameThePlatform()
{
    QFETCH(QString, preset);
    QFETCH(double, seconds);
    QFETCH(QStringList, warnings);
    QCOMPARE(length_warnings(*format_preset(preset), seconds), warnings);
}

void PlatformLimitsTest::fittingEndKeepsWithinEveryPlatform_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("fitting");

    QTest::newRow("9:16 that fits") << u"9x16"_s << 10.0 << 100.0 << 100.0;
    QTest::newRow("9:16 too long: 3 minutes from the start") << u"9x16"_s << 10.0 << 400.0 << 190.0;
    QTest::newRow("16:9 too long for X") << u"16x9"_s << 0.0 << 600.0 << 140.0;
    QTest::newRow("4:5 from a late start") << u"4x5"_s << 3600.0 << 7200.0 << 3740.0;
}

void PlatformLimitsTest::fittingEndKeepsWithinEveryPlatform()
{
    QFETCH(QString, preset);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, fitting);
    const FormatPreset &format = *format_preset(preset);
    QCOMPARE(fitting_end(format, start, end), fitting);
    QVERIFY(length_warnings(format, fitting - start).isEmpty());
}

void PlatformLimitsTest::finishedVideoIsCheckedAgainstTheTable_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<double>("frame_rate");
    QTest::addColumn<QStringList>("warnings");

    const qint64 mb = 1000 * 1000;
    QTest::newRow("16:9 within every limit")
        << u"16x9"_s << 60.0 << 100 * mb << 30.0 << QStringList();
    QTest::newRow("16:9 too big for X")
        << u"16x9"_s << 120.0 << 600 * mb << 30.0
        << QStringList{u"X takes files up to 512 MB; this one is 600 MB."_s};
    QTest::newRow("16:9 just too big for X")
        << u"16x9"_s << 120.0 << 512 * mb + 50 * 1000 << 30.0
        << QStringList{u"X takes files up to 512 MB; this one is 512.1 MB."_s};
    QTest::newRow("1:1 too long, too big and too fast for X")
        << u"1x1"_s << 150.0 << 700 * mb << 120.0
        << QStringList{u"Instagram takes 23 to 60 frames a second; this video has 120."_s,
                       u"X takes videos up to 2:20; this one is 2:30."_s,
                       u"X takes files up to 512 MB; this one is 700 MB."_s,
                       u"X takes up to 60 frames a second; this video has 120."_s};
    QTest::newRow("9:16 at 15 frames a second")
        << u"9x16"_s << 30.0 << 10 * mb << 15.0
        << QStringList{u"Instagram Reels takes 23 to 60 frames a second; this video has 15."_s,
                       u"TikTok takes 23 to 60 frames a second; this video has 15."_s};
    QTest::newRow("9:16 at 29.97 frames a second")
        << u"9x16"_s << 30.0 << 10 * mb << 29.97 << QStringList();
    QTest::newRow("9:16 of 5 GB and 4 minutes")
        << u"9x16"_s << 240.0 << 5000 * mb << 30.0
        << QStringList{u"YouTube Shorts takes videos up to 3:00; this one is 4:00."_s,
                       u"Instagram Reels takes videos up to 3:00; this one is 4:00."_s,
                       u"Instagram Reels takes files up to 4 GB; this one is 5 GB."_s,
                       u"TikTok takes files up to 4 GB; this one is 5 GB."_s};
    QTest::newRow("facts not known give no warning")
        << u"9x16"_s << 0.0 << qint64(0) << 0.0 << QStringList();
}

void PlatformLimitsTest::finishedVideoIsCheckedAgainstTheTable()
{
    QFETCH(QString, preset);
    QFETCH(double, seconds);
    QFETCH(qint64, bytes);
    QFETCH(double, frame_rate);
    QFETCH(QStringList, warnings);
    QCOMPARE(finished_video_warnings(*format_preset(preset), {seconds, bytes, frame_rate}),
             warnings);
}

void PlatformLimitsTest::limitTextsSayOnlyTheKindsALimitHas_data()
{
    QTest::addColumn<PlatformLimit>("limit");
    QTest::addColumn<QString>("text");
    QTest::newRow("every kind, a length in minutes and seconds")
        << PlatformLimit{u"16x9"_s, u"X"_s, 140, 512'000'000, 0, 60, 1920, 1200}
        << u"X: up to 2:20, 512 MB, up to 60 frames a second, at most 1920×1200"_s;
    QTest::newRow("a length in hours, a size in GB")
        << PlatformLimit{u"16x9"_s, u"YouTube"_s, 12 * 3600, 256'000'000'000, 0, 0, 0, 0}
        << u"YouTube: up to 12:00:00, 256 GB"_s;
    QTest::newRow("a range of rates, no length")
        << PlatformLimit{u"9x16"_s, u"Somewhere"_s, 0, 0, 23.976, 60, 0, 0}
        << u"Somewhere: 23.976 to 60 frames a second"_s;
}

void PlatformLimitsTest::limitTextsSayOnlyTheKindsALimitHas()
{
    QFETCH(PlatformLimit, limit);
    QFETCH(QString, text);
    QCOMPARE(limit_text(limit), text);
}

void PlatformLimitsTest::presetDescriptionsGiveSizeRateAndEveryPlatform()
{
    QCOMPARE(preset_description(*format_preset(u"4x5"_s)),
             u"1080×1350, at the clip's own frame rate.\n"
             u"Instagram: up to 3:00, 4 GB, 23 to 60 frames a second, at most 1920×1920.\n"
             u"Facebook: up to 4:00:00, 10 GB.\n"
             u"X: up to 2:20, 512 MB, up to 60 frames a second, at most 1920×1200."_s);
    QCOMPARE(
        all_formats_description(),
        u"Every format, each with its own file: 1920×1080, 1080×1920, 1080×1080, 1080×1350."_s);
}

TAVIMO_ENGINE_TEST_MAIN(PlatformLimitsTest)
#include "platform_limits_test.moc"
