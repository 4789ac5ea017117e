#pragma once

#include "operations/operation_texts.h"

#include <QString>

// Status and box texts of every FFmpeg run, shared by the export and the slideshow.
inline const QString EXPORT_RUNNING = QStringLiteral("Export running...");
inline const QString EXPORT_FAILED = QStringLiteral("Export failed.");
inline const QString EXPORT_CANCELLED = QStringLiteral("Export cancelled.");

// The answers of the question about a range past a platform's limit, in order.
inline const QString EXPORT_AS_IT_IS = QStringLiteral("Export as it is");
inline const QString SET_END_TO = QStringLiteral("Set End to %1");
inline const QString CANCEL = QStringLiteral("Cancel");
