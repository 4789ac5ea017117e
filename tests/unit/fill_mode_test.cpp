#include "media/presets/fill_mode.h"
#include "media/running/ffmpeg_command.h"

#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(FillMode)
Q_DECLARE_METATYPE(std::optional<FillMode>)

namespace {

// Every mode starts from the picture as shown, its pixel aspect applied.
const QString SHOWN = u"scale='iw*max(1,sar)':'ih/min(1,sar)',"_s;

QString crop(const QString &width, const QString &height)
{
    return u"crop='min(iw,ih*%1/%2)':'min(ih,iw*%2/%1)':exact=1"_s.arg(width, height);
}

} // namespace

class FillModeUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void videoFilterPerPresetAndMode_data();
    void videoFilterPerPresetAndMode();
    void blackBarsLetterboxesTheShownPicture_data();
    void blackBarsLetterboxesTheShownPicture();
    void stillsLeaveThePixelFormatToTheEncoder();
    void namesAreTheChoicesTheUserSees();
    void keysAreStableWordsForSettingsAndCommandLine_data();
    void keysAreStableWordsForSettingsAndCommandLine();
};

void FillModeUnitTest::videoFilterPerPresetAndMode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<QString>("filter");

    const struct
    {
        int width;
        int height;
        QString small; // the blurred background's reduced size
    } sizes[] = {
        {1920, 1080, u"240:136"_s},
        {1080, 1920, u"136:240"_s},
        {1080, 1080, u"136:136"_s},
        {1080, 1350, u"136:168"_s},
    };
    for (const auto &size : sizes) {
        const QString w = QString::number(size.width);
        const QString h = QString::number(size.height);
        const QString name = w + u'x' + h;
        QTest::newRow(qPrintable(name + u" black bars"_s))
            << size.width << size.height << FillMode::BlackBars
            << SHOWN + u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                       u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_s.arg(w, h);
        QTest::newRow(qPrintable(name + u" blurred background"_s))
            << size.width << size.height << FillMode::BlurredBackground
            << SHOWN + u"split[bg][fg];"
                       u"[bg]%3,scale=%4,gblur=sigma=7,eq=brightness=-0.08,scale=%1:%2[back];"
                       u"[fg]scale=%1:%2:force_original_aspect_ratio=decrease[front];"
                       u"[back][front]overlay=(W-w)/2:(H-h)/2,setsar=1,format=yuv420p"_s.arg(
                           w, h, crop(w, h), size.small);
        QTest::newRow(qPrintable(name + u" crop to fill"_s))
            << size.width << size.height << FillMode::CropToFill
            << SHOWN + u"%3,scale=%1:%2,setsar=1,format=yuv420p"_s.arg(w, h, crop(w, h));
    }
    // A thumbnail size: the background's reduced size stays even and its blur follows it.
    QTest::newRow("1280x720 blurred background")
        << 1280 << 720 << FillMode::BlurredBackground
        << SHOWN + u"split[bg][fg];"
                   u"[bg]%1,scale=160:90,gblur=sigma=5,eq=brightness=-0.08,scale=1280:720[back];"
                   u"[fg]scale=1280:720:force_original_aspect_ratio=decrease[front];"
                   u"[back][front]overlay=(W-w)/2:(H-h)/2,setsar=1,format=yuv420p"_s.arg(
                       crop(u"1280"_s, u"720"_s));
}

void FillModeUnitTest::videoFilterPerPresetAndMode()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(FillMode, mode);
    QFETCH(QString, filter);
    QCOMPARE(fill_filter(mode, width, height, FillOutput::Video), filter);
}

void FillModeUnitTest::blackBarsLetterboxesTheShownPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("16:9") << 1920 << 1080;
    QTest::newRow("9:16") << 1080 << 1920;
    QTest::newRow("1:1") << 1080 << 1080;
    QTest::newRow("4:5") << 1080 << 1350;
    QTest::newRow("16:9 thumbnail") << 1280 << 720;
}

void FillModeUnitTest::blackBarsLetterboxesTheShownPicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(fill_filter(FillMode::BlackBars, width, height, FillOutput::Video),
             SHOWN + letterbox_filter(width, height));
    QCOMPARE(fill_filter(FillMode::BlackBars, width, height, FillOutput::Still),
             SHOWN + letterbox_filter(width, height));
}

void FillModeUnitTest::stillsLeaveThePixelFormatToTheEncoder()
{
    for (const FillMode mode : {FillMode::BlurredBackground, FillMode::CropToFill}) {
        const QString still = fill_filter(mode, 1080, 1350, FillOutput::Still);
        QVERIFY2(!still.contains(u"format="_s), qPrintable(still));
        QCOMPARE(still + u",format=yuv420p"_s, fill_filter(mode, 1080, 1350, FillOutput::Video));
    }
}

void FillModeUnitTest::namesAreTheChoicesTheUserSees()
{
    QStringList names;
    for (const FillModeName &entry : FILL_MODES) {
        names << entry.name;
        QCOMPARE(fill_mode_name(entry.mode), entry.name);
        QCOMPARE(fill_mode_named(entry.name), std::optional<FillMode>(entry.mode));
    }
    QCOMPARE(names, (QStringList{u"Black bars"_s, u"Blurred background"_s, u"Crop to fill"_s}));
    QCOMPARE(FILL_MODES.front().mode, DEFAULT_FILL_MODE);
    QCOMPARE(fill_mode_named(u"black bars"_s), std::nullopt);
    QCOMPARE(fill_mode_named(QString()), std::nullopt);
}

void FillModeUnitTest::keysAreStableWordsForSettingsAndCommandLine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<FillMode>>("mode");

    QTest::newRow("black bars") << u"black-bars"_s << std::optional(FillMode::BlackBars);
    QTest::newRow("blurred background")
        << u"blurred-background"_s << std::optional(FillMode::BlurredBackground);
    QTest::newRow("crop to fill") << u"crop-to-fill"_s << std::optional(FillMode::CropToFill);
    // A key is exact: the shown name, other letters or spaces are no key.
    QTest::newRow("shown name") << u"Crop to fill"_s << std::optional<FillMode>();
    QTest::newRow("capitals") << u"Black-Bars"_s << std::optional<FillMode>();
    QTest::newRow("empty") << QString() << std::optional<FillMode>();
}

void FillModeUnitTest::keysAreStableWordsForSettingsAndCommandLine()
{
    QFETCH(QString, key);
    QFETCH(std::optional<FillMode>, mode);
    QCOMPARE(fill_mode_keyed(key), mode);
    if (mode)
        QCOMPARE(fill_mode_key(*mode), key);
}

TAVIMO_ENGINE_TEST_MAIN(FillModeUnitTest)
#include "fill_mode_test.moc"
