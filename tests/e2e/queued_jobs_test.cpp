#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_window.h"

#include <QDir>

// Three exports started one after another with the real FFmpeg, two at a time: each is made
// whole in its own row, and a job cancelled while it waits never writes anything.

class QueuedJobsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
            QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
    }

    void threeQueuedExportsAreEachMadeWhole_data()
    {
        QTest::addColumn<bool>("cancel_the_last"); // while it waits
        QTest::addColumn<QStringList>("made");
        const QStringList all{u"My_Clip_final_feed_1x1.mp4"_s,
                              u"My_Clip_final_shorts_reels_9x16.mp4"_s,
                              u"My_Clip_final_youtube_16x9.mp4"_s};
        QTest::newRow("all three") << false << all;
        QTest::newRow("the waiting one cancelled") << true << all.mid(1);
    }
    void threeQueuedExportsAreEachMadeWhole()
    {
        QFETCH(bool, cancel_the_last);
        QFETCH(QStringList, made);
        TestWindow window({.real_ffmpeg = true, .output_in_world = true});
        make_clip(window.video);
        window.app.jobs_at_a_time = 2;
        window.app.video_path.set(window.video);
        for (const QString &format : {u"16x9"_s, u"9x16"_s, u"1x1"_s})
            window.app.export_format(format);
        if (cancel_the_last)
            QVERIFY(press_in_row(job_rows(window.app).value(2), u"job_cancel"_s));
        QVERIFY(jobs_end(window.app));

        QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
        QCOMPARE(window.app.status.get(),
                 cancel_the_last ? u"3 jobs done: 2 made, 1 cancelled."_s
                                 : u"3 jobs done: 3 made."_s);
        // Nothing but the finished videos: no part file, no temporary folder.
        QCOMPARE(QDir(window.out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 made);
        QCOMPARE(window.temporary_leftovers(), QStringList());
        const QHash<QString, QSize> sizes{{u"My_Clip_final_feed_1x1.mp4"_s, {1080, 1080}},
                                          {u"My_Clip_final_shorts_reels_9x16.mp4"_s, {1080, 1920}},
                                          {u"My_Clip_final_youtube_16x9.mp4"_s, {1920, 1080}}};
        for (const QString &name : made)
            QCOMPARE(probe_video_stream(window.out + u'/' + name).size, sizes.value(name));
    }
};

TAVIMO_WINDOW_TEST_MAIN(QueuedJobsTest)
#include "queued_jobs_test.moc"
