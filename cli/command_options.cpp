#include "cli/command_options.h"

CommandOptions::CommandOptions(const QString &command, const QString &description)
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows these options."))
    , m_usage(QStringLiteral("Usage: tavimo %1 [options]").arg(command))
{
    m_parser.setApplicationDescription(description);
    m_parser.addPositionalArgument(command, QStringLiteral("This command."));
    m_parser.addOption(m_help);
}

void CommandOptions::describe(const QString &name,
                              const QString &description,
                              const QString &syntax)
{
    m_parser.addPositionalArgument(name, description, syntax);
    m_usage += QLatin1Char(' ') + (syntax.isEmpty() ? name : syntax);
}

void CommandOptions::add(const QString &name, const QString &description, const QString &value_name)
{
    m_parser.addOption(QCommandLineOption(name, description, value_name));
    m_names.push_back(name);
}

std::optional<QString> CommandOptions::parse(const QStringList &arguments)
{
    if (!m_parser.parse(arguments))
        return m_parser.errorText();
    for (const QString &name : m_names) {
        if (m_parser.values(name).size() > 1)
            return QStringLiteral("--%1 is given more than once.").arg(name);
    }
    return std::nullopt;
}

QString CommandOptions::help() const
{
    const QString text = m_parser.helpText();
    return m_usage + text.mid(text.indexOf(QLatin1Char('\n')));
}

QString CommandOptions::value_or(const QString &name, const QString &fallback) const
{
    return is_set(name) ? value(name) : fallback;
}
