#include "media/picture_order.h"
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

TAVIMO_ENGINE_TEST_MAIN(PictureOrderTest)
#include "picture_order_test.moc"
