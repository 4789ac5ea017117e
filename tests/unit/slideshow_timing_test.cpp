#include "media/slideshow_timing.h"
#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(TimingMode)
Q_DECLARE_METATYPE(std::optional<TimingMode>)

class SlideshowTimingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timingModeKeysAndTheChoicesText_data();
    void timingModeKeysAndTheChoicesText();
};

void SlideshowTimingTest::timingModeKeysAndTheChoicesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<TimingMode>>("keyed"); // what the settings file accepts
    QTest::addColumn<TimingMode>("meant");                // what the window's choice means

    QTest::newRow("per image") << u"per_image"_s << std::optional(TimingMode::PerImage)
                               << TimingMode::PerImage;
    QTest::newRow("total") << u"total"_s << std::optional(TimingMode::Total) << TimingMode::Total;
    // Any other text is no key, and the window reads it as per-image mode.
    QTest::newRow("other") << u"fast"_s << std::optional<TimingMode>() << TimingMode::PerImage;
    QTest::newRow("capitals") << u"Total"_s << std::optional<TimingMode>() << TimingMode::PerImage;
    QTest::newRow("empty") << QString() << std::optional<TimingMode>() << TimingMode::PerImage;
}

void SlideshowTimingTest::timingModeKeysAndTheChoicesText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<TimingMode>, keyed);
    QFETCH(TimingMode, meant);
    QCOMPARE(timing_mode_keyed(text), keyed);
    QCOMPARE(timing_mode_of(text), meant);
    if (keyed)
        QCOMPARE(timing_mode_key(*keyed), text);
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowTimingTest)
#include "slideshow_timing_test.moc"
