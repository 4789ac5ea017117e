#include "media/presets/fill_mode.h"

#include "media/running/ffmpeg_command.h"

#include <algorithm>

namespace {

const QString VIDEO_PIXELS = QStringLiteral(",format=yuv420p");

// The picture as it is shown: non-square pixels (a 720×576 PAL 16:9 clip) are widened, or
// made taller, never narrowed, so no detail is lost before the frame is filled. Square pixels
// keep their size, and FFmpeg's scale then passes the frames on untouched.
const QString SHOWN_PICTURE = shown_picture_filter() + u',';

// A picture put onto black: each colour times its opacity, then the transparency dropped.
const QString ONTO_BLACK = onto_black_filter() + u',';

// The background is blurred at an eighth of the frame, then scaled up: the blur costs
// next to nothing and the upscale of a blurred picture shows no steps.
constexpr int BACKGROUND_REDUCTION = 8;
// Gaussian sigma as a share of the reduced frame's short side: about 5% of the frame,
// enough that no detail of the picture competes with the fitted copy.
constexpr int BLUR_SHARE = 20;
// A slight darkening sets the fitted picture apart from its own blurred edges.
const QString BACKGROUND_DIM = QStringLiteral("-0.08");

// The nearest even size to an eighth of `size`, at least 2.
int reduced(int size)
{
    return std::max(2, 2 * ((size + BACKGROUND_REDUCTION) / (2 * BACKGROUND_REDUCTION)));
}

// The largest centred part of the input with the frame's shape. Cropping before scaling
// is the same as scaling to cover and cropping after, without scaling the overhang (for a
// 1080p landscape clip into 9:16, a third of the work). "exact" keeps an odd offset odd,
// which would otherwise move the picture by up to a source pixel.
QString cover_crop(int width, int height)
{
    return QStringLiteral("crop='min(iw,ih*%1/%2)':'min(ih,iw*%2/%1)':exact=1")
        .arg(width)
        .arg(height);
}

QString crop_to_fill(int width, int height)
{
    return cover_crop(width, height) +
           QStringLiteral(",scale=%1:%2,setsar=1").arg(width).arg(height);
}

// `background` goes first on the copy that is blurred: the fitted copy keeps its own
// transparency, which the overlay blends onto the blur.
QString blurred_background(int width, int height, const QString &background = {})
{
    const int small_width = reduced(width);
    const int small_height = reduced(height);
    const int sigma =
        std::max(1, (std::min(small_width, small_height) + BLUR_SHARE / 2) / BLUR_SHARE);
    return QStringLiteral("split[bg][fg];"
                          "[bg]%1,scale=%2:%3,gblur=sigma=%4,eq=brightness=%5,scale=%6:%7[back];"
                          "[fg]scale=%6:%7:force_original_aspect_ratio=decrease[front];"
                          "[back][front]overlay=(W-w)/2:(H-h)/2,setsar=1")
        .arg(background + cover_crop(width, height))
        .arg(small_width)
        .arg(small_height)
        .arg(sigma)
        .arg(BACKGROUND_DIM)
        .arg(width)
        .arg(height);
}

} // namespace

const std::array<FillModeName, 3> FILL_MODES = {{
    {FillMode::BlackBars, QStringLiteral("Black bars"), QStringLiteral("black-bars")},
    {FillMode::BlurredBackground,
     QStringLiteral("Blurred background"),
     QStringLiteral("blurred-background")},
    {FillMode::CropToFill, QStringLiteral("Crop to fill"), QStringLiteral("crop-to-fill")},
}};

QString fill_mode_description(FillMode mode)
{
    switch (mode) {
    case FillMode::BlackBars:
        return QStringLiteral("Shows the whole picture inside the frame; the rest is black.");
    case FillMode::BlurredBackground:
        return QStringLiteral("Shows the whole picture inside the frame, on a blurred, enlarged "
                              "copy of itself.");
    case FillMode::CropToFill:
        return QStringLiteral("Enlarges the picture until it covers the whole frame; what "
                              "goes past the frame is cut off around the centre.");
    }
    return {};
}

namespace {

const FillModeName *entry_of(FillMode mode)
{
    const auto found = std::find_if(FILL_MODES.begin(),
                                    FILL_MODES.end(),
                                    [mode](const auto &entry) { return entry.mode == mode; });
    return found == FILL_MODES.end() ? nullptr : &*found;
}

std::optional<FillMode> mode_where(QString FillModeName::*field, const QString &text)
{
    for (const FillModeName &entry : FILL_MODES) {
        if (entry.*field == text)
            return entry.mode;
    }
    return std::nullopt;
}

} // namespace

QString shown_picture_filter()
{
    return QStringLiteral("scale='iw*max(1,sar)':'ih/min(1,sar)'");
}

QString onto_black_filter()
{
    return QStringLiteral("premultiply=inplace=1,format=gbrp");
}

QString fill_mode_name(FillMode mode)
{
    const FillModeName *entry = entry_of(mode);
    return entry ? entry->name : QString();
}

std::optional<FillMode> fill_mode_named(const QString &name)
{
    return mode_where(&FillModeName::name, name);
}

QString fill_mode_key(FillMode mode)
{
    const FillModeName *entry = entry_of(mode);
    return entry ? entry->key : QString();
}

std::optional<FillMode> fill_mode_keyed(const QString &key)
{
    return mode_where(&FillModeName::key, key);
}

QString
fill_filter(FillMode mode, int width, int height, FillOutput output, Transparency transparency)
{
    const QString pixels = output == FillOutput::Video ? VIDEO_PIXELS : QString();
    const QString onto_black = transparency == Transparency::Transparent ? ONTO_BLACK : QString();
    switch (mode) {
    case FillMode::BlackBars:
        break;
    case FillMode::BlurredBackground:
        // The overlay's output takes the blur's format: no transparency is left.
        return SHOWN_PICTURE + blurred_background(width, height, onto_black) + pixels;
    case FillMode::CropToFill:
        return onto_black + SHOWN_PICTURE + crop_to_fill(width, height) + pixels;
    }
    return onto_black + SHOWN_PICTURE + letterbox_filter(width, height);
}
