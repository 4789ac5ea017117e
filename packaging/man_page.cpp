// Writes Tavimo's man page from the program's own help texts: the overview's usage lines
// are the synopsis and the rest its description, and each command the overview lists gets
// a section made of that command's --help.
//     tavimo_man_page OUTPUT DATE SUMMARY
#include "cli/command_line_arguments.h"
#include "packaging/help_roff.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <optional>

namespace {

// What `tavimo ARGUMENTS...` prints when it prints a text.
std::optional<QString> text_of(const QStringList &arguments)
{
    const CommandLine command =
        parse_command_line(QStringList{QStringLiteral("tavimo")} + arguments);
    if (const auto *text = std::get_if<TextCommand>(&command))
        return text->text;
    return std::nullopt;
}

QString command_sections(const QString &overview)
{
    QString roff = QStringLiteral(".SH COMMANDS\n");
    for (const QString &command : entry_terms(overview)) {
        const std::optional<QString> help = text_of({command, QStringLiteral("--help")});
        if (!help)
            continue; // an entry of the overview that is no command
        const HelpParts parts = split_usage(*help);
        roff += QStringLiteral(".SS ") + roff_escaped(command) + QLatin1Char('\n') +
                roff_unfilled(parts.usage) + roff_body(parts.rest);
    }
    return roff;
}

QString man_page(const QString &date, const QString &summary)
{
    const QString version = text_of({QStringLiteral("--version")}).value_or(QString()).trimmed();
    const HelpParts overview = split_usage(text_of({QStringLiteral("--help")}).value_or(QString()));
    return roff_page_start(QStringLiteral("tavimo"), date, version) +
           QStringLiteral(".SH NAME\ntavimo \\- ") + roff_escaped(summary) +
           QStringLiteral("\n.SH SYNOPSIS\n") + roff_unfilled(overview.usage) +
           QStringLiteral(".SH DESCRIPTION\n") + roff_body(overview.rest) +
           command_sections(overview.rest) + QStringLiteral(".SH SEE ALSO\n.BR ffmpeg (1)\n");
}

} // namespace

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: tavimo_man_page OUTPUT DATE SUMMARY\n", stderr);
        return 2;
    }
    QFile page(arguments.at(1));
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        page.write(man_page(arguments.at(2), arguments.at(3)).toUtf8()) < 0 || !page.flush()) {
        std::fprintf(stderr, "tavimo_man_page: %s\n", qPrintable(page.errorString()));
        return 1;
    }
    return 0;
}
