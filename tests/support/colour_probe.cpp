#include "tests/support/colour_probe.h"

#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"
#include "tests/support/texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

QJsonObject first_stream(const QString &file, const QString &selected)
{
    const QByteArray json = run_tool(TestWorld::real_ffprobe(),
                                     {u"-v"_s,
                                      u"error"_s,
                                      u"-select_streams"_s,
                                      selected,
                                      u"-show_streams"_s,
                                      u"-of"_s,
                                      u"json"_s,
                                      file});
    return QJsonDocument::fromJson(json)[u"streams"_s].toArray().first().toObject();
}

QString tag_of(const QJsonObject &stream, const QString &key)
{
    const QString tag = stream[key].toString();
    return tag.isEmpty() ? u"unknown"_s : tag;
}

bool is_rgb(const QString &pixel_format)
{
    for (const char *start : {"rgb", "bgr", "gbr", "argb", "abgr", "pal", "gray", "ya"}) {
        if (pixel_format.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

// The decoding filter for the stream's own tags.
QString decoding(const QJsonObject &stream, const QString &assumed)
{
    const QString format = stream[u"pix_fmt"_s].toString();
    if (is_rgb(format))
        return u"format=rgb24"_s;
    const QString matrix = stream[u"color_space"_s].toString();
    QString range = stream[u"color_range"_s].toString();
    if (range.isEmpty() || range == u"unknown"_s)
        range = format.startsWith(u"yuvj"_s) ? u"pc"_s : u"tv"_s;
    // The tags go on the frames first: zscale finds no way from untagged YUV to RGB, even with
    // its own matrix option.
    return u"setparams=colorspace=%1:range=%2,zscale=r=full,format=rgb24"_s.arg(
        matrix.isEmpty() || matrix == u"unknown"_s ? assumed : matrix, range);
}

// The end of FFmpeg's messages after it ran `args`.
QString messages_of(const QStringList &args)
{
    QProcess process;
    process.start(TestWorld::real_ffmpeg(), args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardError());
}

} // namespace

QString colour_tags(const QString &file)
{
    const QJsonObject stream = first_stream(file, u"v:0"_s);
    return QStringList{tag_of(stream, u"color_primaries"_s),
                       tag_of(stream, u"color_transfer"_s),
                       tag_of(stream, u"color_space"_s),
                       tag_of(stream, u"color_range"_s)}
        .join(u'/');
}

QImage tagged_frame(const QString &file, double seconds, const QString &assumed)
{
    const QJsonObject stream = first_stream(file, u"v:0"_s);
    const int width = stream[u"width"_s].toInt();
    const int height = stream[u"height"_s].toInt();
    // A JPEG read from a start time gives no frame at all, so the first frame is read as is.
    QStringList args{u"-v"_s, u"error"_s};
    if (seconds > 0)
        args << u"-ss"_s << QString::number(seconds);
    args << u"-i"_s << file << u"-frames:v"_s << u"1"_s << u"-vf"_s << decoding(stream, assumed)
         << u"-f"_s << u"rawvideo"_s << u"-"_s;
    const QByteArray pixels = run_tool(TestWorld::real_ffmpeg(), args);
    if (width <= 0 || pixels.size() != qsizetype(width) * height * 3)
        return {};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.constData() + qsizetype(y) * width * 3, width * 3);
    return image;
}

int channel_distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

SoundFacts probe_sound(const QString &file)
{
    const QJsonObject stream = first_stream(file, u"a:0"_s);
    return {stream[u"codec_name"_s].toString() + u' ' + stream[u"profile"_s].toString(),
            stream[u"sample_rate"_s].toString().toInt(),
            stream[u"channels"_s].toInt()};
}

LoudnessReading measure_loudness(const QString &file)
{
    // The summary ends the messages: "I: -14.0 LUFS" … "True peak: … Peak: -11.2 dBFS".
    const QString summary = messages_of({u"-nostats"_s,
                                         u"-i"_s,
                                         file,
                                         u"-map"_s,
                                         u"0:a:0"_s,
                                         u"-af"_s,
                                         u"ebur128=peak=true"_s,
                                         u"-f"_s,
                                         u"null"_s,
                                         u"-"_s})
                                .section(u"Summary:"_s, -1);
    static const QRegularExpression integrated(u"I:\\s+(-?[0-9.]+) LUFS"_s);
    static const QRegularExpression peak(u"True peak:\\s+Peak:\\s+(-?[0-9.]+|-inf) dBFS"_s);
    const QRegularExpressionMatch i = integrated.match(summary);
    const QRegularExpressionMatch p = peak.match(summary);
    if (!i.hasMatch() || !p.hasMatch())
        return {};
    return {i.captured(1).toDouble(), p.captured(1).toDouble(), true};
}
