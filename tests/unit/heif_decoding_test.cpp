#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/preview_plan.h"
#include "media/plans/slideshow_plan.h"
#include "media/presets/fill_mode.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"
#include "tests/support/typed_files.h"

#include <QDir>

// HEIF pictures are decoded by their own program in a stage before FFmpeg reads them; every
// step that reads one reads the decoded copy, converted from its primaries as its
// description says, and fails with the texts of the picture it is for.

namespace {

const QString P3 = u"colour primaries=12 transfer=13\n"_s;
const QString SRGB = u"colour primaries=1 transfer=13\n"_s;
const QString P3_FILTER = u"zscale=tin=iec61966-2-1:pin=smpte432:t=iec61966-2-1:p=bt709"_s;

QString work_file(const QString &name)
{
    return QDir::toNativeSeparators(u"/work/"_s + name);
}

// The loudness FFmpeg 5.1 printed after measuring a quiet tone.
QString loudness_printed()
{
    return u"[Parsed_loudnorm_0 @ 0x55acef7e8c00] \n{\n"
           u"\t\"input_i\" : \"-30.00\",\n\t\"input_tp\" : \"-26.50\",\n"
           u"\t\"input_lra\" : \"0.40\",\n\t\"input_thresh\" : \"-40.11\",\n"
           u"\t\"output_i\" : \"-13.95\",\n\t\"output_tp\" : \"-10.21\",\n"
           u"\t\"output_lra\" : \"0.00\",\n\t\"output_thresh\" : \"-23.95\",\n"
           u"\t\"normalization_type\" : \"linear\",\n\t\"target_offset\" : \"-0.05\"\n}\n"_s;
}

bool reads(const QStringList &arguments, const QString &input)
{
    return arguments.contains(QDir::toNativeSeparators(input));
}

} // namespace

class HeifDecodingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slideshowDecodesItsHeifPicturesFirst();
    void slideshowPicturesReadTheirDecodedCopyInTheirColour_data();
    void slideshowPicturesReadTheirDecodedCopyInTheirColour();
    void slideshowWithoutHeifPicturesIsAsBefore();
    void loudnessIsFoundAfterThePicturesDescriptions();
    void exportDecodesAHeifThumbnailBeforeItsThumbnail();
    void allFormatsDecodeTheThumbnailOnceForEveryPreset();
    void thumbnailPreviewDecodesAHeifPictureAsTheExportDoes_data();
    void thumbnailPreviewDecodesAHeifPictureAsTheExportDoes();
    void onlyAHeifThumbnailNeedsAWorkFolder_data();
    void onlyAHeifThumbnailNeedsAWorkFolder();
};

void HeifDecodingTest::slideshowDecodesItsHeifPicturesFirst()
{
    TestWorld world;
    const QStringList pictures{world.file(u"a.jpg"_s, typed_bytes(u"jpeg"_s)),
                               world.file(u"IMG_0002.HEIC"_s, typed_bytes(u"heic"_s)),
                               world.file(u"c.avif"_s, typed_bytes(u"avif"_s))};
    const FfmpegPlan plan = plan_slideshow(
        pictures, {1.0, 3.0, std::nullopt}, std::nullopt, u"/work"_s, u"/out/show.mp4"_s);
    // Decoding, preparing, the segments, the join.
    QCOMPARE(plan.stages.size(), 4);
    const QList<FfmpegStep> &decode = plan.stages.first().steps;
    // Each HEIF picture is described (printing only), then decoded into the work folder.
    QCOMPARE(decode.size(), 4);
    const QStringList names{u"IMG_0002.HEIC"_s, u"c.avif"_s};
    const QStringList decoded{work_file(u"decoded_002.pam"_s), work_file(u"decoded_003.pam"_s)};
    for (int i = 0; i < 2; ++i) {
        const FfmpegStep &describe = decode[2 * i];
        const FfmpegStep &write = decode[2 * i + 1];
        const QString picture = QDir::toNativeSeparators(pictures[i + 1]);
        QCOMPARE(describe.program, StepProgram::HeifDecoder);
        QCOMPARE(write.program, StepProgram::HeifDecoder);
        QCOMPARE(describe.arguments, (QStringList{u"--describe"_s, picture}));
        QVERIFY(describe.output.isEmpty());
        QCOMPARE(write.arguments, (QStringList{picture, OUTPUT_PLACEHOLDER}));
        QCOMPARE(write.output, decoded[i]);
        QVERIFY(write.intermediate);
        for (const FfmpegStep *step : {&describe, &write}) {
            QCOMPARE(step->what, u"Picture could not be prepared:\n"_s + names[i]);
            QCOMPARE(step->what_brief, u"Picture could not be prepared: "_s + names[i]);
            QCOMPARE(step->label, u"Preparing pictures"_s);
            // The two runs of a picture count as one picture done.
            QCOMPARE(step->part, decoded[i]);
        }
    }
    QCOMPARE(plan.stages[1].steps.size(), 3);
    QCOMPARE(plan.stages[1].steps[1].what, u"Picture could not be prepared:\nIMG_0002.HEIC"_s);
}

void HeifDecodingTest::slideshowPicturesReadTheirDecodedCopyInTheirColour_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("converted");

    QTest::newRow("display p3 is made bt709") << P3 << true;
    QTest::newRow("srgb stays as it is") << SRGB << false;
    QTest::newRow("no description: as it is") << u"cannot read: Invalid input\n"_s << false;
}

void HeifDecodingTest::slideshowPicturesReadTheirDecodedCopyInTheirColour()
{
    QFETCH(QString, printed);
    QFETCH(bool, converted);
    TestWorld world;
    const QStringList pictures{world.file(u"a.png"_s, typed_bytes(u"png"_s)),
                               world.file(u"b.heic"_s, typed_bytes(u"heic"_s))};
    const FfmpegPlan plan = plan_slideshow(
        pictures, {1.0, 2.0, std::nullopt}, std::nullopt, u"/work"_s, u"/out/show.mp4"_s);
    const QList<FfmpegStep> &prepare = plan.stages[1].steps;
    const QStringList heif = built_arguments(prepare[1], {printed});
    QVERIFY(reads(heif, work_file(u"decoded_002.pam"_s)));
    QVERIFY(!reads(heif, pictures[1]));
    const QString fitted = fill_filter(DEFAULT_FILL_MODE, 1920, 1080, FillOutput::Still);
    QCOMPARE(heif.at(heif.indexOf(u"-vf"_s) + 1), converted ? P3_FILTER + u',' + fitted : fitted);
    // A picture FFmpeg reads itself keeps its arguments, whatever was printed.
    QVERIFY(!prepare[0].arguments_from);
    QVERIFY(reads(prepare[0].arguments, pictures[0]));
}

void HeifDecodingTest::slideshowWithoutHeifPicturesIsAsBefore()
{
    TestWorld world;
    const QStringList pictures{world.file(u"a.png"_s, typed_bytes(u"png"_s)),
                               world.file(u"b.jpg"_s, typed_bytes(u"jpeg"_s))};
    const FfmpegPlan plan = plan_slideshow(
        pictures, {1.0, 2.0, std::nullopt}, std::nullopt, u"/work"_s, u"/out/show.mp4"_s);
    QCOMPARE(plan.stages.size(), 3);
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps)
            QCOMPARE(step.program, StepProgram::Ffmpeg);
    }
    QCOMPARE(plan.stages.first().steps[1].arguments,
             ffmpeg_arguments(picture_run_arguments(pictures[1], OUTPUT_PLACEHOLDER)));
}

void HeifDecodingTest::loudnessIsFoundAfterThePicturesDescriptions()
{
    TestWorld world;
    const QString music = world.file(u"song.wav"_s, typed_bytes(u"wav"_s));
    const QStringList pictures{world.file(u"a.heic"_s, typed_bytes(u"heic"_s)),
                               world.file(u"b.avif"_s, typed_bytes(u"avif"_s))};
    const FfmpegPlan plan = plan_slideshow(pictures,
                                           {1.0, 2.0, std::nullopt},
                                           music,
                                           u"/work"_s,
                                           u"/out/show.mp4"_s,
                                           DEFAULT_FILL_MODE,
                                           -14.0);
    // Decoding, preparing, measuring, the segments beside the sound, the join.
    QCOMPARE(plan.stages.size(), 5);
    const FfmpegStep &encode = plan.stages[3].steps.first();
    QCOMPARE(encode.label, u"Encoding the slideshow"_s);
    // Two descriptions, then the measurement, in plan order.
    const QString filters = built_arguments(encode, {P3, SRGB, loudness_printed()}).join(u' ');
    QVERIFY2(filters.contains(u"loudnorm="_s), qPrintable(filters));
    QVERIFY(filters.contains(u"measured_I=-30.00"_s));
}

void HeifDecodingTest::exportDecodesAHeifThumbnailBeforeItsThumbnail()
{
    TestWorld world;
    const QString thumbnail = world.file(u"cover.heic"_s, typed_bytes(u"heic"_s));
    const FfmpegPlan plan = plan_format_export(*format_preset(u"9x16"_s),
                                               u"/v/clip.mp4"_s,
                                               thumbnail,
                                               u"/out"_s,
                                               DEFAULT_FILL_MODE,
                                               {.loudness = -14.0, .work_folder = u"/work"_s});
    // The video's description and loudness, the video, the decoding, the thumbnail.
    QCOMPARE(plan.stages.size(), 5);
    const QList<FfmpegStep> &decode = plan.stages[3].steps;
    QCOMPARE(decode.size(), 2);
    QCOMPARE(decode[1].output, work_file(u"decoded_001.pam"_s));
    for (const FfmpegStep &step : decode) {
        QCOMPARE(step.program, StepProgram::HeifDecoder);
        QCOMPARE(step.what, u"Thumbnail could not be prepared:\ncover.heic"_s);
        QCOMPARE(step.what_brief, u"Thumbnail could not be prepared: cover.heic"_s);
        QCOMPARE(step.label, u"Preparing the thumbnail"_s);
    }
    const FfmpegStep &made = plan.stages[4].steps.first();
    // The video's description and its measurement come before the thumbnail's description.
    const QStringList arguments = built_arguments(made, {u"video"_s, loudness_printed(), P3});
    QVERIFY(reads(arguments, work_file(u"decoded_001.pam"_s)));
    QCOMPARE(arguments.at(arguments.indexOf(u"-vf"_s) + 1),
             P3_FILTER + u',' + fill_filter(DEFAULT_FILL_MODE, 1080, 1920, FillOutput::Still));
    const QStringList srgb = built_arguments(made, {u"video"_s, loudness_printed(), SRGB});
    QCOMPARE(srgb.at(srgb.indexOf(u"-vf"_s) + 1),
             fill_filter(DEFAULT_FILL_MODE, 1080, 1920, FillOutput::Still));
}

void HeifDecodingTest::allFormatsDecodeTheThumbnailOnceForEveryPreset()
{
    TestWorld world;
    const QString thumbnail = world.file(u"cover.avif"_s, typed_bytes(u"avif"_s));
    const FfmpegPlan plan = plan_all_formats(
        u"/v/clip.mp4"_s, thumbnail, u"/out"_s, DEFAULT_FILL_MODE, {.work_folder = u"/work"_s});
    // The video's description, the decoding, then every preset side by side.
    QCOMPARE(plan.stages.size(), 3);
    QCOMPARE(plan.stages[1].steps.size(), 2);
    int thumbnails = 0;
    for (const FfmpegStep &step : plan.stages[2].steps) {
        if (!step.output.endsWith(u"_thumbnail.jpg"_s))
            continue;
        ++thumbnails;
        const QStringList arguments = built_arguments(step, {u"video"_s, P3});
        QVERIFY(reads(arguments, work_file(u"decoded_001.pam"_s)));
        QVERIFY(arguments.at(arguments.indexOf(u"-vf"_s) + 1).startsWith(P3_FILTER + u','));
    }
    QCOMPARE(thumbnails, int(formats.size()));
}

void HeifDecodingTest::thumbnailPreviewDecodesAHeifPictureAsTheExportDoes_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("converted");
    QTest::newRow("heic in P3") << u"heic"_s << P3 << true;
    QTest::newRow("avif in sRGB") << u"avif"_s << SRGB << false;
}

// The preview of a HEIF thumbnail decodes it into its work folder first and reads the copy
// through the export's own filter, its colours converted as the export converts them.
void HeifDecodingTest::thumbnailPreviewDecodesAHeifPictureAsTheExportDoes()
{
    QFETCH(QString, content);
    QFETCH(QString, printed);
    QFETCH(bool, converted);
    TestWorld world;
    const QString thumbnail = world.file(u"cover."_s + content, typed_bytes(content));
    const FormatPreset &preset = *format_preset(u"4x5"_s);
    const FfmpegPlan preview = plan_thumbnail_preview(
        preset, thumbnail, u"/work"_s, u"/work/t.png"_s, FillMode::CropToFill);
    QCOMPARE(preview.stages.size(), 2);
    const QList<FfmpegStep> &decode = preview.stages[0].steps;
    QCOMPARE(decode.size(), 2);
    for (const FfmpegStep &step : decode)
        QCOMPARE(step.program, StepProgram::HeifDecoder);
    QCOMPARE(decode[1].output, work_file(u"decoded_001.pam"_s));
    const FfmpegStep &made = preview.stages[1].steps.first();
    QCOMPARE(made.output, u"/work/t.png"_s);
    const QStringList arguments = built_arguments(made, {printed});
    QVERIFY(reads(arguments, work_file(u"decoded_001.pam"_s)));
    const QString fitted = fill_filter(FillMode::CropToFill, 1080, 1350, FillOutput::Still);
    const QString filter = arguments.at(arguments.indexOf(u"-vf"_s) + 1);
    QCOMPARE(filter, converted ? P3_FILTER + u',' + fitted : fitted);

    const FfmpegPlan exported = plan_format_export(preset,
                                                   u"/v/clip.mp4"_s,
                                                   thumbnail,
                                                   u"/out"_s,
                                                   FillMode::CropToFill,
                                                   {.work_folder = u"/work"_s});
    const QStringList export_arguments =
        built_arguments(exported.stages.last().steps.first(), {u"video"_s, printed});
    QCOMPARE(filter, export_arguments.at(export_arguments.indexOf(u"-vf"_s) + 1));
}

void HeifDecodingTest::onlyAHeifThumbnailNeedsAWorkFolder_data()
{
    QTest::addColumn<QString>("content"); // a kind of typed_bytes(), or "" for no thumbnail
    QTest::addColumn<bool>("needed");

    QTest::newRow("no thumbnail") << QString() << false;
    QTest::newRow("png") << u"png"_s << false;
    QTest::newRow("jpeg") << u"jpeg"_s << false;
    QTest::newRow("heic") << u"heic"_s << true;
    QTest::newRow("avif") << u"avif"_s << true;
}

void HeifDecodingTest::onlyAHeifThumbnailNeedsAWorkFolder()
{
    QFETCH(QString, content);
    QFETCH(bool, needed);
    TestWorld world;
    const QString thumbnail =
        content.isEmpty() ? QString() : world.file(u"cover"_s, typed_bytes(content));
    QCOMPARE(export_needs_work_folder(thumbnail), needed);
}

TAVIMO_ENGINE_TEST_MAIN(HeifDecodingTest)
#include "heif_decoding_test.moc"
