#include "media/plans/frame_grid.h"

#include "tests/support/test_main.h"

class FrameGridTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cutFallsOnTheNearestWholeFrame_data();
    void cutFallsOnTheNearestWholeFrame();
};

void FrameGridTest::cutFallsOnTheNearestWholeFrame_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("cut");

    QTest::newRow("whole seconds") << 8.0 << u"8.000000"_s;
    // 72 / 30 is not exact in binary; whole numbers keep it at 2.4.
    QTest::newRow("2.4 s, 72 frames") << 2.4 << u"2.400000"_s;
    QTest::newRow("7.77 s, nearest is 233 frames") << 7.77 << u"7.766666"_s;
    QTest::newRow("10/3 s, 100 frames") << 10.0 / 3 << u"3.333333"_s;
    QTest::newRow("one frame") << 1.0 / 30 << u"0.033333"_s;
    QTest::newRow("a frame and a half rounds up") << 0.05 << u"0.066666"_s;
    QTest::newRow("longest total") << 9e12 << u"9000000000000.000000"_s;
    QTest::newRow("longest total, a frame less") << 9e12 - 1.0 / 30 << u"8999999999999.966666"_s;
}

void FrameGridTest::cutFallsOnTheNearestWholeFrame()
{
    QFETCH(double, total);
    QFETCH(QString, cut);
    QCOMPARE(frame_grid_cut_text(total), cut);
}

TAVIMO_ENGINE_TEST_MAIN(FrameGridTest)
#include "frame_grid_test.moc"
