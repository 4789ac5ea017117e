#include "media/outputs/safe_stem.h"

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

    QTest::newRow("brackets dropped") << u"My Clip (final).mp4"_s << u"My_Clip_final"_s;
    QTest::newRow("digits, dash, underscore") << u"holiday-2024_v2.MOV"_s << u"holiday-2024_v2"_s;
    QTest::newRow("accented letters") << u"über café.mkv"_s << u"über_café"_s;
    QTest::newRow("spaces trimmed, inner ones one for one")
        << u"  two  words  .mp4"_s << u"two__words"_s;
    QTest::newRow("only symbols") << u"#!?.mp4"_s << DEFAULT_STEM;
    QTest::newRow("empty path") << QString() << DEFAULT_STEM;
    QTest::newRow("several dots: last extension only")
        << u"my.video.final.mp4"_s << u"myvideofinal"_s;
    QTest::newRow("double extension") << u"archive.tar.gz"_s << u"archivetar"_s;
    QTest::newRow("dot first: no extension") << u".mp4"_s << u"mp4"_s;
    QTest::newRow("dot last: no extension") << u"name."_s << u"name"_s;
    QTest::newRow("only dots") << u".."_s << DEFAULT_STEM;
    QTest::newRow("no extension") << u"clip"_s << u"clip"_s;
    QTest::newRow("leading dash kept") << u"-clip.mp4"_s << u"-clip"_s;
    QTest::newRow("tab dropped") << u"a\tb.mp4"_s << u"ab"_s;
    QTest::newRow("no-break space dropped") << u"a\u00a0b.mp4"_s << u"ab"_s;
    QTest::newRow("ideographic space dropped") << u"a\u3000b.mp4"_s << u"ab"_s;
    QTest::newRow("superscript digits") << u"x²³.mp4"_s << u"x²³"_s;
    QTest::newRow("circled digit") << u"take ①.mp4"_s << u"take_①"_s;
    QTest::newRow("vulgar fraction") << u"½ speed.mp4"_s << u"½_speed"_s;
    QTest::newRow("Roman numeral (letter number)") << u"Part Ⅻ.mp4"_s << u"Part_Ⅻ"_s;
    QTest::newRow("titlecase and modifier letters") << u"ǅʰ.mp4"_s << u"ǅʰ"_s;
    QTest::newRow("CJK letters") << u"東京 旅行.mp4"_s << u"東京_旅行"_s;
    QTest::newRow("emoji and symbols dropped") << u"trip 🎉 ★ © + €.mp4"_s << u"trip"_s;
    QTest::newRow("combining accent dropped") << u"cafe\u0301.mp4"_s << u"cafe"_s;
    QTest::newRow("letters outside the BMP") << u"𝐀𝐁 𝟎.mp4"_s << u"𝐀𝐁_𝟎"_s;
    QTest::newRow("only an emoji outside the BMP") << u"😀.mp4"_s << DEFAULT_STEM;
    QTest::newRow("POSIX folders") << u"/home/me.v2/My Clip.mp4"_s << u"My_Clip"_s;
    QTest::newRow("Windows folders") << u"C:\\Users\\me\\My Clip.mp4"_s << u"My_Clip"_s;
    QTest::newRow("mixed separators") << u"C:/videos.old\\clip.mp4"_s << u"clip"_s;
    QTest::newRow("trailing separator") << u"/videos/holiday/"_s << u"holiday"_s;
}

void SafeStemTest::stemKeepsLettersNumbersAndJoiners()
{
    QFETCH(QString, path);
    QFETCH(QString, stem);
    QCOMPARE(safe_stem(path), stem);
}

TAVIMO_ENGINE_TEST_MAIN(SafeStemTest)
#include "safe_stem_test.moc"
