#pragma once

#include "media/outputs/output_defect.h"

#include <QByteArray>
#include <QList>

#include <optional>

// One track of an MP4's index: its handler ("vide", "soun", …), how many samples it holds
// and its length, `duration` units of which `timescale` make a second (0: not known).
struct Mp4Track
{
    QByteArray handler;
    quint64 samples = 0;
    quint32 timescale = 0;
    quint64 duration = 0;
};

// What a walk over an MP4's boxes found: the top-level boxes must tile the file exactly
// (a box of size 0 runs to the end of the file, size 1 gives a 64-bit size), and so must the
// boxes inside the index on the way to each track's handler and sample count.
struct Mp4Layout
{
    std::optional<OutputDefect> defect; // Truncated or BadBoxSize
    bool has_index = false;
    bool has_media_data = false;
    QList<Mp4Track> tracks;

    bool has_track_with_samples(const QByteArray &handler) const;
    // The length in seconds of the first picture track with samples, when it is known.
    std::optional<double> picture_seconds() const;
    // The first picture track with samples.
    std::optional<Mp4Track> picture_track() const;
};

Mp4Layout mp4_layout(qint64 size, const ReadAt &read);
