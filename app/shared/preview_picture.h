#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// One preview: the picture scaled to fit the widget with its own aspect, centred on the
// window's background, or, when there is none, a short text in its place.
class PreviewPicture : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget *parent);

    void show_image(const QImage &image);
    void show_text(const QString &text);
    const QImage &image() const { return m_image; }
    QString text() const { return m_text; }
    // Where the picture is drawn: the largest rectangle of its aspect that fits, centred;
    // empty while a text is shown.
    QRect picture_rect() const;
    // Outlines `area`, a rectangle of a frame of `frame`'s size, over the picture scaled as it
    // is; an empty `frame` outlines nothing.
    void set_outline(const QRect &area, const QSize &frame);
    QRect outline() const { return m_outline; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    // The picture at the size last drawn, so a repaint does not scale it again.
    QImage m_scaled;
    QString m_text;
    QRect m_outline;
    QSize m_outline_frame;
};
