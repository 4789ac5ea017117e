#pragma once

#include "captions/caption_counters.h"

#include <QFrame>
#include <QList>

class QLabel;

// The caption counters: one line a platform, "X 143/280", in columns of three. The
// platform's name is muted; its figures turn from TEXT to ALARM when they are over.
class CaptionCounterView : public QFrame
{
    Q_OBJECT
public:
    explicit CaptionCounterView(QWidget *parent);

    // `counters` has a row for each row of CAPTION_LIMITS, in its order.
    void show_counters(const QList<CaptionCounter> &counters);

    // What row `row` shows, its parts joined as the counter's line reads.
    QString line(int row) const;
    // The figure of the text's length, and of its hashtags (nullptr where not limited).
    QLabel *length_figure(int row) const { return m_rows.at(row).length; }
    QLabel *hashtag_figure(int row) const { return m_rows.at(row).hashtags; }

private:
    struct Row
    {
        QLabel *name = nullptr;
        QLabel *length = nullptr;
        QLabel *hashtags = nullptr;
    };
    QList<Row> m_rows;
};
