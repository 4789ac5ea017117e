#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/plans/overlays.h"
#include "media/plans/trim_range.h"
#include "media/presets/format_presets.h"
#include "media/reading/subtitle_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Subtitles burned into a preset's picture by FFmpeg's subtitle renderer, from a script of our
// own that holds the cues and our style.

// The cues as an export of `trim` shows them: moved back by its Start, those wholly outside it
// dropped, those across its Start or End cut there.
QList<SubtitleCue> cues_in_range(const QList<SubtitleCue> &cues, const TrimRange &trim);

// The cues shown at `seconds` into the clip, each held for the whole of a one-frame preview.
QList<SubtitleCue> cues_at(const QList<SubtitleCue> &cues, double seconds);

// How the cues look on a preset's frame, in its pixels: the font's size, its outline, and the
// distances of the text from the frame's left, right and bottom edges, inside the safe area.
struct SubtitleLook
{
    int font_size = 0;
    int outline = 0;
    int margin_left = 0;
    int margin_right = 0;
    int margin_bottom = 0;
};
SubtitleLook subtitle_look(const FormatPreset &preset);

// The font the cues are drawn in: fontconfig finds it among the fonts the package depends on,
// and it has every letter of the caption languages.
inline const QString SUBTITLE_FONT = QStringLiteral("DejaVu Sans");

// The script (ASS, UTF-8) of `cues` on the frame of `preset`, in our look.
QByteArray subtitle_script(const QList<SubtitleCue> &cues, const FormatPreset &preset);

// `text` as a value of one option of one filter in a filter graph, both levels escaped.
QString filter_option_value(const QString &text);

// The file a plan of `preset` (or of its preview) writes its script to, in the run's own
// folder `work_folder`, under a name of our own.
QString subtitle_script_path(const QString &work_folder, const FormatPreset &preset, bool preview);

// The script files an export of `presets` keeping `trim` writes before it runs: none without
// subtitles among `overlays`.
QList<PlanFile> subtitle_export_files(const QList<const FormatPreset *> &presets,
                                      const TrimRange &trim,
                                      const Overlays &overlays);
// The script file of the preview of `preset` at `seconds`: none without subtitles.
QList<PlanFile>
subtitle_preview_files(const FormatPreset &preset, double seconds, const Overlays &overlays);

// The filter that burns the cues of `overlays` from the script of `preset` (or of its preview)
// onto a frame-sized picture; "" without subtitles.
QString
subtitles_filter(const FormatPreset &preset, const Overlays &overlays, bool preview = false);
