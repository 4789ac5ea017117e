#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"

#include "tests/support/export_arguments.h"
#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDir>

Q_DECLARE_METATYPE(FillMode)

namespace {

QString absolute(const QString &path)
{
    return QDir::currentPath() + u'/' + path;
}

// The arguments of a 16:9 export with black bars of an HD BT.709 clip as they were before a
// range could be chosen, written out in full.
QStringList untrimmed_16x9_arguments()
{
    return written_export_arguments(absolute(u"clip.mp4"_s),
                                    u"scale='iw*max(1,sar)':'ih/min(1,sar)',"
                                    u"scale=1920:1080:force_original_aspect_ratio=decrease,"
                                    u"pad=1920:1080:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_s,
                                    OUTPUT_PLACEHOLDER);
}

// The video's arguments as the export builds them once it has read the clip.
QStringList arguments_of(const FfmpegStep &video)
{
    return built_arguments(video, {HD_BT709_DESCRIPTION});
}

} // namespace

class TrimmedExportPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeClipKeepsTheArgumentsWithoutRange();
    void rangeSeeksTheVideoAndLeavesTheThumbnail_data();
    void rangeSeeksTheVideoAndLeavesTheThumbnail();
    void loudnessIsMeasuredOverTheRangeKept();
};

void TrimmedExportPlanTest::wholeClipKeepsTheArgumentsWithoutRange()
{
    const FfmpegPlan plan = plan_format_export(formats[0], u"clip.mp4"_s, u"cover.png"_s, u"out"_s);
    // The reading of the clip, the video, the thumbnail.
    QCOMPARE(plan.stages.size(), 3);
    const FfmpegStep &video = plan.stages.at(1).steps.at(0);
    QCOMPARE(arguments_of(video), untrimmed_16x9_arguments());
    QCOMPARE(video.expected_seconds, 0.0);
    const QStringList thumbnail = plan.stages.at(2).steps.at(0).arguments;
    QVERIFY(!thumbnail.contains(u"-ss"_s));
    QVERIFY(!thumbnail.contains(u"-t"_s));
}

void TrimmedExportPlanTest::rangeSeeksTheVideoAndLeavesTheThumbnail_data()
{
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end"); // negative: the clip's end
    QTest::addColumn<QStringList>("seek");
    QTest::addColumn<double>("expected_seconds");

    for (const FillModeName &mode : FILL_MODES) {
        QTest::addRow("%s, 2 s to 5 s", qPrintable(mode.name))
            << mode.mode << 2.0 << 5.0 << texts({"-ss", "2.000000", "-t", "3.000000"}) << 3.0;
        QTest::addRow("%s, from 1:30 on", qPrintable(mode.name))
            << mode.mode << 90.0 << -1.0 << texts({"-ss", "90.000000"}) << 0.0;
        QTest::addRow("%s, the first 10 s", qPrintable(mode.name))
            << mode.mode << 0.0 << 10.0 << texts({"-t", "10.000000"}) << 10.0;
    }
}

void TrimmedExportPlanTest::rangeSeeksTheVideoAndLeavesTheThumbnail()
{
    QFETCH(FillMode, mode);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, seek);
    QFETCH(double, expected_seconds);
    const TrimRange range{start, end < 0 ? std::nullopt : std::optional(end)};
    const FfmpegPlan trimmed =
        plan_all_formats(u"clip.mp4"_s, u"cover.png"_s, u"out"_s, mode, {.trim = range});
    const FfmpegPlan whole = plan_all_formats(u"clip.mp4"_s, u"cover.png"_s, u"out"_s, mode);
    const QList<FfmpegStep> &steps = trimmed.stages.last().steps;
    QCOMPARE(steps.size(), 2 * formats.size());
    for (int i = 0; i < steps.size(); ++i) {
        const FfmpegStep &untrimmed = whole.stages.last().steps[i];
        QCOMPARE(steps[i].output, untrimmed.output);
        // Each preset's video, then its thumbnail.
        if (i % 2 == 1) {
            // The thumbnail is made from its own picture, whatever part of the clip is kept.
            QCOMPARE(steps[i].arguments, untrimmed.arguments);
            continue;
        }
        // The seek stands before the video's input, the rest is the untrimmed run; after a
        // Start, the first frame kept is also told in FFmpeg's messages.
        QStringList expected = arguments_of(untrimmed);
        const qsizetype input = expected.indexOf(u"-i"_s);
        for (qsizetype k = 0; k < seek.size(); ++k)
            expected.insert(input + k, seek[k]);
        if (start > 0) {
            QString &filter = expected[expected.indexOf(u"-vf"_s) + 1];
            filter.prepend(
                u"split[kept][first];[first]select=eq(n\\,0),showinfo,nullsink;[kept]"_s);
        }
        QCOMPARE(arguments_of(steps[i]), expected);
        QCOMPARE(steps[i].expected_seconds, expected_seconds);
        // The preset's own export is the same run, after the same reading: the frame times
        // are read around a Start, once for all presets.
        const FfmpegPlan one = plan_format_export(
            formats[i / 2], u"clip.mp4"_s, u"cover.png"_s, u"out"_s, mode, {.trim = range});
        const int reading = start > 0 ? 2 : 1;
        QCOMPARE(arguments_of(one.stages.at(reading).steps.at(0)), arguments_of(steps[i]));
        QCOMPARE(print_only_steps(trimmed.stages), reading);
    }
}

void TrimmedExportPlanTest::loudnessIsMeasuredOverTheRangeKept()
{
    const ExportChoices choices{.trim = {2, 5}, .loudness = -14};
    const FfmpegPlan plan = plan_format_export(
        formats[1], u"clip.mp4"_s, QString(), u"out"_s, FillMode::CropToFill, choices);
    // The description, the measurement, the frame times around the Start, the video.
    QCOMPARE(plan.stages.size(), 4);
    const QStringList description = plan.stages.at(0).steps.at(0).arguments;
    const QStringList measurement = arguments_of(plan.stages.at(1).steps.at(0));
    const QStringList seek = {u"-ss"_s, u"2.000000"_s, u"-t"_s, u"3.000000"_s};
    const qsizetype input = measurement.indexOf(u"-i"_s);
    QVERIFY2(input >= 4, qPrintable(measurement.join(u' ')));
    QCOMPARE(measurement.mid(input - 4, 4), seek);
    QCOMPARE(
        built_arguments(plan.stages.at(3).steps.at(0), {HD_BT709_DESCRIPTION, QString(), QString()})
            .mid(input - 4, 4),
        seek);
    QVERIFY(!description.contains(u"-ss"_s));
}

TAVIMO_ENGINE_TEST_MAIN(TrimmedExportPlanTest)
#include "trimmed_export_plan_test.moc"
