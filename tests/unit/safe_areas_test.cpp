#include "media/presets/safe_areas.h"

#include "tests/support/test_main.h"

#include <QDate>

class SafeAreasTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableIsDated();
    void everyPresetHasAnAreaInsideItsFrame();
    void verticalVideoKeepsClearOfTheButtonsAndTheCaption();
    void unknownFormatHasNoInsets();
};

void SafeAreasTest::tableIsDated()
{
    const QDate checked = QDate::fromString(SAFE_AREAS_CHECKED, Qt::ISODate);
    QVERIFY(checked.isValid());
    QVERIFY(checked.year() >= 2026);
}

void SafeAreasTest::everyPresetHasAnAreaInsideItsFrame()
{
    for (const FormatPreset &preset : formats) {
        const SafeArea area = safe_area(preset);
        const QByteArray row = preset.format_name.toUtf8();
        for (const int inset : {area.left, area.top, area.right, area.bottom}) {
            QVERIFY2(inset > 0, row);
            // An odd inset would put a logo's corner between two chroma samples.
            QVERIFY2(inset % 2 == 0, row);
        }
        // At least a third of each side stays free for what goes on the picture.
        QVERIFY2(3 * (area.left + area.right) <= 2 * preset.width, row);
        QVERIFY2(3 * (area.top + area.bottom) <= 2 * preset.height, row);
    }
}

void SafeAreasTest::verticalVideoKeepsClearOfTheButtonsAndTheCaption()
{
    const SafeArea area = safe_area(*format_preset(u"9x16"_s));
    // The caption, name and sound band is taller than the status band at the top, and the
    // column of buttons on the right wider than the left edge.
    QVERIFY(area.bottom > area.top);
    QVERIFY(area.right > area.left);
    // The 9:16 apps cover more than a feed post's edges.
    const SafeArea square = safe_area(*format_preset(u"1x1"_s));
    QVERIFY(area.bottom > square.bottom);
}

void SafeAreasTest::unknownFormatHasNoInsets()
{
    FormatPreset unknown;
    unknown.format_name = u"2x1"_s;
    const SafeArea area = safe_area(unknown);
    QCOMPARE(area.left + area.top + area.right + area.bottom, 0);
}

TAVIMO_ENGINE_TEST_MAIN(SafeAreasTest)
#include "safe_areas_test.moc"
