#include "media/reading/subtitle_text.h"

#include <QRegularExpression>

namespace {

QString without_tags(const QString &line)
{
    // A tag begins with a letter, a '/' or a digit (a WebVTT timestamp) and has its '>'.
    static const QRegularExpression tag(QStringLiteral("<[/A-Za-z0-9][^<>]*>|\\{\\\\[^{}]*\\}"));
    return QString(line).remove(tag);
}

QString character_of(const QString &reference)
{
    static const QList<std::pair<QString, QString>> named{
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QString(QChar(0x00A0))},
        {QStringLiteral("lrm"), QString(QChar(0x200E))},
        {QStringLiteral("rlm"), QString(QChar(0x200F))}};
    for (const auto &[name, character] : named) {
        if (reference == name)
            return character;
    }
    bool read = false;
    const uint code = reference.startsWith(u"#x", Qt::CaseInsensitive)
                          ? reference.sliced(2).toUInt(&read, 16)
                      : reference.startsWith(u'#') ? reference.sliced(1).toUInt(&read, 10)
                                                   : 0;
    const bool character =
        read && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return character ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1) : QString();
}

QString with_references_read(const QString &line)
{
    static const QRegularExpression reference(
        QStringLiteral("&([A-Za-z]+|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    QString read;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : reference.globalMatch(line)) {
        const QString character = character_of(match.captured(1));
        read += line.sliced(from, match.capturedStart() - from);
        read += character.isEmpty() ? match.captured() : character;
        from = match.capturedEnd();
    }
    return read + line.sliced(from);
}

template <typename Read>
QString cue_text(const QStringList &lines, Read read)
{
    QStringList kept;
    for (const QString &line : lines) {
        const QString text = read(without_tags(line)).trimmed();
        if (!text.isEmpty())
            kept << text;
    }
    return kept.join(u'\n');
}

} // namespace

QString srt_cue_text(const QStringList &lines)
{
    return cue_text(lines, [](const QString &line) { return line; });
}

QString webvtt_cue_text(const QStringList &lines)
{
    return cue_text(lines, with_references_read);
}
