#include "captions/caption_counters.h"

#include "captions/caption_count.h"

namespace {

// Platform, amount used, limit.
const QString COUNTER_LINE = QStringLiteral("%1 %2/%3");
// Hashtags used, most hashtags.
const QString HASHTAG_COUNTER = QStringLiteral(" \u00B7 #%1/%2");

// "63,206": digits grouped by three with commas, whatever the system's locale.
QString grouped(int number)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

CaptionCounter counter_for(const CaptionLimit &limit, const QString &text)
{
    CaptionCounter counter;
    counter.limit = &limit;
    counter.used = measured_length(limit.rule, text);
    counter.text_over = counter.used > limit.limit;
    counter.line = COUNTER_LINE.arg(limit.platform, grouped(counter.used), grouped(limit.limit));
    if (limit.hashtag_limit > 0) {
        counter.hashtags = hashtag_count(text);
        counter.hashtags_over = counter.hashtags > limit.hashtag_limit;
        counter.line +=
            HASHTAG_COUNTER.arg(grouped(counter.hashtags), grouped(limit.hashtag_limit));
    }
    return counter;
}

} // namespace

QList<CaptionCounter>
caption_counters(const QString &title, const QString &caption, const QString &hashtags)
{
    QList<CaptionCounter> counters;
    for (const CaptionLimit &limit : CAPTION_LIMITS)
        counters.append(counter_for(limit, counted_text(limit.text, title, caption, hashtags)));
    return counters;
}
