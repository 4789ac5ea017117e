#include "app/placement.h"
#include "tests/support/test_main.h"
#include "tests/window/window_scene.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

TextValue &field(TavimoApp &app, const QString &name)
{
    if (name == u"video_path")
        return app.video_path;
    if (name == u"thumbnail_path")
        return app.thumbnail_path;
    return app.output_folder;
}

// The widgets stacked in `frame`, top to bottom.
QList<QWidget *> stacked_widgets(QWidget *frame)
{
    QList<QWidget *> widgets;
    QBoxLayout *layout = stack_of(frame);
    for (int i = 0; i < layout->count(); ++i) {
        QLayout *cell = layout->itemAt(i)->layout();
        if (cell && cell->count() > 0)
            widgets << cell->itemAt(0)->widget();
    }
    return widgets;
}

QString text_of(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    return {};
}

QStringList filter_texts(const QList<FileFilter> &filters)
{
    QStringList texts;
    for (const FileFilter &filter : filters)
        texts << filter.name + u" | "_qs + filter.patterns;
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

    QTest::newRow("video") << u"file_box"_qs << u"Video"_qs << u"video_path"_qs
                           << u"Choose video"_qs << u"choose_file: Choose video"_qs;
    QTest::newRow("thumbnail") << u"thumbnail_box"_qs
                               << u"Thumbnail (wordt automatisch aangepast bij export)"_qs
                               << u"thumbnail_path"_qs << u"Choose thumbnail"_qs
                               << u"choose_file: Choose thumbnail"_qs;
    QTest::newRow("output folder")
        << u"output_box"_qs << u"Output folder"_qs << u"output_folder"_qs << u"Choose output"_qs
        << u"choose_folder: Choose output folder"_qs;
}

void PathRowsTest::pathRowsShowAndEditTheirValues()
{
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(QString, chooser);
    WindowScene scene;
    const QHash<QString, QFrame *> sections{{u"file_box"_qs, scene.app.file_box},
                                            {u"thumbnail_box"_qs, scene.app.thumbnail_box},
                                            {u"output_box"_qs, scene.app.output_box}};
    QFrame *box = sections.value(section);
    QCOMPARE(box->findChildren<QLabel *>().size(), 1);
    QCOMPARE(box->findChild<QLabel *>()->text(), label);
    QCOMPARE(box->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(box->findChild<QPushButton *>()->text(), button);

    auto *entry = box->findChild<QLineEdit *>();
    field(scene.app, value).set(u"/from/code"_qs);
    QCOMPARE(entry->text(), u"/from/code"_qs);
    entry->clear();
    QTest::keyClicks(entry, u" typed "_qs);
    QCOMPARE(field(scene.app, value).get(), u" typed "_qs);

    QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
    // Typing writes no status; the cancelled chooser changes nothing.
    QCOMPARE(scene.desktop->journal, QStringList{chooser});
    QCOMPARE(field(scene.app, value).get(), u" typed "_qs);
}

void PathRowsTest::choosersSetPathsAndStatus_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("filters");

    const QStringList video_filters{u"Video files | *.mp4 *.mov *.mkv *.avi *.webm"_qs,
                                    u"All files | *.*"_qs};
    const QStringList picture_filters{u"Image files | *.png *.jpg *.jpeg *.webp *.bmp"_qs,
                                      u"All files | *.*"_qs};
    QTest::newRow("video chosen, then a cancel keeps it")
        << u"video_path"_qs << QStringList{u"{root}/v/clip 1.mov"_qs, QString()}
        << u"{root}/v/clip 1.mov"_qs
        << QStringList{u"choose_file: Choose video"_qs,
                       u"status: Video selected: clip 1.mov"_qs,
                       u"choose_file: Choose video"_qs}
        << video_filters + video_filters;
    QTest::newRow("video cancelled")
        << u"video_path"_qs << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose video"_qs} << video_filters;
    QTest::newRow("thumbnail chosen, then a cancel keeps it")
        << u"thumbnail_path"_qs << QStringList{u"/pics/cover é.webp"_qs, QString()}
        << u"/pics/cover é.webp"_qs
        << QStringList{u"choose_file: Choose thumbnail"_qs,
                       u"status: Thumbnail selected: cover é.webp"_qs,
                       u"choose_file: Choose thumbnail"_qs}
        << picture_filters + picture_filters;
    QTest::newRow("thumbnail cancelled")
        << u"thumbnail_path"_qs << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose thumbnail"_qs} << picture_filters;
    QTest::newRow("output chosen twice, then a cancel keeps the last")
        << u"output_folder"_qs << QStringList{u"{out}/first"_qs, u"{out}/second"_qs, QString()}
        << u"{out}/second"_qs
        << QStringList{u"choose_folder: Choose output folder"_qs,
                       u"choose_folder: Choose output folder"_qs,
                       u"choose_folder: Choose output folder"_qs}
        << QStringList();
    QTest::newRow("output cancelled")
        << u"output_folder"_qs << QStringList{QString()} << u"{out}"_qs
        << QStringList{u"choose_folder: Choose output folder"_qs} << QStringList();
}

void PathRowsTest::choosersSetPathsAndStatus()
{
    QFETCH(QString, value);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, filters);
    WindowScene scene;
    for (const QString &answer : scene.filled(answers)) {
        scene.desktop->folder_answers << answer;
        scene.desktop->file_answers << answer;
        if (value == u"video_path")
            scene.app.choose_video();
        else if (value == u"thumbnail_path")
            scene.app.choose_thumbnail();
        else
            scene.app.choose_output_folder();
        scene.desktop->file_answers.clear();
        scene.desktop->folder_answers.clear();
    }
    QCOMPARE(field(scene.app, value).get(), scene.filled(expected));
    QCOMPARE(scene.desktop->journal, journal);
    QStringList seen;
    for (const QList<FileFilter> &list : scene.desktop->chooser_filters)
        seen << filter_texts(list);
    QCOMPARE(seen, filters);
    // Choosing creates nothing, not even the output folder.
    QVERIFY(!QFileInfo::exists(scene.out));
}

void PathRowsTest::rightPanelHoldsHeadingExportButtonsAndOpenFolder()
{
    WindowScene scene;
    const QList<QWidget *> items = stacked_widgets(scene.app.right);
    QStringList texts;
    for (QWidget *item : items.mid(0, 4))
        texts << text_of(item);
    QCOMPARE(texts,
             (QStringList{u"Create video formats"_qs,
                          u"Export 16:9 YouTube"_qs,
                          u"Export 9:16 Shorts/Reels"_qs,
                          u"Export 1:1 Feed"_qs}));
    QVERIFY(qobject_cast<QLabel *>(items.first()));
    const QList<QWidget *> tools = stacked_widgets(scene.app.tools);
    QVERIFY(!tools.isEmpty());
    QCOMPARE(text_of(tools.first()), u"Open output folder"_qs);

    // Every one of these buttons is 24 characters wide, as "Check ffmpeg" is.
    const std::unique_ptr<QPushButton> sample(scene.app._button(
        nullptr, u"x"_qs, [] {}, 24));
    const int width = sample->width();
    for (QWidget *button : items.mid(1, 3) + tools.mid(0, 1))
        QCOMPARE(button->width(), width);

    scene.app.video_path.set(scene.video);
    for (QWidget *button : items.mid(1, 3))
        QTest::mouseClick(qobject_cast<QPushButton *>(button), Qt::LeftButton);
    QStringList filters;
    for (const QStringList &run : scene.fake.runs())
        filters << run.at(4).section(u',', 0, 0);
    QCOMPARE(filters,
             (QStringList{u"scale=1920:1080:force_original_aspect_ratio=decrease"_qs,
                          u"scale=1080:1920:force_original_aspect_ratio=decrease"_qs,
                          u"scale=1080:1080:force_original_aspect_ratio=decrease"_qs}));
    QTest::mouseClick(qobject_cast<QPushButton *>(tools.first()), Qt::LeftButton);
    QCOMPARE(scene.desktop->journal.last(),
             u"open_url: "_qs + QUrl::fromLocalFile(scene.out).toString());
}

TAVIMO_TEST_MAIN(PathRowsTest)
#include "path_rows_test.moc"
