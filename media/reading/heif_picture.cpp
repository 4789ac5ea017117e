#include "media/reading/heif_picture.h"

#include "media/running/ffmpeg_command.h"
#include "media/running/own_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <map>

namespace {

const QStringList HEIF_TYPES = {QStringLiteral("image/heif"),
                                QStringLiteral("image/heic"),
                                QStringLiteral("image/avif"),
                                QStringLiteral("image/heif-sequence"),
                                QStringLiteral("image/heic-sequence"),
                                QStringLiteral("image/avif-sequence")};

constexpr int BT709 = 1;
constexpr int UNSPECIFIED = 2;

// H.273 primaries and the names zscale gives them.
const std::map<int, QString> ZSCALE_PRIMARIES = {
    {4, QStringLiteral("bt470m")},
    {5, QStringLiteral("bt470bg")},
    {6, QStringLiteral("smpte170m")},
    {7, QStringLiteral("smpte240m")},
    {8, QStringLiteral("film")},
    {9, QStringLiteral("bt2020")},
    {10, QStringLiteral("smpte428")},
    {11, QStringLiteral("smpte431")},
    {12, QStringLiteral("smpte432")},
    {22, QStringLiteral("jedec-p22")},
};

// H.273 transfers of SDR pictures and zscale's names; any other counts as sRGB's curve, what
// pictures have when they say nothing.
const std::map<int, QString> ZSCALE_TRANSFERS = {
    {1, QStringLiteral("bt709")},
    {4, QStringLiteral("bt470m")},
    {5, QStringLiteral("bt470bg")},
    {6, QStringLiteral("601")},
    {8, QStringLiteral("linear")},
    {13, QStringLiteral("iec61966-2-1")},
    {14, QStringLiteral("2020_10")},
    {15, QStringLiteral("2020_12")},
};

} // namespace

QString heif_decoder_file_name()
{
    return QStringLiteral("tavimo-heif-decoder");
}

QStringList heif_decoder_candidates(const QString &program_dir)
{
    return own_file_candidates(program_dir,
                               QStringLiteral("libexec/tavimo/") + heif_decoder_file_name());
}

QString heif_decoder_program()
{
    const QStringList candidates = heif_decoder_candidates(QCoreApplication::applicationDirPath());
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    // Its failure to start then names the place it should be.
    return candidates.first();
}

bool is_heif_picture(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    return HEIF_TYPES.contains(type.name());
}

QStringList heif_describe_arguments(const QString &picture)
{
    return {QStringLiteral("--describe"), ffmpeg_path_argument(picture)};
}

QStringList heif_decode_arguments(const QString &picture, const QString &output)
{
    return {ffmpeg_path_argument(picture), output};
}

std::optional<HeifColour> heif_colour(const QString &printed)
{
    static const QRegularExpression line(
        QStringLiteral("^colour primaries=(\\d{1,3}) transfer=(\\d{1,3})$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(printed);
    if (!match.hasMatch())
        return std::nullopt;
    return HeifColour{match.captured(1).toInt(), match.captured(2).toInt()};
}

bool heif_transparent(const QString &printed)
{
    static const QRegularExpression line(QStringLiteral("^transparent\\r?$"),
                                         QRegularExpression::MultilineOption);
    return line.match(printed).hasMatch();
}

QString heif_primaries_filter(const HeifColour &colour)
{
    if (colour.primaries == BT709 || colour.primaries == UNSPECIFIED)
        return {};
    const auto primaries = ZSCALE_PRIMARIES.find(colour.primaries);
    if (primaries == ZSCALE_PRIMARIES.end())
        return {};
    const auto transfer = ZSCALE_TRANSFERS.find(colour.transfer);
    const QString curve =
        transfer == ZSCALE_TRANSFERS.end() ? QStringLiteral("iec61966-2-1") : transfer->second;
    return QStringLiteral("zscale=tin=%1:pin=%2:t=iec61966-2-1:p=bt709")
        .arg(curve, primaries->second);
}
