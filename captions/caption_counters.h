#pragma once

#include "captions/caption_limits.h"

#include <QList>
#include <QString>

// How much of one platform's limit the texts use.
struct CaptionCounter
{
    const CaptionLimit *limit = nullptr;
    int used = 0;
    int hashtags = 0; // counted only where the platform limits hashtags
    bool text_over = false;
    bool hashtags_over = false;
    // "X 143/280", "Instagram 812/2,200 · #12/30"
    QString line;

    bool over() const { return text_over || hashtags_over; }
};

// One counter for each row of CAPTION_LIMITS, in its order, for the three texts as the
// copy buttons read them (trimmed).
QList<CaptionCounter>
caption_counters(const QString &title, const QString &caption, const QString &hashtags);
