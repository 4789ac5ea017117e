#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QLabel>
#include <QSlider>

namespace {

// The runs that write into the output folder, as the plans wrote them: the exports', not the
// preview's nor the probe of the video.
QList<QStringList> export_runs(const TestWindow &window)
{
    QList<QStringList> runs;
    for (const QStringList &run : window.fake->plan_runs()) {
        if (run.last().startsWith(window.out))
            runs << run;
    }
    return runs;
}

// The options before "-i" of a run: where it seeks and how long it keeps.
QStringList before_input(const QStringList &run)
{
    return run.mid(1, run.indexOf(u"-i"_s) - 1);
}

void export_with(TestWindow &window, const QString &format)
{
    if (format == u"all"_s)
        window.app.export_all_formats();
    else
        window.app.export_format(format);
    QVERIFY(jobs_end(window.app));
}

} // namespace

class ExportRangeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startAndEndReachTheExportsFfmpegRuns_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("seek");
        QTest::newRow("whole clip, the runs of before")
            << u"16x9"_s << u""_s << u" "_s << QStringList();
        QTest::newRow("2 s to 0:05")
            << u"9x16"_s << u"2"_s << u"0:05"_s << texts({"-ss", "2.000000", "-t", "3.000000"});
        // The fake FFmpeg prints no frame times: a Start inside a frame goes back to the frame
        // of the 25 fps its description states.
        QTest::newRow("from 1:00.5 to the end")
            << u"1x1"_s << u"1:00.5"_s << u""_s << texts({"-ss", "60.480000"});
        QTest::newRow("from the beginning to 4 s")
            << u"4x5"_s << u""_s << u"4"_s << texts({"-t", "4.000000"});
        QTest::newRow("every format cut the same")
            << u"all"_s << u"0:02.250"_s << u"7"_s << texts({"-ss", "2.240000", "-t", "4.760000"});
    }

    // The thumbnail is made from its picture as ever; each video keeps the range.
    void startAndEndReachTheExportsFfmpegRuns()
    {
        QFETCH(QString, format);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, seek);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.app.formats_at_a_time = 1;
        window.app.video_path.set(window.video);
        window.app.thumbnail_path.set(window.picture);
        window.app.trim_start.set(start);
        window.app.trim_end.set(end);
        export_with(window, format);
        const QList<QStringList> runs = export_runs(window);
        QCOMPARE(runs.size(), format == u"all"_s ? 8 : 2);
        for (const QStringList &run : runs) {
            const bool video = run.last().endsWith(u".mp4"_s);
            QCOMPARE(before_input(run), video ? seek : texts({"-f", "image2pipe"}));
        }
        QCOMPARE(window.desktop->entries(u"warning: "_s), QStringList());
    }

    void badRangesAreToldAndNothingRuns_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a time")
            << u"16x9"_s << u"abc"_s << u""_s
            << u"The Start \"abc\" is not a time: "_s + expected::TIME_FORMS;
        QTest::newRow("a comma") << u"1x1"_s << u""_s << u"1,5"_s
                                 << u"The End \"1,5\" is not a time: "_s + expected::TIME_FORMS;
        QTest::newRow("negative") << u"9x16"_s << u""_s << u"-1"_s
                                  << u"The End cannot be before the clip's beginning (0:00)."_s;
        QTest::newRow("End before Start")
            << u"16x9"_s << u"5"_s << u"0:03"_s
            << u"The End (0:03.000) must come after the Start (0:05.000)."_s;
        QTest::newRow("End past the clip")
            << u"all"_s << u""_s << u"12"_s
            << u"The End (0:12.000) is past the clip's end (0:10.000)."_s;
        QTest::newRow("Start at the clip's end")
            << u"4x5"_s << u"10"_s << u""_s
            << u"The Start (0:10.000) must come before the clip's end (0:10.000)."_s;
        // FFmpeg would read a cut this short as none and export the rest of the clip.
        QTest::newRow("End microseconds after Start, no frame rate known")
            << u"1x1"_s << u"2"_s << u"2.00001"_s
            << u"The End (0:02.000) is too close to the Start (0:02.000): the shortest range is "
               u"0:00.001."_s;
    }

    // Checked against the length the window learnt of the shown video, before any export run.
    void badRangesAreToldAndNothingRuns()
    {
        QFETCH(QString, format);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        qputenv("FAKE_FFMPEG_DURATION_US", "10000000");
        window.show();
        window.app.video_path.set(window.video);
        window.app.trim_start.set(start);
        window.app.trim_end.set(end);
        window.desktop->journal.clear();
        export_with(window, format);
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        QCOMPARE(window.desktop->journal, QStringList{u"warning: "_s + message});
        QCOMPARE(export_runs(window), QList<QStringList>());
        QVERIFY(!QDir(window.out).exists());
    }

    void rangePastAPlatformsLimitIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("end_after");
        QTest::addColumn<QStringList>("seek"); // nothing runs for null
        QTest::newRow("export as it is") << 0 << u""_s << QStringList();
        QTest::newRow("set End to fit")
            << 1 << u"3:00.000"_s << texts({"-ss", "1.000000", "-t", "180.000000"});
        QTest::newRow("cancel") << 2 << u""_s << QStringList{u"nothing"_s};
        QTest::newRow("the box closed") << -1 << u""_s << QStringList{u"nothing"_s};
    }

    // A 4-minute clip from 0:01 as 9:16: too long for Shorts and Reels, not for TikTok.
    void rangePastAPlatformsLimitIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(QString, end_after);
        QFETCH(QStringList, seek);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        qputenv("FAKE_FFMPEG_DURATION_US", "240000000");
        window.show();
        window.app.video_path.set(window.video);
        window.app.trim_start.set(u"1"_s);
        if (answer >= 0)
            window.desktop->question_answers.enqueue(answer);
        window.desktop->journal.clear();
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        QCOMPARE(window.desktop->journal.value(0),
                 u"question: YouTube Shorts takes videos up to 3:00; this one is 3:59.\n"
                 u"Instagram Reels takes videos up to 3:00; this one is 3:59.\n\n"
                 u"An End of 3:01.000 fits them all. Export as it is, or set End to fit?"_s);
        QCOMPARE(window.desktop->question_answer_texts,
                 (QList<QStringList>{{expected::LIMIT_ANSWERS[0],
                                      expected::LIMIT_ANSWERS[1].arg(u"3:01.000"_s),
                                      expected::LIMIT_ANSWERS[2]}}));
        const QList<QStringList> runs = export_runs(window);
        if (seek == QStringList{u"nothing"_s}) {
            QCOMPARE(runs, QList<QStringList>());
            QCOMPARE(window.desktop->journal.size(), 1);
            return;
        }
        QCOMPARE(runs.size(), 1);
        QCOMPARE(before_input(runs.first()), answer == 1 ? seek : texts({"-ss", "1.000000"}));
        QCOMPARE(window.app.trim_end.get(), answer == 1 ? u"3:01.000"_s : end_after);
    }

    // At 29.97 frames a second three minutes are no whole number of frames: the End that fits
    // keeps the whole frames within them, so the finished video passes the check after it too.
    void endSetToFitKeepsWholeFramesWithinTheLimit()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        qputenv("FAKE_FFMPEG_DURATION_US", "240000000");
        qputenv("FAKE_FFMPEG_LAST_WORDS",
                "  Stream #0:0: Video: h264 (High), yuv420p, 1920x1080, 29.97 fps, 29.97 tbr");
        window.show();
        window.app.video_path.set(window.video);
        window.app.trim_start.set(u"1"_s);
        window.desktop->question_answers.enqueue(1);
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        // The frame shown at 1 s starts at 29 × 1001/30000 s; 5394 frames of 1001/30000 s follow.
        QCOMPARE(window.desktop->question_answer_texts.value(0).value(1),
                 expected::LIMIT_ANSWERS[1].arg(u"3:00.968"_s));
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        qunsetenv("FAKE_FFMPEG_LAST_WORDS");
        // The fake FFmpeg lists no frame times, so the run seeks at the Start as typed; it ends
        // where the 5424th frame begins (5423 × 1001/30000 s), within the three minutes.
        const QList<QStringList> runs = export_runs(window);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(before_input(runs.first()), texts({"-ss", "1.000000", "-t", "179.947433"}));
        QCOMPARE(window.app.trim_end.get(), u"3:00.968"_s);
    }

    void aRangeBelongsToItsVideo_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("start_after");
        QTest::newRow("another video") << u"{root}/media/other.mp4"_s << u""_s;
        QTest::newRow("the same one, spaces around") << u"  {video} "_s << u"0:02"_s;
    }

    void aRangeBelongsToItsVideo()
    {
        QFETCH(QString, next);
        QFETCH(QString, start_after);
        TestWindow window;
        window.app.video_path.set(window.video);
        window.app.trim_start.set(u"0:02"_s);
        window.app.trim_end.set(start_after.isEmpty() ? u"0:05"_s : u"0:06"_s);
        window.app.video_path.set(window.filled(next));
        QCOMPARE(window.app.trim_start.get(), start_after);
        QCOMPARE(window.app.trim_end.get(), start_after.isEmpty() ? u""_s : u"0:06"_s);
    }

    // So the preview shows the frame the export begins with.
    void typedStartMovesThePreviewsMoment()
    {
        TestWindow window({.fake_ffmpeg = true});
        qputenv("FAKE_FFMPEG_DURATION_US", "10000000");
        window.show();
        window.app.video_path.set(window.video);
        QSlider *scrubber = find_one<QSlider>(&window.app, u"preview_scrubber"_s);
        QTRY_VERIFY_WITH_TIMEOUT(scrubber->maximum() > 9000, EVENTS_WAIT_MS);
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        window.app.trim_start.set(u"0:04.5"_s);
        QCOMPARE(scrubber->value(), 4500);
        QCOMPARE(find_one<QLabel>(&window.app, u"preview_moment"_s)->text(),
                 u"0:04.500 / 0:10.000"_s);
        window.app.trim_start.set(u"not yet a time"_s);
        QCOMPARE(scrubber->value(), 4500);
    }

    // The window learns the same length as the command line: where the picture ends, not the
    // 15 s the file states of ten seconds whose times start at 5 s.
    void rangeIsCheckedAgainstThePicturesLength()
    {
        TestWindow window({.real_ffmpeg = true, .output_in_world = true});
        const QString clip = window.world.path(u"media/offset.mkv"_s);
        make_uneven_clip(clip, {.picture_seconds = 10, .sound_seconds = 10, .offset = 5});
        window.show();
        window.app.video_path.set(clip);
        window.app.trim_end.set(u"14"_s);
        window.desktop->journal.clear();
        window.app.export_format(u"16x9"_s);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->journal,
                 QStringList{u"warning: The End (0:14.000) is past the clip's end (0:10.000)."_s});
        QVERIFY(!QDir(window.out).exists());
    }

    // The finished file is checked against the platforms' table: a 10 fps clip as 9:16 is
    // below what Reels and TikTok take, which the ready message names.
    void finishedExportPastALimitIsNamedWhenReady()
    {
        TestWindow window({.real_ffmpeg = true, .output_in_world = true});
        const QString clip = window.world.path(u"media/slow.mp4"_s);
        make_clip(clip, {.seconds = 1, .rate = 10});
        window.app.video_path.set(clip);
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        const QString name = u"slow_shorts_reels_9x16.mp4"_s;
        QCOMPARE(
            window.desktop->entries(u"information: "_s),
            QStringList{u"1080x1920 export ready:\n%1/%2\n\n"
                        u"%2: Instagram Reels takes 23 to 60 frames a second; this video has "
                        u"10.\n%2: TikTok takes 23 to 60 frames a second; this video has 10."_s.arg(
                            window.out, name)});
    }
};

TAVIMO_WINDOW_TEST_MAIN(ExportRangeTest)
#include "export_range_test.moc"
