#include "app/export/trim_box.h"
#include "tests/support/test_window.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// The export's Start, End and scrubber alone, in a window of their own over a clip of
// `seconds` at `rate` frames a second (0: the rate not known).
struct ScrubberBox
{
    explicit ScrubberBox(double seconds = 10, double rate = 30)
        : box(nullptr, start, end)
    {
        box.resize(900, 40);
        box.set_clip(seconds, rate);
        box.show();
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("box not active");
        scrubber = find_one<QSlider>(&box, u"preview_scrubber"_s);
        scrubber->setFocus();
    }

    TextValue start;
    TextValue end;
    TrimBox box;
    QSlider *scrubber = nullptr;
};

} // namespace

class ScrubberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysStepByFramesAndSeconds_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Right: the next frame")
            << 30.0 << 1000 << int(Qt::Key_Right) << none << 1034;
        QTest::newRow("Left: the frame before") << 30.0 << 1000 << int(Qt::Key_Left) << none << 967;
        QTest::newRow("Right at 25 frames a second")
            << 25.0 << 1000 << int(Qt::Key_Right) << none << 1040;
        QTest::newRow("Right, the rate not known") << 0.0 << 0 << int(Qt::Key_Right) << none << 34;
        QTest::newRow("Shift+Right: a second on")
            << 30.0 << 1000 << int(Qt::Key_Right) << shift << 2000;
        QTest::newRow("Shift+Left: not before the start")
            << 30.0 << 500 << int(Qt::Key_Left) << shift << 0;
        QTest::newRow("Home") << 30.0 << 5000 << int(Qt::Key_Home) << none << 0;
        QTest::newRow("End: the last place") << 30.0 << 5000 << int(Qt::Key_End) << none << 59950;
        QTest::newRow("PageUp: ten seconds") << 30.0 << 0 << int(Qt::Key_PageUp) << none << 10000;
        QTest::newRow("PageDown: ten seconds back")
            << 30.0 << 19000 << int(Qt::Key_PageDown) << none << 9000;
    }
    void keysStepByFramesAndSeconds()
    {
        QFETCH(double, rate);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        ScrubberBox b(60, rate);
        b.scrubber->setValue(from);
        QTest::keyClick(b.scrubber, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(b.scrubber->value(), to);
    }

    // On a 10-minute clip a page is ten seconds: a click far along the track goes there.
    void aClickJumpsToThePointClicked_data()
    {
        QTest::addColumn<double>("along"); // where on the track, from 0 to 1
        QTest::newRow("the middle") << 0.5;
        QTest::newRow("a quarter") << 0.25;
        QTest::newRow("the right end") << 1.0;
    }
    void aClickJumpsToThePointClicked()
    {
        QFETCH(double, along);
        ScrubberBox b(600);
        QSlider *scrubber = b.scrubber;
        const int x = std::min(scrubber->width() - 1, int(along * scrubber->width()));
        QTest::mouseClick(scrubber, Qt::LeftButton, {}, QPoint(x, scrubber->height() / 2));
        const double reached = double(scrubber->value()) / scrubber->maximum();
        QVERIFY2(std::abs(reached - along) < 0.03, qPrintable(QString::number(reached)));
        QVERIFY(find_one<QLabel>(&b.box, u"preview_moment"_s)->text().endsWith(u" / 10:00.000"_s));
    }

    void setStartAndSetEndTakeTheFrameShown_data()
    {
        QTest::addColumn<double>("clip");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("how"); // a button's name or a key
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("Set Start")
            << 10.0 << 30.0 << 1000 << u"set_start"_s << u"0:01.000"_s << u""_s;
        QTest::newRow("I") << 10.0 << 30.0 << 1020 << u"i"_s << u"0:01.020"_s << u""_s;
        // The End just before the next frame, 1.0333 s: the frame shown is the last kept.
        QTest::newRow("Set End") << 10.0 << 30.0 << 1000 << u"set_end"_s << u""_s << u"0:01.033"_s;
        QTest::newRow("O") << 10.0 << 30.0 << 1020 << u"o"_s << u""_s << u"0:01.033"_s;
        // 32 frames of 1001/30000 s are 1.06773 s: rounded up, the next frame would be kept.
        QTest::newRow("Set End at 29.97")
            << 10.0 << 29.97 << 1035 << u"set_end"_s << u""_s << u"0:01.067"_s;
        QTest::newRow("Set End, the rate not known")
            << 10.0 << 0.0 << 1234 << u"set_end"_s << u""_s << u"0:01.234"_s;
        // The frame from 9.9 s would end at 10 s, past the clip's stated length.
        QTest::newRow("Set End on the last frame: not past the clip")
            << 9.98 << 10.0 << 9930 << u"o"_s << u""_s << u"0:09.980"_s;
    }
    void setStartAndSetEndTakeTheFrameShown()
    {
        QFETCH(double, clip);
        QFETCH(double, rate);
        QFETCH(int, at);
        QFETCH(QString, how);
        QFETCH(QString, start);
        QFETCH(QString, end);
        ScrubberBox b(clip, rate);
        b.scrubber->setValue(at);
        if (how.size() == 1)
            QTest::keyClick(b.scrubber, how.at(0).toLatin1());
        else
            find_one<QPushButton>(&b.box, how)->click();
        QCOMPARE(b.start.get(), start);
        QCOMPARE(b.end.get(), end);
        // The frame shown stays where it is.
        QCOMPARE(b.scrubber->value(), at);
    }

    void typedStartAndEndMoveTheScrubber_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("at");
        QTest::newRow("Start: its moment") << 30.0 << u"0:04.5"_s << u""_s << 4500;
        QTest::newRow("End: the last frame it keeps") << 30.0 << u""_s << u"0:05"_s << 4967;
        QTest::newRow("End, the rate not known") << 0.0 << u""_s << u"2.5"_s << 2500;
        QTest::newRow("End at the clip's end: the last place") << 30.0 << u""_s << u"10"_s << 9950;
        QTest::newRow("End not yet a time: stays") << 30.0 << u""_s << u"0:0"_s << 1000;
        QTest::newRow("Start past the clip: stays") << 30.0 << u"11"_s << u""_s << 1000;
    }
    void typedStartAndEndMoveTheScrubber()
    {
        QFETCH(double, rate);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, at);
        ScrubberBox b(10, rate);
        b.scrubber->setValue(1000);
        b.start.set(start);
        b.end.set(end);
        QCOMPARE(b.scrubber->value(), at);
    }

    // Until the clip's length is known there is no moment to take.
    void withoutAClipNothingIsSet()
    {
        TextValue start, end;
        TrimBox box(nullptr, start, end);
        box.set_clip(std::nullopt, 0);
        for (const QString &name : {u"preview_scrubber"_s, u"set_start"_s, u"set_end"_s})
            QVERIFY(!find_one<QWidget>(&box, name)->isEnabled());
    }
};

TAVIMO_WINDOW_TEST_MAIN(ScrubberTest)
#include "scrubber_test.moc"
