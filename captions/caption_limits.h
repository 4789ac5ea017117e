#pragma once

#include <QString>

#include <array>

// Which text a platform's field receives: what one of the copy buttons puts on the clipboard.
enum class CountedText {
    Title,   // "Copy title": the title alone
    Caption, // "Copy caption": "{caption}\n\n{hashtags}"
};

// How a platform measures a text.
enum class CountRule {
    Characters, // user-perceived characters (grapheme clusters)
    XWeighted,  // X's weighted length: see x_weighted_length
};

// The most one field of one platform takes.
struct CaptionLimit
{
    QString platform; // names the counter line
    CountedText text;
    CountRule rule;
    int limit;
    int hashtag_limit; // 0: no limit of its own on hashtags
};

// The day the figures of CAPTION_LIMITS were last compared with the platforms' rules.
extern const QString CAPTION_LIMITS_CHECKED;

// One row for each counter line, in the order the lines are shown.
extern const std::array<CaptionLimit, 6> CAPTION_LIMITS;
