#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The orders a slideshow's pictures can be put in.
enum class PictureOrder {
    AsGiven, // as the user listed or arranged them
    Name,    // natural order of the file names (natural_order)
    Date,    // the moment each was taken, names in natural order among equal moments
};

// "as-given", "name", "date": the command line's words for the orders.
QString picture_order_key(PictureOrder order);
std::optional<PictureOrder> picture_order_keyed(const QString &key);
// The keys, "as-given, name, date".
QString picture_order_keys();

// When the picture at `path` was taken: its Exif date, else the file's modification time;
// an invalid moment when the file cannot be read at all.
QDateTime picture_date(const QString &path);

// `pictures` in `order`. Pictures of equal dates keep natural order, and those without any
// date come last; nothing is dropped or capped.
QStringList pictures_in_order(const QStringList &pictures, PictureOrder order);

// The dates read for pictures, under their paths: picture_date's moment, invalid for a file
// that could not be read. A path missing from it is one whose date was not read.
using PictureDates = QHash<QString, QDateTime>;

// The pictures of `pictures` whose date `dates` does not hold, each once, in list order: what
// is left to read before the list can go in date order.
QStringList undated_pictures(const QStringList &pictures, const PictureDates &dates);

// `pictures` in date order by the dates read before (pictures_in_order's date order, with
// those dates): the order of a list that changed while its dates were read. A picture whose
// date was not read counts as one without a date.
QStringList pictures_in_date_order(const QStringList &pictures, const PictureDates &dates);
