#include "tests/support/test_window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

const QString RUNNING = u"status: "_s + expected::EXPORT_RUNNING;
const QString FAILED = u"status: "_s + expected::EXPORT_FAILED;

// The files of every preset, in the presets' order, as the window names them.
QStringList every_file(bool with_thumbnails)
{
    QStringList files;
    for (const QString &suffix :
         {u"youtube_16x9"_s, u"shorts_reels_9x16"_s, u"feed_1x1"_s, u"feed_4x5"_s}) {
        files << u"{out}/My_Clip_final_"_s + suffix + u".mp4"_s;
        if (with_thumbnails)
            files << u"{out}/My_Clip_final_"_s + suffix + u"_thumbnail.jpg"_s;
    }
    return files;
}

// Every file in the output folder, hidden ones included, sorted.
QStringList out_files(const TestWindow &window)
{
    QStringList files;
    for (const QString &name : QDir(window.out).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << window.out + u'/' + name;
    return files;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class AllFormatsPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPresetInOneJobAndOneBox_data();
    void everyPresetInOneJobAndOneBox();
    void failureKeepsTheEarlierFilesAndNamesTheFailingOne_data();
    void failureKeepsTheEarlierFilesAndNamesTheFailingOne();
    void cancelKeepsWhatWasFinishedAndListsIt_data();
    void cancelKeepsWhatWasFinishedAndListsIt();
    void checksComeFirstAsInOneExport();
};

void AllFormatsPanelTest::everyPresetInOneJobAndOneBox_data()
{
    QTest::addColumn<bool>("with_thumbnail");
    QTest::addColumn<int>("side_by_side");
    QTest::newRow("videos and thumbnails") << true << 1;
    QTest::newRow("videos only") << false << 1;
    QTest::newRow("three at a time") << true << 3;
}

void AllFormatsPanelTest::everyPresetInOneJobAndOneBox()
{
    QFETCH(bool, with_thumbnail);
    QFETCH(int, side_by_side);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.formats_at_a_time = side_by_side;
    window.app.video_path.set(window.video);
    if (with_thumbnail)
        window.app.thumbnail_path.set(window.picture);
    QPushButton *button = nullptr;
    for (QPushButton *candidate : window.app.right->findChildren<QPushButton *>()) {
        if (shown_text(candidate->text()) == u"Export all formats"_s)
            button = candidate;
    }
    QVERIFY(button);
    button->click();
    QVERIFY(jobs_end(window.app));

    const QStringList files = every_file(with_thumbnail);
    QCOMPARE(window.desktop->journal,
             window.filled(QStringList{RUNNING,
                                       u"status: "_s + expected::ALL_FORMATS_READY + u"{out}"_s,
                                       u"information: "_s + expected::ALL_FORMATS_READY +
                                           files.join(u'\n')}));
    // The runs of the single exports, in the presets' order when one runs at a time; side by
    // side they start in any order, and the box still lists the files in the presets' order.
    QStringList outputs;
    for (const QStringList &run : window.fake->plan_runs())
        outputs << run.last();
    QCOMPARE(side_by_side == 1 ? outputs : sorted(outputs),
             side_by_side == 1 ? window.filled(files) : sorted(window.filled(files)));
    QCOMPARE(out_files(window), sorted(window.filled(files)));
}

void AllFormatsPanelTest::failureKeepsTheEarlierFilesAndNamesTheFailingOne_data()
{
    QTest::addColumn<QString>("failing"); // a part of the failing run's output name
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("kept"); // how many files before it were made

    QTest::newRow("a video in the middle")
        << u"shorts_reels_9x16.mp4"_s
        << u"The 1080x1920 export could not be created:\n{out}/My_Clip_final_shorts_reels_9x16.mp4"_s
        << 2;
    QTest::newRow("the last thumbnail") << u"feed_4x5_thumbnail"_s
                                        << u"The 1080x1350 thumbnail could not be created:\n"
                                           u"{out}/My_Clip_final_feed_4x5_thumbnail.jpg"_s
                                        << 7;
    QTest::newRow("the first video: nothing made")
        << u"youtube_16x9.mp4"_s
        << u"The 1920x1080 export could not be created:\n{out}/My_Clip_final_youtube_16x9.mp4"_s
        << 0;
}

void AllFormatsPanelTest::failureKeepsTheEarlierFilesAndNamesTheFailingOne()
{
    QFETCH(QString, failing);
    QFETCH(QString, named);
    QFETCH(int, kept);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    // One at a time, so what was made before the failure is known.
    window.app.formats_at_a_time = 1;
    window.fake->fail_if(failing);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    window.app.export_all_formats();
    QVERIFY(jobs_end(window.app));

    const QStringList made = every_file(true).mid(0, kept);
    const QString text =
        kept == 0 ? named : named + u"\n\n"_s + expected::FILES_KEPT + made.join(u'\n');
    QCOMPARE(window.desktop->journal,
             window.filled(QStringList{RUNNING, u"error: "_s + text, FAILED}));
    QVERIFY2(window.desktop->message_details.last().contains(u"fake ffmpeg: failing on"_s),
             qPrintable(window.desktop->message_details.last()));
    // No step starts after the failure; what was made before it stays.
    QCOMPARE(window.fake->plan_runs().size(), kept + 1);
    QCOMPARE(out_files(window), sorted(window.filled(made)));
}

void AllFormatsPanelTest::cancelKeepsWhatWasFinishedAndListsIt_data()
{
    QTest::addColumn<QString>("sleeps"); // of each run: milliseconds, or "hold" until cancelled
    QTest::addColumn<int>("finished");
    QTest::addColumn<QString>("running"); // what the dialog says when Cancel is pressed

    // The dialog counts the presets done, a preset once its video and thumbnail both are.
    QTest::newRow("two files made")
        << u"0,0,hold"_s << 2 << u"Exporting all formats: 1 of 4 done"_s;
    QTest::newRow("a video made, its thumbnail running")
        << u"0,hold"_s << 1 << u"Exporting all formats: 0 of 4 done"_s;
    QTest::newRow("nothing made yet") << u"hold"_s << 0 << u"Exporting all formats: 0 of 4 done"_s;
}

void AllFormatsPanelTest::cancelKeepsWhatWasFinishedAndListsIt()
{
    QFETCH(QString, sleeps);
    QFETCH(int, finished);
    QFETCH(QString, running);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.formats_at_a_time = 1;
    window.fake->set_sleep_ms(sleeps);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    window.app.export_all_formats();
    // Cancel once the quick runs have ended and the held one has begun.
    QTRY_VERIFY_WITH_TIMEOUT(window.fake->timeline().size() == 2 * finished + 1, JOBS_WAIT_MS);
    JobRow *row = job_rows(window.app).value(0);
    QVERIFY(row);
    QTRY_COMPARE_WITH_TIMEOUT(row_text(row, u"job_state"_s), running, JOBS_WAIT_MS);
    QVERIFY(press_in_row(row, u"job_cancel"_s));
    QVERIFY(jobs_end(window.app));

    const QStringList made = window.filled(every_file(true).mid(0, finished));
    QStringList journal{RUNNING, u"status: "_s + expected::EXPORT_CANCELLED};
    if (finished > 0) {
        journal << u"information: "_s + expected::EXPORT_CANCELLED + u" "_s + expected::FILES_KEPT +
                       made.join(u'\n');
    }
    QCOMPARE(window.desktop->journal, journal);
    QCOMPARE(out_files(window), sorted(made));
    QCOMPARE(window.fake->plan_runs().size(), finished + 1);
}

void AllFormatsPanelTest::checksComeFirstAsInOneExport()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.export_all_formats();
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.desktop->journal, QStringList{u"warning: Choose a video first."_s});

    // A thumbnail that is gone is warned about, then every video is made without one.
    window.desktop->journal.clear();
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.world.path(u"media/gone.png"_s));
    window.app.export_all_formats();
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.desktop->journal.first(), u"warning: "_s + expected::THUMBNAIL_GONE);
    QCOMPARE(
        window.desktop->entries(u"information: "_s),
        QStringList{window.filled(expected::ALL_FORMATS_READY + every_file(false).join(u'\n'))});
}

TAVIMO_WINDOW_TEST_MAIN(AllFormatsPanelTest)
#include "all_formats_panel_test.moc"
