#include "media/reading/slideshow_pictures.h"
#include "media/texts/natural_sort.h"
#include "tests/support/test_main.h"

class NaturalSortTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysCompareByNumbersAndFoldedText_data();
    void keysCompareByNumbersAndFoldedText();
    void sortIsNaturalAndKeepsChooserOrderOfEqualKeys_data();
    void sortIsNaturalAndKeepsChooserOrderOfEqualKeys();
    void slideshowTakesTheFirstHundredInNaturalOrder_data();
    void slideshowTakesTheFirstHundredInNaturalOrder();
};

void NaturalSortTest::keysCompareByNumbersAndFoldedText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1: a first, 0: equal keys, 1: b first

    QTest::newRow("img2 before img10") << "img2.jpg"
                                       << "img10.jpg" << -1;
    QTest::newRow("capitals fold") << "IMG1.jpg"
                                   << "img2.jpg" << -1;
    QTest::newRow("leading zeros do not count") << "img010.jpg"
                                                << "img10.JPG" << 0;
    QTest::newRow("leading digit gives empty first text") << "1.jpg"
                                                          << "_a.jpg" << -1;
    QTest::newRow("leading digit before letter") << "1.jpg"
                                                 << "a.jpg" << -1;
    QTest::newRow("shorter key first") << "photo2.jpg"
                                       << "photo.jpg" << -1;
    QTest::newRow("full folding of sharp s")
        << QString::fromUtf8("Straße.jpg") << "STRASSE.jpg" << 0;
    QTest::newRow("only the file name counts") << "/z/a2.jpg"
                                               << "/a/a10.jpg" << -1;
    QTest::newRow("25 digits exactly") << "a1234567890123456789012346.jpg"
                                       << "a1234567890123456789012345.jpg" << 1;
    QTest::newRow("25 digits against 26") << "a9999999999999999999999999.jpg"
                                          << "a10000000000000000000000000.jpg" << -1;
    QTest::newRow("25 digits with zeros") << "a0000000000000000000000007.jpg"
                                          << "a7.jpg" << 0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("x١٢.jpg") << "x12.jpg" << 0;
    QTest::newRow("arabic-indic after 9") << "x9.jpg" << QString::fromUtf8("x١٢.jpg") << -1;
    QTest::newRow("full-width digits") << QString::fromUtf8("x１２.jpg") << "x12.jpg" << 0;
    QTest::newRow("circled one is text")
        << QString::fromUtf8("①2.jpg") << QString::fromUtf8("①10.jpg") << -1;
    QTest::newRow("circled one after empty text") << QString::fromUtf8("①1.jpg") << "1.jpg" << 1;
    QTest::newRow("superscript two is text") << QString::fromUtf8("x².jpg") << "x2.jpg" << 1;
    QTest::newRow("digits at both ends") << "12abc34"
                                         << "12abc5" << 1;
    QTest::newRow("digits at both ends, first number") << "2x10"
                                                       << "10x2" << -1;
    QTest::newRow("code point order past the BMP")
        << QString::fromUtf8("\U0001F600.jpg") << QString::fromUtf8("\uFF5E.jpg") << 1;
}

void NaturalSortTest::keysCompareByNumbersAndFoldedText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const auto result = natural_key(a) <=> natural_key(b);
    QCOMPARE(result < 0 ? -1 : result > 0 ? 1 : 0, order);
}

void NaturalSortTest::sortIsNaturalAndKeepsChooserOrderOfEqualKeys_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("sorted");

    const char *const strasse = "/a/Straße.jpg";
    QTest::newRow("numbers and equal keys")
        << texts({"/b/STRASSE.jpg", strasse, "/p/img10.JPG", "/p/img010.jpg", "/p/img2.jpg"})
        << texts({"/p/img2.jpg", "/p/img10.JPG", "/p/img010.jpg", "/b/STRASSE.jpg", strasse});
    QTest::newRow("equal keys in the other chooser order")
        << texts({strasse, "/p/img010.jpg", "/b/STRASSE.jpg", "/p/img10.JPG"})
        << texts({"/p/img010.jpg", "/p/img10.JPG", strasse, "/b/STRASSE.jpg"});
    QTest::newRow("pictures of a camera")
        << texts({"IMG_0100.JPG", "IMG_0012.JPG", "IMG_0009.JPG", "IMG_0012 (2).JPG"})
        << texts({"IMG_0009.JPG", "IMG_0012 (2).JPG", "IMG_0012.JPG", "IMG_0100.JPG"});
}

void NaturalSortTest::sortIsNaturalAndKeepsChooserOrderOfEqualKeys()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, sorted);
    QCOMPARE(natural_order(chosen), sorted);
}

void NaturalSortTest::slideshowTakesTheFirstHundredInNaturalOrder_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("taken");

    QTest::newRow("two") << 2 << 2;
    QTest::newRow("exactly the cap") << 100 << 100;
    QTest::newRow("one over the cap") << 101 << 100;
    QTest::newRow("far over") << 250 << 100;
}

void NaturalSortTest::slideshowTakesTheFirstHundredInNaturalOrder()
{
    QFETCH(int, chosen);
    QFETCH(int, taken);
    // Chosen last to first, so the order taken must come from sorting, and the cap must cut
    // after sorting: "p1" … "p100" stay, the highest numbers go.
    QStringList pictures;
    for (int i = chosen; i >= 1; --i)
        pictures << u"/p/p%1.jpg"_s.arg(i);
    QStringList expected;
    for (int i = 1; i <= taken; ++i)
        expected << u"/p/p%1.jpg"_s.arg(i);
    QCOMPARE(slideshow_order(pictures), expected);
}

TAVIMO_ENGINE_TEST_MAIN(NaturalSortTest)
#include "natural_sort_test.moc"
