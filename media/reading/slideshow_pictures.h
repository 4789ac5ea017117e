#pragma once

#include "media/reading/picture_order.h"

#include <QString>
#include <QStringList>

// The largest number of pictures a slideshow takes.
inline constexpr int MAX_SLIDESHOW_IMAGES = 100;

// The pictures a slideshow takes of those given: in `order`, the first MAX_SLIDESHOW_IMAGES
// of that order.
QStringList slideshow_order(const QStringList &given, PictureOrder order = PictureOrder::Name);

// "{count} picture(s) selected", shown in the entry and the status line.
QString pictures_selected_text(int count);

// "Using first {max} of {count} selected pictures", when more were chosen than a slideshow takes.
QString pictures_capped_text(int count);

// The entries of `paths` that are existing regular files, in order.
QStringList existing_regular_files(const QStringList &paths);
