#include "cli/command_line_arguments.h"
#include "cli/command_runs.h"
#include "cli/console.h"
#include "cli/stop_signals.h"
#include "media/reading/media_probe.h"
#include "tests/support/test_window.h"

#include <QBuffer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// The window and the command line asked for the same export build the same request: the same
// FFmpeg runs, and the same words when it fails.
class FrontsAgreeTest : public QObject
{
    Q_OBJECT

    struct CommandEnd
    {
        int status = 0;
        QString err;
    };

    // Runs the command line's export in this process, as `tavimo export …` would.
    static CommandEnd run_command(const QStringList &arguments)
    {
        const CommandLine command = parse_command_line(QStringList{u"tavimo"_s} + arguments);
        const auto *exporting = std::get_if<ExportCommand>(&command);
        if (!exporting)
            return {-1, u"not an export"_s};
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        Console console(out, err, 0);
        StopSignals stop;
        const RunEnd end = run_export(*exporting, console, stop);
        return {end.status, QString::fromUtf8(err.data())};
    }

    static QList<QStringList> sorted(QList<QStringList> runs)
    {
        std::sort(runs.begin(), runs.end());
        return runs;
    }

private Q_SLOTS:
    void sameChoicesRunTheSameFfmpegAndFailInTheSameWords_data()
    {
        QTest::addColumn<QString>("preset"); // "all" for every format
        QTest::addColumn<FillMode>("fill");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("even_loudness");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<QString>("failing"); // what the failing run's output holds, "" for none
        QTest::newRow("one preset, the whole clip") << u"16x9"_s << FillMode::BlackBars << QString()
                                                    << QString() << false << false << QString();
        QTest::newRow("trimmed, blurred, even loudness, a thumbnail")
            << u"9x16"_s << FillMode::BlurredBackground << u"1.5"_s << u"4"_s << true << true
            << QString();
        QTest::newRow("all formats, cropped, a thumbnail")
            << u"all"_s << FillMode::CropToFill << QString() << u"3"_s << false << true
            << QString();
        QTest::newRow("the encode fails") << u"1x1"_s << FillMode::BlackBars << QString()
                                          << QString() << false << false << u"feed_1x1.mp4"_s;
        QTest::newRow("the thumbnail fails after the video")
            << u"4x5"_s << FillMode::CropToFill << QString() << QString() << false << true
            << u"_thumbnail.jpg"_s;
    }

    void sameChoicesRunTheSameFfmpegAndFailInTheSameWords()
    {
        QFETCH(QString, preset);
        QFETCH(FillMode, fill);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, even_loudness);
        QFETCH(bool, thumbnail);
        QFETCH(QString, failing);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        if (!failing.isEmpty())
            window.fake->fail_if(failing);
        TavimoApp &app = window.app;
        app.video_path.set(window.video);
        app.thumbnail_path.set(thumbnail ? window.picture : QString());
        app.fill_mode.set(fill_mode_name(fill));
        app.trim_start.set(start);
        app.trim_end.set(end);
        app.even_loudness.set(even_loudness ? 1 : 0);
        if (preset == u"all"_s)
            app.export_all_formats();
        else
            app.export_format(preset);
        const QList<QStringList> window_runs = window.fake->plan_runs();
        const QList<QStringList> window_readings = window.fake->reading_runs();
        const QStringList boxes = window.desktop->entries(u"error: "_s);
        QVERIFY(!window_runs.isEmpty());

        QStringList arguments{u"export"_s, preset, window.video, u"--output"_s, window.out};
        arguments << u"--fill"_s << fill_mode_key(fill);
        if (!start.isEmpty())
            arguments << u"--start"_s << start;
        if (!end.isEmpty())
            arguments << u"--end"_s << end;
        if (even_loudness)
            arguments << u"--loudness"_s << u"-14"_s;
        if (thumbnail)
            arguments << u"--thumbnail"_s << window.picture;
        const qsizetype runs_before = window.fake->plan_runs().size();
        const qsizetype readings_before = window.fake->reading_runs().size();
        const CommandEnd ended = run_command(arguments);

        // The command line probes its video first, as the window does once it is shown.
        const QList<QStringList> command_runs = window.fake->plan_runs().mid(runs_before);
        QVERIFY(!command_runs.isEmpty());
        QCOMPARE(command_runs.first(), media_probe_arguments(window.video));
        // All formats' encodes run side by side: in whichever order they came.
        QCOMPARE(sorted(command_runs.mid(1)), sorted(window_runs));
        QCOMPARE(window.fake->reading_runs().mid(readings_before), window_readings);
        QCOMPARE(ended.status, boxes.isEmpty() ? 0 : 1);
        for (const QString &box : boxes)
            QVERIFY2(ended.err.contains(
                         u"tavimo: %1: %2"_s.arg(QFileInfo(window.video).fileName(), box)),
                     qPrintable(ended.err + u"\n---\n"_s + box));
    }
};

TAVIMO_WINDOW_TEST_MAIN(FrontsAgreeTest)
#include "fronts_agree_test.moc"
