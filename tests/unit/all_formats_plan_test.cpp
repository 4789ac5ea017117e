#include "media/plans/all_formats_plan.h"

#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"
#include "tests/support/texts.h"

#include <QDir>

Q_DECLARE_METATYPE(FillMode)

class AllFormatsPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPresetInOneStageInPresetOrder_data();
    void everyPresetInOneStageInPresetOrder();
    void eachStepIsToldByItsPresetAndFile_data();
    void eachStepIsToldByItsPresetAndFile();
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
    const FfmpegPlan all = plan_all_formats(u"clips/clip.mp4"_s, thumbnail, u"out"_s, mode);
    // The video is read once, for every preset, then every preset runs in one stage.
    QCOMPARE(all.stages.size(), 2);
    QVERIFY(all.files.isEmpty());
    const QList<FfmpegStep> &reading = all.stages.first().steps;
    QCOMPARE(reading.size(), 1);
    QCOMPARE(reading.first().output, QString());
    QCOMPARE(reading.first().part, QString());
    QCOMPARE(reading.first().arguments.at(reading.first().arguments.indexOf(u"-i"_s) + 1),
             QDir::currentPath() + u"/clips/clip.mp4"_s);
    const QList<FfmpegStep> &steps = all.stages.last().steps;
    QCOMPARE(steps.size(), outputs.size());
    const int per_preset = thumbnail.isEmpty() ? 1 : 2;
    for (int i = 0; i < steps.size(); ++i) {
        const bool is_thumbnail = i % per_preset == 1;
        QCOMPARE(steps[i].output, outputs[i]);
        const QStringList args = built_arguments(steps[i], {HD_BT709_DESCRIPTION});
        QCOMPARE(args.at(args.indexOf(u"-vf"_s) + 1), filters[i]);
        // FFmpeg is given each input as an absolute path.
        QCOMPARE(args.at(args.indexOf(u"-i"_s) + 1),
                 QDir::currentPath() + u'/' + (is_thumbnail ? thumbnail : u"clips/clip.mp4"_s));
        // Each step is the very run of its preset's own export, counted as its preset.
        const FormatPreset &preset = formats[i / per_preset];
        const FfmpegPlan own =
            plan_format_export(preset, u"clips/clip.mp4"_s, thumbnail, u"out"_s, mode);
        // The export's own plan reads the video first, then makes the video, then the thumbnail.
        const FfmpegStep &same =
            (is_thumbnail ? own.stages.last() : own.stages.at(1)).steps.first();
        QCOMPARE(args, built_arguments(same, {HD_BT709_DESCRIPTION}));
        QCOMPARE(steps[i].label, same.label);
        QCOMPARE(steps[i].what_brief, same.what_brief);
        QCOMPARE(steps[i].part, preset.format_name);
    }
}

void AllFormatsPlanTest::eachStepIsToldByItsPresetAndFile_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QStringList>("whats");
    QTest::addColumn<QStringList>("briefs");

    QTest::newRow("videos only")
        << QString()
        << QStringList{u"The 1920x1080 export could not be created:\nout/clip_youtube_16x9.mp4"_s,
                       u"The 1080x1920 export could not be created:\nout/clip_shorts_reels_9x16.mp4"_s,
                       u"The 1080x1080 export could not be created:\nout/clip_feed_1x1.mp4"_s,
                       u"The 1080x1350 export could not be created:\nout/clip_feed_4x5.mp4"_s}
        << QStringList{u"the 16x9 export could not be made"_s,
                       u"the 9x16 export could not be made"_s,
                       u"the 1x1 export could not be made"_s,
                       u"the 4x5 export could not be made"_s};
    QTest::newRow("with thumbnails")
        << u"cover.png"_s
        << QStringList{u"The 1920x1080 export could not be created:\nout/clip_youtube_16x9.mp4"_s,
                       u"The 1920x1080 thumbnail could not be created:\nout/clip_youtube_16x9_thumbnail.jpg"_s,
                       u"The 1080x1920 export could not be created:\nout/clip_shorts_reels_9x16.mp4"_s,
                       u"The 1080x1920 thumbnail could not be created:\n"
                       u"out/clip_shorts_reels_9x16_thumbnail.jpg"_s,
                       u"The 1080x1080 export could not be created:\nout/clip_feed_1x1.mp4"_s,
                       u"The 1080x1080 thumbnail could not be created:\nout/clip_feed_1x1_thumbnail.jpg"_s,
                       u"The 1080x1350 export could not be created:\nout/clip_feed_4x5.mp4"_s,
                       u"The 1080x1350 thumbnail could not be created:\nout/clip_feed_4x5_thumbnail.jpg"_s}
        << QStringList{u"the 16x9 export could not be made"_s,
                       u"the 16x9 thumbnail could not be made"_s,
                       u"the 9x16 export could not be made"_s,
                       u"the 9x16 thumbnail could not be made"_s,
                       u"the 1x1 export could not be made"_s,
                       u"the 1x1 thumbnail could not be made"_s,
                       u"the 4x5 export could not be made"_s,
                       u"the 4x5 thumbnail could not be made"_s};
}

void AllFormatsPlanTest::eachStepIsToldByItsPresetAndFile()
{
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, whats);
    QFETCH(QStringList, briefs);
    const FfmpegPlan all = plan_all_formats(u"clips/clip.mp4"_s, thumbnail, u"out"_s);
    // The reading of the video counts as no preset and is told as one export would tell it.
    const FfmpegStep &reading = all.stages.first().steps.first();
    QCOMPARE(reading.part, QString());
    QCOMPARE(reading.what, expected::FFMPEG_RUN_FAILED);
    QCOMPARE(reading.what_brief, u"the exports could not be made"_s);
    QVERIFY(all.stages.first().label.isEmpty());
    // The progress tells the stage as a whole, counting presets, not steps.
    QCOMPARE(all.stages.last().label, u"Exporting all formats"_s);
    QStringList shown_whats;
    QStringList shown_briefs;
    for (const FfmpegStep &step : all.stages.last().steps) {
        shown_whats << step.what;
        shown_briefs << step.what_brief;
    }
    QCOMPARE(shown_whats, whats);
    QCOMPARE(shown_briefs, briefs);
}

TAVIMO_ENGINE_TEST_MAIN(AllFormatsPlanTest)
#include "all_formats_plan_test.moc"
