#pragma once

#include "media/reading/frame_times.h"
#include "media/reading/media_facts.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// What a probe of an MP4 or MOV source learns, read from the file's own index instead of an
// FFmpeg run: the facts FFmpeg's description and its listing of the picture's frames would
// give (media_facts), and the times of every frame and keyframe as a listing gives them
// (frame_times_in_listing), in the clip's own time.
struct IndexedSource
{
    MediaFacts facts;
    FrameTimes times;
};

// The source whose index (the "moov" box's contents) is `moov`. Nothing unless FFmpeg is
// known to read it as said here: one H.264 picture track and at most AAC sound of one or two
// channels, no other track, edit lists of at most one plain edit that drops no frame,
// no negative composition offsets. Everything else is left to the probe.
std::optional<IndexedSource> indexed_source(QByteArrayView moov);

// The index of the file at `path`, found among its top-level boxes; nothing for a file that
// is no MP4 or MOV, or whose index is not as indexed_source takes it.
std::optional<IndexedSource> indexed_source_of(const QString &path);
