#include "media/all_formats_plan.h"

#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDir>

Q_DECLARE_METATYPE(FillMode)

class AllFormatsPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPresetInOneStageInPresetOrder_data();
    void everyPresetInOneStageInPresetOrder();
};

void AllFormatsPlanTest::everyPresetInOneStageInPresetOrder_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QStringList>("filters"); // the "-vf" of each step

    const QStringList videos = {u"out/clip_youtube_16x9.mp4"_s,
                                u"out/clip_shorts_reels_9x16.mp4"_s,
                                u"out/clip_feed_1x1.mp4"_s,
                                u"out/clip_feed_4x5.mp4"_s};
    for (const FillModeName &mode : FILL_MODES) {
        const auto video = [&mode](int w, int h) {
            return fill_filter(mode.mode, w, h, FillOutput::Video);
        };
        const auto still = [&mode](int w, int h) {
            return fill_filter(mode.mode, w, h, FillOutput::Still);
        };
        QTest::newRow(qPrintable(mode.name + u", no thumbnail"_s))
            << QString() << mode.mode << videos
            << QStringList{
                   video(1920, 1080), video(1080, 1920), video(1080, 1080), video(1080, 1350)};
        QTest::newRow(qPrintable(mode.name + u", with thumbnail"_s))
            << u"cover.png"_s << mode.mode
            << QStringList{u"out/clip_youtube_16x9.mp4"_s,
                           u"out/clip_youtube_16x9_thumbnail.jpg"_s,
                           u"out/clip_shorts_reels_9x16.mp4"_s,
                           u"out/clip_shorts_reels_9x16_thumbnail.jpg"_s,
                           u"out/clip_feed_1x1.mp4"_s,
                           u"out/clip_feed_1x1_thumbnail.jpg"_s,
                           u"out/clip_feed_4x5.mp4"_s,
                           u"out/clip_feed_4x5_thumbnail.jpg"_s}
            << QStringList{video(1920, 1080),
                           still(1280, 720),
                           video(1080, 1920),
                           still(1080, 1920),
                           video(1080, 1080),
                           still(1080, 1080),
                           video(1080, 1350),
                           still(1080, 1350)};
    }
}

void AllFormatsPlanTest::everyPresetInOneStageInPresetOrder()
{
    QFETCH(QString, thumbnail);
    QFETCH(FillMode, mode);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, filters);
    const AllFormatsPlan all = plan_all_formats(u"clips/clip.mp4"_s, thumbnail, u"out"_s, mode);
    // The video is read once, for every preset, then every preset runs in one stage.
    QCOMPARE(all.plan.stages.size(), 2);
    const QList<FfmpegStep> &reading = all.plan.stages.first().steps;
    QCOMPARE(reading.size(), 1);
    QCOMPARE(reading.first().output, QString());
    QCOMPARE(reading.first().arguments.at(reading.first().arguments.indexOf(u"-i"_s) + 1),
             QDir::currentPath() + u"/clips/clip.mp4"_s);
    const QList<FfmpegStep> &steps = all.plan.stages.last().steps;
    QCOMPARE(steps.size(), outputs.size());
    QCOMPARE(all.steps.size(), outputs.size());
    const int per_preset = thumbnail.isEmpty() ? 1 : 2;
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].output, outputs[i]);
        const QStringList args = built_arguments(steps[i], {HD_BT709_DESCRIPTION});
        QCOMPARE(args.at(args.indexOf(u"-vf"_s) + 1), filters[i]);
        // FFmpeg is given each input as an absolute path.
        QCOMPARE(args.at(args.indexOf(u"-i"_s) + 1),
                 QDir::currentPath() + u'/' +
                     (all.steps[i].thumbnail ? thumbnail : u"clips/clip.mp4"_s));
        // Each step is the very run of its preset's own export.
        const FormatPreset &preset = formats[i / per_preset];
        QCOMPARE(all.steps[i].preset, &preset);
        QCOMPARE(all.steps[i].thumbnail, i % per_preset == 1);
        const FormatExportPlan own =
            plan_format_export(preset, u"clips/clip.mp4"_s, thumbnail, u"out"_s, mode);
        const FfmpegStep &same = all.steps[i].thumbnail ? own.thumbnail : own.video;
        QCOMPARE(args, built_arguments(same, {HD_BT709_DESCRIPTION}));
        QCOMPARE(steps[i].label, same.label);
    }
}

TAVIMO_ENGINE_TEST_MAIN(AllFormatsPlanTest)
#include "all_formats_plan_test.moc"
