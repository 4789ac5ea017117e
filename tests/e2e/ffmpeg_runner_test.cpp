/*
 * Sends one small FFmpeg job through the application's own run_ffmpeg with the real tool, then has
 * ffprobe read the file it left, so both the message shown and the result on disk are checked.
 */
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

class FfmpegRunnerEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realFfmpegWritesARealFile()
    {
        TestWindow window({.real_ffmpeg = true});
        TavimoApp &app = window.app;
        ScriptedDesktop *scripted = window.desktop;
        const QString output = window.world.path("out folder/frame é.png");
        QVERIFY(app.run_ffmpeg(
            {"-f", "lavfi", "-i", "color=c=red:s=64x48:d=1", "-frames:v", "1", output},
            "Frame ready"));
        QCOMPARE(scripted->journal.last(), "information: Frame ready");

        // With csv=p=0 ffprobe prints the stream's bare values without a section name, so a 64x48
        // PNG gives "png,64,48" and a line end, which trimmed() removes.
        const QByteArray summary = run_tool(TestWorld::real_ffprobe(),
                                            {"-v",
                                             "error",
                                             "-show_entries",
                                             "stream=codec_name,width,height",
                                             "-of",
                                             "csv=p=0",
                                             output});
        QCOMPARE(QString::fromUtf8(summary).trimmed(), "png,64,48");
    }
};

TAVIMO_WINDOW_TEST_MAIN(FfmpegRunnerEndToEndTest)
#include "ffmpeg_runner_test.moc"
