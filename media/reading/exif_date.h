#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// When a picture was taken, as its Exif block says: DateTimeOriginal (0x9003 in the Exif
// IFD), else DateTime (0x0132 in the first IFD). The camera writes its own local time with
// no zone, so the moment is read as local time. A tag that is missing, out of the block,
// not text or no real date and time ("0000:00:00 00:00:00") counts as absent. Nothing is
// read outside the bytes given.

// From a TIFF structure: a TIFF file's start, or the block of a JPEG's (or a HEIF's) Exif.
std::optional<QDateTime> tiff_date_taken(QByteArrayView tiff);

// The TIFF structure inside the Exif APP1 segment of a JPEG's first bytes, cut off where
// those bytes end; nothing when the bytes are no JPEG or hold no Exif before the picture data.
std::optional<QByteArrayView> jpeg_exif_block(QByteArrayView jpeg);

// From a file's first bytes, a JPEG, a HEIF (HEIC, AVIF: heif_exif.h) or a TIFF file.
std::optional<QDateTime> date_taken_in(QByteArrayView head);

// From the file at `path`, reading only what holds the Exif: a JPEG's segment headers up to
// its Exif segment, a HEIF file's top-level box headers, its 'meta' box and its Exif item,
// or the first 64 KiB of any other file.
std::optional<QDateTime> read_date_taken(const QString &path);
