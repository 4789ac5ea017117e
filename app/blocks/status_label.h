#pragma once

#include <QWidget>

// The status line. Its lines are centred on one another and the block stands at the left;
// a text wider than the label is cut off at the right instead of being wrapped, and the
// label grows in height with the number of lines.
class StatusLabel : public QWidget
{
    Q_OBJECT
public:
    explicit StatusLabel(QWidget *parent);

    QString text() const { return m_text; }
    void set_text(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// Where each line of a block starts, so that the lines are centred on the widest one.
QList<int> centred_line_offsets(const QList<int> &line_widths);
