#include "app/slideshow/look_box.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_window.h"

#include <QFrame>

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>

using namespace expected;

// The slideshow's transition and motion as the window sets them, down to the runs it makes.

namespace {

struct Build : TestWindow
{
    Build()
        : TestWindow({.fake_ffmpeg = true, .output_in_world = true})
    {
        app.pictures_at_a_time = 1;
        choose_pictures({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
        app.seconds_per_image.set_text(u"4"_s);
    }

    void click(const QString &name) { find_one<QRadioButton>(app.look_box, name)->click(); }
};

} // namespace

class SlideshowLookPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crossfadeAndZoomAreEncodedInSegmentsThenJoined();
    void formatAndMotionReachTheRuns_data();
    void formatAndMotionReachTheRuns();
    void choicesSetTheLook_data();
    void choicesSetTheLook();
    void unusableCrossfadeIsRefusedBeforeAnythingRuns_data();
    void unusableCrossfadeIsRefusedBeforeAnythingRuns();
};

void SlideshowLookPanelTest::crossfadeAndZoomAreEncodedInSegmentsThenJoined()
{
    Build b;
    b.click(u"transition_crossfade"_s);
    b.click(u"motion_zoom"_s);
    b.app.transition_seconds.set_text(u"1"_s);
    b.app.make_slideshow();

    QCOMPARE(b.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(b.desktop->entries(u"warning: "_s), QStringList());
    QCOMPARE(b.outputs().size(), 1);
    const QString output = QDir::toNativeSeparators(b.out + u'/' + b.outputs().first());
    const QList<QStringList> runs = b.fake->plan_runs();
    // Three pictures, one segment of all three (one encode at a time), one join.
    QCOMPARE(runs.size(), 5);
    const QString temp = QFileInfo(runs[0].last()).path();
    QCOMPARE(runs[3].last(), temp + u"/segment_001.mp4"_s);
    const QString graph = runs[3].at(runs[3].indexOf(u"-filter_complex"_s) + 1);
    QCOMPARE(graph.count(u"perspective="_s), 3);
    QCOMPARE(graph.count(u"xfade="_s), 2);
    QCOMPARE(
        runs[4],
        ffmpeg_arguments(join_arguments(temp + u"/segments.txt"_s, std::nullopt, 12.0, output)));
    QCOMPARE(b.temporary_leftovers(), QStringList());
}

void SlideshowLookPanelTest::formatAndMotionReachTheRuns_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("motion");
    QTest::addColumn<QString>("name"); // what follows the language in the file's name

    QTest::newRow("9:16, panned") << u"9x16"_s << u"pan"_s << u"_9x16_"_s;
    QTest::newRow("4:5, still") << u"4x5"_s << u"none"_s << u"_4x5_"_s;
    QTest::newRow("16:9 chosen again, zoomed") << u"16x9"_s << u"zoom"_s << u"_"_s;
}

void SlideshowLookPanelTest::formatAndMotionReachTheRuns()
{
    QFETCH(QString, format);
    QFETCH(QString, motion);
    QFETCH(QString, name);
    Build b;
    b.click(u"slideshow_format_1x1"_s);
    b.click(u"slideshow_format_"_s + format);
    b.click(u"motion_"_s + motion);
    b.app.make_slideshow();

    QCOMPARE(b.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(b.outputs().size(), 1);
    const QString made = b.outputs().first();
    QVERIFY2(QRegularExpression(u"^Tavimo_slideshow_12p0s_EN"_s + QRegularExpression::escape(name) +
                                u"\\d{8}_\\d{6}\\.mp4$"_s)
                 .match(made)
                 .hasMatch(),
             qPrintable(made));
    const QList<QStringList> runs = b.fake->plan_runs();
    QCOMPARE(runs.size(), 5);
    const QString temp = QFileInfo(runs[0].last()).path();
    SlideshowLook look{Transition::None, DEFAULT_TRANSITION_SECONDS, *motion_keyed(motion)};
    look.format = *format_preset(format);
    QCOMPARE(runs[0],
             ffmpeg_arguments(picture_run_arguments(b.app.selected_images[0],
                                                    temp + u"/image_001.png"_s,
                                                    DEFAULT_FILL_MODE,
                                                    {},
                                                    Transparency::Opaque,
                                                    look)));
    const QString graph = runs[3].at(runs[3].indexOf(u"-filter_complex"_s) + 1);
    QCOMPARE(graph,
             segment_graph(
                 slideshow_timeline(3, {4.0, 12.0, std::nullopt}, 0), look, PictureGroup{0, 2}));
}

void SlideshowLookPanelTest::choicesSetTheLook_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("look"); // transition, its length, motion, frame

    QTest::newRow("the start") << QStringList() << u"0.5"_s << u"none 0.5 none 16x9 1920x1080"_s;
    QTest::newRow("crossfade") << QStringList{u"transition_crossfade"_s} << u"2.5"_s
                               << u"crossfade 2.5 none 16x9 1920x1080"_s;
    QTest::newRow("zoom, then back to a cut")
        << QStringList{u"motion_zoom"_s, u"transition_crossfade"_s, u"transition_none"_s}
        << u"2.5"_s << u"none 0.5 zoom 16x9 1920x1080"_s;
    QTest::newRow("pan in 9:16") << QStringList{u"motion_pan"_s, u"slideshow_format_9x16"_s}
                                 << u"0.5"_s << u"none 0.5 pan 9x16 1080x1920"_s;
    QTest::newRow("4:5, then 1:1")
        << QStringList{u"slideshow_format_4x5"_s, u"slideshow_format_1x1"_s} << u"0.5"_s
        << u"none 0.5 none 1x1 1080x1080"_s;
}

void SlideshowLookPanelTest::choicesSetTheLook()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, seconds);
    QFETCH(QString, look);
    Build b;
    for (const QString &name : clicks)
        b.click(name);
    b.app.transition_seconds.set_text(seconds);
    const auto chosen = slideshow_look_of({b.app.slideshow_transition,
                                           b.app.transition,
                                           b.app.transition_seconds,
                                           b.app.slideshow_motion,
                                           b.app.motion,
                                           b.app.slideshow_format});
    QVERIFY(std::holds_alternative<SlideshowLook>(chosen));
    const SlideshowLook &made = std::get<SlideshowLook>(chosen);
    // A cut has no length: the one in the box stays for the next crossfade.
    QCOMPARE(u"%1 %2 %3 %4 %5x%6"_s.arg(transition_key(made.transition))
                 .arg(made.transition_seconds)
                 .arg(motion_key(made.motion), made.format.format_name)
                 .arg(made.format.width)
                 .arg(made.format.height),
             look);
}

void SlideshowLookPanelTest::unusableCrossfadeIsRefusedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("warning");

    QTest::newRow("longer than half a picture")
        << u"2.5"_s
        << u"The crossfade must last from 0.1 to 2.000 seconds (half a picture's time)."_s;
    QTest::newRow("no number") << u"abc"_s << real_conversion_message(u"abc"_s);
}

void SlideshowLookPanelTest::unusableCrossfadeIsRefusedBeforeAnythingRuns()
{
    QFETCH(QString, seconds);
    QFETCH(QString, warning);
    Build b;
    b.click(u"transition_crossfade"_s);
    b.app.transition_seconds.set_text(seconds);
    b.app.make_slideshow();
    QCOMPARE(b.desktop->journal, QStringList{u"warning: "_s + warning});
    QCOMPARE(b.fake->plan_runs(), QList<QStringList>());
    QCOMPARE(b.outputs(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowLookPanelTest)
#include "slideshow_look_panel_test.moc"
