#include "media/texts/natural_sort.h"
#include "tests/support/test_window.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

using Window = TestWindow;

// "/p/p{count}.jpg" down to "/p/p1.jpg": the reverse of their natural order.
QStringList reversed_pictures(int count)
{
    QStringList paths;
    for (int i = count; i >= 1; --i)
        paths << u"/p/p%1.jpg"_s.arg(i);
    return paths;
}

QPushButton *button_in(QWidget *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (shown_text(button->text()) == text)
            return button;
    }
    return nullptr;
}

} // namespace

class SlideshowPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choiceKeepsFirstHundredInNaturalOrder_data();
    void choiceKeepsFirstHundredInNaturalOrder();
    void buttonOpensPictureChooserWithTitleAndFilters();
    void cancelledChoiceChangesNothing();
    void laterChoiceGoesAfterTheEarlierOne();
};

void SlideshowPicturesTest::choiceKeepsFirstHundredInNaturalOrder_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("status");

    QTest::newRow("3") << 3 << 3 << "3 picture(s) selected";
    QTest::newRow("exactly 100") << 100 << 100 << "100 picture(s) selected";
    QTest::newRow("101") << 101 << 100 << "Using first 100 of 101 selected pictures";
    QTest::newRow("250") << 250 << 100 << "Using first 100 of 250 selected pictures";
}

void SlideshowPicturesTest::choiceKeepsFirstHundredInNaturalOrder()
{
    QFETCH(int, chosen);
    QFETCH(int, kept);
    QFETCH(QString, status);
    Window w;
    w.desktop->files_answers.enqueue(reversed_pictures(chosen));
    w.app.choose_images();
    QStringList expected = reversed_pictures(kept);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(w.app.selected_images, expected);
    QCOMPARE(w.app.photo_count.get(), kept);
    QCOMPARE(w.app.image_selection.get(), u"%1 picture(s) selected"_s.arg(kept));
    QCOMPARE(find_one<QLineEdit>(w.app.image_box, u"path_entry"_s)->text(),
             w.app.image_selection.get());
    QCOMPARE(w.app.calculated_duration.get(),
             u"%1 images  |  4.00 s per image  |  total %2.00 s"_s.arg(kept).arg(kept * 4));
    QCOMPARE(w.desktop->entries(u"status: "_s), QStringList{status});
}

void SlideshowPicturesTest::buttonOpensPictureChooserWithTitleAndFilters()
{
    Window w;
    w.desktop->files_answers.enqueue({u"/p/b.png"_s, u"/p/a.png"_s});
    button_in(w.app.image_box, u"Choose pictures"_s)->click();
    QCOMPARE(w.desktop->journal.first(), u"choose_files: Choose pictures for slideshow"_s);
    const QList<FileFilter> filters = w.desktop->chooser_filters.first();
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters[0].name, u"Image files"_s);
    QCOMPARE(filters[0].patterns, u"*.png *.jpg *.jpeg *.webp *.bmp *.heic *.heif *.hif *.avif"_s);
    QCOMPARE(filters[1].name, u"All files"_s);
    QCOMPARE(filters[1].patterns, u"*.*"_s);
    QCOMPARE(w.app.selected_images, (QStringList{u"/p/a.png"_s, u"/p/b.png"_s}));
}

void SlideshowPicturesTest::cancelledChoiceChangesNothing()
{
    Window w;
    w.desktop->files_answers.enqueue(reversed_pictures(3));
    w.app.choose_images();
    const QStringList journal = w.desktop->journal;
    const QString preview = w.app.calculated_duration.get();
    w.desktop->files_answers.enqueue({});
    w.app.choose_images();
    QCOMPARE(w.app.selected_images.size(), 3);
    QCOMPARE(w.app.photo_count.get(), 3);
    QCOMPARE(w.app.image_selection.get(), u"3 picture(s) selected"_s);
    QCOMPARE(w.app.calculated_duration.get(), preview);
    QCOMPARE(w.desktop->journal,
             journal + QStringList{u"choose_files: Choose pictures for slideshow"_s});
}

void SlideshowPicturesTest::laterChoiceGoesAfterTheEarlierOne()
{
    Window w;
    w.desktop->files_answers.enqueue(reversed_pictures(3));
    w.app.choose_images();
    w.desktop->files_answers.enqueue({u"/q/y.jpg"_s, u"/q/x.jpg"_s});
    w.app.choose_images();
    QCOMPARE(w.app.selected_images,
             (QStringList{
                 u"/p/p1.jpg"_s, u"/p/p2.jpg"_s, u"/p/p3.jpg"_s, u"/q/x.jpg"_s, u"/q/y.jpg"_s}));
    QCOMPARE(w.app.photo_count.get(), 5);
    QCOMPARE(w.app.calculated_duration.get(), u"5 images  |  4.00 s per image  |  total 20.00 s"_s);
    QCOMPARE(w.desktop->entries(u"status: "_s),
             (QStringList{u"3 picture(s) selected"_s, u"5 picture(s) selected"_s}));
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowPicturesTest)
#include "slideshow_pictures_panel_test.moc"
