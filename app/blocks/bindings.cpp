#include "app/blocks/bindings.h"

#include "app/blocks/status_label.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

void bind_line_edit(QLineEdit *edit, TextValue &value)
{
    edit->setText(value.get());
    QObject::connect(
        edit, &QLineEdit::textEdited, edit, [&value](const QString &text) { value.set(text); });
    value.observe([guard = QPointer<QLineEdit>(edit)](const QString &text) {
        // Setting the same text again would move the user's cursor to the end.
        if (guard && guard->text() != text)
            guard->setText(text);
    });
}

void bind_status_label(StatusLabel *label, TextValue &value)
{
    label->set_text(value.get());
    value.observe([guard = QPointer<StatusLabel>(label)](const QString &text) {
        if (guard)
            guard->set_text(text);
    });
}

void bind_check_box(QCheckBox *box, IntValue &value)
{
    box->setChecked(value.get() != 0);
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool on) { value.set(on ? 1 : 0); });
    value.observe([guard = QPointer<QCheckBox>(box)](int on) {
        if (guard && guard->isChecked() != (on != 0))
            guard->setChecked(on != 0);
    });
}

void bind_radio_button(QRadioButton *radio, TextValue &value, const QString &choice)
{
    radio->setChecked(value.get() == choice);
    // Every press writes, the selected button's too, as a click on a radio button does.
    QObject::connect(radio, &QRadioButton::clicked, radio, [&value, choice] { value.set(choice); });
    value.observe([guard = QPointer<QRadioButton>(radio), choice](const QString &text) {
        if (guard && text == choice)
            guard->setChecked(true);
    });
}
