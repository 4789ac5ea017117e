#include "tests/support/test_main.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Output
{
    int status = -1;
    QString out;
    QString err;
};

Output run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The installed page as a reader sees it on an 80-column UTF-8 terminal.
Output rendered_page()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"MANWIDTH"_s, u"80"_s);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    env.remove(u"MANOPT"_s);
    return run(u"man"_s, {u"--warnings"_s, u"-l"_s, qEnvironmentVariable("TAVIMO_MAN_PAGE")}, env);
}

} // namespace

// The man page is made from the help texts: it must say what each of them says.
class ManualPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageRendersWithoutWarnings();
    void pageHoldsEveryLineOfTheHelp_data();
    void pageHoldsEveryLineOfTheHelp();
};

void ManualPageTest::pageRendersWithoutWarnings()
{
    const Output page = rendered_page();
    QCOMPARE(page.err, QString());
    QCOMPARE(page.status, 0);
    QVERIFY2(page.out.startsWith(u"TAVIMO(1)"_s), qPrintable(page.out.left(200)));
    QVERIFY2(page.out.contains(u"\nNAME\n       tavimo - "_s), qPrintable(page.out.left(400)));
}

void ManualPageTest::pageHoldsEveryLineOfTheHelp_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("the overview") << QStringList{u"--help"_s};
    QTest::newRow("export") << QStringList{u"export"_s, u"--help"_s};
    QTest::newRow("slideshow") << QStringList{u"slideshow"_s, u"--help"_s};
}

// Line by line, with the spacing of the two renderings set aside: every usage line, every
// option and argument with its description, every sentence.
void ManualPageTest::pageHoldsEveryLineOfTheHelp()
{
    QFETCH(QStringList, arguments);
    const Output help = run(qEnvironmentVariable("TAVIMO_PROGRAM"),
                            arguments,
                            QProcessEnvironment::systemEnvironment());
    QCOMPARE(help.status, 0);
    const QStringList lines = help.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 3);
    const QString page = rendered_page().out.simplified();
    QVERIFY(!page.isEmpty());
    for (QString line : lines) {
        if (line.startsWith(u"Usage: "_s))
            line.remove(0, 7);
        QVERIFY2(page.contains(line.simplified()), qPrintable(line));
    }
}

TAVIMO_ENGINE_TEST_MAIN(ManualPageTest)
#include "manual_page_test.moc"
