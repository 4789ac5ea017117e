#pragma once

#include <QByteArray>

// Exif blocks built byte by byte, for pictures with a date taken and an orientation.
struct ExifTags
{
    bool big_endian = false;
    QByteArray date_time_original{}; // "YYYY:MM:DD HH:MM:SS", or "" for none
    QByteArray date_time{};          // the same, in the first IFD
    int orientation = 0;             // 1 to 8, or 0 for none
};

// A TIFF structure holding `tags`: the first IFD (orientation, DateTime, the Exif IFD's
// place), then the Exif IFD (DateTimeOriginal), then the texts.
QByteArray exif_tiff(const ExifTags &tags);

// `jpeg` with an APP1 Exif segment holding `tiff` right after its start marker.
QByteArray jpeg_with_exif(const QByteArray &jpeg, const QByteArray &tiff);
