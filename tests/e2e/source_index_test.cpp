#include "media/reading/media_probe.h"
#include "media/reading/mp4_index.h"
#include "tests/support/command_world.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The real FFmpeg's probe of `file`, as MediaProbe runs it: its messages and its listing.
struct Probed
{
    QByteArray messages;
    QByteArray listing;
};

Probed probed(const QString &file)
{
    QProcess process;
    process.start(TestWorld::real_ffmpeg(), media_probe_arguments(file));
    process.waitForFinished(60000);
    return {process.readAllStandardError(), process.readAllStandardOutput()};
}

// How a test clip is made: one second of a 160x120 test pattern at 10 frames a second (unless
// `picture` says otherwise) and a tone, with `options` before the output and `picture_options`
// and `sound_options` before either input.
struct Making
{
    QStringList options;
    QString picture = QStringLiteral("testsrc2=s=160x120:r=10:d=1");
    QStringList picture_options{};
    QStringList sound_options{};
};

QString made(const QString &folder, const QString &name, const Making &making)
{
    const QString path = folder + u'/' + name;
    const QStringList lavfi{u"-f"_s, u"lavfi"_s, u"-i"_s};
    run_tool(TestWorld::real_ffmpeg(),
             QStringList{u"-y"_s, u"-v"_s, u"error"_s} + making.picture_options + lavfi +
                 QStringList{making.picture} + making.sound_options + lavfi +
                 QStringList{u"sine=f=440:d=1:sample_rate=48000"_s} + making.options +
                 QStringList{path});
    return path;
}

QStringList x264(const QStringList &more = {})
{
    return QStringList{u"-c:v"_s, u"libx264"_s} + more;
}

// Moments spread over a clip of `seconds`, between frames, on them and past the last.
QList<double> moments(double seconds)
{
    QList<double> at;
    for (double t = 0; t < seconds + 0.2; t += seconds / 13)
        at << t;
    return at << 0.1 << 0.5 << seconds - 0.01;
}

// A folder that holds an "ffmpeg" which notes every run in `runs` and then is the real one.
QString logging_ffmpeg(const QString &folder, const QString &runs)
{
    const QString path = folder + u"/ffmpeg"_s;
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\nexec '%2' \"$@\"\n")
                     .arg(runs, TestWorld::real_ffmpeg())
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Making)

// An MP4's or MOV's own index, read in place of FFmpeg's probe, says what the probe says, and
// everything it does not follow is left to the probe.
class SourceIndexEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void indexSaysWhatTheProbeSays_data();
    void indexSaysWhatTheProbeSays();
    void otherSourcesAreLeftToTheProbe_data();
    void otherSourcesAreLeftToTheProbe();
    void commandLineRunsOnlyWhatTheIndexCannotSay_data();
    void commandLineRunsOnlyWhatTheIndexCannotSay();

private:
    TestWorld m_world;
};

void SourceIndexEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!qEnvironmentVariable("TAVIMO_PROGRAM").isEmpty());
}

void SourceIndexEndToEndTest::indexSaysWhatTheProbeSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Making>("making");
    const QStringList shortest{u"-shortest"_s};
    QTest::newRow("B-frames, an edit list and AAC") << u"b.mp4"_s << Making{x264(shortest)};
    QTest::newRow("no B-frames, no sound")
        << u"i.mp4"_s << Making{x264({u"-bf"_s, u"0"_s, u"-an"_s})};
    // The picture then starts two frames in, with its first B-frames' offsets.
    QTest::newRow("B-frames without an edit list, with sound")
        << u"noedit.mp4"_s << Making{x264({u"-shortest"_s, u"-use_editlist"_s, u"0"_s})};
    QTest::newRow("B-frames without an edit list, no sound")
        << u"noedit_silent.mp4"_s << Making{x264({u"-an"_s, u"-use_editlist"_s, u"0"_s})};
    QTest::newRow("a MOV") << u"q.mov"_s << Making{x264(shortest)};
    QTest::newRow("29.97 frames a second, stereo, index first")
        << u"ntsc.mp4"_s
        << Making{x264({u"-ac"_s, u"2"_s, u"-movflags"_s, u"+faststart"_s}),
                  u"testsrc2=s=160x120:r=30000/1001:d=2"_s};
    QTest::newRow("full range") << u"full.mp4"_s << Making{x264({u"-pix_fmt"_s, u"yuvj420p"_s})};
    QTest::newRow("BT.709 tags and range") << u"709.mp4"_s
                                           << Making{x264({u"-colorspace"_s,
                                                           u"bt709"_s,
                                                           u"-color_primaries"_s,
                                                           u"bt709"_s,
                                                           u"-color_trc"_s,
                                                           u"bt709"_s,
                                                           u"-color_range"_s,
                                                           u"tv"_s})};
    QTest::newRow("BT.601 tags, all three alike") << u"601.mp4"_s
                                                  << Making{x264({u"-colorspace"_s,
                                                                  u"smpte170m"_s,
                                                                  u"-color_primaries"_s,
                                                                  u"smpte170m"_s,
                                                                  u"-color_trc"_s,
                                                                  u"smpte170m"_s})};
    QTest::newRow("10-bit 4:2:2 HLG") << u"hlg.mp4"_s
                                      << Making{x264({u"-pix_fmt"_s,
                                                      u"yuv422p10le"_s,
                                                      u"-colorspace"_s,
                                                      u"bt2020nc"_s,
                                                      u"-color_primaries"_s,
                                                      u"bt2020"_s,
                                                      u"-color_trc"_s,
                                                      u"arib-std-b67"_s})};
    QTest::newRow("a size the macroblocks crop")
        << u"crop.mp4"_s << Making{x264(), u"testsrc2=s=150x98:r=25:d=1"_s};
    QTest::newRow("interlaced") << u"fields.mp4"_s
                                << Making{x264({u"-flags"_s, u"+ildct+ilme"_s}),
                                          u"testsrc2=s=160x120:r=25:d=1"_s};
    QTest::newRow("scaling lists")
        << u"cqm.mp4"_s << Making{x264({u"-x264-params"_s, u"cqm=jvt"_s})};
    QTest::newRow("one keyframe in three seconds")
        << u"gop.mp4"_s << Making{x264({u"-g"_s, u"300"_s}), u"testsrc2=s=160x120:r=30:d=3"_s};
    QTest::newRow("a picture that starts after its sound")
        << u"late.mp4"_s
        << Making{x264(), u"testsrc2=s=160x120:r=10:d=1"_s, {u"-itsoffset"_s, u"0.5"_s}};
}

void SourceIndexEndToEndTest::indexSaysWhatTheProbeSays()
{
    QFETCH(QString, name);
    QFETCH(Making, making);
    const QString file = made(m_world.cwd(), name, making);
    const Probed probe = probed(file);
    const MediaFacts expected = media_facts(probe.messages, probe.listing);
    QVERIFY(expected.seconds);

    const std::optional<IndexedSource> indexed = indexed_source_of(file);
    QVERIFY(indexed);
    const MediaFacts &facts = indexed->facts;
    QCOMPARE(facts.seconds, expected.seconds);
    QCOMPARE(facts.frame_rate, expected.frame_rate);
    const PictureFacts &want = expected.source.picture;
    const PictureFacts &got = facts.source.picture;
    QCOMPARE(got.pixel_format, want.pixel_format);
    QCOMPARE(got.range, want.range);
    QCOMPARE(got.matrix, want.matrix);
    QCOMPARE(got.primaries, want.primaries);
    QCOMPARE(got.transfer, want.transfer);
    QCOMPARE(QSize(got.width, got.height), QSize(want.width, want.height));
    QCOMPARE(facts.source.has_sound, expected.source.has_sound);
    QCOMPARE(facts.source.sound_layout, expected.source.sound_layout);
    QVERIFY(!facts.unopened);

    // Every seek lands where the probe's listing would have sent it.
    const QString messages = QString::fromUtf8(probe.messages);
    for (const double at : moments(*expected.seconds)) {
        const std::optional<FrameTimes> listed =
            frame_times_in_listing(messages, probe.listing, at);
        const FrameSeek want_seek = frame_seek(listed, at, 0);
        const FrameSeek got_seek = frame_seek(indexed->times, at, 0);
        QVERIFY2(
            got_seek.frame == want_seek.frame && got_seek.input == want_seek.input &&
                got_seek.tolerance == want_seek.tolerance && got_seek.origin == want_seek.origin,
            qPrintable(
                u"at %1: frame %2 against %3"_s.arg(at).arg(got_seek.frame).arg(want_seek.frame)));
    }
    // Every frame and keyframe, at the same times (the clip is short enough that a listing
    // around its end holds all of it).
    const std::optional<FrameTimes> listed =
        frame_times_in_listing(messages, probe.listing, *expected.seconds);
    QVERIFY(listed);
    QCOMPARE(indexed->times.frames, listed->frames);
    QCOMPARE(indexed->times.keyframes, listed->keyframes);
    QCOMPARE(indexed->times.origin, listed->origin);
    QVERIFY(indexed->times.seek_trusted);
}

void SourceIndexEndToEndTest::otherSourcesAreLeftToTheProbe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Making>("making");
    QTest::newRow("MPEG-TS") << u"t.ts"_s << Making{x264()};
    QTest::newRow("Matroska") << u"m.mkv"_s << Making{x264()};
    QTest::newRow("HEVC") << u"h.mp4"_s << Making{{u"-c:v"_s, u"libx265"_s}};
    QTest::newRow("5.1 sound") << u"six.mp4"_s << Making{x264({u"-ac"_s, u"6"_s})};
    QTest::newRow("MP3 sound") << u"mp3.mp4"_s << Making{x264({u"-c:a"_s, u"libmp3lame"_s})};
    QTest::newRow("sound that starts late (an empty edit)")
        << u"late.mp4"_s
        << Making{x264(), u"testsrc2=s=160x120:r=10:d=1"_s, {}, {u"-itsoffset"_s, u"0.5"_s}};
    QTest::newRow("a timecode track")
        << u"tc.mov"_s << Making{x264({u"-timecode"_s, u"01:00:00:00"_s})};
    QTest::newRow("an index cut short")
        << u"cut.mp4"_s << Making{x264({u"-movflags"_s, u"+faststart"_s})};
    QTest::newRow("text under an MP4's name") << u"text.mp4"_s << Making{};
}

void SourceIndexEndToEndTest::otherSourcesAreLeftToTheProbe()
{
    QFETCH(QString, name);
    QFETCH(Making, making);
    const QString file = m_world.cwd() + u'/' + name;
    if (name == u"text.mp4") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a video\n");
    } else {
        made(m_world.cwd(), name, making);
    }
    if (name == u"cut.mp4") {
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::ReadWrite));
        // The index comes first, after the file type: half of it is gone.
        QVERIFY(cut.resize(600));
    }
    QVERIFY(QFileInfo(file).size() > 0);
    QVERIFY(!indexed_source_of(file));
}

void SourceIndexEndToEndTest::commandLineRunsOnlyWhatTheIndexCannotSay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("runs");
    const QStringList preview{
        u"preview"_s, u"16x9"_s, u"{clip}"_s, u"--at"_s, u"1.25"_s, u"--output"_s, u"look.png"_s};
    const QStringList trimmed{u"export"_s,
                              u"16x9"_s,
                              u"{clip}"_s,
                              u"--start"_s,
                              u"0.75"_s,
                              u"--end"_s,
                              u"1.5"_s,
                              u"--output"_s,
                              u"out"_s};
    // An MP4's index says all: only the frame, or the encode, runs.
    QTest::newRow("preview of an MP4") << u"c.mp4"_s << preview << 1;
    QTest::newRow("trimmed export of an MP4") << u"c.mp4"_s << trimmed << 1;
    // An MPEG-TS is probed first; the export then describes it and reads the frames' times
    // from the probe's listing.
    QTest::newRow("preview of an MPEG-TS") << u"c.ts"_s << preview << 2;
    QTest::newRow("trimmed export of an MPEG-TS") << u"c.ts"_s << trimmed << 3;
}

void SourceIndexEndToEndTest::commandLineRunsOnlyWhatTheIndexCannotSay()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(int, runs);
    CommandWorld command;
    const QString clip = made(command.world.cwd(),
                              name,
                              Making{x264({u"-g"_s, u"10"_s}), u"testsrc2=s=160x120:r=10:d=2"_s});
    const QString log = command.world.root() + u"/runs.txt"_s;
    QVERIFY(!logging_ffmpeg(command.world.cwd(), log).isEmpty());
    arguments.replaceInStrings(u"{clip}"_s, clip);
    const Ended ended = command.run(arguments);
    QCOMPARE(ended.status, 0);
    QFile noted(log);
    QVERIFY(noted.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = noted.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), runs);
    const bool previewed = arguments.first() == u"preview";
    QVERIFY(previewed ? QFileInfo(command.world.cwd() + u"/look.png"_s).size() > 0
                      : !QDir(command.out).entryList({u"*.mp4"_s}).isEmpty());
}

TAVIMO_ENGINE_TEST_MAIN(SourceIndexEndToEndTest)
#include "source_index_test.moc"
