#include "media/running/ffmpeg_command.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

namespace {

// A tiny 4:3 white clip with a tone, and a 4:3 white picture.
void make_sources(const QString &clip, const QString &picture)
{
    // At a frame rate every platform takes, so the ready box names no limit.
    make_clip(clip, {.pattern = u"color=c=white:s=160x120"_s, .seconds = 1, .rate = 25});
    make_picture(picture, u"white"_s, 64, 48);
}

bool is_black(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 40;
}

// How many black pixels come before the picture from each end of the middle row or column.
QList<int> bar_sizes(const QImage &image, bool across)
{
    const int length = across ? image.width() : image.height();
    const auto pixel = [&](int i) {
        return across ? image.pixel(i, image.height() / 2) : image.pixel(image.width() / 2, i);
    };
    int before = 0;
    while (before < length && is_black(pixel(before)))
        ++before;
    int after = 0;
    while (after < length && is_black(pixel(length - 1 - after)))
        ++after;
    return {before, after};
}

} // namespace

class FormatExportEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exportWritesLetterboxedVideoAndJpegThumbnail_data();
    void exportWritesLetterboxedVideoAndJpegThumbnail();
    void pathsWithSpacesQuotesAndAccentsExport();
    void pathsStartingWithDashExport_data();
    void pathsStartingWithDashExport();
    void folderAsVideoFailsInFfmpeg();

private:
    std::unique_ptr<TestWorld> m_world;
    QString m_clip;
    QString m_picture;

    // A window of its own over the sources' world, with the real FFmpeg.
    static std::unique_ptr<TestWindow> open_window()
    {
        return std::make_unique<TestWindow>(WindowSetup{.real_ffmpeg = true});
    }
};

void FormatExportEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    m_world = std::make_unique<TestWorld>();
    m_world->put_real_ffmpeg_on_path();
    m_clip = m_world->path(u"sources/clip.mp4"_s);
    m_picture = m_world->path(u"sources/cover.png"_s);
    make_sources(m_clip, m_picture);
    QCOMPARE(stream_summary(m_clip), (QStringList{u"video:h264 160x120 1:1"_s, u"audio:aac"_s}));
}

void FormatExportEndToEndTest::exportWritesLetterboxedVideoAndJpegThumbnail_data()
{
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("bars"); // left, right, top, bottom
    QTest::addColumn<QSize>("thumbnail_size");

    // The 4:3 source fills the height of 16:9 and the width of the others.
    QTest::newRow("16x9") << u"16x9"_s << u"youtube_16x9"_s << QSize(1920, 1080)
                          << QList<int>{240, 240, 0, 0} << QSize(1280, 720);
    QTest::newRow("9x16") << u"9x16"_s << u"shorts_reels_9x16"_s << QSize(1080, 1920)
                          << QList<int>{0, 0, 555, 555} << QSize(1080, 1920);
    QTest::newRow("1x1") << u"1x1"_s << u"feed_1x1"_s << QSize(1080, 1080)
                         << QList<int>{0, 0, 135, 135} << QSize(1080, 1080);
    QTest::newRow("4x5") << u"4x5"_s << u"feed_4x5"_s << QSize(1080, 1350)
                         << QList<int>{0, 0, 270, 270} << QSize(1080, 1350);
}

void FormatExportEndToEndTest::exportWritesLetterboxedVideoAndJpegThumbnail()
{
    QFETCH(QString, format_name);
    QFETCH(QString, suffix);
    QFETCH(QSize, size);
    QFETCH(QList<int>, bars);
    QFETCH(QSize, thumbnail_size);
    const auto window = open_window();
    const QString out = m_world->root() + u"/out"_s;
    window->app.output_folder.set(out);
    window->app.video_path.set(m_clip);
    window->app.thumbnail_path.set(m_picture);
    window->app.export_format(format_name);
    QVERIFY(jobs_end(window->app));

    const QString video = out + u"/clip_"_s + suffix + u".mp4"_s;
    const QString thumbnail = out + u"/clip_"_s + suffix + u"_thumbnail.jpg"_s;
    QCOMPARE(window->desktop->entries(u"information: "_s).size(), 1);
    QVERIFY(window->desktop->entries(u"error: "_s).isEmpty());
    QCOMPARE(stream_summary(video),
             (QStringList{u"video:h264 %1x%2 1:1"_s.arg(size.width()).arg(size.height()),
                          u"audio:aac"_s}));
    const QStringList boxes = top_level_boxes(video);
    QVERIFY2(boxes.contains(u"moov"_s) && boxes.indexOf(u"moov"_s) < boxes.indexOf(u"mdat"_s),
             qPrintable(boxes.join(u' ')));

    const QImage frame = first_frame(video, m_world->path(u"frames/"_s + format_name + u".png"_s));
    QCOMPARE(frame.size(), size);
    const QList<int> found = bar_sizes(frame, true) + bar_sizes(frame, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(found.at(i) - bars.at(i)) <= 2, qPrintable(u"bars %1"_s.arg(found.at(i))));
    QVERIFY(!is_black(frame.pixel(size.width() / 2, size.height() / 2)));

    QFile jpeg(thumbnail);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QCOMPARE(jpeg.read(3), QByteArray("\xff\xd8\xff"));
    QCOMPARE(QImageReader(thumbnail).format(), QByteArray("jpeg"));
    QCOMPARE(QImage(thumbnail).size(), thumbnail_size);
}

void FormatExportEndToEndTest::pathsWithSpacesQuotesAndAccentsExport()
{
    const auto window = open_window();
    const QString source = m_world->path(u"my clips/l'été à Zürich/clip d'été ü.mp4"_s);
    QVERIFY(QFile::copy(m_clip, source));
    const QString out = m_world->root() + u"/out folder/ré'sultat"_s;
    window->app.output_folder.set(out);
    window->app.video_path.set(source);
    window->app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window->app));
    const QString video = out + u"/clip_dété_ü_youtube_16x9.mp4"_s;
    QCOMPARE(window->desktop->entries(u"information: "_s),
             QStringList{u"1920x1080 export ready:\n"_s + video});
    QCOMPARE(stream_summary(video), (QStringList{u"video:h264 1920x1080 1:1"_s, u"audio:aac"_s}));
}

void FormatExportEndToEndTest::pathsStartingWithDashExport_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("current folder") << QString();
    QTest::newRow("relative folder") << u"-exports"_s;
}

void FormatExportEndToEndTest::pathsStartingWithDashExport()
{
    QFETCH(QString, folder);
    const auto window = open_window();
    QFile::copy(m_clip, window->world.cwd() + u"/-clip.mp4"_s);
    QFile::copy(m_picture, window->world.cwd() + u"/-cover.png"_s);
    window->app.video_path.set(u"-clip.mp4"_s);
    window->app.thumbnail_path.set(u"-cover.png"_s);
    window->app.output_folder.set(folder);
    window->app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window->app));

    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    const QString video = prefix + u"-clip_feed_1x1.mp4"_s;
    const QString thumbnail = prefix + u"-clip_feed_1x1_thumbnail.jpg"_s;
    QCOMPARE(window->desktop->journal.last(),
             u"information: 1080x1080 export ready:\n%1\n\nThumbnail ready:\n%2"_s.arg(video,
                                                                                       thumbnail));
    const QString in_cwd = window->world.cwd() + u'/';
    QCOMPARE(stream_summary(in_cwd + video),
             (QStringList{u"video:h264 1080x1080 1:1"_s, u"audio:aac"_s}));
    QCOMPARE(QImage(in_cwd + thumbnail).size(), QSize(1080, 1080));
}

void FormatExportEndToEndTest::folderAsVideoFailsInFfmpeg()
{
    const auto window = open_window();
    window->app.output_folder.set(m_world->root() + u"/out"_s);
    window->app.video_path.set(m_world->root() + u"/sources"_s);
    window->app.export_format(u"16x9"_s);
    QVERIFY(jobs_end(window->app));
    QCOMPARE(window->desktop->journal,
             (QStringList{u"status: Export running..."_s,
                          u"error: "_s + expected::FFMPEG_RUN_FAILED,
                          u"status: Export failed."_s}));
}

TAVIMO_WINDOW_TEST_MAIN(FormatExportEndToEndTest)
#include "format_export_test.moc"
