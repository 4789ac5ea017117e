#include "app/shared/preview_picture.h"
#include "app/window/settings_store.h"
#include "media/presets/safe_areas.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/job_rows.h"
#include "tests/support/preview_watch.h"
#include "tests/support/test_window.h"
#include "tests/support/texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// The Logo box's choices as the window takes them, down to the runs it makes, and the
// preview's outline of the safe area.

namespace {

const QByteArray PNG_HEAD("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// A window with a logo picture chosen through its chooser, its corner top left, a fifth of the
// shorter side wide and half seen.
struct Branded : TestWindow
{
    Branded()
        : TestWindow({.fake_ffmpeg = true, .output_in_world = true})
        , logo(world.file(u"logos/mark.png"_s, PNG_HEAD))
    {
        app.pictures_at_a_time = 1;
        app.video_path.set(video);
        desktop->file_answers.enqueue(logo);
        find_one<QPushButton>(app.logo_box, u"choose_button"_s)->click();
        find_one<QRadioButton>(app.logo_box, u"logo_corner_top-left"_s)->click();
        app.logo_size.set_text(u"20"_s);
        app.logo_opacity.set_text(u"50"_s);
    }

    // Runs `operation` ("export", "all", "slideshow") as its button would, to its end; false
    // when the job list did not come to rest.
    [[nodiscard]] bool run(const QString &operation)
    {
        if (operation == u"slideshow") {
            choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
            app.seconds_per_image.set_text(u"2"_s);
            app.make_slideshow();
        } else if (operation == u"all") {
            app.export_all_formats();
        } else {
            app.export_format(u"9x16"_s);
        }
        return jobs_end(app);
    }

    const QString logo;
};

// The runs of `runs` that put a logo over the picture.
QList<QStringList> runs_with_logo(const QList<QStringList> &runs)
{
    QList<QStringList> with;
    for (const QStringList &run : runs) {
        const qsizetype graph = run.indexOf(u"-filter_complex"_s);
        if (graph >= 0 && run[graph + 1].contains(u"overlay=x="_s))
            with << run;
    }
    return with;
}

} // namespace

class LogoPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logoChoicesReachEveryEncode_data();
    void logoChoicesReachEveryEncode();
    void clearedLogoLeavesThePictureAlone();
    void unusableLogoIsRefusedBeforeAnythingRuns_data();
    void unusableLogoIsRefusedBeforeAnythingRuns();
    void previewsPutTheLogoOverTheirPicture_data();
    void previewsPutTheLogoOverTheirPicture();
    void logoChoicesAreRemembered();
    void safeAreaIsOutlinedForThePresetShown();
};

void LogoPanelTest::logoChoicesReachEveryEncode_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("encodes");         // the runs that make a picture with the logo
    QTest::addColumn<QStringList>("presets"); // the frames they are placed in, in order

    QTest::newRow("one export") << u"export"_s << 1 << QStringList{u"9x16"_s};
    QTest::newRow("every format") << u"all"_s << 4
                                  << QStringList{u"16x9"_s, u"9x16"_s, u"1x1"_s, u"4x5"_s};
    // One encode at a time: both pictures in one segment of the 16:9 frame.
    QTest::newRow("the slideshow") << u"slideshow"_s << 1 << QStringList{u"16x9"_s};
}

void LogoPanelTest::logoChoicesReachEveryEncode()
{
    QFETCH(QString, operation);
    QFETCH(int, encodes);
    QFETCH(QStringList, presets);
    Branded b;
    QVERIFY(b.run(operation));
    QCOMPARE(b.desktop->entries(u"warning: "_s).join(u'\n'), QString());
    QCOMPARE(b.desktop->entries(u"error: "_s).join(u'\n'), QString());
    const QList<QStringList> runs = runs_with_logo(b.fake->plan_runs());
    QCOMPARE(runs.size(), encodes);
    // Encodes side by side finish in any order: their places are compared as a set.
    QStringList placed;
    for (const QStringList &run : runs) {
        QVERIFY2(run.contains(ffmpeg_path_argument(b.logo)), qPrintable(run.join(u' ')));
        const QString graph = run[run.indexOf(u"-filter_complex"_s) + 1];
        // A fifth of 1080 wide, half seen.
        QVERIFY2(graph.contains(u"scale=w=216:"_s), qPrintable(graph));
        QVERIFY2(graph.contains(u"colorchannelmixer=aa=0.5000"_s), qPrintable(graph));
        placed << graph.section(u"overlay="_s, 1).section(u':', 0, 1);
    }
    // Its corner the safe area's, plus 3 % of 1080.
    QStringList expected_places;
    for (const QString &preset : presets) {
        const SafeArea safe = safe_area(*format_preset(preset));
        expected_places << u"x=%1:y=%2"_s.arg(safe.left + 32).arg(safe.top + 32);
    }
    placed.sort();
    expected_places.sort();
    QCOMPARE(placed, expected_places);
}

void LogoPanelTest::clearedLogoLeavesThePictureAlone()
{
    Branded b;
    find_one<QPushButton>(b.app.logo_box, u"clear_logo"_s)->click();
    QCOMPARE(b.app.logo_path.get(), QString());
    QVERIFY(b.run(u"export"_s));
    QCOMPARE(b.desktop->entries(u"warning: "_s).join(u'\n'), QString());
    QVERIFY(!b.fake->plan_runs().isEmpty());
    QCOMPARE(runs_with_logo(b.fake->plan_runs()), QList<QStringList>());
    for (const QStringList &run : b.fake->plan_runs())
        QVERIFY(!run.contains(ffmpeg_path_argument(b.logo)));
}

void LogoPanelTest::unusableLogoIsRefusedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("contents"); // empty: the logo is gone
    QTest::addColumn<QString>("warning");     // "{logo}" the logo's path

    const QString gone = expected::LOGO_NOT_FOUND + u"{logo}"_s;
    const QString no_picture = expected::LOGO_NO_PICTURE + u"{logo}"_s;
    QTest::newRow("an export, the logo gone") << u"export"_s << QByteArray() << gone;
    QTest::newRow("every format, the logo no picture")
        << u"all"_s << QByteArray("words") << no_picture;
    QTest::newRow("the slideshow, the logo gone") << u"slideshow"_s << QByteArray() << gone;
}

void LogoPanelTest::unusableLogoIsRefusedBeforeAnythingRuns()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, contents);
    QFETCH(QString, warning);
    Branded b;
    QFile logo(b.logo);
    QVERIFY(contents.isEmpty() ? logo.remove()
                               : logo.open(QIODevice::WriteOnly) && logo.write(contents) > 0);
    logo.close();
    b.desktop->journal.clear();
    QVERIFY(b.run(operation));
    QCOMPARE(b.desktop->entries(u"warning: "_s),
             QStringList{QString(warning).replace(u"{logo}"_s, b.logo)});
    QCOMPARE(b.fake->plan_runs(), QList<QStringList>());
    // Not even the output folder was made.
    QVERIFY(!QFileInfo::exists(b.out));
    QCOMPARE(b.temporary_leftovers(), QStringList());
}

void LogoPanelTest::previewsPutTheLogoOverTheirPicture_data()
{
    QTest::addColumn<QString>("render"); // the render's name
    QTest::addColumn<QString>("picture");
    QTest::newRow("the video's preview") << u"video_preview_render"_s << u"preview_video"_s;
    QTest::newRow("the slideshow's preview")
        << u"slideshow_preview_render"_s << u"slideshow_preview_picture"_s;
}

void LogoPanelTest::previewsPutTheLogoOverTheirPicture()
{
    QFETCH(QString, render);
    QFETCH(QString, picture);
    Branded b;
    b.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
    PreviewWatch watch(find_one<PreviewRender>(&b.app, render),
                       find_one<PreviewPicture>(&b.app, picture));
    b.show();
    QVERIFY(watch.settle());
    // The still a render writes, with the logo as the export puts it: a fifth of 1080 wide,
    // half seen.
    QList<QStringList> stills;
    for (const QStringList &run : runs_with_logo(b.fake->plan_runs())) {
        if (run.contains(u"-frames:v"_s) && run.last().endsWith(u".png"_s))
            stills << run;
    }
    QVERIFY(!stills.isEmpty());
    const QStringList &still = stills.last();
    QVERIFY(still.contains(ffmpeg_path_argument(b.logo)));
    const QString graph = still[still.indexOf(u"-filter_complex"_s) + 1];
    QVERIFY2(graph.contains(u"scale=w=216:"_s), qPrintable(graph));
    QVERIFY2(graph.contains(u"colorchannelmixer=aa=0.5000"_s), qPrintable(graph));
    // A logo that goes away is named in place of the picture.
    QVERIFY(QFile::remove(b.logo));
    b.app.logo_opacity.set_text(u"60"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        watch.picture->text(), expected::LOGO_NOT_FOUND + b.logo, EVENTS_WAIT_MS);
}

void LogoPanelTest::logoChoicesAreRemembered()
{
    QTemporaryDir config;
    const QString file = config.filePath(u"Orlenta/Tavimo.conf"_s);
    QString logo;
    {
        TestWindow first({.settings_file = file});
        logo = first.world.file(u"brand/mark.png"_s, PNG_HEAD);
        first.show();
        first.desktop->file_answers.enqueue(logo);
        first.app.choose_logo();
        find_one<QRadioButton>(first.app.logo_box, u"logo_corner_bottom-left"_s)->click();
        first.app.logo_size.set_text(u"7.5"_s);
        first.app.logo_opacity.set_text(u"60"_s);
        QVERIFY(first.app.close());
    }
    const RememberedSettings saved = load_settings(file, {});
    QCOMPARE(saved.logo_path, logo);
    QCOMPARE(saved.logo_corner, LogoCorner::BottomLeft);
    QCOMPARE(saved.logo_size, 7.5);
    QCOMPARE(saved.logo_opacity, 60.0);
    QCOMPARE(saved.last_folders.logo, QFileInfo(logo).path());

    TestWindow second({.settings_file = file});
    QCOMPARE(second.app.logo_path.get(), logo);
    QVERIFY(find_one<QRadioButton>(second.app.logo_box, u"logo_corner_bottom-left"_s)->isChecked());
    QCOMPARE(second.app.logo_size.text(), u"7.5"_s);
    QCOMPARE(second.app.logo_opacity.text(), u"60.0"_s);
}

void LogoPanelTest::safeAreaIsOutlinedForThePresetShown()
{
    TestWindow window;
    window.show();
    auto *picture = find_one<PreviewPicture>(window.app.preview_box, u"preview_video"_s);
    QCOMPARE(picture->outline(), QRect());
    find_one<QCheckBox>(window.app.preview_box, u"show_safe_area"_s)->click();
    QCOMPARE(window.app.show_safe_area.get(), 1);
    const SafeArea wide = safe_area(*format_preset(u"16x9"_s));
    QCOMPARE(picture->outline(),
             QRect(0, 0, 1920, 1080).adjusted(wide.left, wide.top, -wide.right, -wide.bottom));
    find_one<QRadioButton>(window.app.preview_box, u"preview_format_9x16"_s)->click();
    const SafeArea tall = safe_area(*format_preset(u"9x16"_s));
    QCOMPARE(picture->outline(),
             QRect(0, 0, 1080, 1920).adjusted(tall.left, tall.top, -tall.right, -tall.bottom));
    find_one<QCheckBox>(window.app.preview_box, u"show_safe_area"_s)->click();
    QCOMPARE(picture->outline(), QRect());
}

TAVIMO_WINDOW_TEST_MAIN(LogoPanelTest)
#include "logo_panel_test.moc"
