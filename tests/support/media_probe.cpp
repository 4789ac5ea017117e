#include "tests/support/media_probe.h"

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

using namespace Qt::StringLiterals;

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
