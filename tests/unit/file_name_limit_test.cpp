#include "media/outputs/file_name_limit.h"

#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(NameEncoding)

namespace {

const QString TAIL = u"_shorts_reels_9x16_thumbnail.jpg"_s; // the longest ending: 32 units
constexpr qsizetype ROOM = FILE_NAME_LIMIT - TEMPORARY_NAME_RESERVE - 32;

QString repeated(const QString &piece, qsizetype times)
{
    QString text;
    for (qsizetype i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

class FileNameLimitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stemIsCutBetweenCharactersToFit_data();
    void stemIsCutBetweenCharactersToFit();
    void everyCutFitsAndIsAPrefix_data();
    void everyCutFitsAndIsAPrefix();
};

void FileNameLimitTest::stemIsCutBetweenCharactersToFit_data()
{
    QTest::addColumn<NameEncoding>("encoding");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("fitted");

    const auto utf8 = NameEncoding::Utf8Bytes;
    const auto utf16 = NameEncoding::Utf16Units;
    const QString at_limit(ROOM, u'a');
    QTest::newRow("short stem kept") << utf8 << u"holiday"_s << u"holiday"_s;
    QTest::newRow("exactly at the limit kept") << utf8 << at_limit << at_limit;
    QTest::newRow("one over the limit") << utf8 << at_limit + u'b' << at_limit;
    QTest::newRow("250 bytes as in the report")
        << utf8 << QString(250, u'v') << QString(ROOM, u'v');
    // "é" as e + combining acute: 3 bytes that must stay together.
    const QString accent = u"e\u0301"_s;
    QTest::newRow("combining accent not split")
        << utf8 << QString(ROOM - 2, u'a') + accent + u'z' << QString(ROOM - 2, u'a');
    QTest::newRow("combining accent fits whole")
        << utf8 << QString(ROOM - 3, u'a') + accent + u'z' << QString(ROOM - 3, u'a') + accent;
    // CJK: 3 UTF-8 bytes, 1 UTF-16 unit each.
    const QString cjk = repeated(u"漢"_s, 200);
    QTest::newRow("CJK in UTF-8 bytes") << utf8 << cjk << repeated(u"漢"_s, ROOM / 3);
    QTest::newRow("CJK in UTF-16 units") << utf16 << cjk << repeated(u"漢"_s, ROOM);
    // A family emoji: four people joined by zero-width joiners, 25 bytes, 11 units.
    const QString family = u"👨\u200D👩\u200D👧\u200D👦"_s;
    QTest::newRow("emoji sequence not split")
        << utf8 << QString(ROOM - 10, u'a') + family << QString(ROOM - 10, u'a');
    QTest::newRow("emoji sequence fits in UTF-16")
        << utf16 << QString(ROOM - 11, u'a') + family << QString(ROOM - 11, u'a') + family;
    QTest::newRow("lone emoji, surrogate pair not split")
        << utf16 << QString(ROOM - 1, u'a') + u"😀"_s << QString(ROOM - 1, u'a');
    // Found by fuzzing: in text that also holds a Bengali letter, Qt 6.4's grapheme
    // boundaries fall between the halves of every surrogate pair, and half pairs counted one
    // byte each, so the cut ran far past the limit.
    QTest::newRow("pairs beside a Bengali letter")
        << utf8 << repeated(u"😀"_s, 60) + u"শ"_s << repeated(u"😀"_s, ROOM / 4);
    // One letter carrying more accents than the room holds: cut between code points.
    const QString zalgo = u'a' + QString(300, QChar(0x0301));
    QTest::newRow("one character longer than the room")
        << utf8 << zalgo << u'a' + QString((ROOM - 1) / 2, QChar(0x0301));
}

void FileNameLimitTest::stemIsCutBetweenCharactersToFit()
{
    QFETCH(NameEncoding, encoding);
    QFETCH(QString, stem);
    QFETCH(QString, fitted);
    const QString result = stem_fitting(stem, TAIL, encoding);
    QCOMPARE(result, fitted);
    QVERIFY(name_length(result + TAIL, encoding) + TEMPORARY_NAME_RESERVE <= FILE_NAME_LIMIT);
}

void FileNameLimitTest::everyCutFitsAndIsAPrefix_data()
{
    QTest::addColumn<QString>("tail");
    QTest::newRow("video ending") << u"_youtube_16x9.mp4"_s;
    QTest::newRow("longest thumbnail ending") << TAIL;
    QTest::newRow("ending leaving no room") << QString(FILE_NAME_LIMIT, u'x');
}

void FileNameLimitTest::everyCutFitsAndIsAPrefix()
{
    QFETCH(QString, tail);
    const QString mixed = repeated(u"aé漢😀e\u0301👍🏽"_s, 60);
    for (const NameEncoding encoding : {NameEncoding::Utf8Bytes, NameEncoding::Utf16Units}) {
        const QString result = stem_fitting(mixed, tail, encoding);
        QVERIFY(mixed.startsWith(result));
        const qsizetype room =
            FILE_NAME_LIMIT - TEMPORARY_NAME_RESERVE - name_length(tail, encoding);
        QVERIFY(name_length(result, encoding) <= std::max<qsizetype>(room, 0));
        // As long as the room allows it, at most one character short of filling it.
        if (room > 8)
            QVERIFY(name_length(result, encoding) > room - 8);
        QVERIFY(result.isEmpty() || !result.back().isHighSurrogate());
    }
}

TAVIMO_ENGINE_TEST_MAIN(FileNameLimitTest)
#include "file_name_limit_test.moc"
