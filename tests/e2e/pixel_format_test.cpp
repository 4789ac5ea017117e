#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QJsonArray>

// Every export is 8-bit 4:2:0 H.264 of the High profile, which phones, browsers and players
// can show, whatever the source: 4:4:4, 10-bit, or a still picture chosen as the video.

namespace {

QJsonObject first_video_stream(const QString &file)
{
    for (const QJsonValue &stream : probe(file)[u"streams"_s].toArray()) {
        if (stream[u"codec_type"_s].toString() == u"video"_s)
            return stream.toObject();
    }
    return {};
}

} // namespace

class PixelFormatTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyExportIsEightBitFourTwoZero_data();
    void everyExportIsEightBitFourTwoZero();
};

void PixelFormatTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void PixelFormatTest::everyExportIsEightBitFourTwoZero_data()
{
    QTest::addColumn<QString>("source"); // a clip's pixel format, or a picture's ending
    QTest::addColumn<QString>("source_format");
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("4:4:4 clip") << u"yuv444p"_s << u"yuv444p"_s << u"16x9"_s << u"youtube_16x9"_s;
    QTest::newRow("10-bit clip") << u"yuv420p10le"_s << u"yuv420p10le"_s << u"9x16"_s
                                 << u"shorts_reels_9x16"_s;
    QTest::newRow("PNG still") << u"png"_s << u"rgb24"_s << u"1x1"_s << u"feed_1x1"_s;
    QTest::newRow("JPEG still") << u"jpg"_s << u"yuvj420p"_s << u"4x5"_s << u"feed_4x5"_s;
}

void PixelFormatTest::everyExportIsEightBitFourTwoZero()
{
    QFETCH(QString, source);
    QFETCH(QString, source_format);
    QFETCH(QString, format_name);
    QFETCH(QString, suffix);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    const bool still = source == u"png"_s || source == u"jpg"_s;
    const QString video = window.world.path(u"media/source."_s + (still ? source : u"mp4"_s));
    if (still)
        make_colour_picture(video, qRgb(200, 60, 30));
    else
        make_clip(video, {.pixel_format = source});
    // The source is what the row says, so the export has something to convert.
    QCOMPARE(probe_video_stream(video).pixel_format, source_format);
    window.app.video_path.set(video);
    window.app.export_format(format_name);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    const QJsonObject stream = first_video_stream(window.out + u"/source_"_s + suffix + u".mp4"_s);
    QCOMPARE(stream[u"codec_name"_s].toString(), u"h264"_s);
    QCOMPARE(stream[u"pix_fmt"_s].toString(), u"yuv420p"_s);
    QCOMPARE(stream[u"profile"_s].toString(), u"High"_s);
}

TAVIMO_WINDOW_TEST_MAIN(PixelFormatTest)
#include "pixel_format_test.moc"
