#include "app/blocks/theme.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

void install_font_substitution()
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(FONT_FAMILY))
        return;
    const QStringList fallbacks{QStringLiteral("Noto Sans"),
                                QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Liberation Sans"),
                                QStringLiteral("Cantarell")};
    for (const QString &family : fallbacks) {
        if (installed.contains(family)) {
            QFont::insertSubstitution(FONT_FAMILY, family);
            return;
        }
    }
    QFont::insertSubstitution(FONT_FAMILY,
                              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QFont theme_font(int points, bool bold)
{
    QFont font(FONT_FAMILY, points);
    font.setBold(bold);
    return font;
}

void set_background(QWidget *widget, const QString &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor background_of(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}
