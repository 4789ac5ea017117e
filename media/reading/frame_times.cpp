#include "media/reading/frame_times.h"

#include "media/plans/trim_range.h"
#include "media/running/ffmpeg_command.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ten seconds of packets before the moment hold two keyframes of every usual GOP.
constexpr double LONGEST_LOOK_BACK = 10;
// The packets after the moment: enough to show the reading went past it.
constexpr double LOOK_AHEAD = 1;
// Times printed with six decimals and rounded from the time base may differ by this much.
constexpr double TIME_SLACK = 1e-6;
// Exact times read from the packets meet within a millisecond.
constexpr double KNOWN_TOLERANCE = 1e-3;
// When the rate is not known either, a frame of 10 fps.
constexpr double UNKNOWN_FRAME = 0.1;
// How far before the keyframe it should reach an untrusted seek is aimed: such a seek may
// land just past the first keyframe after its aim, which is then the one wanted or earlier.
constexpr double UNTRUSTED_MARGIN = 0.5;

// Demuxers whose seek finds its frame in the container's own index.
const QStringList TRUSTED_SEEKS = {QStringLiteral("mov"), QStringLiteral("matroska")};

double look_back(double frame_rate)
{
    if (!(frame_rate > 0))
        return LONGEST_LOOK_BACK;
    // Half the packets read go back from the moment; the rest is room for the second after it
    // and for the GOP a copy begins with, from its keyframe before the reading's start.
    return std::min(LONGEST_LOOK_BACK, FRAME_TIMES_PACKETS / 2.0 / frame_rate);
}

bool trusted(const QString &demuxers)
{
    const QStringList names = demuxers.split(u',');
    return std::any_of(TRUSTED_SEEKS.begin(), TRUSTED_SEEKS.end(), [&](const QString &name) {
        return names.contains(name);
    });
}

// "0, dts, pts, duration, size, 0xcrc[, F=0xflags][, S=…]": a keyframe unless flags say not.
bool key_packet(const QString &rest)
{
    static const QRegularExpression flags(QStringLiteral(", F=0x([0-9A-Fa-f]+)"));
    const QRegularExpressionMatch match = flags.match(rest);
    return !match.hasMatch() || (match.captured(1).toUInt(nullptr, 16) & 1) != 0;
}

// What the lines hold, before it is known whether they hold enough.
struct PrintedPackets
{
    std::optional<double> start;
    std::optional<double> base;
    QString demuxers;
    QList<std::pair<qint64, bool>> packets; // pts in the time base, keyframe
};

void read_line(const QString &line, PrintedPackets &read)
{
    static const QRegularExpression input(QStringLiteral("^Input #0, ([^ ]+), from "));
    static const QRegularExpression start(
        QStringLiteral("^\\s*Duration: .*, start: (-?[0-9]+(?:\\.[0-9]+)?)"));
    static const QRegularExpression base(QStringLiteral("^#tb 0: ([0-9]+)/([0-9]+)$"));
    static const QRegularExpression packet(QStringLiteral(
        "^0,\\s*-?[0-9]+,\\s*(-?[0-9]+),\\s*-?[0-9]+,\\s*[0-9]+,\\s*0x[0-9a-fA-F]+(.*)$"));
    if (const auto named = input.match(line); named.hasMatch() && read.demuxers.isEmpty()) {
        read.demuxers = named.captured(1);
    } else if (const auto started = start.match(line); started.hasMatch() && !read.start) {
        read.start = started.captured(1).toDouble();
    } else if (const auto based = base.match(line); based.hasMatch()) {
        const double denominator = based.captured(2).toDouble();
        if (denominator > 0)
            read.base = based.captured(1).toDouble() / denominator;
    } else if (const auto timed = packet.match(line); timed.hasMatch()) {
        bool number = false;
        const qint64 pts = timed.captured(1).toLongLong(&number);
        // FFmpeg prints a packet without a time as the lowest 64-bit number.
        if (number && pts != std::numeric_limits<qint64>::min())
            read.packets.append({pts, key_packet(timed.captured(2))});
    }
}

} // namespace

QStringList frame_times_arguments(const QString &video, double seconds, double frame_rate)
{
    if (has_picture_ending(video))
        return {};
    const double from = std::max(0.0, seconds - look_back(frame_rate));
    // Read before the input, "-t" counts from where the reading starts.
    const QStringList range =
        trim_input_arguments({.start = from, .end = seconds + LOOK_AHEAD}, video);
    return ffmpeg_arguments(QStringList{QStringLiteral("-hide_banner")} + range +
                            video_input(video) +
                            QStringList{QStringLiteral("-map"),
                                        QStringLiteral("0:V:0"),
                                        QStringLiteral("-c"),
                                        QStringLiteral("copy"),
                                        QStringLiteral("-copyts"),
                                        QStringLiteral("-copyinkf"),
                                        QStringLiteral("-frames:v"),
                                        QString::number(FRAME_TIMES_PACKETS),
                                        QStringLiteral("-f"),
                                        QStringLiteral("framecrc"),
                                        QStringLiteral("pipe:2")});
}

namespace {

std::optional<FrameTimes> times_of(const PrintedPackets &read, bool cut_short)
{
    if (!read.start || !read.base || !std::isfinite(*read.start) || read.packets.isEmpty())
        return std::nullopt;
    FrameTimes times{.frames = {},
                     .keyframes = {},
                     .seek_trusted = trusted(read.demuxers),
                     .cut_short = cut_short,
                     .origin = *read.start};
    for (const auto &[pts, key] : read.packets) {
        const double time = static_cast<double>(pts) * *read.base - *read.start;
        // A time base of huge numbers gives no time at all.
        if (!std::isfinite(time))
            continue;
        times.frames << time;
        if (key)
            times.keyframes << time;
    }
    if (times.frames.isEmpty())
        return std::nullopt;
    std::sort(times.frames.begin(), times.frames.end());
    std::sort(times.keyframes.begin(), times.keyframes.end());
    return times;
}

// The presentation time of the packet on a listing's line "0, dts, pts, …", in the stream's
// units; nothing for any other line.
std::optional<qint64> listed_pts(QByteArrayView line)
{
    if (!line.startsWith("0,"))
        return std::nullopt;
    const qsizetype second = line.indexOf(',', 2);
    const qsizetype third = second < 0 ? -1 : line.indexOf(',', second + 1);
    if (third < 0)
        return std::nullopt;
    bool number = false;
    const qint64 pts = line.sliced(second + 1, third - second - 1).trimmed().toLongLong(&number);
    return number ? std::optional(pts) : std::nullopt;
}

} // namespace

std::optional<FrameTimes> read_frame_times(const QString &printed)
{
    PrintedPackets read;
    for (const QString &line : printed.split(u'\n'))
        read_line(line.trimmed(), read);
    return times_of(read, read.packets.size() >= FRAME_TIMES_PACKETS);
}

std::optional<FrameTimes>
frame_times_in_listing(const QString &messages, QByteArrayView listing, double seconds)
{
    PrintedPackets read;
    for (const QString &line : messages.split(u'\n')) {
        // The description alone: packets come from the listing.
        if (!line.startsWith(u'0') && !line.startsWith(u'#'))
            read_line(line.trimmed(), read);
    }
    if (!read.start)
        return std::nullopt;
    // As far back as an untrusted seek's fallback reaches, and as far ahead as a reading.
    const double from = seconds - 2 * LONGEST_LOOK_BACK;
    const double to = seconds + LOOK_AHEAD;
    qsizetype at = 0;
    while (at < listing.size()) {
        qsizetype end = listing.indexOf('\n', at);
        if (end < 0)
            end = listing.size();
        const QByteArrayView line = listing.sliced(at, end - at);
        at = end + 1;
        if (line.startsWith("#tb 0:")) {
            read_line(QString::fromLatin1(line).trimmed(), read);
            continue;
        }
        const std::optional<qint64> pts = listed_pts(line);
        if (!pts || !read.base)
            continue;
        const double time = static_cast<double>(*pts) * *read.base - *read.start;
        if (time >= from - TIME_SLACK && time <= to + TIME_SLACK)
            read_line(QString::fromLatin1(line).trimmed(), read);
    }
    // The whole clip was listed: nothing was cut short.
    return times_of(read, false);
}

namespace {

// The last of `times` (in order) at or before `seconds`.
std::optional<double> last_up_to(const QList<double> &times, double seconds, int back = 0)
{
    const auto after =
        std::upper_bound(times.begin(), times.end(), seconds + TIME_SLACK) - times.begin();
    if (after - 1 - back < 0)
        return std::nullopt;
    return times[after - 1 - back];
}

// The frame shown at `seconds`, when the frames read reach it: one at or before it, and
// one after it unless the reading ended at the clip's end.
std::optional<double> frame_shown(const FrameTimes &times, double seconds)
{
    const std::optional<double> shown = last_up_to(times.frames, seconds);
    const bool past = times.frames.last() > seconds + TIME_SLACK;
    if (!shown || (!past && times.cut_short))
        return std::nullopt;
    return shown;
}

} // namespace

FrameSeek frame_seek(const std::optional<FrameTimes> &times, double seconds, double frame_rate)
{
    const std::optional<double> shown = times ? frame_shown(*times, seconds) : std::nullopt;
    if (!shown) {
        const double frame = frame_shown_at(seconds, frame_rate);
        const double tolerance = frame_rate > 0 ? 1 / frame_rate + KNOWN_TOLERANCE : UNKNOWN_FRAME;
        return {.frame = frame, .input = frame, .tolerance = tolerance};
    }
    if (times->seek_trusted)
        return {.frame = *shown, .input = *shown, .tolerance = KNOWN_TOLERANCE};
    // Aimed before the keyframe before the one at the frame, the seek lands at most just past
    // that earlier keyframe. When the reading held fewer keyframes (GOPs longer than it), the
    // earlier one is taken to be within two readings' length; the check of the first frame
    // tells when it was not.
    const std::optional<double> earlier = last_up_to(times->keyframes, *shown, 1);
    const double aim =
        earlier ? *earlier - UNTRUSTED_MARGIN
                : last_up_to(times->keyframes, *shown).value_or(*shown) - 2 * LONGEST_LOOK_BACK;
    const double input = std::max(0.0, aim);
    return {.frame = *shown, .input = input, .tolerance = KNOWN_TOLERANCE, .origin = times->origin};
}
