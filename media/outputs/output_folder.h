#pragma once

#include <QString>

#include <optional>

// The default output folder: the home folder joined with "Videos" and "Tavimo".
QString default_output_folder();

// The message of an output folder that could not be created, with the system's `reason`.
QString folder_failure_text(const QString &folder, const QString &reason);

// `path` with a leading "~" or "~user" component replaced by that home folder, when the
// path has neither drive nor root; any other path unchanged. Nothing when the user's home
// folder cannot be determined.
std::optional<QString> expand_home(const QString &path);

// The home folder of the user called `name`, or nothing when there is no such user.
std::optional<QString> home_of_user(const QString &name);

// Creates `folder` with every missing parent. Returns "" on success (an existing folder is
// success), else the system's reason.
QString create_folder(const QString &folder);

// `file_name` inside `folder`, in native form; an empty folder is the current folder, so
// the name stands alone.
QString output_file(const QString &folder, const QString &file_name);

// An output folder made ready for writing, or why it could not be.
struct PreparedFolder
{
    std::optional<QString> folder{}; // in native form
    QString failure{};               // the message to show when there is no folder
};

// The output folder the user's `text` names ("~" expanded), created with its parents when
// missing, as every export, slideshow and the window's "Open output folder" need it; the
// part files that killed runs left in it are removed.
PreparedFolder prepare_output_folder(const QString &text);
