#include "media/reading/heif_preview.h"

#include "media/reading/heif_picture.h"
#include "media/running/child_process.h"
#include "media/running/ffmpeg_command.h"

#include <QFile>
#include <QProcess>

QStringList heif_preview_arguments(const QString &picture, const QString &output, int size)
{
    return {QStringLiteral("--preview"),
            QString::number(size),
            ffmpeg_path_argument(picture),
            ffmpeg_path_argument(output)};
}

QString
decode_heif_picture_to(const QString &picture, const QString &output, int size, int timeout_ms)
{
    QProcess decoder;
    end_with_parent(decoder);
    decoder.setStandardInputFile(QProcess::nullDevice());
    decoder.setProcessChannelMode(QProcess::MergedChannels);
    decoder.start(heif_decoder_program(), heif_preview_arguments(picture, output, size));
    if (!decoder.waitForStarted())
        return decoder.errorString();
    if (!decoder.waitForFinished(timeout_ms)) {
        decoder.kill();
        decoder.waitForFinished();
        QFile::remove(output);
        return QStringLiteral("The picture took too long to decode.");
    }
    if (decoder.exitStatus() == QProcess::NormalExit && decoder.exitCode() == 0)
        return {};
    QFile::remove(output);
    const QString said = QString::fromUtf8(decoder.readAll()).trimmed();
    return said.isEmpty() ? QStringLiteral("The picture could not be decoded.") : said;
}
