#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

// HEIF pictures for the end-to-end tests, made with the encoders scripts/install-deps.sh
// installs (heif-enc of libheif-examples, avifenc of libavif-bin) from PNGs made here.

// The pattern's colours: its left half, its right half and the square marking its top-left
// corner. Where one shows tells how the picture was turned.
inline constexpr QRgb PATTERN_LEFT = qRgb(200, 40, 40);
inline constexpr QRgb PATTERN_RIGHT = qRgb(40, 60, 200);
inline constexpr QRgb PATTERN_MARK = qRgb(60, 200, 60);
inline constexpr int PATTERN_WIDTH = 64;
inline constexpr int PATTERN_HEIGHT = 32;
// The marker is this many pixels square.
inline constexpr int PATTERN_MARK_SIZE = 8;

// A PNG of the pattern, PATTERN_WIDTH × PATTERN_HEIGHT.
void make_pattern_png(const QString &path);
// A PNG of one colour, tagged with the Display P3 profile when `display_p3`.
void make_solid_png(const QString &path, QRgb colour, bool display_p3);

// A HEIC made by heif-enc from `png` at quality 95; an ICC profile of the PNG goes with it,
// and a stored thumbnail of `thumbnail` pixels on its longer side when that is not 0.
void make_heic(const QString &png, const QString &heic, int thumbnail = 0);
// An AVIF made by avifenc from `png` at its finest quantizer, with `options` (such as
// "--irot 1", "--cicp 12/13/1").
void make_avif(const QString &png, const QString &avif, const QStringList &options = {});

// A HEIC of one colour carrying `tiff` as its Exif item: heif-enc keeps the Exif of the
// JPEG it is made from.
void make_heic_with_exif(const QString &heic, QRgb colour, const QByteArray &tiff);
// An AVIF of one colour carrying `tiff` as its Exif item (avifenc --exif).
void make_avif_with_exif(const QString &avif, QRgb colour, const QByteArray &tiff);

// A program installed by scripts/install-deps.sh, or "" (the test then fails and says so).
QString installed_tool(const QString &name);
