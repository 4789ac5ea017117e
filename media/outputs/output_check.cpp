#include "media/outputs/output_check.h"

#include "media/outputs/mp4_boxes.h"
#include "media/texts/number_text.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace {

const QByteArray JPEG_START("\xFF\xD8\xFF", 3);
const QByteArray JPEG_END("\xFF\xD9", 2);
const QByteArray PNG_SIGNATURE("\x89PNG\r\n\x1A\n", 8);
const QByteArray PNG_END("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
// The signature, then the header chunk: length, "IHDR", 13 bytes of data, its checksum.
constexpr qint64 PNG_HEADER_END = 8 + 4 + 4 + 13 + 4;

// NotThisKind when the file's first bytes are not `start`, Truncated when the whole file is
// shorter than `start` but agrees with it so far.
std::optional<OutputDefect> start_defect(const QByteArray &start, const ReadAt &read)
{
    const QByteArray head = read(0, start.size());
    if (!start.startsWith(head))
        return OutputDefect::NotThisKind;
    if (head.size() < start.size())
        return OutputDefect::Truncated;
    return std::nullopt;
}

std::optional<OutputDefect> jpeg_defect(qint64 size, const ReadAt &read)
{
    if (const auto defect = start_defect(JPEG_START, read))
        return defect;
    // The end marker may not share a byte with the start marker.
    if (size < JPEG_START.size() + JPEG_END.size() - 1 || read(size - 2, 2) != JPEG_END)
        return OutputDefect::Truncated;
    return std::nullopt;
}

std::optional<OutputDefect> png_defect(qint64 size, const ReadAt &read)
{
    if (const auto defect = start_defect(PNG_SIGNATURE, read))
        return defect;
    if (size < PNG_HEADER_END + PNG_END.size())
        return OutputDefect::Truncated;
    if (read(12, 4) != "IHDR")
        return OutputDefect::NotThisKind;
    if (read(size - PNG_END.size(), PNG_END.size()) != PNG_END)
        return OutputDefect::Truncated;
    return std::nullopt;
}

bool has_length(const std::optional<double> &seconds, const ExpectedLength &length)
{
    // The index counts in whole units of its timescale, so a length may be off by a hair.
    constexpr double ROUNDING = 1e-6;
    return seconds && std::abs(*seconds - length.seconds) <= length.tolerance + ROUNDING;
}

std::optional<OutputDefect>
mp4_defect(const ExpectedOutput &expected, qint64 size, const ReadAt &read)
{
    if (size < 8 || read(4, 4) != "ftyp")
        return OutputDefect::NotThisKind;
    const Mp4Layout layout = mp4_layout(size, read);
    if (layout.defect)
        return layout.defect;
    if (!layout.has_index)
        return OutputDefect::NoIndex;
    if (!layout.has_media_data)
        return OutputDefect::NoMediaData;
    const bool sound_alone = expected.kind == OutputKind::Sound;
    if (!sound_alone && !layout.has_track_with_samples("vide"))
        return OutputDefect::NoPicture;
    if ((sound_alone || expected.needs_sound) && !layout.has_track_with_samples("soun"))
        return OutputDefect::NoSound;
    if (expected.length && !has_length(layout.picture_seconds(), *expected.length))
        return OutputDefect::WrongLength;
    return std::nullopt;
}

std::optional<double> mp4_picture_seconds(qint64 size, const ReadAt &read)
{
    if (size < 8 || read(4, 4) != "ftyp")
        return std::nullopt;
    const Mp4Layout layout = mp4_layout(size, read);
    return layout.defect ? std::nullopt : layout.picture_seconds();
}

// How a file at `path` is read a few bytes at a time, with its size; nothing when it cannot
// be read.
std::optional<std::pair<qint64, ReadAt>> file_reader(QFile &file)
{
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return std::pair<qint64, ReadAt>(file.size(), [&file](qint64 offset, qint64 length) {
        return file.seek(offset) ? file.read(length) : QByteArray();
    });
}

// "the video is 0.10 seconds long instead of 220000.00 seconds"
QString wrong_length_text(const QString &path, const ExpectedLength &length)
{
    const std::optional<double> seconds = file_picture_seconds(path);
    if (!seconds)
        return QStringLiteral("the length of the video is not known");
    return QStringLiteral("the video is %1 seconds long instead of %2 seconds")
        .arg(fixed_text(*seconds, 2), fixed_text(length.seconds, 2));
}

} // namespace

std::optional<OutputDefect>
output_defect(const ExpectedOutput &expected, qint64 size, const ReadAt &read)
{
    if (size <= 0)
        return OutputDefect::Empty;
    switch (expected.kind) {
    case OutputKind::Mp4:
    case OutputKind::Sound:
        return mp4_defect(expected, size, read);
    case OutputKind::Jpeg:
        return jpeg_defect(size, read);
    case OutputKind::Png:
        return png_defect(size, read);
    }
    return OutputDefect::NotThisKind;
}

std::optional<OutputDefect> output_defect(const ExpectedOutput &expected, const QByteArray &bytes)
{
    return output_defect(expected, bytes.size(), [&bytes](qint64 offset, qint64 length) {
        return offset < 0 || offset >= bytes.size() ? QByteArray() : bytes.mid(offset, length);
    });
}

std::optional<OutputDefect> file_output_defect(const ExpectedOutput &expected, const QString &path)
{
    QFile file(path);
    const auto reader = file_reader(file);
    if (!reader)
        return OutputDefect::Missing;
    return output_defect(expected, reader->first, reader->second);
}

std::optional<double> file_picture_seconds(const QString &path)
{
    QFile file(path);
    const auto reader = file_reader(file);
    return reader ? mp4_picture_seconds(reader->first, reader->second) : std::nullopt;
}

std::optional<Mp4Track> file_picture_track(const QString &path)
{
    QFile file(path);
    const auto reader = file_reader(file);
    if (!reader || reader->first < 8 || reader->second(4, 4) != "ftyp")
        return std::nullopt;
    const Mp4Layout layout = mp4_layout(reader->first, reader->second);
    return layout.defect ? std::nullopt : layout.picture_track();
}

QString output_defect_text(OutputDefect defect)
{
    switch (defect) {
    case OutputDefect::Missing:
        return QStringLiteral("the file is missing");
    case OutputDefect::Empty:
        return QStringLiteral("the file is empty");
    case OutputDefect::NotThisKind:
        return QStringLiteral("the file is not of the kind it should be");
    case OutputDefect::Truncated:
        return QStringLiteral("the file ends too early (the disk may be full)");
    case OutputDefect::BadBoxSize:
        return QStringLiteral("the file's structure is damaged");
    case OutputDefect::NoIndex:
        return QStringLiteral("the file has no index (the disk may be full)");
    case OutputDefect::NoMediaData:
        return QStringLiteral("the file holds no media data");
    case OutputDefect::NoPicture:
        return QStringLiteral("the video has no picture");
    case OutputDefect::NoSound:
        return QStringLiteral("the video has no sound");
    case OutputDefect::WrongLength:
        return QStringLiteral("the video does not have the planned length");
    }
    return {};
}

QString incomplete_file_headline(const QString &shown)
{
    return QStringLiteral("The file could not be written completely:\n%1").arg(shown);
}

std::function<QString(const QString &path)> whole_output_check(const ExpectedOutput &expected,
                                                               const QString &headline,
                                                               const QString &no_sound_text)
{
    return [expected, headline, no_sound_text](const QString &path) {
        const std::optional<OutputDefect> defect = file_output_defect(expected, path);
        if (!defect)
            return QString();
        if (*defect == OutputDefect::NoSound && !no_sound_text.isEmpty())
            return no_sound_text;
        const QString why = *defect == OutputDefect::WrongLength
                                ? wrong_length_text(path, *expected.length)
                                : output_defect_text(*defect);
        return QStringLiteral("%1\n\nFFmpeg ended without an error, but %2.").arg(headline, why);
    };
}
