#pragma once

#include "media/presets/fill_mode.h"

#include <QByteArrayView>
#include <QString>

// Whether a picture may hold transparency, read from its first bytes: a PNG with an alpha
// channel (grey or colour with alpha) or a transparent colour ('tRNS' before its picture
// data); a WebP with an alpha channel. Anything else, and what cannot be read, counts as
// opaque. Nothing is read outside the bytes given.
Transparency transparency_in(QByteArrayView head);

// The same for the file at `path`, from its first 64 KiB.
Transparency picture_transparency(const QString &path);
