#include "packaging/help_roff.h"
#include "tests/support/test_main.h"

#include <QProcess>

namespace {

struct Rendered
{
    QString text;
    QString warnings;
};

// `roff` as groff's man macros print it as plain UTF-8 text, with every warning on.
Rendered rendered(const QString &roff)
{
    QProcess groff;
    groff.start(u"groff"_s, {u"-k"_s, u"-man"_s, u"-Tutf8"_s, u"-ww"_s, u"-P"_s, u"-cbou"_s});
    groff.write(
        (roff_page_start(u"help"_s, u"2026-12-21"_s, u"Help 1.0"_s) + u".SH HELP\n"_s + roff)
            .toUtf8());
    groff.closeWriteChannel();
    if (!groff.waitForFinished(30000))
        return {{}, u"groff did not finish"_s};
    return {QString::fromUtf8(groff.readAllStandardOutput()),
            QString::fromUtf8(groff.readAllStandardError())};
}

} // namespace

class HelpRoffTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLineOfTheHelpIsPrinted_data();
    void everyLineOfTheHelpIsPrinted();
    void usageLinesAreSplitFromTheRest_data();
    void usageLinesAreSplitFromTheRest();
    void entryTermsAreTheFirstColumn();
};

void HelpRoffTest::everyLineOfTheHelpIsPrinted_data()
{
    QTest::addColumn<QString>("help");

    QTest::newRow("a text line that starts with a dot") << u"Some text.\n.hidden files\n"_s;
    QTest::newRow("a continuation that starts with a dot")
        << u"  --skip <X>    Skips what it names:\n                .part files too.\n"_s;
    QTest::newRow("apostrophes and backticks, first in a line")
        << u"'Quoted' at the start\n  --quote <Q>  'single' and `back` quotes\n"_s;
    QTest::newRow("backslashes") << u"  --path <P>  C:\\temp\\new is a folder, \\fB not bold\n"_s;
    QTest::newRow("minus signs and hyphens")
        << u"  -v, --version  Shows the version, 1.0.2-rc, of a well-made tool\n"_s;
    QTest::newRow("letters beyond ASCII") << u"Legenda: è, ü, – and ×.\n"_s;
    QTest::newRow("a term without a description") << u"Flags:\n  --flag\n  --other  Other.\n"_s;
    QTest::newRow("a paragraph after entries")
        << u"  export  each VIDEO\n  slideshow  the PICTUREs\n\nThe paths go to standard output.\n"_s;
    QTest::newRow("long words are never hyphenated")
        << u"Makes \"Tavimo_slideshow_{length}s_{language}_{time}.mp4\" and "
           u"\"{name}_{format}_thumbnail.jpg\" in a folder called extraordinarily-long.\n"_s;
}

// Whatever the help says comes out of groff as said, with no warning; only the spacing
// may differ.
void HelpRoffTest::everyLineOfTheHelpIsPrinted()
{
    QFETCH(QString, help);
    const Rendered page = rendered(roff_body(help));
    QCOMPARE(page.warnings, QString());
    const QString text = page.text.simplified();
    for (const QString &line : help.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(text.contains(line.simplified()), qPrintable(line + u"\nin:\n"_s + page.text));
}

void HelpRoffTest::usageLinesAreSplitFromTheRest_data()
{
    QTest::addColumn<QString>("help");
    QTest::addColumn<QStringList>("usage");
    QTest::addColumn<QString>("rest");

    QTest::newRow("one usage line")
        << u"Usage: tavimo export [options] PRESET\nMakes.\n"_s
        << QStringList{u"tavimo export [options] PRESET"_s} << u"Makes.\n"_s;
    QTest::newRow("continued and further usage lines")
        << u"Usage: tavimo [FILE...]\n       tavimo export PRESET\n              [--fill MODE]\n"
           u"\nText.\n"_s
        << QStringList{u"tavimo [FILE...]"_s, u"tavimo export PRESET"_s, u"       [--fill MODE]"_s}
        << u"\nText.\n"_s;
    QTest::newRow("no usage line") << u"Just text.\n"_s << QStringList() << u"Just text.\n"_s;
}

void HelpRoffTest::usageLinesAreSplitFromTheRest()
{
    QFETCH(QString, help);
    QFETCH(QStringList, usage);
    QFETCH(QString, rest);
    const HelpParts parts = split_usage(help);
    QCOMPARE(parts.usage, usage);
    QCOMPARE(parts.rest, rest);
}

void HelpRoffTest::entryTermsAreTheFirstColumn()
{
    const QString help = u"Without a command the window opens.\n"
                         u"  export     each VIDEO in the size of PRESET,\n"
                         u"             one after another\n"
                         u"  slideshow  one slideshow\n"
                         u"   indented text is no entry\n"_s;
    QCOMPARE(entry_terms(help), (QStringList{u"export"_s, u"slideshow"_s}));
}

TAVIMO_ENGINE_TEST_MAIN(HelpRoffTest)
#include "help_roff_test.moc"
