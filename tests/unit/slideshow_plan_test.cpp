#include "media/plans/concat_list.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/plans/sound_format.h"
#include "tests/support/test_main.h"

#include <QDir>

class SlideshowBuilderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void segmentListQuotesItsPaths_data();
    void segmentListQuotesItsPaths();
    void numbersInNamesAndFades_data();
    void numbersInNamesAndFades();
    void musicArguments_data();
    void musicArguments();
    void joinCopiesTheSegmentsAndTheSound_data();
    void joinCopiesTheSegmentsAndTheSound();
    void pictureRunArgumentsLetterboxAndReadTheLiteralFile_data();
    void pictureRunArgumentsLetterboxAndReadTheLiteralFile();
    void planWritesTheListThenPreparesEncodesAndJoins_data();
    void planWritesTheListThenPreparesEncodesAndJoins();
};

void SlideshowBuilderTest::segmentListQuotesItsPaths_data()
{
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<double>("seconds"); // each segment's
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two segments, backslashes become slashes")
        << texts(
               {"C:\\Temp\\tavimo_k3v9\\segment_001.mp4", "C:\\Temp\\tavimo_k3v9\\segment_002.mp4"})
        << 4.0
        << QByteArray("file 'C:/Temp/tavimo_k3v9/segment_001.mp4'\n"
                      "duration 4.000000\n"
                      "file 'C:/Temp/tavimo_k3v9/segment_002.mp4'\n"
                      "duration 4.000000\n");
    QTest::newRow("folder with an apostrophe")
        << texts({"/tmp/O'Neil/tavimo_a/segment_001.mp4", "/tmp/O'Neil/tavimo_a/segment_002.mp4"})
        << 0.5
        << QByteArray("file '/tmp/O'\\''Neil/tavimo_a/segment_001.mp4'\n"
                      "duration 0.500000\n"
                      "file '/tmp/O'\\''Neil/tavimo_a/segment_002.mp4'\n"
                      "duration 0.500000\n");
    QTest::newRow("non-ASCII folder in UTF-8 without byte-order mark")
        << texts({"/tmp/Zoë/segment_001.mp4", "/tmp/Zoë/segment_002.mp4"}) << 2.0
        << QByteArray("file '/tmp/Zo\xc3\xab/segment_001.mp4'\n"
                      "duration 2.000000\n"
                      "file '/tmp/Zo\xc3\xab/segment_002.mp4'\n"
                      "duration 2.000000\n");
    // Found by fuzzing: "%2" in a folder was replaced by the next value.
    QTest::newRow("percent sign and digit in a folder")
        << texts({"/tmp/100%2done/segment_001.mp4", "/tmp/100%2done/segment_002.mp4"}) << 1.0
        << QByteArray("file '/tmp/100%2done/segment_001.mp4'\n"
                      "duration 1.000000\n"
                      "file '/tmp/100%2done/segment_002.mp4'\n"
                      "duration 1.000000\n");
}

void SlideshowBuilderTest::segmentListQuotesItsPaths()
{
    QFETCH(QStringList, segments);
    QFETCH(double, seconds);
    QFETCH(QByteArray, bytes);
    const SlideshowTimeline timeline =
        slideshow_timeline(2, {seconds, 2 * seconds, std::nullopt}, 0);
    QCOMPARE(segment_list_text(segments, timeline), bytes);
}

void SlideshowBuilderTest::numbersInNamesAndFades_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("fade");
    QTest::addColumn<QString>("seconds"); // as the success message shows them

    QTest::newRow("28") << 28.0 << "28p0"
                        << "afade=t=out:st=26.000:d=2.000"
                        << "28.00";
    QTest::newRow("13.5") << 13.5 << "13p5"
                          << "afade=t=out:st=11.500:d=2.000"
                          << "13.50";
    QTest::newRow("9.96 rounds up") << 9.96 << "10p0"
                                    << "afade=t=out:st=7.960:d=2.000"
                                    << "9.96";
    QTest::newRow("shorter than the fade") << 1.5 << "1p5"
                                           << "afade=t=out:st=0.000:d=1.500"
                                           << "1.50";
    QTest::newRow("exactly the fade") << 2.0 << "2p0"
                                      << "afade=t=out:st=0.000:d=2.000"
                                      << "2.00";
    QTest::newRow("ties to even") << 2.25 << "2p2"
                                  << "afade=t=out:st=0.250:d=2.000"
                                  << "2.25";
    QTest::newRow("ties to even, more decimals") << 2.0625 << "2p1"
                                                 << "afade=t=out:st=0.062:d=2.000"
                                                 << "2.06";
    QTest::newRow("an eighth") << 0.125 << "0p1"
                               << "afade=t=out:st=0.000:d=0.125"
                               << "0.12";
}

void SlideshowBuilderTest::numbersInNamesAndFades()
{
    QFETCH(double, total);
    QFETCH(QString, label);
    QFETCH(QString, fade);
    QFETCH(QString, seconds);
    QCOMPARE(duration_label(total), label);
    QCOMPARE(fade_filter(total), fade);
    QCOMPARE(slideshow_ready_text(3, total, u"/out/x.mp4"_s),
             QStringLiteral("Slideshow ready (3 images, %1 seconds):\n/out/x.mp4").arg(seconds));
    QCOMPARE(slideshow_file_name(label, u"NL"_s, u"20250131_142530"_s),
             QStringLiteral("Tavimo_slideshow_%1s_NL_20250131_142530.mp4").arg(label));
}

void SlideshowBuilderTest::musicArguments_data()
{
    QTest::addColumn<QString>("music");
    QTest::addColumn<double>("total");
    QTest::addColumn<QStringList>("args");

    // Repeated without end, faded out over the end, in the platforms' sound format; the cut
    // ("-t") on the video's last whole frame.
    const auto sound = [](const char *fade, const char *cut) {
        return texts({"-map",
                      "0:a:0",
                      "-vn",
                      "-af",
                      fade,
                      "-c:a",
                      "aac",
                      "-profile:a",
                      "aac_low",
                      "-b:a",
                      "192k",
                      "-t",
                      cut,
                      "-f",
                      "mp4",
                      "/work/sound.m4a"});
    };
    const char *fade_28 =
        "afade=t=out:st=26.000:d=2.000,aformat=sample_rates=48000:channel_layouts=mono|stereo";
    QTest::newRow("music") << "/music/song.mp3" << 28.0
                           << texts({"-stream_loop", "-1", "-i", "/music/song.mp3"}) +
                                  sound(fade_28, "28.000000");
    // 9.96 s is 298.8 frames: the cut falls after 299 whole frames.
    QTest::newRow("music named like an option, total between frames")
        << "-song.mp3" << 9.96
        << texts({"-stream_loop", "-1", "-i"}) +
               QStringList{QDir::currentPath() + u"/-song.mp3"_s} +
               sound("afade=t=out:st=7.960:d=2.000,aformat=sample_rates=48000:channel_layouts="
                     "mono|stereo",
                     "9.966666");
    QTest::newRow("music named like a protocol")
        << "udp:tone.wav" << 28.0
        << texts({"-stream_loop", "-1", "-i"}) +
               QStringList{QDir::currentPath() + u"/udp:tone.wav"_s} + sound(fade_28, "28.000000");
}

void SlideshowBuilderTest::musicArguments()
{
    QFETCH(QString, music);
    QFETCH(double, total);
    QFETCH(QStringList, args);
    QCOMPARE(music_arguments(music, total, u"/work/sound.m4a"_s), args);
}

void SlideshowBuilderTest::joinCopiesTheSegmentsAndTheSound_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QStringList>("streams");

    QTest::newRow("without music") << QString() << texts({"-an"});
    QTest::newRow("with music") << "/work/sound.m4a"
                                << texts(
                                       {"-i", "/work/sound.m4a", "-map", "0:v:0", "-map", "1:a:0"});
}

void SlideshowBuilderTest::joinCopiesTheSegmentsAndTheSound()
{
    QFETCH(QString, sound);
    QFETCH(QStringList, streams);
    const std::optional<QString> given = sound.isEmpty() ? std::nullopt : std::optional(sound);
    QCOMPARE(
        join_arguments(u"/work/segments.txt"_s, given, 9.96, u"/out/show.mp4"_s),
        texts({"-f", "concat", "-safe", "0", "-i", "/work/segments.txt"}) + streams +
            texts({"-c", "copy", "-t", "9.966666", "-movflags", "+faststart", "/out/show.mp4"}));
}

void SlideshowBuilderTest::pictureRunArgumentsLetterboxAndReadTheLiteralFile_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("input");  // as FFmpeg is given it
    QTest::addColumn<QString>("output"); // as FFmpeg is given it

    const QString cwd = QDir::currentPath();
    QTest::newRow("named like an option")
        << u"-holiday.jpg"_s << u"/tmp/tavimo_x/image_001.png"_s << cwd + u"/-holiday.jpg"_s
        << u"/tmp/tavimo_x/image_001.png"_s;
    QTest::newRow("named like a numbered sequence, in a folder like one")
        << u"/pics/100%done/p%d.png"_s << u"/tmp/t%dx/image_001.png"_s
        << u"/pics/100%done/p%d.png"_s << u"/tmp/t%dx/image_001.png"_s;
    QTest::newRow("relative, named like a protocol")
        << u"rtp:p.png"_s << u"work/image_002.png"_s << cwd + u"/rtp:p.png"_s
        << cwd + u"/work/image_002.png"_s;
}

void SlideshowBuilderTest::pictureRunArgumentsLetterboxAndReadTheLiteralFile()
{
    QFETCH(QString, picture);
    QFETCH(QString, prepared);
    QFETCH(QString, input);
    QFETCH(QString, output);
    // The pipe reader takes one file by its content; "-update 1" writes one literal file.
    QCOMPARE(picture_run_arguments(picture, prepared),
             texts({"-threads", "1", "-filter_threads", "1", "-f", "image2pipe", "-i"})
                 << input
                 << texts({"-vf",
                           "scale='iw*max(1,sar)':'ih/min(1,sar)',"
                           "scale=1920:1080:force_original_aspect_ratio=decrease,"
                           "pad=1920:1080:(ow-iw)/2:(oh-ih)/2:black,setsar=1",
                           "-frames:v",
                           "1",
                           "-threads",
                           "1",
                           "-compression_level",
                           "0",
                           "-update",
                           "1"})
                 << output);
}

void SlideshowBuilderTest::planWritesTheListThenPreparesEncodesAndJoins_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("whats"); // of each picture's step
    QTest::addColumn<QStringList>("briefs");

    QTest::newRow("two pictures in two folders")
        << texts({"/p/a.jpg", "/q/b c.png"})
        << texts(
               {"Picture could not be prepared:\na.jpg", "Picture could not be prepared:\nb c.png"})
        << texts(
               {"Picture could not be prepared: a.jpg", "Picture could not be prepared: b c.png"});
    QTest::newRow("a name with %d") << texts({"/p/x%d.jpg", "/p/y.jpg", "/p/z.jpg"})
                                    << texts({"Picture could not be prepared:\nx%d.jpg",
                                              "Picture could not be prepared:\ny.jpg",
                                              "Picture could not be prepared:\nz.jpg"})
                                    << texts({"Picture could not be prepared: x%d.jpg",
                                              "Picture could not be prepared: y.jpg",
                                              "Picture could not be prepared: z.jpg"});
}

void SlideshowBuilderTest::planWritesTheListThenPreparesEncodesAndJoins()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, whats);
    QFETCH(QStringList, briefs);
    const SlideshowTiming timing{2.0, 2.0 * pictures.size(), std::nullopt};
    const FfmpegPlan plan =
        plan_slideshow(pictures, timing, std::nullopt, u"/work"_s, u"/out/show.mp4"_s);
    // The pictures, their segments, the join.
    QCOMPARE(plan.stages.size(), 3);
    const QList<FfmpegStep> &prepare = plan.stages.first().steps;
    QCOMPARE(prepare.size(), pictures.size());
    QStringList prepared;
    QStringList shown_whats;
    QStringList shown_briefs;
    for (const FfmpegStep &step : prepare) {
        prepared << step.output;
        shown_whats << step.what;
        shown_briefs << step.what_brief;
        QCOMPARE(step.label, u"Preparing pictures"_s);
    }
    QCOMPARE(prepared.first(), u"/work/image_001.png"_s);
    QCOMPARE(shown_whats, whats);
    QCOMPARE(shown_briefs, briefs);
    // The list is a file of the plan, naming the segments as the second stage encodes them.
    QStringList segments;
    for (const FfmpegStep &step : plan.stages[1].steps)
        segments << step.output;
    QCOMPARE(segments.size(), pictures.size());
    QCOMPARE(segments.first(), u"/work/segment_001.mp4"_s);
    QCOMPARE(plan.files.size(), 1);
    QCOMPARE(plan.files.first().path, u"/work/segments.txt"_s);
    QCOMPARE(plan.files.first().content,
             segment_list_text(segments, slideshow_timeline(int(pictures.size()), timing, 0)));
    QCOMPARE(plan.files.first().what, u"The list of pictures could not be written"_s);
    QCOMPARE(plan.stages.last().steps.size(), 1);
    const FfmpegStep &encode = plan.stages.last().steps.first();
    QCOMPARE(encode.output, u"/out/show.mp4"_s);
    QCOMPARE(encode.arguments.at(encode.arguments.indexOf(u"-i"_s) + 1), u"/work/segments.txt"_s);
    QCOMPARE(encode.expected_seconds, timing.total_duration);
    QCOMPARE(encode.what,
             u"The video could not be created. Please verify the selected pictures and music "
             u"file, then try again."_s);
    QCOMPARE(encode.what_brief, u"The slideshow could not be made"_s);
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowBuilderTest)
#include "slideshow_plan_test.moc"
