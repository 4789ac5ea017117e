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
        return;
    }
    painter.setPen(QColor(MUTED));
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
