#include "app/blocks/widget_factories.h"

#include "app/blocks/bindings.h"
#include "app/blocks/placement.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace {

// Buttons are `width` average characters wide plus their inner space, border and ring.
constexpr int BUTTON_SIDE_SPACE = 3 + 1 + 1;

QString button_style()
{
    // A focused button is filled: a lighter border alone would differ too little from the
    // gold one. Pressed comes last, so a press shows on a focused button too.
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                          " padding: 2px 3px; }"
                          "QPushButton:focus { background-color: %5; color: %4;"
                          " border-color: %5; }"
                          "QPushButton:pressed { background-color: %3; color: %4; }")
        .arg(BG, GOLD_LIGHT, GOLD, PRESSED_TEXT, FOCUS_MARK);
}

// The ring is as wide focused as not, so taking the focus never moves the text.
QString field_style(const QString &type)
{
    return QStringLiteral("%1 { background-color: %2; color: %3; border: 2px solid %4;"
                          " selection-background-color: %6; selection-color: %7; }"
                          "%1:focus { border-color: %5; }")
        .arg(type, FIELD, TEXT, BORDER, FOCUS_EDGE, GOLD, PRESSED_TEXT);
}

// A choice's ring, drawn in its own background until it has the focus, a little apart from
// what it rings.
QString choice_ring(const QString &type)
{
    return QStringLiteral("%1 { border: 2px solid %2; padding: 1px 3px; }"
                          "%1:focus { border-color: %3; }")
        .arg(type, PANEL, FOCUS_MARK);
}

int height_of_lines(const QPlainTextEdit *area, int lines)
{
    const QFontMetrics metrics(area->font());
    // One pixel more than the lines and margins: with exactly that much the text layout
    // still finds the last line cut and offers a scroll bar for it.
    const int margins =
        static_cast<int>(2 * area->document()->documentMargin()) + 2 * area->frameWidth() + 1;
    return lines * metrics.lineSpacing() + margins;
}

// Types a tab for Ctrl+Tab into the text area it watches.
class TypedTabs : public QObject
{
public:
    explicit TypedTabs(QPlainTextEdit *area)
        : QObject(area)
        , m_area(area)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        m_area->insertPlainText(QStringLiteral("\t"));
        return true;
    }

private:
    QPlainTextEdit *m_area;
};

// Tab and Shift+Tab into a group of radio buttons stop at its checked one, whichever side
// they come from, so the group is one stop that shows the choice.
class CheckedRadioFirst : public QObject
{
public:
    explicit CheckedRadioFirst(QRadioButton *radio)
        : QObject(radio)
        , m_radio(radio)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || m_radio->isChecked())
            return QObject::eventFilter(watched, event);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        const QList<QRadioButton *> group =
            m_radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        for (QRadioButton *other : group) {
            if (other->isChecked() && other->autoExclusive() && other->isEnabled())
                other->setFocus(reason);
        }
        return false;
    }

private:
    QRadioButton *m_radio;
};

} // namespace

QLabel *themed_label(QWidget *parent,
                     const QString &text,
                     const QString &background,
                     const QString &color,
                     const QFont &font)
{
    auto *label = new QLabel(text, parent);
    set_background(label, background);
    set_text_color(label, color);
    label->setFont(font);
    return label;
}

void describe(QWidget *widget, const QString &text)
{
    widget->setToolTip(text);
    widget->setAccessibleDescription(text);
}

void set_text_color(QWidget *widget, const QString &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(color));
    widget->setPalette(palette);
}

QPlainTextEdit *new_text_area(QWidget *parent, int lines)
{
    auto *area = new QPlainTextEdit(parent);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->setWordWrapMode(QTextOption::WordWrap);
    area->setTabChangesFocus(true);
    set_height_in_lines(area, lines);
    return area;
}

void allow_typed_tabs(QPlainTextEdit *area)
{
    area->installEventFilter(new TypedTabs(area));
}

void set_height_in_lines(QPlainTextEdit *area, int lines)
{
    area->setFixedHeight(height_of_lines(area, lines));
}

void set_least_lines(QPlainTextEdit *area, int lines)
{
    area->setMinimumHeight(height_of_lines(area, lines));
    area->setMaximumHeight(QWIDGETSIZE_MAX);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QLabel *heading_label(QWidget *parent, const QString &text, int size, const QString &color)
{
    return themed_label(parent, text, background_of(parent).name(), color, theme_font(size, true));
}

QPushButton *
theme_button(QWidget *parent, const QString &text, std::function<void()> command, int width)
{
    auto *button = new QPushButton(text, parent);
    button->setStyleSheet(button_style());
    button->setFont(theme_font(9, true));
    // Never narrower than its own text: the substitute font may be wider than the one the
    // widths were chosen for, and a cut-off label helps nobody.
    const QFontMetrics metrics(button->font());
    const int text_width =
        std::max(width * metrics.averageCharWidth(), metrics.horizontalAdvance(text));
    button->setFixedWidth(text_width + 2 * BUTTON_SIDE_SPACE);
    QObject::connect(
        button, &QPushButton::clicked, button, [command = std::move(command)] { command(); });
    return button;
}

QLineEdit *theme_entry(QWidget *parent, TextValue &var)
{
    auto *entry = new QLineEdit(parent);
    entry->setStyleSheet(field_style(QStringLiteral("QLineEdit")));
    entry->setFont(theme_font(9, false));
    bind_line_edit(entry, var);
    return entry;
}

void style_spin_box(QAbstractSpinBox *spin, const QString &name)
{
    spin->setAccessibleName(name);
    for (QLineEdit *entry : spin->findChildren<QLineEdit *>())
        entry->setAccessibleName(name);
    spin->setStyleSheet(
        field_style(QStringLiteral("QAbstractSpinBox")) +
        QStringLiteral("QAbstractSpinBox::up-button, QAbstractSpinBox::down-button"
                       " { background-color: %1; width: 12px; }"
                       // Arrows drawn as triangles of borders, in the pressed text colour.
                       "QAbstractSpinBox::up-arrow { width: 0; height: 0;"
                       " border-left: 3px solid transparent; border-right: 3px solid transparent;"
                       " border-bottom: 4px solid %2; }"
                       "QAbstractSpinBox::down-arrow { width: 0; height: 0;"
                       " border-left: 3px solid transparent; border-right: 3px solid transparent;"
                       " border-top: 4px solid %2; }")
            .arg(GOLD_LIGHT, PRESSED_TEXT));
    spin->setFont(theme_font(9, false));
}

void style_text_area(QPlainTextEdit *widget)
{
    widget->setStyleSheet(field_style(QStringLiteral("QPlainTextEdit")));
    widget->setFont(theme_font(9, false));
}

QRadioButton *
theme_radio_button(QWidget *parent, const QString &text, TextValue &var, const QString &value)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; color: %2; }"
                                        "QRadioButton:hover { background-color: %1; color: %3; }"
                                        "QRadioButton::indicator { background-color: %4;"
                                        " border: 1px solid %5; border-radius: 6px;"
                                        " width: 11px; height: 11px; }"
                                        "QRadioButton::indicator:checked { background-color: %3; }")
                             .arg(PANEL, TEXT, GOLD_LIGHT, BG, MUTED) +
                         choice_ring(QStringLiteral("QRadioButton")));
    radio->setFont(theme_font(9, true));
    radio->installEventFilter(new CheckedRadioFirst(radio));
    bind_radio_button(radio, var, value);
    return radio;
}

QCheckBox *theme_check_box(QWidget *parent, const QString &text, IntValue &var)
{
    auto *box = new QCheckBox(text, parent);
    // The indicator is drawn by the style sheet alone: the platform's own box is dark on dark.
    box->setStyleSheet(QStringLiteral("QCheckBox { background-color: %1; color: %2; }"
                                      "QCheckBox:hover { background-color: %1; color: %3; }"
                                      "QCheckBox::indicator { background-color: %4;"
                                      " border: 1px solid %5; border-radius: 2px;"
                                      " width: 11px; height: 11px; }"
                                      "QCheckBox::indicator:hover { border-color: %3; }"
                                      "QCheckBox::indicator:checked { background-color: %3;"
                                      " border-color: %3; }")
                           .arg(PANEL, TEXT, GOLD_LIGHT, BG, MUTED) +
                       choice_ring(QStringLiteral("QCheckBox")));
    box->setFont(theme_font(9, true));
    bind_check_box(box, var);
    return box;
}

void style_slider(QSlider *slider)
{
    slider->setStyleSheet(
        QStringLiteral("QSlider { background-color: %1; }"
                       "QSlider::groove:horizontal { background-color: %2; height: 4px; }"
                       "QSlider::sub-page:horizontal { background-color: %3; height: 4px; }"
                       "QSlider::handle:horizontal { background-color: %4; width: 10px;"
                       " margin: -5px 0; border-radius: 5px; }"
                       "QSlider::handle:horizontal:disabled { background-color: %5; }")
            .arg(PANEL, BORDER, GOLD, GOLD_LIGHT, MUTED) +
        choice_ring(QStringLiteral("QSlider")));
}

QLabel *column_heading(QFrame *column, const QString &text, const Padding &padding)
{
    QLabel *heading = heading_label(column, text, 11);
    stack(stack_of(column), heading, aligned_left(padding));
    return heading;
}

QPushButton *column_button(QFrame *column,
                           const QString &text,
                           std::function<void()> command,
                           int width,
                           const Padding &padding)
{
    QPushButton *button = theme_button(column, text, std::move(command), width);
    stack(stack_of(column), button, centred(padding, Qt::AlignHCenter));
    return button;
}
