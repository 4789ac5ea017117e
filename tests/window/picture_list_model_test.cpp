#include "app/shared/path_row.h"
#include "app/slideshow/picture_list_model.h"
#include "tests/support/test_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// The picture list and the path row alone, without a window around them.
class PictureListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesCountAndEntryChangeTogether_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("natural order, whatever the case")
            << QStringList{u"/p/b10.png"_s, u"/p/B2.png"_s, u"/p/a.png"_s}
            << QStringList{u"/p/a.png"_s, u"/p/B2.png"_s, u"/p/b10.png"_s};
        QTest::newRow("one") << QStringList{u"/only.jpg"_s} << QStringList{u"/only.jpg"_s};
        QTest::newRow("none") << QStringList() << QStringList();
        QStringList many;
        QStringList first_hundred;
        for (int i = 101; i >= 1; --i)
            many << u"/m/%1.png"_s.arg(i);
        for (int i = 1; i <= 100; ++i)
            first_hundred << u"/m/%1.png"_s.arg(i);
        QTest::newRow("the first hundred in order") << many << first_hundred;
    }

    void picturesCountAndEntryChangeTogether()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, kept);
        PictureListModel model;
        model.set_pictures({u"/before/x.png"_s, u"/before/y.png"_s});
        // Whoever follows one of them already sees the other two changed.
        QStringList seen;
        model.count().observe([&](int count) {
            seen << u"count %1, %2 listed, entry \"%3\""_s.arg(count)
                        .arg(model.pictures().size())
                        .arg(model.entry_text().get());
        });
        model.entry_text().observe([&](const QString &text) {
            seen << u"entry \"%1\", %2 listed, count %3"_s.arg(text)
                        .arg(model.pictures().size())
                        .arg(model.count().get());
        });
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.set_pictures(chosen);

        const auto size = kept.size();
        const QString entry = u"%1 picture(s) selected"_s.arg(size);
        QCOMPARE(model.pictures(), kept);
        QCOMPARE(seen,
                 (QStringList{u"count %1, %1 listed, entry \"2 picture(s) selected\""_s.arg(size),
                              u"entry \"%1\", %2 listed, count %2"_s.arg(entry).arg(size)}));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), size);
        QCOMPARE(model.rowCount(model.index(0)), 0);
        for (int row = 0; row < size; ++row) {
            const QModelIndex index = model.index(row);
            QCOMPARE(model.data(index, Qt::UserRole).toString(), kept[row]);
            QCOMPARE(model.data(index, Qt::DisplayRole).toString(), kept[row].section(u'/', -1));
        }
        QVERIFY(!model.data(model.index(static_cast<int>(size)), Qt::DisplayRole).isValid());
    }

    void pathRowShowsItsValueAndAsksForItsChooser()
    {
        TextValue path{u"/start"_s};
        QWidget parent;
        PathRow row(&parent, u"Video"_s, path, u"Choose video"_s);
        QSignalSpy asked(&row, &PathRow::choose_requested);
        QLineEdit *entry = find_one<QLineEdit>(&row, u"path_entry"_s);
        QPushButton *button = find_one<QPushButton>(&row, u"choose_button"_s);
        QVERIFY(entry && button);
        QCOMPARE(entry->text(), u"/start"_s);
        path.set(u"/from/code"_s);
        QCOMPARE(entry->text(), u"/from/code"_s);
        QVERIFY(asked.isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
        // The row asks; only a chooser changes the value.
        QCOMPARE(path.get(), u"/from/code"_s);
    }
};

TAVIMO_WINDOW_TEST_MAIN(PictureListModelTest)
#include "picture_list_model_test.moc"
