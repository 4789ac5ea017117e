#pragma once

#include "media/trim_range.h"

#include <QString>

// What an export reads from the window once it has been checked: the video, the thumbnail
// picture ("" for none), the output folder, which exists, and the part of the video kept.
struct ExportSources
{
    QString video;
    QString thumbnail;
    QString folder;
    TrimRange trim;
};
