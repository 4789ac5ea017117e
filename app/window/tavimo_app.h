#pragma once

#include "app/blocks/typed_value.h"
#include "app/branding/logo_values.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_model.h"
#include "media/plans/logo_choice.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/presets/format_presets.h"
#include "media/reading/drop_targets.h"

#include <QIcon>
#include <QWidget>

#include <memory>
#include <optional>

class CaptionCounterView;
struct LookValues;
class QFrame;
class QPlainTextEdit;
class StatusLabel;
struct NaturalSortKey;
struct TimingValues;
struct WindowFeatures;

// The one main window: it holds the app state, composes the features (app/export/,
// app/slideshow/, app/captions/, app/publish/, with the shared pieces of app/shared/) and
// keeps every operation under its name, forwarding to the feature that does the work.
class TavimoApp : public QWidget
{
    Q_OBJECT
    // First, so that the fields below can refer to the pictures it keeps.
    PictureListModel m_pictures;

public:
    // The real desktop, and the settings remembered in the user's configuration folder.
    TavimoApp();
    // Settings are read from `settings_file` and written back there; "" remembers nothing.
    explicit TavimoApp(std::unique_ptr<Desktop> desktop, const QString &settings_file = {});
    ~TavimoApp() override;

    // App state, in the order of creation; the pictures, count and entry are the list's.
    TextValue video_path;
    TextValue thumbnail_path;
    // The shown name of the fill mode every export and the slideshow's pictures use: the view
    // of `fill`, the mode itself.
    TextValue fill_mode{fill_mode_name(DEFAULT_FILL_MODE)};
    TypedValue<FillMode> fill{fill_mode, &fill_mode_named, DEFAULT_FILL_MODE};
    // The part of the video an export keeps, as typed ("" for the clip's beginning, its end).
    TextValue trim_start;
    TextValue trim_end;
    // 1 when exports and the slideshow's music are evened out to EVEN_LOUDNESS_LUFS, else 0.
    IntValue even_loudness{0};
    // The SRT or WebVTT file burned into every export and shown in its preview; "" for none.
    TextValue subtitles_path;
    TextValue &image_selection;
    const QStringList &selected_images;
    TextValue audio_path;
    TextValue output_folder;
    TextValue language{QStringLiteral("EN")};
    TextValue status{QStringLiteral("Ready.")};
    IntValue &photo_count;
    // The timing choice's key (timing_mode_key): "per_image" or "total", the view of
    // `timing_mode`.
    TextValue duration_mode{timing_mode_key(TimingMode::PerImage)};
    TypedValue<TimingMode> timing_mode{duration_mode, &timing_mode_keyed, TimingMode::PerImage};
    RealValue seconds_per_image{4.0};
    RealValue desired_total{28.0};
    TextValue calculated_duration{QStringLiteral("Select pictures")};
    // The slideshow's transition and motion by their keys (transition_key, motion_key), and
    // the crossfade's length.
    TextValue slideshow_transition{transition_key(Transition::None)};
    TypedValue<Transition> transition{slideshow_transition, &transition_keyed, Transition::None};
    RealValue transition_seconds{DEFAULT_TRANSITION_SECONDS};
    TextValue slideshow_motion{motion_key(Motion::None)};
    TypedValue<Motion> motion{slideshow_motion, &motion_keyed, Motion::None};
    // The name of the export preset whose frame the slideshow takes ("16x9", "9x16" …).
    TextValue slideshow_format{formats.first().format_name};
    // The logo on every export and slideshow: its file ("" for none), its corner's key
    // (logo_corner_key, the view of `logo_corner_choice`), its size in percent of the frame's
    // shorter side and its opacity.
    TextValue logo_path;
    TextValue logo_corner{logo_corner_key(LogoCorner::BottomRight)};
    TypedValue<LogoCorner> logo_corner_choice{
        logo_corner, &logo_corner_keyed, LogoCorner::BottomRight};
    RealValue logo_size{LogoChoice{}.size_percent};
    RealValue logo_opacity{LogoChoice{}.opacity_percent};
    // 1 while the export's preview outlines its preset's safe area.
    IntValue show_safe_area{0};
    QPlainTextEdit *title_text = nullptr, *caption_text = nullptr, *hashtag_text = nullptr;
    QIcon app_icon;
    // How many pictures of a slideshow are prepared at a time: one a core.
    int pictures_at_a_time;
    // How many encodes of "Export all formats" run side by side: as the cores and memory allow.
    int formats_at_a_time;
    // How many jobs of the job list run side by side; the rest wait their turn.
    int jobs_at_a_time;
    // How long a job runs before its Cancel asks whether to stop it (CANCEL_ASKS_AFTER_MS).
    int cancel_asks_after_ms;

    // The frame (app/window/window_frame.cpp) and the sections of the left panel.
    QFrame *header = nullptr, *left = nullptr, *right = nullptr;
    QFrame *tools = nullptr, *status_frame = nullptr;
    StatusLabel *status_label = nullptr;
    QFrame *file_box = nullptr, *thumbnail_box = nullptr, *preview_box = nullptr;
    QFrame *image_box = nullptr, *timing_box = nullptr, *look_box = nullptr;
    QFrame *audio_box = nullptr, *output_box = nullptr;
    QFrame *caption_box = nullptr, *logo_box = nullptr;
    CaptionCounterView *caption_counters_view = nullptr;

    // Makes the frame and the features, each in its slot.
    void _build_ui();

    // Operations, each done by its feature (app/window/tavimo_app.cpp forwards them).
    void choose_video();
    void choose_thumbnail();
    void choose_subtitles();
    void choose_logo();
    void export_format(const QString &format_name);
    void export_all_formats();
    void choose_images();
    // Undoes (redoes) the last change of the picture list: an addition, removal, move or sort.
    void undo_pictures();
    void redo_pictures();
    static NaturalSortKey natural_sort_key(const QString &path);
    SlideshowTiming slideshow_timing(int image_count) const;
    void update_duration_preview();
    void choose_audio();
    void make_slideshow();
    void choose_output_folder();
    std::optional<QString> ensure_output_folder();
    void open_output_folder();
    void check_ffmpeg();
    bool run_ffmpeg(const QStringList &args, const QString &success, bool show_success = true);
    void apply_language();
    QString get_text(QPlainTextEdit *widget) const;
    void clipboard_set_text(const QString &text);
    void copy_title();
    void copy_caption();
    void copy_all();
    void update_caption_counters();
    void open_publish_page(const QString &platform, const QString &url);
    void open_website();
    // Each dropped file goes where its type fits, as if chosen there (app/window/file_drops.cpp).
    void drop_files(const QStringList &paths, DropPlace place = DropPlace::Anywhere);
    // The keyboard's shortcuts, in a box (F1; app/window/window_keys.cpp).
    void show_shortcuts();

protected:
    // Closing the window with jobs to do asks whether to cancel them; it closes once they
    // have ended, so no FFmpeg is left running.
    void closeEvent(QCloseEvent *event) override;

private:
    // The features and the shared pieces they use (app/window/window_frame.cpp).
    using Features = WindowFeatures;
    void build_left_panel();
    void build_right_panel();
    // The slideshow's bound values its timing and look widgets share.
    TimingValues timing_values();
    LookValues look_values();
    LogoValues logo_values();
    void watch_file_drops();
    // Shortcuts, the text areas' Tab and every button's and label's mnemonic
    // (app/window/window_keys.cpp).
    void add_keys();
    // Remembered settings (app/window/remembered_settings.cpp): the state and the window's size.
    void restore_settings();
    void remember_settings();
    QString last_folder(Chooser chooser) const;
    void remember_folder(Chooser chooser, const QString &folder);

    std::unique_ptr<Desktop> m_desktop;
    QString m_settings_file;
    // The settings as read at start and updated at each write.
    RememberedSettings m_remembered;
    std::unique_ptr<Features> m_features;
    // The scrolled frame that holds the two panels.
    QFrame *m_main = nullptr;
};
