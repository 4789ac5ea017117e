#include "app/window/window_fit.h"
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
    void firstPlaceFillsThePointersScreenUpToALargestSize_data();
    void firstPlaceFillsThePointersScreenUpToALargestSize();
    void noScreensGiveNoFirstPlace();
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

// Areas are what Qt gives as a screen's available geometry: in its own pixels, so a 2560×1440
// screen at scale 2 is 1280×720 of them; a panel or a task bar is left out.
void WindowFitTest::firstPlaceFillsThePointersScreenUpToALargestSize_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("frame_position");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720, a panel above") << QList<QRect>{QRect(0, 27, 1280, 693)}
                                             << QPoint(10, 10) << QPoint(0, 27) << QSize(1264, 645);
    QTest::newRow("1366x768, a task bar below")
        << QList<QRect>{QRect(0, 0, 1366, 728)} << QPoint(700, 400) << QPoint(0, 0)
        << QSize(1350, 680);
    QTest::newRow("1920x1080: as wide as the largest, centred")
        << QList<QRect>{LEFT_SCREEN} << QPoint(5, 5) << QPoint(152, 0) << QSize(1600, 992);
    QTest::newRow("2560x1440 at scale 2, a panel above")
        << QList<QRect>{QRect(0, 14, 1280, 706)} << QPoint(0, 0) << QPoint(0, 14)
        << QSize(1264, 658);
    QTest::newRow("2560x1440 at scale 1: the largest size, centred")
        << QList<QRect>{QRect(0, 0, 2560, 1400)} << QPoint(0, 0) << QPoint(472, 26)
        << QSize(1600, 1300);
    QTest::newRow("smaller than the least window: its corner on the screen's")
        << QList<QRect>{QRect(0, 0, 800, 600)} << QPoint(0, 0) << QPoint(0, 0) << QSize(1000, 552);
    QTest::newRow("the pointer on the second screen")
        << QList<QRect>{LEFT_SCREEN, RIGHT_SCREEN} << QPoint(2500, 700) << QPoint(2392, 46)
        << QSize(1600, 1300);
    QTest::newRow("the pointer on no screen: the first")
        << QList<QRect>{LEFT_SCREEN, RIGHT_SCREEN} << QPoint(-500, -500) << QPoint(152, 0)
        << QSize(1600, 992);
    QTest::newRow("the pointer on a screen left of the first")
        << QList<QRect>{LEFT_SCREEN, QRect(-1366, 0, 1366, 728)} << QPoint(-100, 300)
        << QPoint(-1366, 0) << QSize(1350, 680);
}

void WindowFitTest::firstPlaceFillsThePointersScreenUpToALargestSize()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, frame_position);
    QFETCH(QSize, size);
    const std::optional<FirstPlace> place = first_window_place(screens, pointer, QSize(1000, 540));
    QVERIFY(place);
    QCOMPARE(place->frame_position, frame_position);
    QCOMPARE(place->size, size);
}

void WindowFitTest::noScreensGiveNoFirstPlace()
{
    QVERIFY(!first_window_place({}, QPoint(0, 0), QSize(1000, 540)));
}

TAVIMO_ENGINE_TEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
