#include "app/blocks/colour_contrast.h"
#include "tests/support/test_window.h"

#include <QImage>

namespace {

// The pixels of `widget` that taking the focus changes by 3:1 or more: what the eye has to
// find the focus by.
int pixels_changed_by_focus(QWidget *widget)
{
    widget->clearFocus();
    QCoreApplication::processEvents();
    const QImage before = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage after = widget->grab().toImage();
    if (before.size() != after.size())
        return 0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrast_ratio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0)
                ++changed;
        }
    }
    return changed;
}

} // namespace

class FocusRingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusShowsAsAtLeastATwoPixelRingAt3To1_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("button") << "export_panel"
                                << "export_9x16";
        QTest::newRow("path entry") << "file_box"
                                    << "path_entry";
        QTest::newRow("time entry") << "trim_box"
                                    << "trim_start";
        // Tab comes to a group of choices at its checked one.
        QTest::newRow("fill mode") << "export_panel"
                                   << "fill_mode_black-bars";
        QTest::newRow("check box") << "export_panel"
                                   << "even_loudness";
        QTest::newRow("crossfade seconds") << "look_box"
                                           << "transition_seconds";
        QTest::newRow("seconds per image") << "timing_box"
                                           << "seconds_per_image";
        QTest::newRow("slider") << "slideshow_preview"
                                << "slideshow_scrubber";
        QTest::newRow("picture list") << "image_box"
                                      << "picture_list";
        QTest::newRow("caption") << "caption_box"
                                 << "caption_text";
    }

    void focusShowsAsAtLeastATwoPixelRingAt3To1()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        TestWindow window;
        // Pictures, so the slideshow's scrubber can take the focus.
        window.choose_pictures({u"a.png"_s, u"b.png"_s});
        window.show();
        window.app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.app, EVENTS_WAIT_MS));
        const QWidget *container = find_one<QWidget>(&window.app, box);
        QVERIFY(container);
        auto *widget = find_one<QWidget>(container, name);
        QVERIFY(widget);
        QVERIFY(widget->isEnabled());
        const int ring = 2 * 2 * (widget->width() + widget->height()) - 16;
        const int changed = pixels_changed_by_focus(widget);
        QVERIFY(widget->hasFocus());
        QVERIFY2(
            changed >= ring,
            qPrintable(QStringLiteral("%1 pixels changed, a ring is %2").arg(changed).arg(ring)));
    }
};

TAVIMO_WINDOW_TEST_MAIN(FocusRingsTest)
#include "focus_rings_test.moc"
