#pragma once

#include <QString>

// True when FFmpeg's `messages` say that a write failed for want of room: the system's texts
// for a full disk and an exhausted quota, which FFmpeg writes in English.
bool tells_of_full_disk(const QString &messages);

// What the user is told when the folder `output` was written to filled up, naming the folder
// the user knows: for a file in one of the program's temporary folders, the place that folder
// is in ("The temporary folder may be full:\n/tmp"), else the output's own folder ("The output
// folder may be full:\n/home/ana/Videos").
QString full_folder_text(const QString &output);
