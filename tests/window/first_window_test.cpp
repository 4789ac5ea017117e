#include "app/blocks/status_label.h"
#include "app/window/window_fit.h"
#include "tests/support/test_window.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Shown whole: no part cut off by the edge of anything it lies in, the scrolled area's
// viewport and the window among them.
bool wholly_in_view(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget()) {
        const QRect place(widget->mapTo(around, QPoint(0, 0)), widget->size());
        if (!around->rect().contains(place))
            return false;
    }
    return true;
}

} // namespace

class FirstWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The test screen is 1920×1080 with nothing left out, and nothing is remembered.
    void firstStartFillsTheScreenUpToTheLargestSize()
    {
        TestWindow window;
        TavimoApp &app = window.app;
        QCOMPARE(app.size(), QSize(1600, 1032));
        QCOMPARE(app.pos(), QPoint(152, 0));
        QCOMPARE(app.minimumSize(), QSize(1000, 540));
    }

    void firstSizeKeepsTheStatusLineAndWhatAnExportNeedsInView_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("export_in_view");
        QTest::newRow("1280x720, a panel above") << QRect(0, 27, 1280, 693) << false;
        QTest::newRow("1366x768, a task bar below") << QRect(0, 0, 1366, 728) << false;
        QTest::newRow("2560x1440 at scale 2, a panel above") << QRect(0, 14, 1280, 706) << false;
        QTest::newRow("1920x1080, a task bar below") << QRect(0, 0, 1920, 1040) << true;
    }

    void firstSizeKeepsTheStatusLineAndWhatAnExportNeedsInView()
    {
        QFETCH(QRect, area);
        QFETCH(bool, export_in_view);
        TestWindow window;
        window.show();
        TavimoApp &app = window.app;
        const std::optional<FirstPlace> place =
            first_window_place({area}, area.center(), app.minimumSize());
        QVERIFY(place);
        QVERIFY(area.contains(QRect(place->frame_position, place->size.grownBy(FRAME_ALLOWANCE))));
        app.resize(place->size);
        QTRY_COMPARE_WITH_TIMEOUT(app.size(), place->size, EVENTS_WAIT_MS);
        QVERIFY(wholly_in_view(app.status_label));
        QCOMPARE(app.status_frame->mapTo(&app, QPoint(0, app.status_frame->height())).y(),
                 app.height() - 4);
        QCOMPARE(find_one<QScrollArea>(&app, "main_scroll")->verticalScrollBar()->value(), 0);
        if (!export_in_view)
            return;
        QList<const QWidget *> together{app.preview_box, app.output_box};
        for (const char *name : {"export_16x9",
                                 "export_9x16",
                                 "export_1x1",
                                 "export_4x5",
                                 "export_all_formats",
                                 "preview_video",
                                 "preview_thumbnail"})
            together << find_one<QWidget>(&app, QString::fromLatin1(name));
        for (const QWidget *widget : together)
            QVERIFY2(wholly_in_view(widget), qPrintable(widget->objectName()));
    }
};

TAVIMO_WINDOW_TEST_MAIN(FirstWindowTest)
#include "first_window_test.moc"
