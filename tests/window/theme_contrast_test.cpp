#include "app/blocks/colour_contrast.h"
#include "app/blocks/theme.h"
#include "tests/support/test_main.h"

// WCAG asks 3:1 for the edges of controls and for focus indicators, 4.5:1 for text.
namespace {

constexpr double EDGE_CONTRAST = 3.0;
constexpr double TEXT_CONTRAST = 4.5;

} // namespace

class ThemeContrastTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratiosAreWcagsOwn_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor("#000000") << QColor("#ffffff") << 21.0;
        QTest::newRow("white on black: the same") << QColor("#ffffff") << QColor("#000000") << 21.0;
        QTest::newRow("a colour on itself") << QColor("#d99a18") << QColor("#d99a18") << 1.0;
        // The grey the guidelines' own examples give as just passing 4.5:1 on white.
        QTest::newRow("#767676 on white") << QColor("#767676") << QColor("#ffffff") << 4.54;
        // Green weighs most, blue least.
        QTest::newRow("pure green on black") << QColor("#00ff00") << QColor("#000000") << 15.30;
        QTest::newRow("pure blue on black") << QColor("#0000ff") << QColor("#000000") << 2.44;
        // Below the threshold a channel is linear: 10/255 / 12.92.
        QTest::newRow("a dark grey on black") << QColor("#0a0a0a") << QColor("#000000") << 1.06;
    }

    void ratiosAreWcagsOwn()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrast_ratio(first, second) - ratio) < 0.005,
                 qPrintable(QString::number(contrast_ratio(first, second))));
    }

    void focusAndEdgesStandOutFromWhatIsAroundThem_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("least");
        // A focused button is filled: against the fill of its unfocused neighbours.
        QTest::newRow("focused button's fill against an unfocused button")
            << FOCUS_MARK << BG << EDGE_CONTRAST;
        QTest::newRow("focused button's text") << PRESSED_TEXT << FOCUS_MARK << TEXT_CONTRAST;
        QTest::newRow("button's text") << GOLD_LIGHT << BG << TEXT_CONTRAST;
        QTest::newRow("button's edge on the panel") << GOLD << PANEL << EDGE_CONTRAST;
        QTest::newRow("field's edge on the panel") << BORDER << PANEL << EDGE_CONTRAST;
        QTest::newRow("field's edge on the window") << BORDER << BG << EDGE_CONTRAST;
        QTest::newRow("focused field's edge against its unfocused edge")
            << FOCUS_EDGE << BORDER << EDGE_CONTRAST;
        QTest::newRow("focused field's edge on the panel") << FOCUS_EDGE << PANEL << EDGE_CONTRAST;
        QTest::newRow("field's text") << TEXT << FIELD << TEXT_CONTRAST;
        QTest::newRow("focused choice's ring on the panel") << FOCUS_MARK << PANEL << EDGE_CONTRAST;
        QTest::newRow("radio and check box edge on the panel") << MUTED << PANEL << EDGE_CONTRAST;
        QTest::newRow("checked radio or box on its empty inside")
            << GOLD_LIGHT << BG << EDGE_CONTRAST;
        QTest::newRow("slider's track on the panel") << BORDER << PANEL << EDGE_CONTRAST;
        QTest::newRow("slider's passed part on the panel") << GOLD << PANEL << EDGE_CONTRAST;
        QTest::newRow("slider's handle on the panel") << GOLD_LIGHT << PANEL << EDGE_CONTRAST;
        QTest::newRow("selected picture's text") << PRESSED_TEXT << GOLD << TEXT_CONTRAST;
        QTest::newRow("muted text on the panel") << MUTED << PANEL << TEXT_CONTRAST;
        QTest::newRow("a figure past its limit") << ALARM << PANEL << TEXT_CONTRAST;
    }

    void focusAndEdgesStandOutFromWhatIsAroundThem()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, least);
        const double ratio = contrast_ratio(QColor(foreground), QColor(background));
        QVERIFY2(ratio >= least,
                 qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(foreground, background, QString::number(ratio, 'f', 2))));
    }
};

TAVIMO_ENGINE_TEST_MAIN(ThemeContrastTest)
#include "theme_contrast_test.moc"
