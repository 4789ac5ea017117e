#include "media/outputs/output_refusal.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool ends_in_separator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

} // namespace

QString no_file_name(OutputEntry entry)
{
    switch (entry) {
    case OutputEntry::Folder:
        return QStringLiteral("folder");
    case OutputEntry::Device:
        return QStringLiteral("device");
    case OutputEntry::NamedPipe:
        return QStringLiteral("named pipe");
    case OutputEntry::Socket:
        return QStringLiteral("socket");
    case OutputEntry::Free:
    case OutputEntry::File:
    case OutputEntry::Unknown:
        break;
    }
    return {};
}

bool same_file(const QString &a, const QString &b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(
        QFileInfo(a).filesystemFilePath(), QFileInfo(b).filesystemFilePath(), error);
    return same && !error;
}

OutputEntry output_entry(const QString &path)
{
    namespace fs = std::filesystem;
    if (ends_in_separator(path))
        return OutputEntry::Folder;
    std::error_code error;
    switch (fs::status(QFileInfo(path).filesystemFilePath(), error).type()) {
    case fs::file_type::not_found:
        return OutputEntry::Free;
    case fs::file_type::regular:
        return OutputEntry::File;
    case fs::file_type::directory:
        return OutputEntry::Folder;
    case fs::file_type::block:
    case fs::file_type::character:
        return OutputEntry::Device;
    case fs::file_type::fifo:
        return OutputEntry::NamedPipe;
    case fs::file_type::socket:
        return OutputEntry::Socket;
    default:
        return OutputEntry::Unknown;
    }
}

std::optional<QString>
output_refusal(const QString &path, const QStringList &inputs, const QString &shown)
{
    const QString word = no_file_name(output_entry(path));
    if (!word.isEmpty())
        return QStringLiteral("The output is not a file but a %1: %2").arg(word, shown);
    const bool is_input = std::any_of(inputs.begin(), inputs.end(), [&path](const QString &input) {
        return same_file(path, input);
    });
    if (is_input)
        return QStringLiteral("The output is one of the inputs: %1").arg(shown);
    return std::nullopt;
}

std::optional<QString> output_refusal(const QString &path, const QStringList &inputs)
{
    return output_refusal(path, inputs, path);
}
