#include "media/running/stream_map_failure.h"

#include <QRegularExpression>
#include <QString>

std::optional<int> input_without_mapped_stream(const QByteArray &ffmpeg_output)
{
    static const QRegularExpression no_match(
        QStringLiteral("^Stream map '([0-9]{1,3}):[^'\\n]*' matches no streams\\.\\r?$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = no_match.match(QString::fromUtf8(ffmpeg_output));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}
