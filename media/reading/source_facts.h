#pragma once

#include <QString>

// What an export needs to know of its video before it is encoded, read from the description
// FFmpeg prints of its input ("Stream #0:0: Video: hevc …, yuv420p10le(tv, bt2020nc/bt2020/
// arib-std-b67, progressive), 3840x2160 …"). The tags are FFmpeg's own names; "" is untagged.
struct PictureFacts
{
    QString pixel_format{};
    QString range{};     // "tv", "pc"
    QString matrix{};    // "bt709", "bt470bg", "smpte170m", "bt2020nc", "gbr" …
    QString primaries{}; // "bt709", "bt470bg", "bt2020" …
    QString transfer{};  // "bt709", "smpte2084", "arib-std-b67" …
    int width = 0;
    int height = 0;
};

struct SourceFacts
{
    // The first picture stream that is no cover picture, as "-map 0:V:0" takes it.
    PictureFacts picture{};
    bool has_sound = false;
    // The first sound stream's channel layout as FFmpeg names it ("stereo", "5.1(side)",
    // "6 channels"); "" when not stated.
    QString sound_layout{};
};

// The facts of input #0 in FFmpeg's messages. Anything not found keeps its default: an
// unreadable description gives an untagged picture of unknown size without sound.
SourceFacts source_facts(const QString &ffmpeg_messages);
