#include "app/slideshow/picture_list_view.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/test_window.h"
#include "tests/support/typed_files.h"

#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// A small JPEG in one colour, with the Exif date taken `taken` ("" for none).
QByteArray jpeg_taken(const QByteArray &taken)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return taken.isEmpty() ? bytes : jpeg_with_exif(bytes, exif_tiff({true, taken, {}, 0}));
}

// A window with the fake FFmpeg and the pictures p1, p2, p3, p10 (natural order), taken in
// 2022, 2020, (no Exif: the file's time, 2023) and 2021.
struct PictureWindow : TestWindow
{
    PictureWindow()
        : TestWindow({.fake_ffmpeg = true, .output_in_world = true})
    {
        const QString p3 = world.file(u"pics/p3.jpg"_s, jpeg_taken({}));
        QFile file(p3);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2023, 3, 3), QTime(3, 0)),
                         QFileDevice::FileModificationTime);
        choose_picture_files({world.file(u"pics/p10.jpg"_s, jpeg_taken("2021:10:10 10:10:10")),
                              world.file(u"pics/p2.jpg"_s, jpeg_taken("2020:02:02 02:02:02")),
                              p3,
                              world.file(u"pics/p1.jpg"_s, jpeg_taken("2022:01:01 01:01:01"))});
        list = find_one<PictureListView>(app.image_box, u"picture_list"_s);
    }

    void select(const QList<int> &rows) const
    {
        list->selectionModel()->clear();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select);
    }
    // Clicks `button`, and waits for a sort by date to have its dates.
    void click(const QString &button) const
    {
        find_one<QPushButton>(app.image_box, button)->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            find_one<QPushButton>(app.image_box, u"sort_by_date"_s)->isEnabled(), EVENTS_WAIT_MS);
    }
    QStringList names() const
    {
        QStringList result;
        for (const QString &path : app.selected_images)
            result << QFileInfo(path).fileName();
        return result;
    }
    // The pictures in the order the slideshow made of them shows them; a slideshow that does
    // not end shows none.
    QStringList slideshow_order()
    {
        app.make_slideshow();
        return jobs_end(app) ? fake->concat_order() : QStringList{u"(still running)"_s};
    }

    PictureListView *list = nullptr;
};

} // namespace

class PictureListPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rearrangedListIsTheSlideshowOrder_data();
    void rearrangedListIsTheSlideshowOrder();
    void choicesAddAfterThePresentOnesUpToTheCap();
    void filesDroppedOnTheListGoInWhereDropped();
    void sortByDateTakesTheListAsItIsWhenItsDatesCome();
};

void PictureListPanelTest::rearrangedListIsTheSlideshowOrder_data()
{
    QTest::addColumn<QString>("steps"); // "select 0 2; key ctrl+down; click sort_by_date …"
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("as chosen") << ""
                               << QStringList{u"p1.jpg"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s};
    QTest::newRow("Ctrl+Down") << "select 0; key ctrl+down; key ctrl+down"
                               << QStringList{u"p2.jpg"_s, u"p3.jpg"_s, u"p1.jpg"_s, u"p10.jpg"_s};
    QTest::newRow("Ctrl+Up on two apart")
        << "select 1 3; key ctrl+up"
        << QStringList{u"p2.jpg"_s, u"p1.jpg"_s, u"p10.jpg"_s, u"p3.jpg"_s};
    QTest::newRow("Move down, then Move up")
        << "select 0 1; click move_down; click move_down; click move_up"
        << QStringList{u"p3.jpg"_s, u"p1.jpg"_s, u"p2.jpg"_s, u"p10.jpg"_s};
    QTest::newRow("Delete twice") << "select 1; key delete; key delete"
                                  << QStringList{u"p1.jpg"_s, u"p10.jpg"_s};
    QTest::newRow("Remove") << "select 0 3; click remove_pictures"
                            << QStringList{u"p2.jpg"_s, u"p3.jpg"_s};
    QTest::newRow("sort by date") << "click sort_by_date"
                                  << QStringList{
                                         u"p2.jpg"_s, u"p10.jpg"_s, u"p1.jpg"_s, u"p3.jpg"_s};
    QTest::newRow("sort by name after a move")
        << "select 3; key ctrl+up; click sort_by_name"
        << QStringList{u"p1.jpg"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s};
}

void PictureListPanelTest::rearrangedListIsTheSlideshowOrder()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    PictureWindow w;
    for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        if (words[0] == u"select"_s) {
            QList<int> rows;
            for (const QString &row : words.mid(1))
                rows << row.toInt();
            w.select(rows);
        } else if (words[0] == u"click"_s) {
            w.click(words[1]);
        } else if (words[1] == u"delete"_s) {
            QTest::keyClick(w.list, Qt::Key_Delete);
        } else {
            QTest::keyClick(
                w.list, words[1] == u"ctrl+up"_s ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
        }
    }
    QCOMPARE(w.names(), expected);
    QCOMPARE(w.app.photo_count.get(), expected.size());
    QCOMPARE(w.app.image_selection.get(), u"%1 picture(s) selected"_s.arg(expected.size()));
    QCOMPARE(w.slideshow_order(), expected);
}

void PictureListPanelTest::choicesAddAfterThePresentOnesUpToTheCap()
{
    PictureWindow w;
    QStringList batch;
    for (int i = 97; i >= 1; --i)
        batch << w.world.file(u"more/m%1.jpg"_s.arg(i));
    w.desktop->files_answers.enqueue(batch);
    w.app.choose_images();
    QCOMPARE(w.app.photo_count.get(), 100);
    QCOMPARE(w.names().mid(0, 6),
             (QStringList{
                 u"p1.jpg"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s, u"m1.jpg"_s, u"m2.jpg"_s}));
    QCOMPARE(w.names().last(), u"m96.jpg"_s);
    QCOMPARE(w.desktop->entries(u"status: "_s).last(),
             u"Using first 100 of 101 selected pictures"_s);
    QCOMPARE(w.app.calculated_duration.get(),
             u"100 images  |  4.00 s per image  |  total 400.00 s"_s);

    w.select({0, 1});
    w.click(u"remove_pictures"_s);
    w.desktop->files_answers.enqueue(
        {w.world.file(u"last/z.jpg"_s), w.world.file(u"last/a.jpg"_s)});
    w.app.choose_images();
    QCOMPARE(w.names().mid(97), (QStringList{u"m96.jpg"_s, u"a.jpg"_s, u"z.jpg"_s}));
    QCOMPARE(w.app.photo_count.get(), 100);
    QCOMPARE(w.desktop->entries(u"status: "_s).last(), u"100 picture(s) selected"_s);
}

void PictureListPanelTest::filesDroppedOnTheListGoInWhereDropped()
{
    PictureWindow w;
    w.show();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString dropped = w.world.path(u"drop/new.png"_s);
    QVERIFY(image.save(dropped));
    QWidget *viewport = w.list->viewport();
    const QRect second = w.list->visualRect(w.list->model()->index(1, 0));
    QVERIFY(!second.isEmpty());
    const auto drop = [&](const QString &path, QPoint at) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // The upper edge of the second row: between the first and the second.
    drop(dropped, second.topLeft() + QPoint(4, 1));
    QCOMPARE(w.names(),
             (QStringList{u"p1.jpg"_s, u"new.png"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s}));
    QCOMPARE(w.desktop->entries(u"status: "_s).last(), u"5 picture(s) selected"_s);
    // A video dropped on the list is the window's video, as anywhere else.
    const QString clip = w.world.file(u"drop/clip.mp4"_s, typed_bytes(u"mp4"_s));
    drop(clip, second.topLeft() + QPoint(4, 1));
    QCOMPARE(w.app.video_path.get(), clip);
    QCOMPARE(w.app.photo_count.get(), 5);
    QCOMPARE(w.slideshow_order(), w.names());
}

void PictureListPanelTest::sortByDateTakesTheListAsItIsWhenItsDatesCome()
{
    PictureWindow w;
    auto *by_date = find_one<QPushButton>(w.app.image_box, u"sort_by_date"_s);
    const QStringList chosen{u"p1.jpg"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s};
    by_date->click();
    // The dates come through the event loop: until then the list is as it was, in use.
    QCOMPARE(by_date->text(), u"Reading dates..."_s);
    QVERIFY(!by_date->isEnabled());
    QCOMPARE(w.names(), chosen);
    w.select({0});
    QTest::keyClick(w.list, Qt::Key_Delete);
    w.desktop->files_answers.enqueue(
        {w.world.file(u"more/p0.jpg"_s, jpeg_taken("2019:09:09 09:09:09"))});
    w.app.choose_images();
    QCOMPARE(w.names(), (QStringList{u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s, u"p0.jpg"_s}));

    QTRY_VERIFY_WITH_TIMEOUT(by_date->isEnabled(), EVENTS_WAIT_MS);
    QCOMPARE(shown_text(by_date->text()), u"Sort by date"_s);
    const QStringList by_dates{u"p0.jpg"_s, u"p2.jpg"_s, u"p10.jpg"_s, u"p3.jpg"_s};
    QCOMPARE(w.names(), by_dates);
    QCOMPARE(w.slideshow_order(), by_dates);

    // Sorting by name while the dates are read: the last order asked for is the list's.
    by_date->click();
    QVERIFY(!by_date->isEnabled());
    w.click(u"sort_by_name"_s);
    QVERIFY(by_date->isEnabled());
    QCOMPARE(w.names(), (QStringList{u"p0.jpg"_s, u"p2.jpg"_s, u"p3.jpg"_s, u"p10.jpg"_s}));
}

TAVIMO_WINDOW_TEST_MAIN(PictureListPanelTest)
#include "picture_list_panel_test.moc"
