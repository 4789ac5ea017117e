#pragma once

#include <QString>
#include <QStringList>

// A HEIF picture (is_heif_picture) as a small picture for a list of thumbnails: the decoder
// writes it to `output` as an 8-bit PPM, which Qt's image reader reads, turned as the file
// says; it decodes the smallest thumbnail stored in the file that is at least `size` pixels
// on its longer side, else the picture itself. Colours are the file's RGB, without its
// primaries converted: enough for a thumbnail.

// The decoder's arguments for that.
QStringList heif_preview_arguments(const QString &picture, const QString &output, int size);

// Runs the decoder for that and waits for it, at most `timeout_ms`: call it from a worker
// thread, never the window's. "" when `output` was written, else why not (the decoder's own
// words, or that it could not start or took too long, when it is killed). A crash of the
// decoder on a hostile file ends only the decoder.
QString decode_heif_picture_to(const QString &picture,
                               const QString &output,
                               int size,
                               int timeout_ms = 30000);
