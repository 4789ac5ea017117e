#include "media/plans/colour_conversion.h"
#include "media/reading/source_facts.h"

#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(ColourPath)
Q_DECLARE_METATYPE(PictureFacts)

namespace {

// How FFmpeg 5.1 describes an input it opens, with its banner cut short.
QString described(const QStringList &streams, const QString &after = {})
{
    return u"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026\n"
           u"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
           u"  Duration: 00:00:01.00, start: 0.000000, bitrate: 1254 kb/s\n"_s +
           streams.join(u'\n') + u"\n"_s + after +
           u"Stream mapping:\n  Stream #0:0 -> #0:0 (h264 (native) -> wrapped_avframe "
           u"(native))\nOutput #0, null, to 'pipe:':\n  Stream #0:0: Video: wrapped_avframe, "
           u"yuv420p, 1920x1080 [SAR 1:1 DAR 16:9], q=2-31, 200 kb/s, 25 fps (default)\n"
           u"  Stream #0:1: Audio: pcm_s16le, 48000 Hz, stereo, s16, 1536 kb/s\n"_s;
}

const QString HLG_PHONE =
    u"  Stream #0:0[0x1](und): Video: hevc (Main 10) (hvc1 / 0x31637668), "
    u"yuv420p10le(tv, bt2020nc/bt2020/arib-std-b67, progressive), 3840x2160, 40116 kb/s, "
    u"29.97 fps, 29.97 tbr, 600 tbn (default)"_s;
const QString AAC = u"  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, "
                    u"stereo, fltp, 192 kb/s (default)"_s;

} // namespace

class SourceFactsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descriptionGivesTheFirstPictureAndSound_data();
    void descriptionGivesTheFirstPictureAndSound();
    void colourPathFollowsTheTagsAsPlayersReadThem_data();
    void colourPathFollowsTheTagsAsPlayersReadThem();
    void conversionNamesTheSourceMatrixAndRange_data();
    void conversionNamesTheSourceMatrixAndRange();
};

void SourceFactsTest::descriptionGivesTheFirstPictureAndSound_data()
{
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("pixels"); // "format range matrix primaries transfer WxH"
    QTest::addColumn<QString>("sound");  // the first sound stream's layout, or "none"

    QTest::newRow("HLG phone clip with sound")
        << described({HLG_PHONE, AAC}) << u"yuv420p10le tv bt2020nc bt2020 arib-std-b67 3840x2160"_s
        << u"stereo"_s;
    QTest::newRow("one name for all three colours")
        << described({u"  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                      u"yuv420p(tv, bt709, progressive), 1920x1080 [SAR 1:1 DAR 16:9], "
                      u"25 fps (default)"_s})
        << u"yuv420p tv bt709 bt709 bt709 1920x1080"_s << u"none"_s;
    QTest::newRow("untagged, only the field order")
        << described({u"  Stream #0:0: Video: h264 (High), yuv420p(progressive), 1280x720, "
                      u"25 fps"_s})
        << u"yuv420p - - - - 1280x720"_s << u"none"_s;
    QTest::newRow("JPEG: unknown primaries and transfer")
        << described({u"  Stream #0:0: Video: mjpeg (Baseline), yuvj420p(pc, "
                      u"bt470bg/unknown/unknown), 4000x3000 [SAR 1:1 DAR 4:3], 25 fps"_s})
        << u"yuvj420p pc bt470bg - - 4000x3000"_s << u"none"_s;
    QTest::newRow("PNG: range only")
        << described({u"  Stream #0:0: Video: png, rgb24(pc), 64x64 [SAR 1:1 DAR 1:1], 25 fps"_s})
        << u"rgb24 pc - - - 64x64"_s << u"none"_s;
    QTest::newRow("no parentheses, non-square pixels")
        << described({u"  Stream #0:0: Video: mpeg2video (Main), yuv420p, 720x576 [SAR 64:45 "
                      u"DAR 16:9], 25 fps"_s})
        << u"yuv420p - - - - 720x576"_s << u"none"_s;
    QTest::newRow("cover picture first, the video after it")
        << described({u"  Stream #0:0: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/"
                      u"unknown), 600x600, 90k tbr, 90k tbn (attached pic)"_s,
                      HLG_PHONE})
        << u"yuv420p10le tv bt2020nc bt2020 arib-std-b67 3840x2160"_s << u"none"_s;
    QTest::newRow("sound only") << described({AAC}) << u"- - - - - 0x0"_s << u"stereo"_s;
    QTest::newRow("5.1 sound first, stereo after it")
        << described({HLG_PHONE,
                      u"  Stream #0:1(eng): Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s"_s,
                      AAC})
        << u"yuv420p10le tv bt2020nc bt2020 arib-std-b67 3840x2160"_s << u"5.1(side)"_s;
    QTest::newRow("channels counted, not named")
        << described({u"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 48000 Hz, "
                      u"6 channels, s16, 4608 kb/s"_s})
        << u"- - - - - 0x0"_s << u"6 channels"_s;
    QTest::newRow("streams of another input do not count")
        << described({HLG_PHONE},
                     u"Input #1, wav, from 'music.wav':\n"
                     u"  Stream #1:0: Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s\n"_s)
        << u"yuv420p10le tv bt2020nc bt2020 arib-std-b67 3840x2160"_s << u"none"_s;
    QTest::newRow("Windows line ends")
        << described({HLG_PHONE, AAC}).replace(u"\n"_s, u"\r\n"_s)
        << u"yuv420p10le tv bt2020nc bt2020 arib-std-b67 3840x2160"_s << u"stereo"_s;
    QTest::newRow("nothing described") << u"clip.mp4: Invalid data found when processing input"_s
                                       << u"- - - - - 0x0"_s << u"none"_s;
}

void SourceFactsTest::descriptionGivesTheFirstPictureAndSound()
{
    QFETCH(QString, messages);
    QFETCH(QString, pixels);
    QFETCH(QString, sound);
    const SourceFacts facts = source_facts(messages);
    const auto shown = [](const QString &tag) { return tag.isEmpty() ? u"-"_s : tag; };
    const PictureFacts &p = facts.picture;
    QCOMPARE(QStringList({shown(p.pixel_format),
                          shown(p.range),
                          shown(p.matrix),
                          shown(p.primaries),
                          shown(p.transfer),
                          u"%1x%2"_s.arg(p.width).arg(p.height)})
                 .join(u' '),
             pixels);
    QCOMPARE(facts.has_sound ? facts.sound_layout : u"none"_s, sound);
}

void SourceFactsTest::colourPathFollowsTheTagsAsPlayersReadThem_data()
{
    QTest::addColumn<PictureFacts>("picture");
    QTest::addColumn<ColourPath>("path");

    const auto yuv = [](const QString &matrix, int width, int height) {
        return PictureFacts{u"yuv420p"_s, u"tv"_s, matrix, QString(), QString(), width, height};
    };
    QTest::newRow("BT.709 HD") << yuv(u"bt709"_s, 1920, 1080) << ColourPath::Keep;
    QTest::newRow("untagged 720p: BT.709") << yuv(QString(), 1280, 720) << ColourPath::Keep;
    QTest::newRow("untagged, wide but not tall: BT.709")
        << yuv(QString(), 1280, 544) << ColourPath::Keep;
    QTest::newRow("untagged 1080 tall portrait: BT.709")
        << yuv(QString(), 608, 1080) << ColourPath::Keep;
    QTest::newRow("untagged PAL: BT.601") << yuv(QString(), 720, 576) << ColourPath::Convert;
    QTest::newRow("untagged phone SD: BT.601") << yuv(QString(), 640, 480) << ColourPath::Convert;
    QTest::newRow("BT.601 tagged HD") << yuv(u"smpte170m"_s, 1920, 1080) << ColourPath::Convert;
    QTest::newRow("BT.709 tagged SD") << yuv(u"bt709"_s, 720, 576) << ColourPath::Keep;
    QTest::newRow("a matrix zscale does not know counts as untagged")
        << yuv(u"smpte240m"_s, 1920, 1080) << ColourPath::Keep;
    PictureFacts full = yuv(u"bt709"_s, 1920, 1080);
    full.range = u"pc"_s;
    QTest::newRow("full-range BT.709") << full << ColourPath::Convert;
    QTest::newRow("JPEG") << PictureFacts{u"yuvj420p"_s, u"pc"_s, u"bt470bg"_s, {}, {}, 4000, 3000}
                          << ColourPath::Convert;
    QTest::newRow("PNG") << PictureFacts{u"rgb24"_s, u"pc"_s, {}, {}, {}, 1920, 1080}
                         << ColourPath::Convert;
    QTest::newRow("palette GIF") << PictureFacts{u"pal8"_s, {}, {}, {}, {}, 1920, 1080}
                                 << ColourPath::Convert;
    QTest::newRow("HLG") << PictureFacts{u"yuv420p10le"_s,
                                         u"tv"_s,
                                         u"bt2020nc"_s,
                                         u"bt2020"_s,
                                         u"arib-std-b67"_s,
                                         3840,
                                         2160}
                         << ColourPath::ToneMap;
    QTest::newRow("PQ") << PictureFacts{u"yuv420p10le"_s,
                                        u"tv"_s,
                                        u"bt2020nc"_s,
                                        u"bt2020"_s,
                                        u"smpte2084"_s,
                                        3840,
                                        2160}
                        << ColourPath::ToneMap;
    QTest::newRow("BT.2020 SDR is no HDR") << PictureFacts{u"yuv420p10le"_s,
                                                           u"tv"_s,
                                                           u"bt2020nc"_s,
                                                           u"bt2020"_s,
                                                           u"bt2020-10"_s,
                                                           3840,
                                                           2160}
                                           << ColourPath::Convert;
}

void SourceFactsTest::colourPathFollowsTheTagsAsPlayersReadThem()
{
    QFETCH(PictureFacts, picture);
    QFETCH(ColourPath, path);
    QCOMPARE(colour_path(picture), path);
}

void SourceFactsTest::conversionNamesTheSourceMatrixAndRange_data()
{
    QTest::addColumn<PictureFacts>("picture");
    QTest::addColumn<QString>("filter");

    QTest::newRow("untagged PAL")
        << PictureFacts{u"yuv420p"_s, {}, {}, {}, {}, 720, 576}
        << u"zscale=min=smpte170m:rin=limited:m=bt709:r=limited,format=yuv420p"_s;
    QTest::newRow("BT.601 tagged")
        << PictureFacts{u"yuv420p"_s, u"tv"_s, u"bt470bg"_s, {}, {}, 1920, 1080}
        << u"zscale=min=bt470bg:rin=limited:m=bt709:r=limited,format=yuv420p"_s;
    QTest::newRow("big JPEG without a matrix is BT.601 all the same")
        << PictureFacts{u"yuvj444p"_s, {}, {}, {}, {}, 6000, 4000}
        << u"zscale=min=bt470bg:rin=full:m=bt709:r=limited,format=yuv420p"_s;
    QTest::newRow("PNG: zscale takes RGB as RGB")
        << PictureFacts{u"rgba"_s, u"pc"_s, {}, {}, {}, 100, 100}
        << u"zscale=m=bt709:r=limited,format=yuv420p"_s;
}

void SourceFactsTest::conversionNamesTheSourceMatrixAndRange()
{
    QFETCH(PictureFacts, picture);
    QFETCH(QString, filter);
    QCOMPARE(colour_conversion_filter(picture), filter);
}

TAVIMO_ENGINE_TEST_MAIN(SourceFactsTest)
#include "source_facts_test.moc"
