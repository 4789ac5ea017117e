#include "media/running/ffmpeg_command.h"
#include "tests/support/test_window.h"

#include <QDir>

using expected::FFMPEG_NOT_FOUND_BOX;
using expected::FFMPEG_NOT_FOUND_STATUS;

class FfmpegRunnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void argumentsReachTheChildUnchanged()
    {
        TestWindow window({.fake_ffmpeg = true});
        FakeFfmpeg &fake = *window.fake;
        // The last argument is the output, which the run writes under a temporary name, and
        // which FFmpeg gets as an absolute path like every output.
        const QStringList args{
            "-i", "my clip 'final' \"cut\".mp4", "", "-vf", "scale=1:1", "über café ★.mp4"};
        QVERIFY(window.app.run_ffmpeg(args, "done"));
        QStringList given = QStringList{"-y"} + args;
        given.last() = window.filled("{cwd}/über café ★.mp4");
        QCOMPARE(fake.plan_runs(), QList<QStringList>{given});
    }

    void outcomesReportInOrder_data()
    {
        QTest::addColumn<QString>("exits");
        QTest::addColumn<bool>("show_success");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("success with box")
            << "0" << true << true
            << QStringList{
                   "status: Export running...", "status: All done", "information: All done"};
        QTest::newRow("success without box")
            << "0" << false << true << QStringList{"status: Export running...", "status: All done"};
        QTest::newRow("non-zero exit") << "1" << true << false
                                       << QStringList{"status: Export running...",
                                                      "error: " + expected::FFMPEG_RUN_FAILED,
                                                      "status: Export failed."};
        QTest::newRow("killed") << "crash" << true << false
                                << QStringList{"status: Export running...",
                                               "error: " + expected::FFMPEG_RUN_FAILED,
                                               "status: Export failed."};
    }

    void outcomesReportInOrder()
    {
        QFETCH(QString, exits);
        QFETCH(bool, show_success);
        QFETCH(bool, result);
        QFETCH(QStringList, journal);
        TestWindow window({.fake_ffmpeg = true});
        FakeFfmpeg &fake = *window.fake;
        fake.set_exit(exits);
        QCOMPARE(window.app.run_ffmpeg({"out.mp4"}, "All done", show_success), result);
        QCOMPARE(window.desktop->journal, journal);
        QCOMPARE(window.desktop->message_titles, QStringList(journal.size() - 2, APP_TITLE));
    }

    void aFolderInFfmpegsPlaceFailsToStartWithThePlatformsText()
    {
        TestWindow window;
        QDir(window.world.cwd()).mkpath("ffmpeg");
        QVERIFY(!window.app.run_ffmpeg({"out.mp4"}, "All done"));
        const QStringList journal = window.desktop->journal;
        QCOMPARE(journal.size(), 3);
        QCOMPARE(journal[0], "status: Export running...");
        QVERIFY2(journal[1].startsWith("error: ") && journal[1].contains("ermission denied"),
                 qPrintable(journal[1]));
        QCOMPARE(journal[2], "status: Export failed.");
    }

    void absentFfmpegShowsOnlyTheCheckWarning()
    {
        TestWindow window;
        QVERIFY(!window.app.run_ffmpeg({"out.mp4"}, "All done"));
        QCOMPARE(window.desktop->journal,
                 (QStringList{"status: " + FFMPEG_NOT_FOUND_STATUS,
                              "warning: " + FFMPEG_NOT_FOUND_BOX}));
    }

    void checkReportsTheLocationFound()
    {
        TestWindow window({.fake_ffmpeg = true});
        FakeFfmpeg &fake = *window.fake;
        window.app.check_ffmpeg();
        const QString location = QDir::toNativeSeparators(fake.location());
        QCOMPARE(window.desktop->journal,
                 (QStringList{"status: ffmpeg found: " + location,
                              "information: ffmpeg gevonden:\n" + location}));
        QCOMPARE(window.desktop->message_titles, QStringList{APP_TITLE});
        QVERIFY(fake.plan_runs().isEmpty());
    }

    void ffmpegRemovedAfterACheckIsNoticedByTheNextRun()
    {
        TestWindow window;
        {
            FakeFfmpeg fake(window.world.cwd());
            window.app.check_ffmpeg();
            QVERIFY(QFile::remove(fake.location()));
        }
        window.desktop->journal.clear();
        QVERIFY(!window.app.run_ffmpeg({"out.mp4"}, "All done"));
        QCOMPARE(window.desktop->journal.first(), "status: " + FFMPEG_NOT_FOUND_STATUS);
    }

    void aChildFloodingStandardErrorDoesNotHang()
    {
        TestWindow window({.fake_ffmpeg = true});
        FakeFfmpeg &fake = *window.fake;
        fake.flood_stderr(64 * 1024 * 1024);
        QVERIFY(window.app.run_ffmpeg({"out.mp4"}, "All done", false));
        QCOMPARE(window.app.status.get(), "All done");
    }
};

TAVIMO_WINDOW_TEST_MAIN(FfmpegRunnerTest)
#include "ffmpeg_panel_test.moc"
