#include "tests/support/test_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

TextValue &field(TavimoApp &app, const QString &name)
{
    if (name == u"video_path")
        return app.video_path;
    if (name == u"thumbnail_path")
        return app.thumbnail_path;
    if (name == u"subtitles_path")
        return app.subtitles_path;
    return app.output_folder;
}

QString text_of(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return shown_text(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return shown_text(button->text());
    // A group of choices: its buttons' texts.
    QStringList choices;
    for (const QRadioButton *radio : widget->findChildren<QRadioButton *>())
        choices << shown_text(radio->text());
    return choices.join(u'|');
}

QStringList filter_texts(const QList<FileFilter> &filters)
{
    QStringList texts;
    for (const FileFilter &filter : filters)
        texts << filter.name + u" | "_s + filter.patterns;
    return texts;
}

} // namespace

class PathRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathRowsShowAndEditTheirValues_data();
    void pathRowsShowAndEditTheirValues();
    void choosersSetPathsAndStatus_data();
    void choosersSetPathsAndStatus();
    void rightPanelHoldsHeadingExportButtonsAndOpenFolder();
};

void PathRowsTest::pathRowsShowAndEditTheirValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chooser");

    QTest::newRow("video") << u"file_box"_s << u"Video"_s << u"video_path"_s << u"Choose video"_s
                           << u"choose_file: Choose video"_s;
    QTest::newRow("thumbnail") << u"thumbnail_box"_s
                               << u"Thumbnail (wordt automatisch aangepast bij export)"_s
                               << u"thumbnail_path"_s << u"Choose thumbnail"_s
                               << u"choose_file: Choose thumbnail"_s;
    QTest::newRow("output folder")
        << u"output_box"_s << u"Output folder"_s << u"output_folder"_s << u"Choose output"_s
        << u"choose_folder: Choose output folder"_s;
}

void PathRowsTest::pathRowsShowAndEditTheirValues()
{
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(QString, chooser);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QHash<QString, QFrame *> sections{{u"file_box"_s, window.app.file_box},
                                            {u"thumbnail_box"_s, window.app.thumbnail_box},
                                            {u"output_box"_s, window.app.output_box}};
    QFrame *box = sections.value(section);
    QCOMPARE(box->findChildren<QLabel *>().size(), 1);
    QCOMPARE(shown_text(box->findChild<QLabel *>()->text()), label);
    QCOMPARE(box->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(shown_text(box->findChild<QPushButton *>()->text()), button);

    auto *entry = box->findChild<QLineEdit *>();
    field(window.app, value).set(u"/from/code"_s);
    QCOMPARE(entry->text(), u"/from/code"_s);
    entry->clear();
    QTest::keyClicks(entry, u" typed "_s);
    QCOMPARE(field(window.app, value).get(), u" typed "_s);

    QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
    // Typing writes no status; the cancelled chooser changes nothing.
    QCOMPARE(window.desktop->journal, QStringList{chooser});
    QCOMPARE(field(window.app, value).get(), u" typed "_s);
}

void PathRowsTest::choosersSetPathsAndStatus_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("filters");

    const QStringList video_filters{u"Video files | *.mp4 *.mov *.mkv *.avi *.webm"_s,
                                    u"All files | *.*"_s};
    const QStringList picture_filters{
        u"Image files | *.png *.jpg *.jpeg *.webp *.bmp *.heic *.heif *.hif *.avif"_s,
        u"All files | *.*"_s};
    QTest::newRow("video chosen, then a cancel keeps it")
        << u"video_path"_s << QStringList{u"{root}/v/clip 1.mov"_s, QString()}
        << u"{root}/v/clip 1.mov"_s
        << QStringList{u"choose_file: Choose video"_s,
                       u"status: Video selected: clip 1.mov"_s,
                       u"choose_file: Choose video"_s}
        << video_filters + video_filters;
    QTest::newRow("video cancelled")
        << u"video_path"_s << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose video"_s} << video_filters;
    QTest::newRow("thumbnail chosen, then a cancel keeps it")
        << u"thumbnail_path"_s << QStringList{u"/pics/cover é.webp"_s, QString()}
        << u"/pics/cover é.webp"_s
        << QStringList{u"choose_file: Choose thumbnail"_s,
                       u"status: Thumbnail selected: cover é.webp"_s,
                       u"choose_file: Choose thumbnail"_s}
        << picture_filters + picture_filters;
    QTest::newRow("thumbnail cancelled")
        << u"thumbnail_path"_s << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose thumbnail"_s} << picture_filters;
    const QStringList subtitle_filters{u"Subtitle files | *.srt *.vtt"_s, u"All files | *.*"_s};
    QTest::newRow("subtitles chosen, then a cancel keeps them")
        << u"subtitles_path"_s << QStringList{u"{root}/v/clip 1.srt"_s, QString()}
        << u"{root}/v/clip 1.srt"_s
        << QStringList{u"choose_file: Choose subtitles"_s,
                       u"status: Subtitles selected: clip 1.srt"_s,
                       u"choose_file: Choose subtitles"_s}
        << subtitle_filters + subtitle_filters;
    QTest::newRow("output chosen twice, then a cancel keeps the last")
        << u"output_folder"_s << QStringList{u"{out}/first"_s, u"{out}/second"_s, QString()}
        << u"{out}/second"_s
        << QStringList{u"choose_folder: Choose output folder"_s,
                       u"choose_folder: Choose output folder"_s,
                       u"choose_folder: Choose output folder"_s}
        << QStringList();
    QTest::newRow("output cancelled")
        << u"output_folder"_s << QStringList{QString()} << u"{out}"_s
        << QStringList{u"choose_folder: Choose output folder"_s} << QStringList();
}

void PathRowsTest::choosersSetPathsAndStatus()
{
    QFETCH(QString, value);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, filters);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    for (const QString &answer : window.filled(answers)) {
        window.desktop->folder_answers << answer;
        window.desktop->file_answers << answer;
        if (value == u"video_path")
            window.app.choose_video();
        else if (value == u"thumbnail_path")
            window.app.choose_thumbnail();
        else if (value == u"subtitles_path")
            window.app.choose_subtitles();
        else
            window.app.choose_output_folder();
        window.desktop->file_answers.clear();
        window.desktop->folder_answers.clear();
    }
    QCOMPARE(field(window.app, value).get(), window.filled(expected));
    QCOMPARE(window.desktop->journal, journal);
    QStringList seen;
    for (const QList<FileFilter> &list : window.desktop->chooser_filters)
        seen << filter_texts(list);
    QCOMPARE(seen, filters);
    // Choosing creates nothing, not even the output folder.
    QVERIFY(!QFileInfo::exists(window.out));
}

void PathRowsTest::rightPanelHoldsHeadingExportButtonsAndOpenFolder()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.show();
    QWidget *right = window.app.right;
    const QStringList names{u"export_16x9"_s,
                            u"export_9x16"_s,
                            u"export_1x1"_s,
                            u"export_4x5"_s,
                            u"export_all_formats"_s,
                            u"create_slideshow"_s,
                            u"open_output_folder"_s};
    QList<QPushButton *> buttons;
    for (const QString &name : names) {
        buttons << find_one<QPushButton>(right, name);
        QVERIFY(buttons.last());
    }
    QStringList texts;
    for (const QPushButton *button : buttons)
        texts << shown_text(button->text());
    QCOMPARE(texts,
             (QStringList{u"Export 16:9 YouTube"_s,
                          u"Export 9:16 Shorts/Reels"_s,
                          u"Export 1:1 Feed"_s,
                          u"Export 4:5 Feed portrait"_s,
                          u"Export all formats"_s,
                          u"Create slideshow"_s,
                          u"Open output folder"_s}));
    // Top to bottom in that order, under the heading and the fill-mode choice.
    const auto top = [right](const QWidget *widget) { return widget->mapTo(right, QPoint()).y(); };
    QWidget *fill_choice = find_one<QWidget>(right, u"fill_mode_choice"_s);
    QVERIFY(fill_choice);
    QCOMPARE(text_of(fill_choice), u"Black bars|Blurred background|Crop to fill"_s);
    QLabel *heading = find_one<QLabel>(right, u"export_heading"_s);
    QVERIFY(heading);
    QCOMPARE(heading->text(), u"Create video formats"_s);
    QCheckBox *loudness = find_one<QCheckBox>(right, u"even_loudness"_s);
    QVERIFY(loudness);
    QCOMPARE(shown_text(loudness->text()), expected::EVEN_LOUDNESS);
    QVERIFY(top(heading) < top(fill_choice));
    QVERIFY(top(fill_choice) < top(loudness));
    QVERIFY(top(loudness) < top(buttons.first()));
    for (int i = 1; i < buttons.size(); ++i)
        QVERIFY2(top(buttons[i - 1]) < top(buttons[i]), qPrintable(names[i]));
    QVERIFY(find_one<QPushButton>(window.app.tools, u"open_output_folder"_s));

    // Every one of these buttons is 24 characters wide, as "Check ffmpeg" is.
    QPushButton *check = find_one<QPushButton>(right, u"check_ffmpeg"_s);
    QVERIFY(check);
    for (const QPushButton *button : buttons)
        QCOMPARE(button->width(), check->width());

    // The preset buttons one by one, then "Export all formats" once: the same four runs
    // (one at a time, so that they are logged in the presets' order).
    window.app.formats_at_a_time = 1;
    window.app.jobs_at_a_time = 1;
    window.app.video_path.set(window.video);
    for (QPushButton *button : buttons.mid(0, 5))
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(jobs_end(window.app));
    QStringList filters;
    // The exports' runs (the shown window's preview has runs of its own); the letterbox's
    // scale follows the one that applies the pixel aspect.
    for (const QStringList &run : window.fake->plan_runs()) {
        if (run.last().startsWith(window.out))
            filters << run.at(run.indexOf(u"-vf"_s) + 1).section(u',', 3, 3);
    }
    const QStringList presets = {u"scale=1920:1080:force_original_aspect_ratio=decrease"_s,
                                 u"scale=1080:1920:force_original_aspect_ratio=decrease"_s,
                                 u"scale=1080:1080:force_original_aspect_ratio=decrease"_s,
                                 u"scale=1080:1350:force_original_aspect_ratio=decrease"_s};
    QCOMPARE(filters, presets + presets);
    QTest::mouseClick(buttons.last(), Qt::LeftButton);
    QCOMPARE(window.desktop->journal.last(),
             u"open_url: "_s + QUrl::fromLocalFile(window.out).toString());
}

TAVIMO_WINDOW_TEST_MAIN(PathRowsTest)
#include "path_rows_test.moc"
