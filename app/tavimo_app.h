#pragma once

#include "app/bound_value.h"
#include "app/desktop.h"
#include "app/settings_store.h"
#include "app/theme.h"
#include "media/drop_targets.h"
#include "media/ffmpeg_job_result.h"
#include "media/ffmpeg_plan.h"
#include "media/fill_mode.h"
#include "media/program_version.h"
#include "media/slideshow_timing.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CaptionCounterView;
class FfmpegJob;
class QCloseEvent;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StatusLabel;
struct ExportSources;
struct NaturalSortKey;
struct Padding;

inline const QString APP_NAME = QStringLiteral("Tavimo");
inline const QString APP_VERSION = program_version();
inline const QString APP_TITLE = APP_NAME + QStringLiteral(" v") + APP_VERSION;

// The one main window. It owns the whole app state and every widget, and every operation of
// the program is one of its member functions, defined in the panel file of its feature
// (app/*_panel.cpp, app/output_folder.cpp). The operations stay thin: they read the state,
// ask the engine (media/, captions/) for the FFmpeg runs or texts, run them and report.
class TavimoApp : public QWidget
{
    Q_OBJECT
public:
    // The real desktop, and the settings remembered in the user's configuration folder.
    TavimoApp();
    // Settings are read from `settings_file` at start and written there when the window
    // closes and after a chooser was used; with "" nothing is remembered.
    explicit TavimoApp(std::unique_ptr<Desktop> desktop, const QString &settings_file = {});
    ~TavimoApp() override;

    // App state, in the order construction creates it.
    TextValue video_path;
    TextValue thumbnail_path;
    // The shown name of the fill mode every export and the slideshow's pictures use.
    TextValue fill_mode{fill_mode_name(DEFAULT_FILL_MODE)};
    TextValue image_selection;
    QStringList selected_images;
    TextValue audio_path;
    TextValue output_folder;
    TextValue language{QStringLiteral("EN")};
    TextValue status{QStringLiteral("Ready.")};
    IntValue photo_count{0};
    // The timing choice's key (timing_mode_key): "per_image" or "total".
    TextValue duration_mode{timing_mode_key(TimingMode::PerImage)};
    RealValue seconds_per_image{4.0};
    RealValue desired_total{28.0};
    TextValue calculated_duration{QStringLiteral("Select pictures")};
    QPlainTextEdit *title_text = nullptr;
    QPlainTextEdit *caption_text = nullptr;
    QPlainTextEdit *hashtag_text = nullptr;
    QIcon app_icon;
    // How many pictures of a slideshow are prepared at a time: one a core.
    int pictures_at_a_time;
    // How many encodes of "Export all formats" run side by side: as the cores and memory allow.
    int formats_at_a_time;

    // The frame (app/window_frame.cpp).
    QFrame *header = nullptr;
    QFrame *main = nullptr;
    QFrame *left = nullptr;
    QFrame *right = nullptr;
    QFrame *tools = nullptr;
    QFrame *status_frame = nullptr;
    StatusLabel *status_label = nullptr;
    QFrame *file_box = nullptr;
    QFrame *thumbnail_box = nullptr;
    QFrame *image_box = nullptr;
    QFrame *timing_box = nullptr;
    QFrame *audio_box = nullptr;
    QFrame *output_box = nullptr;
    QFrame *caption_box = nullptr;
    CaptionCounterView *caption_counters_view = nullptr;

    // Widget factories (app/widget_factories.cpp).
    QLabel *
    _label(QWidget *parent, const QString &text, int size = 13, const QString &color = TEXT);
    QPushButton *
    _button(QWidget *parent, const QString &text, std::function<void()> command, int width = 20);
    QLineEdit *_entry(QWidget *parent, TextValue &var);
    void _style_text(QPlainTextEdit *widget);
    QRadioButton *
    _radio_button(QWidget *parent, const QString &text, TextValue &var, const QString &value);
    void _build_ui();

    // Format export (app/format_export_panel.cpp).
    void choose_video();
    void choose_thumbnail();
    void export_format(const QString &format_name);
    // Every preset of the video, with its thumbnail when one is chosen, as one job
    // (app/all_formats_panel.cpp).
    void export_all_formats();

    // Slideshow pictures and timing (app/slideshow_pictures_panel.cpp,
    // app/slideshow_timing_panel.cpp).
    void choose_images();
    static NaturalSortKey natural_sort_key(const QString &path);
    SlideshowTiming slideshow_timing(int image_count) const;
    void update_duration_preview();

    // Slideshow builder (app/slideshow_panel.cpp).
    void choose_audio();
    void make_slideshow();

    // Output folder (app/output_folder.cpp).
    void choose_output_folder();
    // The folder, created if missing; nothing when it could not be made (already reported).
    std::optional<QString> ensure_output_folder();
    void open_output_folder();

    // FFmpeg (app/ffmpeg_panel.cpp).
    void check_ffmpeg();
    // `args` end with the output, which is written under a temporary name first.
    bool
    run_ffmpeg(const QStringList &args, const QString &success_message, bool show_success = true);
    // Runs `plan` as one job, one step at a time; `later_stage` is called as each stage after
    // the first begins, with the outputs made so far. Reports a failure, else
    // `success_message` in the status line (and a box when `show_success`).
    bool run_ffmpeg(const FfmpegPlan &plan,
                    const QString &success_message,
                    bool show_success = true,
                    const std::function<void(const QStringList &made)> &later_stage = {});

    // Captions (app/caption_panel.cpp).
    void apply_language();
    QString get_text(QPlainTextEdit *widget) const;
    void clipboard_set_text(const QString &text);
    void copy_title();
    void copy_caption();
    void copy_all();
    // Shows how much of each platform's limits the texts use, as the copy buttons read them.
    void update_caption_counters();

    // Publishing (app/publish_panel.cpp).
    void open_publish_page(const QString &platform, const QString &url);
    void open_website();

    // Dropped files (app/file_drop_panel.cpp): each goes where its content type fits, as if
    // chosen there; a drop that fits nowhere changes nothing and says so.
    void drop_files(const QStringList &paths, DropPlace place = DropPlace::Anywhere);

private:
    // Each fills the slot of its feature; the frame calls them in slot order.
    void _build_video_rows();
    void _build_export_buttons();
    void _build_fill_choice();
    void _build_image_row();
    void _build_timing_box();
    void _build_audio_row();
    void _build_slideshow_button();
    void _build_check_button();
    void _build_output_row();
    void _build_caption_box();
    void _build_caption_counters();
    void _build_publish_buttons();
    void _build_open_folder_button();
    void _build_website_button();
    void _watch_file_drops();
    void _path_row(QFrame *section,
                   const QString &label,
                   TextValue &var,
                   const QString &button_text,
                   std::function<void()> command);
    // A heading or a centred button stacked under the items of a right-panel column
    // (`right` or `tools`).
    void _column_heading(QFrame *column, const QString &text, const Padding &padding);
    void _column_button(QFrame *column,
                        const QString &text,
                        std::function<void()> command,
                        int width,
                        const Padding &padding);

protected:
    // Closing the window during a run cancels it first, so no FFmpeg is left running.
    void closeEvent(QCloseEvent *event) override;

private:
    // The mode `fill_mode` names; a name of no mode means the default.
    FillMode chosen_fill_mode() const;
    // The video, thumbnail and folder of an export, or nothing after the warning or error
    // that ends it. A thumbnail that is gone is warned about and left out.
    std::optional<ExportSources> export_sources();
    void report_all_formats(const FfmpegJobResult &result, const QString &folder);
    // Runs `plan` in the background behind the progress dialog; the result once it ended.
    // `later_stage` is called as each stage after the first begins, with the outputs made.
    FfmpegJobResult run_job(const QString &ffmpeg,
                            const FfmpegPlan &plan,
                            int max_parallel = 1,
                            const std::function<void(const QStringList &made)> &later_stage = {});
    // Reports a job that did not succeed: "Export cancelled." for a cancelled one, else an
    // error box (the failed step's `what`, or the system's text when FFmpeg could not start,
    // with FFmpeg's last words as details), then "Export failed.". Returns whether it
    // succeeded.
    bool report_job(const FfmpegJobResult &result);
    // An error box with `message`, then "Export failed." in the status line.
    void fail_export(const QString &message, const QString &details = {});
    // A modal box titled APP_TITLE with one OK button.
    void show_box(MessageKind kind, const QString &text);
    // Lets pending window events run once, so a new status text is drawn before a long wait.
    void draw_pending();
    // Lets the user pick one file into `var` and reports it as "{what} selected: {name}";
    // a cancelled chooser changes nothing.
    void choose_file_into(const QString &title,
                          const QList<FileFilter> &filters,
                          TextValue &var,
                          const QString &what);
    // Puts the file at `path` into `var` and reports it as "{what} selected: {name}".
    void take_file(const QString &path, TextValue &var, const QString &what);
    // Puts chosen or dropped pictures into the slideshow: natural order, at most
    // MAX_SLIDESHOW_IMAGES, reported in the entry and the status line.
    void take_pictures(const QStringList &pictures);

    // Remembered settings (app/settings_panel.cpp). Reading puts the stored values into the
    // state and the window's size; writing stores the state as it is now.
    void restore_settings();
    void remember_settings();
    // One chooser's field of ChooserFolders.
    using Chooser = QString ChooserFolders::*;
    // The chooser that fills `var`: video, thumbnail or music.
    Chooser chooser_of(const TextValue &var) const;
    // Where `chooser` was last left, and the note of a new place, written at once.
    QString last_folder(Chooser chooser) const;
    void remember_folder(Chooser chooser, const QString &folder);

    std::unique_ptr<Desktop> m_desktop;
    QString m_settings_file;
    // The settings as read at start and updated at each write.
    RememberedSettings m_remembered;
    FfmpegJob *m_job = nullptr;
    bool m_close_when_done = false;
};

// The window icon from "tavimo_icon.png" in `folder`, or a null icon when it is missing,
// not a regular file or not a readable image.
QIcon icon_from_folder(const QString &folder);
