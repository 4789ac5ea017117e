#include "tests/support/processes.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace expected;

namespace {

// Every run of the fake has ended: none of its pids is still a process.
bool no_child_left(const FakeFfmpeg &fake)
{
    for (const FakeFfmpeg::Event &event : fake.timeline()) {
        if (process_runs(event.pid)) {
            kill_process(event.pid);
            return false;
        }
    }
    return true;
}

QStringList all_entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The one row of the window's job list, once its job's first FFmpeg run has begun: a run
// other than the probe of the video, which only names it.
JobRow *running_row(const TestWindow &window)
{
    const auto job_runs = [&window] {
        for (const FakeFfmpeg::Event &event : window.fake->timeline()) {
            if (event.output != window.video)
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(job_runs, JOBS_WAIT_MS))
        return nullptr;
    return job_rows(window.app).value(0);
}

} // namespace

class BackgroundRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelDuringAnExportLeavesNothingAndNoBox()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_sleep_ms(u"hold"_s);
        window.app.video_path.set(window.video);
        window.app.export_format(u"9x16"_s);
        JobRow *row = running_row(window);
        QVERIFY(row);
        QVERIFY(press_in_row(row, u"job_cancel"_s));
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->journal,
                 (QStringList{u"status: "_s + EXPORT_RUNNING, u"status: Export cancelled."_s}));
        QCOMPARE(row_text(row, u"job_state"_s), u"Cancelled"_s);
        QVERIFY(!row_shows(row, u"job_cancel"_s));
        QCOMPARE(all_entries(window.out), QStringList());
        QVERIFY(no_child_left(*window.fake));
        QVERIFY(window.app.isEnabled());
    }

    void cancelDuringPicturePreparationRemovesTheTemporaryFolder()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_sleep_ms(u"hold"_s);
        window.choose_pictures({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
        window.app.make_slideshow();
        JobRow *row = running_row(window);
        QVERIFY(row);
        QTRY_VERIFY_WITH_TIMEOUT(row_text(row, u"job_state"_s).startsWith(u"Preparing pictures"_s),
                                 JOBS_WAIT_MS);
        QVERIFY(press_in_row(row, u"job_cancel"_s));
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->journal,
                 (QStringList{u"status: "_s + PREPARING_PICTURES, u"status: Export cancelled."_s}));
        QCOMPARE(window.temporary_leftovers(), QStringList());
        QCOMPARE(all_entries(window.out), QStringList());
        QVERIFY(no_child_left(*window.fake));
    }

    void exportWithItsThumbnailRunsInOneRow()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        const QString release = window.world.path(u"release"_s);
        // The video waits for the release; the thumbnail then runs until it is cancelled.
        window.fake->hold_if(u"youtube_16x9.mp4"_s, release);
        window.fake->set_sleep_ms(u"0,20000"_s);
        window.app.video_path.set(window.video);
        window.app.thumbnail_path.set(window.picture);
        window.app.export_format(u"16x9"_s);
        JobRow *row = running_row(window);
        QVERIFY(row);
        QCOMPARE(row_text(row, u"job_title"_s), u"My_Clip_final_youtube_16x9.mp4"_s);
        QTRY_COMPARE_WITH_TIMEOUT(row_text(row, u"job_state"_s), u"Exporting 16:9"_s, JOBS_WAIT_MS);
        QFile(release).open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(
            row_text(row, u"job_state"_s), u"Making the 16:9 thumbnail"_s, JOBS_WAIT_MS);
        QCOMPARE(job_rows(window.app), QList<JobRow *>{row});
        QVERIFY(press_in_row(row, u"job_cancel"_s));
        QVERIFY(jobs_end(window.app));
        const QString video = u"{out}/My_Clip_final_youtube_16x9.mp4"_s;
        QCOMPARE(window.desktop->journal,
                 window.filled(QStringList{u"status: "_s + EXPORT_RUNNING,
                                           u"status: 1920x1080 export ready:\n"_s + video,
                                           u"status: "_s + EXPORT_RUNNING,
                                           u"status: Export cancelled."_s}));
        // The video was whole before the cancel and stays; the thumbnail leaves nothing.
        QCOMPARE(all_entries(window.out), QStringList{u"My_Clip_final_youtube_16x9.mp4"_s});
        QVERIFY(no_child_left(*window.fake));
    }

    void windowKeepsHandlingEventsWhileFfmpegRuns()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        // The run holds until the window's own timer has ticked five times during it: the
        // run can only end if events are handled meanwhile, however slow the machine.
        const QString release = window.world.path(u"release"_s);
        window.fake->set_sleep_ms(u"hold"_s);
        window.fake->set_release(release);
        window.app.video_path.set(window.video);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks == 5)
                QFile(release).open(QIODevice::WriteOnly);
        });
        ticker.start(50);
        window.app.export_format(u"1x1"_s);
        QVERIFY(jobs_end(window.app));
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
    }

    void windowStaysUsableWhileAnExportRuns()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        const QString release = window.world.path(u"release"_s);
        // A shown window probes the video too: only the export holds.
        window.fake->hold_if(u"youtube_16x9.mp4"_s, release);
        window.show();
        window.app.video_path.set(window.video);
        window.app.export_format(u"16x9"_s);
        QVERIFY(running_row(window));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        window.app.caption_text->setFocus();
        QTest::keyClicks(window.app.caption_text, u"typed meanwhile"_s);
        QVERIFY(window.app.caption_text->toPlainText().contains(u"typed meanwhile"_s));
        // The next video is chosen while the first still runs; the run keeps its own.
        window.desktop->file_answers.enqueue(window.world.file(u"media/next.mp4"_s));
        window.app.choose_video();
        QCOMPARE(window.app.video_path.get(), window.world.path(u"media/next.mp4"_s));
        QFile(release).open(QIODevice::WriteOnly);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.export_runs().size(), 1);
        QVERIFY(window.export_runs().first().contains(window.video));
    }

    void closingTheWindowDuringARunAsksFirst_data()
    {
        QTest::addColumn<QList<int>>("answers"); // what the scripted desktop answers
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel the jobs and close") << QList<int>{0} << true;
        QTest::newRow("keep working") << QList<int>{1} << false;
        QTest::newRow("the question closed keeps working") << QList<int>{} << false;
    }

    void closingTheWindowDuringARunAsksFirst()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, closes);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        const QString release = window.world.path(u"release"_s);
        // A shown window probes the video too: only the export holds.
        window.fake->hold_if(u"youtube_16x9.mp4"_s, release);
        for (int answer : answers)
            window.desktop->question_answers.enqueue(answer);
        window.show();
        window.app.video_path.set(window.video);
        window.app.export_format(u"16x9"_s);
        QVERIFY(running_row(window));
        window.app.close();
        QCOMPARE(window.desktop->entries(u"question: "_s), QStringList{CLOSE_QUESTION});
        if (closes) {
            QVERIFY(jobs_end(window.app));
            QCOMPARE(window.app.status.get(), u"Export cancelled."_s);
            QTRY_VERIFY_WITH_TIMEOUT(!window.app.isVisible(), EVENTS_WAIT_MS);
            QCOMPARE(all_entries(window.out), QStringList());
        } else {
            QVERIFY(window.app.isVisible());
            QVERIFY(!job_list_of(window.app)->is_idle());
            QFile(release).open(QIODevice::WriteOnly);
            QVERIFY(jobs_end(window.app));
            QVERIFY(window.app.isVisible());
            QCOMPARE(all_entries(window.out), QStringList{u"My_Clip_final_youtube_16x9.mp4"_s});
        }
        QVERIFY(no_child_left(*window.fake));
    }

    void failureBoxKeepsItsTextAndShowsFfmpegsLastWords()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_exit(u"1"_s);
        window.fake->flood_stderr(300 * 1024);
        window.app.video_path.set(window.video);
        window.app.export_format(u"16x9"_s);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->entries(u"error: "_s), QStringList{expected::FFMPEG_RUN_FAILED});
        const QString details = window.desktop->message_details.last();
        QVERIFY(details.endsWith(u"xxxx"_s));
        QVERIFY(details.size() <= 64 * 1024);
        QVERIFY(details.size() >= 60 * 1024);
    }
};

TAVIMO_WINDOW_TEST_MAIN(BackgroundRunTest)
#include "background_run_test.moc"
