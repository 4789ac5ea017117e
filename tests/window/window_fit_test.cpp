#include "app/window_fit.h"
#include "tests/support/test_main.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QRect LEFT_SCREEN(0, 0, 1920, 1040);     // a task bar below
const QRect RIGHT_SCREEN(1920, 0, 2560, 1440); // larger, beside it
const QSize MINIMUM(1000, 700);

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rememberedPlaceIsFittedToTheScreens_data();
    void rememberedPlaceIsFittedToTheScreens();
};

void WindowFitTest::rememberedPlaceIsFittedToTheScreens_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("fitted");

    const QList<QRect> both{LEFT_SCREEN, RIGHT_SCREEN};
    QTest::newRow("fits: kept") << QRect(100, 80, 1220, 760) << both << QRect(100, 80, 1220, 760);
    QTest::newRow("fits on the second screen: kept")
        << QRect(2000, 100, 1600, 1000) << both << QRect(2000, 100, 1600, 1000);
    QTest::newRow("damaged size: the screen's")
        << QRect(0, 0, 99999, 99999) << QList<QRect>{LEFT_SCREEN} << LEFT_SCREEN;
    QTest::newRow("largest a window may be: the screen's")
        << QRect(0, 0, 32767, 32767) << QList<QRect>{LEFT_SCREEN} << LEFT_SCREEN;
    QTest::newRow("larger than its screen: the screen it is mostly on")
        << QRect(1900, 0, 3000, 2000) << both << RIGHT_SCREEN;
    QTest::newRow("too high only: its width kept")
        << QRect(100, 50, 1220, 1500) << both << QRect(100, 0, 1220, 1040);
    QTest::newRow("hanging off the right edge: moved back")
        << QRect(4000, 900, 1220, 760) << both << QRect(3260, 680, 1220, 760);
    QTest::newRow("left of every screen: onto the first")
        << QRect(-5000, 200, 1220, 760) << both << QRect(0, 200, 1220, 760);
    QTest::newRow("on a screen that is gone: onto the one there is")
        << QRect(2100, 300, 1220, 760) << QList<QRect>{LEFT_SCREEN} << QRect(700, 280, 1220, 760);
    QTest::newRow("at the very end of what an int holds: onto the first, at least its minimum")
        << QRect(QPoint(2147483000, 0), QPoint(2147483646, 500)) << both
        << QRect(920, 0, 1000, 700);
    QTest::newRow("screen smaller than the window may be: its minimum")
        << QRect(50, 50, 1220, 760) << QList<QRect>{QRect(0, 0, 800, 600)}
        << QRect(0, 0, 1000, 700);
    QTest::newRow("screen whose top left is not the origin")
        << QRect(0, 0, 1220, 760) << QList<QRect>{QRect(-1920, 40, 1920, 1000)}
        << QRect(-1220, 40, 1220, 760);
    QTest::newRow("no screens: unchanged")
        << QRect(0, 0, 99999, 99999) << QList<QRect>{} << QRect(0, 0, 99999, 99999);
}

void WindowFitTest::rememberedPlaceIsFittedToTheScreens()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, fitted);
    QCOMPARE(fitted_to_screens(window, screens, MINIMUM), fitted);
}

TAVIMO_ENGINE_TEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
