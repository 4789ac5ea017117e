#include "media/reading/mp4_index.h"

#include "media/reading/h264_parameters.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// An index larger than this is left to the probe (an hour at 60 fps holds some 5 MB).
constexpr qint64 LARGEST_INDEX = qint64{64} * 1024 * 1024;

bool is(QByteArrayView four, const char *type)
{
    return four.size() >= 4 && std::memcmp(four.data(), type, 4) == 0;
}

quint64 u32(QByteArrayView data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.data() + at);
}

quint64 u64(QByteArrayView data, qsizetype at)
{
    return qFromBigEndian<quint64>(data.data() + at);
}

// The contents of the boxes of `type` that tile `data`, in order; nothing when they do not
// tile it.
std::optional<QList<QByteArrayView>> boxes(QByteArrayView data, const char *type)
{
    QList<QByteArrayView> found;
    for (qsizetype at = 0; at < data.size();) {
        if (data.size() - at < 8)
            return std::nullopt;
        quint64 size = u32(data, at);
        qsizetype header = 8;
        if (size == 1) {
            if (data.size() - at < 16)
                return std::nullopt;
            size = u64(data, at + 8);
            header = 16;
        } else if (size == 0) {
            size = static_cast<quint64>(data.size() - at);
        }
        if (size < static_cast<quint64>(header) || size > static_cast<quint64>(data.size() - at))
            return std::nullopt;
        if (is(data.sliced(at + 4, 4), type))
            found << data.sliced(at + header, static_cast<qsizetype>(size) - header);
        at += static_cast<qsizetype>(size);
    }
    return found;
}

// The one box of `type` in `data`; nothing when there is none or more.
std::optional<QByteArrayView> box(QByteArrayView data, const char *type)
{
    const auto found = boxes(data, type);
    if (!found || found->size() != 1)
        return std::nullopt;
    return found->first();
}

std::optional<QByteArrayView> path(QByteArrayView data, std::initializer_list<const char *> types)
{
    std::optional<QByteArrayView> at = data;
    for (const char *type : types) {
        at = box(*at, type);
        if (!at)
            return std::nullopt;
    }
    return at;
}

// A track's samples in decoding order, in its own units.
struct Sample
{
    qint64 dts = 0;
    qint64 pts = 0;
    qint64 duration = 0;
    bool key = true;
};

struct Track
{
    QByteArray handler;
    quint32 timescale = 0;
    QList<Sample> samples;
    QByteArrayView entry; // the first sample description, after its size and type
    QByteArray entry_type;
    // The one edit's start in the media, and its length in the movie's units (-1: none).
    qint64 edit_start = 0;
    qint64 edit_length = -1;
};

std::optional<QList<Sample>> decoding_times(QByteArrayView stts)
{
    if (stts.size() < 8)
        return std::nullopt;
    const quint64 entries = u32(stts, 4);
    if (static_cast<quint64>(stts.size()) < 8 + entries * 8)
        return std::nullopt;
    QList<Sample> samples;
    qint64 dts = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const quint64 count = u32(stts, static_cast<qsizetype>(8 + i * 8));
        const auto duration = static_cast<qint64>(u32(stts, static_cast<qsizetype>(12 + i * 8)));
        if (count > 10'000'000 || samples.size() + count > 10'000'000)
            return std::nullopt;
        for (quint64 n = 0; n < count; ++n) {
            samples.append({.dts = dts, .pts = dts, .duration = duration});
            dts += duration;
        }
    }
    return samples;
}

bool add_offsets(QByteArrayView ctts, QList<Sample> &samples)
{
    if (ctts.size() < 8)
        return false;
    const quint64 entries = u32(ctts, 4);
    if (static_cast<quint64>(ctts.size()) < 8 + entries * 8)
        return false;
    qsizetype at = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const quint64 count = u32(ctts, static_cast<qsizetype>(8 + i * 8));
        const auto offset = static_cast<qint32>(u32(ctts, static_cast<qsizetype>(12 + i * 8)));
        // FFmpeg shifts decoding times for negative offsets: left to it.
        if (offset < 0 || count > static_cast<quint64>(samples.size() - at))
            return false;
        for (quint64 n = 0; n < count; ++n)
            samples[at++].pts += offset;
    }
    return at == samples.size();
}

bool mark_keys(QByteArrayView stss, QList<Sample> &samples)
{
    if (stss.size() < 8)
        return false;
    const quint64 entries = u32(stss, 4);
    if (static_cast<quint64>(stss.size()) < 8 + entries * 4)
        return false;
    for (Sample &sample : samples)
        sample.key = false;
    for (quint64 i = 0; i < entries; ++i) {
        const quint64 number = u32(stss, static_cast<qsizetype>(8 + i * 4));
        if (number == 0 || number > static_cast<quint64>(samples.size()))
            return false;
        samples[static_cast<qsizetype>(number - 1)].key = true;
    }
    return true;
}

bool read_samples(QByteArrayView stbl, Track &track)
{
    const auto stts = box(stbl, "stts");
    const auto ctts = boxes(stbl, "ctts");
    const auto stss = boxes(stbl, "stss");
    const auto stps = boxes(stbl, "stps");
    const auto stsd = box(stbl, "stsd");
    if (!stts || !ctts || !stss || !stps || !stsd || ctts->size() > 1 || stss->size() > 1 ||
        !stps->isEmpty() || stsd->size() < 16 || u32(*stsd, 4) != 1)
        return false;
    std::optional<QList<Sample>> samples = decoding_times(*stts);
    if (!samples || (!ctts->isEmpty() && !add_offsets(ctts->first(), *samples)) ||
        (!stss->isEmpty() && !mark_keys(stss->first(), *samples)))
        return false;
    track.samples = *samples;
    const quint64 entry_size = u32(*stsd, 8);
    if (entry_size < 8 || entry_size > static_cast<quint64>(stsd->size() - 8))
        return false;
    track.entry_type = stsd->sliced(12, 4).toByteArray();
    track.entry = stsd->sliced(16, static_cast<qsizetype>(entry_size) - 8);
    return true;
}

bool read_edit(QByteArrayView trak, Track &track)
{
    const auto edts = boxes(trak, "edts");
    if (!edts || edts->size() > 1)
        return false;
    if (edts->isEmpty())
        return true;
    const auto elst = box(edts->first(), "elst");
    if (!elst || elst->size() < 8 || u32(*elst, 4) != 1)
        return false;
    const bool wide = elst->at(0) == 1;
    if (elst->size() < (wide ? 28 : 20))
        return false;
    const auto length = static_cast<qint64>(wide ? u64(*elst, 8) : u32(*elst, 8));
    const auto start =
        static_cast<qint64>(wide ? u64(*elst, 16) : static_cast<qint32>(u32(*elst, 12)));
    const quint64 rate = u32(*elst, wide ? 24 : 16);
    // An empty edit, a dwell or another rate is left to FFmpeg.
    if (start < 0 || rate != 0x10000)
        return false;
    track.edit_start = start;
    track.edit_length = length;
    return true;
}

std::optional<Track> read_track(QByteArrayView trak)
{
    const auto mdia = box(trak, "mdia");
    const auto mdhd = mdia ? box(*mdia, "mdhd") : std::nullopt;
    const auto hdlr = mdia ? box(*mdia, "hdlr") : std::nullopt;
    const auto stbl = mdia ? path(*mdia, {"minf", "stbl"}) : std::nullopt;
    if (!mdhd || !hdlr || !stbl || hdlr->size() < 12 || mdhd->size() < 24)
        return std::nullopt;
    Track track;
    track.handler = hdlr->sliced(8, 4).toByteArray();
    track.timescale = static_cast<quint32>(u32(*mdhd, mdhd->at(0) == 1 ? 20 : 12));
    if (track.timescale == 0 || !read_edit(trak, track) || !read_samples(*stbl, track))
        return std::nullopt;
    return track;
}

// The "colr" box of a visual sample entry: its colour codes, and its range for "nclx".
void read_colr(QByteArrayView colr, std::optional<ColourCodes> &codes, std::optional<bool> &full)
{
    if (colr.size() < 10 || (!is(colr, "nclx") && !is(colr, "nclc")))
        return;
    const auto code = [&](qsizetype at) {
        return static_cast<int>(qFromBigEndian<quint16>(colr.data() + at));
    };
    codes = ColourCodes{.primaries = code(4), .transfer = code(6), .matrix = code(8)};
    if (is(colr, "nclx") && colr.size() >= 11)
        full = (static_cast<quint8>(colr.at(10)) & 0x80) != 0;
}

// A visual sample entry holds 78 bytes of its own before its boxes.
std::optional<PictureFacts> picture_of(const Track &track)
{
    if (track.entry_type != "avc1" || track.entry.size() < 78)
        return std::nullopt;
    const QByteArrayView children = track.entry.sliced(78);
    const auto avcc = box(children, "avcC");
    const auto colrs = boxes(children, "colr");
    const std::optional<H264Parameters> parameters = avcc ? h264_parameters(*avcc) : std::nullopt;
    if (!parameters || !colrs || colrs->size() > 1)
        return std::nullopt;
    std::optional<ColourCodes> codes;
    std::optional<bool> full;
    if (!colrs->isEmpty())
        read_colr(colrs->first(), codes, full);
    return h264_picture_facts(*parameters, codes, full);
}

// The length of a descriptor of an "esds" box at `at` (after its tag), which moves past it.
std::optional<quint32> descriptor_length(QByteArrayView esds, qsizetype &at)
{
    quint32 length = 0;
    for (int i = 0; i < 4 && at < esds.size(); ++i) {
        const auto byte = static_cast<quint8>(esds.at(at++));
        length = length << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return length;
    }
    return std::nullopt;
}

// The AAC channel layout, as FFmpeg's decoder names it, of a sound sample entry "mp4a".
std::optional<QString> sound_layout_of(const Track &track)
{
    // A sound sample entry holds 28 bytes of its own before its boxes, a QuickTime one of
    // version 1 16 more; the latter's description is inside its "wave" box.
    if (track.entry_type != "mp4a" || track.entry.size() < 28 || track.entry.at(8) != 0 ||
        track.entry.at(9) > 1)
        return std::nullopt;
    const qsizetype own = track.entry.at(9) == 1 ? 44 : 28;
    if (track.entry.size() < own)
        return std::nullopt;
    const QByteArrayView children = track.entry.sliced(own);
    const auto wave = box(children, "wave");
    const auto esds = box(wave ? *wave : children, "esds");
    if (!esds || esds->size() < 6)
        return std::nullopt;
    qsizetype at = 4;
    // ES descriptor (tag 3): id and flags with nothing optional, then the decoder's (tag 4).
    if (esds->at(at++) != 3 || !descriptor_length(*esds, at) || esds->size() < at + 4 ||
        esds->at(at + 2) != 0)
        return std::nullopt;
    at += 3;
    if (esds->at(at++) != 4 || !descriptor_length(*esds, at) || esds->size() < at + 14 ||
        static_cast<quint8>(esds->at(at)) != 0x40)
        return std::nullopt;
    at += 13;
    if (esds->at(at++) != 5 || !descriptor_length(*esds, at) || esds->size() < at + 2)
        return std::nullopt;
    const quint16 config = qFromBigEndian<quint16>(esds->data() + at);
    // Five bits of object type, four of rate (a stated rate 15 is left to FFmpeg), four of
    // channels.
    const int object = config >> 11;
    const int rate = (config >> 7) & 0xf;
    const int channels = (config >> 3) & 0xf;
    if (object == 31 || rate == 15 || (channels != 1 && channels != 2))
        return std::nullopt;
    return channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo");
}

// The picture's samples in its own units, after its edit: the times FFmpeg lists.
bool apply_edit(Track &track, quint32 movie_timescale)
{
    if (track.samples.isEmpty())
        return false;
    qint64 end = 0;
    for (Sample &sample : track.samples) {
        sample.dts -= track.edit_start;
        sample.pts -= track.edit_start;
        // A frame before the edit's start is dropped by FFmpeg: left to it.
        if (sample.pts < 0)
            return false;
        end = std::max(end, sample.pts + sample.duration);
    }
    if (track.edit_length < 0)
        return true;
    // The edit must reach the end of the last frame (within a tick of the movie's clock):
    // FFmpeg cuts what lies past an edit.
    const double edit_seconds = static_cast<double>(track.edit_length) / movie_timescale;
    const double frames_seconds = static_cast<double>(end) / track.timescale;
    return movie_timescale > 0 && edit_seconds + 1.0 / movie_timescale >= frames_seconds;
}

// The average rate as FFmpeg prints it ("30", "29.97"), read back as media_facts reads it.
std::optional<double> printed_rate(const Track &track)
{
    qint64 duration = 0;
    for (const Sample &sample : track.samples)
        duration += sample.duration;
    if (duration <= 0)
        return std::nullopt;
    const double rate = static_cast<double>(track.timescale) *
                        static_cast<double>(track.samples.size()) / static_cast<double>(duration);
    const auto hundredths = static_cast<qint64>(std::lrint(rate * 100));
    if (hundredths == 0 || hundredths % 100000 == 0)
        return std::nullopt;
    const QString text =
        hundredths % 100 ? QString::number(rate, 'f', 2) : QString::number(rate, 'f', 0);
    return text.toDouble();
}

// The input's start as FFmpeg states it, in whole microseconds.
double stated_start(const Track &picture, bool has_sound)
{
    qint64 first = std::numeric_limits<qint64>::max();
    for (const Sample &sample : picture.samples)
        first = std::min(first, sample.pts);
    // The sound, cut only by a plain edit, starts at 0.
    if (has_sound)
        first = std::min<qint64>(first, 0);
    const auto micro =
        static_cast<qint64>(std::llround(static_cast<double>(first) * 1e6 / picture.timescale));
    return static_cast<double>(micro) / 1e6;
}

IndexedSource
source_of(const Track &picture, const PictureFacts &facts, bool has_sound, const QString &layout)
{
    IndexedSource source;
    const double start = stated_start(picture, has_sound);
    // The same arithmetic as a listing's: its time base, then each frame's time and end.
    const double unit = 1.0 / static_cast<double>(picture.timescale);
    double end = -std::numeric_limits<double>::infinity();
    qint64 longest = 0;
    for (const Sample &sample : picture.samples)
        longest = std::max(longest, sample.duration);
    for (const Sample &sample : picture.samples) {
        const double time = static_cast<double>(sample.pts) * unit;
        const qint64 length = sample.duration > 0 ? sample.duration : longest;
        end = std::max(end, time + static_cast<double>(length) * unit);
        source.times.frames << time - start;
        if (sample.key)
            source.times.keyframes << time - start;
    }
    std::sort(source.times.frames.begin(), source.times.frames.end());
    std::sort(source.times.keyframes.begin(), source.times.keyframes.end());
    source.times.seek_trusted = true;
    source.times.origin = start;
    source.facts.seconds = std::max(0.0, end - start);
    source.facts.frame_rate = printed_rate(picture);
    source.facts.source = {.picture = facts, .has_sound = has_sound, .sound_layout = layout};
    return source;
}

} // namespace

std::optional<IndexedSource> indexed_source(QByteArrayView moov)
{
    const auto mvhd = box(moov, "mvhd");
    const auto traks = boxes(moov, "trak");
    if (!mvhd || !traks || mvhd->size() < 24)
        return std::nullopt;
    const auto movie_timescale = static_cast<quint32>(u32(*mvhd, mvhd->at(0) == 1 ? 20 : 12));
    std::optional<Track> picture;
    std::optional<QString> layout;
    for (const QByteArrayView trak : *traks) {
        std::optional<Track> track = read_track(trak);
        if (!track)
            return std::nullopt;
        if (track->handler == "vide" && !picture) {
            picture = track;
        } else if (track->handler == "soun" && !layout) {
            layout = sound_layout_of(*track);
            if (!layout)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!picture || !apply_edit(*picture, movie_timescale))
        return std::nullopt;
    const std::optional<PictureFacts> facts = picture_of(*picture);
    if (!facts)
        return std::nullopt;
    return source_of(*picture, *facts, layout.has_value(), layout.value_or(QString()));
}

std::optional<IndexedSource> indexed_source_of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    for (qint64 at = 0; at + 8 <= size;) {
        if (!file.seek(at))
            return std::nullopt;
        const QByteArray head = file.read(16);
        if (head.size() < 8)
            return std::nullopt;
        quint64 box_size = u32(head, 0);
        qint64 header = 8;
        if (box_size == 1 && head.size() == 16) {
            box_size = u64(head, 8);
            header = 16;
        } else if (box_size == 0) {
            box_size = static_cast<quint64>(size - at);
        }
        // The first box of an MP4 or MOV names its kind; anything else is no such file.
        if (at == 0 && head.mid(4, 4) != "ftyp")
            return std::nullopt;
        if (box_size < static_cast<quint64>(header) || box_size > static_cast<quint64>(size - at))
            return std::nullopt;
        if (head.mid(4, 4) == "moov") {
            const qint64 length = static_cast<qint64>(box_size) - header;
            if (length > LARGEST_INDEX || !file.seek(at + header))
                return std::nullopt;
            const QByteArray moov = file.read(length);
            return moov.size() == length ? indexed_source(moov) : std::nullopt;
        }
        at += static_cast<qint64>(box_size);
    }
    return std::nullopt;
}
