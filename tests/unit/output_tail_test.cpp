#include "media/running/output_tail.h"
#include "tests/support/test_main.h"

class OutputTailTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsTheLastBytes_data();
    void keepsTheLastBytes();
};

void OutputTailTest::keepsTheLastBytes_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("less than the limit")
        << QByteArrayList{"ab", "cd"} << QByteArray("abcd") << QStringLiteral("abcd");
    QTest::newRow("exactly the limit")
        << QByteArrayList{"abcdefgh"} << QByteArray("abcdefgh") << QStringLiteral("abcdefgh");
    QTest::newRow("many small pieces") << QByteArrayList{"abc", "def", "ghi", "jkl"}
                                       << QByteArray("efghijkl") << QStringLiteral("efghijkl");
    QTest::newRow("one piece larger than the limit")
        << QByteArrayList{"0123", "456789abcdefgh"} << QByteArray("abcdefgh")
        << QStringLiteral("abcdefgh");
    // "é" is 0xC3 0xA9; a cut after its first byte leaves a stray continuation byte.
    QTest::newRow("cut inside a character") << QByteArrayList{"x\xc3\xa9", "1234567"}
                                            << QByteArray("\xa9"
                                                          "1234567")
                                            << QStringLiteral("1234567");
    QTest::newRow("whole characters stay") << QByteArrayList{"xx\xc3\xa9", "123456"}
                                           << QByteArray("\xc3\xa9"
                                                         "123456")
                                           << QString::fromUtf8("é123456");
}

void OutputTailTest::keepsTheLastBytes()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    OutputTail tail(8);
    for (const QByteArray &piece : pieces)
        tail.append(piece);
    QCOMPARE(tail.bytes(), bytes);
    QCOMPARE(tail.text(), text);
}

TAVIMO_ENGINE_TEST_MAIN(OutputTailTest)
#include "output_tail_test.moc"
