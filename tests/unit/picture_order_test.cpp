#include "media/reading/picture_order.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A JPEG start whose Exif says when it was taken; only the date matters here.
QByteArray taken_at(const QByteArray &original, const QByteArray &date_time = {})
{
    return jpeg_with_exif(QByteArray::fromHex("ffd8ffda00020800"),
                          exif_tiff({false, original, date_time, 0}));
}

void set_modified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList names(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result << QFileInfo(path).fileName();
    return result;
}

} // namespace

class PictureOrderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysNameTheOrders();
    void picturesInEachOrder_data();
    void picturesInEachOrder();
    void datesReadBeforeOrderTheListAsItIsNow_data();
    void datesReadBeforeOrderTheListAsItIsNow();
};

void PictureOrderTest::keysNameTheOrders()
{
    for (const PictureOrder order : {PictureOrder::AsGiven, PictureOrder::Name, PictureOrder::Date})
        QCOMPARE(picture_order_keyed(picture_order_key(order)), order);
    QCOMPARE(picture_order_keys(), u"as-given, name, date"_s);
    QCOMPARE(picture_order_keyed(u"Name"_s), std::nullopt);
    QCOMPARE(picture_order_keyed(QString()), std::nullopt);
}

void PictureOrderTest::picturesInEachOrder_data()
{
    QTest::addColumn<PictureOrder>("order");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("as given")
        << PictureOrder::AsGiven
        << QStringList{
               u"b10.jpg"_s, u"gone.jpg"_s, u"c.jpg"_s, u"B2.jpg"_s, u"a.png"_s, u"d.jpg"_s};
    QTest::newRow("by name")
        << PictureOrder::Name
        << QStringList{
               u"a.png"_s, u"B2.jpg"_s, u"b10.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"gone.jpg"_s};
    // B2 was taken first; b10 and c at the same moment (c by its DateTime alone), so by
    // name; a.png has no Exif, its file is of later; d's unset original gives its DateTime;
    // a missing file has no date at all.
    QTest::newRow("by date")
        << PictureOrder::Date
        << QStringList{
               u"B2.jpg"_s, u"b10.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"a.png"_s, u"gone.jpg"_s};
}

void PictureOrderTest::picturesInEachOrder()
{
    QFETCH(PictureOrder, order);
    QFETCH(QStringList, expected);
    TestWorld world;
    const QString b10 = world.file(u"p/b10.jpg"_s, taken_at("2021:05:01 10:00:00"));
    const QString c = world.file(u"p/c.jpg"_s, taken_at({}, "2021:05:01 10:00:00"));
    const QString b2 = world.file(u"p/B2.jpg"_s, taken_at("2020:01:01 08:00:00"));
    const QString d =
        world.file(u"p/d.jpg"_s, taken_at("0000:00:00 00:00:00", "2021:06:01 00:00:00"));
    const QString a = world.file(u"p/a.png"_s, "\x89PNG");
    // The files are new: their own times would put them after every date taken above.
    set_modified(b10, QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    set_modified(a, QDateTime(QDate(2022, 1, 1), QTime(0, 0)));
    const QStringList given{b10, world.path(u"p/gone.jpg"_s), c, b2, a, d};
    QCOMPARE(names(pictures_in_order(given, order)), expected);
}

void PictureOrderTest::datesReadBeforeOrderTheListAsItIsNow_data()
{
    QTest::addColumn<QStringList>("read");   // the list whose dates were read
    QTest::addColumn<QStringList>("listed"); // the list when they arrive
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("undated");

    // Taken early, then p/same and q/same at one moment (their names' keys are equal),
    // plain's file time, late; gone has no file.
    const QStringList all{u"late.jpg"_s,
                          u"q/same.jpg"_s,
                          u"early.jpg"_s,
                          u"plain.png"_s,
                          u"gone.jpg"_s,
                          u"p/same.jpg"_s};
    const QStringList in_order{u"early.jpg"_s,
                               u"q/same.jpg"_s,
                               u"p/same.jpg"_s,
                               u"plain.png"_s,
                               u"late.jpg"_s,
                               u"gone.jpg"_s};
    QTest::newRow("unchanged") << all << all << in_order << QStringList();
    QTest::newRow("one removed meanwhile")
        << all << all.mid(1) << QStringList(in_order).mid(0, 4) + in_order.mid(5) << QStringList();
    QTest::newRow("one added meanwhile counts as undated until read")
        << QStringList(all).mid(0, 3) + all.mid(4) << all
        << QStringList{u"early.jpg"_s,
                       u"q/same.jpg"_s,
                       u"p/same.jpg"_s,
                       u"late.jpg"_s,
                       u"gone.jpg"_s,
                       u"plain.png"_s}
        << QStringList{u"plain.png"_s};
    QTest::newRow("moved meanwhile: equal ones in the new order")
        << all << all.mid(5) + all.mid(0, 5)
        << QStringList{u"early.jpg"_s,
                       u"p/same.jpg"_s,
                       u"q/same.jpg"_s,
                       u"plain.png"_s,
                       u"late.jpg"_s,
                       u"gone.jpg"_s}
        << QStringList();
    QTest::newRow("one listed twice, added twice meanwhile")
        << QStringList{u"late.jpg"_s} << QStringList{u"early.jpg"_s, u"late.jpg"_s, u"early.jpg"_s}
        << QStringList{u"late.jpg"_s, u"early.jpg"_s, u"early.jpg"_s}
        << QStringList{u"early.jpg"_s};
    QTest::newRow("all removed meanwhile")
        << all << QStringList() << QStringList() << QStringList();
}

void PictureOrderTest::datesReadBeforeOrderTheListAsItIsNow()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, undated);
    TestWorld world;
    world.file(u"early.jpg"_s, taken_at("2020:01:01 08:00:00"));
    world.file(u"p/same.jpg"_s, taken_at("2021:05:01 10:00:00"));
    world.file(u"q/same.jpg"_s, taken_at({}, "2021:05:01 10:00:00"));
    world.file(u"late.jpg"_s, taken_at("2022:01:01 00:00:00"));
    set_modified(world.file(u"plain.png"_s, "\x89PNG"), QDateTime(QDate(2021, 6, 1), QTime(0, 0)));
    const auto paths = [&](const QStringList &relative) {
        QStringList result;
        for (const QString &name : relative)
            result << world.path(name);
        return result;
    };
    const auto relative = [&](const QStringList &full) {
        QStringList result;
        for (const QString &path : full)
            result << path.mid(world.root().size() + 1);
        return result;
    };
    PictureDates dates;
    for (const QString &path : paths(read))
        dates.insert(path, picture_date(path));

    QCOMPARE(relative(undated_pictures(paths(listed), dates)), undated);
    QCOMPARE(relative(pictures_in_date_order(paths(listed), dates)), expected);
    // With every date read, the order is the one sorting the list as it is now gives.
    if (undated.isEmpty())
        QCOMPARE(pictures_in_date_order(paths(listed), dates),
                 pictures_in_order(paths(listed), PictureOrder::Date));
}

TAVIMO_ENGINE_TEST_MAIN(PictureOrderTest)
#include "picture_order_test.moc"
