#pragma once

#include <QString>

// What an export reads from the window once it has been checked: the video, the thumbnail
// picture ("" for none) and the output folder, which exists.
struct ExportSources
{
    QString video;
    QString thumbnail;
    QString folder;
};
