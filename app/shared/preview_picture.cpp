#include "app/shared/preview_picture.h"

#include "app/blocks/theme.h"

#include <QPainter>

PreviewPicture::PreviewPicture(QWidget *parent)
    : QWidget(parent)
{
    setFont(theme_font(9, false));
}

void PreviewPicture::show_image(const QImage &image)
{
    m_image = image;
    m_scaled = QImage();
    m_text.clear();
    update();
}

void PreviewPicture::show_text(const QString &text)
{
    m_image = QImage();
    m_scaled = QImage();
    m_text = text;
    update();
}

QRect PreviewPicture::picture_rect() const
{
    if (m_image.isNull())
        return {};
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void PreviewPicture::set_outline(const QRect &area, const QSize &frame)
{
    m_outline = frame.isEmpty() ? QRect() : area;
    m_outline_frame = frame;
    update();
}

void PreviewPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(BG));
    if (!m_image.isNull()) {
        const QRect place = picture_rect();
        if (m_scaled.size() != place.size())
            m_scaled =
                m_image.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(place.topLeft(), m_scaled);
        if (!m_outline.isNull()) {
            // The frame's pixels scaled to the picture as drawn, in the theme's gold, dashed
            // so it reads over any picture.
            const double sx = static_cast<double>(place.width()) / m_outline_frame.width();
            const double sy = static_cast<double>(place.height()) / m_outline_frame.height();
            const QRectF outline(place.x() + m_outline.x() * sx,
                                 place.y() + m_outline.y() * sy,
                                 m_outline.width() * sx,
                                 m_outline.height() * sy);
            painter.setPen(QPen(QColor(GOLD_LIGHT), 1, Qt::DashLine));
            painter.drawRect(outline);
        }
        return;
    }
    painter.setPen(QColor(MUTED));
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
