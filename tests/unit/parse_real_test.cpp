#include "media/texts/number_text.h"
#include "tests/support/test_main.h"

#include <optional>

class ParseRealTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsPlainDecimalsOnly_data();
    void readsPlainDecimalsOnly();
};

Q_DECLARE_METATYPE(std::optional<double>)

void ParseRealTest::readsPlainDecimalsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    const std::optional<double> none;

    QTest::newRow("whole") << "4" << std::optional(4.0);
    QTest::newRow("fraction") << "3.32" << std::optional(3.32);
    QTest::newRow("plus sign") << "+1.5" << std::optional(1.5);
    QTest::newRow("minus sign") << "-2" << std::optional(-2.0);
    QTest::newRow("point first") << ".5" << std::optional(0.5);
    QTest::newRow("point last") << "5." << std::optional(5.0);
    QTest::newRow("exponent") << "2.8e1" << std::optional(28.0);
    QTest::newRow("negative exponent") << "25E-1" << std::optional(2.5);
    QTest::newRow("surrounding spaces") << "  \t7.0 " << std::optional(7.0);
    QTest::newRow("largest double")
        << "1.7976931348623157e308" << std::optional(1.7976931348623157e308);
    QTest::newRow("empty") << "" << none;
    QTest::newRow("only spaces") << "   " << none;
    QTest::newRow("word") << "four" << none;
    QTest::newRow("nan") << "nan" << none;
    QTest::newRow("NaN with sign") << "-NaN" << none;
    QTest::newRow("inf") << "inf" << none;
    QTest::newRow("infinity") << "Infinity" << none;
    QTest::newRow("too large to hold") << "1e400" << none;
    QTest::newRow("many digits too large") << QString(400, QLatin1Char('9')) << none;
    QTest::newRow("decimal comma") << "1,5" << none;
    QTest::newRow("hexadecimal") << "0x10" << none;
    QTest::newRow("trailing text") << "4s" << none;
    QTest::newRow("lone point") << "." << none;
    QTest::newRow("two signs") << "+-1" << none;
    QTest::newRow("space inside") << "1 0" << none;
    QTest::newRow("exponent without digits") << "1e" << none;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٤") << none;
}

void ParseRealTest::readsPlainDecimalsOnly()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QCOMPARE(parse_real(text), value);
}

TAVIMO_ENGINE_TEST_MAIN(ParseRealTest)
#include "parse_real_test.moc"
