#include "media/plans/logo_preparation.h"

#include "media/outputs/output_check.h"
#include "media/reading/heif_decoding.h"
#include "media/reading/heif_picture.h"
#include "media/running/ffmpeg_command.h"

#include <QDir>

namespace {

const QString PREPARING_LOGO = QStringLiteral("Preparing the logo");

PictureFailure logo_failure(const QString &logo)
{
    return {QStringLiteral("The logo could not be prepared:\n%1").arg(logo),
            QStringLiteral("The logo could not be prepared")};
}

QStringList prepare_arguments(const QString &decoded, const QString &colour_filter)
{
    // RGBA keeps the picture's transparency for the logo's own fade and blend.
    const QString rgba = QStringLiteral("format=rgba");
    return picture_input(decoded) +
           QStringList{QStringLiteral("-vf"),
                       colour_filter.isEmpty() ? rgba : colour_filter + u',' + rgba,
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1")} +
           picture_output(OUTPUT_PLACEHOLDER);
}

} // namespace

bool logo_needs_work_folder(const Overlays &overlays)
{
    return overlays.logo && is_heif_picture(overlays.logo->path);
}

LogoPreparation logo_preparation(const Overlays &overlays, int earlier_prints)
{
    if (!logo_needs_work_folder(overlays))
        return {.overlays = overlays};
    const LogoChoice &logo = *overlays.logo;
    const DecodedPictures decoded = plan_heif_decoding({logo.path},
                                                       logo.work_folder,
                                                       earlier_prints,
                                                       PREPARING_LOGO,
                                                       logo_failure,
                                                       QStringLiteral("logo"));
    const QString prepared =
        QDir::toNativeSeparators(QDir(logo.work_folder).filePath(QStringLiteral("logo.png")));
    const PictureFailure failure = logo_failure(logo.path);
    FfmpegStep step{.arguments = ffmpeg_arguments(prepare_arguments(decoded.inputs[0], {})),
                    .output = prepared,
                    .label = PREPARING_LOGO,
                    .what = failure.what,
                    .what_brief = failure.what_brief,
                    .check = whole_output_check({OutputKind::Png}, failure.what),
                    .intermediate = true};
    step.arguments_from = [decoded](const EarlierPrints &printed) {
        return ffmpeg_arguments(
            prepare_arguments(decoded.inputs[0], decoded_colour_filter(decoded, 0, printed)));
    };
    LogoPreparation preparation{.stages = decoded.stages, .overlays = overlays};
    preparation.stages.append({.steps = {step}, .weight = 0.2});
    preparation.overlays.logo->path = prepared;
    return preparation;
}
