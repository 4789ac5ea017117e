#include "captions/caption_count.h"

#include "captions/web_address.h"

#include <QList>
#include <QRegularExpression>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

constexpr int X_ADDRESS_WEIGHT = 23;
constexpr int X_EMOJI_WEIGHT = 2;

// The code points X counts 1; every other one counts 2.
constexpr struct
{
    char32_t first;
    char32_t last;
} X_LIGHT_RANGES[] = {{0, 4351}, {8192, 8205}, {8208, 8223}, {8242, 8247}};

constexpr char32_t VARIATION_SELECTOR_EMOJI = 0xFE0F;
constexpr char32_t COMBINING_KEYCAP = 0x20E3;
constexpr char32_t ZERO_WIDTH_JOINER = 0x200D;

// Where each grapheme cluster of `text` starts, and where the last one ends.
QList<qsizetype> grapheme_bounds(const QString &text)
{
    QList<qsizetype> bounds{0};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        // Without ICU's break rules, each code point stands alone.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!text.at(i).isLowSurrogate() || i == 0)
                bounds.append(i + 1);
            else
                bounds.last() = i + 1;
        }
        return bounds;
    }
    const icu::UnicodeString alias(false,
                                   reinterpret_cast<const char16_t *>(text.constData()),
                                   static_cast<int32_t>(text.size()));
    clusters->setText(alias);
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next())
        bounds.append(end);
    return bounds;
}

bool has(char32_t c, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), property);
}

bool is_emoji_sequence(const QList<uint> &cluster)
{
    const char32_t first = cluster.front();
    if (has(first, UCHAR_REGIONAL_INDICATOR) || has(first, UCHAR_EMOJI_PRESENTATION))
        return true;
    if (cluster.size() < 2 || !has(first, UCHAR_EMOJI))
        return false;
    const char32_t second = cluster.at(1);
    return second == VARIATION_SELECTOR_EMOJI || cluster.contains(COMBINING_KEYCAP) ||
           (has(first, UCHAR_EMOJI_MODIFIER_BASE) && has(second, UCHAR_EMOJI_MODIFIER)) ||
           (has(first, UCHAR_EXTENDED_PICTOGRAPHIC) && cluster.contains(ZERO_WIDTH_JOINER));
}

int x_code_point_weight(char32_t c)
{
    for (const auto &range : X_LIGHT_RANGES) {
        if (c >= range.first && c <= range.last)
            return 1;
    }
    return 2;
}

int x_cluster_weight(QStringView cluster)
{
    const QList<uint> code_points = cluster.toUcs4();
    if (is_emoji_sequence(code_points))
        return X_EMOJI_WEIGHT;
    int weight = 0;
    for (const uint c : code_points)
        weight += x_code_point_weight(c);
    return weight;
}

} // namespace

QString counted_text(CountedText which,
                     const QString &title,
                     const QString &caption,
                     const QString &hashtags)
{
    switch (which) {
    case CountedText::Title:
        return title;
    case CountedText::Caption:
        return caption + QStringLiteral("\n\n") + hashtags;
    }
    return {};
}

int character_count(const QString &text)
{
    return static_cast<int>(grapheme_bounds(text).size() - 1);
}

int x_weighted_length(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const QList<TextSpan> addresses = web_addresses(composed);
    const QList<qsizetype> bounds = grapheme_bounds(composed);
    int weight = 0;
    qsizetype next = 0; // the first address that does not end before the cluster
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        const qsizetype start = bounds.at(i);
        const qsizetype end = bounds.at(i + 1);
        while (next < addresses.size() && addresses.at(next).end() <= start)
            ++next;
        if (next < addresses.size() && addresses.at(next).start < end) {
            // An address counts once, in the cluster it begins with.
            if (addresses.at(next).start >= start)
                weight += X_ADDRESS_WEIGHT;
            continue;
        }
        weight += x_cluster_weight(QStringView(composed).mid(start, end - start));
    }
    return weight;
}

int hashtag_count(const QString &text)
{
    static const QRegularExpression HASHTAG(QStringLiteral(
        "(?<![\\p{L}\\p{M}\\p{Nd}_])#[\\p{L}\\p{Nd}_][\\p{L}\\p{M}\\p{Nd}_\\x{200C}]*"));
    int count = 0;
    for (QRegularExpressionMatchIterator tags = HASHTAG.globalMatch(text); tags.hasNext();
         tags.next())
        ++count;
    return count;
}

int measured_length(CountRule rule, const QString &text)
{
    return rule == CountRule::XWeighted ? x_weighted_length(text) : character_count(text);
}
