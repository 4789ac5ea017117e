#include "tests/support/processes.h"
#include "tests/support/progress_watch.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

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
        WhenDialogShows cancel(press_cancel);
        window.app.export_format(u"9x16"_s);
        QVERIFY(cancel.seen());
        QCOMPARE(window.desktop->journal,
                 (QStringList{u"status: "_s + EXPORT_RUNNING, u"status: Export cancelled."_s}));
        QCOMPARE(all_entries(window.out), QStringList());
        QVERIFY(no_child_left(*window.fake));
        QVERIFY(window.app.isEnabled());
    }

    void cancelDuringPicturePreparationRemovesTheTemporaryFolder()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_sleep_ms(u"hold"_s);
        window.choose_pictures({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
        WhenDialogShows cancel([](ProgressDialog *dialog) {
            QVERIFY(dialog->findChild<QLabel *>()->text().startsWith(u"Preparing pictures"_s));
            press_cancel(dialog);
        });
        window.app.make_slideshow();
        QVERIFY(cancel.seen());
        QCOMPARE(window.desktop->journal,
                 (QStringList{u"status: "_s + PREPARING_PICTURES, u"status: Export cancelled."_s}));
        QCOMPARE(window.temporary_leftovers(), QStringList());
        QCOMPARE(all_entries(window.out), QStringList());
        QVERIFY(no_child_left(*window.fake));
    }

    void exportWithItsThumbnailRunsBehindOneDialog()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        const QString release = window.world.path(u"release"_s);
        // The video waits for the release; the thumbnail then runs until it is cancelled.
        window.fake->hold_if(u"youtube_16x9.mp4"_s, release);
        window.fake->set_sleep_ms(u"0,20000"_s);
        window.app.video_path.set(window.video);
        window.app.thumbnail_path.set(window.picture);
        QString first_text;
        bool same_dialog = false;
        WhenDialogShows act([&](ProgressDialog *dialog) {
            first_text = dialog->findChild<QLabel *>()->text();
            QFile(release).open(QIODevice::WriteOnly);
            QTRY_COMPARE(dialog->findChild<QLabel *>()->text(), u"Making the 16:9 thumbnail"_s);
            same_dialog = shown_dialog() == dialog;
            press_cancel(dialog);
        });
        window.app.export_format(u"16x9"_s);
        QVERIFY(act.seen());
        QCOMPARE(first_text, u"Exporting 16:9"_s);
        QVERIFY(same_dialog);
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
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
    }

    void shortRunShowsNoDialog()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.app.video_path.set(window.video);
        // A run shows no dialog for its first half second. A quick run on a loaded machine
        // may outlast that and rightly show one; what must never be is a dialog sooner.
        const qint64 half_second_ms = 500;
        QElapsedTimer clock;
        qint64 shown_after_ms = -1;
        WhenDialogShows watch([&](ProgressDialog *) { shown_after_ms = clock.elapsed(); });
        clock.start();
        window.app.export_format(u"16x9"_s);
        QVERIFY2(!watch.seen() || shown_after_ms >= half_second_ms,
                 qPrintable(QString::number(shown_after_ms)));
        QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
    }

    void closingTheWindowDuringARunCancelsItAndCloses()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_sleep_ms(u"hold"_s);
        window.show();
        window.app.video_path.set(window.video);
        WhenDialogShows close([&window](ProgressDialog *) { window.app.close(); });
        window.app.export_format(u"16x9"_s);
        QVERIFY(close.seen());
        QCOMPARE(window.app.status.get(), u"Export cancelled."_s);
        QTRY_VERIFY_WITH_TIMEOUT(!window.app.isVisible(), EVENTS_WAIT_MS);
        QCOMPARE(all_entries(window.out), QStringList());
        QVERIFY(no_child_left(*window.fake));
    }

    void failureBoxKeepsItsTextAndShowsFfmpegsLastWords()
    {
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->set_exit(u"1"_s);
        window.fake->flood_stderr(300 * 1024);
        window.app.video_path.set(window.video);
        window.app.export_format(u"16x9"_s);
        QCOMPARE(window.desktop->entries(u"error: "_s), QStringList{expected::FFMPEG_RUN_FAILED});
        const QString details = window.desktop->message_details.last();
        QVERIFY(details.endsWith(u"xxxx"_s));
        QVERIFY(details.size() <= 64 * 1024);
        QVERIFY(details.size() >= 60 * 1024);
    }
};

TAVIMO_WINDOW_TEST_MAIN(BackgroundRunTest)
#include "background_run_test.moc"
