#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <list>
#include <optional>

// The options of one command, parsed by Qt's parser and looked up by their names. Every
// option takes a value, and once: a second one is an error rather than a silent choice.
class CommandOptions
{
public:
    // `command` is the command's name, which stands first among its arguments.
    CommandOptions(const QString &command, const QString &description);

    // A positional argument as the help shows it; many of them when `syntax` ends in "...".
    void describe(const QString &name, const QString &description, const QString &syntax = {});
    void add(const QString &name, const QString &description, const QString &value_name);

    // `arguments` as the program received them; the error text when they cannot be used.
    std::optional<QString> parse(const QStringList &arguments);

    bool wants_help() const { return m_parser.isSet(m_help); }
    // Qt's help, whose usage line names the program rather than the path it was started by.
    QString help() const;
    // The positional arguments after the command's name.
    QStringList positional() const { return m_parser.positionalArguments().mid(1); }
    bool is_set(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    // The value of `name`, or `fallback` when it is not given.
    QString value_or(const QString &name, const QString &fallback) const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    std::list<QString> m_names;
    QString m_usage; // "Usage: tavimo {command} [options] {arguments}"
};
