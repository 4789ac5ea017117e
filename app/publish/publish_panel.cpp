#include "app/publish/publish_panel.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/window_services.h"
#include "captions/publish_targets.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

PublishPanel::PublishPanel(QWidget *parent, WindowServices &services)
    : QFrame(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("publish_panel"));
    set_background(this, PANEL);
    new_stack(this, Qt::Vertical);
    column_heading(this, QStringLiteral("Publiceren via je eigen account"), sides(12, 5, 3))
        ->setObjectName(QStringLiteral("publish_heading"));
    int number = 0;
    for (const PublishTarget &target : PLATFORMS) {
        // Each button keeps its own row's label and address.
        const auto open = [this, target] { open_publish_page(target.label, target.url); };
        column_button(this, target.label, open, 27, sides(12, 2, 2))
            ->setObjectName(QStringLiteral("publish_%1").arg(++number));
    }
}

// The browser's answer is not examined: the status line says the page was opened either way,
// and no box interrupts the user.
void PublishPanel::open_publish_page(const QString &platform, const QString &url)
{
    m_services.desktop().open_url(QUrl(url));
    m_services.status().set(
        platform +
        QStringLiteral(": uploadpagina geopend. Kies je bestand en publiceer via je eigen "
                       "account."));
}

void PublishPanel::open_website()
{
    m_services.desktop().open_url(QUrl(OFFICIAL_WEBSITE));
    m_services.status().set(QStringLiteral("Orlenta-website geopend."));
}
