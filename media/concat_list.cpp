#include "media/concat_list.h"

#include "media/number_text.h"

#include <QDir>
#include <QFile>

QString ffmpeg_concat_path(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return quoted;
}

QByteArray concat_list_text(const QStringList &prepared, double image_duration)
{
    const auto file_line = [](const QString &path) {
        return QStringLiteral("file '%1'\n").arg(ffmpeg_concat_path(path));
    };
    QString text;
    for (const QString &path : prepared)
        text +=
            file_line(path) + QStringLiteral("duration %1\n").arg(fixed_text(image_duration, 6));
    if (!prepared.isEmpty())
        text += file_line(prepared.last());
    return text.toUtf8();
}

QString write_concat_list(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // Text mode: line feeds become the platform's line ends.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size() &&
        file.flush()) {
        return {};
    }
    return QStringLiteral("The list of pictures could not be written:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}
