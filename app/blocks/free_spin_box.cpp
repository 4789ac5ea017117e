#include "app/blocks/free_spin_box.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionSpinBox>

#include <algorithm>

double stepped_value(std::optional<double> current, int steps, double minimum, double maximum)
{
    if (!current)
        return minimum;
    return std::clamp(*current + steps, minimum, maximum);
}

FreeSpinBox::FreeSpinBox(
    QWidget *parent, RealValue &value, double minimum, double maximum, int width_chars)
    : QAbstractSpinBox(parent)
    , m_value(value)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_width_chars(width_chars)
{
    lineEdit()->setText(value.text());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_value.set_text(text);
    });
    value.observe([guard = QPointer<FreeSpinBox>(this)](const QString &text) {
        // Setting the same text again would move the user's cursor to the end.
        if (guard && guard->lineEdit()->text() != text)
            guard->lineEdit()->setText(text);
    });
}

void FreeSpinBox::stepBy(int steps)
{
    m_value.set(stepped_value(m_value.get(), steps, m_minimum, m_maximum));
}

QAbstractSpinBox::StepEnabled FreeSpinBox::stepEnabled() const
{
    // An arrow works whenever a press would change the text, so that a typed value outside
    // the range is brought back into it by either arrow.
    const std::optional<double> current = m_value.get();
    const auto changes = [&](int steps) {
        return !current || stepped_value(current, steps, m_minimum, m_maximum) != *current;
    };
    StepEnabled enabled = StepNone;
    if (changes(1))
        enabled |= StepUpEnabled;
    if (changes(-1))
        enabled |= StepDownEnabled;
    return enabled;
}

QSize FreeSpinBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // Room for `m_width_chars` average characters and the text cursor, plus the arrows and
    // frame that the style adds.
    const QSize text(m_width_chars * metrics.averageCharWidth() + 2,
                     lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize FreeSpinBox::minimumSizeHint() const
{
    return sizeHint();
}
