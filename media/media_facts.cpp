#include "media/media_facts.h"

#include "media/ffmpeg_progress.h"

#include <QRegularExpression>
#include <QString>

namespace {

// "Stream #0:0…: Video: h264 (High) …, 1920x1080 …, 30 fps, 30 tbr, …": the rate before "fps".
const QRegularExpression
    VIDEO_RATE(QStringLiteral(R"(^\s*Stream #0:\d+.*: Video: .*, (\d+(?:\.\d+)?) fps\b)"));

std::optional<double> frame_rate_in_line(QByteArrayView line)
{
    const QString text = QString::fromUtf8(line);
    if (text.contains(QStringLiteral("(attached pic)")))
        return std::nullopt;
    const QRegularExpressionMatch match = VIDEO_RATE.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

} // namespace

MediaFacts media_facts(QByteArrayView messages)
{
    MediaFacts facts;
    LineSplitter lines;
    QList<QByteArray> all = lines.feed(messages);
    all += lines.feed("\n");
    for (const QByteArray &line : all) {
        if (line.startsWith("Output #"))
            break;
        if (!facts.seconds)
            facts.seconds = duration_in_line(line);
        if (!facts.frame_rate)
            facts.frame_rate = frame_rate_in_line(line);
    }
    facts.source = source_facts(QString::fromUtf8(messages));
    facts.unopened = unopened_input(QString::fromUtf8(messages));
    return facts;
}
