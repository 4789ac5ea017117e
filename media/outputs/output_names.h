#pragma once

#include "media/outputs/output_refusal.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct FormatPreset;

// Free names for the outputs of one run (one export, "Export all formats", one command
// line): no output is written over one of the run's own inputs, and no two outputs share a
// path. A name that is taken gets a number, " (2)", " (3)" …, before its ending.

// The video and thumbnail files of one preset's export.
struct ExportFileNames
{
    QString video;
    QString thumbnail;
};

// The files of `preset`'s export of `video` into `folder` under `number`: 1 gives
// "{stem}_{suffix}.mp4" and "{stem}_{suffix}_thumbnail.jpg", 2 "{stem}_{suffix} (2).mp4" and
// "{stem}_{suffix} (2)_thumbnail.jpg". The stem is cut so that both names, number included,
// fit the file system with the temporary name they are first written under.
ExportFileNames export_file_names(const FormatPreset &preset,
                                  const QString &video,
                                  const QString &folder,
                                  int number);

// One name given in place of the one asked for, because that one was taken: the first
// taken path of a claim and what it became.
struct Renamed
{
    QString wanted;
    QString given;
};

// What the outputs of one run may not be written over: its inputs, compared by identity,
// and the outputs it has claimed, compared by folder and name in any case (so two of them
// never meet on a file system that ignores case).
class RunOutputs
{
public:
    explicit RunOutputs(const QStringList &inputs);

    // What becomes of a file that an earlier run left under a name: an export replaces it,
    // as a user who exports again expects; a slideshow, named by the time, keeps it.
    enum class Earlier { Replaced, Kept };

    // The first number from 1 on for which no path of `paths(number)` is taken, whose paths
    // it claims.
    int claim(const std::function<QStringList(int number)> &paths,
              Earlier earlier = Earlier::Replaced);
    // `path`, or the first numbered path after it that is free, claimed. A folder in the way
    // is always taken.
    QString claim_path(const QString &path, Earlier earlier);

    // The names given instead of the ones asked for, in order; emptied by the call.
    QList<Renamed> take_renamed();

private:
    bool is_taken(const QString &path, Earlier earlier) const;

    QStringList m_inputs;
    QSet<QString> m_claimed;
    QList<Renamed> m_renamed;
};

// The export of `preset` under the first free number in `outputs`, which claims its video
// and, when `with_thumbnail`, its thumbnail.
ExportFileNames claim_export_names(RunOutputs &outputs,
                                   const FormatPreset &preset,
                                   const QString &video,
                                   bool with_thumbnail,
                                   const QString &folder);
