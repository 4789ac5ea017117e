#include "media/texts/mnemonics.h"

#include <QHash>

#include <optional>

namespace {

bool is_key(QChar c)
{
    return c.isDigit() || (c.unicode() < 128 && c.isLetter());
}

// The places of the characters a mark may go before: word beginnings first, then the rest,
// each in the text's order. Characters after "&" (the other half of "&&") never count.
QList<qsizetype> candidate_places(const QString &text)
{
    QList<qsizetype> starts;
    QList<qsizetype> others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!is_key(text[i]))
            continue;
        const bool word_start = i == 0 || !text[i - 1].isLetterOrNumber();
        (word_start ? starts : others) << i;
    }
    return starts + others;
}

// Where the text's own mark is: the place of the character it marks.
std::optional<qsizetype> marked_place(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return std::nullopt;
}

} // namespace

QChar mnemonic_key(const QString &text)
{
    const std::optional<qsizetype> place = marked_place(text);
    return place ? text[*place].toLower() : QChar();
}

QString without_mnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QStringList with_mnemonics(const QStringList &texts, qsizetype own_keys, qsizetype free_only_from)
{
    // Each key's holders: how many, how many of them act, and the last by its place.
    QHash<QChar, int> holders;
    QHash<QChar, int> acting;
    QHash<QChar, qsizetype> last_holder;
    QHash<QChar, qsizetype> last_acting;
    const auto hold = [&](QChar key, qsizetype holder) {
        ++holders[key];
        last_holder[key] = holder;
        if (holder < own_keys) {
            ++acting[key];
            last_acting[key] = holder;
        }
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QChar key = mnemonic_key(texts[i]);
        if (!key.isNull())
            hold(key, i);
    }
    // Fewer acting holders first; of keys that do act, the one whose last acting holder is
    // least important (a shared key stops that button from acting); then fewer holders, then
    // the least important last holder.
    const auto better = [&](QChar key, QChar than) {
        if (acting.value(key) != acting.value(than))
            return acting.value(key) < acting.value(than);
        if (acting.value(key) > 0 && last_acting.value(key) != last_acting.value(than))
            return last_acting.value(key) > last_acting.value(than);
        if (holders.value(key) != holders.value(than))
            return holders.value(key) < holders.value(than);
        return last_holder.value(key) > last_holder.value(than);
    };
    QStringList marked = texts;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!mnemonic_key(texts[i]).isNull())
            continue;
        std::optional<qsizetype> chosen;
        const bool free_only = free_only_from >= 0 && i >= free_only_from;
        for (qsizetype place : candidate_places(texts[i])) {
            const QChar key = texts[i][place].toLower();
            if (free_only && holders.contains(key))
                continue;
            if (!chosen || better(key, texts[i][*chosen].toLower()))
                chosen = place;
        }
        if (!chosen)
            continue;
        hold(texts[i][*chosen].toLower(), i);
        marked[i].insert(*chosen, QLatin1Char('&'));
    }
    return marked;
}
