#include "media/reading/media_facts.h"

#include "tests/support/test_main.h"

#include <cmath>
#include <optional>

class MediaFactsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void factsAreReadFromFfmpegsMessages_data();
    void factsAreReadFromFfmpegsMessages();
    void clipLengthIsWhereItsPictureEnds_data();
    void clipLengthIsWhereItsPictureEnds();
};

void MediaFactsTest::factsAreReadFromFfmpegsMessages_data()
{
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<double>("seconds");    // negative: not stated
    QTest::addColumn<double>("frame_rate"); // negative: not stated

    const QByteArray clip = "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
                            "  Duration: 00:01:02.50, start: 0.000000, bitrate: 1000 kb/s\n"
                            "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                            "yuv420p(progressive), 1920x1080 [SAR 1:1 DAR 16:9], 900 kb/s, "
                            "29.97 fps, 29.97 tbr, 30k tbn (default)\n"
                            "  Stream #0:1[0x2](und): Audio: aac (LC), 48000 Hz, stereo\n"
                            "At least one output file must be specified\n";
    QTest::newRow("a clip") << clip << 62.5 << 29.97;
    QTest::newRow("lines ended by CR LF")
        << QByteArray(clip).replace("\n", "\r\n") << 62.5 << 29.97;
    QTest::newRow("music with a cover picture")
        << QByteArray("Input #0, mp3, from 'song.mp3':\n"
                      "  Duration: 00:03:10.02, start: 0.025057, bitrate: 128 kb/s\n"
                      "  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s\n"
                      "  Stream #0:1: Video: png, rgb24(pc), 64x64, 90k tbr, 90k tbn "
                      "(attached pic)\n")
        << 190.02 << -1.0;
    QTest::newRow("a cover before the video")
        << QByteArray("  Duration: 00:00:05.00, start: 0.000000, bitrate: 1 kb/s\n"
                      "  Stream #0:0: Video: mjpeg, yuvj420p, 64x64, 25 fps, 90k tbn (attached "
                      "pic)\n"
                      "  Stream #0:1: Video: h264 (High), yuv420p, 160x120, 10 fps, 10 tbr\n")
        << 5.0 << 10.0;
    QTest::newRow("a length not known")
        << QByteArray("  Duration: N/A, bitrate: N/A\n"
                      "  Stream #0:0: Video: png, rgb24(pc), 64x36, 25 tbr, 25 tbn\n")
        << -1.0 << -1.0;
    QTest::newRow("an output's lines do not count")
        << QByteArray("  Duration: 00:00:01.00, start: 0.000000\n"
                      "Output #0, mp4, to 'out.mp4':\n"
                      "  Duration: 00:00:09.00\n"
                      "  Stream #0:0: Video: h264, yuv420p, 160x120, 60 fps\n")
        << 1.0 << -1.0;
    QTest::newRow("a file FFmpeg cannot read")
        << QByteArray("clip.mp4: Invalid data found when processing input\n") << -1.0 << -1.0;
    QTest::newRow("nothing") << QByteArray() << -1.0 << -1.0;
}

void MediaFactsTest::factsAreReadFromFfmpegsMessages()
{
    QFETCH(QByteArray, messages);
    QFETCH(double, seconds);
    QFETCH(double, frame_rate);
    const MediaFacts facts = media_facts(messages);
    QCOMPARE(facts.seconds, seconds < 0 ? std::nullopt : std::optional(seconds));
    QCOMPARE(facts.frame_rate, frame_rate < 0 ? std::nullopt : std::optional(frame_rate));
}

void MediaFactsTest::clipLengthIsWhereItsPictureEnds_data()
{
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<double>("seconds"); // negative: not known

    const QByteArray header = "#format: frame checksums\n#version: 2\n#hash: CRC32\n"
                              "#tb 0: 1/1000\n#media_type 0: video\n#codec_id 0: h264\n"
                              "#dimensions 0: 64x36\n#sar 0: 1/1\n"
                              "#stream#, dts,        pts, duration,     size, hash\n";
    // Ten frames a second, the last shown from 14.9 s to 15 s; B-frames put the last time
    // before the end of the listing.
    const QByteArray ten_seconds_from_five = header +
                                             "0,       4800,       5000,      100,      900, "
                                             "0x1, F=0x0\n"
                                             "0,      14600,      14900,      100,       59, "
                                             "0x2, F=0x0\n"
                                             "0,      14700,      14800,      100,       65, "
                                             "0x3, F=0x0\n";
    QTest::newRow("an offset before the picture does not count")
        << QByteArray("  Duration: 00:00:15.00, start: 5.000000, bitrate: 54 kb/s\n")
        << ten_seconds_from_five << 10.0;
    QTest::newRow("sound that starts first counts from its start")
        << QByteArray("  Duration: 00:00:15.00, start: 4.977000, bitrate: 54 kb/s\n")
        << ten_seconds_from_five << 10.023;
    QTest::newRow("sound longer than the picture does not count")
        << QByteArray("  Duration: 00:00:08.00, start: 0.000000, bitrate: 79 kb/s\n")
        << QByteArray("#tb 0: 1/10240\n"
                      "0,          0,          0,     1024,      900, 0x1, F=0x1\n"
                      "0,      48128,      50176,     1024,       51, 0x2, F=0x0\n")
        << 5.0;
    QTest::newRow("a frame without a length lasts as long as the others")
        << QByteArray("  Duration: 00:00:05.02, start: 1.400000, bitrate: 157 kb/s\n")
        << QByteArray("#tb 0: 1/90000\n"
                      "0,     126000,     126000,     3000,      900, 0x1, F=0x1\n"
                      "0,     570000,     573000,        0,       31, 0x2, F=0x0\n")
        << 5.0;
    QTest::newRow("no start stated: from the first frame")
        << QByteArray("  Duration: N/A, bitrate: N/A\n") << ten_seconds_from_five << 10.0;
    QTest::newRow("no frames listed: the file's length")
        << QByteArray("  Duration: 00:00:08.00, start: 0.000000, bitrate: 79 kb/s\n") << header
        << 8.0;
    QTest::newRow("frames without times: the file's length")
        << QByteArray("  Duration: 00:00:08.00, start: 0.000000, bitrate: 79 kb/s\n")
        << QByteArray("#tb 0: 1/1000\n0, -9223372036854775808, -9223372036854775808, 40, 9, "
                      "0x1\n")
        << 8.0;
    QTest::newRow("frames without their units: the file's length")
        << QByteArray("  Duration: 00:00:08.00, start: 0.000000, bitrate: 79 kb/s\n")
        << QByteArray("0,          0,          0,     1024,      900, 0x1, F=0x1\n") << 8.0;
    QTest::newRow("neither") << QByteArray() << QByteArray() << -1.0;
}

void MediaFactsTest::clipLengthIsWhereItsPictureEnds()
{
    QFETCH(QByteArray, messages);
    QFETCH(QByteArray, listing);
    QFETCH(double, seconds);
    const std::optional<double> found = media_facts(messages, listing).seconds;
    QCOMPARE(found.has_value(), seconds >= 0);
    if (found)
        QVERIFY2(std::abs(*found - seconds) < 1e-9, qPrintable(QString::number(*found, 'f', 9)));
}

TAVIMO_ENGINE_TEST_MAIN(MediaFactsTest)
#include "media_facts_test.moc"
