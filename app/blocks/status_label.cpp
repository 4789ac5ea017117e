#include "app/blocks/status_label.h"

#include <QPainter>

#include <algorithm>

QList<int> centred_line_offsets(const QList<int> &line_widths)
{
    const int widest =
        line_widths.isEmpty() ? 0 : *std::max_element(line_widths.begin(), line_widths.end());
    QList<int> offsets;
    for (int width : line_widths)
        offsets << (widest - width) / 2;
    return offsets;
}

StatusLabel::StatusLabel(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatusLabel::set_text(const QString &text)
{
    const bool height_changes = text.count(QLatin1Char('\n')) != m_text.count(QLatin1Char('\n'));
    m_text = text;
    if (height_changes)
        updateGeometry();
    update();
}

QSize StatusLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {widest, static_cast<int>(lines.size()) * metrics.height()};
}

QSize StatusLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    QList<int> widths;
    for (const QString &line : lines)
        widths << metrics.horizontalAdvance(line);
    const QList<int> offsets = centred_line_offsets(widths);
    const int top = (height() - static_cast<int>(lines.size()) * metrics.height()) / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(offsets[i], top + i * metrics.height() + metrics.ascent(), lines[i]);
}
