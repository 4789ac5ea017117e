#include "cli/console.h"
#include "tests/support/test_main.h"

#include <QBuffer>

class ConsoleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void progressIsOneLineOnATerminalAndPlainLinesElsewhere_data();
    void progressIsOneLineOnATerminalAndPlainLinesElsewhere();
};

void ConsoleTest::progressIsOneLineOnATerminalAndPlainLinesElsewhere_data()
{
    QTest::addColumn<int>("columns"); // 0: no terminal
    // "progress|{text}|{fraction}", "message|{text}", "made|{path}", "end"
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("a terminal's line is rewritten, the same line once")
        << 80
        << QStringList{u"progress|A|0"_s, u"progress|A|0.504"_s, u"progress|A|0.509"_s, u"end"_s}
        << QByteArray("\rA 0%\x1b[K\rA 50%\x1b[K\n") << QByteArray();
    QTest::newRow("a message ends the terminal's line first")
        << 80 << QStringList{u"progress|A|0.3"_s, u"message|boom\n    detail"_s}
        << QByteArray("\rA 30%\x1b[K\ntavimo: boom\n    detail\n") << QByteArray();
    QTest::newRow("a line wider than the terminal keeps its end")
        << 12 << QStringList{u"progress|clip.mp4: Exporting|0.5"_s}
        << QByteArray("\rporting 50%\x1b[K") << QByteArray();
    QTest::newRow("ending with no line open writes nothing")
        << 80 << QStringList{u"end"_s, u"end"_s} << QByteArray() << QByteArray();
    QTest::newRow("plain lines for each tenth and each new step")
        << 0
        << QStringList{u"progress|A|0"_s,
                       u"progress|A|0.05"_s,
                       u"progress|A|0.1"_s,
                       u"progress|A|0.19"_s,
                       u"progress|B|0.2"_s,
                       u"progress|B|1"_s}
        << QByteArray("A 0%\nA 10%\nB 20%\nB 100%\n") << QByteArray();
    QTest::newRow("plain: the next run starts afresh")
        << 0 << QStringList{u"progress|A|1"_s, u"end"_s, u"progress|A|1"_s}
        << QByteArray("A 100%\nA 100%\n") << QByteArray();
    QTest::newRow("fractions outside 0 to 1 are held in")
        << 0 << QStringList{u"progress|A|-0.5"_s, u"progress|A|1.5"_s}
        << QByteArray("A 0%\nA 100%\n") << QByteArray();
    QTest::newRow("files made go to standard output alone")
        << 80 << QStringList{u"progress|A|0.5"_s, u"made|/o/é.mp4"_s, u"made|/o/b.jpg"_s}
        << QByteArray("\rA 50%\x1b[K") << QByteArray("/o/\xc3\xa9.mp4\n/o/b.jpg\n");
}

void ConsoleTest::progressIsOneLineOnATerminalAndPlainLinesElsewhere()
{
    QFETCH(int, columns);
    QFETCH(QStringList, calls);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, out);
    QBuffer out_buffer;
    QBuffer err_buffer;
    out_buffer.open(QIODevice::WriteOnly);
    err_buffer.open(QIODevice::WriteOnly);
    Console console(out_buffer, err_buffer, columns);
    for (const QString &call : calls) {
        const QStringList parts = call.split(u'|');
        if (parts[0] == u"progress")
            console.progress(parts[1], parts[2].toDouble());
        else if (parts[0] == u"message")
            console.message(parts[1]);
        else if (parts[0] == u"made")
            console.made(parts[1]);
        else
            console.end_progress();
    }
    QCOMPARE(err_buffer.data(), err);
    QCOMPARE(out_buffer.data(), out);
}

TAVIMO_ENGINE_TEST_MAIN(ConsoleTest)
#include "console_test.moc"
