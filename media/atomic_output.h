#pragma once

#include <QString>

// What a temporary name adds to the final file name: ".tavimo-part-" (13 bytes), eight hex
// digits and "-". Most file systems allow 255 bytes a name, so a final name must stay
// within 255 - TEMPORARY_NAME_OVERHEAD bytes (UTF-8; UTF-16 units on Windows).
inline constexpr int TEMPORARY_NAME_OVERHEAD = 22;

// Where a step writes before its output is known to be good: the same folder as
// `final_path` (so the rename never crosses file systems), the same ending (so FFmpeg picks
// the same format), and a leading dot that hides it: "/out/.tavimo-part-0badf00d-clip.mp4".
QString temporary_output_path(const QString &final_path, quint32 token);

// Puts `temporary_path` in the place of `final_path` in one step, replacing a file that
// is there. Returns the system's text when it could not, else an empty text.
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
