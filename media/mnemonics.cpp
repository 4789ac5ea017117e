#include "media/mnemonics.h"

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

QStringList with_mnemonics(const QStringList &texts)
{
    // Each key's last holder, by its place in `texts`.
    QHash<QChar, qsizetype> holder;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QChar key = mnemonic_key(texts[i]);
        if (!key.isNull())
            holder[key] = i;
    }
    QStringList marked = texts;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!mnemonic_key(texts[i]).isNull())
            continue;
        std::optional<qsizetype> chosen;
        for (qsizetype place : candidate_places(texts[i])) {
            const QChar key = texts[i][place].toLower();
            if (!holder.contains(key)) {
                chosen = place;
                break;
            }
            if (!chosen || holder[key] > holder[texts[i][*chosen].toLower()])
                chosen = place;
        }
        if (!chosen)
            continue;
        holder[texts[i][*chosen].toLower()] = i;
        marked[i].insert(*chosen, QLatin1Char('&'));
    }
    return marked;
}
