#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "app/branding/logo_values.h"
#include "app/shared/window_job_front.h"
#include "media/presets/fill_mode.h"
#include "operations/requests.h"

#include <QFrame>

#include <optional>

class ClipFacts;
class JobController;
class OutputFolderChoice;
class LogoBox;
class SubtitleRow;
class WindowServices;

// The bound values the export reads, shared with the rest of the window.
struct ExportValues
{
    TextValue &video_path;
    TextValue &thumbnail_path;
    TextValue &fill_mode;
    const TypedValue<FillMode> &fill;
    // "Start" and "End" of the part of the video exported, as typed.
    TextValue &trim_start;
    TextValue &trim_end;
    // 1 when the exports even their sound out (EVEN_LOUDNESS_LUFS), else 0.
    IntValue &even_loudness;
    // How many encodes of "Export all formats" run side by side.
    const int &formats_at_a_time;
    // The subtitle file burned into every export; "" for none.
    TextValue &subtitles_path;
    LogoValues logo;
};

// The right panel's "Create video formats" ("export_heading"): the fill-mode choice, the
// "Even loudness" box ("even_loudness"), the subtitles (SubtitleRow), the logo (LogoBox), a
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
    LogoBox *logo_box() const { return m_logo; }
    void export_format(const QString &format_name);
    // Every preset of the video, with its thumbnail when one is chosen, as one job.
    void export_all_formats();

private:
    // The export of `preset` (nullptr: all formats) as the window's fields ask it, or nothing
    // after the warning that says what is wrong with them. The run checks the range against the
    // video and the platforms' limits, and warns of a thumbnail that is gone.
    std::optional<ExportRequest> export_request(const FormatPreset *preset);
    // Runs the export `request` asks, as `texts` tell it; the End is set when the user takes
    // the one that fits the platforms' limits.
    void run_export(const ExportRequest &request, WindowJobTexts texts);

    ExportValues m_values;
    WindowServices &m_services;
    JobController &m_jobs;
    OutputFolderChoice &m_output;
    ClipFacts &m_clip;
    SubtitleRow *m_subtitles = nullptr;
    LogoBox *m_logo = nullptr;
};
