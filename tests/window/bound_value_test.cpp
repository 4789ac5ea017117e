#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "media/presets/fill_mode.h"
#include "media/texts/number_text.h"
#include "tests/support/test_main.h"

class BoundValueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWriteNotifiesEachObserverOnceInOrder()
    {
        TextValue value("start");
        QStringList calls;
        value.observe([&](const QString &text) { calls << "first " + text; });
        value.observe([&](const QString &text) { calls << "second " + text; });
        value.set("a");
        value.set("a");
        QCOMPARE(calls, (QStringList{"first a", "second a", "first a", "second a"}));
        QCOMPARE(value.get(), "a");
    }

    void anObserverAddedDuringAWriteHearsOnlyLaterWrites()
    {
        IntValue value(0);
        QList<int> late;
        value.observe([&](const int &) { value.observe([&](const int &seen) { late << seen; }); });
        value.set(1);
        QVERIFY(late.isEmpty());
        value.set(2);
        QCOMPARE(late, QList<int>{2});
    }

    void realValuesKeepTheTextTheUserTyped()
    {
        RealValue value(4.0);
        QCOMPARE(value.text(), "4.0");
        QStringList seen;
        value.observe([&](const QString &text) { seen << text; });
        value.set_text(" 3.5e1 ");
        QCOMPARE(value.get(), 35.0);
        value.set_text("four");
        QCOMPARE(value.get(), std::nullopt);
        QCOMPARE(value.text(), "four");
        value.set(3.32);
        QCOMPARE(value.text(), "3.32");
        QCOMPARE(seen, (QStringList{" 3.5e1 ", "four", "3.32"}));
    }

    void typedValueFollowsItsTextBeforeLaterObservers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FillMode>("mode");
        QTest::newRow("a shown name")
            << fill_mode_name(FillMode::CropToFill) << FillMode::CropToFill;
        QTest::newRow("another") << fill_mode_name(FillMode::BlurredBackground)
                                 << FillMode::BlurredBackground;
        QTest::newRow("a text that names none")
            << QStringLiteral("sideways") << FillMode::BlackBars;
    }

    void typedValueFollowsItsTextBeforeLaterObservers()
    {
        QFETCH(QString, text);
        QFETCH(FillMode, mode);
        TextValue view(fill_mode_name(FillMode::BlurredBackground));
        TypedValue<FillMode> typed(view, &fill_mode_named, FillMode::BlackBars);
        QCOMPARE(typed.get(), FillMode::BlurredBackground);
        std::optional<FillMode> seen;
        view.observe([&](const QString &) { seen = typed.get(); });
        view.set(text);
        QCOMPARE(typed.get(), mode);
        QCOMPARE(seen, std::optional(mode));
    }

    void fixedTextRoundsTheExactValueTiesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 28.0 << 1 << "28.0";
        QTest::newRow("carry into the units") << 9.96 << 1 << "10.0";
        QTest::newRow("exact tie to even below") << 2.25 << 1 << "2.2";
        QTest::newRow("exact tie to even above") << 2.75 << 1 << "2.8";
        QTest::newRow("exact tie, two decimals") << 0.125 << 2 << "0.12";
        QTest::newRow("binary value just above the tie") << 1.005 << 2 << "1.00";
        QTest::newRow("six decimals") << 28.0 / 3 << 6 << "9.333333";
        QTest::newRow("three decimals") << 26.0 << 3 << "26.000";
    }

    void fixedTextRoundsTheExactValueTiesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixed_text(value, decimals), text);
    }
};

TAVIMO_ENGINE_TEST_MAIN(BoundValueTest)
#include "bound_value_test.moc"
