#pragma once

#include <QList>
#include <QString>

// A stretch of a text, in UTF-16 units.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool operator==(const TextSpan &) const = default;
};

// The web addresses in `text`, in order. An address is
// - "http://" or "https://" (any case), then a host name with a top-level domain of letters;
// - "www." (any case), then such a host name;
// - a bare host name whose top-level domain is lower case and either one of a few common
//   generic ones (com, org, net, …) or any two letters (the country domains);
// each optionally followed by ":port" and by a path, query or fragment up to white space.
// A host name is labels of letters and digits of any script, with hyphens inside them.
// An address starts only where a word could: not after a letter, digit, mark, "@" (a mail
// address), "#" (a hashtag), "$", ".", "_", "-" or "/" (so "ftp://host" is not one); it
// ends before trailing punctuation (. , : ; ! ? quotes) and before a ")" it did not open.
QList<TextSpan> web_addresses(const QString &text);
