#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A QTemporaryDir template in `system_temp` whose folder names carry the process that
// owns them: "{system_temp}/tavimo_{pid}_XXXXXX".
QString temporary_folder_template(const QString &system_temp, qint64 pid);

// The owner's process id in a folder name of that naming, exactly; nothing for any other
// name.
std::optional<qint64> temporary_folder_owner(const QString &name);

// True only when the system says that no process `pid` exists; false when it cannot tell.
bool process_is_gone(qint64 pid);

// Removes, directly in `folder`, the folders of our naming whose owner is gone (left by a
// run that was killed) and that belong to this user; returns their paths. Files, links
// (never followed), other names and folders of living owners are left alone.
QStringList remove_stale_temporary_folders(const QString &folder);

// Removes, directly in `folder`, the part files of outputs (".tavimo-part-{pid}-…") whose
// owner is gone (left by a run that was killed) and that belong to this user; returns their
// paths. Folders, links (never followed), other names and parts of living owners stay.
QStringList remove_stale_part_files(const QString &folder);
