#include "app/tavimo_app.h"
#include "media/ffmpeg_runner.h"
#include "tests/support/run_tool.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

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
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_qs,
              u"-f"_qs,
              u"lavfi"_qs,
              u"-i"_qs,
              u"color=c=white:s=160x120:r=10:d=1"_qs,
              u"-f"_qs,
              u"lavfi"_qs,
              u"-i"_qs,
              u"sine=frequency=440:duration=1"_qs,
              u"-pix_fmt"_qs,
              u"yuv420p"_qs,
              u"-shortest"_qs,
              clip});
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_qs,
              u"-f"_qs,
              u"lavfi"_qs,
              u"-i"_qs,
              u"color=c=white:s=64x48"_qs,
              u"-frames:v"_qs,
              u"1"_qs,
              picture});
}

// "codec_type:codec_name" for each stream, and the video's "WxH SAR".
QStringList stream_summary(const QString &file)
{
    const QJsonDocument probe = QJsonDocument::fromJson(
        run_tool(TestWorld::real_ffprobe(),
                 {u"-v"_qs, u"error"_qs, u"-show_streams"_qs, u"-of"_qs, u"json"_qs, file}));
    QStringList summary;
    for (const QJsonValue &value : probe[u"streams"_qs].toArray()) {
        const QJsonObject stream = value.toObject();
        QString line =
            stream[u"codec_type"_qs].toString() + u':' + stream[u"codec_name"_qs].toString();
        if (stream[u"codec_type"_qs] == u"video"_qs)
            line += u" %1x%2 %3"_qs.arg(stream[u"width"_qs].toInt())
                        .arg(stream[u"height"_qs].toInt())
                        .arg(stream[u"sample_aspect_ratio"_qs].toString());
        summary << line;
    }
    return summary;
}

// The types of the top-level boxes of an MP4 file, in order.
QStringList top_level_boxes(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    QStringList boxes;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        quint64 size = qFromBigEndian<quint32>(data.constData() + at);
        if (size == 1 && at + 16 <= data.size())
            size = qFromBigEndian<quint64>(data.constData() + at + 8);
        boxes << QString::fromLatin1(data.mid(at + 4, 4));
        if (size < 8)
            break;
        at += static_cast<qsizetype>(size);
    }
    return boxes;
}

QImage first_frame(const QString &video, const QString &frame)
{
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_qs, u"-i"_qs, video, u"-frames:v"_qs, u"1"_qs, frame});
    return QImage(frame);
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

    struct Window
    {
        ScriptedDesktop *desktop = nullptr;
        std::unique_ptr<TavimoApp> app;
    };
    Window open_window()
    {
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *scripted = desktop.get();
        auto app = std::make_unique<TavimoApp>(std::move(desktop));
        scripted->watch_status(app->status);
        return {scripted, std::move(app)};
    }
};

void FormatExportEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    m_world = std::make_unique<TestWorld>();
    m_world->put_real_ffmpeg_on_path();
    m_clip = m_world->path(u"sources/clip.mp4"_qs);
    m_picture = m_world->path(u"sources/cover.png"_qs);
    make_sources(m_clip, m_picture);
    QCOMPARE(stream_summary(m_clip), (QStringList{u"video:h264 160x120 1:1"_qs, u"audio:aac"_qs}));
}

void FormatExportEndToEndTest::exportWritesLetterboxedVideoAndJpegThumbnail_data()
{
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("bars"); // left, right, top, bottom
    QTest::addColumn<QSize>("thumbnail_size");

    // The 4:3 source fills the height of 16:9 and the width of the others.
    QTest::newRow("16x9") << u"16x9"_qs << u"youtube_16x9"_qs << QSize(1920, 1080)
                          << QList<int>{240, 240, 0, 0} << QSize(1280, 720);
    QTest::newRow("9x16") << u"9x16"_qs << u"shorts_reels_9x16"_qs << QSize(1080, 1920)
                          << QList<int>{0, 0, 555, 555} << QSize(1080, 1920);
    QTest::newRow("1x1") << u"1x1"_qs << u"feed_1x1"_qs << QSize(1080, 1080)
                         << QList<int>{0, 0, 135, 135} << QSize(1080, 1080);
}

void FormatExportEndToEndTest::exportWritesLetterboxedVideoAndJpegThumbnail()
{
    QFETCH(QString, format_name);
    QFETCH(QString, suffix);
    QFETCH(QSize, size);
    QFETCH(QList<int>, bars);
    QFETCH(QSize, thumbnail_size);
    Window window = open_window();
    const QString out = m_world->root() + u"/out"_qs;
    window.app->output_folder.set(out);
    window.app->video_path.set(m_clip);
    window.app->thumbnail_path.set(m_picture);
    window.app->export_format(format_name);

    const QString video = out + u"/clip_"_qs + suffix + u".mp4"_qs;
    const QString thumbnail = out + u"/clip_"_qs + suffix + u"_thumbnail.jpg"_qs;
    QCOMPARE(window.desktop->entries(u"information: "_qs).size(), 1);
    QVERIFY(window.desktop->entries(u"error: "_qs).isEmpty());
    QCOMPARE(stream_summary(video),
             (QStringList{u"video:h264 %1x%2 1:1"_qs.arg(size.width()).arg(size.height()),
                          u"audio:aac"_qs}));
    const QStringList boxes = top_level_boxes(video);
    QVERIFY2(boxes.contains(u"moov"_qs) && boxes.indexOf(u"moov"_qs) < boxes.indexOf(u"mdat"_qs),
             qPrintable(boxes.join(u' ')));

    const QImage frame =
        first_frame(video, m_world->path(u"frames/"_qs + format_name + u".png"_qs));
    QCOMPARE(frame.size(), size);
    const QList<int> found = bar_sizes(frame, true) + bar_sizes(frame, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(found.at(i) - bars.at(i)) <= 2, qPrintable(u"bars %1"_qs.arg(found.at(i))));
    QVERIFY(!is_black(frame.pixel(size.width() / 2, size.height() / 2)));

    QFile jpeg(thumbnail);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QCOMPARE(jpeg.read(3), QByteArray("\xff\xd8\xff"));
    QCOMPARE(QImageReader(thumbnail).format(), QByteArray("jpeg"));
    QCOMPARE(QImage(thumbnail).size(), thumbnail_size);
}

void FormatExportEndToEndTest::pathsWithSpacesQuotesAndAccentsExport()
{
    Window window = open_window();
    const QString source = m_world->path(u"my clips/l'été à Zürich/clip d'été ü.mp4"_qs);
    QVERIFY(QFile::copy(m_clip, source));
    const QString out = m_world->root() + u"/out folder/ré'sultat"_qs;
    window.app->output_folder.set(out);
    window.app->video_path.set(source);
    window.app->export_format(u"16x9"_qs);
    const QString video = out + u"/clip_dété_ü_youtube_16x9.mp4"_qs;
    QCOMPARE(window.desktop->entries(u"information: "_qs),
             QStringList{u"1920x1080 export ready:\n"_qs + video});
    QCOMPARE(stream_summary(video), (QStringList{u"video:h264 1920x1080 1:1"_qs, u"audio:aac"_qs}));
}

void FormatExportEndToEndTest::pathsStartingWithDashExport_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("current folder") << QString();
    QTest::newRow("relative folder") << u"-exports"_qs;
}

void FormatExportEndToEndTest::pathsStartingWithDashExport()
{
    QFETCH(QString, folder);
    Window window = open_window();
    QFile::copy(m_clip, m_world->cwd() + u"/-clip.mp4"_qs);
    QFile::copy(m_picture, m_world->cwd() + u"/-cover.png"_qs);
    window.app->video_path.set(u"-clip.mp4"_qs);
    window.app->thumbnail_path.set(u"-cover.png"_qs);
    window.app->output_folder.set(folder);
    window.app->export_format(u"1x1"_qs);

    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    const QString video = prefix + u"-clip_feed_1x1.mp4"_qs;
    const QString thumbnail = prefix + u"-clip_feed_1x1_thumbnail.jpg"_qs;
    QCOMPARE(window.desktop->journal.last(),
             u"information: 1080x1080 export ready:\n%1\n\nThumbnail ready:\n%2"_qs.arg(video,
                                                                                        thumbnail));
    const QString in_cwd = m_world->cwd() + u'/';
    QCOMPARE(stream_summary(in_cwd + video),
             (QStringList{u"video:h264 1080x1080 1:1"_qs, u"audio:aac"_qs}));
    QCOMPARE(QImage(in_cwd + thumbnail).size(), QSize(1080, 1080));
}

void FormatExportEndToEndTest::folderAsVideoFailsInFfmpeg()
{
    Window window = open_window();
    window.app->output_folder.set(m_world->root() + u"/out"_qs);
    window.app->video_path.set(m_world->root() + u"/sources"_qs);
    window.app->export_format(u"16x9"_qs);
    QCOMPARE(window.desktop->journal,
             (QStringList{u"status: Export running..."_qs,
                          u"error: "_qs + FFMPEG_RUN_FAILED,
                          u"status: Export failed."_qs}));
}

TAVIMO_TEST_MAIN(FormatExportEndToEndTest)
#include "format_export_test.moc"
