#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

// Every output's sound is AAC-LC at 48 kHz; mono stays mono, more channels become stereo.
// Even loudness brings it to the asked LUFS in two passes, its true peak at most -1 dBTP.

namespace {

// A 1000 Hz tone 9 dB under FFmpeg's default level: about -30 LUFS in mono.
const QString QUIET_TONE = u"sine=frequency=1000:sample_rate=%1:duration=%2,volume=-9dB"_s;

// A small clip with `sound` (a lavfi graph) encoded as `codec`, or no sound for "".
void make_clip_with_sound(const QString &path, const QString &sound, double seconds)
{
    QStringList args{u"-v"_s,
                     u"error"_s,
                     u"-f"_s,
                     u"lavfi"_s,
                     u"-i"_s,
                     u"testsrc2=s=160x120:r=10:d=%1"_s.arg(seconds)};
    if (!sound.isEmpty())
        args << u"-f"_s << u"lavfi"_s << u"-i"_s << sound << u"-c:a"_s << u"aac"_s << u"-b:a"_s
             << u"256k"_s << u"-shortest"_s;
    run_tool(TestWorld::real_ffmpeg(), args + QStringList{u"-c:v"_s, u"libx264"_s, path});
}

void make_sound(const QString &path, const QString &sound)
{
    run_tool(TestWorld::real_ffmpeg(),
             {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, sound, path});
}

} // namespace

class SoundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void soundIsAacLcAt48kHz_data();
    void soundIsAacLcAt48kHz();
    void evenLoudnessReachesTheTarget_data();
    void evenLoudnessReachesTheTarget();
    void evenLoudnessOfAVideoWithoutSound();
};

void SoundTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
}

void SoundTest::soundIsAacLcAt48kHz_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("as_music"); // under a slideshow rather than in a video
    QTest::addColumn<int>("channels");

    const QString tone = u"sine=frequency=440:sample_rate=44100:duration=1"_s;
    QTest::newRow("44.1 kHz mono video") << tone << false << 1;
    QTest::newRow("5.1 video") << tone + u",pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0"_s << false
                               << 2;
    QTest::newRow("32 kHz stereo video")
        << u"sine=frequency=440:sample_rate=32000:duration=1,pan=stereo|c0=c0|c1=c0"_s << false
        << 2;
    QTest::newRow("44.1 kHz mono music") << tone << true << 1;
    QTest::newRow("5.1 music") << tone + u",pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0"_s << true
                               << 2;
}

void SoundTest::soundIsAacLcAt48kHz()
{
    QFETCH(QString, sound);
    QFETCH(bool, as_music);
    QFETCH(int, channels);
    CommandWorld w;
    Ended ended;
    if (as_music) {
        make_sound(w.world.cwd() + u"/music.wav"_s, sound);
        w.picture(u"a.png"_s, u"red"_s);
        w.picture(u"b.png"_s, u"blue"_s);
        ended = w.run({u"slideshow"_s,
                       u"a.png"_s,
                       u"b.png"_s,
                       u"--music"_s,
                       u"music.wav"_s,
                       u"--total"_s,
                       u"2"_s,
                       u"--output"_s,
                       w.out});
    } else {
        make_clip_with_sound(w.world.cwd() + u"/clip.mp4"_s, sound, 1);
        ended = w.run({u"export"_s, u"1x1"_s, u"clip.mp4"_s, u"--output"_s, w.out});
    }
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out.size(), 1);
    const SoundFacts facts = probe_sound(ended.out.first());
    QCOMPARE(facts.codec, u"aac LC"_s);
    QCOMPARE(facts.sample_rate, 48000);
    QCOMPARE(facts.channels, channels);
}

void SoundTest::evenLoudnessReachesTheTarget_data()
{
    QTest::addColumn<bool>("as_music");
    QTest::addColumn<QString>("channels"); // what pan makes of the quiet tone, or "" for mono
    QTest::addColumn<double>("source_lufs");
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<double>("lufs"); // what the output measures, within 1 LU

    // The tone in all six channels: its stereo mixdown is 3 LU louder than its six channels
    // measure, so a loudness set before the mixdown comes out at -11 for -14.
    const QString surround = u",pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0"_s;
    const QStringList at_14{u"--loudness"_s, u"-14"_s};
    QTest::newRow("video at -14") << false << QString() << -30.0 << at_14 << -14.0;
    QTest::newRow("video at -23") << false << QString() << -30.0 << QStringList{u"--loudness=-23"_s}
                                  << -23.0;
    QTest::newRow("video as it is") << false << QString() << -30.0 << QStringList() << -30.0;
    QTest::newRow("5.1 video at -14") << false << surround << -22.5 << at_14 << -14.0;
    QTest::newRow("music at -14") << true << QString() << -30.0 << at_14 << -14.0;
    QTest::newRow("music as it is") << true << QString() << -30.0 << QStringList() << -30.0;
    QTest::newRow("5.1 music at -14") << true << surround << -22.5 << at_14 << -14.0;
}

void SoundTest::evenLoudnessReachesTheTarget()
{
    QFETCH(bool, as_music);
    QFETCH(QString, channels);
    QFETCH(double, source_lufs);
    QFETCH(QStringList, option);
    QFETCH(double, lufs);
    CommandWorld w;
    Ended ended;
    if (as_music) {
        const QString music = w.world.cwd() + u"/music.wav"_s;
        make_sound(music, QUIET_TONE.arg(u"44100"_s, u"6"_s) + channels);
        QVERIFY(std::abs(measure_loudness(music).integrated - source_lufs) <= 1);
        w.picture(u"a.png"_s, u"red"_s);
        w.picture(u"b.png"_s, u"blue"_s);
        // Long enough that the fade-out of the last 2 s hardly moves the whole's loudness.
        ended = w.run(QStringList{u"slideshow"_s,
                                  u"a.png"_s,
                                  u"b.png"_s,
                                  u"--music"_s,
                                  music,
                                  u"--total"_s,
                                  u"12"_s,
                                  u"--output"_s,
                                  w.out} +
                      option);
    } else {
        const QString clip = w.world.cwd() + u"/clip.mp4"_s;
        make_clip_with_sound(clip, QUIET_TONE.arg(u"48000"_s, u"6"_s) + channels, 6);
        QVERIFY(std::abs(measure_loudness(clip).integrated - source_lufs) <= 1);
        ended = w.run(QStringList{u"export"_s, u"1x1"_s, clip, u"--output"_s, w.out} + option);
    }
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out.size(), 1);
    QCOMPARE(probe_sound(ended.out.first()).channels, channels.isEmpty() ? 1 : 2);
    const LoudnessReading reading = measure_loudness(ended.out.first());
    QVERIFY(reading.read);
    QVERIFY2(std::abs(reading.integrated - lufs) <= 1,
             qPrintable(u"%1 LUFS"_s.arg(reading.integrated)));
    QVERIFY2(reading.true_peak <= -1.0, qPrintable(u"%1 dBTP"_s.arg(reading.true_peak)));
    // The measuring pass is a step of its own in the progress.
    QCOMPARE(ended.err.contains(u"Measuring the loudness"_s), !option.isEmpty());
}

void SoundTest::evenLoudnessOfAVideoWithoutSound()
{
    CommandWorld w;
    make_clip_with_sound(w.world.cwd() + u"/silent.mp4"_s, QString(), 1);
    const Ended ended = w.run(
        {u"export"_s, u"1x1"_s, u"silent.mp4"_s, u"--loudness"_s, u"-14"_s, u"--output"_s, w.out});
    QCOMPARE(ended.status, 0);
    QCOMPARE(ended.out.size(), 1);
    QCOMPARE(stream_summary(ended.out.first()).filter(u"audio:"_s), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(SoundTest)
#include "sound_test.moc"
