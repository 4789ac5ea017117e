#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a tool (the real ffmpeg or ffprobe) to make or check test media and returns its
// standard output; a failure is logged with the tool's own error text.
QByteArray run_tool(const QString &program, const QStringList &args);
