#pragma once

#include "media/outputs/file_name_limit.h"

#include <QString>

#include <optional>

// The most a temporary name adds to the final file name: ".tavimo-part-" (13 bytes), the
// owner's process id (at most 10 digits), "-", six hex digits and "-". Most file systems
// allow 255 bytes a name, so a final name must stay within 255 - TEMPORARY_NAME_OVERHEAD
// bytes (UTF-8; UTF-16 units on Windows).
inline constexpr int TEMPORARY_NAME_OVERHEAD = 31;
static_assert(TEMPORARY_NAME_OVERHEAD <= TEMPORARY_NAME_RESERVE);

// Where a step of process `owner` writes before its output is known to be good: the same
// folder as `final_path` (so the rename never crosses file systems), the same ending (so
// FFmpeg picks the same format), and a leading dot that hides it. The owner in the name lets
// a later run remove what a killed one left: "/out/.tavimo-part-4242-0badf0-clip.mp4" for
// token 0x0badf0 (only its low 24 bits count).
QString temporary_output_path(const QString &final_path, qint64 owner, quint32 token);

// The owner's process id in a file name of that naming, exactly; nothing for any other name.
std::optional<qint64> temporary_output_owner(const QString &file_name);

// Puts `temporary_path` in the place of `final_path` in one step, replacing a file that
// is there; never a folder, device, named pipe or socket (output_refusal). Returns why it
// could not, else an empty text.
QString replace_with(const QString &temporary_path, const QString &final_path);

// Where a placed output ended up, or the system's text when it could not be placed.
struct PlacedOutput
{
    QString path;
    QString failure;
};

// Puts `temporary_path` at `final_path` only while nothing has that name, in one step, so
// that two programs placing the same name at once both keep their file: when the name is
// taken, the next numbered one (next_numbered_path) is tried, and so on.
PlacedOutput place_under_free_name(const QString &temporary_path, const QString &final_path);
