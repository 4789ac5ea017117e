#pragma once

#include <QString>
#include <QStringList>

#include <compare>
#include <string>
#include <variant>
#include <vector>

// A whole number of any size, held as its decimal digits without leading zeros, so that
// numbers of any length compare exactly: a shorter one is smaller, equal lengths compare
// digit by digit.
struct WholeNumber
{
    std::string digits;
    std::strong_ordering operator<=>(const WholeNumber &other) const;
    bool operator==(const WholeNumber &other) const = default;
};

// The key by which pictures are ordered: text, number, text, …, text, always beginning and
// ending with a (possibly empty) text. Text items are case-folded and held as code points,
// so that they compare in code point order; items compare one by one, and a key that runs
// out first while equal so far comes first.
struct NaturalSortKey
{
    using Item = std::variant<std::u32string, WholeNumber>;
    std::vector<Item> items;
    auto operator<=>(const NaturalSortKey &other) const = default;
};

// The key of the file name of `path` (its last component, extension included).
NaturalSortKey natural_key(const QString &path);

// `paths` sorted stably by natural_key: paths with equal keys keep their order.
QStringList natural_order(const QStringList &paths);
