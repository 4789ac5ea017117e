#pragma once

#include <QString>

// Status and box texts of every FFmpeg run, shared by the export and the slideshow.
inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");
inline const QString EXPORT_FAILED = QStringLiteral("Export failed.");
inline const QString FFMPEG_RUN_FAILED =
    QStringLiteral("The video could not be created. Please verify the selected pictures and music "
                   "file, then try again.");
inline const QString EXPORT_CANCELLED = QStringLiteral("Export cancelled.");
