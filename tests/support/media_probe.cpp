#include "tests/support/media_probe.h"

#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"
#include "tests/support/texts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

void make_picture(const QString &path, const QString &colour, int width, int height)
{
    make_still(u"color=c=%1:s=%2x%3"_s.arg(colour).arg(width).arg(height), path);
}

QByteArray frame_at(const QString &video, double seconds)
{
    return run_tool(TestWorld::real_ffmpeg(),
                    {u"-v"_s,
                     u"error"_s,
                     u"-ss"_s,
                     QString::number(seconds),
                     u"-i"_s,
                     video,
                     u"-frames:v"_s,
                     u"1"_s,
                     u"-f"_s,
                     u"rawvideo"_s,
                     u"-pix_fmt"_s,
                     u"rgb24"_s,
                     u"-"_s});
}

double loudness(const QString &video, double from, double to)
{
    const QByteArray samples = run_tool(TestWorld::real_ffmpeg(),
                                        {u"-v"_s,
                                         u"error"_s,
                                         u"-i"_s,
                                         video,
                                         u"-ac"_s,
                                         u"1"_s,
                                         u"-ar"_s,
                                         u"8000"_s,
                                         u"-f"_s,
                                         u"s16le"_s,
                                         u"-"_s});
    const auto *values = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype count = samples.size() / 2;
    const qsizetype first = std::min(count, static_cast<qsizetype>(from * 8000));
    const qsizetype last = std::min(count, static_cast<qsizetype>(to * 8000));
    double sum = 0;
    for (qsizetype i = first; i < last; ++i)
        sum += double(values[i]) * values[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

QJsonObject probe(const QString &video)
{
    return QJsonDocument::fromJson(run_tool(TestWorld::real_ffprobe(),
                                            {u"-v"_s,
                                             u"error"_s,
                                             u"-show_streams"_s,
                                             u"-show_format"_s,
                                             u"-of"_s,
                                             u"json"_s,
                                             video}))
        .object();
}

QStringList stream_summary(const QString &file)
{
    const QJsonDocument probe = QJsonDocument::fromJson(
        run_tool(TestWorld::real_ffprobe(),
                 {u"-v"_s, u"error"_s, u"-show_streams"_s, u"-of"_s, u"json"_s, file}));
    QStringList summary;
    for (const QJsonValue &value : probe[u"streams"_s].toArray()) {
        const QJsonObject stream = value.toObject();
        QString line =
            stream[u"codec_type"_s].toString() + u':' + stream[u"codec_name"_s].toString();
        if (stream[u"codec_type"_s] == u"video"_s)
            line += u" %1x%2 %3"_s.arg(stream[u"width"_s].toInt())
                        .arg(stream[u"height"_s].toInt())
                        .arg(stream[u"sample_aspect_ratio"_s].toString());
        summary << line;
    }
    return summary;
}

QStringList top_level_boxes(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    QStringList boxes;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        quint64 size = qFromBigEndian<quint32>(data.constData() + at);
        if (size == 1 && at + 16 <= data.size())
            size = qFromBigEndian<quint64>(data.constData() + at + 8);
        boxes << QString::fromLatin1(data.mid(at + 4, 4));
        if (size < 8)
            break;
        at += static_cast<qsizetype>(size);
    }
    return boxes;
}

QImage first_frame(const QString &video, const QString &frame)
{
    run_tool(TestWorld::real_ffmpeg(), {u"-y"_s, u"-i"_s, video, u"-frames:v"_s, u"1"_s, frame});
    return QImage(frame);
}

QImage frame_picture(const QString &video, double seconds, const QString &picture)
{
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_s,
              u"-v"_s,
              u"error"_s,
              u"-ss"_s,
              QString::number(seconds, 'f', 6),
              u"-i"_s,
              video,
              u"-frames:v"_s,
              u"1"_s,
              u"-update"_s,
              u"1"_s,
              picture});
    return QImage(picture);
}

VideoStreamFacts probe_video_stream(const QString &file)
{
    const QJsonDocument probe = QJsonDocument::fromJson(run_tool(TestWorld::real_ffprobe(),
                                                                 {u"-v"_s,
                                                                  u"error"_s,
                                                                  u"-select_streams"_s,
                                                                  u"v:0"_s,
                                                                  u"-show_streams"_s,
                                                                  u"-of"_s,
                                                                  u"json"_s,
                                                                  file}));
    const QJsonObject stream = probe[u"streams"_s].toArray().first().toObject();
    return {stream[u"codec_name"_s].toString(),
            QSize(stream[u"width"_s].toInt(), stream[u"height"_s].toInt()),
            stream[u"sample_aspect_ratio"_s].toString(),
            stream[u"pix_fmt"_s].toString()};
}

QImage first_gray_frame(const QString &file)
{
    const QSize size = probe_video_stream(file).size;
    const QByteArray pixels = run_tool(TestWorld::real_ffmpeg(),
                                       {u"-v"_s,
                                        u"error"_s,
                                        u"-i"_s,
                                        file,
                                        u"-frames:v"_s,
                                        u"1"_s,
                                        u"-f"_s,
                                        u"rawvideo"_s,
                                        u"-pix_fmt"_s,
                                        u"gray"_s,
                                        u"-"_s});
    if (size.isEmpty() || pixels.size() != qsizetype(size.width()) * size.height())
        return {};
    QImage image(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(
            image.scanLine(y), pixels.constData() + qsizetype(y) * size.width(), size.width());
    return image;
}

namespace {

constexpr int SMALL_WIDTH = 64;
constexpr int SMALL_HEIGHT = 36;

// The index of the colour nearest to `pixel`, when it is near enough to be that colour
// after encoding; else -1.
int nearest_colour(const QList<QRgb> &colours, const uchar *pixel)
{
    int best = -1;
    int best_distance = 3 * 40 * 40;
    for (int i = 0; i < colours.size(); ++i) {
        const int dr = pixel[0] - qRed(colours[i]);
        const int dg = pixel[1] - qGreen(colours[i]);
        const int db = pixel[2] - qBlue(colours[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace

QList<ColourRun> colour_runs(const QString &video, const QList<QRgb> &colours)
{
    const QByteArray frames = run_tool(TestWorld::real_ffmpeg(),
                                       {u"-v"_s,
                                        u"error"_s,
                                        u"-i"_s,
                                        video,
                                        u"-vf"_s,
                                        u"scale=%1:%2"_s.arg(SMALL_WIDTH).arg(SMALL_HEIGHT),
                                        u"-fps_mode"_s,
                                        u"passthrough"_s,
                                        u"-f"_s,
                                        u"rawvideo"_s,
                                        u"-pix_fmt"_s,
                                        u"rgb24"_s,
                                        u"-"_s});
    const qsizetype frame_size = SMALL_WIDTH * SMALL_HEIGHT * 3;
    const qsizetype centre = (SMALL_HEIGHT / 2 * SMALL_WIDTH + SMALL_WIDTH / 2) * 3;
    QList<ColourRun> runs;
    for (qsizetype at = 0; at + frame_size <= frames.size(); at += frame_size) {
        const auto *pixel = reinterpret_cast<const uchar *>(frames.constData() + at + centre);
        const int colour = nearest_colour(colours, pixel);
        if (runs.isEmpty() || runs.last().colour != colour)
            runs << ColourRun{colour, 0};
        ++runs.last().frames;
    }
    return runs;
}

int counted_frames(const QString &video)
{
    return run_tool(TestWorld::real_ffprobe(),
                    {u"-v"_s,
                     u"error"_s,
                     u"-count_frames"_s,
                     u"-select_streams"_s,
                     u"v:0"_s,
                     u"-show_entries"_s,
                     u"stream=nb_read_frames"_s,
                     u"-of"_s,
                     u"default=noprint_wrappers=1:nokey=1"_s,
                     video})
        .trimmed()
        .toInt();
}

double stream_seconds(const QString &video, const QString &type)
{
    for (const QJsonValue &stream : probe(video)[u"streams"_s].toArray()) {
        if (stream[u"codec_type"_s].toString() == type)
            return stream[u"duration"_s].toString().toDouble();
    }
    return -1;
}

QList<HalfLevels> half_levels(const QString &video)
{
    // 16x12 gray frames: the halves are flat, so their means survive any scaler.
    const QByteArray frames = run_tool(TestWorld::real_ffmpeg(),
                                       {u"-v"_s,
                                        u"error"_s,
                                        u"-i"_s,
                                        video,
                                        u"-map"_s,
                                        u"0:v:0"_s,
                                        u"-vf"_s,
                                        u"scale=16:12:flags=area"_s,
                                        u"-f"_s,
                                        u"rawvideo"_s,
                                        u"-pix_fmt"_s,
                                        u"gray"_s,
                                        u"-"_s});
    constexpr int width = 16;
    constexpr int rows = 12;
    QList<HalfLevels> levels;
    for (qsizetype at = 0; at + width * rows <= frames.size(); at += width * rows) {
        HalfLevels frame;
        // The rows next to the middle are left out: the scaler mixes both halves there.
        for (int y = 0; y < rows; ++y) {
            if (y == rows / 2 - 1 || y == rows / 2)
                continue;
            for (int x = 0; x < width; ++x) {
                const double level = uchar(frames[at + y * width + x]);
                (y < rows / 2 ? frame.top : frame.bottom) += level / (width * (rows / 2 - 1));
            }
        }
        levels << frame;
    }
    return levels;
}

double psnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double squares = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            squares += double(p[i] - q[i]) * (p[i] - q[i]);
    }
    const double mean = squares / (double(x.width()) * x.height() * 3);
    return mean == 0 ? std::numeric_limits<double>::infinity()
                     : 10 * std::log10(255.0 * 255.0 / mean);
}

QList<QImage> gray_frames(const QString &video, int width, int height, const QString &filter)
{
    const QStringList filtered = filter.isEmpty() ? QStringList() : QStringList{u"-vf"_s, filter};
    const QByteArray pixels =
        run_tool(TestWorld::real_ffmpeg(),
                 QStringList{u"-v"_s, u"error"_s, u"-i"_s, video} + filtered +
                     QStringList{u"-f"_s, u"rawvideo"_s, u"-pix_fmt"_s, u"gray"_s, u"-"_s});
    const qsizetype size = qsizetype(width) * height;
    QList<QImage> frames;
    for (qsizetype at = 0; at + size <= pixels.size(); at += size) {
        QImage frame(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.scanLine(y), pixels.constData() + at + qsizetype(y) * width, width);
        frames << frame;
    }
    return frames;
}
