#include "media/reading/media_facts.h"

#include "media/reading/picture_listing.h"
#include "media/running/ffmpeg_progress.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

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

// "Duration: 00:00:15.00, start: 4.977000, bitrate: …": the time the input starts at.
std::optional<double> start_in_line(QByteArrayView line)
{
    static const QRegularExpression START(
        QStringLiteral(R"(^\s*Duration: .*, start: (-?\d{1,12}(?:\.\d{1,9})?))"));
    const QRegularExpressionMatch match = START.match(QString::fromUtf8(line));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

// Where the listed picture ends after the input's `start`; its first frame stands for the
// start when none is stated.
std::optional<double> picture_seconds(QByteArrayView listing, std::optional<double> start)
{
    const std::optional<PictureSpan> span = picture_span(listing);
    if (!span)
        return std::nullopt;
    return std::max(0.0, span->end - start.value_or(span->first));
}

} // namespace

MediaFacts media_facts(QByteArrayView messages, QByteArrayView listing)
{
    MediaFacts facts;
    std::optional<double> start;
    LineSplitter lines;
    QList<QByteArray> all = lines.feed(messages);
    all += lines.feed("\n");
    for (const QByteArray &line : all) {
        if (line.startsWith("Output #"))
            break;
        if (!facts.seconds)
            facts.seconds = duration_in_line(line);
        if (!start)
            start = start_in_line(line);
        if (!facts.frame_rate)
            facts.frame_rate = frame_rate_in_line(line);
    }
    if (const std::optional<double> picture = picture_seconds(listing, start))
        facts.seconds = picture;
    facts.source = source_facts(QString::fromUtf8(messages));
    facts.unopened = unopened_input(QString::fromUtf8(messages));
    return facts;
}
