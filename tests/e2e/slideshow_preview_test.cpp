#include "media/plans/slideshow_preview_plan.h"
#include "media/running/ffmpeg_job.h"
#include "tests/support/command_world.h"
#include "tests/support/job_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>

// The slideshow's preview of one moment is the frame the built slideshow shows then.

namespace {

// Frame `frame` of `video`, decoded to the PNG `picture` and read back.
QImage video_frame(const QString &video, int frame, const QString &picture)
{
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_s,
              u"-v"_s,
              u"error"_s,
              u"-i"_s,
              video,
              u"-vf"_s,
              u"select=eq(n\\,%1)"_s.arg(frame),
              u"-fps_mode"_s,
              u"passthrough"_s,
              u"-frames:v"_s,
              u"1"_s,
              u"-update"_s,
              u"1"_s,
              picture});
    return QImage(picture);
}

} // namespace

class SlideshowPreviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void previewIsTheBuiltSlideshowsFrame_data();
    void previewIsTheBuiltSlideshowsFrame();

private:
    CommandWorld *m_world = nullptr;
    QStringList m_pictures;
    QString m_video;
};

void SlideshowPreviewTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    if (TestWorld::real_ffmpeg().isEmpty())
        QFAIL("The real ffmpeg is needed on the search path.");
    static CommandWorld world;
    m_world = &world;
    QDir().mkpath(world.world.path(u"pics"_s));
    for (int k = 1; k <= 3; ++k) {
        m_pictures << world.world.path(u"pics/%1.png"_s.arg(k));
        make_pattern_picture(m_pictures.last(), k);
    }
    // Built once, as the user would: a crossfade and the slow zoom, made in segments.
    const Ended ended = world.run(QStringList{u"slideshow"_s} + m_pictures +
                                  QStringList{u"--seconds-per-picture"_s,
                                              u"1"_s,
                                              u"--transition"_s,
                                              u"crossfade"_s,
                                              u"--transition-seconds"_s,
                                              u"0.4"_s,
                                              u"--motion"_s,
                                              u"zoom"_s,
                                              u"--output"_s,
                                              world.out});
    QVERIFY2(ended.status == 0 && ended.out.size() == 1, qPrintable(ended.err));
    m_video = ended.out.first();
}

void SlideshowPreviewTest::previewIsTheBuiltSlideshowsFrame_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frame"); // the frame shown then

    QTest::newRow("the first frame") << 0.0 << 0;
    QTest::newRow("inside the first picture") << 0.5 << 15;
    QTest::newRow("the middle of a crossfade") << 1.0 << 30;
    QTest::newRow("the start of a crossfade, typed as it shows") << 1.8 << 54;
    QTest::newRow("between two frames") << 2.51 << 75;
    QTest::newRow("past the end: the last frame") << 5.0 << 89;
}

void SlideshowPreviewTest::previewIsTheBuiltSlideshowsFrame()
{
    QFETCH(double, seconds);
    QFETCH(int, frame);
    const QString work = m_world->world.path(u"work_%1"_s.arg(QTest::currentDataTag()));
    QDir().mkpath(work);
    const QString png = m_world->world.path(u"preview_%1.png"_s.arg(frame));
    const SlideshowTiming timing{1.0, 3.0, std::nullopt};
    const SlideshowLook look{Transition::Crossfade, 0.4, Motion::Zoom};
    const FfmpegJobResult result =
        run_to_end(plan_slideshow_preview(m_pictures, timing, look, seconds, work, png), 2);
    QVERIFY2(result.outcome == FfmpegJobResult::Outcome::Succeeded, qPrintable(result.output_tail));
    const QImage preview(png);
    QCOMPARE(preview.size(), QSize(1920, 1080));

    const QString shown = m_world->tmp + u"/frame.png"_s;
    const double same = psnr(preview, video_frame(m_video, frame, shown));
    QVERIFY2(same >= 35, qPrintable(u"%1 dB"_s.arg(same)));
    // Not merely alike: a frame a few later has moved on and matches less.
    const int other = frame > 80 ? frame - 5 : frame + 5;
    const double later = psnr(preview, video_frame(m_video, other, shown));
    QVERIFY2(later < same - 3, qPrintable(u"%1 dB against %2 dB"_s.arg(later).arg(same)));
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowPreviewTest)
#include "slideshow_preview_test.moc"
