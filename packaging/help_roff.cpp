#include "packaging/help_roff.h"

#include <QRegularExpression>

namespace {

const QString USAGE = QStringLiteral("Usage: ");

// "  TERM  DESCRIPTION", or a term alone: two spaces, then the term, then two or more.
const QRegularExpression ENTRY(QStringLiteral("^  (\\S(?:.*?\\S)?)(?: {2,}(\\S.*))?$"));

bool is_continuation(const QString &line)
{
    return line.startsWith(QStringLiteral("   "));
}

} // namespace

QString roff_page_start(const QString &name, const QString &date, const QString &version)
{
    // The first line tells man's preprocessor the page's encoding.
    return QStringLiteral("'\\\" -*- coding: UTF-8 -*-\n"
                          ".TH %1 1 %2 \"%3\" \"User Commands\"\n"
                          ".nh\n"
                          ".ad l\n")
        .arg(roff_escaped(name.toUpper()), roff_escaped(date), roff_escaped(version));
}

HelpParts split_usage(const QString &help)
{
    QStringList lines = help.split(QLatin1Char('\n'));
    HelpParts parts;
    if (lines.isEmpty() || !lines.first().startsWith(USAGE))
        return {{}, help};
    parts.usage << lines.takeFirst().mid(USAGE.size());
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char(' ')))
        parts.usage << lines.takeFirst().mid(USAGE.size());
    parts.rest = lines.join(QLatin1Char('\n'));
    return parts;
}

QString roff_escaped(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            escaped += QStringLiteral("\\-");
        else if (c == QLatin1Char('\''))
            escaped += QStringLiteral("\\(aq");
        else if (c == QLatin1Char('`'))
            escaped += QStringLiteral("\\(ga");
        else
            escaped += c;
    }
    // "\&" is nothing in print, but keeps a leading "." from reading as a request.
    return escaped.startsWith(QLatin1Char('.')) ? QStringLiteral("\\&") + escaped : escaped;
}

QString roff_unfilled(const QStringList &lines)
{
    QString roff = QStringLiteral(".nf\n");
    for (const QString &line : lines)
        roff += roff_escaped(line) + QLatin1Char('\n');
    return roff + QStringLiteral(".fi\n");
}

QString roff_body(const QString &help)
{
    QString roff;
    bool in_entry = false;
    // A paragraph starts only before what follows an empty line, so none is ever empty.
    bool paragraph = false;
    const auto add = [&](const QString &text) {
        if (paragraph && !roff.isEmpty())
            roff += QStringLiteral(".PP\n");
        paragraph = false;
        roff += text;
    };
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch entry = ENTRY.match(line);
        if (line.trimmed().isEmpty()) {
            paragraph = true;
            in_entry = false;
        } else if (in_entry && is_continuation(line)) {
            add(roff_escaped(line.trimmed()) + QLatin1Char('\n'));
        } else if (entry.hasMatch()) {
            paragraph = false;
            add(QStringLiteral(".TP\n\\fB") + roff_escaped(entry.captured(1)) +
                QStringLiteral("\\fR\n"));
            if (entry.hasCaptured(2))
                add(roff_escaped(entry.captured(2)) + QLatin1Char('\n'));
            in_entry = true;
        } else {
            // Text after a list of entries is a paragraph of its own.
            paragraph = paragraph || in_entry;
            add(roff_escaped(line.trimmed()) + QLatin1Char('\n'));
            in_entry = false;
        }
    }
    return roff;
}

QStringList entry_terms(const QString &help)
{
    QStringList terms;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch entry = ENTRY.match(line);
        if (entry.hasMatch())
            terms << entry.captured(1);
    }
    return terms;
}
