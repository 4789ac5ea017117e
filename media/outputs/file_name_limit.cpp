#include "media/outputs/file_name_limit.h"

#include <QTextBoundaryFinder>

namespace {

// Qt 6.4's grapheme boundaries fall between the halves of surrogate pairs in text that also
// holds an Indic letter; such a cut would leave half a character behind.
bool splits_pair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() &&
           text.at(at).isLowSurrogate();
}

// The longest prefix of `text` that ends on a boundary of `kind` and is at most `room` long.
QString longest_prefix(const QString &text,
                       QTextBoundaryFinder::BoundaryType kind,
                       qsizetype room,
                       NameEncoding encoding)
{
    QTextBoundaryFinder boundaries(kind, text);
    qsizetype kept = 0;
    qsizetype used = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0;
         next = boundaries.toNextBoundary()) {
        if (splits_pair(text, next))
            continue;
        used += name_length(text.mid(kept, next - kept), encoding);
        if (used > room)
            break;
        kept = next;
    }
    return text.left(kept);
}

// Code point boundaries: a surrogate pair is never split.
QString longest_code_point_prefix(const QString &text, qsizetype room, NameEncoding encoding)
{
    qsizetype kept = 0;
    qsizetype used = 0;
    while (kept < text.size()) {
        const qsizetype width = splits_pair(text, kept + 1) ? 2 : 1;
        used += name_length(text.mid(kept, width), encoding);
        if (used > room)
            break;
        kept += width;
    }
    return text.left(kept);
}

} // namespace

NameEncoding native_name_encoding()
{
#ifdef Q_OS_WIN
    return NameEncoding::Utf16Units;
#else
    return NameEncoding::Utf8Bytes;
#endif
}

qsizetype name_length(const QString &name, NameEncoding encoding)
{
    return encoding == NameEncoding::Utf16Units ? name.size() : name.toUtf8().size();
}

QString stem_fitting(const QString &stem, const QString &tail, NameEncoding encoding)
{
    const qsizetype room = FILE_NAME_LIMIT - TEMPORARY_NAME_RESERVE - name_length(tail, encoding);
    if (room <= 0)
        return {};
    if (name_length(stem, encoding) <= room)
        return stem;
    const QString cut = longest_prefix(stem, QTextBoundaryFinder::Grapheme, room, encoding);
    return cut.isEmpty() ? longest_code_point_prefix(stem, room, encoding) : cut;
}
