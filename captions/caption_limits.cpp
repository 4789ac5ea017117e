#include "captions/caption_limits.h"

// The platforms change these figures now and then: update the rows and the date together.
const QString CAPTION_LIMITS_CHECKED = QStringLiteral("2026-12-21");

// The title goes into a field of its own only on YouTube; every other field receives what
// "Copy caption" copies, the caption with its hashtags, and so does YouTube's description.
const std::array<CaptionLimit, 6> CAPTION_LIMITS = {{
    {QStringLiteral("X"), CountedText::Caption, CountRule::XWeighted, 280, 0},
    {QStringLiteral("Instagram"), CountedText::Caption, CountRule::Characters, 2200, 30},
    {QStringLiteral("TikTok"), CountedText::Caption, CountRule::Characters, 2200, 0},
    {QStringLiteral("YouTube title"), CountedText::Title, CountRule::Characters, 100, 0},
    {QStringLiteral("YouTube description"), CountedText::Caption, CountRule::Characters, 5000, 0},
    {QStringLiteral("Facebook"), CountedText::Caption, CountRule::Characters, 63206, 0},
}};
