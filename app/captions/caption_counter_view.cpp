#include "app/captions/caption_counter_view.h"

#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int LINES_PER_COLUMN = 3;
constexpr int COLUMN_GAP = 24;
// Room for a line with five-digit figures, so a column does not move while the user types.
constexpr int COLUMN_CHARS = 34;

// What stands between the length and the hashtags in a counter's line.
const QString SEPARATOR_MARK = QStringLiteral("\u00B7");
const QString HASHTAG_SEPARATOR = QLatin1Char(' ') + SEPARATOR_MARK + QLatin1Char(' ');

QLabel *counter_label(QWidget *parent, const QString &color, bool bold)
{
    return themed_label(parent, QString(), PANEL, color, theme_font(9, bold));
}

void show_figure(QLabel *label, const QString &text, bool over)
{
    label->setText(text);
    set_text_color(label, over ? ALARM : TEXT);
}

} // namespace

CaptionCounterView::CaptionCounterView(QWidget *parent)
    : QFrame(parent)
{
    set_background(this, PANEL);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(COLUMN_GAP);
    grid->setVerticalSpacing(0);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const CaptionLimit &limit : CAPTION_LIMITS) {
        Row row{counter_label(this, MUTED, false), counter_label(this, TEXT, true), nullptr};
        row.name->setText(limit.platform);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(row.name);
        cell->addWidget(row.length);
        if (limit.hashtag_limit > 0) {
            auto *separator = counter_label(this, MUTED, false);
            separator->setText(SEPARATOR_MARK);
            row.hashtags = counter_label(this, TEXT, true);
            cell->addWidget(separator);
            cell->addWidget(row.hashtags);
        }
        const int index = static_cast<int>(m_rows.size());
        grid->addLayout(cell, index % LINES_PER_COLUMN, index / LINES_PER_COLUMN, Qt::AlignLeft);
        m_rows << row;
    }
    const int column_width = COLUMN_CHARS * QFontMetrics(theme_font(9, true)).averageCharWidth();
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnMinimumWidth(column, column_width);
}

void CaptionCounterView::show_counters(const QList<CaptionCounter> &counters)
{
    for (int i = 0; i < m_rows.size() && i < counters.size(); ++i) {
        const CaptionCounter &counter = counters.at(i);
        const Row &row = m_rows.at(i);
        // The line is "{platform} {figure}", then " · #{hashtags}" where those are limited.
        QString figures = counter.line.mid(counter.limit->platform.size() + 1);
        if (row.hashtags) {
            const qsizetype split = figures.lastIndexOf(HASHTAG_SEPARATOR);
            show_figure(
                row.hashtags, figures.mid(split + HASHTAG_SEPARATOR.size()), counter.hashtags_over);
            figures.truncate(split);
        }
        show_figure(row.length, figures, counter.text_over);
    }
}

QString CaptionCounterView::line(int row) const
{
    const Row &shown = m_rows.at(row);
    QString text = shown.name->text() + QLatin1Char(' ') + shown.length->text();
    if (shown.hashtags)
        text += HASHTAG_SEPARATOR + shown.hashtags->text();
    return text;
}
