#pragma once

#include <QString>

// The largest number of pictures a slideshow takes.
inline constexpr int MAX_SLIDESHOW_IMAGES = 100;

// "{count} picture(s) selected", shown in the entry and the status line.
QString pictures_selected_text(int count);
