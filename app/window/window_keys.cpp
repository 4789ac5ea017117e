#include "app/shared/window_services.h"
#include "app/window/tavimo_app.h"
#include "app/window/window_features.h"
#include "media/texts/mnemonics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>

#include <functional>

namespace {

const QString SHORTCUTS_TEXT = QStringLiteral(
    "Keyboard shortcuts\n\n"
    "Ctrl+O: choose a video\n"
    "Ctrl+Shift+O: choose pictures for the slideshow\n"
    "Ctrl+E: export the format the preview shows\n"
    "Ctrl+Shift+E: export all formats\n"
    "Ctrl+Z, Ctrl+Shift+Z: undo and redo a change of the picture list\n"
    "Ctrl+Up, Ctrl+Down, Delete: move or remove the selected pictures\n\n"
    "On a scrubber: Left and Right one frame, with Shift one second; Home and End its ends; "
    "PageUp and PageDown ten seconds. On the preview's: I sets Start, O sets End.\n\n"
    "Tab and Shift+Tab: the next and the previous control, out of text areas too; Ctrl+Tab "
    "types a tab into the caption.\n"
    "Alt and an underlined letter: that button, or the field its label names.\n"
    "F1: this list");

// The texts to mark: buttons that act first, so they keep keys of their own (a shared key
// only moves the focus between its holders), then the labels of fields and the boxes, then
// radio buttons, each in the order the window reads. A radio button whose keys are all held
// has no mark.
struct MarkedWidgets
{
    QList<QWidget *> widgets;
    // How many first ones act at once when their key is pressed, and where the radio buttons
    // begin, which take only keys nobody holds: their group's label leads to them too.
    qsizetype acting = 0;
    qsizetype radios = 0;
};

MarkedWidgets marked_in_order(const QWidget *window)
{
    QList<QWidget *> buttons, labels, boxes, radios;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            labels << label;
        else if (qobject_cast<QRadioButton *>(widget))
            radios << widget;
        else if (qobject_cast<QCheckBox *>(widget))
            boxes << widget;
        else if (qobject_cast<QAbstractButton *>(widget))
            buttons << widget;
    }
    return {buttons + labels + boxes + radios,
            buttons.size(),
            buttons.size() + labels.size() + boxes.size()};
}

QString text_of(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return qobject_cast<const QAbstractButton *>(widget)->text();
}

void set_text_of(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->setText(text);
    qobject_cast<QAbstractButton *>(widget)->setText(text);
}

void mark_mnemonics(const QWidget *window)
{
    const auto [widgets, acting, radios] = marked_in_order(window);
    QStringList texts;
    for (const QWidget *widget : widgets)
        texts << text_of(widget);
    const QStringList marked = with_mnemonics(texts, acting, radios);
    for (qsizetype i = 0; i < widgets.size(); ++i)
        set_text_of(widgets[i], marked[i]);
}

} // namespace

void TavimoApp::add_keys()
{
    const std::pair<QKeySequence, std::function<void()>> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { choose_video(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { choose_images(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] { export_format(m_features->preview->format_name()); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { export_all_formats(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo_pictures(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo_pictures(); }},
        {QKeySequence(Qt::Key_F1), [this] { show_shortcuts(); }},
    };
    // Window-wide; a field that has the focus keeps the keys it edits with (Ctrl+Z there
    // undoes its own typing).
    for (const auto &[keys, command] : shortcuts)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
    mark_mnemonics(this);
}

void TavimoApp::show_shortcuts()
{
    m_features->services->show_box(MessageKind::Information, SHORTCUTS_TEXT);
}
