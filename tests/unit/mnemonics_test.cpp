#include "media/texts/mnemonics.h"

#include "tests/support/test_main.h"

class MnemonicsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachTextGetsAKeyOfItsOwnWhereOneIsLeft_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<int>("own");      // how many first texts keep their keys
        QTest::addColumn<int>("freeOnly"); // the first text that takes only free keys, or -1
        QTest::newRow("word beginnings first")
            << texts({"Choose video", "Choose thumbnail", "Choose pictures"})
            << texts({"&Choose video", "Choose &thumbnail", "Choose &pictures"}) << 0 << -1;
        QTest::newRow("then the other letters")
            << texts({"Copy title", "Copy caption", "Cat"})
            << texts({"&Copy title", "C&opy caption", "C&at"}) << 0 << -1;
        QTest::newRow("either case is one key")
            << texts({"abc", "Apple"}) << texts({"&abc", "A&pple"}) << 0 << -1;
        QTest::newRow("digits count") << texts({"Export 16:9", "Export 9:16"})
                                      << texts({"&Export 16:9", "Export &9:16"}) << 0 << -1;
        QTest::newRow("a text's own mark is kept, and its key avoided")
            << texts({"Choose video", "&Copy"}) << texts({"Choose &video", "&Copy"}) << 0 << -1;
        QTest::newRow("a literal & stays and is never marked")
            << texts({"Black && white", "&& more"}) << texts({"&Black && white", "&& &more"}) << 0
            << -1;
        QTest::newRow("only ASCII letters are keys")
            << texts({"Éclair", "−14"}) << texts({"É&clair", "−&14"}) << 0 << -1;
        QTest::newRow("a text without a key stays")
            << texts({"…", ""}) << texts({"…", ""}) << 0 << -1;
        // "AB" shares with the least important holder, "Ba", so "Ab" keeps its key.
        QTest::newRow("all taken: shared with the last")
            << texts({"Ab", "Ba", "AB"}) << texts({"&Ab", "&Ba", "A&B"}) << 0 << -1;
        // "cBA" shares with "ABc", which does not act, rather than with "Ba", which does.
        QTest::newRow("acting ones keep theirs while others can share among themselves")
            << texts({"Ab", "Ba", "ABc", "cBA"}) << texts({"&Ab", "&Ba", "AB&c", "&cBA"}) << 2
            << -1;
        QTest::newRow("a key of an acting one as the last resort")
            << texts({"Ab", "Ba", "AB"}) << texts({"&Ab", "&Ba", "A&B"}) << 2 << -1;
        // "AB" must take an acting one's key: "Ba"'s, the less important, though "bA" shares it.
        QTest::newRow("an acting one's key: the least important one's")
            << texts({"Ab", "Ba", "bA", "AB"}) << texts({"&Ab", "&Ba", "&bA", "A&B"}) << 2 << -1;
        QTest::newRow("the first share among themselves")
            << texts({"Ab", "Ba", "AB"}) << texts({"&Ab", "&Ba", "A&B"}) << 3 << -1;
        QTest::newRow("all taken: shared with the fewest")
            << texts({"Ab", "Ba", "AB", "BA"}) << texts({"&Ab", "&Ba", "A&B", "B&A"}) << 0 << -1;
        QTest::newRow("the last take only free keys, or none")
            << texts({"Ab", "Ba", "AB", "Abc"}) << texts({"&Ab", "&Ba", "AB", "Ab&c"}) << 2 << 2;
    }

    void eachTextGetsAKeyOfItsOwnWhereOneIsLeft()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, marked);
        QFETCH(int, own);
        QFETCH(int, freeOnly);
        QCOMPARE(with_mnemonics(texts, own, freeOnly), marked);
    }

    void markedTextsReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::newRow("a mark") << u"&Choose video"_s << u"Choose video"_s << u"c"_s;
        QTest::newRow("inside a word") << u"C&opy"_s << u"Copy"_s << u"o"_s;
        QTest::newRow("after a literal &") << u"Black && &white"_s << u"Black & white"_s << u"w"_s;
        QTest::newRow("no mark") << u"Plain"_s << u"Plain"_s << u""_s;
        QTest::newRow("a literal & alone") << u"A&&B"_s << u"A&B"_s << u""_s;
        QTest::newRow("an & at the end") << u"end&"_s << u"end&"_s << u""_s;
    }
    void markedTextsReadBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QCOMPARE(without_mnemonic(text), shown);
        const QChar read = mnemonic_key(text);
        QCOMPARE(read.isNull() ? QString() : QString(read), key);
    }
};

TAVIMO_ENGINE_TEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
