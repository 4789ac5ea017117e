#include "media/plans/slideshow_panning.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(FillMode)
Q_DECLARE_METATYPE(Motion)

// The slideshow in the frame of each export preset, and the pan across it.

namespace {

const QStringList PICTURES{u"/p/1.jpg"_s, u"/p/2.jpg"_s, u"/p/3.jpg"_s};
const SlideshowTiming TIMING{2.0, 6.0, std::nullopt};

SlideshowLook look_of(const QString &format, Motion motion, Transition transition = {})
{
    SlideshowLook look{transition, 1.0, motion};
    look.format = *format_preset(format);
    return look;
}

QString value_after(const QStringList &arguments, const QString &option)
{
    return arguments.value(arguments.indexOf(option) + 1);
}

// The "-vf" of each picture's preparation, then each segment's graph, of `plan`.
QStringList filters_of(const FfmpegPlan &plan)
{
    QStringList filters;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps) {
            const QString option =
                step.arguments.contains(u"-vf"_s) ? u"-vf"_s : u"-filter_complex"_s;
            if (step.arguments.contains(option))
                filters << value_after(step.arguments, option);
        }
    }
    return filters;
}

} // namespace

class SlideshowFormatsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesArePreparedForTheFrame_data();
    void picturesArePreparedForTheFrame();
    void previewPreparesAsTheBuild_data();
    void previewPreparesAsTheBuild();
    void nameSaysTheFormat_data();
    void nameSaysTheFormat();
    void panGlidesOneWayThenBack_data();
    void panGlidesOneWayThenBack();
};

void SlideshowFormatsTest::picturesArePreparedForTheFrame_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<FillMode>("fill");
    QTest::addColumn<Motion>("motion");
    QTest::addColumn<QString>("prepared"); // a part of every picture's filter
    QTest::addColumn<QString>("shown");    // a part of every segment's graph, "" for none

    QTest::newRow("9:16 with black bars")
        << u"9x16"_s << FillMode::BlackBars << Motion::None
        << u"scale=1080:1920:force_original_aspect_ratio=decrease,pad=1080:1920:"_s << QString();
    QTest::newRow("1:1 cropped to fill, zoomed")
        << u"1x1"_s << FillMode::CropToFill << Motion::Zoom
        << u"crop='min(iw,ih*1080/1080)':'min(ih,iw*1080/1080)':exact=1,scale=1080:1080,"_s
        << u"perspective="_s;
    QTest::newRow("4:5 on a blurred background")
        << u"4x5"_s << FillMode::BlurredBackground << Motion::None
        << u"[fg]scale=1080:1350:force_original_aspect_ratio=decrease[front]"_s << QString();
    // A pan covers the frame whatever the fill mode: the overhang is what it glides across,
    // at least 8% of the frame (1168 of 1080) and at most half of it (1620, 2880).
    QTest::newRow("9:16 panned, black bars asked")
        << u"9x16"_s << FillMode::BlackBars << Motion::Pan
        << u"scale=w='if(gte(iw*1920,ih*1080),1168,1080)':h='if(gte(iw*1920,ih*1080),1920,2074)':"
           u"force_original_aspect_ratio=increase,"
           u"crop=w='min(trunc(iw/2)*2,1620)':h='min(trunc(ih/2)*2,2880)':exact=1,setsar=1"_s
        << u",crop=1080:1920:0:0"_s;
    QTest::newRow("16:9 panned, blurred background asked")
        << u"16x9"_s << FillMode::BlurredBackground << Motion::Pan
        << u"scale=w='if(gte(iw*1080,ih*1920),2074,1920)':h='if(gte(iw*1080,ih*1920),1080,1168)':"
           u"force_original_aspect_ratio=increase,"
           u"crop=w='min(trunc(iw/2)*2,2880)':h='min(trunc(ih/2)*2,1620)':exact=1,setsar=1"_s
        << u",crop=1920:1080:0:0"_s;
}

void SlideshowFormatsTest::picturesArePreparedForTheFrame()
{
    QFETCH(QString, format);
    QFETCH(FillMode, fill);
    QFETCH(Motion, motion);
    QFETCH(QString, prepared);
    QFETCH(QString, shown);
    const FfmpegPlan plan = plan_slideshow(PICTURES,
                                           TIMING,
                                           std::nullopt,
                                           u"/work"_s,
                                           u"/out/show.mp4"_s,
                                           fill,
                                           std::nullopt,
                                           look_of(format, motion));
    const QStringList filters = filters_of(plan);
    // Three pictures, three segments.
    QCOMPARE(filters.size(), 6);
    for (const QString &filter : filters.mid(0, 3))
        QVERIFY2(filter.contains(prepared), qPrintable(filter));
    for (const QString &graph : filters.mid(3)) {
        QVERIFY2(shown.isEmpty() ? !graph.contains(u"crop="_s) : graph.contains(shown),
                 qPrintable(graph));
    }
    if (motion == Motion::Pan) {
        // Not one of the fill modes' filters is left in a pan's preparation.
        const QString filter = filters.first();
        QVERIFY2(!filter.contains(u"pad="_s) && !filter.contains(u"gblur"_s), qPrintable(filter));
    }
}

void SlideshowFormatsTest::previewPreparesAsTheBuild_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Motion>("motion");

    QTest::newRow("9:16, still") << u"9x16"_s << Motion::None;
    QTest::newRow("4:5, panned") << u"4x5"_s << Motion::Pan;
    QTest::newRow("1:1, zoomed") << u"1x1"_s << Motion::Zoom;
}

// The preview's frame, inside a crossfade, reads the pictures the build prepares and shows
// them through the graph of the build's segment.
void SlideshowFormatsTest::previewPreparesAsTheBuild()
{
    QFETCH(QString, format);
    QFETCH(Motion, motion);
    const SlideshowLook look = look_of(format, motion, Transition::Crossfade);
    const FfmpegPlan build = plan_slideshow(PICTURES,
                                            TIMING,
                                            std::nullopt,
                                            u"/work"_s,
                                            u"/out/show.mp4"_s,
                                            FillMode::CropToFill,
                                            std::nullopt,
                                            look);
    const FfmpegPlan preview = plan_slideshow_preview(
        PICTURES, TIMING, look, 2.1, u"/work"_s, u"/work/frame.png"_s, FillMode::CropToFill);
    QCOMPARE(preview.stages.size(), 2);
    const QList<FfmpegStep> &prepared = preview.stages.first().steps;
    QCOMPARE(prepared.size(), 2);
    for (int k = 0; k < prepared.size(); ++k)
        QCOMPARE(prepared[k].arguments, build.stages.first().steps[k].arguments);
    const QString frame =
        value_after(preview.stages.last().steps.first().arguments, u"-filter_complex"_s);
    QVERIFY2(frame.startsWith(segment_graph(slideshow_timeline(3, TIMING, 30), look, 1)),
             qPrintable(frame));
}

void SlideshowFormatsTest::nameSaysTheFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");

    // The 16:9 name is the one slideshows always had.
    QTest::newRow("16:9") << u"16x9"_s << u"Tavimo_slideshow_30p0s_EN_20270102_230000.mp4"_s;
    QTest::newRow("9:16") << u"9x16"_s << u"Tavimo_slideshow_30p0s_EN_9x16_20270102_230000.mp4"_s;
    QTest::newRow("1:1") << u"1x1"_s << u"Tavimo_slideshow_30p0s_EN_1x1_20270102_230000.mp4"_s;
    QTest::newRow("4:5") << u"4x5"_s << u"Tavimo_slideshow_30p0s_EN_4x5_20270102_230000.mp4"_s;
}

void SlideshowFormatsTest::nameSaysTheFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QCOMPARE(slideshow_file_name(u"30p0"_s, u"EN"_s, u"20270102_230000"_s, *format_preset(format)),
             name);
}

void SlideshowFormatsTest::panGlidesOneWayThenBack_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<qint64>("offset"); // frames into the picture's span its chain starts
    QTest::addColumn<QString>("progress");

    // Three pictures of 60 frames: from the first frame to the last, 59 frames apart.
    QTest::newRow("the first, from its start") << 0 << qint64(0) << u"(0+on)/59"_s;
    QTest::newRow("the second goes back") << 1 << qint64(0) << u"(1-(0+on)/59)"_s;
    QTest::newRow("the third, in a segment that starts later")
        << 2 << qint64(12) << u"(12+on)/59"_s;
}

void SlideshowFormatsTest::panGlidesOneWayThenBack()
{
    QFETCH(int, picture);
    QFETCH(qint64, offset);
    QFETCH(QString, progress);
    const SlideshowTimeline timeline = slideshow_timeline(3, TIMING, 0);
    QCOMPARE(motion_progress(timeline, picture, offset), progress);
    // Every corner moves by the same part of the overhang, evaluated for every frame and
    // sampled bilinearly; the frame's size is kept from the top-left.
    const QString across = u"(W-1080)*"_s + progress;
    const QString down = u"(H-1350)*"_s + progress;
    QCOMPARE(pan_filter(timeline, picture, offset, 1080, 1350),
             u"perspective=x0=%1:y0=%2:x1=W+%1:y1=%2:x2=%1:y2=H+%2:x3=W+%1:y3=H+%2:"
             u"interpolation=linear:eval=frame,crop=1080:1350:0:0"_s.arg(across, down));
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowFormatsTest)
#include "slideshow_formats_test.moc"
