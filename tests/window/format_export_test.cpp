#include "media/ffmpeg_runner.h"
#include "tests/support/test_main.h"
#include "tests/window/window_scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString GONE = u"De gekozen thumbnail bestaat niet meer. De video wordt zonder "
                     u"thumbnail-export gemaakt."_qs;
const QString NOT_FOUND_STATUS =
    u"ffmpeg not found. Upload helper works; video export needs ffmpeg."_qs;
const QString NOT_FOUND_BOX = u"ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor "
                              u"automatisch 16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in "
                              u"dezelfde map of in een tools-map staan."_qs;
const QString RUNNING = u"status: Export running..."_qs;
const QString FAILED = u"status: Export failed."_qs;

const QString VIDEO_MESSAGE_16X9 =
    u"1920x1080 export ready:\n{out}/My_Clip_final_youtube_16x9.mp4"_qs;
const QString COMBINED_16X9 =
    VIDEO_MESSAGE_16X9 + u"\n\nThumbnail ready:\n{out}/My_Clip_final_youtube_16x9_thumbnail.jpg"_qs;

} // namespace

class FormatExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportRunsFfmpegWithExactArguments_data();
    void exportRunsFfmpegWithExactArguments();
    void outcomesShowWhatTheUserSees_data();
    void outcomesShowWhatTheUserSees();
    void videoPathIsTrimmedAndMustExist_data();
    void videoPathIsTrimmedAndMustExist();
    void unusableThumbnailWarnsThenExportsVideoOnly_data();
    void unusableThumbnailWarnsThenExportsVideoOnly();
    void absentFfmpegIsReportedAfterTheThumbnailWarning_data();
    void absentFfmpegIsReportedAfterTheThumbnailWarning();
    void pathsStartingWithDashReachFfmpegAsPaths_data();
    void pathsStartingWithDashReachFfmpegAsPaths();
};

void FormatExportTest::exportRunsFfmpegWithExactArguments_data()
{
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("video_name");
    QTest::addColumn<QStringList>("video_run");
    QTest::addColumn<QStringList>("thumbnail_run");

    const auto video_run = [](const QString &size, const QString &output) {
        const QString w = size.section(u'x', 0, 0);
        const QString h = size.section(u'x', 1, 1);
        return QStringList{u"-y"_qs,
                           u"-i"_qs,
                           u"{video}"_qs,
                           u"-vf"_qs,
                           u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                           u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_qs.arg(w, h),
                           u"-c:v"_qs,
                           u"libx264"_qs,
                           u"-preset"_qs,
                           u"medium"_qs,
                           u"-crf"_qs,
                           u"20"_qs,
                           u"-c:a"_qs,
                           u"aac"_qs,
                           u"-b:a"_qs,
                           u"192k"_qs,
                           u"-movflags"_qs,
                           u"+faststart"_qs,
                           u"{out}/"_qs + output};
    };
    const auto thumbnail_run = [](const QString &size, const QString &output) {
        const QString w = size.section(u'x', 0, 0);
        const QString h = size.section(u'x', 1, 1);
        return QStringList{u"-y"_qs,
                           u"-i"_qs,
                           u"{picture}"_qs,
                           u"-vf"_qs,
                           u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                           u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_qs.arg(w, h),
                           u"-frames:v"_qs,
                           u"1"_qs,
                           u"-q:v"_qs,
                           u"2"_qs,
                           u"{out}/"_qs + output};
    };
    QTest::newRow("16x9") << u"16x9"_qs << u"My Clip (final).mp4"_qs
                          << video_run(u"1920x1080"_qs, u"My_Clip_final_youtube_16x9.mp4"_qs)
                          << thumbnail_run(u"1280x720"_qs,
                                           u"My_Clip_final_youtube_16x9_thumbnail.jpg"_qs);
    QTest::newRow("9x16, default stem")
        << u"9x16"_qs << u"★ ☆.mov"_qs
        << video_run(u"1080x1920"_qs, u"orlenta_video_shorts_reels_9x16.mp4"_qs)
        << thumbnail_run(u"1080x1920"_qs, u"orlenta_video_shorts_reels_9x16_thumbnail.jpg"_qs);
    QTest::newRow("1x1") << u"1x1"_qs << u"über café.mkv"_qs
                         << video_run(u"1080x1080"_qs, u"über_café_feed_1x1.mp4"_qs)
                         << thumbnail_run(u"1080x1080"_qs, u"über_café_feed_1x1_thumbnail.jpg"_qs);
}

void FormatExportTest::exportRunsFfmpegWithExactArguments()
{
    QFETCH(QString, format_name);
    QFETCH(QString, video_name);
    QFETCH(QStringList, video_run);
    QFETCH(QStringList, thumbnail_run);
    WindowScene scene;
    const QString video = scene.world.file(u"clips/"_qs + video_name);
    scene.app.video_path.set(video);
    scene.app.thumbnail_path.set(scene.picture);
    scene.app.export_format(format_name);
    video_run.replace(2, video);
    QCOMPARE(scene.fake.runs(),
             (QList<QStringList>{scene.filled(video_run), scene.filled(thumbnail_run)}));
    QCOMPARE(scene.desktop->entries(u"information: "_qs).size(), 1);
}

void FormatExportTest::outcomesShowWhatTheUserSees_data()
{
    QTest::addColumn<bool>("with_thumbnail");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("run_count");

    const QString video_status = u"status: "_qs + VIDEO_MESSAGE_16X9;
    const QString run_failed = u"error: "_qs + FFMPEG_RUN_FAILED;
    QTest::newRow("no thumbnail, success")
        << false << u"0"_qs
        << QStringList{RUNNING, video_status, u"information: "_qs + VIDEO_MESSAGE_16X9} << 1;
    QTest::newRow("thumbnail, both runs succeed")
        << true << u"0"_qs
        << QStringList{RUNNING,
                       video_status,
                       RUNNING,
                       u"status: "_qs + COMBINED_16X9,
                       u"information: "_qs + COMBINED_16X9}
        << 2;
    QTest::newRow("video run fails, no thumbnail run")
        << true << u"1"_qs << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run fails without thumbnail")
        << false << u"1"_qs << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run succeeds, thumbnail run fails")
        << true << u"0,1"_qs << QStringList{RUNNING, video_status, RUNNING, run_failed, FAILED}
        << 2;
}

void FormatExportTest::outcomesShowWhatTheUserSees()
{
    QFETCH(bool, with_thumbnail);
    QFETCH(QString, exits);
    QFETCH(QStringList, journal);
    QFETCH(int, run_count);
    WindowScene scene;
    scene.fake.set_exit(exits);
    scene.app.video_path.set(scene.video);
    if (with_thumbnail)
        scene.app.thumbnail_path.set(scene.picture);
    scene.app.export_format(u"16x9"_qs);
    QCOMPARE(scene.desktop->journal, scene.filled(journal));
    QCOMPARE(scene.fake.runs().size(), run_count);
    // The fake writes its output before exiting, as a failing FFmpeg may leave a file behind;
    // whatever happens, the MP4 of a run that ran is left alone.
    QVERIFY(QFileInfo::exists(scene.out + u"/My_Clip_final_youtube_16x9.mp4"_qs));
}

void FormatExportTest::videoPathIsTrimmedAndMustExist_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("input"); // the "-i" argument, or "" for the warning

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << u"  \t "_qs << QString();
    QTest::newRow("nothing there") << u"{root}/nothing.mp4"_qs << QString();
    QTest::newRow("spaces around") << u"  {video}\t"_qs << u"{video}"_qs;
    QTest::newRow("a folder passes") << u"{root}/media"_qs << u"{root}/media"_qs;
}

void FormatExportTest::videoPathIsTrimmedAndMustExist()
{
    QFETCH(QString, typed);
    QFETCH(QString, input);
    WindowScene scene;
    scene.app.video_path.set(scene.filled(typed));
    scene.app.export_format(u"1x1"_qs);
    if (input.isEmpty()) {
        QCOMPARE(scene.desktop->journal, QStringList{u"warning: Choose a video first."_qs});
        QVERIFY(scene.fake.runs().isEmpty());
        QVERIFY(!QFileInfo::exists(scene.out));
        return;
    }
    QCOMPARE(scene.fake.runs().size(), 1);
    QCOMPARE(scene.fake.runs().first().at(2), scene.filled(input));
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<bool>("warned");

    QTest::newRow("vanished") << u"{root}/media/gone.png"_qs << true;
    QTest::newRow("a folder") << u"{root}/media"_qs << true;
    QTest::newRow("only spaces: no thumbnail") << u"   "_qs << false;
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly()
{
    QFETCH(QString, thumbnail);
    QFETCH(bool, warned);
    WindowScene scene;
    const QString typed = scene.filled(thumbnail);
    scene.app.video_path.set(scene.video);
    scene.app.thumbnail_path.set(typed);
    scene.app.export_format(u"16x9"_qs);
    QStringList journal{
        RUNNING, u"status: "_qs + VIDEO_MESSAGE_16X9, u"information: "_qs + VIDEO_MESSAGE_16X9};
    if (warned)
        journal.prepend(u"warning: "_qs + GONE);
    QCOMPARE(scene.desktop->journal, scene.filled(journal));
    QCOMPARE(scene.fake.runs().size(), 1);
    QCOMPARE(scene.app.thumbnail_path.get(), typed);
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QStringList>("journal");

    const QStringList absent{u"status: "_qs + NOT_FOUND_STATUS, u"warning: "_qs + NOT_FOUND_BOX};
    QTest::newRow("no thumbnail") << QString() << absent;
    QTest::newRow("usable thumbnail") << u"{picture}"_qs << absent;
    QTest::newRow("vanished thumbnail")
        << u"{root}/gone.png"_qs << QStringList{u"warning: "_qs + GONE} + absent;
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning()
{
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, journal);
    WindowScene scene;
    QVERIFY(QFile::remove(scene.fake.location()));
    scene.app.video_path.set(scene.video);
    scene.app.thumbnail_path.set(scene.filled(thumbnail));
    scene.app.export_format(u"9x16"_qs);
    QCOMPARE(scene.desktop->journal, journal);
    // The folder was made before FFmpeg was looked for; nothing was written into it.
    QVERIFY(QFileInfo(scene.out).isDir());
    QVERIFY(QDir(scene.out).isEmpty());
}

void FormatExportTest::pathsStartingWithDashReachFfmpegAsPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("argument");

    QTest::newRow("current folder")
        << QString() << u"-clip_feed_1x1.mp4"_qs << u"./-clip_feed_1x1.mp4"_qs;
    QTest::newRow("relative folder") << u"-exports"_qs << u"-exports/-clip_feed_1x1.mp4"_qs
                                     << u"./-exports/-clip_feed_1x1.mp4"_qs;
    QTest::newRow("absolute folder")
        << u"{out}"_qs << u"{out}/-clip_feed_1x1.mp4"_qs << u"{out}/-clip_feed_1x1.mp4"_qs;
}

void FormatExportTest::pathsStartingWithDashReachFfmpegAsPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    QFETCH(QString, argument);
    WindowScene scene;
    scene.world.file(u"cwd/-clip.mp4"_qs);
    scene.app.video_path.set(u"-clip.mp4"_qs);
    scene.app.output_folder.set(scene.filled(folder));
    scene.app.export_format(u"1x1"_qs);
    QCOMPARE(scene.fake.runs().size(), 1);
    const QStringList run = scene.fake.runs().first();
    QCOMPARE(run.at(2), u"./-clip.mp4"_qs);
    QCOMPARE(run.last(), scene.filled(argument));
    QCOMPARE(scene.desktop->entries(u"information: "_qs),
             QStringList{scene.filled(u"1080x1080 export ready:\n"_qs + shown)});
}

TAVIMO_TEST_MAIN(FormatExportTest)
#include "format_export_test.moc"
