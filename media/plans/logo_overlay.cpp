#include "media/plans/logo_overlay.h"

#include "media/presets/safe_areas.h"
#include "media/running/ffmpeg_command.h"
#include "media/texts/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Labels no preset filter uses inside its own graph.
const QString BASE_LABEL = QStringLiteral("logo_under");
const QString LOGO_LABEL = QStringLiteral("logo_picture");

// The largest even number of pixels not above `value`, and at least 2.
int even_floor(double value)
{
    return std::max(2, static_cast<int>(std::floor(value / 2)) * 2);
}

int even_round(double value)
{
    return static_cast<int>(std::lround(value / 2)) * 2;
}

bool on_left(LogoCorner corner)
{
    return corner == LogoCorner::TopLeft || corner == LogoCorner::BottomLeft;
}

bool on_top(LogoCorner corner)
{
    return corner == LogoCorner::TopLeft || corner == LogoCorner::TopRight;
}

// FFmpeg's av_rescale: a × b / c rounded to the nearest, halves away from zero.
int rescaled(qint64 a, qint64 b, qint64 c)
{
    return static_cast<int>((a * b + c / 2) / c);
}

QString labelled(const QString &label)
{
    return u'[' + label + u']';
}

// The logo's picture sized and faded as `placement` and `opacity_percent` say, in the
// export's BT.709 limited-range YUV with its alpha, as "[logo_picture]". The picture's own
// transparency is kept and multiplied by the opacity.
QString logo_chain(int input, const LogoPlacement &placement, double opacity_percent)
{
    const double opacity = std::clamp(opacity_percent, 0.0, 100.0) / 100;
    return QStringLiteral("[%1:v]scale=w=%2:h=%3:force_original_aspect_ratio=decrease:"
                          "force_divisible_by=2,format=rgba,colorchannelmixer=aa=%4,"
                          "scale=out_color_matrix=bt709:out_range=tv,format=yuva420p")
               .arg(QString::number(input),
                    QString::number(placement.width),
                    QString::number(placement.max_height),
                    fixed_text(opacity, 4)) +
           labelled(LOGO_LABEL);
}

QString overlay_filter(const LogoPlacement &placement)
{
    const QString x = on_left(placement.corner) ? QString::number(placement.x_inset)
                                                : QStringLiteral("W-w-%1").arg(placement.x_inset);
    const QString y = on_top(placement.corner) ? QString::number(placement.y_inset)
                                               : QStringLiteral("H-h-%1").arg(placement.y_inset);
    return QStringLiteral("overlay=x=%1:y=%2:format=yuv420").arg(x, y);
}

} // namespace

LogoPlacement logo_placement(const FormatPreset &preset, const LogoChoice &choice)
{
    const SafeArea safe = safe_area(preset);
    const int shorter = std::min(preset.width, preset.height);
    const int margin = even_round(std::max(0.0, choice.margin_percent) / 100 * shorter);
    const int free_width = preset.width - safe.left - safe.right - 2 * margin;
    const int free_height = preset.height - safe.top - safe.bottom - 2 * margin;
    const bool left = on_left(choice.corner);
    const bool top = on_top(choice.corner);
    return {.corner = choice.corner,
            .width =
                std::max(std::min(even_floor(choice.size_percent / 100 * shorter), free_width), 2),
            .max_height = std::max(free_height, 2),
            .x_inset = (left ? safe.left : safe.right) + margin,
            .y_inset = (top ? safe.top : safe.bottom) + margin};
}

QRect logo_rect(const FormatPreset &preset,
                const LogoPlacement &placement,
                int logo_width,
                int logo_height)
{
    // As FFmpeg's scale fits a picture inside a box, its shape kept, then makes both sides
    // even by cutting the odd pixel.
    const int fitted_width = std::min(
        placement.width, rescaled(placement.max_height, logo_width, std::max(logo_height, 1)));
    const int fitted_height = std::min(
        placement.max_height, rescaled(placement.width, logo_height, std::max(logo_width, 1)));
    const int width = std::max(fitted_width / 2 * 2, 2);
    const int height = std::max(fitted_height / 2 * 2, 2);
    const int x =
        on_left(placement.corner) ? placement.x_inset : preset.width - width - placement.x_inset;
    const int y =
        on_top(placement.corner) ? placement.y_inset : preset.height - height - placement.y_inset;
    return {x, y, width, height};
}

QStringList logo_input(const LogoChoice &choice)
{
    return picture_input(choice.path);
}

QString logo_graph(const QString &picture,
                   const QString &before,
                   const QString &after,
                   int logo_input,
                   const FormatPreset &preset,
                   const LogoChoice &choice,
                   const QString &output)
{
    const LogoPlacement placement = logo_placement(preset, choice);
    const QString under = before.isEmpty() ? picture : BASE_LABEL;
    QString graph;
    if (!before.isEmpty())
        graph = labelled(picture) + before + labelled(BASE_LABEL) + u';';
    graph += logo_chain(logo_input, placement, choice.opacity_percent) + u';';
    graph += labelled(under) + labelled(LOGO_LABEL) + overlay_filter(placement);
    if (!after.isEmpty())
        graph += u',' + after;
    return graph + labelled(output);
}

QStringList overlaid_picture_arguments(const QString &filter,
                                       const QString &after,
                                       const FormatPreset &preset,
                                       const Overlays &overlays,
                                       const QStringList &other_maps)
{
    if (!overlays.logo) {
        const QString filters = after.isEmpty() ? filter : filter + u',' + after;
        return QStringList{QStringLiteral("-map"), QStringLiteral("0:V:0")} + other_maps +
               QStringList{QStringLiteral("-vf"), filters};
    }
    const QString graph = logo_graph(
        QStringLiteral("0:V:0"), filter, after, 1, preset, *overlays.logo, QStringLiteral("v"));
    return logo_input(*overlays.logo) +
           QStringList{QStringLiteral("-filter_complex"),
                       graph,
                       QStringLiteral("-map"),
                       QStringLiteral("[v]")} +
           other_maps;
}
