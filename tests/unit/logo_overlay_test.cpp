#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/logo_overlay.h"
#include "media/plans/preview_plan.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/plans/subtitle_burn.h"
#include "media/presets/safe_areas.h"
#include "media/running/ffmpeg_command.h"

#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QRect>

Q_DECLARE_METATYPE(LogoCorner)

namespace {

const FormatPreset &preset_named(const QString &name)
{
    return *format_preset(name);
}

LogoChoice logo(LogoCorner corner, double size = 12, double opacity = 80)
{
    return {.path = u"/logos/mark.png"_s,
            .corner = corner,
            .size_percent = size,
            .opacity_percent = opacity};
}

// The box of the preset's frame inside its safe area and the logo's margin.
QRect allowed_box(const FormatPreset &preset, const LogoChoice &choice)
{
    const SafeArea safe = safe_area(preset);
    const int margin = qRound(choice.margin_percent / 100 * std::min(preset.width, preset.height));
    return QRect(0, 0, preset.width, preset.height)
        .adjusted(
            safe.left + margin, safe.top + margin, -safe.right - margin, -safe.bottom - margin);
}

// The input files of FFmpeg's arguments, in order.
QStringList inputs_of(const QStringList &arguments)
{
    QStringList inputs;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-i")
            inputs << arguments[i + 1];
    }
    return inputs;
}

} // namespace

class LogoOverlayTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logoSitsAtItsCornerInsideTheSafeArea_data();
    void logoSitsAtItsCornerInsideTheSafeArea();
    void everyShapeAndCornerStaysInsideTheSafeArea();
    void logoIsTheSameSizeInEveryFormat();
    void graphFadesTheLogoAndPlacesItByItsCorner_data();
    void graphFadesTheLogoAndPlacesItByItsCorner();
    void exportAndItsPreviewReadTheLogoAfterTheVideo();
    void slideshowSegmentReadsTheLogoAfterItsPictures();
    void withoutALogoTheArgumentsStayAsTheyWere();
    void subtitlesAreBurnedOverTheLogo();
    void slideshowPreviewPutsTheLogoOverItsFrame();
    void heifLogoIsPreparedBeforeEveryEncode_data();
    void heifLogoIsPreparedBeforeEveryEncode();
};

void LogoOverlayTest::logoSitsAtItsCornerInsideTheSafeArea_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<LogoCorner>("corner");
    QTest::addColumn<double>("size");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");

    // 12 % of 1080 is 129.6: the even 128; the margin 3 % of 1080, 32.4: 32.
    QTest::newRow("16:9 bottom right, above the player's bar")
        << u"16x9"_s << LogoCorner::BottomRight << 12.0 << QSize(200, 100)
        << QRect(1920 - 128 - 96 - 32, 1080 - 64 - 108 - 32, 128, 64);
    QTest::newRow("9:16 top left, under the status band")
        << u"9x16"_s << LogoCorner::TopLeft << 12.0 << QSize(200, 100)
        << QRect(66 + 32, 270 + 32, 128, 64);
    QTest::newRow("9:16 bottom right, above the caption band and left of the buttons")
        << u"9x16"_s << LogoCorner::BottomRight << 12.0 << QSize(200, 100)
        << QRect(1080 - 128 - 184 - 32, 1920 - 64 - 672 - 32, 128, 64);
    QTest::newRow("1:1 top right at a fifth")
        << u"1x1"_s << LogoCorner::TopRight << 20.0 << QSize(200, 100) << QRect(768, 96, 216, 108);
    QTest::newRow("4:5 bottom left") << u"4x5"_s << LogoCorner::BottomLeft << 12.0
                                     << QSize(200, 100) << QRect(96, 1350 - 64 - 136 - 32, 128, 64);
    // Half the shorter side wide would be 5400 tall: the free height, 914, limits it.
    QTest::newRow("a tall logo made narrower to fit the height")
        << u"9x16"_s << LogoCorner::BottomRight << 50.0 << QSize(100, 1000)
        << QRect(1080 - 90 - 216, 1920 - 914 - 704, 90, 914);
    // An odd height from the shape is cut to the even one below, as FFmpeg's scale does.
    QTest::newRow("an odd height made even")
        << u"1x1"_s << LogoCorner::TopLeft << 10.0 << QSize(300, 100) << QRect(96, 96, 108, 36);
}

void LogoOverlayTest::logoSitsAtItsCornerInsideTheSafeArea()
{
    QFETCH(QString, preset);
    QFETCH(LogoCorner, corner);
    QFETCH(double, size);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    const FormatPreset &format = preset_named(preset);
    const LogoPlacement placement = logo_placement(format, logo(corner, size));
    QCOMPARE(logo_rect(format, placement, picture.width(), picture.height()), expected);
}

void LogoOverlayTest::everyShapeAndCornerStaysInsideTheSafeArea()
{
    const QList<QSize> shapes{{200, 100}, {100, 400}, {300, 300}, {2000, 10}, {10, 2000}};
    for (const FormatPreset &preset : formats) {
        for (const LogoCorner corner : {LogoCorner::TopLeft,
                                        LogoCorner::TopRight,
                                        LogoCorner::BottomLeft,
                                        LogoCorner::BottomRight}) {
            for (const double size : {1.0, 12.0, 50.0}) {
                for (const QSize &shape : shapes) {
                    const LogoChoice choice = logo(corner, size);
                    const QRect rect = logo_rect(
                        preset, logo_placement(preset, choice), shape.width(), shape.height());
                    const QByteArray row = u"%1 %2 %3%% %4x%5"_s.arg(preset.format_name)
                                               .arg(static_cast<int>(corner))
                                               .arg(size)
                                               .arg(shape.width())
                                               .arg(shape.height())
                                               .toUtf8();
                    QVERIFY2(allowed_box(preset, choice).contains(rect), row);
                    QVERIFY2(rect.width() % 2 == 0 && rect.height() % 2 == 0, row);
                    QVERIFY2(rect.x() % 2 == 0 && rect.y() % 2 == 0, row);
                }
            }
        }
    }
}

void LogoOverlayTest::logoIsTheSameSizeInEveryFormat()
{
    // The shorter side is 1080 in every preset, so a logo has the same pixels on each, and
    // the same share of a phone's width held either way.
    const LogoChoice choice = logo(LogoCorner::TopRight, 15);
    for (const FormatPreset &preset : formats) {
        const QRect rect = logo_rect(preset, logo_placement(preset, choice), 400, 200);
        QCOMPARE(rect.size(), QSize(162, 80));
    }
}

void LogoOverlayTest::graphFadesTheLogoAndPlacesItByItsCorner_data()
{
    QTest::addColumn<LogoCorner>("corner");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("fade");
    QTest::addColumn<QString>("overlay");

    QTest::newRow("top left, half seen")
        << LogoCorner::TopLeft << 50.0 << u"aa=0.5000"_s << u"overlay=x=98:y=302:format=yuv420"_s;
    QTest::newRow("top right, opaque") << LogoCorner::TopRight << 100.0 << u"aa=1.0000"_s
                                       << u"overlay=x=W-w-216:y=302:format=yuv420"_s;
    QTest::newRow("bottom left") << LogoCorner::BottomLeft << 80.0 << u"aa=0.8000"_s
                                 << u"overlay=x=98:y=H-h-704:format=yuv420"_s;
    QTest::newRow("bottom right, faint") << LogoCorner::BottomRight << 1.0 << u"aa=0.0100"_s
                                         << u"overlay=x=W-w-216:y=H-h-704:format=yuv420"_s;
}

void LogoOverlayTest::graphFadesTheLogoAndPlacesItByItsCorner()
{
    QFETCH(LogoCorner, corner);
    QFETCH(double, opacity);
    QFETCH(QString, fade);
    QFETCH(QString, overlay);
    const QString graph = logo_graph(u"0:V:0"_s,
                                     u"scale=1080:1920"_s,
                                     u"format=yuvj420p"_s,
                                     1,
                                     preset_named(u"9x16"_s),
                                     logo(corner, 12, opacity),
                                     u"v"_s);
    const QStringList parts = graph.split(u';');
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], u"[0:V:0]scale=1080:1920[logo_under]"_s);
    // The logo is sized and faded in RGB (its own alpha kept), then made the export's YUV.
    QVERIFY2(parts[1].startsWith(u"[1:v]scale=w=128:h=914:force_original_aspect_ratio=decrease"_s),
             qPrintable(parts[1]));
    QVERIFY2(parts[1].contains(u"format=rgba,colorchannelmixer="_s + fade + u','),
             qPrintable(parts[1]));
    QVERIFY2(
        parts[1].contains(u"out_color_matrix=bt709:out_range=tv,format=yuva420p[logo_picture]"_s),
        qPrintable(parts[1]));
    QCOMPARE(parts[2], u"[logo_under][logo_picture]"_s + overlay + u",format=yuvj420p[v]"_s);
}

void LogoOverlayTest::exportAndItsPreviewReadTheLogoAfterTheVideo()
{
    const Overlays overlays{.logo = logo(LogoCorner::TopLeft)};
    const FormatPreset &preset = preset_named(u"4x5"_s);
    const QStringList exported = video_arguments(
        u"/clips/a.mp4"_s, preset, u"/out/a.mp4"_s, {}, {}, {}, {}, std::nullopt, overlays);
    QCOMPARE(inputs_of(exported),
             QStringList({ffmpeg_path_argument(u"/clips/a.mp4"_s),
                          ffmpeg_path_argument(u"/logos/mark.png"_s)}));
    QVERIFY(!exported.contains(u"-vf"_s));
    const qsizetype graph = exported.indexOf(u"-filter_complex"_s) + 1;
    QVERIFY(graph > 0);
    QVERIFY(exported[graph].startsWith(u"[0:V:0]"_s));
    QVERIFY(exported[graph].contains(u"[1:v]"_s));
    QVERIFY(exported[graph].endsWith(u"[v]"_s));
    QCOMPARE(exported[exported.indexOf(u"-map"_s) + 1], u"[v]"_s);
    // The sound is taken from the video, never from the logo.
    QVERIFY(exported.contains(u"0:a:0?"_s));

    // The preview puts the logo over the same frame with the same placement.
    const FfmpegPlan preview =
        plan_video_preview(preset, u"/clips/a.mp4"_s, 0, u"/out/p.png"_s, {}, {}, 0, overlays);
    const FfmpegStep &step = preview.stages.last().steps.first();
    const QStringList previewed = step.arguments_from ? step.arguments_from({}) : step.arguments;
    QCOMPARE(inputs_of(previewed), inputs_of(exported));
    const QString preview_graph = previewed[previewed.indexOf(u"-filter_complex"_s) + 1];
    const QString overlay_part = exported[graph].section(u';', -1);
    QVERIFY2(preview_graph.endsWith(overlay_part), qPrintable(preview_graph));
}

void LogoOverlayTest::slideshowSegmentReadsTheLogoAfterItsPictures()
{
    SlideshowTiming timing;
    timing.image_duration = 3;
    timing.total_duration = 9;
    const SlideshowTimeline timeline = slideshow_timeline(3, timing, 15);
    const QStringList prepared{u"/w/1.png"_s, u"/w/2.png"_s, u"/w/3.png"_s};
    const Overlays overlays{.logo = logo(LogoCorner::BottomLeft)};
    // The second picture's segment crossfades from the first: two pictures, then the logo.
    const QStringList arguments =
        segment_arguments(prepared,
                          timeline,
                          SlideshowLook{.transition = Transition::Crossfade},
                          PictureGroup{1, 1},
                          u"/w/s.mp4"_s,
                          overlays);
    const QStringList inputs = inputs_of(arguments);
    QCOMPARE(inputs.size(), 3);
    QCOMPARE(inputs.last(), ffmpeg_path_argument(u"/logos/mark.png"_s));
    const QString graph = arguments[arguments.indexOf(u"-filter_complex"_s) + 1];
    QVERIFY2(graph.contains(u"[v];[2:v]scale="_s), qPrintable(graph));
    QVERIFY2(graph.contains(u"[v][logo_picture]overlay="_s), qPrintable(graph));
    QCOMPARE(arguments[arguments.indexOf(u"-map"_s) + 1], u"[shown]"_s);
}

void LogoOverlayTest::withoutALogoTheArgumentsStayAsTheyWere()
{
    const QStringList exported =
        video_arguments(u"/clips/a.mp4"_s, preset_named(u"1x1"_s), u"/out/a.mp4"_s);
    QCOMPARE(inputs_of(exported).size(), 1);
    QVERIFY(!exported.contains(u"-filter_complex"_s));
    QCOMPARE(exported[exported.indexOf(u"-map"_s) + 1], u"0:V:0"_s);
    QVERIFY(exported.contains(u"-vf"_s));
}

void LogoOverlayTest::subtitlesAreBurnedOverTheLogo()
{
    // Words stay readable where a long line reaches the logo's corner: the cues are burned
    // after the logo is put on, in the export and in its preview alike.
    const FormatPreset &preset = preset_named(u"9x16"_s);
    const Overlays overlays{.logo = logo(LogoCorner::BottomRight),
                            .subtitles =
                                SubtitleChoice{.path = u"/s/a.srt"_s,
                                               .cues = {{.start = 0, .end = 5, .text = u"Hi"_s}},
                                               .work_folder = u"/w"_s}};
    const QStringList exported = video_arguments(
        u"/clips/a.mp4"_s, preset, u"/out/a.mp4"_s, {}, {}, {}, {}, std::nullopt, overlays);
    const QString graph = exported[exported.indexOf(u"-filter_complex"_s) + 1];
    const qsizetype overlay = graph.indexOf(u"overlay="_s);
    const qsizetype burn = graph.indexOf(subtitles_filter(preset, overlays));
    QVERIFY2(overlay > 0 && burn > overlay, qPrintable(graph));
    const FfmpegPlan preview =
        plan_video_preview(preset, u"/clips/a.mp4"_s, 1, u"/out/p.png"_s, {}, {}, 0, overlays);
    const FfmpegStep &step = preview.stages.last().steps.first();
    const QStringList previewed = step.arguments_from ? step.arguments_from({}) : step.arguments;
    const QString preview_graph = previewed[previewed.indexOf(u"-filter_complex"_s) + 1];
    QVERIFY2(preview_graph.indexOf(subtitles_filter(preset, overlays, true)) >
                 preview_graph.indexOf(u"overlay="_s),
             qPrintable(preview_graph));
}

void LogoOverlayTest::slideshowPreviewPutsTheLogoOverItsFrame()
{
    SlideshowTiming timing;
    timing.image_duration = 3;
    timing.total_duration = 9;
    const QStringList pictures{u"/p/1.png"_s, u"/p/2.png"_s, u"/p/3.png"_s};
    const SlideshowLook look{.transition = Transition::Crossfade,
                             .format = preset_named(u"9x16"_s)};
    const FfmpegPlan plan = plan_slideshow_preview(pictures,
                                                   timing,
                                                   look,
                                                   3.1,
                                                   u"/w"_s,
                                                   u"/w/f.png"_s,
                                                   {},
                                                   {.logo = logo(LogoCorner::TopRight)});
    const QStringList arguments = plan.stages.last().steps.first().arguments;
    // Inside the crossfade into the second picture: both pictures, then the logo.
    QCOMPARE(inputs_of(arguments).size(), 3);
    QCOMPARE(inputs_of(arguments).last(), ffmpeg_path_argument(u"/logos/mark.png"_s));
    const QString graph = arguments[arguments.indexOf(u"-filter_complex"_s) + 1];
    // Placed as the 9:16 slideshow's own frame places it.
    QVERIFY2(graph.contains(u"overlay=x=W-w-216:y=302:format=yuv420[framed]"_s), qPrintable(graph));
    // The same frame of the segment as without a logo.
    const FfmpegPlan plain =
        plan_slideshow_preview(pictures, timing, look, 3.1, u"/w"_s, u"/w/f.png"_s, {}, {});
    const QStringList plain_arguments = plain.stages.last().steps.first().arguments;
    const QString plain_graph = plain_arguments[plain_arguments.indexOf(u"-filter_complex"_s) + 1];
    const QString trim = plain_graph.section(u"[v]trim="_s, 1);
    QVERIFY2(!trim.isEmpty(), qPrintable(plain_graph));
    QVERIFY2(graph.endsWith(u"[framed]trim="_s + trim), qPrintable(graph));
}

void LogoOverlayTest::heifLogoIsPreparedBeforeEveryEncode_data()
{
    QTest::addColumn<QString>("plan");
    QTest::newRow("one preset") << u"16x9"_s;
    QTest::newRow("all formats") << u"all"_s;
    QTest::newRow("the video's preview") << u"preview"_s;
    QTest::newRow("the slideshow") << u"slideshow"_s;
}

void LogoOverlayTest::heifLogoIsPreparedBeforeEveryEncode()
{
    QFETCH(QString, plan);
    TestWorld world;
    // A HEIC by its first bytes: the program's decoder reads it, FFmpeg never does.
    const QString heic = world.file(u"mark.heic"_s,
                                    QByteArray("\0\0\0\x18"
                                               "ftypheic\0\0\0\0mif1heic",
                                               24));
    const Overlays overlays{.logo = LogoChoice{.path = heic, .work_folder = u"/w"_s}};
    FfmpegPlan made;
    if (plan == u"16x9")
        made = plan_format_export(
            formats.first(), u"/c/a.mp4"_s, {}, u"/out"_s, DEFAULT_FILL_MODE, {}, overlays);
    else if (plan == u"all")
        made = plan_all_formats(u"/c/a.mp4"_s, {}, u"/out"_s, DEFAULT_FILL_MODE, {}, overlays);
    else if (plan == u"preview")
        made = plan_video_preview(
            formats.first(), u"/c/a.mp4"_s, 2, u"/out/p.png"_s, {}, {}, 0, overlays);
    else
        made = plan_slideshow({u"/p/1.png"_s, u"/p/2.png"_s},
                              {.image_duration = 3, .total_duration = 6, .failure = {}},
                              std::nullopt,
                              u"/w"_s,
                              u"/out/s.mp4"_s,
                              DEFAULT_FILL_MODE,
                              std::nullopt,
                              {},
                              std::nullopt,
                              overlays);
    const QString prepared = u"/w/logo.png"_s;
    int prints = 0;
    int description = -1;
    qsizetype preparing = -1;
    const FfmpegStep *preparation = nullptr;
    QList<const FfmpegStep *> readers;
    for (qsizetype stage = 0; stage < made.stages.size(); ++stage) {
        for (const FfmpegStep &step : made.stages[stage].steps) {
            if (step.program == StepProgram::HeifDecoder && step.output.isEmpty() &&
                step.arguments.contains(ffmpeg_path_argument(heic)))
                description = prints;
            if (step.output == prepared) {
                preparation = &step;
                preparing = stage;
            }
            const QStringList arguments =
                step.arguments_from ? step.arguments_from(QStringList(8)) : step.arguments;
            if (preparing >= 0 && stage > preparing &&
                inputs_of(arguments).contains(ffmpeg_path_argument(prepared)))
                readers << &step;
            prints += step.output.isEmpty() ? 1 : 0;
        }
    }
    QVERIFY(description >= 0);
    QVERIFY(preparation);
    QVERIFY(preparation->intermediate);
    QCOMPARE(inputs_of(preparation->arguments),
             QStringList{ffmpeg_path_argument(u"/w/logo_001.pam"_s)});
    // Display P3 in the decoder's description: the preparation makes it BT.709, reading the
    // description where the plan put it among the prints.
    QStringList printed(prints);
    printed[description] = u"colour primaries=12 transfer=13\n"_s;
    QVERIFY(preparation->arguments_from(printed).join(u' ').contains(u"p=bt709"_s));
    QVERIFY(!preparation->arguments_from(QStringList(prints)).join(u' ').contains(u"zscale"_s));
    // Every encode (or the preview's frame) reads the prepared picture, none the HEIC itself.
    const qsizetype encodes = plan == u"all" ? formats.size() : plan == u"slideshow" ? 2 : 1;
    QCOMPARE(readers.size(), encodes);
}

TAVIMO_ENGINE_TEST_MAIN(LogoOverlayTest)
#include "logo_overlay_test.moc"
