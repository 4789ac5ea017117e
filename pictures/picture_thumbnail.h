#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture at `path` made small enough to fit inside `box`, its shape kept and turned
// upright as its Exif orientation says; a picture already inside `box` keeps its size. The
// file is read by its content, whatever its name, and decoded at about the size asked for
// where its format can (a 4000×3000 JPEG is never decoded whole); a HEIF picture (HEIC, AVIF)
// by the program's own decoder, run as a child and waited for. A null image when the file is
// no picture this program reads. Every small picture the program shows is made here; it
// touches nothing shared, so it may run on any thread.
QImage read_picture_thumbnail(const QString &path, QSize box);
