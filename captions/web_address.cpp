#include "captions/web_address.h"

#include <QRegularExpression>

namespace {

QString address_pattern()
{
    const QString label = QStringLiteral("[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?");
    const QString host = QStringLiteral("(?:%1\\.)+").arg(label);
    const QString generic = QStringLiteral(
        "com|org|net|info|biz|edu|gov|app|dev|xyz|online|site|shop|store|blog|news|link|live|page");
    return QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}@#$._/-])"
                          "(?:(?i:https?://|www\\.)%1\\p{L}{2,}|%1(?:%2|[a-z]{2}))"
                          "(?![\\p{L}\\p{N}_-])"
                          "(?::\\d{1,5})?"
                          "(?:[/?#]\\S*)?")
        .arg(host, generic);
}

bool ends_the_sentence(QChar c)
{
    return QStringLiteral(".,:;!?'\"\u2019\u201D\u00BB").contains(c);
}

// The end of an address without the punctuation that closes the sentence around it.
qsizetype trimmed_end(const QString &text, qsizetype start, qsizetype end)
{
    while (end > start) {
        const QChar last = text.at(end - 1);
        const QStringView address = QStringView(text).mid(start, end - start);
        const bool unopened = last == QLatin1Char(')') &&
                              address.count(QLatin1Char(')')) > address.count(QLatin1Char('('));
        if (!ends_the_sentence(last) && !unopened)
            break;
        --end;
    }
    return end;
}

} // namespace

QList<TextSpan> web_addresses(const QString &text)
{
    static const QRegularExpression ADDRESS(address_pattern());
    QList<TextSpan> found;
    QRegularExpressionMatchIterator matches = ADDRESS.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype start = match.capturedStart();
        found.append({start, trimmed_end(text, start, match.capturedEnd()) - start});
    }
    return found;
}
