#include "cli/command_line_arguments.h"

#include "captions/caption_sets.h"
#include "media/natural_sort.h"
#include "media/output_folder.h"
#include "media/slideshow_pictures.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>

namespace {

const QString EXPORT_NAME = QStringLiteral("export");
const QString SLIDESHOW_NAME = QStringLiteral("slideshow");
const QStringList HELP_NAMES{QStringLiteral("-h"), QStringLiteral("--help")};
const QStringList VERSION_NAMES{QStringLiteral("-v"), QStringLiteral("--version")};

QString preset_names()
{
    QStringList names;
    for (const FormatPreset &preset : formats)
        names << preset.format_name;
    return names.join(QStringLiteral(", "));
}

QString fill_words()
{
    QStringList words;
    for (const FillModeName &entry : FILL_MODES)
        words << fill_mode_word(entry.mode);
    return words.join(QStringLiteral(", "));
}

// The mode whose word or name `text` is, in any case, with hyphens or spaces.
std::optional<FillMode> fill_mode_of(const QString &text)
{
    for (const FillModeName &entry : FILL_MODES) {
        if (QString(text).replace(QLatin1Char(' '), QLatin1Char('-')).toLower() ==
            fill_mode_word(entry.mode))
            return entry.mode;
    }
    return std::nullopt;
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
               "              [--fill MODE]\n"
               "       tavimo slideshow PICTURE... [--music FILE]\n"
               "              (--seconds-per-picture S | --total S) [--output DIR] "
               "[--language CODE]\n"
               "       tavimo --help | --version\n"
               "\n"
               "Without a command the window opens, with the FILEs in place as if dropped.\n"
               "  export     each VIDEO in the size of PRESET (%1), one after another\n"
               "  slideshow  one slideshow of the PICTUREs in natural order\n"
               "\n"
               "The paths of the files made go to standard output, one a line; progress and\n"
               "messages to standard error. Exit status: 0 done, 1 failed, 2 wrong arguments.\n"
               "Ctrl+C stops the run and leaves no part of a file behind.\n"
               "\"tavimo COMMAND --help\" lists the options of a command.\n")
        .arg(preset_names());
}

QString version_text()
{
    return QStringLiteral("Tavimo %1\n").arg(QStringLiteral(TAVIMO_VERSION));
}

UsageError usage_error(const QString &command, const QString &text)
{
    return {QStringLiteral("%1\nRun \"tavimo %2 --help\" for its options.").arg(text, command)};
}

// One command's options, parsed by Qt's parser.
class CommandOptions
{
public:
    CommandOptions(const QString &command, const QString &description)
        : m_command(command)
        , m_help({QStringLiteral("h"), QStringLiteral("help")},
                 QStringLiteral("Shows these options."))
    {
        m_parser.setApplicationDescription(description);
        m_parser.addPositionalArgument(command, QStringLiteral("This command."));
        m_parser.addOption(m_help);
    }

    // A positional argument as the help shows it; many of them when `syntax` ends in "...".
    void describe(const QString &name, const QString &description, const QString &syntax = {})
    {
        m_parser.addPositionalArgument(name, description, syntax);
    }

    QCommandLineOption &add(const QString &name, const QString &description, const QString &value)
    {
        m_options.push_back(QCommandLineOption(name, description, value));
        m_parser.addOption(m_options.back());
        return m_options.back();
    }

    // Everything after the command's name, or the reason it cannot be used; nothing when
    // the help was asked for.
    std::optional<UsageError> parse(const QStringList &arguments)
    {
        if (!m_parser.parse(arguments))
            return usage_error(m_command, m_parser.errorText());
        for (const QCommandLineOption &option : m_options) {
            if (m_parser.values(option).size() > 1) {
                return usage_error(
                    m_command,
                    QStringLiteral("--%1 is given more than once.").arg(option.names().first()));
            }
        }
        return std::nullopt;
    }

    bool wants_help() const { return m_parser.isSet(m_help); }
    QString help() const { return m_parser.helpText(); }
    QStringList positional() const { return m_parser.positionalArguments().mid(1); }
    bool is_set(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    UsageError error(const QString &text) const { return usage_error(m_command, text); }

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    std::list<QCommandLineOption> m_options;
};

const QString OUTPUT_DESCRIPTION =
    QStringLiteral("The folder the files go to, made if missing (default ~/Videos/Tavimo).");

CommandLine parse_export(const QStringList &arguments)
{
    CommandOptions options(EXPORT_NAME,
                           QStringLiteral("Makes each VIDEO in the size of PRESET, one after "
                                          "another, as \"{name}_{format}.mp4\"."));
    options.describe(QStringLiteral("PRESET"), QStringLiteral("One of %1.").arg(preset_names()));
    options.describe(QStringLiteral("VIDEO"),
                     QStringLiteral("The videos to export."),
                     QStringLiteral("VIDEO..."));
    const QCommandLineOption &thumbnail = options.add(
        QStringLiteral("thumbnail"),
        QStringLiteral(
            "A picture made into each video's thumbnail, \"{name}_{format}_thumbnail.jpg\"."),
        QStringLiteral("FILE"));
    const QCommandLineOption &output =
        options.add(QStringLiteral("output"), OUTPUT_DESCRIPTION, QStringLiteral("DIR"));
    const QCommandLineOption &fill =
        options.add(QStringLiteral("fill"),
                    QStringLiteral("How a video of another shape fills the frame: %1 (default %2).")
                        .arg(fill_words(), fill_mode_word(DEFAULT_FILL_MODE)),
                    QStringLiteral("MODE"));
    if (std::optional<UsageError> error = options.parse(arguments))
        return *error;
    if (options.wants_help())
        return TextCommand{options.help()};
    const std::optional<FillMode> mode =
        options.is_set(fill) ? fill_mode_of(options.value(fill)) : DEFAULT_FILL_MODE;
    if (!mode) {
        return options.error(QStringLiteral("Unknown fill mode \"%1\": use one of %2.")
                                 .arg(options.value(fill), fill_words()));
    }
    const QStringList positional = options.positional();
    if (positional.isEmpty())
        return options.error(QStringLiteral("Name a PRESET (%1) and a VIDEO.").arg(preset_names()));
    const FormatPreset *preset = format_preset(positional.first());
    if (!preset) {
        return options.error(QStringLiteral("Unknown preset \"%1\": use one of %2.")
                                 .arg(positional.first(), preset_names()));
    }
    if (positional.size() < 2)
        return options.error(QStringLiteral("Name at least one VIDEO."));
    return ExportCommand{*preset,
                         positional.mid(1),
                         options.value(thumbnail),
                         options.is_set(output) ? options.value(output) : default_output_folder(),
                         *mode};
}

CommandLine parse_slideshow(const QStringList &arguments)
{
    CommandOptions options(SLIDESHOW_NAME,
                           QStringLiteral("Makes one slideshow of the PICTUREs, as "
                                          "\"Tavimo_slideshow_{length}s_{language}_{time}.mp4\"."));
    options.describe(QStringLiteral("PICTURE"),
                     QStringLiteral("At least 2 pictures, shown in natural order; the first %1 "
                                    "are used.")
                         .arg(MAX_SLIDESHOW_IMAGES),
                     QStringLiteral("PICTURE..."));
    const QCommandLineOption &music = options.add(QStringLiteral("music"),
                                                  QStringLiteral("Music under the slideshow."),
                                                  QStringLiteral("FILE"));
    const QCommandLineOption &seconds =
        options.add(QStringLiteral("seconds-per-picture"),
                    QStringLiteral("How long each picture shows, at least 1."),
                    QStringLiteral("S"));
    const QCommandLineOption &total = options.add(QStringLiteral("total"),
                                                  QStringLiteral("The slideshow's whole length."),
                                                  QStringLiteral("S"));
    const QCommandLineOption &output =
        options.add(QStringLiteral("output"), OUTPUT_DESCRIPTION, QStringLiteral("DIR"));
    const QCommandLineOption &language =
        options.add(QStringLiteral("language"),
                    QStringLiteral("The caption language the file name carries: %1 (default EN).")
                        .arg(language_codes()),
                    QStringLiteral("CODE"));
    if (std::optional<UsageError> error = options.parse(arguments))
        return *error;
    if (options.wants_help())
        return TextCommand{options.help()};
    const QStringList given = options.positional();
    if (given.size() < 2)
        return options.error(QStringLiteral("A slideshow needs at least 2 pictures."));
    if (options.is_set(seconds) == options.is_set(total)) {
        return options.error(QStringLiteral("Give either --seconds-per-picture S or --total S."));
    }
    const QString code =
        options.is_set(language) ? options.value(language).toUpper() : QStringLiteral("EN");
    if (!find_caption_set(code)) {
        return options.error(QStringLiteral("Unknown language \"%1\": use one of %2.")
                                 .arg(options.value(language), language_codes()));
    }
    const QStringList pictures = natural_order(given).mid(0, MAX_SLIDESHOW_IMAGES);
    const SlideshowTiming timing =
        timing_for(options.is_set(total) ? TOTAL_MODE : QStringLiteral("per_image"),
                   options.value(seconds),
                   options.value(total),
                   static_cast<int>(pictures.size()));
    if (timing.failure)
        return options.error(*timing.failure);
    return SlideshowCommand{pictures,
                            static_cast<int>(given.size()),
                            options.value(music),
                            timing,
                            options.is_set(output) ? options.value(output)
                                                   : default_output_folder(),
                            code};
}

} // namespace

CommandLine parse_command_line(const QStringList &arguments)
{
    const QString first = arguments.value(1);
    if (first == EXPORT_NAME)
        return parse_export(arguments);
    if (first == SLIDESHOW_NAME)
        return parse_slideshow(arguments);
    if (HELP_NAMES.contains(first))
        return TextCommand{overview()};
    if (VERSION_NAMES.contains(first))
        return TextCommand{version_text()};
    return UsageError{QStringLiteral("Unknown command \"%1\": use export or slideshow.\n"
                                     "Run \"tavimo --help\" for how to use them.")
                          .arg(first)};
}

QString fill_mode_word(FillMode mode)
{
    return fill_mode_name(mode).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

bool wants_command_line(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString first = arguments.at(1);
    if (first == EXPORT_NAME || first == SLIDESHOW_NAME || HELP_NAMES.contains(first) ||
        VERSION_NAMES.contains(first))
        return true;
    if (first.startsWith(QLatin1Char('-')))
        return false;
    return !QFileInfo::exists(first);
}
