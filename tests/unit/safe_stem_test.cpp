#include "media/safe_stem.h"

#include "tests/support/test_main.h"

class SafeStemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stemKeepsLettersNumbersAndJoiners_data();
    void stemKeepsLettersNumbersAndJoiners();
};

void SafeStemTest::stemKeepsLettersNumbersAndJoiners_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stem");

    QTest::newRow("brackets dropped") << u"My Clip (final).mp4"_qs << u"My_Clip_final"_qs;
    QTest::newRow("digits, dash, underscore") << u"holiday-2024_v2.MOV"_qs << u"holiday-2024_v2"_qs;
    QTest::newRow("accented letters") << u"über café.mkv"_qs << u"über_café"_qs;
    QTest::newRow("spaces trimmed, inner ones one for one")
        << u"  two  words  .mp4"_qs << u"two__words"_qs;
    QTest::newRow("only symbols") << u"#!?.mp4"_qs << DEFAULT_STEM;
    QTest::newRow("empty path") << QString() << DEFAULT_STEM;
    QTest::newRow("several dots: last extension only")
        << u"my.video.final.mp4"_qs << u"myvideofinal"_qs;
    QTest::newRow("double extension") << u"archive.tar.gz"_qs << u"archivetar"_qs;
    QTest::newRow("dot first: no extension") << u".mp4"_qs << u"mp4"_qs;
    QTest::newRow("dot last: no extension") << u"name."_qs << u"name"_qs;
    QTest::newRow("only dots") << u".."_qs << DEFAULT_STEM;
    QTest::newRow("no extension") << u"clip"_qs << u"clip"_qs;
    QTest::newRow("leading dash kept") << u"-clip.mp4"_qs << u"-clip"_qs;
    QTest::newRow("tab dropped") << u"a\tb.mp4"_qs << u"ab"_qs;
    QTest::newRow("no-break space dropped") << u"a\u00a0b.mp4"_qs << u"ab"_qs;
    QTest::newRow("ideographic space dropped") << u"a\u3000b.mp4"_qs << u"ab"_qs;
    QTest::newRow("superscript digits") << u"x²³.mp4"_qs << u"x²³"_qs;
    QTest::newRow("circled digit") << u"take ①.mp4"_qs << u"take_①"_qs;
    QTest::newRow("vulgar fraction") << u"½ speed.mp4"_qs << u"½_speed"_qs;
    QTest::newRow("Roman numeral (letter number)") << u"Part Ⅻ.mp4"_qs << u"Part_Ⅻ"_qs;
    QTest::newRow("titlecase and modifier letters") << u"ǅʰ.mp4"_qs << u"ǅʰ"_qs;
    QTest::newRow("CJK letters") << u"東京 旅行.mp4"_qs << u"東京_旅行"_qs;
    QTest::newRow("emoji and symbols dropped") << u"trip 🎉 ★ © + €.mp4"_qs << u"trip"_qs;
    QTest::newRow("combining accent dropped") << u"cafe\u0301.mp4"_qs << u"cafe"_qs;
    QTest::newRow("letters outside the BMP") << u"𝐀𝐁 𝟎.mp4"_qs << u"𝐀𝐁_𝟎"_qs;
    QTest::newRow("only an emoji outside the BMP") << u"😀.mp4"_qs << DEFAULT_STEM;
    QTest::newRow("POSIX folders") << u"/home/me.v2/My Clip.mp4"_qs << u"My_Clip"_qs;
    QTest::newRow("Windows folders") << u"C:\\Users\\me\\My Clip.mp4"_qs << u"My_Clip"_qs;
    QTest::newRow("mixed separators") << u"C:/videos.old\\clip.mp4"_qs << u"clip"_qs;
    QTest::newRow("trailing separator") << u"/videos/holiday/"_qs << u"holiday"_qs;
}

void SafeStemTest::stemKeepsLettersNumbersAndJoiners()
{
    QFETCH(QString, path);
    QFETCH(QString, stem);
    QCOMPARE(safe_stem(path), stem);
}

TAVIMO_TEST_MAIN(SafeStemTest)
#include "safe_stem_test.moc"
