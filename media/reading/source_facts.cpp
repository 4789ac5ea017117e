#include "media/reading/source_facts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList FIELD_ORDERS = {QStringLiteral("progressive"),
                                  QStringLiteral("top first"),
                                  QStringLiteral("bottom first"),
                                  QStringLiteral("top coded first (swapped)"),
                                  QStringLiteral("bottom coded first (swapped)")};

// `text` split at the commas outside parentheses and brackets.
QStringList top_level_fields(const QString &text)
{
    QStringList fields{QString()};
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        if (c == u',' && depth == 0)
            fields << QString();
        else
            fields.last() += c;
    }
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

QString tag(const QString &name)
{
    return name == QLatin1String("unknown") ? QString() : name;
}

// "yuv420p10le(tv, bt2020nc/bt2020/arib-std-b67, progressive)": the format, then the range,
// the colours (one name when all three agree) and the field order, each only when known.
void read_pixels(const QString &field, PictureFacts &facts)
{
    const qsizetype open = field.indexOf(u'(');
    facts.pixel_format = field.left(open).trimmed();
    if (open < 0 || !field.endsWith(u')'))
        return;
    for (const QString &item : field.mid(open + 1, field.size() - open - 2).split(u',')) {
        const QString value = item.trimmed();
        if (value == QLatin1String("tv") || value == QLatin1String("pc")) {
            facts.range = value;
        } else if (!value.isEmpty() && !FIELD_ORDERS.contains(value)) {
            const QStringList colours = value.split(u'/');
            facts.matrix = tag(colours.value(0));
            facts.primaries = tag(colours.value(colours.size() == 3 ? 1 : 0));
            facts.transfer = tag(colours.value(colours.size() == 3 ? 2 : 0));
        }
    }
}

void read_size(const QStringList &fields, PictureFacts &facts)
{
    static const QRegularExpression size(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})(\\s|$)"));
    for (const QString &field : fields) {
        const QRegularExpressionMatch match = size.match(field);
        if (match.hasMatch()) {
            facts.width = match.captured(1).toInt();
            facts.height = match.captured(2).toInt();
            return;
        }
    }
}

// "aac (LC), 48000 Hz, 5.1, fltp, 256 kb/s": the layout follows the sample rate.
QString sound_layout(const QString &description)
{
    const QStringList fields = top_level_fields(description);
    for (qsizetype i = 1; i + 1 < fields.size(); ++i) {
        if (fields[i].endsWith(QLatin1String(" Hz")))
            return fields[i + 1];
    }
    return {};
}

PictureFacts picture_facts(const QString &description)
{
    const QStringList fields = top_level_fields(description);
    PictureFacts facts;
    if (fields.size() > 1)
        read_pixels(fields[1], facts);
    read_size(fields.mid(2), facts);
    return facts;
}

} // namespace

SourceFacts source_facts(const QString &ffmpeg_messages)
{
    static const QRegularExpression stream(
        QStringLiteral("^\\s*Stream #0:[0-9]+[^:]*: (Video|Audio): (.*)$"));
    SourceFacts facts;
    bool picture_found = false;
    bool in_input = false;
    for (const QString &line : ffmpeg_messages.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("Input #")))
            in_input = trimmed.startsWith(QLatin1String("Input #0,"));
        else if (trimmed.startsWith(QLatin1String("Output #")) ||
                 trimmed.startsWith(QLatin1String("Stream mapping:")))
            in_input = false;
        const QRegularExpressionMatch match =
            in_input ? stream.match(trimmed) : QRegularExpressionMatch();
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == QLatin1String("Audio")) {
            if (!facts.has_sound)
                facts.sound_layout = sound_layout(match.captured(2));
            facts.has_sound = true;
        } else if (!picture_found && !match.captured(2).contains(QLatin1String("(attached pic)"))) {
            facts.picture = picture_facts(match.captured(2));
            picture_found = true;
        }
    }
    return facts;
}
