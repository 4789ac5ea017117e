#include "app/window/settings_store.h"

#include "app/blocks/bound_value.h"
#include "app/window/settings_file.h"
#include "captions/caption_sets.h"
#include "media/plans/logo_choice.h"
#include "media/plans/slideshow_timing.h"
#include "media/presets/format_presets.h"
#include "media/texts/number_text.h"

#include <QStandardPaths>

#include <array>

namespace {

const QString OUTPUT_FOLDER_KEY = QStringLiteral("output/folder");
const QString LANGUAGE_KEY = QStringLiteral("captions/language");
const QString TIMING_MODE_KEY = QStringLiteral("slideshow/timing_mode");
const QString SECONDS_KEY = QStringLiteral("slideshow/seconds_per_picture");
const QString TOTAL_KEY = QStringLiteral("slideshow/desired_total");
const QString FILL_MODE_KEY = QStringLiteral("export/fill_mode");
const QString EVEN_LOUDNESS_KEY = QStringLiteral("export/even_loudness");
const QString TRANSITION_KEY = QStringLiteral("slideshow/transition");
const QString TRANSITION_SECONDS_KEY = QStringLiteral("slideshow/transition_seconds");
const QString MOTION_KEY = QStringLiteral("slideshow/motion");
const QString SLIDESHOW_FORMAT_KEY = QStringLiteral("slideshow/format");
const QString LOGO_PATH_KEY = QStringLiteral("logo/path");
const QString LOGO_CORNER_KEY = QStringLiteral("logo/corner");
const QString LOGO_SIZE_KEY = QStringLiteral("logo/size");
const QString LOGO_OPACITY_KEY = QStringLiteral("logo/opacity");
const QString YES = QStringLiteral("true");
const QString NO = QStringLiteral("false");
const QString GEOMETRY_KEY = QStringLiteral("window/geometry");

// The ranges of the two timing spin boxes (media/plans/slideshow_timing.cpp).
constexpr double MIN_SECONDS_PER_PICTURE = 1.0;
constexpr double MAX_SECONDS_PER_PICTURE = 60.0;
constexpr double MIN_TOTAL = 1.0;
constexpr double MAX_TOTAL = 3600.0;
// A crossfade lasts at most half of the longest picture the window makes.
constexpr double MAX_TRANSITION_SECONDS = MAX_SECONDS_PER_PICTURE / 2;

struct FolderKey
{
    QString key;
    QString ChooserFolders::*field;
};

const std::array<FolderKey, 6> FOLDER_KEYS{{
    {QStringLiteral("last_folder/video"), &ChooserFolders::video},
    {QStringLiteral("last_folder/thumbnail"), &ChooserFolders::thumbnail},
    {QStringLiteral("last_folder/pictures"), &ChooserFolders::pictures},
    {QStringLiteral("last_folder/music"), &ChooserFolders::music},
    {QStringLiteral("last_folder/output"), &ChooserFolders::output},
    {QStringLiteral("last_folder/logo"), &ChooserFolders::logo},
}};

// The text at `key`; nothing when the value there is missing or not a single text (a list,
// a byte array, an unreadable variant).
std::optional<QString> text_at(const SettingsSnapshot &stored, const QString &key)
{
    const QVariant value = stored.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QString>
text_where(const SettingsSnapshot &stored, const QString &key, bool (*accepted)(const QString &))
{
    std::optional<QString> text = text_at(stored, key);
    return text && accepted(*text) ? text : std::nullopt;
}

std::optional<double>
number_at(const SettingsSnapshot &stored, const QString &key, double minimum, double maximum)
{
    const std::optional<QString> text = text_at(stored, key);
    const std::optional<double> number = text ? parse_real(*text) : std::nullopt;
    if (!number || *number < minimum || *number > maximum)
        return std::nullopt;
    return number;
}

bool is_language(const QString &code)
{
    return find_caption_set(code) != nullptr;
}

bool is_timing_mode(const QString &mode)
{
    return timing_mode_keyed(mode).has_value();
}

bool is_transition(const QString &key)
{
    return transition_keyed(key).has_value();
}

bool is_motion(const QString &key)
{
    return motion_keyed(key).has_value();
}

bool is_format(const QString &name)
{
    return format_preset(name) != nullptr;
}

bool is_yes_or_no(const QString &text)
{
    return text == YES || text == NO;
}

bool is_logo_corner(const QString &key)
{
    return logo_corner_keyed(key).has_value();
}

bool is_filled(const QString &text)
{
    return !text.isEmpty();
}

StoredValues values_of(const RememberedSettings &settings)
{
    StoredValues values{
        {SETTINGS_VERSION_KEY, QString::number(SETTINGS_FORMAT_VERSION)},
        {OUTPUT_FOLDER_KEY, settings.output_folder},
        {LANGUAGE_KEY, settings.language},
        {TIMING_MODE_KEY, timing_mode_key(settings.timing_mode)},
        {SECONDS_KEY, real_text(settings.seconds_per_picture)},
        {TOTAL_KEY, real_text(settings.desired_total)},
        {GEOMETRY_KEY, settings.window_geometry},
        {EVEN_LOUDNESS_KEY, settings.even_loudness ? YES : NO},
        {TRANSITION_KEY, transition_key(settings.transition)},
        {TRANSITION_SECONDS_KEY, real_text(settings.transition_seconds)},
        {MOTION_KEY, motion_key(settings.motion)},
        {SLIDESHOW_FORMAT_KEY, settings.slideshow_format},
        {LOGO_PATH_KEY, settings.logo_path},
        {LOGO_CORNER_KEY, logo_corner_key(settings.logo_corner)},
        {LOGO_SIZE_KEY, real_text(settings.logo_size)},
        {LOGO_OPACITY_KEY, real_text(settings.logo_opacity)},
    };
    if (settings.fill_mode)
        values.append({FILL_MODE_KEY, *settings.fill_mode});
    for (const FolderKey &folder : FOLDER_KEYS)
        values.append({folder.key, settings.last_folders.*folder.field});
    return values;
}

} // namespace

QString default_settings_file()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Orlenta/Tavimo.conf");
}

RememberedSettings load_settings(const QString &file, const RememberedSettings &defaults)
{
    const SettingsSnapshot stored(file);
    if (stored.state() != SettingsFileState::Usable)
        return defaults;
    RememberedSettings settings = defaults;
    settings.output_folder = text_at(stored, OUTPUT_FOLDER_KEY).value_or(defaults.output_folder);
    settings.language = text_where(stored, LANGUAGE_KEY, is_language).value_or(defaults.language);
    if (const std::optional<QString> mode = text_where(stored, TIMING_MODE_KEY, is_timing_mode))
        settings.timing_mode = timing_mode_of(*mode);
    settings.seconds_per_picture =
        number_at(stored, SECONDS_KEY, MIN_SECONDS_PER_PICTURE, MAX_SECONDS_PER_PICTURE)
            .value_or(defaults.seconds_per_picture);
    settings.desired_total =
        number_at(stored, TOTAL_KEY, MIN_TOTAL, MAX_TOTAL).value_or(defaults.desired_total);
    if (const std::optional<QString> fill = text_where(stored, FILL_MODE_KEY, is_filled))
        settings.fill_mode = fill;
    if (const std::optional<QString> even = text_where(stored, EVEN_LOUDNESS_KEY, is_yes_or_no))
        settings.even_loudness = *even == YES;
    if (const std::optional<QString> kind = text_where(stored, TRANSITION_KEY, is_transition))
        settings.transition = *transition_keyed(*kind);
    settings.transition_seconds =
        number_at(stored, TRANSITION_SECONDS_KEY, MIN_TRANSITION_SECONDS, MAX_TRANSITION_SECONDS)
            .value_or(defaults.transition_seconds);
    if (const std::optional<QString> kind = text_where(stored, MOTION_KEY, is_motion))
        settings.motion = *motion_keyed(*kind);
    settings.slideshow_format =
        text_where(stored, SLIDESHOW_FORMAT_KEY, is_format).value_or(defaults.slideshow_format);
    settings.logo_path = text_at(stored, LOGO_PATH_KEY).value_or(defaults.logo_path);
    if (const std::optional<QString> corner = text_where(stored, LOGO_CORNER_KEY, is_logo_corner))
        settings.logo_corner = *logo_corner_keyed(*corner);
    settings.logo_size =
        number_at(stored, LOGO_SIZE_KEY, MIN_LOGO_SIZE, MAX_LOGO_SIZE).value_or(defaults.logo_size);
    settings.logo_opacity = number_at(stored, LOGO_OPACITY_KEY, MIN_LOGO_OPACITY, MAX_LOGO_OPACITY)
                                .value_or(defaults.logo_opacity);
    const QVariant geometry = stored.value(GEOMETRY_KEY);
    if (geometry.typeId() == QMetaType::QByteArray)
        settings.window_geometry = geometry.toByteArray();
    for (const FolderKey &folder : FOLDER_KEYS)
        settings.last_folders.*folder.field =
            text_at(stored, folder.key).value_or(defaults.last_folders.*folder.field);
    return settings;
}

SaveResult save_settings(const QString &file, const RememberedSettings &settings)
{
    if (file.isEmpty())
        return SaveResult::NotWritable;
    if (SettingsSnapshot(file).state() == SettingsFileState::Newer)
        return SaveResult::NewerFileKept;
    return write_settings_file(file, values_of(settings)) ? SaveResult::Saved
                                                          : SaveResult::NotWritable;
}
