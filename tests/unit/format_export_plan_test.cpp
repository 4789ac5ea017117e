#include "media/outputs/file_name_limit.h"
#include "media/outputs/output_names.h"
#include "media/outputs/safe_stem.h"
#include "media/plans/format_export_plan.h"

#include "tests/support/test_main.h"
#include "tests/support/texts.h"

#include <QDir>
#include <QFileInfo>

class FormatExportUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathArgumentsAreAbsolute_data();
    void pathArgumentsAreAbsolute();
    void stillPictureAsTheVideoIsReadAsOneFile_data();
    void stillPictureAsTheVideoIsReadAsOneFile();
    void longStemsAreCutSoEveryNameFits_data();
    void longStemsAreCutSoEveryNameFits();
    void videoThenThumbnailAsStagesOfOnePlan_data();
    void videoThenThumbnailAsStagesOfOnePlan();
};

namespace {

QString input_of(const QStringList &args)
{
    return args.value(args.indexOf(u"-i"_s) + 1);
}

} // namespace

void FormatExportUnitTest::pathArgumentsAreAbsolute_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("argument"); // "{cwd}" stands for the current folder

    // Absolute, FFmpeg can read none of them as an option or a protocol.
    QTest::newRow("relative, dash first") << u"-clip.mp4"_s << u"{cwd}/-clip.mp4"_s;
    QTest::newRow("lone dash (standard input)") << u"-"_s << u"{cwd}/-"_s;
    QTest::newRow("relative folder, dash first")
        << u"-exports/x.mp4"_s << u"{cwd}/-exports/x.mp4"_s;
    QTest::newRow("relative, no dash") << u"clips/-x.mp4"_s << u"{cwd}/clips/-x.mp4"_s;
    QTest::newRow("relative, a protocol's name") << u"rtp:clip.mp4"_s << u"{cwd}/rtp:clip.mp4"_s;
    QTest::newRow("relative, a pipe") << u"pipe:1"_s << u"{cwd}/pipe:1"_s;
    QTest::newRow("absolute") << u"/tmp/-x.mp4"_s << u"/tmp/-x.mp4"_s;
    QTest::newRow("absolute, colon in folder and name")
        << u"/tmp/a:b/concat:x.mp4"_s << u"/tmp/a:b/concat:x.mp4"_s;
}

void FormatExportUnitTest::pathArgumentsAreAbsolute()
{
    QFETCH(QString, path);
    QFETCH(QString, argument);
    argument.replace(u"{cwd}"_s, QDir::currentPath());
    for (const FormatPreset &preset : formats) {
        const QStringList video = video_arguments(path, preset, path);
        QCOMPARE(input_of(video), argument);
        QCOMPARE(video.last(), argument);
        const QStringList thumbnail = thumbnail_arguments(path, preset, path);
        QCOMPARE(input_of(thumbnail), argument);
        // One picture written as the literal file, never a numbered sequence.
        QCOMPARE(thumbnail.mid(thumbnail.size() - 3),
                 (QStringList{u"-update"_s, u"1"_s, argument}));
        QCOMPARE(thumbnail.mid(0, 2), (QStringList{u"-f"_s, u"image2pipe"_s}));
    }
}

void FormatExportUnitTest::stillPictureAsTheVideoIsReadAsOneFile_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<bool>("as_picture");

    QTest::newRow("mp4") << u"/v/clip.mp4"_s << false;
    QTest::newRow("mov with %d") << u"/v/take%d.mov"_s << false;
    QTest::newRow("no ending") << u"/v/clip"_s << false;
    QTest::newRow("png") << u"/v/still.png"_s << true;
    QTest::newRow("upper-case JPG") << u"/v/STILL%d.JPG"_s << true;
    QTest::newRow("webp") << u"/v/100%done/s.webp"_s << true;
    QTest::newRow("picture ending on the folder only") << u"/v/a.png/clip.mp4"_s << false;
}

void FormatExportUnitTest::stillPictureAsTheVideoIsReadAsOneFile()
{
    QFETCH(QString, video);
    QFETCH(bool, as_picture);
    const QStringList args = video_arguments(video, formats[0], u"/out/x.mp4"_s);
    const QStringList reader{u"-f"_s, u"image2pipe"_s, u"-i"_s, video};
    const QStringList plain{u"-i"_s, video};
    QCOMPARE(args.mid(0, as_picture ? 4 : 2), as_picture ? reader : plain);
    // The first picture stream, sound when there is some, 8-bit 4:2:0.
    const qsizetype map = args.indexOf(u"-map"_s);
    QCOMPARE(args.mid(map, 4), (QStringList{u"-map"_s, u"0:V:0"_s, u"-map"_s, u"0:a:0?"_s}));
    QCOMPARE(args.value(args.indexOf(u"-pix_fmt"_s) + 1), u"yuv420p"_s);
}

void FormatExportUnitTest::longStemsAreCutSoEveryNameFits_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("stem"); // the whole safe stem of the video
    QTest::addColumn<bool>("cut");

    // A 250-byte name: 246 bytes of stem would give 263 bytes with "_youtube_16x9.mp4".
    QTest::newRow("250-byte name") << QString(246, u'v') + u".mp4"_s << QString(246, u'v') << true;
    QTest::newRow("two-byte letters")
        << u"/v/"_s + QString(200, u'é') + u".mp4"_s << QString(200, u'é') << true;
    const QString wide = QString::fromUtf8("\xF0\xA0\x80\x80").repeated(60); // U+20000
    QTest::newRow("four-byte letters") << u"/v/"_s + wide + u".mov"_s << wide << true;
    QTest::newRow("short stem unchanged") << u"/v/My Clip.mp4"_s << u"My_Clip"_s << false;
}

void FormatExportUnitTest::longStemsAreCutSoEveryNameFits()
{
    QFETCH(QString, video);
    QFETCH(QString, stem);
    QFETCH(bool, cut);
    QCOMPARE(safe_stem(video), stem);
    for (const FormatPreset &preset : formats) {
        const ExportFileNames files = export_file_names(preset, video, u"/out"_s, 1);
        const QString name = QFileInfo(files.video).fileName();
        const QString kept = name.left(name.size() - (preset.suffix.size() + 5));
        QCOMPARE(name, kept + u'_' + preset.suffix + u".mp4"_s);
        QCOMPARE(QFileInfo(files.thumbnail).fileName(),
                 kept + u'_' + preset.suffix + u"_thumbnail.jpg"_s);
        QVERIFY2(stem.startsWith(kept), qPrintable(kept));
        QCOMPARE(kept.size() < stem.size(), cut);
        // The longer name, the thumbnail's, keeps room for the temporary name it is first
        // written under, and a cut stem is as long as it can be.
        const qsizetype longest =
            QFileInfo(files.thumbnail).fileName().toUtf8().size() + TEMPORARY_NAME_RESERVE;
        QVERIFY2(longest <= FILE_NAME_LIMIT, qPrintable(name));
        QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
        if (cut) {
            const qsizetype next = stem.at(kept.size()).isHighSurrogate() ? 2 : 1;
            QVERIFY(longest + stem.mid(kept.size(), next).toUtf8().size() > FILE_NAME_LIMIT);
        }
    }
}

void FormatExportUnitTest::videoThenThumbnailAsStagesOfOnePlan_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("thumbnail");
    // Per stage, its one step: "{output} | {label} | {brief}".
    QTest::addColumn<QStringList>("stages");

    // The video is read first, a failure there told as the export's.
    QTest::newRow("16:9 without thumbnail")
        << u"16x9"_s << QString()
        << QStringList{
               u" | Reading the video | the 16x9 export could not be made"_s,
               u"/out/clip_youtube_16x9.mp4 | Exporting 16:9 | the 16x9 export could not be made"_s};
    QTest::newRow("4:5 with thumbnail")
        << u"4x5"_s << u"/p/cover.png"_s
        << QStringList{
               u" | Reading the video | the 4x5 export could not be made"_s,
               u"/out/clip_feed_4x5.mp4 | Exporting 4:5 | the 4x5 export could not be made"_s,
               u"/out/clip_feed_4x5_thumbnail.jpg | Making the 4:5 thumbnail | the 4x5 "
               u"thumbnail could not be made"_s};
}

void FormatExportUnitTest::videoThenThumbnailAsStagesOfOnePlan()
{
    QFETCH(QString, format);
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, stages);
    const FormatPreset &preset = *format_preset(format);
    const FfmpegPlan plan = plan_format_export(preset, u"/v/clip.mp4"_s, thumbnail, u"/out"_s);
    QVERIFY(plan.files.isEmpty());
    QStringList shown;
    for (const FfmpegStage &stage : plan.stages) {
        QCOMPARE(stage.steps.size(), 1);
        const FfmpegStep &step = stage.steps.first();
        shown << u"%1 | %2 | %3"_s.arg(step.output, step.label, step.what_brief);
        // The window tells either failing with the one text of every run.
        QCOMPARE(step.what, expected::FFMPEG_RUN_FAILED);
        QVERIFY(stage.label.isEmpty());
    }
    QCOMPARE(shown, stages);
    // The thumbnail stage reads the picture, the reading and the video stage the video.
    QCOMPARE(input_of(plan.stages.first().steps.first().arguments), u"/v/clip.mp4"_s);
    QCOMPARE(input_of(built_arguments(plan.stages.at(1).steps.first(), {})), u"/v/clip.mp4"_s);
    if (!thumbnail.isEmpty())
        QCOMPARE(input_of(plan.stages.last().steps.first().arguments), thumbnail);
}

TAVIMO_ENGINE_TEST_MAIN(FormatExportUnitTest)
#include "format_export_plan_test.moc"
