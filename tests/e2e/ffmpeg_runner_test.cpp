#include "app/tavimo_app.h"
#include "tests/support/run_tool.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

class FfmpegRunnerEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realFfmpegWritesARealFile()
    {
        TestWorld world;
        world.put_real_ffmpeg_on_path();
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *scripted = desktop.get();
        TavimoApp app(std::move(desktop));
        const QString output = world.path("out folder/frame é.png");
        QVERIFY(app.run_ffmpeg(
            {"-f", "lavfi", "-i", "color=c=red:s=64x48:d=1", "-frames:v", "1", output},
            "Frame ready"));
        QCOMPARE(scripted->journal.last(), "information: Frame ready");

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

TAVIMO_TEST_MAIN(FfmpegRunnerEndToEndTest)
#include "ffmpeg_runner_test.moc"
