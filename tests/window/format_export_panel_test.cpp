#include "media/running/ffmpeg_command.h"
#include "tests/support/export_arguments.h"
#include "tests/support/non_file_entries.h"
#include "tests/support/source_descriptions.h"
#include "tests/support/test_window.h"
#include "tests/support/typed_files.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>

namespace {

const QString GONE = expected::THUMBNAIL_GONE;
const QString NOT_FOUND_STATUS = expected::FFMPEG_NOT_FOUND_STATUS;
const QString NOT_FOUND_BOX = expected::FFMPEG_NOT_FOUND_BOX;
const QString RUNNING = u"status: "_s + expected::EXPORT_RUNNING;
const QString FAILED = u"status: "_s + expected::EXPORT_FAILED;
using expected::FFMPEG_RUN_FAILED;

const QString VIDEO_MESSAGE_16X9 =
    u"1920x1080 export ready:\n{out}/My_Clip_final_youtube_16x9.mp4"_s;
const QString COMBINED_16X9 =
    VIDEO_MESSAGE_16X9 + u"\n\nThumbnail ready:\n{out}/My_Clip_final_youtube_16x9_thumbnail.jpg"_s;

} // namespace

class FormatExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evenLoudnessMeasuresFirstThenApplies_data();
    void evenLoudnessMeasuresFirstThenApplies();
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
    void relativePathsReachFfmpegAsAbsolutePaths_data();
    void relativePathsReachFfmpegAsAbsolutePaths();
    void fourByFiveButtonNamesItsFilesAndMessages();
    void heicThumbnailThatCannotBeDecodedIsToldByItsName();
    void coverNamedLikeTheThumbnailIsKeptAndTheExportNumbered_data();
    void coverNamedLikeTheThumbnailIsKeptAndTheExportNumbered();
    void exportIsNumberedPastWhatIsNoFile_data();
    void exportIsNumberedPastWhatIsNoFile();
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
        return written_export_arguments(u"{video}"_s,
                                        u"scale='iw*max(1,sar)':'ih/min(1,sar)',"
                                        u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                                        u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_s.arg(w, h),
                                        u"{out}/"_s + output);
    };
    const auto thumbnail_run = [](const QString &size, const QString &output) {
        const QString w = size.section(u'x', 0, 0);
        const QString h = size.section(u'x', 1, 1);
        return QStringList{u"-y"_s,
                           u"-f"_s,
                           u"image2pipe"_s,
                           u"-i"_s,
                           u"{picture}"_s,
                           u"-vf"_s,
                           u"scale='iw*max(1,sar)':'ih/min(1,sar)',"
                           u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                           u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_s.arg(w, h),
                           u"-frames:v"_s,
                           u"1"_s,
                           u"-q:v"_s,
                           u"2"_s,
                           u"-update"_s,
                           u"1"_s,
                           u"{out}/"_s + output};
    };
    QTest::newRow("16x9") << u"16x9"_s << u"My Clip (final).mp4"_s
                          << video_run(u"1920x1080"_s, u"My_Clip_final_youtube_16x9.mp4"_s)
                          << thumbnail_run(u"1280x720"_s,
                                           u"My_Clip_final_youtube_16x9_thumbnail.jpg"_s);
    QTest::newRow("9x16, default stem")
        << u"9x16"_s << u"★ ☆.mov"_s
        << video_run(u"1080x1920"_s, u"orlenta_video_shorts_reels_9x16.mp4"_s)
        << thumbnail_run(u"1080x1920"_s, u"orlenta_video_shorts_reels_9x16_thumbnail.jpg"_s);
    QTest::newRow("1x1") << u"1x1"_s << u"über café.mkv"_s
                         << video_run(u"1080x1080"_s, u"über_café_feed_1x1.mp4"_s)
                         << thumbnail_run(u"1080x1080"_s, u"über_café_feed_1x1_thumbnail.jpg"_s);
    QTest::newRow("4x5") << u"4x5"_s << u"My Clip (final).mp4"_s
                         << video_run(u"1080x1350"_s, u"My_Clip_final_feed_4x5.mp4"_s)
                         << thumbnail_run(u"1080x1350"_s,
                                          u"My_Clip_final_feed_4x5_thumbnail.jpg"_s);
}

void FormatExportTest::exportRunsFfmpegWithExactArguments()
{
    QFETCH(QString, format_name);
    QFETCH(QString, video_name);
    QFETCH(QStringList, video_run);
    QFETCH(QStringList, thumbnail_run);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString video = window.world.file(u"clips/"_s + video_name);
    window.app.video_path.set(video);
    window.app.thumbnail_path.set(window.picture);
    window.app.export_format(format_name);
    QVERIFY(jobs_end(window.app));
    video_run.replace(2, video);
    QCOMPARE(window.fake->plan_runs(),
             (QList<QStringList>{window.filled(video_run), window.filled(thumbnail_run)}));
    QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
}

void FormatExportTest::outcomesShowWhatTheUserSees_data()
{
    QTest::addColumn<bool>("with_thumbnail");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("run_count");

    const QString video_status = u"status: "_s + VIDEO_MESSAGE_16X9;
    const QString run_failed = u"error: "_s + expected::FFMPEG_RUN_FAILED;
    QTest::newRow("no thumbnail, success")
        << false << u"0"_s
        << QStringList{RUNNING, video_status, u"information: "_s + VIDEO_MESSAGE_16X9} << 1;
    QTest::newRow("thumbnail, both runs succeed") << true << u"0"_s
                                                  << QStringList{RUNNING,
                                                                 video_status,
                                                                 RUNNING,
                                                                 u"status: "_s + COMBINED_16X9,
                                                                 u"information: "_s + COMBINED_16X9}
                                                  << 2;
    QTest::newRow("video run fails, no thumbnail run")
        << true << u"1"_s << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run fails without thumbnail")
        << false << u"1"_s << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run succeeds, thumbnail run fails")
        << true << u"0,1"_s << QStringList{RUNNING, video_status, RUNNING, run_failed, FAILED} << 2;
}

void FormatExportTest::outcomesShowWhatTheUserSees()
{
    QFETCH(bool, with_thumbnail);
    QFETCH(QString, exits);
    QFETCH(QStringList, journal);
    QFETCH(int, run_count);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.fake->set_exit(exits);
    window.app.video_path.set(window.video);
    if (with_thumbnail)
        window.app.thumbnail_path.set(window.picture);
    window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.desktop->journal, window.filled(journal));
    QCOMPARE(window.fake->plan_runs().size(), run_count);
    // The fake writes its output before exiting, as a failing FFmpeg may leave a file behind;
    // only a video run that succeeded leaves its MP4, and no run leaves a partial file.
    const bool video_made = !exits.startsWith(u'1');
    QCOMPARE(QFileInfo::exists(window.out + u"/My_Clip_final_youtube_16x9.mp4"_s), video_made);
    QCOMPARE(QDir(window.out).entryList(QDir::Files | QDir::Hidden).size(),
             video_made ? (exits == u"0"_s && with_thumbnail ? 2 : 1) : 0);
}

void FormatExportTest::heicThumbnailThatCannotBeDecodedIsToldByItsName()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.video);
    const QString cover =
        window.world.file(u"cover.heic"_s, typed_bytes(u"heic"_s) + QByteArray(100, 'z'));
    window.app.thumbnail_path.set(cover);
    window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.desktop->journal,
             window.filled(QStringList{RUNNING,
                                       u"status: "_s + VIDEO_MESSAGE_16X9,
                                       RUNNING,
                                       u"error: "_s +
                                           expected::THUMBNAIL_NOT_PREPARED.arg(u"cover.heic"_s) +
                                           u"\nCause: the file cannot be read or is damaged"_s,
                                       FAILED}));
    // FFmpeg made the video only; the picture's temporary folder is gone.
    QCOMPARE(window.fake->plan_runs().size(), 1);
    QCOMPARE(window.outputs(), QStringList{u"My_Clip_final_youtube_16x9.mp4"_s});
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

void FormatExportTest::videoPathIsTrimmedAndMustExist_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("input");   // the "-i" argument, or "" for the warning
    QTest::addColumn<QString>("warning"); // when nothing runs

    const QString choose = u"Choose a video first."_s;
    QTest::newRow("empty") << QString() << QString() << choose;
    QTest::newRow("only spaces") << u"  \t "_s << QString() << choose;
    QTest::newRow("nothing there, named") << u"{root}/nothing.mp4"_s << QString()
                                          << u"The chosen video is no longer there:\n"
                                             u"{root}/nothing.mp4"_s;
    QTest::newRow("spaces around") << u"  {video}\t"_s << u"{video}"_s << QString();
    QTest::newRow("a folder passes") << u"{root}/media"_s << u"{root}/media"_s << QString();
}

void FormatExportTest::videoPathIsTrimmedAndMustExist()
{
    QFETCH(QString, typed);
    QFETCH(QString, input);
    QFETCH(QString, warning);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.filled(typed));
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    if (input.isEmpty()) {
        QCOMPARE(window.desktop->journal, QStringList{u"warning: "_s + window.filled(warning)});
        QVERIFY(window.fake->plan_runs().isEmpty());
        QVERIFY(!QFileInfo::exists(window.out));
        return;
    }
    QCOMPARE(window.fake->plan_runs().size(), 1);
    QCOMPARE(window.fake->plan_runs().first().at(2), window.filled(input));
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<bool>("warned");

    QTest::newRow("vanished") << u"{root}/media/gone.png"_s << true;
    QTest::newRow("a folder") << u"{root}/media"_s << true;
    QTest::newRow("only spaces: no thumbnail") << u"   "_s << false;
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly()
{
    QFETCH(QString, thumbnail);
    QFETCH(bool, warned);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString typed = window.filled(thumbnail);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(typed);
    window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));
    QStringList journal{
        RUNNING, u"status: "_s + VIDEO_MESSAGE_16X9, u"information: "_s + VIDEO_MESSAGE_16X9};
    if (warned)
        journal.prepend(u"warning: "_s + GONE);
    QCOMPARE(window.desktop->journal, window.filled(journal));
    QCOMPARE(window.fake->plan_runs().size(), 1);
    QCOMPARE(window.app.thumbnail_path.get(), typed);
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QStringList>("journal");

    const QStringList absent{u"status: "_s + NOT_FOUND_STATUS, u"warning: "_s + NOT_FOUND_BOX};
    QTest::newRow("no thumbnail") << QString() << absent;
    QTest::newRow("usable thumbnail") << u"{picture}"_s << absent;
    QTest::newRow("vanished thumbnail")
        << u"{root}/gone.png"_s << QStringList{u"warning: "_s + GONE} + absent;
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning()
{
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, journal);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    QVERIFY(QFile::remove(window.fake->location()));
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.filled(thumbnail));
    window.app.export_format(u"9x16"_s);
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.desktop->journal, journal);
    // The folder was made before FFmpeg was looked for; nothing was written into it.
    QVERIFY(QFileInfo(window.out).isDir());
    QVERIFY(QDir(window.out).isEmpty());
}

void FormatExportTest::relativePathsReachFfmpegAsAbsolutePaths_data()
{
    QTest::addColumn<QString>("video"); // in the current folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("argument");

    // FFmpeg reads none of them as an option or a protocol; the messages keep the user's text.
    QTest::newRow("current folder")
        << u"-clip.mp4"_s << QString() << u"-clip_feed_1x1.mp4"_s << u"{cwd}/-clip_feed_1x1.mp4"_s;
    QTest::newRow("relative folder")
        << u"-clip.mp4"_s << u"-exports"_s << u"-exports/-clip_feed_1x1.mp4"_s
        << u"{cwd}/-exports/-clip_feed_1x1.mp4"_s;
    QTest::newRow("absolute folder")
        << u"-clip.mp4"_s << u"{out}"_s << u"{out}/-clip_feed_1x1.mp4"_s
        << u"{out}/-clip_feed_1x1.mp4"_s;
    QTest::newRow("named like protocols")
        << u"rtp:clip.mp4"_s << u"udp:exports"_s << u"udp:exports/rtpclip_feed_1x1.mp4"_s
        << u"{cwd}/udp:exports/rtpclip_feed_1x1.mp4"_s;
}

void FormatExportTest::relativePathsReachFfmpegAsAbsolutePaths()
{
    QFETCH(QString, video);
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    QFETCH(QString, argument);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.world.file(u"cwd/"_s + video);
    window.app.video_path.set(video);
    window.app.output_folder.set(window.filled(folder));
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.fake->plan_runs().size(), 1);
    const QStringList run = window.fake->plan_runs().first();
    QCOMPARE(run.at(2), window.filled(u"{cwd}/"_s + video));
    QCOMPARE(run.last(), window.filled(argument));
    QCOMPARE(window.desktop->entries(u"information: "_s),
             QStringList{window.filled(u"1080x1080 export ready:\n"_s + shown)});
    QVERIFY(QFileInfo(window.filled(argument)).isFile());
}

void FormatExportTest::fourByFiveButtonNamesItsFilesAndMessages()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    QPushButton *button = nullptr;
    for (QPushButton *candidate : window.app.right->findChildren<QPushButton *>()) {
        if (shown_text(candidate->text()) == u"Export 4:5 Feed portrait"_s)
            button = candidate;
    }
    QVERIFY(button);
    button->click();
    QVERIFY(jobs_end(window.app));
    const QString video = u"1080x1350 export ready:\n{out}/My_Clip_final_feed_4x5.mp4"_s;
    const QString both =
        video + u"\n\nThumbnail ready:\n{out}/My_Clip_final_feed_4x5_thumbnail.jpg"_s;
    QCOMPARE(window.desktop->journal,
             window.filled(QStringList{RUNNING,
                                       u"status: "_s + video,
                                       RUNNING,
                                       u"status: "_s + both,
                                       u"information: "_s + both}));
    QVERIFY(QFileInfo(window.out + u"/My_Clip_final_feed_4x5_thumbnail.jpg"_s).isFile());
}

void FormatExportTest::evenLoudnessMeasuresFirstThenApplies_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("sound"); // the encode's "-af"

    const QString format = u"aformat=sample_rates=48000:channel_layouts=mono|stereo"_s;
    QTest::newRow("off: the sound as it is") << false << format;
    QTest::newRow("on: measured, then one gain")
        << true
        << u"loudnorm=I=-14.0:TP=-1.5:LRA=11.0:measured_I=-30.02:measured_TP=-26.50:"
           u"measured_LRA=0.40:measured_thresh=-40.11:offset=-0.05:linear=true,"_s +
               format;
}

void FormatExportTest::evenLoudnessMeasuresFirstThenApplies()
{
    QFETCH(bool, ticked);
    QFETCH(QString, sound);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    // Every reading prints the description and a measurement; each step reads its own.
    window.fake->set_reading(HD_BT709_DESCRIPTION +
                             u"[Parsed_loudnorm_0 @ 0x5] \n{\n\"input_i\" : \"-30.02\",\n"
                             u"\"input_tp\" : \"-26.50\",\n\"input_lra\" : \"0.40\",\n"
                             u"\"input_thresh\" : \"-40.11\",\n"
                             u"\"target_offset\" : \"-0.05\"\n}"_s);
    auto *box = find_one<QCheckBox>(window.app.right, u"even_loudness"_s);
    QVERIFY(box);
    QCOMPARE(shown_text(box->text()), expected::EVEN_LOUDNESS);
    QVERIFY(!box->isChecked());
    if (ticked)
        box->click();
    QCOMPARE(window.app.even_loudness.get(), ticked ? 1 : 0);
    window.app.video_path.set(window.video);
    window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    const QList<QStringList> readings = window.fake->reading_runs();
    QCOMPARE(readings.size(), ticked ? 2 : 1);
    if (ticked)
        QVERIFY(readings.last().contains(
            u"aformat=sample_fmts=dbl:sample_rates=192000:channel_layouts=mono|stereo,"
            u"loudnorm=I=-14.0:TP=-1.5:LRA=11.0:print_format=json,"
            u"aformat=sample_rates=48000:channel_layouts=mono|stereo"_s));
    const QStringList encode = window.fake->plan_runs().value(0);
    QCOMPARE(encode.value(encode.indexOf(u"-af"_s) + 1), sound);
}

void FormatExportTest::coverNamedLikeTheThumbnailIsKeptAndTheExportNumbered_data()
{
    QTest::addColumn<bool>("all_formats");
    QTest::addColumn<QString>("box");

    const QString square = u"{out}/My_Clip_final_feed_1x1 (2)"_s;
    QTest::newRow("one export") << false
                                << u"1080x1080 export ready:\n"_s + square +
                                       u".mp4\n\nThumbnail ready:\n"_s + square +
                                       u"_thumbnail.jpg"_s;
    QTest::newRow("every format")
        << true
        << u"All formats ready:\n{out}/My_Clip_final_youtube_16x9.mp4\n"
           u"{out}/My_Clip_final_youtube_16x9_thumbnail.jpg\n"
           u"{out}/My_Clip_final_shorts_reels_9x16.mp4\n"
           u"{out}/My_Clip_final_shorts_reels_9x16_thumbnail.jpg\n"_s +
               square + u".mp4\n"_s + square + u"_thumbnail.jpg\n"_s +
               u"{out}/My_Clip_final_feed_4x5.mp4\n{out}/My_Clip_final_feed_4x5_thumbnail.jpg"_s;
}

void FormatExportTest::coverNamedLikeTheThumbnailIsKeptAndTheExportNumbered()
{
    QFETCH(bool, all_formats);
    QFETCH(QString, box);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    // The user's cover carries the name the 1:1 export gives its thumbnail.
    const QString cover =
        window.world.file(u"out/My_Clip_final_feed_1x1_thumbnail.jpg"_s, "the user's cover");
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(cover);
    if (all_formats)
        window.app.export_all_formats();
    else
        window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"information: "_s), QStringList{window.filled(box)});
    QFile kept(cover);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's cover"));
    // Every run read the cover itself, none a thumbnail made from it.
    for (const QStringList &run : window.fake->plan_runs()) {
        if (run.last().endsWith(u"_thumbnail.jpg"_s))
            QCOMPARE(run.at(run.indexOf(u"-i"_s) + 1), window.filled(cover));
    }
}

void FormatExportTest::exportIsNumberedPastWhatIsNoFile_data()
{
    QTest::addColumn<QString>("entry"); // what has the export's usual name

    QTest::newRow("a named pipe") << u"named pipe"_s;
    QTest::newRow("a device") << u"device"_s;
    QTest::newRow("a link to a device") << u"link to a device"_s;
    QTest::newRow("a socket") << u"socket"_s;
}

void FormatExportTest::exportIsNumberedPastWhatIsNoFile()
{
    QFETCH(QString, entry);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString usual = window.out + u"/My_Clip_final_feed_1x1.mp4"_s;
    if (!make_non_file_entry(entry, usual))
        QSKIP("A device is made only as root.");
    const QString kind = entry_kind(usual);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    const QString square = u"{out}/My_Clip_final_feed_1x1 (2)"_s;
    QCOMPARE(
        window.desktop->entries(u"information: "_s),
        QStringList{window.filled(u"1080x1080 export ready:\n"_s + square +
                                  u".mp4\n\nThumbnail ready:\n"_s + square + u"_thumbnail.jpg"_s)});
    QCOMPARE(entry_kind(usual), kind);
}

TAVIMO_WINDOW_TEST_MAIN(FormatExportTest)
#include "format_export_panel_test.moc"
