#pragma once

#include <QString>

#include <array>

// A platform's page where the user publishes under their own account.
struct PublishTarget
{
    QString label; // the button's text
    QString url;
};

// The publish buttons, in their order in the right panel.
inline const std::array<PublishTarget, 5> PLATFORMS{{
    {QStringLiteral("Publiceren op YouTube"), QStringLiteral("https://studio.youtube.com/")},
    {QStringLiteral("Publiceren op TikTok"), QStringLiteral("https://www.tiktok.com/upload")},
    {QStringLiteral("Publiceren op Instagram"), QStringLiteral("https://www.instagram.com/")},
    {QStringLiteral("Publiceren op Facebook"), QStringLiteral("https://www.facebook.com/")},
    {QStringLiteral("Publiceren op X"), QStringLiteral("https://x.com/compose/post")},
}};

inline const QString OFFICIAL_WEBSITE = QStringLiteral("https://www.orlenta.com");
