#include "app/slideshow/picture_list_model.h"
#include "app/slideshow/picture_list_view.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "media/presets/fill_mode.h"
#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/media_sources.h"
#include "tests/support/preview_watch.h"
#include "tests/support/processes.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QSlider>
#include <QTimer>

Q_DECLARE_METATYPE(FillMode)
Q_DECLARE_METATYPE(Transition)
Q_DECLARE_METATYPE(Motion)

namespace {

const QString FRAME_FILE = u"slideshow_frame.png"_s;

PreviewWatch slideshow_preview(TavimoApp &app)
{
    return PreviewWatch(find_one<PreviewRender>(&app, u"slideshow_preview_render"_s),
                        find_one<PreviewPicture>(&app, u"slideshow_preview_picture"_s));
}

QSlider *scrubber(TavimoApp &app)
{
    return find_one<QSlider>(&app, u"slideshow_scrubber"_s);
}

PictureListModel &pictures_of(TavimoApp &app)
{
    return *qobject_cast<PictureListModel *>(
        find_one<PictureListView>(app.image_box, u"picture_list"_s)->model());
}

// The folder of the last render of the slideshow's frame the fake FFmpeg was asked for.
QString last_render_folder(const FakeFfmpeg &fake)
{
    QString folder;
    for (const QStringList &run : fake.plan_runs()) {
        if (run.last().endsWith(u'/' + FRAME_FILE))
            folder = QFileInfo(run.last()).path();
    }
    return folder;
}

// The runs of the render in `folder`, as plan_runs shows them.
QList<QStringList> runs_into(const FakeFfmpeg &fake, const QString &folder)
{
    QList<QStringList> runs;
    for (const QStringList &run : fake.plan_runs()) {
        if (run.last().startsWith(folder + u'/'))
            runs << run;
    }
    return runs;
}

// The file names of the pictures `runs` read from outside their own folder.
QStringList pictures_read(const QList<QStringList> &runs, const QString &folder)
{
    QStringList read;
    for (const QStringList &run : runs) {
        for (qsizetype i = 0; i + 1 < run.size(); ++i) {
            if (run[i] == u"-i"_s && !run[i + 1].startsWith(folder + u'/'))
                read << QFileInfo(run[i + 1]).fileName();
        }
    }
    return read;
}

// What the job runs for each step of `plan`, its own options taken off, as plan_runs shows it.
QList<QStringList> planned_runs(const FfmpegPlan &plan)
{
    QList<QStringList> runs;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps)
            runs << ffmpeg_step_arguments(step, step.output).mid(4);
    }
    return runs;
}

QStringList in_folder(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

} // namespace

class SlideshowPreviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewFollowsEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("moment_ms"); // set before the change
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<double>("seconds_per_picture");
        QTest::addColumn<Transition>("transition");
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<FillMode>("fill");
        QTest::addColumn<QStringList>("read"); // the pictures the frame is made of

        const QStringList abc = {u"a.png"_s, u"b.png"_s, u"c.png"_s};
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        const FillMode bars = FillMode::BlackBars;
        row("a moment in the second picture")
            << u"moment 5000"_s << 0 << abc << 4.0 << Transition::None << Motion::None << bars
            << QStringList{u"b.png"_s};
        row("the first moved down")
            << u"move_down"_s << 0 << QStringList{u"b.png"_s, u"a.png"_s, u"c.png"_s} << 4.0
            << Transition::None << Motion::None << bars << QStringList{u"b.png"_s};
        row("one added in front") << u"add d.png"_s << 0
                                  << QStringList{u"d.png"_s, u"a.png"_s, u"b.png"_s, u"c.png"_s}
                                  << 4.0 << Transition::None << Motion::None << bars
                                  << QStringList{u"d.png"_s};
        row("the first removed") << u"remove_pictures"_s << 0 << QStringList{u"b.png"_s, u"c.png"_s}
                                 << 4.0 << Transition::None << Motion::None << bars
                                 << QStringList{u"b.png"_s};
        row("longer pictures") << u"seconds 6"_s << 5000 << abc << 6.0 << Transition::None
                               << Motion::None << bars << QStringList{u"a.png"_s};
        row("a crossfade") << u"crossfade"_s << 4000 << abc << 4.0 << Transition::Crossfade
                           << Motion::None << bars << QStringList{u"a.png"_s, u"b.png"_s};
        row("the slow zoom") << u"zoom"_s << 1000 << abc << 4.0 << Transition::None << Motion::Zoom
                             << bars << QStringList{u"a.png"_s};
        row("cropped to fill") << u"crop"_s << 9000 << abc << 4.0 << Transition::None
                               << Motion::None << FillMode::CropToFill << QStringList{u"c.png"_s};
        row("the slow pan") << u"pan"_s << 1000 << abc << 4.0 << Transition::None << Motion::Pan
                            << bars << QStringList{u"a.png"_s};
        row("the 9:16 frame") << u"format 9x16"_s << 5000 << abc << 4.0 << Transition::None
                              << Motion::None << bars << QStringList{u"b.png"_s};
    }

    // After each change the preview's render is the engine's own plan of the frame at the
    // moment chosen, for the pictures in the list's order with the timing and look chosen.
    void previewFollowsEachChange()
    {
        QFETCH(QString, change);
        QFETCH(int, moment_ms);
        QFETCH(QStringList, order);
        QFETCH(double, seconds_per_picture);
        QFETCH(Transition, transition);
        QFETCH(Motion, motion);
        QFETCH(FillMode, fill);
        QFETCH(QStringList, read);
        // The fake's pictures pass the output checks but cannot be drawn: the runs are checked.
        TestWindow window({.fake_ffmpeg = true});
        window.fake->set_content(u"whole"_s);
        window.choose_pictures({u"a.png"_s, u"b.png"_s, u"c.png"_s});
        window.show();
        PreviewWatch preview = slideshow_preview(window.app);
        QVERIFY(preview.settle());
        if (moment_ms > 0) {
            scrubber(window.app)->setValue(moment_ms);
            QVERIFY(preview.settle());
        }
        const QStringList words = change.split(u' ');
        PictureListModel &pictures = pictures_of(window.app);
        if (words[0] == u"moment"_s) {
            scrubber(window.app)->setValue(words[1].toInt());
        } else if (words[0] == u"move_down"_s) {
            pictures.move_down({0});
        } else if (words[0] == u"add"_s) {
            pictures.add_pictures({window.world.file(u"pics/"_s + words[1])}, 0);
        } else if (words[0] == u"remove_pictures"_s) {
            pictures.remove_pictures({0});
        } else if (words[0] == u"seconds"_s) {
            window.app.seconds_per_image.set(words[1].toDouble());
        } else if (words[0] == u"crossfade"_s) {
            window.app.slideshow_transition.set(transition_key(Transition::Crossfade));
        } else if (words[0] == u"zoom"_s) {
            window.app.slideshow_motion.set(motion_key(Motion::Zoom));
        } else if (words[0] == u"pan"_s) {
            window.app.slideshow_motion.set(motion_key(Motion::Pan));
        } else if (words[0] == u"format"_s) {
            window.app.slideshow_format.set(words[1]);
        } else {
            window.app.fill_mode.set(fill_mode_name(FillMode::CropToFill));
        }
        QVERIFY(preview.settle());

        const QString folder = last_render_folder(*window.fake);
        QVERIFY(!folder.isEmpty());
        const QList<QStringList> runs = runs_into(*window.fake, folder);
        QCOMPARE(pictures_read(runs, folder), read);
        const double seconds = scrubber(window.app)->value() / 1000.0;
        const SlideshowTiming timing{
            seconds_per_picture, seconds_per_picture * static_cast<double>(order.size()), {}};
        SlideshowLook look{transition, DEFAULT_TRANSITION_SECONDS, motion};
        look.format = *format_preset(words[0] == u"format"_s ? words[1] : u"16x9"_s);
        const FfmpegPlan expected =
            plan_slideshow_preview(in_folder(window.world.path(u"pics"_s), order),
                                   timing,
                                   look,
                                   seconds,
                                   folder,
                                   QDir(folder).filePath(FRAME_FILE),
                                   fill);
        QCOMPARE(runs, planned_runs(expected));
        // The scrubber spans the slideshow's length as the timing shows it.
        QCOMPARE(scrubber(window.app)->maximum(), qRound(timing.total_duration * 1000));
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    void wordsWhereNoFrameCanBeMade_data()
    {
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<double>("crossfade"); // 0: none
        QTest::addColumn<QString>("text");
        QTest::newRow("no pictures")
            << QStringList() << 0.0 << expected::SLIDESHOW_PREVIEW_CHOOSE_PICTURES;
        QTest::newRow("one picture")
            << QStringList{u"a.png"_s} << 0.0 << expected::SLIDESHOW_PREVIEW_CHOOSE_PICTURES;
        QTest::newRow("a crossfade too long")
            << QStringList{u"a.png"_s, u"b.png"_s} << 3.0 << expected::CROSSFADE_TOO_LONG;
        QTest::newRow("a picture FFmpeg cannot read")
            << QStringList{u"a.png"_s, u"b.png"_s} << 0.0 << expected::SLIDESHOW_PREVIEW_UNREADABLE;
    }

    // The real FFmpeg reads the chosen files, which are no pictures (choose_pictures makes
    // small files of text); the other cases run nothing.
    void wordsWhereNoFrameCanBeMade()
    {
        QFETCH(QStringList, pictures);
        QFETCH(double, crossfade);
        QFETCH(QString, text);
        TestWindow window({.real_ffmpeg = true});
        window.choose_pictures(pictures);
        if (crossfade > 0) {
            window.app.slideshow_transition.set(transition_key(Transition::Crossfade));
            window.app.transition_seconds.set(crossfade);
        }
        window.show();
        PreviewWatch preview = slideshow_preview(window.app);
        if (text == expected::SLIDESHOW_PREVIEW_UNREADABLE)
            QVERIFY(preview.settle());
        QTRY_COMPARE_WITH_TIMEOUT(preview.picture->text(), text, EVENTS_WAIT_MS);
        QVERIFY(preview.picture->image().isNull());
        QVERIFY(!preview.render->busy());
        QCOMPARE(window.desktop->journal, QStringList());
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    void supersededOrClosedRenderLeavesNoFfmpegRunning_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("a newer moment") << u"newer"_s;
        QTest::newRow("the window closed") << u"closed"_s;
        QTest::newRow("the window gone") << u"gone"_s;
    }

    void supersededOrClosedRenderLeavesNoFfmpegRunning()
    {
        QFETCH(QString, ending);
        TestWindow window({.fake_ffmpeg = true});
        // The render's first run, preparing the picture shown, is held.
        window.fake->hold_if(u"image_001.png"_s, window.world.path(u"never"_s));
        window.choose_pictures({u"a.png"_s, u"b.png"_s});
        window.show();
        const auto starts = [&] {
            QList<qint64> pids;
            for (const FakeFfmpeg::Event &event : window.fake->timeline()) {
                if (event.what == u"start"_s && event.output.endsWith(u"image_001.png"_s))
                    pids << event.pid;
            }
            return pids;
        };
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 1, EVENTS_WAIT_MS);
        const qint64 held = starts().first();
        QVERIFY(process_runs(held));
        if (ending == u"newer"_s) {
            scrubber(window.app)->setValue(1000);
            QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 2, EVENTS_WAIT_MS);
        } else if (ending == u"closed"_s) {
            window.app.close();
        } else {
            window.owned_app.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!process_runs(held), EVENTS_WAIT_MS);
    }

    void eventLoopRunsWhileAFrameRenders()
    {
        TestWindow window({.fake_ffmpeg = true});
        window.fake->set_content(u"whole"_s);
        const QString release = window.world.path(u"release"_s);
        window.fake->hold_if(FRAME_FILE, release);
        window.choose_pictures({u"a.png"_s, u"b.png"_s});
        window.show();
        PreviewWatch preview = slideshow_preview(window.app);
        QTRY_VERIFY_WITH_TIMEOUT(!last_render_folder(*window.fake).isEmpty(), EVENTS_WAIT_MS);
        int fired = 0;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] { ++fired; });
        ticks.start();
        // The held render is running all along: the timer fires only if nothing waits on it.
        QTRY_VERIFY_WITH_TIMEOUT(fired > 0, EVENTS_WAIT_MS);
        QVERIFY(preview.render->busy());
        window.world.file(u"release"_s);
        QVERIFY(preview.settle());
    }

    void frameIsTheEnginesFrame_data()
    {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<FillMode>("fill");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size"); // of the frame

        QTest::newRow("16:9, zoomed on a blurred background")
            << Motion::Zoom << FillMode::BlurredBackground << u"16x9"_s << QSize(1920, 1080);
        QTest::newRow("9:16, panned")
            << Motion::Pan << FillMode::BlackBars << u"9x16"_s << QSize(1080, 1920);
    }

    // With the real FFmpeg, the window's frame is the one the engine's plan makes run directly,
    // in the slideshow's format.
    void frameIsTheEnginesFrame()
    {
        QFETCH(Motion, motion);
        QFETCH(FillMode, fill);
        QFETCH(QString, format);
        QFETCH(QSize, size);
        TestWindow window({.real_ffmpeg = true});
        QStringList pictures;
        for (int k = 1; k <= 3; ++k) {
            pictures << window.world.path(u"pics/%1.png"_s.arg(k));
            make_pattern_picture(pictures.last(), k);
        }
        window.choose_picture_files(pictures);
        window.app.slideshow_transition.set(transition_key(Transition::Crossfade));
        window.app.slideshow_motion.set(motion_key(motion));
        window.app.fill_mode.set(fill_mode_name(fill));
        window.app.slideshow_format.set(format);
        window.show();
        PreviewWatch preview = slideshow_preview(window.app);
        QVERIFY(preview.settle());
        // Inside the crossfade from the first picture to the second.
        scrubber(window.app)->setValue(3800);
        QVERIFY(preview.settle());
        const QImage shown = preview.picture->image();
        QVERIFY2(!shown.isNull(), qPrintable(preview.picture->text()));

        const QString work = window.world.path(u"direct"_s);
        QDir().mkpath(work);
        const QString png = QDir(work).filePath(u"frame.png"_s);
        SlideshowLook look{Transition::Crossfade, DEFAULT_TRANSITION_SECONDS, motion};
        look.format = *format_preset(format);
        const FfmpegPlan plan =
            plan_slideshow_preview(pictures, {4.0, 12.0, {}}, look, 3.8, work, png, fill);
        FfmpegJob job(TestWorld::real_ffmpeg(), plan);
        QSignalSpy finished(&job, &FfmpegJob::finished);
        job.start();
        QVERIFY(finished.wait(RENDER_WAIT_MS));
        QVERIFY(result_of(finished).outcome == FfmpegJobResult::Outcome::Succeeded);
        const QImage direct(png);
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 direct.convertToFormat(QImage::Format_RGB32));
        // Drawn in its own shape, to a pixel.
        const QRect drawn = preview.picture->picture_rect();
        QVERIFY2(std::abs(drawn.width() * size.height() - drawn.height() * size.width()) <=
                     std::max(size.width(), size.height()),
                 qPrintable(u"%1x%2"_s.arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }
};

TAVIMO_WINDOW_TEST_MAIN(SlideshowPreviewTest)
#include "slideshow_preview_test.moc"
