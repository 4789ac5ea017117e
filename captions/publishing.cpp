#include "captions/publishing.h"

#include "app/placement.h"
#include "app/tavimo_app.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

void TavimoApp::_build_publish_buttons()
{
    QBoxLayout *column = stack_of(right);
    stack(column,
          _label(right, QStringLiteral("Publiceren via je eigen account"), 11),
          {{12, 5, 12, 3}, false, Qt::AlignLeft, 0});
    for (const PublishTarget &target : PLATFORMS) {
        // Each button keeps its own row's label and address.
        const auto open = [this, target] { open_publish_page(target.label, target.url); };
        stack(column,
              _button(right, target.label, open, 27),
              {{12, 2, 12, 2}, false, Qt::AlignHCenter, 0});
    }
}

void TavimoApp::_build_website_button()
{
    const QString text = QUrl(OFFICIAL_WEBSITE).host().toUpper();
    stack(stack_of(tools),
          _button(
              tools, text, [this] { open_website(); }, 24),
          {{0, 2, 0, 2}, false, Qt::AlignHCenter, 0});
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
