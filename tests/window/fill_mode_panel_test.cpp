#include "media/presets/fill_mode.h"
#include "tests/support/export_arguments.h"
#include "tests/support/test_window.h"

#include <QFrame>
#include <QRadioButton>
#include <QRegularExpression>

Q_DECLARE_METATYPE(FillMode)

namespace {

QRadioButton *fill_button(TavimoApp &app, const QString &name)
{
    for (QRadioButton *radio : app.right->findChildren<QRadioButton *>()) {
        if (shown_text(radio->text()) == name)
            return radio;
    }
    return nullptr;
}

QString filter_of(const QStringList &run)
{
    return run.at(run.indexOf(u"-vf"_s) + 1);
}

QStringList checked_fill_buttons(TavimoApp &app)
{
    QStringList checked;
    // The fill mode's own buttons ("fill_mode_black-bars" …), not the logo's corners beside.
    for (const QRadioButton *radio : app.right->findChildren<QRadioButton *>()) {
        if (radio->isChecked() && radio->objectName().startsWith(u"fill_mode_"_s))
            checked << shown_text(radio->text());
    }
    return checked;
}

} // namespace

class FillModePanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choiceStartsAtBlackBarsAndFollowsTheValue();
    void chosenModeReachesVideoAndThumbnailRuns_data();
    void chosenModeReachesVideoAndThumbnailRuns();
    void blackBarsAfterAnotherModeGivesTodaysArguments();
    void slideshowPicturesUseTheChosenMode_data();
    void slideshowPicturesUseTheChosenMode();
};

void FillModePanelTest::choiceStartsAtBlackBarsAndFollowsTheValue()
{
    TestWindow window;
    QCOMPARE(window.app.fill_mode.get(), u"Black bars"_s);
    QCOMPARE(checked_fill_buttons(window.app), QStringList{u"Black bars"_s});
    fill_button(window.app, u"Crop to fill"_s)->click();
    QCOMPARE(window.app.fill_mode.get(), u"Crop to fill"_s);
    QCOMPARE(checked_fill_buttons(window.app), QStringList{u"Crop to fill"_s});
    // A remembered setting written back into the value moves the choice too.
    window.app.fill_mode.set(u"Blurred background"_s);
    QCOMPARE(checked_fill_buttons(window.app), QStringList{u"Blurred background"_s});
}

void FillModePanelTest::chosenModeReachesVideoAndThumbnailRuns_data()
{
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QSize>("video_size");
    QTest::addColumn<QSize>("thumbnail_size");
    QTest::addColumn<QString>("chosen"); // the shown name, as the radio button writes it
    QTest::addColumn<FillMode>("mode");

    const QList<std::tuple<QString, QSize, QSize>> presets = {
        {u"16x9"_s, {1920, 1080}, {1280, 720}},
        {u"9x16"_s, {1080, 1920}, {1080, 1920}},
        {u"1x1"_s, {1080, 1080}, {1080, 1080}},
        {u"4x5"_s, {1080, 1350}, {1080, 1350}},
    };
    for (const auto &[name, video, thumbnail] : presets) {
        for (const FillModeName &mode : FILL_MODES) {
            QTest::newRow(qPrintable(name + u", "_s + mode.name))
                << name << video << thumbnail << mode.name << mode.mode;
        }
    }
    // A name no mode has (a hand-edited setting) exports as the default does.
    QTest::newRow("unknown name") << u"9x16"_s << QSize(1080, 1920) << QSize(1080, 1920)
                                  << u"Sepia"_s << FillMode::BlackBars;
}

void FillModePanelTest::chosenModeReachesVideoAndThumbnailRuns()
{
    QFETCH(QString, format_name);
    QFETCH(QSize, video_size);
    QFETCH(QSize, thumbnail_size);
    QFETCH(QString, chosen);
    QFETCH(FillMode, mode);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    if (QRadioButton *radio = fill_button(window.app, chosen))
        radio->click();
    else
        window.app.fill_mode.set(chosen);
    window.app.export_format(format_name);
    QVERIFY(jobs_end(window.app));
    const QList<QStringList> runs = window.fake->plan_runs();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(filter_of(runs[0]),
             fill_filter(mode, video_size.width(), video_size.height(), FillOutput::Video));
    QCOMPARE(filter_of(runs[1]),
             fill_filter(mode, thumbnail_size.width(), thumbnail_size.height(), FillOutput::Still));
    QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
}

void FillModePanelTest::blackBarsAfterAnotherModeGivesTodaysArguments()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.video);
    fill_button(window.app, u"Blurred background"_s)->click();
    fill_button(window.app, u"Black bars"_s)->click();
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    const QString letterbox =
        u"scale='iw*max(1,sar)':'ih/min(1,sar)',"
        u"scale=1080:1080:force_original_aspect_ratio=decrease,pad=1080:1080:(ow-iw)/2:(oh-ih)/2:"
        u"black,setsar=1"_s;
    QCOMPARE(window.fake->plan_runs(),
             QList<QStringList>{window.filled(written_export_arguments(
                 u"{video}"_s, letterbox, u"{out}/My_Clip_final_feed_1x1.mp4"_s))});
}

void FillModePanelTest::slideshowPicturesUseTheChosenMode_data()
{
    QTest::addColumn<FillMode>("mode");
    for (const FillModeName &mode : FILL_MODES)
        QTest::newRow(qPrintable(mode.name)) << mode.mode;
}

void FillModePanelTest::slideshowPicturesUseTheChosenMode()
{
    QFETCH(FillMode, mode);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    fill_button(window.app, fill_mode_name(mode))->click();
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));
    const QList<QStringList> runs = window.fake->plan_runs();
    // Two pictures prepared, their two segments, the join.
    QCOMPARE(runs.size(), 5);
    for (const QStringList &picture_run : runs.mid(0, 2))
        QCOMPARE(filter_of(picture_run), fill_filter(mode, 1920, 1080, FillOutput::Still));
    // Each segment brings whatever its picture holds to 8-bit 4:2:0 and repeats it, and fills
    // nothing again; the join copies them.
    const QRegularExpression still(
        u"^\\[0:v\\]zscale=m=bt709:r=limited,format=yuv420p,tpad=stop_mode=clone:stop=\\d+\\[v\\]$"_s);
    for (const QStringList &segment : runs.mid(2, 2)) {
        QCOMPARE(segment.at(segment.indexOf(u"-pix_fmt"_s) + 1), u"yuv420p"_s);
        QCOMPARE(segment.count(u"-vf"_s), 0);
        const QString graph = segment.at(segment.indexOf(u"-filter_complex"_s) + 1);
        QVERIFY2(still.match(graph).hasMatch(), qPrintable(graph));
    }
    const QStringList &join = runs.last();
    QCOMPARE(join.at(join.indexOf(u"-c"_s) + 1), u"copy"_s);
    QCOMPARE(join.count(u"-vf"_s), 0);
    QCOMPARE(join.count(u"-filter_complex"_s), 0);
    QCOMPARE(window.desktop->entries(u"information: "_s).size(), 1);
}

TAVIMO_WINDOW_TEST_MAIN(FillModePanelTest)
#include "fill_mode_panel_test.moc"
