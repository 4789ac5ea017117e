#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// HEIF pictures (HEIC from phones, AVIF) are not read by FFmpeg 5.1 (no HEIC at all, AVIF
// without its rotation and mirroring), so the program's own decoder, a child process like
// FFmpeg, turns each into a PAM file of RGB first, which FFmpeg then reads like any picture.

// The decoder's file name and where it is looked for: "libexec/tavimo" in the program's own
// folder (the build tree) or beside it (an installed "bin").
QString heif_decoder_file_name();
QStringList heif_decoder_candidates(const QString &program_dir);
// The first candidate of this process's own folder that can be run, else the first one.
QString heif_decoder_program();

// Whether the system's content types (by the file's first bytes) make `path` a HEIF picture.
bool is_heif_picture(const QString &path);

// The decoder's arguments that print the colour of `picture` and those that write it, turned
// as the file says, in RGB made with its own matrix and range, to `output`.
QStringList heif_describe_arguments(const QString &picture);
QStringList heif_decode_arguments(const QString &picture, const QString &output);

// A picture's colour as the decoder printed it: H.273 codes.
struct HeifColour
{
    int primaries = 2;
    int transfer = 2;
    bool operator==(const HeifColour &) const = default;
};

// The colour in the decoder's messages ("colour primaries=12 transfer=13"), if it is there.
std::optional<HeifColour> heif_colour(const QString &printed);

// Whether the decoder's messages say the picture is transparent ("transparent" on a line).
bool heif_transparent(const QString &printed);

// The filter that converts the decoded RGB of `colour` to BT.709 primaries, keeping it RGB
// with the sRGB curve, so that it then goes on as any RGB picture; "" when its primaries are
// BT.709 (or not given, which viewers show as such) or ones zscale does not know.
QString heif_primaries_filter(const HeifColour &colour);
