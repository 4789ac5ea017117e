#include "tests/support/test_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QUrl>

namespace {

// Every control of the window in the order the eye reads it: the left panel from top to
// bottom, each row from left to right and a column of buttons down the column, then the right
// panel. A group of radio buttons is one stop, its checked button. A control that is not
// unique by its name is named by its nearest section that is ("file_box/path_entry"). A new
// control goes in where it is read.
const QStringList READING_ORDER = {
    u"file_box/path_entry"_s,
    u"file_box/choose_button"_s,
    u"thumbnail_box/path_entry"_s,
    u"thumbnail_box/choose_button"_s,
    u"preview_format_16x9"_s,
    u"show_safe_area"_s,
    u"trim_start"_s,
    u"trim_end"_s,
    u"preview_scrubber"_s,
    u"set_start"_s,
    u"set_end"_s,
    u"image_box/path_entry"_s,
    u"image_box/choose_button"_s,
    u"picture_list"_s,
    u"move_up"_s,
    u"move_down"_s,
    u"remove_pictures"_s,
    u"sort_by_name"_s,
    u"sort_by_date"_s,
    u"timing_per_image"_s,
    u"seconds_per_image"_s,
    u"desired_total"_s,
    u"transition_none"_s,
    u"transition_seconds"_s,
    u"motion_none"_s,
    u"slideshow_format_16x9"_s,
    u"slideshow_scrubber"_s,
    u"audio_box/path_entry"_s,
    u"audio_box/choose_button"_s,
    u"output_box/path_entry"_s,
    u"output_box/choose_button"_s,
    u"language_EN"_s,
    u"title_text"_s,
    u"caption_text"_s,
    u"hashtag_text"_s,
    u"copy_title"_s,
    u"copy_caption"_s,
    u"copy_all"_s,
    u"reset_caption"_s,
    u"fill_mode_black-bars"_s,
    u"even_loudness"_s,
    u"subtitle_box/path_entry"_s,
    u"subtitle_box/choose_button"_s,
    u"clear_subtitles"_s,
    u"logo_box/path_entry"_s,
    u"logo_box/choose_button"_s,
    u"clear_logo"_s,
    u"logo_corner_bottom-right"_s,
    u"logo_size"_s,
    u"logo_opacity"_s,
    u"export_16x9"_s,
    u"export_9x16"_s,
    u"export_1x1"_s,
    u"export_4x5"_s,
    u"export_all_formats"_s,
    u"create_slideshow"_s,
    u"check_ffmpeg"_s,
    u"publish_1"_s,
    u"publish_2"_s,
    u"publish_3"_s,
    u"publish_4"_s,
    u"publish_5"_s,
    u"open_output_folder"_s,
    u"open_website"_s,
};

// The control a focused widget belongs to: a spin box for the entry inside it.
QWidget *control_of(QWidget *widget)
{
    while (widget && widget->parentWidget() && widget->parentWidget()->focusProxy() == widget)
        widget = widget->parentWidget();
    return widget;
}

QString control_name(const QWidget *window, const QWidget *control)
{
    const auto unique = [window](const QWidget *widget) {
        return !widget->objectName().isEmpty() &&
               window->findChildren<QWidget *>(widget->objectName()).size() == 1;
    };
    if (unique(control))
        return control->objectName();
    for (const QWidget *section = control->parentWidget(); section && section != window;
         section = section->parentWidget()) {
        if (unique(section))
            return section->objectName() + u"/"_s + control->objectName();
    }
    return u"unnamed "_s + QString::fromLatin1(control->metaObject()->className());
}

// The controls Tab can stop at: those that take the focus by Tab, shown and enabled, and of
// each group of radio buttons the checked one.
QStringList tab_stops(const QWidget *window)
{
    QStringList stops;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() ||
            !widget->isEnabled() || widget->focusProxy())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget);
            button && button->autoExclusive() && !button->isChecked())
            continue;
        stops << control_name(window, control_of(widget));
    }
    return stops;
}

// A shown window with a clip whose length the probe learnt and two pictures, so the scrubbers
// and the buttons beside them take the focus too.
struct KeyboardWindow : TestWindow
{
    KeyboardWindow()
        : TestWindow({.fake_ffmpeg = true, .output_in_world = true})
    {
        qputenv("FAKE_FFMPEG_DURATION_US", "10000000");
        show();
        app.activateWindow();
        if (!QTest::qWaitForWindowActive(&app))
            qWarning("window not active");
        app.video_path.set(video);
        scrubber = find_one<QSlider>(&app, u"preview_scrubber"_s);
        QTRY_VERIFY_WITH_TIMEOUT(scrubber->isEnabled(), EVENTS_WAIT_MS);
        choose_pictures({u"a.png"_s, u"b.png"_s, u"c.png"_s, u"d.png"_s});
        qunsetenv("FAKE_FFMPEG_DURATION_US");
    }

    QWidget *named(const QString &name) const
    {
        const qsizetype slash = name.indexOf(u'/');
        if (slash < 0)
            return find_one<QWidget>(&app, name);
        return find_one<QWidget>(find_one<QWidget>(&app, name.left(slash)), name.mid(slash + 1));
    }
    QString focused() const { return control_name(&app, control_of(QApplication::focusWidget())); }
    // The names of the controls `key` visits from `first` until it comes back there.
    QStringList walk(const QString &first, Qt::KeyboardModifiers modifiers) const
    {
        named(first)->setFocus(Qt::TabFocusReason);
        QStringList visited{focused()};
        for (int i = 0; i <= READING_ORDER.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            if (focused() == first)
                return visited;
            visited << focused();
        }
        return visited;
    }
    QStringList picture_names() const
    {
        QStringList names;
        for (const QString &path : app.selected_images)
            names << QFileInfo(path).fileName();
        return names;
    }

    QSlider *scrubber = nullptr;
};

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabVisitsEveryControlOnceInReadingOrder()
    {
        KeyboardWindow w;
        QStringList stops = tab_stops(&w.app);
        stops.sort();
        QStringList listed = READING_ORDER;
        listed.sort();
        // Every control is in the table, so the walk below covers them all.
        QCOMPARE(stops, listed);
        QCOMPARE(w.walk(READING_ORDER.first(), Qt::NoModifier), READING_ORDER);
        QStringList backwards = READING_ORDER;
        std::reverse(backwards.begin(), backwards.end());
        backwards.prepend(backwards.takeLast());
        QCOMPARE(w.walk(READING_ORDER.first(), Qt::ShiftModifier), backwards);
    }

    void tabLeavesTextAreasAndCtrlTabTypesWhereWanted_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("typesTab");
        QTest::newRow("title") << u"title_text"_s << false;
        QTest::newRow("caption") << u"caption_text"_s << true;
        QTest::newRow("hashtags") << u"hashtag_text"_s << false;
    }
    void tabLeavesTextAreasAndCtrlTabTypesWhereWanted()
    {
        QFETCH(QString, area);
        QFETCH(bool, typesTab);
        KeyboardWindow w;
        auto *edit = find_one<QPlainTextEdit>(&w.app, area);
        const QString before = edit->toPlainText();
        const qsizetype at = READING_ORDER.indexOf(area);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(w.focused(), READING_ORDER[at + 1]);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.focused(), READING_ORDER[at - 1]);
        QCOMPARE(edit->toPlainText(), before);

        edit->setFocus(Qt::TabFocusReason);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), typesTab ? before + u"\t"_s : before);
        QCOMPARE(w.focused(), area);
    }

    void shortcutsDoWhatTheySay_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("told"); // how the first thing the desktop was asked begins
        QTest::newRow("choose video") << u"Ctrl+O"_s << u"choose_file: Choose video"_s;
        QTest::newRow("choose pictures")
            << u"Ctrl+Shift+O"_s << u"choose_files: Choose pictures for slideshow"_s;
        // The preview shows 9:16, so that is the one exported.
        QTest::newRow("export the preview's format")
            << u"Ctrl+E"_s << u"information: 1080x1920 export ready:\n{out}/"_s;
        QTest::newRow("export all formats")
            << u"Ctrl+Shift+E"_s << u"information: "_s + expected::ALL_FORMATS_READY;
        QTest::newRow("the list of shortcuts") << u"F1"_s << u"information: Keyboard shortcuts"_s;
    }
    void shortcutsDoWhatTheySay()
    {
        QFETCH(QString, keys);
        QFETCH(QString, told);
        KeyboardWindow w;
        find_one<QAbstractButton>(&w.app, u"preview_format_9x16"_s)->click();
        find_one<QWidget>(&w.app, u"check_ffmpeg"_s)->setFocus();
        w.desktop->journal.clear();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
        QVERIFY(jobs_end(w.app));
        const QStringList asked = w.desktop->journal.filter(QRegularExpression(u"^(?!status: )"_s));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith(w.filled(told)), qPrintable(asked.first()));
    }

    void ctrlZUndoesEveryChangeOfThePictureList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("Delete") << u"delete"_s << texts({"a.png", "c.png", "d.png", "e.png"});
        QTest::newRow("Remove, two") << u"remove"_s << texts({"a.png", "c.png"});
        QTest::newRow("Ctrl+Down")
            << u"down"_s << texts({"a.png", "c.png", "b.png", "d.png", "e.png"});
        QTest::newRow("a drag") << u"drag"_s
                                << texts({"a.png", "d.png", "b.png", "c.png", "e.png"});
        QTest::newRow("sort by name")
            << u"sort"_s << texts({"a.png", "b.png", "c.png", "d.png", "e.png"});
        QTest::newRow("chosen") << u"choose"_s
                                << texts({"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"});
        QTest::newRow("dropped") << u"drop"_s
                                 << texts({"a.png", "f.png", "b.png", "c.png", "d.png", "e.png"});
    }
    // From a, b, c, d, e (after a move), one change, undone and redone by the keys.
    void ctrlZUndoesEveryChangeOfThePictureList()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        KeyboardWindow w;
        auto *list = find_one<QAbstractItemView>(&w.app, u"picture_list"_s);
        const auto select = [&](const QList<int> &rows) {
            list->selectionModel()->clear();
            for (int row : rows)
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select);
        };
        w.choose_pictures({u"e.png"_s});
        if (change == u"sort"_s) {
            select({0});
            QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        }
        const QStringList before = w.picture_names();
        list->setFocus();
        if (change == u"delete"_s) {
            select({1});
            QTest::keyClick(list, Qt::Key_Delete);
        } else if (change == u"remove"_s) {
            select({1, 3, 4});
            find_one<QAbstractButton>(&w.app, u"remove_pictures"_s)->click();
        } else if (change == u"down"_s) {
            select({1});
            QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        } else if (change == u"drag"_s) {
            QVERIFY(list->model()->moveRows({}, 3, 1, {}, 1));
        } else if (change == u"sort"_s) {
            find_one<QAbstractButton>(&w.app, u"sort_by_name"_s)->click();
        } else if (change == u"choose"_s) {
            w.choose_pictures({u"f.png"_s});
        } else if (change == u"drop"_s) {
            // A drop takes files whose bytes are a picture's.
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            const QString dropped = w.world.path(u"pics/f.png"_s);
            QVERIFY(picture.save(dropped));
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(dropped)});
            QVERIFY(list->model()->dropMimeData(&data, Qt::CopyAction, 1, 0, {}));
        }
        QCOMPARE(w.picture_names(), after);
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.picture_names(), before);
        QCOMPARE(w.app.photo_count.get(), before.size());
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.picture_names(), after);
        QCOMPARE(w.app.image_selection.get(), u"%1 picture(s) selected"_s.arg(after.size()));
    }

    // The slideshow's scrubber steps by the slideshow's own frames, 30 a second.
    void slideshowScrubberStepsByItsFrames()
    {
        KeyboardWindow w;
        auto *scrubber = find_one<QSlider>(&w.app, u"slideshow_scrubber"_s);
        QVERIFY(scrubber->isEnabled());
        scrubber->setValue(1000);
        scrubber->setFocus();
        QTest::keyClick(scrubber, Qt::Key_Right);
        QCOMPARE(scrubber->value(), 1034);
        QTest::keyClick(scrubber, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(scrubber->value(), 34);
    }

    // A field keeps its own Ctrl+Z: it undoes the typing there, not the choice of the four
    // pictures.
    void ctrlZInAFieldUndoesItsTyping()
    {
        KeyboardWindow w;
        auto *title = find_one<QPlainTextEdit>(&w.app, u"title_text"_s);
        title->setFocus();
        title->moveCursor(QTextCursor::End);
        const QString before = title->toPlainText();
        QTest::keyClicks(title, u"!"_s);
        QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(title->toPlainText(), before);
        QCOMPARE(w.picture_names().size(), 4);
    }
    // Every button and every label of a field shows a mnemonic; the labels name their fields.
    void everyButtonAndFieldLabelHasAMnemonic()
    {
        KeyboardWindow w;
        // A radio button may have none: its group's label leads to the group.
        for (const QAbstractButton *button : w.app.findChildren<QAbstractButton *>()) {
            if (!qobject_cast<const QRadioButton *>(button))
                QVERIFY2(!QKeySequence::mnemonic(button->text()).isEmpty(),
                         qPrintable(button->text()));
        }
        const QHash<QString, QString> fields{
            {u"Video"_s, u"file_box/path_entry"_s},
            {u"Thumbnail (wordt automatisch aangepast bij export)"_s,
             u"thumbnail_box/path_entry"_s},
            {u"Preview"_s, u"preview_format_16x9"_s},
            {u"Start"_s, u"trim_start"_s},
            {u"End"_s, u"trim_end"_s},
            {u"Images for slideshow"_s, u"image_box/path_entry"_s},
            {u"Slideshow timing"_s, u"timing_per_image"_s},
            {u"Transition"_s, u"transition_none"_s},
            {u"Motion"_s, u"motion_none"_s},
            {u"Format"_s, u"slideshow_format_16x9"_s},
            {u"Slideshow preview"_s, u"slideshow_scrubber"_s},
            {u"Muziek onder slideshow"_s, u"audio_box/path_entry"_s},
            {u"Output folder"_s, u"output_box/path_entry"_s},
            {u"Caption taal"_s, u"language_EN"_s},
            {u"Title"_s, u"title_text"_s},
            {u"Description / caption"_s, u"caption_text"_s},
            {u"Hashtags"_s, u"hashtag_text"_s},
            {u"Fill mode"_s, u"fill_mode_black-bars"_s},
            {u"Subtitles"_s, u"subtitle_box/path_entry"_s},
            {u"Logo on every video"_s, u"logo_box/path_entry"_s},
            {u"Size"_s, u"logo_size"_s},
        };
        QHash<QString, QString> found;
        for (const QLabel *label : w.app.findChildren<QLabel *>()) {
            if (!fields.contains(shown_text(label->text())))
                continue;
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            QVERIFY2(!QKeySequence::mnemonic(label->text()).isEmpty(), qPrintable(label->text()));
            found.insert(shown_text(label->text()), control_name(&w.app, label->buddy()));
        }
        QCOMPARE(found, fields);
    }

    void altAndTheMarkedLetterActs_data()
    {
        QTest::addColumn<QString>("marked"); // the button, or the label by its text
        // "" where the focus stays; a key some hold together moves it from one to the next
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("told"); // the first journal entry after it, "" for none
        QTest::newRow("a button is pressed")
            << u"copy_title"_s << u""_s << u"status: Title copied."_s;
        QTest::newRow("a chooser's button")
            << u"thumbnail_box/choose_button"_s << u""_s << u"choose_file: Choose thumbnail"_s;
        // The window has more buttons than keys: the subtitles' are reached by a shared one.
        QTest::newRow("the subtitles' chooser, by a shared key")
            << u"subtitle_box/choose_button"_s << u"subtitle_box/choose_button"_s << u""_s;
        QTest::newRow("the subtitles' Clear, by a shared key")
            << u"clear_subtitles"_s << u"clear_subtitles"_s << u""_s;
        QTest::newRow("the subtitles' label: their field")
            << u"Subtitles"_s << u"subtitle_box/path_entry"_s << u""_s;
        QTest::newRow("the logo's chooser, by a shared key")
            << u"logo_box/choose_button"_s << u"logo_box/choose_button"_s << u""_s;
        QTest::newRow("the logo's Clear, by a shared key")
            << u"clear_logo"_s << u"clear_logo"_s << u""_s;
        QTest::newRow("the logo's label: its field")
            << u"Logo on every video"_s << u"logo_box/path_entry"_s << u""_s;
        QTest::newRow("the logo's size") << u"Size"_s << u"logo_size"_s << u""_s;
        // More buttons than keys: two publishing buttons share one, which opens no page.
        QTest::newRow("a shared key moves the focus only")
            << u"publish_2"_s << u"publish_2"_s << u""_s;
        QTest::newRow("a label: its field") << u"Title"_s << u"title_text"_s << u""_s;
        QTest::newRow("a path row's label") << u"Video"_s << u"file_box/path_entry"_s << u""_s;
        QTest::newRow("a radio button is chosen")
            << u"preview_format_4x5"_s << u"preview_format_4x5"_s << u""_s;
    }
    void altAndTheMarkedLetterActs()
    {
        QFETCH(QString, marked);
        QFETCH(QString, focused);
        QFETCH(QString, told);
        KeyboardWindow w;
        QString text;
        for (const QLabel *label : w.app.findChildren<QLabel *>()) {
            if (shown_text(label->text()) == marked)
                text = label->text();
        }
        if (text.isEmpty())
            text = qobject_cast<QAbstractButton *>(w.named(marked))->text();
        find_one<QWidget>(&w.app, u"check_ffmpeg"_s)->setFocus();
        w.desktop->journal.clear();
        const QKeySequence keys = QKeySequence::mnemonic(text);
        QTest::keySequence(QApplication::focusWidget(), keys);
        for (int press = 1; press < 8 && !focused.isEmpty() && w.focused() != focused; ++press)
            QTest::keySequence(QApplication::focusWidget(), keys);
        if (!focused.isEmpty())
            QCOMPARE(w.focused(), focused);
        if (!told.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(w.desktop->journal.value(0), told, EVENTS_WAIT_MS);
        else
            QCOMPARE(w.desktop->journal.filter(QRegularExpression(u"^(?!status: )"_s)),
                     QStringList());
        if (marked == u"preview_format_4x5"_s)
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QAbstractButton *>(w.named(marked))->isChecked(),
                                     EVENTS_WAIT_MS);
    }
};

TAVIMO_WINDOW_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
