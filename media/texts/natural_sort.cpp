#include "media/texts/natural_sort.h"

#include <QFileInfo>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace {

// Full Unicode case folding ("ß" becomes "ss"), which Qt's own folding does not do.
std::u32string folded(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    // Full folding grows a text by at most three times.
    std::u16string target(static_cast<size_t>(text.size()) * 3, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(target.data(),
                                         static_cast<int32_t>(target.size()),
                                         source,
                                         static_cast<int32_t>(text.size()),
                                         U_FOLD_CASE_DEFAULT,
                                         &error);
    if (U_FAILURE(error))
        return text.toStdU32String();
    return QString::fromUtf16(target.data(), length).toStdU32String();
}

bool is_decimal_digit(char32_t c)
{
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

// The digits of a run as ASCII, without leading zeros.
WholeNumber number_of(const std::u32string &run)
{
    std::string digits;
    for (const char32_t c : run) {
        const int value = u_charDigitValue(static_cast<UChar32>(c));
        if (digits.empty() && value == 0)
            continue;
        digits.push_back(static_cast<char>('0' + value));
    }
    return {digits};
}

} // namespace

std::strong_ordering WholeNumber::operator<=>(const WholeNumber &other) const
{
    if (const auto by_length = digits.size() <=> other.digits.size(); by_length != 0)
        return by_length;
    return digits <=> other.digits;
}

NaturalSortKey natural_key(const QString &path)
{
    const std::u32string name = QFileInfo(path).fileName().toStdU32String();
    NaturalSortKey key;
    size_t start = 0;
    while (true) {
        size_t digits_at = start;
        while (digits_at < name.size() && !is_decimal_digit(name[digits_at]))
            ++digits_at;
        const std::u32string text = name.substr(start, digits_at - start);
        key.items.emplace_back(folded(QString::fromStdU32String(text)));
        if (digits_at == name.size())
            return key;
        size_t end = digits_at;
        while (end < name.size() && is_decimal_digit(name[end]))
            ++end;
        key.items.emplace_back(number_of(name.substr(digits_at, end - digits_at)));
        start = end;
    }
}

QStringList natural_order(const QStringList &paths)
{
    std::vector<std::pair<NaturalSortKey, QString>> keyed;
    keyed.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths)
        keyed.emplace_back(natural_key(path), path);
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList sorted;
    for (const auto &entry : keyed)
        sorted << entry.second;
    return sorted;
}
