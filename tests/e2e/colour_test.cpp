#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>

// Every output is 8-bit 4:2:0 BT.709 SDR in limited range and tagged so; decoded with the
// matrix its tags name, it shows the colours the source showed, whatever the source was.

namespace {

const QString BT709_TAGS = u"bt709/bt709/bt709/tv"_s;
// Saturated colours, where a wrong matrix shows most.
const QList<QRgb> SATURATED = {qRgb(30, 160, 60),
                               qRgb(200, 30, 30),
                               qRgb(20, 40, 220),
                               qRgb(250, 220, 20),
                               qRgb(230, 30, 200),
                               qRgb(20, 210, 220)};
// How far a colour may move through the conversions and the encode, on any channel.
constexpr int TOLERANCE = 4;

QString text_of(QRgb colour)
{
    return u"(%1,%2,%3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// The colour at the centre of `source` at `at` seconds, each decoded with the matrix its
// tags name (`assumed` for an untagged source), is the colour at the centre of `shown`.
void same_colour(const QString &source,
                 const QString &shown,
                 double at,
                 const QString &assumed = u"bt709"_s)
{
    const QImage before = tagged_frame(source, at, assumed);
    const QImage after = tagged_frame(shown, at);
    QVERIFY2(!before.isNull() && !after.isNull(), qPrintable(source));
    const QRgb was = before.pixel(before.width() / 2, before.height() / 2);
    const QRgb is = after.pixel(after.width() / 2, after.height() / 2);
    QVERIFY2(channel_distance(was, is) <= TOLERANCE,
             qPrintable(
                 u"%1 at %2 s: %3 became %4"_s.arg(source).arg(at).arg(text_of(was), text_of(is))));
}

// A picture of exactly `colour`, written by FFmpeg from raw RGB into `path` (PNG or JPEG).
void make_exact_picture(const QString &path, QRgb colour)
{
    const QString raw = path + u".rgb"_s;
    QByteArray pixels;
    for (int i = 0; i < 128 * 72; ++i)
        pixels.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    QFile file(raw);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pixels);
    file.close();
    run_tool(TestWorld::real_ffmpeg(),
             {u"-v"_s,
              u"error"_s,
              u"-f"_s,
              u"rawvideo"_s,
              u"-pix_fmt"_s,
              u"rgb24"_s,
              u"-s"_s,
              u"128x72"_s,
              u"-i"_s,
              raw,
              u"-q:v"_s,
              u"2"_s,
              u"-update"_s,
              u"1"_s,
              path});
    QFile::remove(raw);
}

// A clip of `size` showing each saturated colour for one second at 5 frames a second, its
// frames made by `pixels` and tagged with `tags` (FFmpeg's output options), or untagged.
void make_colour_clip(const QString &path,
                      const QString &size,
                      const QString &pixels,
                      const QStringList &tags)
{
    QString graph;
    for (int i = 0; i < SATURATED.size(); ++i) {
        graph +=
            u"color=c=0x%1:s=%2:r=5:d=1[c%3];"_s
                .arg(QString::number(SATURATED[i] & 0xffffff, 16).rightJustified(6, u'0'), size)
                .arg(i);
    }
    for (int i = 0; i < SATURATED.size(); ++i)
        graph += u"[c%1]"_s.arg(i);
    graph += u"concat=n=%1:v=1:a=0,"_s.arg(SATURATED.size()) + pixels;
    run_tool(TestWorld::real_ffmpeg(),
             QStringList{u"-v"_s, u"error"_s, u"-filter_complex"_s, graph} + tags +
                 QStringList{u"-c:v"_s, u"libx264"_s, u"-crf"_s, u"12"_s, path});
}

// The 100% colour bars, 10-bit HEVC, tagged BT.2020 with `transfer`: what a phone records.
void make_hdr_clip(const QString &path, const QString &transfer)
{
    run_tool(TestWorld::real_ffmpeg(),
             {u"-v"_s,
              u"error"_s,
              u"-f"_s,
              u"lavfi"_s,
              u"-i"_s,
              u"pal100bars=s=640x360:r=10:d=0.5"_s,
              u"-pix_fmt"_s,
              u"yuv420p10le"_s,
              u"-c:v"_s,
              u"libx265"_s,
              u"-x265-params"_s,
              u"log-level=error"_s,
              u"-color_primaries"_s,
              u"bt2020"_s,
              u"-color_trc"_s,
              transfer,
              u"-colorspace"_s,
              u"bt2020nc"_s,
              u"-color_range"_s,
              u"tv"_s,
              path});
}

} // namespace

class ColourTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slideshowPicturesKeepTheirColours();
    void stillAsTheVideoKeepsItsColours_data();
    void stillAsTheVideoKeepsItsColours();
    void videoKeepsTheColoursItsTagsGive_data();
    void videoKeepsTheColoursItsTagsGive();
    void previewShowsTheExportsColours_data();
    void previewShowsTheExportsColours();
    void hdrIsToneMappedToSdr_data();
    void hdrIsToneMappedToSdr();
    void thumbnailIsFullRangeBt601WithTheSourcesColours();
};

void ColourTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
}

void ColourTest::slideshowPicturesKeepTheirColours()
{
    CommandWorld w;
    QStringList pictures;
    for (int i = 0; i < SATURATED.size(); ++i) {
        pictures << w.world.cwd() + u"/%1.%2"_s.arg(i + 1).arg(i % 2 ? u"jpg"_s : u"png"_s);
        make_exact_picture(pictures.last(), SATURATED[i]);
    }
    const Ended ended =
        w.run(QStringList{u"slideshow"_s} + pictures +
              QStringList{u"--seconds-per-picture"_s, u"1"_s, u"--output"_s, w.out});
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out.size(), 1);
    const QString slideshow = ended.out.first();
    QCOMPARE(colour_tags(slideshow), BT709_TAGS);
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage picture = tagged_frame(pictures[i], 0);
        const QImage frame = tagged_frame(slideshow, i + 0.5);
        QVERIFY2(!picture.isNull() && !frame.isNull(), qPrintable(pictures[i]));
        const QRgb was = picture.pixel(picture.width() / 2, picture.height() / 2);
        const QRgb is = frame.pixel(frame.width() / 2, frame.height() / 2);
        QVERIFY2(channel_distance(was, is) <= TOLERANCE,
                 qPrintable(pictures[i] + u": "_s + text_of(was) + u" became "_s + text_of(is)));
    }
}

void ColourTest::stillAsTheVideoKeepsItsColours_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("PNG") << u"png"_s;
    QTest::newRow("JPEG") << u"jpg"_s;
}

void ColourTest::stillAsTheVideoKeepsItsColours()
{
    QFETCH(QString, ending);
    for (const QRgb colour : SATURATED.mid(0, 3)) {
        CommandWorld w;
        const QString still = w.world.cwd() + u"/still."_s + ending;
        make_exact_picture(still, colour);
        const Ended ended = w.run({u"export"_s, u"1x1"_s, still, u"--output"_s, w.out});
        QCOMPARE(ended.status, 0);
        const QString video = w.out + u"/still_feed_1x1.mp4"_s;
        QCOMPARE(colour_tags(video), BT709_TAGS);
        same_colour(still, video, 0);
    }
}

void ColourTest::videoKeepsTheColoursItsTagsGive_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("pixels"); // the filter that makes the clip's frames
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("players_matrix"); // how players decode it untagged

    const QString bt601 = u"format=yuv420p"_s;
    QTest::newRow("BT.601-tagged SD") << u"720x576"_s << bt601
                                      << QStringList{u"-colorspace"_s,
                                                     u"bt470bg"_s,
                                                     u"-color_primaries"_s,
                                                     u"bt470bg"_s,
                                                     u"-color_trc"_s,
                                                     u"gamma28"_s,
                                                     u"-color_range"_s,
                                                     u"tv"_s}
                                      << QString();
    QTest::newRow("untagged SD: BT.601")
        << u"640x480"_s << bt601 << QStringList() << u"smpte170m"_s;
    QTest::newRow("untagged HD: BT.709")
        << u"1280x720"_s << u"scale=out_color_matrix=bt709,format=yuv420p"_s << QStringList()
        << u"bt709"_s;
    QTest::newRow("full-range BT.709 HD")
        << u"1280x720"_s << u"scale=out_color_matrix=bt709:out_range=full,format=yuv420p"_s
        << QStringList{u"-colorspace"_s, u"bt709"_s, u"-color_range"_s, u"pc"_s} << QString();
}

void ColourTest::videoKeepsTheColoursItsTagsGive()
{
    QFETCH(QString, size);
    QFETCH(QString, pixels);
    QFETCH(QStringList, tags);
    QFETCH(QString, players_matrix);
    CommandWorld w;
    const QString clip = w.world.cwd() + u"/clip.mp4"_s;
    make_colour_clip(clip, size, pixels, tags);
    const Ended ended = w.run({u"export"_s, u"16x9"_s, clip, u"--output"_s, w.out});
    QCOMPARE(ended.status, 0);
    const QString video = w.out + u"/clip_youtube_16x9.mp4"_s;
    QCOMPARE(colour_tags(video), BT709_TAGS);
    for (int i = 0; i < SATURATED.size(); ++i)
        same_colour(clip, video, i + 0.5, players_matrix.isEmpty() ? u"bt709"_s : players_matrix);
}

void ColourTest::previewShowsTheExportsColours_data()
{
    videoKeepsTheColoursItsTagsGive_data();
    QTest::newRow("BT.709-tagged HD")
        << u"1280x720"_s << u"scale=out_color_matrix=bt709,format=yuv420p"_s
        << QStringList{u"-colorspace"_s,
                       u"bt709"_s,
                       u"-color_primaries"_s,
                       u"bt709"_s,
                       u"-color_trc"_s,
                       u"bt709"_s,
                       u"-color_range"_s,
                       u"tv"_s}
        << QString();
}

void ColourTest::previewShowsTheExportsColours()
{
    QFETCH(QString, size);
    QFETCH(QString, pixels);
    QFETCH(QStringList, tags);
    CommandWorld w;
    const QString clip = w.world.cwd() + u"/clip.mp4"_s;
    make_colour_clip(clip, size, pixels, tags);
    const QString png = w.world.cwd() + u"/preview.png"_s;
    const Ended shown =
        w.run({u"preview"_s, u"16x9"_s, clip, u"--at"_s, u"1.5"_s, u"--output"_s, png});
    QCOMPARE(shown.status, 0);
    const Ended exported = w.run({u"export"_s, u"16x9"_s, clip, u"--output"_s, w.out});
    QCOMPARE(exported.status, 0);
    const QImage preview(png);
    // The export's frame as a player shows it: decoded with the matrix its tags name.
    const QImage frame = tagged_frame(w.out + u"/clip_youtube_16x9.mp4"_s, 1.5);
    QVERIFY(!preview.isNull() && !frame.isNull());
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    const QRgb previewed = preview.pixel(preview.width() / 2, preview.height() / 2);
    QVERIFY2(channel_distance(centre, previewed) <= TOLERANCE,
             qPrintable(u"%1 previewed as %2"_s.arg(text_of(centre), text_of(previewed))));
    const double same = psnr(preview, frame);
    QVERIFY2(same >= 35, qPrintable(u"PSNR %1 dB"_s.arg(same)));
}

void ColourTest::hdrIsToneMappedToSdr_data()
{
    QTest::addColumn<QString>("transfer");
    QTest::newRow("HLG") << u"arib-std-b67"_s;
    QTest::newRow("PQ") << u"smpte2084"_s;
}

void ColourTest::hdrIsToneMappedToSdr()
{
    QFETCH(QString, transfer);
    CommandWorld w;
    const QString clip = w.world.cwd() + u"/phone.mp4"_s;
    make_hdr_clip(clip, transfer);
    QCOMPARE(probe_video_stream(clip).pixel_format, u"yuv420p10le"_s);
    const Ended ended = w.run({u"export"_s, u"16x9"_s, clip, u"--output"_s, w.out});
    QCOMPARE(ended.status, 0);
    const QString video = w.out + u"/phone_youtube_16x9.mp4"_s;
    QCOMPARE(probe_video_stream(video).pixel_format, u"yuv420p"_s);
    QCOMPARE(colour_tags(video), BT709_TAGS);
    const QImage frame = tagged_frame(video, 0.05);
    QCOMPARE(frame.size(), QSize(1920, 1080));
    // White, yellow, cyan, green, magenta, red, blue, black: which channels are lit.
    const QStringList bars = {u"RGB"_s, u"RG"_s, u"GB"_s, u"G"_s, u"RB"_s, u"R"_s, u"B"_s, u""_s};
    for (int bar = 0; bar < bars.size(); ++bar) {
        const QRgb colour = frame.pixel((2 * bar + 1) * 1920 / 16, 540);
        const int channels[] = {qRed(colour), qGreen(colour), qBlue(colour)};
        for (int c = 0; c < 3; ++c) {
            const bool lit = bars[bar].contains(QStringLiteral("RGB").at(c));
            // White and black as white and black, not grey; a colour's lit channels bright,
            // its others dark.
            const bool good = bar == 0   ? channels[c] >= 230
                              : bar == 7 ? channels[c] <= 20
                              : lit      ? channels[c] >= 128
                                         : channels[c] <= 60;
            QVERIFY2(good, qPrintable(u"bar %1 is %2"_s.arg(bar).arg(text_of(colour))));
        }
    }
}

void ColourTest::thumbnailIsFullRangeBt601WithTheSourcesColours()
{
    for (const QString &ending : {u"png"_s, u"jpg"_s}) {
        CommandWorld w;
        w.clip(u"clip.mp4"_s);
        const QString cover = w.world.cwd() + u"/cover."_s + ending;
        make_exact_picture(cover, SATURATED[0]);
        const Ended ended = w.run(
            {u"export"_s, u"16x9"_s, u"clip.mp4"_s, u"--thumbnail"_s, cover, u"--output"_s, w.out});
        QCOMPARE(ended.status, 0);
        const QString thumbnail = w.out + u"/clip_youtube_16x9_thumbnail.jpg"_s;
        QCOMPARE(colour_tags(thumbnail).section(u'/', 2), u"bt470bg/pc"_s);
        same_colour(cover, thumbnail, 0);
    }
}

TAVIMO_ENGINE_TEST_MAIN(ColourTest)
#include "colour_test.moc"
