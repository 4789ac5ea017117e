#pragma once

#include "media/reading/source_facts.h"

#include <QByteArrayView>

#include <optional>

// The colour codes of ISO/IEC 23091-2 a stream states, as an H.264 SPS or an MP4's "colr"
// box gives them (2 is "unspecified").
struct ColourCodes
{
    int primaries = 2;
    int transfer = 2;
    int matrix = 2;
};

// What an H.264 picture's first sequence parameters (in an MP4's "avcC" box) say of it.
struct H264Parameters
{
    int chroma_format = 1; // 0 monochrome, 1 4:2:0, 2 4:2:2, 3 4:4:4
    int bit_depth = 8;
    int width = 0; // after cropping
    int height = 0;
    std::optional<bool> full_range{};     // stated only with the video signal type
    std::optional<ColourCodes> colours{}; // stated only with the colour description
};

// The parameters in an "avcC" box's contents; nothing when it holds no SPS that can be read.
std::optional<H264Parameters> h264_parameters(QByteArrayView avcc);

// The picture as FFmpeg's description of the stream names it, from the SPS and what the
// container's "colr" box states (`colr_colours`, `colr_full_range`), which the SPS overrides:
// the decoder's pixel format, the range and colour tags as source_facts reads them from that
// description, and the size. Nothing for a picture FFmpeg would describe in ways this does not
// follow (a colour code FFmpeg has no name for, RGB or YCgCo matrices, odd bit depths).
std::optional<PictureFacts> h264_picture_facts(const H264Parameters &parameters,
                                               std::optional<ColourCodes> colr_colours,
                                               std::optional<bool> colr_full_range);
