#include "cli/command_line_arguments.h"

#include "captions/caption_sets.h"
#include "cli/command_options.h"
#include "cli/logo_options.h"
#include "cli/look_options.h"
#include "media/outputs/output_folder.h"
#include "media/plans/loudness.h"
#include "media/reading/slideshow_pictures.h"
#include "media/running/program_version.h"
#include "media/texts/number_text.h"
#include "media/texts/time_text.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const QString EXPORT_NAME = QStringLiteral("export");
const QString SLIDESHOW_NAME = QStringLiteral("slideshow");
const QString PREVIEW_NAME = QStringLiteral("preview");
const QStringList HELP_NAMES{QStringLiteral("-h"), QStringLiteral("--help")};
const QStringList VERSION_NAMES{QStringLiteral("-v"), QStringLiteral("--version")};

const QString THUMBNAIL = QStringLiteral("thumbnail");
const QString OUTPUT = QStringLiteral("output");
const QString FILL = QStringLiteral("fill");
const QString START = QStringLiteral("start");
const QString END = QStringLiteral("end");
const QString AT = QStringLiteral("at");
const QString MUSIC = QStringLiteral("music");
const QString SECONDS = QStringLiteral("seconds-per-picture");
const QString TOTAL = QStringLiteral("total");
const QString LANGUAGE = QStringLiteral("language");
const QString ORDER = QStringLiteral("order");
const QString LOUDNESS = QStringLiteral("loudness");
const QString FORMAT = QStringLiteral("format");
const QString SUBTITLES = QStringLiteral("subtitles");
const QString DEFAULT_LANGUAGE = QStringLiteral("EN");
const QString ALL_PRESETS = QStringLiteral("all");

// The presets' names, "16x9, 9x16, …".
QString each_preset_name()
{
    QStringList names;
    for (const FormatPreset &preset : formats)
        names << preset.format_name;
    return names.join(QStringLiteral(", "));
}

QString preset_names()
{
    return each_preset_name() + QStringLiteral(" or ") + ALL_PRESETS;
}

// The preset whose name `text` is, in any case: "9X16" is "9x16".
const FormatPreset *preset_of(const QString &text)
{
    for (const FormatPreset &preset : formats) {
        if (text.compare(preset.format_name, Qt::CaseInsensitive) == 0)
            return &preset;
    }
    return nullptr;
}

QString fill_words()
{
    QStringList words;
    for (const FillModeName &entry : FILL_MODES)
        words << entry.key;
    return words.join(QStringLiteral(", "));
}

// The mode whose key or name `text` is, in any case, with hyphens or spaces.
std::optional<FillMode> fill_mode_of(const QString &text)
{
    return fill_mode_keyed(QString(text).replace(QLatin1Char(' '), QLatin1Char('-')).toLower());
}

QString language_codes()
{
    QStringList codes;
    for (const CaptionSet &set : CAPTIONS)
        codes << set.code;
    return codes.join(QStringLiteral(", "));
}

QString overview()
{
    return QStringLiteral(
               "Usage: tavimo [FILE...]\n"
               "       tavimo export PRESET VIDEO... [--thumbnail FILE] [--output DIR]\n"
               "              [--fill MODE] [--start TIME] [--end TIME] [--loudness LUFS]\n"
               "              [--subtitles FILE] [--logo FILE [--logo-corner CORNER]\n"
               "              [--logo-size PERCENT] [--logo-opacity PERCENT]]\n"
               "       tavimo preview PRESET VIDEO --at TIME [--fill MODE] [--subtitles FILE]\n"
               "              [--logo FILE ...] --output FILE\n"
               "       tavimo slideshow PICTURE... [--music FILE]\n"
               "              (--seconds-per-picture S | --total S) [--output DIR]\n"
               "              [--language CODE] [--fill MODE] [--loudness LUFS] [--order ORDER]\n"
               "              [--transition KIND] [--transition-seconds S] [--motion KIND]\n"
               "              [--format PRESET] [--logo FILE ...]\n"
               "       tavimo --help | --version\n"
               "\n"
               "Without a command the window opens, with the FILEs in place as if dropped.\n"
               "  export     each VIDEO in the size of PRESET (%1), one after another\n"
               "  preview    the frame of VIDEO at a moment as the export of PRESET shows it\n"
               "  slideshow  one slideshow of the PICTUREs, in natural order unless --order says\n"
               "\n"
               "The paths of the files made go to standard output, one a line; progress and\n"
               "messages to standard error. Exit status: 0 done, 1 failed, 2 wrong arguments.\n"
               "A video longer than a platform of its preset takes is named on standard error,\n"
               "and made all the same.\n"
               "Ctrl+C stops the run and leaves no part of a file behind.\n"
               "\"tavimo COMMAND --help\" lists the options of a command.\n")
        .arg(preset_names());
}

QString version_text()
{
    return QStringLiteral("Tavimo %1\n").arg(program_version());
}

UsageError usage_error(const QString &command, const QString &text)
{
    return {QStringLiteral("%1\nRun \"tavimo %2 --help\" for its options.").arg(text, command)};
}

const QString OUTPUT_DESCRIPTION =
    QStringLiteral("The folder the files go to, made if missing (default ~/Videos/Tavimo).");

void add_fill_option(CommandOptions &options, const QString &what)
{
    options.add(FILL,
                QStringLiteral("How %1 of another shape fills the frame: %2 (default %3).")
                    .arg(what, fill_words(), fill_mode_key(DEFAULT_FILL_MODE)),
                QStringLiteral("MODE"));
}

// The fill mode asked for, or the reason it cannot be used.
std::variant<FillMode, UsageError> fill_from(const QString &command, const CommandOptions &options)
{
    if (!options.is_set(FILL))
        return DEFAULT_FILL_MODE;
    if (const std::optional<FillMode> mode = fill_mode_of(options.value(FILL)))
        return *mode;
    return usage_error(command,
                       QStringLiteral("Unknown fill mode \"%1\": use one of %2.")
                           .arg(options.value(FILL), fill_words()));
}

void add_loudness_option(CommandOptions &options, const QString &what)
{
    options.add(
        LOUDNESS,
        QStringLiteral("Even out %1 to LUFS (%2 to %3; -14 is where the platforms play "
                       "it), measured first; without it the sound stays as it is.")
            .arg(what, fixed_text(LOWEST_LOUDNESS_LUFS, 0), fixed_text(HIGHEST_LOUDNESS_LUFS, 0)),
        QStringLiteral("LUFS"));
}

// The even loudness asked for (nothing when not), or the reason it cannot be used.
std::variant<std::optional<double>, UsageError> loudness_from(const QString &command,
                                                              const CommandOptions &options)
{
    if (!options.is_set(LOUDNESS))
        return std::optional<double>();
    const std::optional<double> lufs = parse_real(options.value(LOUDNESS));
    if (lufs && *lufs >= LOWEST_LOUDNESS_LUFS && *lufs <= HIGHEST_LOUDNESS_LUFS)
        return lufs;
    return usage_error(command,
                       QStringLiteral("The loudness must be a number from %1 to %2 LUFS, not "
                                      "\"%3\".")
                           .arg(fixed_text(LOWEST_LOUDNESS_LUFS, 0),
                                fixed_text(HIGHEST_LOUDNESS_LUFS, 0),
                                options.value(LOUDNESS)));
}

// The output folder asked for, the default when none is; an empty one is a mistake (a
// variable that was never set), not the current folder.
std::variant<QString, UsageError> output_from(const QString &command, const CommandOptions &options)
{
    if (!options.is_set(OUTPUT))
        return default_output_folder();
    if (options.value(OUTPUT).isEmpty()) {
        return usage_error(command,
                           QStringLiteral("The output folder is empty: name a folder (\".\" for "
                                          "the current one)."));
    }
    return options.value(OUTPUT);
}

void add_export_options(CommandOptions &options)
{
    options.describe(QStringLiteral("PRESET"),
                     QStringLiteral("One of %1 (every preset, side by side).").arg(preset_names()));
    options.describe(QStringLiteral("VIDEO"),
                     QStringLiteral("The videos to export."),
                     QStringLiteral("VIDEO..."));
    options.add(THUMBNAIL,
                QStringLiteral("A picture made into each video's thumbnail, "
                               "\"{name}_{format}_thumbnail.jpg\"."),
                QStringLiteral("FILE"));
    options.add(OUTPUT, OUTPUT_DESCRIPTION, QStringLiteral("DIR"));
    add_fill_option(options, QStringLiteral("a video"));
    options.add(
        START,
        QStringLiteral("Where each video begins: the frame shown at TIME, as seconds (75.5), "
                       "m:ss or h:mm:ss (default its beginning)."),
        QStringLiteral("TIME"));
    options.add(END,
                QStringLiteral("Where each video ends, after --start (default its end)."),
                QStringLiteral("TIME"));
    add_loudness_option(options, QStringLiteral("each video's sound"));
    options.add(SUBTITLES,
                QStringLiteral("An SRT or WebVTT file whose cues are burned into each video, "
                               "moved with --start."),
                QStringLiteral("FILE"));
    add_logo_options(options);
}

// The logo asked for, or the reason it cannot be used: `command`'s usage error.
std::variant<std::optional<LogoChoice>, UsageError> logo_of(const QString &command,
                                                            const CommandOptions &options)
{
    std::variant<std::optional<LogoChoice>, QString> logo = logo_from(options);
    if (const auto *failure = std::get_if<QString>(&logo))
        return usage_error(command, *failure);
    return std::get<std::optional<LogoChoice>>(std::move(logo));
}

std::variant<TrimRange, UsageError> trim_from(const CommandOptions &options)
{
    const std::variant<TrimRange, QString> range =
        read_trim_range(options.value(START), options.value(END), std::nullopt);
    if (const auto *failure = std::get_if<QString>(&range))
        return usage_error(EXPORT_NAME, *failure);
    return std::get<TrimRange>(range);
}

CommandLine export_from(const CommandOptions &options)
{
    const std::variant<FillMode, UsageError> fill = fill_from(EXPORT_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&fill))
        return *error;
    const std::variant<TrimRange, UsageError> trim = trim_from(options);
    if (const auto *error = std::get_if<UsageError>(&trim))
        return *error;
    const auto loudness = loudness_from(EXPORT_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&loudness))
        return *error;
    const QStringList positional = options.positional();
    if (positional.isEmpty()) {
        return usage_error(EXPORT_NAME,
                           QStringLiteral("Name a PRESET (%1) and a VIDEO.").arg(preset_names()));
    }
    const FormatPreset *preset = preset_of(positional.first());
    if (!preset && positional.first().compare(ALL_PRESETS, Qt::CaseInsensitive) != 0) {
        return usage_error(EXPORT_NAME,
                           QStringLiteral("Unknown preset \"%1\": use one of %2.")
                               .arg(positional.first(), preset_names()));
    }
    if (positional.size() < 2)
        return usage_error(EXPORT_NAME, QStringLiteral("Name at least one VIDEO."));
    const std::variant<QString, UsageError> output = output_from(EXPORT_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&output))
        return *error;
    const auto logo = logo_of(EXPORT_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&logo))
        return *error;
    return ExportCommand{{.preset = preset,
                          .video = {},
                          .thumbnail = options.value(THUMBNAIL),
                          .output_folder = std::get<QString>(output),
                          .fill = std::get<FillMode>(fill),
                          .loudness = std::get<std::optional<double>>(loudness),
                          .trim = std::get<TrimRange>(trim),
                          .overlays = {.subtitles = options.value(SUBTITLES),
                                       .logo = std::get<std::optional<LogoChoice>>(logo)}},
                         positional.mid(1)};
}

void add_preview_options(CommandOptions &options)
{
    options.describe(
        QStringLiteral("PRESET"),
        QStringLiteral("The preset whose export is shown: %1.").arg(each_preset_name()));
    options.describe(QStringLiteral("VIDEO"), QStringLiteral("The video to show."));
    options.add(AT,
                QStringLiteral("The moment shown, as seconds (75.5), m:ss or h:mm:ss: the frame an "
                               "export with --start TIME begins with."),
                QStringLiteral("TIME"));
    add_fill_option(options, QStringLiteral("a video"));
    options.add(OUTPUT,
                QStringLiteral("The picture written, in the preset's full size: a PNG for a "
                               "FILE ending in .png, a JPEG for .jpg or .jpeg."),
                QStringLiteral("FILE"));
    options.add(SUBTITLES,
                QStringLiteral("An SRT or WebVTT file whose cue at --at is burned in as the "
                               "export burns it."),
                QStringLiteral("FILE"));
    add_logo_options(options);
}

// The moment of --at, or the reason it cannot be used.
std::variant<double, UsageError> moment_from(const CommandOptions &options)
{
    if (!options.is_set(AT))
        return usage_error(PREVIEW_NAME, QStringLiteral("Give the moment to show: --at TIME."));
    const std::optional<double> at = parse_time_text(options.value(AT));
    if (!at) {
        return usage_error(PREVIEW_NAME,
                           QStringLiteral("The moment \"%1\" is not a time: %2.")
                               .arg(options.value(AT), TIME_FORMS));
    }
    if (*at < 0) {
        return usage_error(
            PREVIEW_NAME,
            QStringLiteral("The moment cannot be before the clip's beginning (0:00)."));
    }
    return *at;
}

CommandLine preview_from(const CommandOptions &options)
{
    const QStringList positional = options.positional();
    const FormatPreset *preset = preset_of(positional.value(0));
    if (!preset) {
        return usage_error(
            PREVIEW_NAME,
            QStringLiteral("Name a PRESET (%1) and a VIDEO.").arg(each_preset_name()));
    }
    if (positional.size() != 2)
        return usage_error(PREVIEW_NAME, QStringLiteral("Name one VIDEO."));
    const std::variant<double, UsageError> at = moment_from(options);
    if (const auto *error = std::get_if<UsageError>(&at))
        return *error;
    const std::variant<FillMode, UsageError> fill = fill_from(PREVIEW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&fill))
        return *error;
    if (options.value(OUTPUT).isEmpty())
        return usage_error(PREVIEW_NAME,
                           QStringLiteral("Give the file to write: --output FILE.png."));
    const auto logo = logo_of(PREVIEW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&logo))
        return *error;
    return PreviewCommand{.preset = preset,
                          .video = positional[1],
                          .at = std::get<double>(at),
                          .fill = std::get<FillMode>(fill),
                          .output = options.value(OUTPUT),
                          .overlays = {.subtitles = options.value(SUBTITLES),
                                       .logo = std::get<std::optional<LogoChoice>>(logo)}};
}

void add_slideshow_options(CommandOptions &options)
{
    options.describe(QStringLiteral("PICTURE"),
                     QStringLiteral("At least 2 pictures, in the order --order gives; the first "
                                    "%1 of that order are used.")
                         .arg(MAX_SLIDESHOW_IMAGES),
                     QStringLiteral("PICTURE..."));
    options.add(MUSIC, QStringLiteral("Music under the slideshow."), QStringLiteral("FILE"));
    const QString longest = fixed_text(MAX_PICTURE_SECONDS, 0);
    options.add(SECONDS,
                QStringLiteral("How long each picture shows, from 1 to %1.").arg(longest),
                QStringLiteral("S"));
    options.add(TOTAL,
                QStringLiteral("The slideshow's whole length, at most %1 a picture.").arg(longest),
                QStringLiteral("S"));
    options.add(OUTPUT, OUTPUT_DESCRIPTION, QStringLiteral("DIR"));
    options.add(LANGUAGE,
                QStringLiteral("The caption language the file name carries: %1 (default EN).")
                    .arg(language_codes()),
                QStringLiteral("CODE"));
    add_fill_option(options, QStringLiteral("a picture"));
    add_loudness_option(options, QStringLiteral("the music"));
    options.add(ORDER,
                QStringLiteral("The pictures' order: as-given (as listed here), name (natural "
                               "order of their names, the default) or date (the date each was "
                               "taken, else its file's time; names in natural order among equal "
                               "dates)."),
                QStringLiteral("ORDER"));
    add_look_options(options);
    options.add(FORMAT,
                QStringLiteral("The frame of the slideshow, as an export's PRESET: %1 (default "
                               "%2).")
                    .arg(each_preset_name(), formats.first().format_name),
                QStringLiteral("PRESET"));
    add_logo_options(options);
}

// The frame asked for, or the reason it cannot be used.
std::variant<FormatPreset, UsageError> format_from(const CommandOptions &options)
{
    if (!options.is_set(FORMAT))
        return formats.first();
    if (const FormatPreset *preset = preset_of(options.value(FORMAT)))
        return *preset;
    return usage_error(SLIDESHOW_NAME,
                       QStringLiteral("Unknown format \"%1\": use one of %2.")
                           .arg(options.value(FORMAT), each_preset_name()));
}

// The order asked for, or the reason it cannot be used.
std::variant<PictureOrder, UsageError> order_from(const CommandOptions &options)
{
    if (!options.is_set(ORDER))
        return PictureOrder::Name;
    if (const std::optional<PictureOrder> order = picture_order_keyed(options.value(ORDER)))
        return *order;
    return usage_error(SLIDESHOW_NAME,
                       QStringLiteral("Unknown order \"%1\": use one of %2.")
                           .arg(options.value(ORDER), picture_order_keys()));
}

// The slideshow's timing for `count` pictures, from whichever of the two options is given.
SlideshowTiming timing_from(const CommandOptions &options, int count)
{
    if (options.is_set(SECONDS) == options.is_set(TOTAL))
        return {0, 0, QStringLiteral("Give either --seconds-per-picture S or --total S.")};
    return timing_for(options.is_set(TOTAL) ? TimingMode::Total : TimingMode::PerImage,
                      options.value(SECONDS),
                      options.value(TOTAL),
                      count);
}

CommandLine slideshow_from(const CommandOptions &options)
{
    const QStringList given = options.positional();
    if (given.size() < 2)
        return usage_error(SLIDESHOW_NAME,
                           QStringLiteral("A slideshow needs at least 2 pictures."));
    const auto used = static_cast<int>(std::min<qsizetype>(given.size(), MAX_SLIDESHOW_IMAGES));
    const SlideshowTiming timing = timing_from(options, used);
    if (timing.failure)
        return usage_error(SLIDESHOW_NAME, *timing.failure);
    const std::variant<FillMode, UsageError> fill = fill_from(SLIDESHOW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&fill))
        return *error;
    const auto loudness = loudness_from(SLIDESHOW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&loudness))
        return *error;
    const QString code = options.value_or(LANGUAGE, DEFAULT_LANGUAGE).toUpper();
    if (!find_caption_set(code)) {
        return usage_error(SLIDESHOW_NAME,
                           QStringLiteral("Unknown language \"%1\": use one of %2.")
                               .arg(options.value(LANGUAGE), language_codes()));
    }
    std::variant<SlideshowLook, QString> look = look_from(options, timing);
    if (const auto *error = std::get_if<QString>(&look))
        return usage_error(SLIDESHOW_NAME, *error);
    const std::variant<FormatPreset, UsageError> format = format_from(options);
    if (const auto *error = std::get_if<UsageError>(&format))
        return *error;
    std::get<SlideshowLook>(look).format = std::get<FormatPreset>(format);
    const std::variant<QString, UsageError> output = output_from(SLIDESHOW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&output))
        return *error;
    const std::variant<PictureOrder, UsageError> order = order_from(options);
    if (const auto *error = std::get_if<UsageError>(&order))
        return *error;
    const auto logo = logo_of(SLIDESHOW_NAME, options);
    if (const auto *error = std::get_if<UsageError>(&logo))
        return *error;
    return SlideshowCommand{.pictures = given,
                            .order = std::get<PictureOrder>(order),
                            .music = options.value(MUSIC),
                            .timing = timing,
                            .output_folder = std::get<QString>(output),
                            .language = code,
                            .fill = std::get<FillMode>(fill),
                            .loudness = std::get<std::optional<double>>(loudness),
                            .look = std::get<SlideshowLook>(look),
                            .logo = std::get<std::optional<LogoChoice>>(logo)};
}

CommandLine parse_with(const QString &command,
                       const QString &description,
                       void (*add_options)(CommandOptions &),
                       CommandLine (*command_from)(const CommandOptions &),
                       const QStringList &arguments)
{
    CommandOptions options(command, description);
    add_options(options);
    if (const std::optional<QString> error = options.parse(arguments))
        return usage_error(command, *error);
    if (options.wants_help())
        return TextCommand{options.help()};
    return command_from(options);
}

} // namespace

CommandLine parse_command_line(const QStringList &arguments)
{
    const QString first = arguments.value(1);
    if (first == EXPORT_NAME) {
        return parse_with(EXPORT_NAME,
                          QStringLiteral("Makes each VIDEO in the size of PRESET, one after "
                                         "another, as \"{name}_{format}.mp4\"."),
                          add_export_options,
                          export_from,
                          arguments);
    }
    if (first == SLIDESHOW_NAME) {
        return parse_with(SLIDESHOW_NAME,
                          QStringLiteral("Makes one slideshow of the PICTUREs, as "
                                         "\"Tavimo_slideshow_{length}s_{language}_{time}.mp4\", "
                                         "the format after the language when it is not "
                                         "16x9: \"…_EN_9x16_…\"."),
                          add_slideshow_options,
                          slideshow_from,
                          arguments);
    }
    if (first == PREVIEW_NAME) {
        return parse_with(PREVIEW_NAME,
                          QStringLiteral("Writes the frame of VIDEO at a moment as the export of "
                                         "PRESET shows it, through the same filter, and prints its "
                                         "path."),
                          add_preview_options,
                          preview_from,
                          arguments);
    }
    if (HELP_NAMES.contains(first))
        return TextCommand{overview()};
    if (VERSION_NAMES.contains(first))
        return TextCommand{version_text()};
    return UsageError{QStringLiteral("Unknown command \"%1\": use export, preview or slideshow.\n"
                                     "Run \"tavimo --help\" for how to use them.")
                          .arg(first)};
}

bool wants_command_line(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString &first = arguments.at(1);
    if (first == EXPORT_NAME || first == SLIDESHOW_NAME || first == PREVIEW_NAME ||
        HELP_NAMES.contains(first) || VERSION_NAMES.contains(first))
        return true;
    if (first.startsWith(QLatin1Char('-')))
        return false;
    return !QFileInfo::exists(first);
}
