#pragma once

#include <QString>
#include <QStringList>

// The program's help texts as the roff of a man page, line by line, so that the page says
// every word the help says and an option added to the help is in the page too.

// The start of the man page `name`(1): its title line, then no hyphenation and no
// justification, so that words of the help are never broken and keep their spacing.
QString roff_page_start(const QString &name, const QString &date, const QString &version);

// A help text split at the end of its usage lines.
struct HelpParts
{
    // The usage lines without "Usage: ", their continuation lines indented under the first.
    QStringList usage;
    QString rest; // everything after the usage lines
};

HelpParts split_usage(const QString &help);

// `text` as roff prints it literally: backslashes, minus signs and quotes escaped, and a
// line never begins with a control character.
QString roff_escaped(const QString &text);

// Lines printed as they are, without filling.
QString roff_unfilled(const QStringList &lines);

// Help text as the body of a section: each two-column entry ("  --output <DIR>  The
// folder ...", its description's continuation lines included) a tagged paragraph, an
// empty line a new paragraph, the other lines filled text.
QString roff_body(const QString &help);

// The first column of each two-column entry of `help` ("export" of "  export  each ...").
QStringList entry_terms(const QString &help);
