#pragma once

#include "app/blocks/bound_value.h"
#include "media/plans/format_export_plan.h"
#include "media/running/ffmpeg_job_result.h"

#include <QFrame>

#include <optional>

class ClipFacts;
class JobController;
class OutputFolderChoice;
class SubtitleRow;
class WindowServices;
struct ExportSources;

// The bound values the export reads, shared with the rest of the window.
struct ExportValues
{
    TextValue &video_path;
    TextValue &thumbnail_path;
    TextValue &fill_mode;
    // "Start" and "End" of the part of the video exported, as typed.
    TextValue &trim_start;
    TextValue &trim_end;
    // 1 when the exports even their sound out (EVEN_LOUDNESS_LUFS), else 0.
    IntValue &even_loudness;
    // How many encodes of "Export all formats" run side by side.
    const int &formats_at_a_time;
    // The subtitle file burned into every export; "" for none.
    TextValue &subtitles_path;
};

// The right panel's "Create video formats" ("export_heading"): the fill-mode choice, the
// "Even loudness" box ("even_loudness"), the subtitles (SubtitleRow), a
// button a preset and "Export all formats", with the operations behind them and the
// choosers of the video and the thumbnail. Each preset's button is named "export_{format}"
// ("export_9x16"), the last "export_all_formats".
class ExportPanel : public QFrame
{
    Q_OBJECT
public:
    ExportPanel(QWidget *parent,
                const ExportValues &values,
                WindowServices &services,
                JobController &jobs,
                OutputFolderChoice &output,
                ClipFacts &clip);

    void choose_video();
    void choose_thumbnail();
    void choose_subtitles();
    void export_format(const QString &format_name);
    // Every preset of the video, with its thumbnail when one is chosen, as one job.
    void export_all_formats();

private:
    // The video, thumbnail, folder and range of an export of `presets`, or nothing after the
    // warning, error or answer that ends it. A thumbnail that is gone is warned about and
    // left out; a range past a limit of the presets' platforms is asked about.
    std::optional<ExportSources> export_sources(const QList<const FormatPreset *> &presets);
    // The subtitles chosen into `subtitles`, read whole (none when none are chosen); false
    // after the box that tells why the file cannot be burned: gone, or the line that is broken.
    bool read_chosen_subtitles(std::optional<SubtitleChoice> &subtitles) const;
    void report_all_formats(const FfmpegJobResult &result,
                            const QString &folder,
                            const QList<PlannedVideo> &videos);

    ExportValues m_values;
    WindowServices &m_services;
    JobController &m_jobs;
    OutputFolderChoice &m_output;
    ClipFacts &m_clip;
    SubtitleRow *m_subtitles = nullptr;
};
