#pragma once

#include "app/blocks/bound_value.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/trim_range.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ClipFacts;
class WindowServices;

// The export's "Start" and "End", as typed.
struct TrimValues
{
    TextValue &start;
    TextValue &end;
};

// The range Start and End give for the chosen video, checked against its length when that is
// known, on whole frames (whole_frames_of); or nothing after the warning that says what is
// wrong with it.
std::optional<TrimRange>
checked_range(const TrimValues &values, const ClipFacts &clip, const WindowServices &services);

// When the range of `presets` is longer than a platform of theirs takes, asks whether to
// export it as it is, to set End so that it fits them all, or to cancel (nothing then). It
// never refuses: the range to export.
std::optional<TrimRange> range_within_limits(const TrimRange &range,
                                             const QList<const FormatPreset *> &presets,
                                             const ClipFacts &clip,
                                             const TrimValues &values,
                                             const WindowServices &services);

// What the finished videos of `plan` (those of `made`) go past of their platforms' limits, one
// line each after an empty line, named by file: "" when they fit.
QString finished_limits_text(const QList<PlannedVideo> &videos, const QStringList &made);

// The answers of the question, in order.
inline const QString EXPORT_AS_IT_IS = QStringLiteral("Export as it is");
inline const QString SET_END_TO = QStringLiteral("Set End to %1");
inline const QString CANCEL = QStringLiteral("Cancel");
