#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_window.h"

using namespace expected;

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString FFMPEG_ABSENT_STATUS = expected::FFMPEG_NOT_FOUND_STATUS;

// A window over its own world that writes into "out", with its own temporary folder.
struct Build : TestWindow
{
    // One picture at a time, so each run of the fake FFmpeg is a known picture.
    explicit Build(bool fake_ffmpeg = true)
        : TestWindow({.fake_ffmpeg = fake_ffmpeg, .output_in_world = true})
    {
        app.pictures_at_a_time = 1;
    }
};

} // namespace

class SlideshowBuilderWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failuresReportInOrderAndLeaveNoTemporaryFolder_data();
    void failuresReportInOrderAndLeaveNoTemporaryFolder();
    void buildPreparesExistingPicturesThenEncodes();
    void musicOnlyWhenTrimmedPathExists_data();
    void musicOnlyWhenTrimmedPathExists();
    void ffmpegThatCannotStartReportsPlatformText();
    void unusableTemporaryFolderIsReplacedByTheOwnCacheFolder_data();
    void unusableTemporaryFolderIsReplacedByTheOwnCacheFolder();
    void temporaryFolderThatCannotBeMadeAnywhereIsReported();
    void windowStaysUsableAfterFailedBuild();
    void chooseMusicSetsPathAndStatus();
    void slideshowWhoseNameIsTakenGetsTheNextFreeOne();
};

void SlideshowBuilderWindowTest::failuresReportInOrderAndLeaveNoTemporaryFolder_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("ffmpeg");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QString>("fail_if");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("out_created");

    const QString preparing = u"status: "_s + PREPARING_PICTURES;
    const QString failed = u"status: "_s + EXPORT_FAILED;
    const QStringList abc{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s};
    QTest::newRow("one of two pictures missing")
        << QStringList{u"a.jpg"_s, u"missing:b.jpg"_s} << "4" << true << "0"
        << "1"
        << "" << QStringList{u"warning: "_s + TOO_FEW_PICTURES} << 0 << false;
    QTest::newRow("two of three pictures missing")
        << QStringList{u"missing:a.jpg"_s, u"b.jpg"_s, u"missing:c.jpg"_s} << "4" << true << "0"
        << "1"
        << "" << QStringList{u"warning: "_s + TOO_FEW_PICTURES} << 0 << false;
    QTest::newRow("seconds below one")
        << abc << "0.5" << true << "0"
        << "1"
        << "" << QStringList{u"warning: Seconds per image must be at least one second."_s} << 0
        << false;
    QTest::newRow("seconds not a number")
        << abc << "nan" << true << "0"
        << "1"
        << "" << QStringList{u"warning: "_s + real_conversion_message(u"nan"_s)} << 0 << false;
    QTest::newRow("ffmpeg absent, folder made")
        << abc << "4" << false << "0"
        << "1"
        << ""
        << QStringList{u"status: "_s + FFMPEG_ABSENT_STATUS,
                       u"warning: ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor automatisch 16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in dezelfde map of in een tools-map staan."_s}
        << 0 << true;
    QTest::newRow("second picture fails, third not tried")
        << abc << "4" << true << "0"
        << "1"
        << "b.jpg"
        << QStringList{preparing, u"error: Picture could not be prepared:\nb.jpg"_s, failed} << 2
        << true;
    QTest::newRow("picture run writes no file")
        << abc << "4" << true << "0"
        << "0"
        << ""
        << QStringList{preparing,
                       u"error: Picture could not be prepared:\na.jpg\n\nFFmpeg ended without an "
                       u"error, but the file is missing."_s,
                       failed}
        << 1 << true;
    QTest::newRow("picture run crashes")
        << abc << "4" << true << "0,crash"
        << "1"
        << "" << QStringList{preparing, u"error: Picture could not be prepared:\nb.jpg"_s, failed}
        << 2 << true;
    QTest::newRow("the segment fails, the join not tried")
        << abc << "4" << true << "0,0,0,1"
        << "1"
        << ""
        << QStringList{preparing,
                       u"status: "_s + EXPORT_RUNNING,
                       u"error: "_s + expected::FFMPEG_RUN_FAILED,
                       failed}
        << 4 << true;
    QTest::newRow("join fails") << abc << "4" << true << "0,0,0,0,1"
                                << "1"
                                << ""
                                << QStringList{preparing,
                                               u"status: "_s + EXPORT_RUNNING,
                                               u"error: "_s + expected::FFMPEG_RUN_FAILED,
                                               failed}
                                << 5 << true;
}

void SlideshowBuilderWindowTest::failuresReportInOrderAndLeaveNoTemporaryFolder()
{
    QFETCH(QStringList, pictures);
    QFETCH(QString, seconds);
    QFETCH(bool, ffmpeg);
    QFETCH(QString, exits);
    QFETCH(QString, writes);
    QFETCH(QString, fail_if);
    QFETCH(QStringList, journal);
    QFETCH(int, runs);
    QFETCH(bool, out_created);
    Build b(ffmpeg);
    FakeFfmpeg *fake = b.fake.get();
    if (fake) {
        fake->set_exit(exits);
        fake->set_write(writes);
        if (!fail_if.isEmpty())
            fake->fail_if(fail_if);
    }
    b.choose_pictures(pictures);
    const QStringList chosen = b.app.selected_images;
    b.app.seconds_per_image.set_text(seconds);
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    QCOMPARE(b.desktop->journal, journal);
    QCOMPARE(fake ? fake->plan_runs().size() : 0, runs);
    QCOMPARE(QFileInfo(b.world.root() + u"/out"_s).isDir(), out_created);
    QCOMPARE(b.temporary_leftovers(), QStringList());
    QCOMPARE(b.app.selected_images, chosen);
    if (fake && runs < 4)
        QCOMPARE(b.outputs(), QStringList());
}

void SlideshowBuilderWindowTest::buildPreparesExistingPicturesThenEncodes()
{
    Build b;
    FakeFfmpeg &fake = *b.fake;
    b.choose_pictures({u"O'Neil beach 1.jpg"_s, u"missing:gone.jpg"_s, u"Zoë 2.png"_s});
    b.app.duration_mode.set(u"total"_s);
    b.app.desired_total.set_text(u"28"_s);
    b.app.language.set(u"NL"_s);
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));

    QCOMPARE(b.outputs().size(), 1);
    const QString name = b.outputs().first();
    QVERIFY2(QRegularExpression(u"^Tavimo_slideshow_28p0s_NL_\\d{8}_\\d{6}\\.mp4$"_s)
                 .match(name)
                 .hasMatch(),
             qPrintable(name));
    const QString output = QDir::toNativeSeparators(b.world.root() + u"/out/"_s + name);
    const QString ready = u"Slideshow ready (2 images, 28.00 seconds):\n"_s + output;
    QCOMPARE(b.desktop->journal,
             (QStringList{u"status: "_s + PREPARING_PICTURES,
                          u"status: "_s + EXPORT_RUNNING,
                          u"status: "_s + ready,
                          u"information: "_s + ready}));

    const QList<QStringList> runs = fake.plan_runs();
    // Each picture prepared, then one segment of both (one encode at a time), then the join.
    QCOMPARE(runs.size(), 4);
    const QString temp = QFileInfo(runs[0].last()).path();
    QCOMPARE(QFileInfo(temp).path(), QDir(b.tmp).absolutePath());
    QVERIFY(QFileInfo(temp).fileName().startsWith(u"tavimo_"_s));
    // The pictures that are there, in the order of the selection.
    QStringList pictures = b.app.selected_images;
    pictures.removeIf([](const QString &picture) { return !QFileInfo::exists(picture); });
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(runs[0],
             ffmpeg_arguments(picture_run_arguments(pictures[0], temp + u"/image_001.png"_s)));
    QCOMPARE(runs[1],
             ffmpeg_arguments(picture_run_arguments(pictures[1], temp + u"/image_002.png"_s)));
    const QStringList prepared{temp + u"/image_001.png"_s, temp + u"/image_002.png"_s};
    const SlideshowTimeline timeline = slideshow_timeline(2, {14.0, 28.0, std::nullopt}, 0);
    QCOMPARE(runs[2],
             ffmpeg_arguments(segment_arguments(
                 prepared, timeline, {}, PictureGroup{0, 1}, temp + u"/segment_001.mp4"_s)));
    QCOMPARE(
        runs[3],
        ffmpeg_arguments(join_arguments(temp + u"/segments.txt"_s, std::nullopt, 28.0, output)));
    QCOMPARE(b.temporary_leftovers(), QStringList());
    QCOMPARE(b.app.selected_images.size(), 3);
}

void SlideshowBuilderWindowTest::musicOnlyWhenTrimmedPathExists_data()
{
    QTest::addColumn<QString>("entry"); // "{world}" stands for the test world's folder
    QTest::addColumn<QString>("used");  // the music path given to FFmpeg, or "" for none

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only spaces") << "   "
                                 << "";
    QTest::newRow("vanished file") << "{world}/gone.mp3"
                                   << "";
    QTest::newRow("spaces around an existing file") << "  {world}/song.mp3 \t"
                                                    << "{world}/song.mp3";
    QTest::newRow("a folder counts as something there") << "{world}/pics"
                                                        << "{world}/pics";
}

void SlideshowBuilderWindowTest::musicOnlyWhenTrimmedPathExists()
{
    QFETCH(QString, entry);
    QFETCH(QString, used);
    Build b;
    FakeFfmpeg &fake = *b.fake;
    b.world.file(u"song.mp3"_s);
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    b.app.audio_path.set(QString(entry).replace(u"{world}"_s, b.world.root()));
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    const QList<QStringList> runs = fake.plan_runs();
    const QStringList &join = runs.last();
    const auto music_run = std::find_if(runs.begin(), runs.end(), [](const QStringList &run) {
        return run.contains(u"-stream_loop"_s);
    });
    if (used.isEmpty()) {
        QVERIFY(join.contains(u"-an"_s));
        QVERIFY(music_run == runs.end());
    } else {
        QVERIFY(music_run != runs.end());
        const QStringList &music = *music_run;
        const qsizetype loop = music.indexOf(u"-stream_loop"_s);
        QCOMPARE(music.mid(loop, 4),
                 (QStringList{u"-stream_loop"_s,
                              u"-1"_s,
                              u"-i"_s,
                              QString(used).replace(u"{world}"_s, b.world.root())}));
        QVERIFY(
            music.at(music.indexOf(u"-af"_s) + 1).startsWith(u"afade=t=out:st=6.000:d=2.000,"_s));
        // The join takes the sound made beside the segments.
        QVERIFY(!join.contains(u"-an"_s));
        QCOMPARE(join.at(join.indexOf(u"1:a:0"_s) - 1), u"-map"_s);
    }
    QCOMPARE(b.desktop->entries(u"warning: "_s), QStringList());
}

void SlideshowBuilderWindowTest::ffmpegThatCannotStartReportsPlatformText()
{
    Build b(false);
    // An entry named like FFmpeg that is a folder is found, but cannot be run.
    const QString location = b.world.cwd() + u"/ffmpeg"_s;
    QDir().mkpath(location);
    QProcess probe;
    probe.start(location, {});
    probe.waitForStarted(-1);
    const QString platform_text = probe.errorString();
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    QCOMPARE(b.desktop->journal,
             (QStringList{u"status: "_s + PREPARING_PICTURES,
                          u"error: "_s + platform_text,
                          u"status: "_s + EXPORT_FAILED}));
    QVERIFY(!platform_text.isEmpty());
    QCOMPARE(b.temporary_leftovers(), QStringList());
}

void SlideshowBuilderWindowTest::unusableTemporaryFolderIsReplacedByTheOwnCacheFolder_data()
{
    QTest::addColumn<QString>("tmpdir"); // below the test world
    QTest::addColumn<bool>("is_file");

    QTest::newRow("system temporary folder missing") << "no_such_folder" << false;
    QTest::newRow("system temporary folder is a file") << "a_file" << true;
    QTest::newRow("system temporary folder with a line break") << "line\nbreak" << false;
}

void SlideshowBuilderWindowTest::unusableTemporaryFolderIsReplacedByTheOwnCacheFolder()
{
    QFETCH(QString, tmpdir);
    QFETCH(bool, is_file);
    Build b;
    FakeFfmpeg &fake = *b.fake;
    const QString path = b.world.root() + u"/"_s + tmpdir;
    if (is_file)
        b.world.file(tmpdir);
    else if (tmpdir.contains(u'\n'))
        QVERIFY(QDir().mkpath(path));
    qputenv("TMPDIR", path.toLocal8Bit());
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    QVERIFY2(b.app.status.get().startsWith(u"Slideshow ready (2 images, 8.00 seconds):\n"_s),
             qPrintable(b.desktop->journal.join(u'\n')));
    QCOMPARE(b.desktop->entries(u"error: "_s), QStringList());
    const QList<QStringList> runs = fake.plan_runs();
    QCOMPARE(runs.size(), 4);
    // The pictures were prepared in a folder of the program's own under the cache.
    QVERIFY2(runs[0].last().startsWith(b.world.own_cache() + u"/tavimo_"_s),
             qPrintable(runs[0].last()));
    QCOMPARE(b.outputs().size(), 1);
    QCOMPARE(b.temporary_leftovers(), QStringList());
    QCOMPARE(QFileInfo(path).isFile(), is_file);
}

void SlideshowBuilderWindowTest::temporaryFolderThatCannotBeMadeAnywhereIsReported()
{
    Build b;
    FakeFfmpeg &fake = *b.fake;
    const QString missing = b.world.root() + u"/no_such_folder"_s;
    qputenv("TMPDIR", missing.toLocal8Bit());
    // A file where the program's own cache folder would be made.
    b.world.file(u"home/.cache"_s);
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    QCOMPARE(b.desktop->journal,
             (QStringList{u"status: "_s + PREPARING_PICTURES,
                          u"error: "_s + expected::NO_TEMPORARY_FOLDER + missing +
                              u"\nIt does not exist.\n\nnor in:\n"_s + b.world.own_cache() +
                              u"\nIt could not be created."_s,
                          u"status: "_s + EXPORT_FAILED}));
    QCOMPARE(fake.plan_runs().size(), 0);
    QCOMPARE(b.outputs(), QStringList());
}

void SlideshowBuilderWindowTest::windowStaysUsableAfterFailedBuild()
{
    Build b;
    FakeFfmpeg &fake = *b.fake;
    fake.fail_if(u"b.jpg"_s);
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));
    QCOMPARE(b.app.status.get(), EXPORT_FAILED);
    qunsetenv("FAKE_FFMPEG_FAIL_IF");
    // Pressed the way the user does it.
    for (QPushButton *button : b.app.right->findChildren<QPushButton *>()) {
        if (shown_text(button->text()) == u"Create slideshow"_s)
            button->click();
    }
    QVERIFY(jobs_end(b.app));
    QVERIFY(b.app.status.get().startsWith(u"Slideshow ready (2 images, 8.00 seconds):\n"_s));
    QCOMPARE(b.outputs().size(), 1);
    QCOMPARE(b.temporary_leftovers(), QStringList());
}

void SlideshowBuilderWindowTest::chooseMusicSetsPathAndStatus()
{
    Build b;
    b.desktop->file_answers.enqueue(u"/music/My Song.flac"_s);
    b.app.choose_audio();
    QCOMPARE(b.app.audio_path.get(), u"/music/My Song.flac"_s);
    QCOMPARE(
        b.desktop->journal,
        (QStringList{u"choose_file: Choose music"_s, u"status: Music selected: My Song.flac"_s}));
    const QList<FileFilter> filters = b.desktop->chooser_filters.first();
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters[0].name, u"Audio files"_s);
    QCOMPARE(filters[0].patterns, u"*.mp3 *.wav *.m4a *.aac *.flac *.ogg"_s);
    QCOMPARE(filters[1].name, u"All files"_s);
    QCOMPARE(filters[1].patterns, u"*.*"_s);
    b.app.choose_audio(); // cancelled
    QCOMPARE(b.app.audio_path.get(), u"/music/My Song.flac"_s);
    QCOMPARE(b.desktop->entries(u"status: "_s).size(), 1);
}

void SlideshowBuilderWindowTest::slideshowWhoseNameIsTakenGetsTheNextFreeOne()
{
    Build b;
    b.choose_pictures({u"a.png"_s, u"b.png"_s});
    // Every name the next minute can give is taken, as by slideshows of the same second.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = -1; second <= 60; ++second) {
        taken << slideshow_file_name(u"8p0"_s, u"EN"_s, slideshow_stamp(now.addSecs(second)));
        b.world.file(u"out/"_s + taken.last(), "earlier");
    }
    b.app.make_slideshow();
    QVERIFY(jobs_end(b.app));

    const QStringList made = QStringList(b.outputs()).filter(u" (2).mp4"_s);
    QCOMPARE(made.size(), 1);
    QCOMPARE(b.outputs().size(), taken.size() + 1);
    const QString output = QDir::toNativeSeparators(b.out + u'/' + made.first());
    QCOMPARE(b.desktop->entries(u"information: "_s),
             QStringList{u"Slideshow ready (2 images, 8.00 seconds):\n"_s + output});
    for (const QString &name : taken) {
        QFile earlier(b.out + u'/' + name);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowBuilderWindowTest)
#include "slideshow_panel_test.moc"
