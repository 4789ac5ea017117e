#include "media/presets/fill_mode.h"
#include "tests/support/colour_probe.h"
#include "tests/support/heif_sources.h"
#include "tests/support/media_sources.h"
#include "tests/support/preview_watch.h"
#include "tests/support/processes.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace {

// The watch on the export's preview of `kind`, "video" or "thumbnail".
PreviewWatch export_preview(TavimoApp &app, const QString &kind)
{
    return PreviewWatch(find_one<PreviewRender>(&app, kind + u"_preview_render"_s),
                        find_one<PreviewPicture>(&app, u"preview_"_s + kind));
}

// The frame the engine's own preview writes for the same preset, moment and fill mode.
QImage engine_preview(const TestWindow &window,
                      const QString &preset,
                      const QString &at,
                      const QString &fill)
{
    const QString png = window.world.path(u"engine/%1_%2.png"_s.arg(preset, at));
    run_tool(qEnvironmentVariable("TAVIMO_PROGRAM"),
             {u"preview"_s,
              preset,
              window.app.video_path.get(),
              u"--at"_s,
              at,
              u"--fill"_s,
              fill,
              u"--output"_s,
              png});
    return QImage(png);
}

// The processes of the preview renders the fake FFmpeg has begun, in order.
QList<qint64> preview_starts(const FakeFfmpeg &fake)
{
    QList<qint64> pids;
    for (const FakeFfmpeg::Event &event : fake.timeline()) {
        if (event.what == u"start"_s && event.output.endsWith(u"preview.png"_s))
            pids << event.pid;
    }
    return pids;
}

} // namespace

class ExportPreviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewFollowsEachChangeAsTheEngineRendersIt_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("moment_ms");
        QTest::addColumn<QSize>("size");
        QTest::newRow("another moment")
            << u"16x9"_s << u"black-bars"_s << 1300 << QSize(1920, 1080);
        QTest::newRow("9:16") << u"9x16"_s << u"black-bars"_s << 0 << QSize(1080, 1920);
        QTest::newRow("1:1, cropped") << u"1x1"_s << u"crop-to-fill"_s << 0 << QSize(1080, 1080);
        QTest::newRow("4:5, blurred, later")
            << u"4x5"_s << u"blurred-background"_s << 700 << QSize(1080, 1350);
    }

    // The window's preview after each change is the frame `tavimo preview` writes for it, at
    // the preset's full size, drawn with the preset's aspect.
    void previewFollowsEachChangeAsTheEngineRendersIt()
    {
        QFETCH(QString, preset);
        QFETCH(QString, fill);
        QFETCH(int, moment_ms);
        QFETCH(QSize, size);
        TestWindow window({.real_ffmpeg = true});
        const QString clip = window.world.path(u"media/marked.mp4"_s);
        make_marked_clip(clip, 2, 10);
        window.show();
        PreviewWatch video = export_preview(window.app, u"video"_s);
        window.app.video_path.set(clip);
        QVERIFY(video.settle());
        const QImage first = video.picture->image();
        QCOMPARE(first.size(), QSize(1920, 1080));
        // The scrubber spans the clip once its length is known.
        QSlider *scrubber = find_one<QSlider>(&window.app, u"preview_scrubber"_s);
        QTRY_VERIFY_WITH_TIMEOUT(scrubber->maximum() > 1500, EVENTS_WAIT_MS);

        find_one<QRadioButton>(&window.app, u"preview_format_"_s + preset)->click();
        window.app.fill_mode.set(fill_mode_name(*fill_mode_keyed(fill)));
        scrubber->setValue(moment_ms);
        QVERIFY(video.settle());
        const QImage after = video.picture->image();
        QCOMPARE(after.size(), size);
        QVERIFY(after != first);
        const QString at = QString::number(moment_ms / 1000.0, 'f', 3);
        QCOMPARE(after.convertToFormat(QImage::Format_RGB32),
                 engine_preview(window, preset, at, fill).convertToFormat(QImage::Format_RGB32));
        const QRect drawn = video.picture->picture_rect();
        QVERIFY(drawn.height() == video.picture->height() ||
                drawn.width() == video.picture->width());
        QVERIFY2(qAbs(drawn.width() * size.height() - drawn.height() * size.width()) <=
                     std::max(size.width(), size.height()),
                 "the preview is drawn with another aspect than its preset's");
    }

    void aNewVideoAndAThumbnailAreShownToo()
    {
        TestWindow window({.real_ffmpeg = true});
        const QString first = window.world.path(u"media/first.mp4"_s);
        const QString second = window.world.path(u"media/second.mp4"_s);
        make_clip(first, {.pattern = u"color=c=red:s=160x120"_s});
        make_clip(second, {.pattern = u"color=c=blue:s=160x120"_s});
        const QString cover = window.world.path(u"media/cover.png"_s);
        make_colour_picture(cover, qRgb(0, 200, 0));
        window.show();
        PreviewWatch video = export_preview(window.app, u"video"_s);
        PreviewWatch thumbnail = export_preview(window.app, u"thumbnail"_s);
        QCOMPARE(video.picture->text(), expected::PREVIEW_CHOOSE_VIDEO);
        QCOMPARE(thumbnail.picture->text(), expected::PREVIEW_CHOOSE_THUMBNAIL);
        window.app.video_path.set(first);
        QVERIFY(video.settle());
        QVERIFY(qRed(video.picture->image().pixel(960, 540)) > 200);
        window.app.video_path.set(second);
        QVERIFY(video.settle());
        QVERIFY(qBlue(video.picture->image().pixel(960, 540)) > 200);
        window.app.thumbnail_path.set(cover);
        QVERIFY(thumbnail.settle());
        // The 16:9 preset's thumbnail is 1280×720, as the export makes it.
        QCOMPARE(thumbnail.picture->image().size(), QSize(1280, 720));
        QVERIFY(qGreen(thumbnail.picture->image().pixel(640, 360)) > 150);
        find_one<QRadioButton>(&window.app, u"preview_format_9x16"_s)->click();
        QVERIFY(thumbnail.settle());
        QCOMPARE(thumbnail.picture->image().size(), QSize(1080, 1920));
        // The video follows the preset too; once both have ended, their PNGs are gone.
        QVERIFY(video.settle());
        QCOMPARE(video.picture->image().size(), QSize(1080, 1920));
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    // A HEIC thumbnail is decoded by the program's decoder before FFmpeg fits it, as the
    // export's thumbnail is; its folder goes with the render.
    void aHeifThumbnailIsShownAsTheExportMakesIt()
    {
        QVERIFY2(!installed_tool(u"heif-enc"_s).isEmpty(),
                 "heif-enc is missing: run scripts/install-deps.sh");
        TestWindow window({.real_ffmpeg = true});
        const QString png = window.world.path(u"media/pattern.png"_s);
        make_pattern_png(png);
        const QString heic = window.world.path(u"media/pattern.heic"_s);
        make_heic(png, heic);
        window.show();
        PreviewWatch thumbnail = export_preview(window.app, u"thumbnail"_s);
        window.app.thumbnail_path.set(heic);
        QVERIFY(thumbnail.settle());
        const QImage shown = thumbnail.picture->image();
        QVERIFY2(!shown.isNull(), qPrintable(thumbnail.picture->text()));
        QCOMPARE(shown.size(), QSize(1280, 720));
        // The 2:1 pattern fitted between black bars: its halves left and right of the middle.
        const QRgb left = shown.pixel(320, 360);
        const QRgb right = shown.pixel(960, 360);
        QVERIFY2(channel_distance(left, PATTERN_LEFT) <= 12 &&
                     channel_distance(right, PATTERN_RIGHT) <= 12,
                 qPrintable(u"left %1, right %2"_s.arg(left, 0, 16).arg(right, 0, 16)));
        QCOMPARE(qGray(shown.pixel(640, 5)), 0);
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    void unreadableVideoIsSaidInThePreviewNotInABox_data()
    {
        QTest::addColumn<bool>("sound_only");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a video") << false << expected::PREVIEW_VIDEO_UNREADABLE;
        QTest::newRow("no picture")
            << true << u"The chosen video has no picture:\n{root}/media/sound.mp4"_s;
    }

    void unreadableVideoIsSaidInThePreviewNotInABox()
    {
        QFETCH(bool, sound_only);
        QFETCH(QString, text);
        TestWindow window({.real_ffmpeg = true});
        QString video = window.video;
        if (sound_only) {
            video = window.world.path(u"media/sound.mp4"_s);
            make_sound_only_clip(video);
        }
        window.show();
        PreviewWatch preview = export_preview(window.app, u"video"_s);
        window.app.video_path.set(video);
        QVERIFY(preview.settle());
        QCOMPARE(preview.picture->text(), window.filled(text));
        QVERIFY(preview.picture->image().isNull());
        QCOMPARE(window.desktop->journal, QStringList());
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    void supersededOrClosedRenderLeavesNoFfmpegRunning_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("a newer request") << u"newer"_s;
        QTest::newRow("the window closed") << u"closed"_s;
        QTest::newRow("the window gone") << u"gone"_s;
    }

    void supersededOrClosedRenderLeavesNoFfmpegRunning()
    {
        QFETCH(QString, ending);
        TestWindow window({.fake_ffmpeg = true});
        window.fake->hold_if(u"preview.png"_s, window.world.path(u"never"_s));
        window.show();
        window.app.video_path.set(window.video);
        QTRY_COMPARE_WITH_TIMEOUT(preview_starts(*window.fake).size(), 1, EVENTS_WAIT_MS);
        const qint64 held = preview_starts(*window.fake).first();
        QVERIFY(process_runs(held));
        if (ending == u"newer"_s) {
            find_one<QRadioButton>(&window.app, u"preview_format_1x1"_s)->click();
            QTRY_COMPARE_WITH_TIMEOUT(preview_starts(*window.fake).size(), 2, EVENTS_WAIT_MS);
        } else if (ending == u"closed"_s) {
            window.app.close();
        } else {
            window.owned_app.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!process_runs(held), EVENTS_WAIT_MS);
    }

    void eventLoopRunsWhileAPreviewRenders()
    {
        TestWindow window({.fake_ffmpeg = true});
        const QString release = window.world.path(u"release"_s);
        window.fake->hold_if(u"preview.png"_s, release);
        window.show();
        PreviewWatch preview = export_preview(window.app, u"video"_s);
        window.app.video_path.set(window.video);
        QTRY_COMPARE_WITH_TIMEOUT(preview_starts(*window.fake).size(), 1, EVENTS_WAIT_MS);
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
};

TAVIMO_WINDOW_TEST_MAIN(ExportPreviewTest)
#include "export_preview_test.moc"
