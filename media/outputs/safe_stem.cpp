#include "media/outputs/safe_stem.h"

#include <QList>

#include <unicode/uchar.h>

namespace {

// The last component of `path`. Both "/" and "\" separate, so a Windows path gives the same
// stem wherever the program runs; a trailing separator does not make the name empty.
QString file_name(QString path)
{
    const auto is_separator = [](QChar c) { return c == u'/' || c == u'\\'; };
    while (!path.isEmpty() && is_separator(path.back()))
        path.chop(1);
    qsizetype start = path.size();
    while (start > 0 && !is_separator(path.at(start - 1)))
        --start;
    return path.mid(start);
}

QString without_extension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && dot < name.size() - 1 ? name.left(dot) : name;
}

bool is_kept(char32_t code_point)
{
    if (code_point == U' ' || code_point == U'-' || code_point == U'_')
        return true;
    const UChar32 c = static_cast<UChar32>(code_point);
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return u_getNumericValue(c) != U_NO_NUMERIC_VALUE;
    }
}

} // namespace

QString safe_stem(const QString &path)
{
    const QString stem = path.isEmpty() ? DEFAULT_STEM : without_extension(file_name(path));
    QString kept;
    // Code points, not UTF-16 units: a character outside the Basic Multilingual Plane is
    // judged once, as a whole.
    for (const uint unit : stem.toUcs4()) {
        const char32_t code_point = unit;
        if (is_kept(code_point))
            kept += QString::fromUcs4(&code_point, 1);
    }
    kept = kept.trimmed();
    kept.replace(u' ', u'_');
    return kept.isEmpty() ? DEFAULT_STEM : kept;
}
