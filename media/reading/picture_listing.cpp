#include "media/reading/picture_listing.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <limits>

namespace {

// "#tb 0: 1/1000": the units of stream 0's times.
std::optional<double> time_base_in_line(const QString &line)
{
    static const QRegularExpression base(QStringLiteral(R"(^#tb 0: (\d{1,9})/(\d{1,9})\s*$)"));
    const QRegularExpressionMatch match = base.match(line);
    const double denominator = match.hasMatch() ? match.captured(2).toDouble() : 0;
    if (!(denominator > 0))
        return std::nullopt;
    return match.captured(1).toDouble() / denominator;
}

// The presentation time and length of the packet of stream 0 on `line`, in its units; a
// packet without a time (FFmpeg prints its "no time" as the lowest 64-bit number) is none.
struct Packet
{
    qint64 time = 0;
    qint64 length = 0;
};

std::optional<Packet> packet_in_line(const QString &line)
{
    static const QRegularExpression packet(QStringLiteral(R"(^0,\s*-?\d+,\s*(-?\d+),\s*(\d+),)"));
    const QRegularExpressionMatch match = packet.match(line);
    bool time_read = false;
    const qint64 time = match.hasMatch() ? match.captured(1).toLongLong(&time_read) : 0;
    if (!time_read || time == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Packet{time, match.captured(2).toLongLong()};
}

} // namespace

QStringList picture_listing_arguments()
{
    return {QStringLiteral("-map"),
            QStringLiteral("0:V:0"),
            QStringLiteral("-c"),
            QStringLiteral("copy"),
            QStringLiteral("-f"),
            QStringLiteral("framecrc"),
            QStringLiteral("pipe:1")};
}

std::optional<PictureSpan> picture_span(QByteArrayView listing)
{
    std::optional<double> unit;
    QList<Packet> packets;
    qint64 longest = 0;
    for (const QByteArray &line : QByteArray(listing.data(), listing.size()).split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (!unit)
            unit = time_base_in_line(text);
        if (const std::optional<Packet> packet = packet_in_line(text)) {
            packets << *packet;
            longest = std::max(longest, packet->length);
        }
    }
    if (!unit || packets.isEmpty())
        return std::nullopt;
    // In seconds, so that no sum of two times in the stream's units can overflow.
    const double first = static_cast<double>(packets.first().time) * *unit;
    PictureSpan span{first, first};
    for (const Packet &packet : packets) {
        const double time = static_cast<double>(packet.time) * *unit;
        span.first = std::min(span.first, time);
        span.end = std::max(
            span.end,
            time + static_cast<double>(packet.length > 0 ? packet.length : longest) * *unit);
    }
    return span;
}
