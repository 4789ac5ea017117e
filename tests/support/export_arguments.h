#pragma once

#include <QString>
#include <QStringList>

// The whole FFmpeg run of an export of an HD BT.709 clip with sound, written out in full, so
// that a test sees any change to it: `input` read, `filter` as its picture filter, `output`
// written.
inline QStringList
written_export_arguments(const QString &input, const QString &filter, const QString &output)
{
    using namespace Qt::StringLiterals;
    return {u"-y"_s,
            u"-i"_s,
            input,
            u"-map"_s,
            u"0:V:0"_s,
            u"-map"_s,
            u"0:a:0?"_s,
            u"-vf"_s,
            filter,
            u"-pix_fmt"_s,
            u"yuv420p"_s,
            u"-colorspace"_s,
            u"bt709"_s,
            u"-color_primaries"_s,
            u"bt709"_s,
            u"-color_trc"_s,
            u"bt709"_s,
            u"-color_range"_s,
            u"tv"_s,
            u"-c:v"_s,
            u"libx264"_s,
            u"-preset"_s,
            u"medium"_s,
            u"-crf"_s,
            u"20"_s,
            u"-af"_s,
            u"aformat=sample_rates=48000:channel_layouts=mono|stereo"_s,
            u"-c:a"_s,
            u"aac"_s,
            u"-profile:a"_s,
            u"aac_low"_s,
            u"-b:a"_s,
            u"192k"_s,
            u"-movflags"_s,
            u"+faststart"_s,
            output};
}
