#include "tests/support/media_sources.h"

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"
#include "tests/support/texts.h"

#include <QDir>

namespace {

void make(const QStringList &args)
{
    run_tool(TestWorld::real_ffmpeg(), QStringList{u"-y"_s, u"-v"_s, u"error"_s} + args);
}

// The counted clips' gray steps: neighbours are far apart, whatever the encoder does to them.
constexpr int COUNTED_STEP = 23;

QString seconds_text(double seconds)
{
    return QString::number(seconds, 'f', 3);
}

QString colour_text(QRgb colour)
{
    return u"0x%1"_s.arg(uint(colour & 0xffffff), 6, 16, QChar(u'0'));
}

} // namespace

void make_still(const QString &graph, const QString &path)
{
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, graph, u"-frames:v"_s, u"1"_s, u"-update"_s, u"1"_s, path});
}

void make_clip(const QString &path, const ClipShape &shape)
{
    const QString length = seconds_text(shape.seconds);
    QStringList args{u"-f"_s,
                     u"lavfi"_s,
                     u"-i"_s,
                     u"%1:r=%2:d=%3"_s.arg(shape.pattern).arg(shape.rate).arg(length)};
    if (shape.sound)
        args << u"-f"_s << u"lavfi"_s << u"-i"_s << u"sine=frequency=440:duration="_s + length
             << u"-shortest"_s;
    make(args + QStringList{u"-pix_fmt"_s, shape.pixel_format, u"-c:v"_s, u"libx264"_s, path});
}

int marked_level(int n)
{
    return n * 7 % 200 + 20;
}

int counted_level(int n)
{
    return n * COUNTED_STEP % 200 + 20;
}

namespace {

// The marked clip's picture and sound sources (make_marked_clip), the gray of frame N
// `step` levels above the one before, then how they are encoded.
QStringList marked_sources(double seconds, int rate, int step)
{
    const QString length = seconds_text(seconds);
    const QString picture =
        u"color=c=black:s=192x108:r=%1:d=%2,format=gray,geq=lum='if(lt(Y,H/2),mod(N*%3,200)+20,"
        u"if(eq(mod(N,%1),0),255,0))',format=yuv420p"_s.arg(rate)
            .arg(length)
            .arg(step);
    const QString sound =
        u"aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=48000:d=%1"_s.arg(length);
    return {u"-f"_s,
            u"lavfi"_s,
            u"-i"_s,
            picture,
            u"-f"_s,
            u"lavfi"_s,
            u"-i"_s,
            sound,
            u"-c:v"_s,
            u"libx264"_s,
            u"-crf"_s,
            u"10"_s,
            u"-c:a"_s,
            u"aac"_s,
            u"-b:a"_s,
            u"192k"_s};
}

} // namespace

void make_marked_clip(const QString &path, double seconds, int rate)
{
    make(marked_sources(seconds, rate, 7) + QStringList{path});
}

void make_counted_clip(const QString &path, int frames, int rate)
{
    make(marked_sources(double(frames) / rate, rate, COUNTED_STEP) +
         QStringList{u"-frames:v"_s, QString::number(frames), path});
}

void make_marked_stream(const QString &path, double seconds, int rate)
{
    make(marked_sources(seconds, rate, COUNTED_STEP) +
         QStringList{u"-g"_s, u"60"_s, u"-bf"_s, u"3"_s, u"-f"_s, u"mpegts"_s, path});
}

void make_marked_clip_timed(const QString &path, double seconds, int rate, const QString &times)
{
    // The sound is left out: its samples could not follow the frames' times.
    const QStringList args = marked_sources(seconds, rate, COUNTED_STEP).mid(0, 4);
    make(args + QStringList{u"-vf"_s,
                            u"settb=1/90000,setpts='(%1)/TB'"_s.arg(times),
                            u"-fps_mode"_s,
                            u"passthrough"_s,
                            u"-enc_time_base:v"_s,
                            u"1:90000"_s,
                            u"-video_track_timescale"_s,
                            u"90000"_s,
                            u"-c:v"_s,
                            u"libx264"_s,
                            u"-crf"_s,
                            u"10"_s,
                            path});
}

void make_uneven_clip(const QString &path, const UnevenClip &shape)
{
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"testsrc=s=64x36:r=10:d="_s + seconds_text(shape.picture_seconds),
          u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"sine=duration="_s + seconds_text(shape.sound_seconds),
          u"-c:v"_s,
          u"libx264"_s,
          u"-c:a"_s,
          path.endsWith(u".mkv"_s) ? u"pcm_s16le"_s : u"aac"_s,
          u"-output_ts_offset"_s,
          seconds_text(shape.offset),
          path});
}

void make_sound_only_clip(const QString &path)
{
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s, u"-c:a"_s, u"aac"_s, path});
}

void make_tone(const QString &path, double seconds)
{
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"sine=frequency=440:duration="_s + seconds_text(seconds),
          path});
}

void make_empty_wav(const QString &path)
{
    make({u"-f"_s, u"lavfi"_s, u"-i"_s, u"anullsrc"_s, u"-t"_s, u"0"_s, path});
}

void make_mp3_with_cover(const QString &path)
{
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"sine=duration=1"_s,
          u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"color=c=white:s=64x64:d=0.1"_s,
          u"-map"_s,
          u"0:a"_s,
          u"-map"_s,
          u"1:v"_s,
          u"-frames:v"_s,
          u"1"_s,
          u"-c:a"_s,
          u"libmp3lame"_s,
          u"-c:v"_s,
          u"png"_s,
          u"-disposition:v"_s,
          u"attached_pic"_s,
          path});
}

void make_picture_only_m4a(const QString &path)
{
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"color=c=gray:s=64x36:r=10:d=0.5"_s,
          u"-c:v"_s,
          u"libx264"_s,
          u"-f"_s,
          u"mp4"_s,
          path});
}

QList<QRgb> distinct_colours(int count)
{
    // Five levels a channel give 125 colours at least 64 apart in one channel; stepping
    // through them by 37 (prime to 125) keeps neighbours unlike each other.
    const int levels[] = {0, 64, 128, 192, 255};
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        const int k = (i * 37) % 125;
        colours << qRgb(levels[k / 25], levels[k / 5 % 5], levels[k % 5]);
    }
    return colours;
}

void make_colour_picture(const QString &path, QRgb colour)
{
    // The picture pipe reader reads the literal file; the PNG writer is told to write one.
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"color=c=%1:s=64x36"_s.arg(colour_text(colour)),
          u"-frames:v"_s,
          u"1"_s,
          u"-update"_s,
          u"1"_s,
          path});
}

QStringList make_colour_pictures(const QString &folder, const QList<QRgb> &colours)
{
    // One run makes them all: an input and an output for each colour.
    QDir().mkpath(folder);
    QStringList inputs, outputs, paths;
    for (QRgb colour : colours) {
        paths << QDir(folder).filePath(u"%1.png"_s.arg(int(paths.size()) + 1, 3, 10, QChar(u'0')));
        inputs << u"-f"_s << u"lavfi"_s << u"-i"_s
               << u"color=c=%1:s=64x36"_s.arg(colour_text(colour));
        outputs << u"-map"_s << u"%1:v"_s.arg(paths.size() - 1) << u"-frames:v"_s << u"1"_s
                << u"-update"_s << u"1"_s << paths.last();
    }
    make(inputs + outputs);
    return paths;
}

void make_detailed_picture(const QString &path, int seed, const QSize &size)
{
    // Noise at a third of the slideshow's size: scaled up, blobs of a few pixels, which
    // move visibly under a zoom and still match a scaled copy of themselves.
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"color=c=gray:s=%1x%2,format=gray,noise=alls=100:all_seed=%3"_s.arg(size.width())
              .arg(size.height())
              .arg(seed),
          u"-frames:v"_s,
          u"1"_s,
          u"-update"_s,
          u"1"_s,
          path});
}

void make_pattern_picture(const QString &path, int seed)
{
    make({u"-f"_s,
          u"lavfi"_s,
          u"-i"_s,
          u"testsrc2=s=640x360,hue=h=%1"_s.arg(seed * 100),
          u"-frames:v"_s,
          u"1"_s,
          u"-update"_s,
          u"1"_s,
          path});
}
