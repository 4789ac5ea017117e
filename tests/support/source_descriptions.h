#pragma once

#include <QString>

// What FFmpeg 5.1 prints when it opens a source, for the plans' print-only reading steps.

// A 1080p BT.709 clip with sound: the export that changes no colour.
inline const QString HD_BT709_DESCRIPTION = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 1254 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
    "progressive), 1920x1080 [SAR 1:1 DAR 16:9], 1100 kb/s, 25 fps, 25 tbr, 12800 tbn (default)\n"
    "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo, fltp, "
    "128 kb/s (default)\n"
    "Stream mapping:\n");

// A PAL SD clip, untagged: players read it as BT.601, so the export converts its matrix.
inline const QString SD_UNTAGGED_DESCRIPTION = QStringLiteral(
    "Input #0, mpeg, from 'pal.mpg':\n"
    "  Duration: 00:00:01.00, start: 0.500000, bitrate: 4000 kb/s\n"
    "  Stream #0:0[0x1e0]: Video: mpeg2video (Main), yuv420p(tv, progressive), 720x576 "
    "[SAR 64:45 DAR 16:9], 25 fps, 25 tbr, 90k tbn\n"
    "Stream mapping:\n");

// A 720p clip, untagged: players read it as BT.709, so the export keeps its YUV and tags it.
inline const QString HD_UNTAGGED_DESCRIPTION = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'screen.mp4':\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 900 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), "
    "1280x720 [SAR 1:1 DAR 16:9], 800 kb/s, 30 fps, 30 tbr, 15360 tbn (default)\n"
    "Stream mapping:\n");

// A phone's 10-bit HLG clip: the export tone-maps it.
inline const QString HLG_DESCRIPTION = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'phone.mov':\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 20000 kb/s\n"
    "  Stream #0:0[0x1](und): Video: hevc (Main 10) (hvc1 / 0x31637668), yuv420p10le(tv, "
    "bt2020nc/bt2020/arib-std-b67), 3840x2160, 19000 kb/s, 30 fps, 30 tbr, 600 tbn (default)\n"
    "Stream mapping:\n");

// What FFmpeg 5.1 prints when it reads the packets of a source's picture stream for their
// times (frame_times_arguments): `demuxers` as its description names them ("mpegts"), the
// `start` it states, a time base of 1/`base`, and each packet's pts in it, a keyframe when
// `keys` holds it.
inline QString frame_times_print(const QString &demuxers,
                                 const QString &start,
                                 int base,
                                 const QList<qint64> &pts,
                                 const QList<qint64> &keys)
{
    QString printed = QStringLiteral("Input #0, %1, from 'clip':\n"
                                     "  Duration: 00:00:10.00, start: %2, bitrate: 900 kb/s\n"
                                     "#tb 0: 1/%3\n")
                          .arg(demuxers, start)
                          .arg(base);
    for (const qint64 time : pts) {
        printed += QStringLiteral("0, %1, %2, 3000, 1200, 0x1c2d3e4f%3\n")
                       .arg(time - 1)
                       .arg(time)
                       .arg(keys.contains(time) ? QString() : QStringLiteral(", F=0x0"));
    }
    return printed;
}
