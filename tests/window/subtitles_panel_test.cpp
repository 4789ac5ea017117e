#include "tests/support/media_sources.h"
#include "tests/support/preview_watch.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

const QByteArray GOOD_CUES = "1\n00:00:01,000 --> 00:00:02,000\nHello there\n"_ba;

// The picture filter of a run.
QString filter_of(const QStringList &run)
{
    return run.value(run.indexOf(u"-vf"_s) + 1);
}

PreviewWatch video_preview(TavimoApp &app)
{
    return PreviewWatch(find_one<PreviewRender>(&app, u"video_preview_render"_s),
                        find_one<PreviewPicture>(&app, u"preview_video"_s));
}

// The frame `tavimo preview` writes for the 16:9 preset at `at`, without subtitles.
QImage plain_preview(const TestWindow &window, const QString &video, const QString &at)
{
    const QString png = window.world.path(u"engine/%1.png"_s.arg(at));
    run_tool(qEnvironmentVariable("TAVIMO_PROGRAM"),
             {u"preview"_s, u"16x9"_s, video, u"--at"_s, at, u"--output"_s, png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class SubtitlesPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unusableFileIsRefusedBeforeAnythingRuns_data();
    void unusableFileIsRefusedBeforeAnythingRuns();
    void everyVideoBurnsTheCuesFromAScriptOfItsOwn_data();
    void everyVideoBurnsTheCuesFromAScriptOfItsOwn();
    void clearTakesTheSubtitlesAway();
    void thePreviewShowsTheCueOfItsMoment();
};

void SubtitlesPanelTest::unusableFileIsRefusedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("box");

    const QByteArray backwards = GOOD_CUES + "\n2\n00:00:05,000 --> 00:00:04,000\nBack\n"_ba;
    const QString broken = u"warning: The subtitles cannot be burned in:\n{root}/subs.srt:6: "_s +
                           expected::CUE_END_BEFORE_START;
    QTest::newRow("a cue's end before its start, one preset")
        << u"export_9x16"_s << backwards << broken;
    QTest::newRow("a cue's end before its start, all formats")
        << u"export_all_formats"_s << backwards << broken;
    QTest::newRow("not UTF-8")
        << u"export_16x9"_s << "1\n00:00:01,000 --> 00:00:02,000\ncaf\xE9\n"_ba
        << u"warning: The subtitles cannot be burned in:\n{root}/subs.srt:3: this line is not "
           u"UTF-8 text"_s;
    QTest::newRow("gone")
        << u"export_1x1"_s << QByteArray()
        << u"warning: The chosen subtitles are no longer there:\n{root}/subs.srt"_s;
}

void SubtitlesPanelTest::unusableFileIsRefusedBeforeAnythingRuns()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, content);
    QFETCH(QString, box);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString subtitles = window.world.path(u"subs.srt"_s);
    if (!content.isEmpty())
        window.world.file(u"subs.srt"_s, content);
    window.app.video_path.set(window.video);
    window.app.subtitles_path.set(subtitles);
    find_one<QPushButton>(&window.app, button)->click();
    QCOMPARE(window.desktop->journal, QStringList{window.filled(box)});
    QCOMPARE(window.fake->runs(), QList<QStringList>());
    QVERIFY(!QFileInfo::exists(window.out));
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

void SubtitlesPanelTest::everyVideoBurnsTheCuesFromAScriptOfItsOwn_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("scripts"); // one for each video

    QTest::newRow("one preset") << u"export_9x16"_s << QStringList{u"subtitles_9x16.ass"_s};
    QTest::newRow("all formats") << u"export_all_formats"_s
                                 << QStringList{u"subtitles_16x9.ass"_s,
                                                u"subtitles_9x16.ass"_s,
                                                u"subtitles_1x1.ass"_s,
                                                u"subtitles_4x5.ass"_s};
}

void SubtitlesPanelTest::everyVideoBurnsTheCuesFromAScriptOfItsOwn()
{
    QFETCH(QString, button);
    QFETCH(QStringList, scripts);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    // A path that would break the filter text if it were written into it.
    const QString subtitles = window.world.file(u"it's [my], subs;.srt"_s, GOOD_CUES);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    window.app.subtitles_path.set(subtitles);
    find_one<QPushButton>(&window.app, button)->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        window.desktop->entries(u"information: "_s).size(), 1, EVENTS_WAIT_MS);
    QStringList burned;
    for (const QStringList &run : window.fake->plan_runs()) {
        const QString filter = filter_of(run);
        QVERIFY(!filter.contains(u"subs"_s));
        const qsizetype at = filter.indexOf(u",subtitles=filename="_s);
        // Thumbnails are left as they are.
        QCOMPARE(at >= 0, run.last().endsWith(u".mp4"_s));
        if (at >= 0)
            burned << filter.sliced(at + 20);
    }
    QStringList names;
    for (const QString &script : burned) {
        QVERIFY2(script.startsWith(window.tmp + u"/tavimo_"_s), qPrintable(script));
        names << script.section(u'/', -1);
    }
    // The presets of all formats run side by side, so their runs come in any order.
    names.sort();
    scripts.sort();
    QCOMPARE(names, scripts);
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

void SubtitlesPanelTest::clearTakesTheSubtitlesAway()
{
    TestWindow window;
    window.app.subtitles_path.set(u"/v/clip.srt"_s);
    QWidget *box = find_one<QWidget>(&window.app, u"subtitle_box"_s);
    QCOMPARE(box->findChild<QLineEdit *>(u"path_entry"_s)->accessibleName(), u"Subtitles"_s);
    QTest::mouseClick(find_one<QPushButton>(&window.app, u"clear_subtitles"_s), Qt::LeftButton);
    QCOMPARE(window.app.subtitles_path.get(), QString());
    QCOMPARE(box->findChild<QLineEdit *>(u"path_entry"_s)->text(), QString());
}

void SubtitlesPanelTest::thePreviewShowsTheCueOfItsMoment()
{
    TestWindow window({.real_ffmpeg = true});
    const QString clip = window.world.path(u"media/plain.mp4"_s);
    make_clip(clip, {.pattern = u"color=c=0x336699:s=320x180"_s, .seconds = 3, .sound = false});
    const QString subtitles = window.world.file(u"cues.srt"_s, GOOD_CUES);
    window.show();
    PreviewWatch preview = video_preview(window.app);
    window.app.video_path.set(clip);
    QVERIFY(preview.settle());
    QSlider *scrubber = find_one<QSlider>(&window.app, u"preview_scrubber"_s);
    QTRY_VERIFY_WITH_TIMEOUT(scrubber->maximum() > 2500, EVENTS_WAIT_MS);
    window.app.subtitles_path.set(subtitles);
    QVERIFY(preview.settle());
    // Before the cue the picture is the plain one; during it the cue is drawn over it.
    const QImage before = preview.picture->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(before, plain_preview(window, clip, u"0.000"_s));
    scrubber->setValue(1500);
    QVERIFY(preview.settle());
    const QImage during = preview.picture->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(during.size(), QSize(1920, 1080));
    const QImage plain = plain_preview(window, clip, u"1.500"_s);
    QCOMPARE(during.copy(0, 0, 1920, 540), plain.copy(0, 0, 1920, 540));
    QVERIFY(during.copy(0, 540, 1920, 540) != plain.copy(0, 540, 1920, 540));
    // A file broken since says so where the picture was.
    window.world.file(u"cues.srt"_s, "1\n00:00:01,000 --> 00:00:00,500\nBack\n"_ba);
    scrubber->setValue(1600);
    QTRY_COMPARE_WITH_TIMEOUT(preview.picture->text(),
                              u"No preview: "_s + subtitles + u":2: "_s +
                                  expected::CUE_END_BEFORE_START,
                              EVENTS_WAIT_MS);
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(SubtitlesPanelTest)
#include "subtitles_panel_test.moc"
