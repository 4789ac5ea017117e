#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>
#include <QImage>

// FFmpeg's picture reader and writer take "%d" in a path for a numbered sequence. Every path
// the program hands FFmpeg is read and written as the literal file it names.

namespace {

const QRgb RED = qRgb(255, 0, 0);
const QRgb BLUE = qRgb(0, 0, 255);
const QRgb LIME = qRgb(0, 255, 0);

bool near(QRgb actual, QRgb wanted)
{
    return std::abs(qRed(actual) - qRed(wanted)) < 40 &&
           std::abs(qGreen(actual) - qGreen(wanted)) < 40 &&
           std::abs(qBlue(actual) - qBlue(wanted)) < 40;
}

QRgb centre_of(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PercentPathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outputFolderWithPercentGetsTheFiles();
    void thumbnailIsTheChosenPicture_data();
    void thumbnailIsTheChosenPicture();
    void stillPictureInAPercentFolderExports();
    void slideshowShowsTheChosenPictures();
};

void PercentPathsTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void PercentPathsTest::outputFolderWithPercentGetsTheFiles()
{
    TestWindow window({.real_ffmpeg = true});
    const QString clip = window.world.path(u"media/clip.mp4"_s);
    make_clip(clip);
    make_colour_picture(window.picture, RED);
    // "%d" as the first frame's number would turn "100%done" into "1001one".
    const QString out = window.world.path(u"exports/100%done/x"_s).chopped(2);
    const QString user_file =
        window.world.file(u"exports/1001one/clip_youtube_16x9_thumbnail.jpg"_s, "user file");
    window.app.output_folder.set(out);
    window.app.video_path.set(clip);
    window.app.thumbnail_path.set(window.picture);
    window.app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window.app));

    const QString video = out + u"/clip_youtube_16x9.mp4"_s;
    const QString thumbnail = out + u"/clip_youtube_16x9_thumbnail.jpg"_s;
    QCOMPARE(window.desktop->entries(u"information: "_s),
             QStringList{
                 u"1920x1080 export ready:\n%1\n\nThumbnail ready:\n%2"_s.arg(video, thumbnail)});
    QCOMPARE(probe_video_stream(video).size, QSize(1920, 1080));
    QVERIFY(near(centre_of(QImage(thumbnail)), RED));
    QCOMPARE(bytes_of(user_file), QByteArray("user file"));
    QCOMPARE(QDir(window.world.root() + u"/exports/1001one"_s).entryList(QDir::Files),
             QStringList{u"clip_youtube_16x9_thumbnail.jpg"_s});
}

void PercentPathsTest::thumbnailIsTheChosenPicture_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("beside"); // the file FFmpeg would read for it

    QTest::newRow("%d") << u"plain/cover%d.png"_s << u"plain/cover1.png"_s;
    QTest::newRow("%03d") << u"plain/cover%03d.png"_s << u"plain/cover001.png"_s;
    QTest::newRow("%d in a folder") << u"100%done/cover.png"_s << u"1001one/cover.png"_s;
}

void PercentPathsTest::thumbnailIsTheChosenPicture()
{
    QFETCH(QString, chosen);
    QFETCH(QString, beside);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    const QString clip = window.world.path(u"media/clip.mp4"_s);
    make_clip(clip);
    const QString picture = window.world.path(chosen);
    make_colour_picture(picture, RED);
    make_colour_picture(window.world.path(beside), BLUE);
    window.app.video_path.set(clip);
    window.app.thumbnail_path.set(picture);
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    const QImage thumbnail(window.out + u"/clip_feed_1x1_thumbnail.jpg"_s);
    QCOMPARE(thumbnail.size(), QSize(1080, 1080));
    QVERIFY(near(centre_of(thumbnail), RED));
}

void PercentPathsTest::stillPictureInAPercentFolderExports()
{
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    const QString still = window.world.path(u"100%done/still.png"_s);
    make_colour_picture(still, RED);
    window.app.video_path.set(still);
    window.app.export_format(u"9x16"_s);
    QVERIFY(jobs_end(window.app));

    const QString video = window.out + u"/still_shorts_reels_9x16.mp4"_s;
    QCOMPARE(window.desktop->entries(u"information: "_s),
             QStringList{u"1080x1920 export ready:\n"_s + video});
    QCOMPARE(counted_frames(video), 1);
    QVERIFY(near(centre_of(first_frame(video, window.world.path(u"frames/still.png"_s))), RED));
}

void PercentPathsTest::slideshowShowsTheChosenPictures()
{
    // The temporary folder is named like a sequence too, and the folder it would stand for
    // holds pictures of its own.
    TestWindow window(
        {.real_ffmpeg = true, .output_in_world = true, .temporary_folder = u"tmp/t%dx"_s});
    make_colour_pictures(window.world.path(u"tmp/t1x"_s), {BLUE, BLUE});
    const QString folder = window.world.path(u"pics 100%done/x"_s).chopped(2);
    make_colour_picture(folder + u"/p%d.png"_s, RED);
    make_colour_picture(folder + u"/p1.png"_s, BLUE);
    make_colour_picture(folder + u"/q.png"_s, LIME);
    window.choose_picture_files(QStringList{folder + u"/p%d.png"_s, folder + u"/q.png"_s});
    window.app.seconds_per_image.set_text(u"1"_s);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(window.outputs().size(), 1);
    const QList<ColourRun> runs =
        colour_runs(window.out + u'/' + window.outputs().first(), {RED, LIME, BLUE});
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0].colour, 0);
    QCOMPARE(runs[0].frames, 30);
    QCOMPARE(runs[1].colour, 1);
    QCOMPARE(runs[1].frames, 30);
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(PercentPathsTest)
#include "percent_paths_test.moc"
