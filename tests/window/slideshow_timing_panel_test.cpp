#include "app/blocks/free_spin_box.h"
#include "media/plans/slideshow_timing.h"
#include "tests/support/test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

struct Window : TestWindow
{
    void choose(int count)
    {
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths << u"/pictures/p%1.jpg"_s.arg(i);
        desktop->files_answers.enqueue(paths);
        app.choose_images();
    }
    FreeSpinBox *spin_box(int index) const
    {
        return find_one<FreeSpinBox>(app.timing_box,
                                     index == 0 ? u"seconds_per_image"_s : u"desired_total"_s);
    }
    QRadioButton *radio(const QString &text) const
    {
        for (QRadioButton *radio : app.timing_box->findChildren<QRadioButton *>()) {
            if (shown_text(radio->text()) == text)
                return radio;
        }
        return nullptr;
    }
    QString preview_label_text() const
    {
        for (QLabel *label : app.timing_box->findChildren<QLabel *>()) {
            if (label->text() == app.calculated_duration.get())
                return label->text();
        }
        return {};
    }
};

} // namespace

class SlideshowTimingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewAndTimingFollowModeValuesAndCount_data();
    void previewAndTimingFollowModeValuesAndCount();
    void previewShowsSelectPicturesUntilPicturesAreChosen();
    void modeButtonsRefreshPreviewAtOnce();
    void typedTextIsNeitherClampedNorChecked();
    void writeOfValueChangesShownText();
    void arrowsStepByOneWithinRange_data();
    void arrowsStepByOneWithinRange();
};

void SlideshowTimingTest::previewAndTimingFollowModeValuesAndCount_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("failure"); // of slideshow_timing; empty when it succeeds

    const QString invalid = u"Enter a valid duration"_s;
    const QString too_short = u"Seconds per image must be at least one second."_s;
    QTest::newRow("1 picture at 4 s")
        << "per_image"
        << "4.0"
        << "28.0" << 1 << "1 images  |  4.00 s per image  |  total 4.00 s"
        << "";
    QTest::newRow("7 pictures at 4 s")
        << "per_image"
        << "4.0"
        << "28.0" << 7 << "7 images  |  4.00 s per image  |  total 28.00 s"
        << "";
    QTest::newRow("total 28 with 3")
        << "total"
        << "4.0"
        << "28.0" << 3 << "3 images  |  9.33 s per image  |  total 28.00 s"
        << "";
    QTest::newRow("total 10 with 100")
        << "total"
        << "4.0"
        << "10" << 100 << "100 images  |  0.10 s per image  |  total 10.00 s"
        << "";
    QTest::newRow("500 s with 2, no upper bound")
        << "per_image"
        << "500"
        << "28.0" << 2 << "2 images  |  500.00 s per image  |  total 1000.00 s"
        << "";
    QTest::newRow("exactly 1 s") << "per_image"
                                 << "1"
                                 << "28.0" << 2 << "2 images  |  1.00 s per image  |  total 2.00 s"
                                 << "";
    QTest::newRow("ties to even") << "per_image"
                                  << "2.125"
                                  << "28.0" << 1 << "1 images  |  2.12 s per image  |  total 2.12 s"
                                  << "";
    QTest::newRow("any other mode is per image")
        << "whatever"
        << "3"
        << "28.0" << 2 << "2 images  |  3.00 s per image  |  total 6.00 s"
        << "";
    QTest::newRow("0.5 s") << "per_image"
                           << "0.5"
                           << "28.0" << 2 << invalid << too_short;
    QTest::newRow("negative seconds") << "per_image"
                                      << "-4"
                                      << "28.0" << 2 << invalid << too_short;
    QTest::newRow("total 0") << "total"
                             << "4.0"
                             << "0" << 2 << invalid
                             << "The total length must be greater than zero.";
    QTest::newRow("emptied") << "per_image"
                             << ""
                             << "28.0" << 2 << invalid << real_conversion_message(u""_s);
    QTest::newRow("nan") << "per_image"
                         << "nan"
                         << "28.0" << 2 << invalid << real_conversion_message(u"nan"_s);
    QTest::newRow("inf total") << "total"
                               << "4.0"
                               << "inf" << 2 << invalid << real_conversion_message(u"inf"_s);
    QTest::newRow("total too large to hold")
        << "total"
        << "4.0"
        << "1e999" << 2 << invalid << real_conversion_message(u"1e999"_s);
    const QString less_than_a_frame =
        u"The total length must give each picture at least one frame (1/30 second)."_s;
    const QString too_long_each = u"Seconds per image must be at most 108000 seconds."_s;
    const QString too_long = u"The total length must be at most 216000 seconds for 2 pictures."_s;
    QTest::newRow("seconds times pictures beyond any number")
        << "per_image"
        << "1e308"
        << "28.0" << 2 << invalid << real_conversion_message(u"1e308"_s);
    // FFmpeg drops the time of a picture more than 30 hours after the one before it.
    QTest::newRow("per image beyond what FFmpeg encodes")
        << "per_image"
        << "110000"
        << "28.0" << 2 << invalid << too_long_each;
    QTest::newRow("per image far beyond") << "per_image"
                                          << "5e12"
                                          << "28.0" << 2 << invalid << too_long_each;
    QTest::newRow("longest per image")
        << "per_image"
        << "108000"
        << "28.0" << 2 << "2 images  |  108000.00 s per image  |  total 216000.00 s"
        << "";
    QTest::newRow("total beyond what FFmpeg encodes") << "total"
                                                      << "4.0"
                                                      << "220000" << 2 << invalid << too_long;
    QTest::newRow("total far beyond") << "total"
                                      << "4.0"
                                      << "1e13" << 2 << invalid << too_long;
    QTest::newRow("longest total")
        << "total"
        << "4.0"
        << "216000" << 2 << "2 images  |  108000.00 s per image  |  total 216000.00 s"
        << "";
    QTest::newRow("the longest total grows with the pictures")
        << "total"
        << "4.0"
        << "1e6" << 9 << invalid
        << "The total length must be at most 972000 seconds for 9 pictures.";
    QTest::newRow("100 pictures of 30 hours")
        << "total"
        << "4.0"
        << "10800000" << 100 << "100 images  |  108000.00 s per image  |  total 10800000.00 s"
        << "";
    QTest::newRow("10 pictures in 0.2 s") << "total"
                                          << "4.0"
                                          << "0.2" << 10 << invalid << less_than_a_frame;
    QTest::newRow("tiny total") << "total"
                                << "4.0"
                                << "1e-7" << 2 << invalid << less_than_a_frame;
    QTest::newRow("exactly one frame each")
        << "total"
        << "4.0"
        << "0.1" << 3 << "3 images  |  0.03 s per image  |  total 0.10 s"
        << "";
    QTest::newRow("just under one frame each") << "total"
                                               << "4.0"
                                               << "0.0999" << 3 << invalid << less_than_a_frame;
    QTest::newRow("garbage total ignored per image")
        << "per_image"
        << "4"
        << "abc" << 3 << "3 images  |  4.00 s per image  |  total 12.00 s"
        << "";
    QTest::newRow("garbage seconds ignored in total")
        << "total"
        << "abc"
        << "12" << 3 << "3 images  |  4.00 s per image  |  total 12.00 s"
        << "";
}

void SlideshowTimingTest::previewAndTimingFollowModeValuesAndCount()
{
    QFETCH(QString, mode);
    QFETCH(QString, seconds);
    QFETCH(QString, total);
    QFETCH(int, count);
    QFETCH(QString, preview);
    QFETCH(QString, failure);
    Window w;
    w.app.duration_mode.set(mode);
    w.app.seconds_per_image.set_text(seconds);
    w.app.desired_total.set_text(total);
    w.choose(count);
    QCOMPARE(w.app.calculated_duration.get(), preview);
    QCOMPARE(w.preview_label_text(), preview);
    const SlideshowTiming timing = w.app.slideshow_timing(count);
    QCOMPARE(timing.failure.value_or(QString()), failure);
}

void SlideshowTimingTest::previewShowsSelectPicturesUntilPicturesAreChosen()
{
    Window w;
    QCOMPARE(w.app.calculated_duration.get(), u"Select pictures"_s);
    w.app.seconds_per_image.set_text(u"6"_s);
    w.app.duration_mode.set(u"total"_s);
    w.app.desired_total.set_text(u"garbage"_s);
    QCOMPARE(w.app.calculated_duration.get(), u"Select pictures"_s);
    w.desktop->files_answers.enqueue({});
    w.app.choose_images();
    QCOMPARE(w.app.calculated_duration.get(), u"Select pictures"_s);
    w.choose(2);
    QCOMPARE(w.app.calculated_duration.get(), u"Enter a valid duration"_s);
}

void SlideshowTimingTest::modeButtonsRefreshPreviewAtOnce()
{
    Window w;
    w.choose(3);
    QCOMPARE(w.app.calculated_duration.get(), u"3 images  |  4.00 s per image  |  total 12.00 s"_s);
    w.radio(u"Desired total length"_s)->click();
    QCOMPARE(w.app.duration_mode.get(), u"total"_s);
    QCOMPARE(w.app.calculated_duration.get(), u"3 images  |  9.33 s per image  |  total 28.00 s"_s);
    w.radio(u"Seconds per image"_s)->click();
    QCOMPARE(w.app.duration_mode.get(), u"per_image"_s);
    QCOMPARE(w.app.calculated_duration.get(), u"3 images  |  4.00 s per image  |  total 12.00 s"_s);
}

void SlideshowTimingTest::typedTextIsNeitherClampedNorChecked()
{
    Window w;
    w.choose(2);
    FreeSpinBox *seconds = w.spin_box(0);
    auto *edit = seconds->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, u"500"_s);
    QCOMPARE(w.app.seconds_per_image.text(), u"500"_s);
    QCOMPARE(w.app.calculated_duration.get(),
             u"2 images  |  500.00 s per image  |  total 1000.00 s"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, u"x"_s);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(w.app.seconds_per_image.text(), u"x"_s);
    QCOMPARE(edit->text(), u"x"_s);
    QCOMPARE(w.app.calculated_duration.get(), u"Enter a valid duration"_s);
}

void SlideshowTimingTest::writeOfValueChangesShownText()
{
    Window w;
    QCOMPARE(w.spin_box(0)->findChild<QLineEdit *>()->text(), u"4.0"_s);
    QCOMPARE(w.spin_box(1)->findChild<QLineEdit *>()->text(), u"28.0"_s);
    w.app.seconds_per_image.set(7.5);
    w.app.desired_total.set_text(u"12"_s);
    QCOMPARE(w.spin_box(0)->findChild<QLineEdit *>()->text(), u"7.5"_s);
    QCOMPARE(w.spin_box(1)->findChild<QLineEdit *>()->text(), u"12"_s);
}

void SlideshowTimingTest::arrowsStepByOneWithinRange_data()
{
    QTest::addColumn<int>("box"); // 0: seconds per image (1 to 60), 1: total (1 to 3600)
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");

    QTest::newRow("up from 4") << 0 << "4.0" << int(Qt::Key_Up) << "5.0";
    QTest::newRow("down from 4") << 0 << "4.0" << int(Qt::Key_Down) << "3.0";
    QTest::newRow("fraction kept") << 0 << "2.5" << int(Qt::Key_Up) << "3.5";
    QTest::newRow("down at 1 stays") << 0 << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("down from 1.5 stops at 1") << 0 << "1.5" << int(Qt::Key_Down) << "1.0";
    QTest::newRow("up at 60 stays") << 0 << "60" << int(Qt::Key_Up) << "60";
    QTest::newRow("typed 500 steps into range") << 0 << "500" << int(Qt::Key_Up) << "60.0";
    QTest::newRow("typed 0 steps into range") << 0 << "0" << int(Qt::Key_Down) << "1.0";
    QTest::newRow("not a number steps to minimum") << 0 << "abc" << int(Qt::Key_Up) << "1.0";
    QTest::newRow("total up to 3600") << 1 << "3599.5" << int(Qt::Key_Up) << "3600.0";
    QTest::newRow("total up at 3600 stays") << 1 << "3600" << int(Qt::Key_Up) << "3600";
    QTest::newRow("total below 60 steps freely") << 1 << "61" << int(Qt::Key_Up) << "62.0";
}

void SlideshowTimingTest::arrowsStepByOneWithinRange()
{
    QFETCH(int, box);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, shown);
    Window w;
    RealValue &value = box == 0 ? w.app.seconds_per_image : w.app.desired_total;
    value.set_text(start);
    QTest::keyClick(w.spin_box(box), Qt::Key(key));
    QCOMPARE(value.text(), shown);
    QCOMPARE(w.spin_box(box)->findChild<QLineEdit *>()->text(), shown);
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowTimingTest)
#include "slideshow_timing_panel_test.moc"
