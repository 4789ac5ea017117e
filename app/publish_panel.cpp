#include "app/placement.h"
#include "app/tavimo_app.h"
#include "captions/publish_targets.h"

#include <QFrame>
#include <QUrl>

void TavimoApp::_build_publish_buttons()
{
    _column_heading(right, QStringLiteral("Publiceren via je eigen account"), sides(12, 5, 3));
    for (const PublishTarget &target : PLATFORMS) {
        // Each button keeps its own row's label and address.
        const auto open = [this, target] { open_publish_page(target.label, target.url); };
        _column_button(right, target.label, open, 27, sides(12, 2, 2));
    }
}

void TavimoApp::_build_website_button()
{
    const QString text = QUrl(OFFICIAL_WEBSITE).host().toUpper();
    _column_button(
        tools, text, [this] { open_website(); }, 24, sides(0, 2, 2));
}

// The browser's answer is not examined: the status line says the page was opened either way,
// and no box interrupts the user.
void TavimoApp::open_publish_page(const QString &platform, const QString &url)
{
    m_desktop->open_url(QUrl(url));
    status.set(platform +
               QStringLiteral(": uploadpagina geopend. Kies je bestand en publiceer via je eigen "
                              "account."));
}

void TavimoApp::open_website()
{
    m_desktop->open_url(QUrl(OFFICIAL_WEBSITE));
    status.set(QStringLiteral("Orlenta-website geopend."));
}
