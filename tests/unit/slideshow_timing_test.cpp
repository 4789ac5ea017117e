#include "media/plans/slideshow_timing.h"
#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(TimingMode)
Q_DECLARE_METATYPE(std::optional<TimingMode>)

class SlideshowTimingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timingModeKeysAndTheChoicesText_data();
    void timingModeKeysAndTheChoicesText();
    void crossfadesOverlapThePicturesWithinTheTotal_data();
    void crossfadesOverlapThePicturesWithinTheTotal();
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

void SlideshowTimingTest::crossfadesOverlapThePicturesWithinTheTotal_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("seconds"); // per picture
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("fade"); // frames
    QTest::addColumn<QList<qint64>>("starts");
    QTest::addColumn<QList<qint64>>("picture_ends");

    // A cut: each picture its own slot, as the frame grid of one encode gives them.
    QTest::newRow("cuts") << 3 << 2.0 << 6.0 << 0 << QList<qint64>{0, 60, 120, 180}
                          << QList<qint64>{60, 120, 180};
    // A crossfade centred on each boundary: 30 frames from 15 before it to 15 after.
    QTest::newRow("four at 3 s with 1 s crossfades")
        << 4 << 3.0 << 12.0 << 30 << QList<qint64>{0, 75, 165, 255, 360}
        << QList<qint64>{105, 195, 285, 360};
    // An odd length puts its extra frame after the boundary.
    QTest::newRow("an odd number of frames")
        << 2 << 1.0 << 2.0 << 3 << QList<qint64>{0, 29, 60} << QList<qint64>{32, 60};
    // In total mode a picture's time falls between frames; the last ends on the total's frame.
    QTest::newRow("7 in 7.77 s") << 7 << 1.11 << 7.77 << 15
                                 << QList<qint64>{0, 26, 60, 93, 126, 160, 193, 233}
                                 << QList<qint64>{41, 75, 108, 141, 175, 208, 233};
}

void SlideshowTimingTest::crossfadesOverlapThePicturesWithinTheTotal()
{
    QFETCH(int, count);
    QFETCH(double, seconds);
    QFETCH(double, total);
    QFETCH(int, fade);
    QFETCH(QList<qint64>, starts);
    QFETCH(QList<qint64>, picture_ends);
    const SlideshowTimeline timeline =
        slideshow_timeline(count, {seconds, total, std::nullopt}, fade);
    QCOMPARE(timeline.segment_starts, starts);
    QCOMPARE(timeline.pictures(), count);
    for (int k = 0; k < count; ++k) {
        QCOMPARE(picture_span(timeline, k).first, starts[k]);
        QCOMPARE(picture_span(timeline, k).end, picture_ends[k]);
        // Every frame of a segment is found in it, the frame past the end in the last one.
        QCOMPARE(segment_at(timeline, starts[k]), k);
        QCOMPARE(segment_at(timeline, starts[k + 1] - 1), k);
    }
    QCOMPARE(segment_at(timeline, starts.last()), count - 1);
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowTimingTest)
#include "slideshow_timing_test.moc"
