#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/test_main.h"

// A step that fails because FFmpeg found no stream to map in one of its inputs ends with the
// step's own text for that input, so the user learns that the video has no picture or the
// music no sound, instead of the general failure.

class FfmpegJobStreamsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void missingStreamGivesTheStepsText_data();
    void missingStreamGivesTheStepsText();
};

void FfmpegJobStreamsTest::missingStreamGivesTheStepsText_data()
{
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("last_words"); // FFmpeg's last line
    QTest::addColumn<QStringList>("texts");  // the step's text for each input
    QTest::addColumn<FfmpegFailure>("failure");
    QTest::addColumn<QString>("text");

    const QStringList both{u"no picture"_s, u"no sound"_s};
    QTest::newRow("video without picture")
        << u"1"_s << u"Stream map '0:V:0' matches no streams."_s << both
        << FfmpegFailure::ExitedNonZero << u"no picture"_s;
    QTest::newRow("music without sound") << u"1"_s << u"Stream map '1:a:0' matches no streams."_s
                                         << both << FfmpegFailure::ExitedNonZero << u"no sound"_s;
    QTest::newRow("an input the step has no text for")
        << u"1"_s << u"Stream map '1:a:0' matches no streams."_s << QStringList{u"no picture"_s}
        << FfmpegFailure::ExitedNonZero << QString();
    QTest::newRow("a step without texts")
        << u"1"_s << u"Stream map '0:V:0' matches no streams."_s << QStringList()
        << FfmpegFailure::ExitedNonZero << QString();
    QTest::newRow("another failure")
        << u"1"_s << u"Conversion failed!"_s << both << FfmpegFailure::ExitedNonZero << QString();
    QTest::newRow("the line in a run that succeeded")
        << u"0"_s << u"Stream map '0:V:0' matches no streams."_s << both << FfmpegFailure::None
        << QString();
}

void FfmpegJobStreamsTest::missingStreamGivesTheStepsText()
{
    QFETCH(QString, exit);
    QFETCH(QString, last_words);
    QFETCH(QStringList, texts);
    QFETCH(FfmpegFailure, failure);
    QFETCH(QString, text);
    JobWorld world;
    world.fake.set_exit(exit);
    world.fake.say_last(last_words);
    FfmpegStep step = fake_step(world.out(u"clip_9x16.mp4"_s));
    step.missing_stream_texts = texts;
    FfmpegJob job(world.fake.location(), {.stages = {{.steps = {step}}}});
    QSignalSpy finished(&job, &FfmpegJob::finished);
    job.start();
    QVERIFY(finished.wait(30000));

    const FfmpegJobResult result = result_of(finished);
    QCOMPARE(result.ending.failure, failure);
    QCOMPARE(result.ending.text, text);
    // FFmpeg's own words stay in the details of a failure.
    if (failure != FfmpegFailure::None)
        QVERIFY(result.output_tail.contains(last_words));
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegJobStreamsTest)
#include "ffmpeg_job_streams_test.moc"
