#include "media/outputs/mp4_boxes.h"

#include <QtEndian>

#include <algorithm>

namespace {

struct Box
{
    QByteArray type;
    qint64 payload = 0; // where the box's contents begin, after its header
    qint64 end = 0;
};

using Visit = std::function<std::optional<OutputDefect>(const Box &)>;

// Calls `visit` for each box that tiles [begin, end). A box that runs past `end` gives
// `overrun`: Truncated for the file itself, BadBoxSize inside a parent box.
std::optional<OutputDefect>
walk(const ReadAt &read, qint64 begin, qint64 end, OutputDefect overrun, const Visit &visit)
{
    for (qint64 at = begin; at < end;) {
        const qint64 left = end - at;
        const QByteArray head = read(at, std::min<qint64>(16, left));
        if (head.size() < 8)
            return overrun;
        quint64 size = qFromBigEndian<quint32>(head.constData());
        qint64 header = 8;
        if (size == 1) {
            if (head.size() < 16)
                return overrun;
            size = qFromBigEndian<quint64>(head.constData() + 8);
            header = 16;
        } else if (size == 0) {
            size = static_cast<quint64>(left);
        }
        if (size < static_cast<quint64>(header))
            return OutputDefect::BadBoxSize;
        if (size > static_cast<quint64>(left))
            return overrun;
        const Box box{head.mid(4, 4), at + header, at + static_cast<qint64>(size)};
        if (const auto defect = visit(box))
            return defect;
        at = box.end;
    }
    return std::nullopt;
}

std::optional<OutputDefect> children(const ReadAt &read, const Box &parent, const Visit &visit)
{
    return walk(read, parent.payload, parent.end, OutputDefect::BadBoxSize, visit);
}

// The four bytes at `offset` in the contents of a full box (after version and flags).
std::optional<QByteArray> field(const ReadAt &read, const Box &box, qint64 offset)
{
    if (box.end - box.payload < offset + 4)
        return std::nullopt;
    QByteArray value = read(box.payload + offset, 4);
    if (value.size() < 4)
        return std::nullopt;
    return value;
}

// "stsz" and "stz2" both hold the sample count at the same place.
std::optional<OutputDefect> read_samples(const ReadAt &read, const Box &stbl, Mp4Track &track)
{
    return children(read, stbl, [&](const Box &box) -> std::optional<OutputDefect> {
        if (box.type != "stsz" && box.type != "stz2")
            return std::nullopt;
        const std::optional<QByteArray> count = field(read, box, 8);
        if (!count)
            return OutputDefect::BadBoxSize;
        track.samples = qFromBigEndian<quint32>(count->constData());
        return std::nullopt;
    });
}

// "mdhd": version 0 holds 32-bit times, the timescale and a 32-bit duration; version 1
// 64-bit times, the timescale and a 64-bit duration.
std::optional<OutputDefect> read_length(const ReadAt &read, const Box &mdhd, Mp4Track &track)
{
    const QByteArray version = read(mdhd.payload, 1);
    const bool wide = version.size() == 1 && version.at(0) == 1;
    const qint64 timescale_at = wide ? 20 : 12;
    const qint64 length = timescale_at + 4 + (wide ? 8 : 4);
    if (mdhd.end - mdhd.payload < length)
        return OutputDefect::BadBoxSize;
    const QByteArray fields = read(mdhd.payload + timescale_at, length - timescale_at);
    if (fields.size() < length - timescale_at)
        return OutputDefect::BadBoxSize;
    track.timescale = qFromBigEndian<quint32>(fields.constData());
    track.duration = wide ? qFromBigEndian<quint64>(fields.constData() + 4)
                          : qFromBigEndian<quint32>(fields.constData() + 4);
    return std::nullopt;
}

std::optional<OutputDefect> read_media(const ReadAt &read, const Box &mdia, Mp4Track &track)
{
    return children(read, mdia, [&](const Box &box) -> std::optional<OutputDefect> {
        if (box.type == "mdhd")
            return read_length(read, box, track);
        if (box.type == "hdlr") {
            const std::optional<QByteArray> handler = field(read, box, 8);
            if (!handler)
                return OutputDefect::BadBoxSize;
            track.handler = *handler;
        } else if (box.type == "minf") {
            return children(read, box, [&](const Box &inner) -> std::optional<OutputDefect> {
                return inner.type == "stbl" ? read_samples(read, inner, track) : std::nullopt;
            });
        }
        return std::nullopt;
    });
}

std::optional<OutputDefect> read_index(const ReadAt &read, const Box &moov, Mp4Layout &layout)
{
    return children(read, moov, [&](const Box &trak) -> std::optional<OutputDefect> {
        if (trak.type != "trak")
            return std::nullopt;
        Mp4Track track;
        const auto defect = children(read, trak, [&](const Box &box) {
            return box.type == "mdia" ? read_media(read, box, track) : std::nullopt;
        });
        layout.tracks << track;
        return defect;
    });
}

} // namespace

bool Mp4Layout::has_track_with_samples(const QByteArray &handler) const
{
    return std::any_of(tracks.begin(), tracks.end(), [&handler](const Mp4Track &track) {
        return track.handler == handler && track.samples > 0;
    });
}

std::optional<Mp4Track> Mp4Layout::picture_track() const
{
    for (const Mp4Track &track : tracks) {
        if (track.handler == "vide" && track.samples > 0)
            return track;
    }
    return std::nullopt;
}

std::optional<double> Mp4Layout::picture_seconds() const
{
    const std::optional<Mp4Track> track = picture_track();
    if (!track || track->timescale == 0)
        return std::nullopt;
    return static_cast<double>(track->duration) / track->timescale;
}

Mp4Layout mp4_layout(qint64 size, const ReadAt &read)
{
    Mp4Layout layout;
    layout.defect = walk(read, 0, size, OutputDefect::Truncated, [&](const Box &box) {
        if (box.type == "mdat")
            layout.has_media_data = true;
        if (box.type != "moov")
            return std::optional<OutputDefect>();
        layout.has_index = true;
        return read_index(read, box, layout);
    });
    return layout;
}
