#pragma once

#include <QByteArray>

#include <functional>

// Why a written file is not the whole file its step promised.
enum class OutputDefect {
    Missing,     // no such file, or it cannot be read
    Empty,       // zero bytes
    NotThisKind, // its first bytes are not those of its kind
    Truncated,   // it ends inside a box, or before its end marker
    BadBoxSize,  // a box smaller than its own header, or one that overruns its parent
    NoIndex,     // an MP4 without its index ("moov" box)
    NoMediaData, // an MP4 without its media data ("mdat" box)
    NoPicture,   // an MP4 without a picture track that holds frames
    NoSound,     // an MP4 without a sound track that holds samples, when one was needed
    WrongLength, // an MP4 whose picture track is not as long as it should be
};

// Up to `length` bytes of the file from `offset`; fewer at its end.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;
