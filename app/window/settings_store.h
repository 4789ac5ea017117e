#pragma once

#include "media/plans/overlays.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/presets/format_presets.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The folder each file chooser was last left in, so that the next one starts there; empty
// when none is remembered.
struct ChooserFolders
{
    QString video;
    QString thumbnail;
    QString pictures;
    QString music;
    QString output;
    QString logo;

    bool operator==(const ChooserFolders &) const = default;
};

// What Tavimo remembers between runs. A default-made value holds the program's start-up
// defaults, except the output folder, which the window supplies (default_output_folder()).
struct RememberedSettings
{
    QString output_folder;
    QString language = QStringLiteral("EN");
    TimingMode timing_mode = TimingMode::PerImage;
    double seconds_per_picture = 4.0;
    double desired_total = 28.0;
    // The fill mode's key ("crop-to-fill"); a file of an older Tavimo holds its shown name.
    std::optional<QString> fill_mode;
    bool even_loudness = false;
    Transition transition = Transition::None;
    double transition_seconds = DEFAULT_TRANSITION_SECONDS;
    Motion motion = Motion::None;
    // The name of the export preset whose frame the slideshow takes ("9x16").
    QString slideshow_format = formats.first().format_name;
    // The logo on every video: its file ("" for none), corner, size and opacity.
    QString logo_path;
    LogoCorner logo_corner = LogoChoice{}.corner;
    double logo_size = LogoChoice{}.size_percent;
    double logo_opacity = LogoChoice{}.opacity_percent;
    QByteArray window_geometry;
    ChooserFolders last_folders;

    bool operator==(const RememberedSettings &) const = default;
};

// The user's settings file, "Orlenta/Tavimo.conf" in the configuration folder: the file
// QSettings itself would pick for that organisation and application.
QString default_settings_file();

// The settings stored in `file`. A value that is missing, unreadable or out of range is
// taken from `defaults`; all of them are when the file is corrupt, cannot be read or comes
// from a newer version. Never writes anything.
RememberedSettings load_settings(const QString &file, const RememberedSettings &defaults);

enum class SaveResult { Saved, NewerFileKept, NotWritable };

// Writes `settings` to `file`, creating its folder if needed. The new file replaces the old
// one in a single step, so a crash or a full disk during the write leaves the old one as it
// was. A file from a newer version is kept as it is.
SaveResult save_settings(const QString &file, const RememberedSettings &settings);
