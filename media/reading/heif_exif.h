#pragma once

#include "media/outputs/output_check.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The Exif of a HEIF picture (HEIC from phones, AVIF): an item of the file's 'meta' box,
// listed as of type 'Exif' in its 'iinf', its bytes where its 'iloc' places them (in the
// file, or in the meta box's 'idat'), which begin with the offset to the TIFF header.
// Every offset and length of the file is checked against the bytes there are; what cannot
// be followed gives nothing.

// The most of a 'meta' box that is read: a phone's holds some kilobytes.
inline constexpr qint64 HEIF_MOST_META_BYTES = qint64{4} << 20;
// The most of an Exif item that is read; the dates come near its start.
inline constexpr qint64 HEIF_MOST_EXIF_BYTES = qint64{1} << 20;

// Whether `head`, a file's first bytes, starts as an ISO media file ('ftyp' first), as
// every HEIF picture does.
bool is_iso_media_file(QByteArrayView head);

// The TIFF structure of the first Exif item of the HEIF file of `size` bytes read through
// `read`; nothing when it has none or its boxes do not hold together. No read asks for more
// than HEIF_MOST_META_BYTES, and the block is at most HEIF_MOST_EXIF_BYTES.
std::optional<QByteArray> heif_exif_block(qint64 size, const ReadAt &read);
