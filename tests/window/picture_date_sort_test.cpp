#include "app/slideshow/picture_date_sort.h"
#include "app/slideshow/picture_list_model.h"
#include "tests/support/test_window.h"

#include <QAbstractItemModelTester>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSignalSpy>

namespace {

QStringList names_of(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << path.section(u'/', -1);
    return names;
}

// Dates by file name, read without files: a was taken in 2023, b 2020, c 2022, d 2021 and x
// 2019; y has none. Every read is noted, and gives `entered` a permit as it begins and `done`
// one as it ends; with `gated`, each waits for a permit of `gate` in between.
struct DateBook
{
    PictureDateSort::Reader reader()
    {
        return [this](const QString &path) {
            const QString name = path.section(u'/', -1);
            entered.release();
            if (gated)
                gate.acquire();
            const QMutexLocker lock(&mutex);
            read << name;
            done.release();
            return taken.value(name);
        };
    }
    QStringList read_so_far()
    {
        const QMutexLocker lock(&mutex);
        return read;
    }

    const QHash<QString, QDateTime> taken{
        {u"a.jpg"_s, QDateTime(QDate(2023, 1, 1), QTime(12, 0))},
        {u"b.jpg"_s, QDateTime(QDate(2020, 1, 1), QTime(12, 0))},
        {u"c.jpg"_s, QDateTime(QDate(2022, 1, 1), QTime(12, 0))},
        {u"d.jpg"_s, QDateTime(QDate(2021, 1, 1), QTime(12, 0))},
        {u"x.jpg"_s, QDateTime(QDate(2019, 1, 1), QTime(12, 0))},
    };
    bool gated = false;
    QSemaphore gate;
    QSemaphore entered;
    QSemaphore done;
    QMutex mutex;
    QStringList read;
};

// The pictures a, b, c, d in that order, sorted with the book's dates; the model checks its
// own signals.
struct SortedList
{
    SortedList()
    {
        model.add_pictures({u"/p/a.jpg"_s, u"/p/b.jpg"_s, u"/p/c.jpg"_s, u"/p/d.jpg"_s});
    }
    QStringList names() const { return names_of(model.pictures()); }

    DateBook book;
    PictureListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    PictureDateSort sort{model, book.reader()};
    QSignalSpy running{&sort, &PictureDateSort::running_changed};
};

QList<bool> states(const QSignalSpy &spy)
{
    QList<bool> result;
    for (const QList<QVariant> &emitted : spy)
        result << emitted.first().toBool();
    return result;
}

} // namespace

class PictureDateSortTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changesWhileReadingGoIntoTheSort_data();
    void changesWhileReadingGoIntoTheSort();
    void secondSortWhileReadingIsRefused();
    void stoppedSortChangesNothing_data();
    void stoppedSortChangesNothing();
};

void PictureDateSortTest::changesWhileReadingGoIntoTheSort_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("read"); // after the list's a, b, c, d

    QTest::newRow("none") << u""_s << QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}
                          << QStringList();
    QTest::newRow("one removed") << u"remove 0"_s << QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s}
                                 << QStringList();
    QTest::newRow("all removed") << u"remove 0 1 2 3"_s << QStringList() << QStringList();
    QTest::newRow("two added, one of them undated")
        << u"add y x"_s
        << QStringList{u"x.jpg"_s, u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s, u"y.jpg"_s}
        << QStringList{u"x.jpg"_s, u"y.jpg"_s};
    QTest::newRow("removed and added again")
        << u"remove 0; add a"_s << QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}
        << QStringList();
    QTest::newRow("moved") << u"move 3 0"_s
                           << QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}
                           << QStringList();
}

void PictureDateSortTest::changesWhileReadingGoIntoTheSort()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, read);
    SortedList list;

    QVERIFY(list.sort.start());
    QVERIFY(list.sort.running());
    // The dates come through the event loop, so whatever happens now comes before them.
    for (const QString &step : change.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        QList<int> rows;
        for (const QString &word : words.mid(1))
            rows << word.toInt();
        if (words[0] == u"remove"_s) {
            list.model.remove_pictures(rows);
        } else if (words[0] == u"move"_s) {
            list.model.move_pictures({rows[0]}, rows[1]);
        } else {
            QStringList added;
            for (const QString &name : words.mid(1))
                added << u"/p/%1.jpg"_s.arg(name);
            list.model.add_pictures(added);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!list.sort.running(), EVENTS_WAIT_MS);

    QCOMPARE(list.names(), expected);
    QCOMPARE(list.book.read_so_far(),
             (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s} + read));
    QCOMPARE(states(list.running), (QList<bool>{true, false}));
}

void PictureDateSortTest::secondSortWhileReadingIsRefused()
{
    SortedList list;
    QVERIFY(list.sort.start());
    QVERIFY(!list.sort.start());
    QCOMPARE(states(list.running), QList<bool>{true});
    QTRY_VERIFY_WITH_TIMEOUT(!list.sort.running(), EVENTS_WAIT_MS);
    QCOMPARE(list.book.read_so_far().size(), 4);
    QCOMPARE(list.names(), (QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}));

    // Once done, a sort reads the dates anew.
    QVERIFY(list.sort.start());
    QTRY_VERIFY_WITH_TIMEOUT(!list.sort.running(), EVENTS_WAIT_MS);
    QCOMPARE(list.book.read_so_far().size(), 8);
    QCOMPARE(states(list.running), (QList<bool>{true, false, true, false}));
}

void PictureDateSortTest::stoppedSortChangesNothing_data()
{
    QTest::addColumn<bool>("while_reading"); // else once every date is read
    QTest::addColumn<QStringList>("read");   // before the sort after it

    QTest::newRow("stopped while reading the first") << true << QStringList{u"a.jpg"_s};
    QTest::newRow("stopped with the dates on their way")
        << false << QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s};
}

void PictureDateSortTest::stoppedSortChangesNothing()
{
    QFETCH(bool, while_reading);
    QFETCH(QStringList, read);
    SortedList list;
    list.book.gated = true;
    QVERIFY(list.sort.start());
    // Waited for without the event loop, which would deliver the dates.
    if (while_reading) {
        QVERIFY(list.book.entered.tryAcquire(1, EVENTS_WAIT_MS));
        list.sort.stop();
        list.book.gate.release();
    } else {
        list.book.gate.release(4);
        QVERIFY(list.book.done.tryAcquire(4, EVENTS_WAIT_MS));
        list.sort.stop();
    }
    QVERIFY(!list.sort.running());
    list.model.move_pictures({3}, 0);
    const QStringList moved{u"d.jpg"_s, u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s};
    QCOMPARE(list.names(), moved);

    // A new sort reads on the same thread after the stopped one: once it is done, whatever
    // the stopped one sent has come, and changed nothing.
    QVERIFY(list.sort.start());
    QCOMPARE(list.names(), moved);
    list.book.gate.release(4);
    QTRY_VERIFY_WITH_TIMEOUT(!list.sort.running(), EVENTS_WAIT_MS);
    QCOMPARE(list.book.read_so_far(),
             (read + QStringList{u"d.jpg"_s, u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s}));
    QCOMPARE(states(list.running), (QList<bool>{true, false, true, false}));
    QCOMPARE(list.names(), (QStringList{u"b.jpg"_s, u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s}));
}

TAVIMO_WINDOW_TEST_MAIN(PictureDateSortTest)
#include "picture_date_sort_test.moc"
