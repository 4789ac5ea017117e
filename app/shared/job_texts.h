#pragma once

#include "operations/operation_texts.h"

#include <QString>

// Status and box texts of every FFmpeg run, shared by the export and the slideshow.
inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");
inline const QString EXPORT_FAILED = QStringLiteral("Export failed.");
inline const QString EXPORT_CANCELLED = QStringLiteral("Export cancelled.");
