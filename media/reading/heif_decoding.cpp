#include "media/reading/heif_decoding.h"

#include "media/reading/heif_picture.h"
#include "media/reading/picture_transparency.h"

#include <QDir>

namespace {

QString decoded_name(const QString &stem, qsizetype index)
{
    return QStringLiteral("%1_%2.pam").arg(stem).arg(index + 1, 3, 10, QLatin1Char('0'));
}

} // namespace

DecodedPictures plan_heif_decoding(const QStringList &pictures,
                                   const QString &work_folder,
                                   int earlier_prints,
                                   const QString &label,
                                   const PictureFailureTexts &failure,
                                   const QString &stem)
{
    DecodedPictures decoded;
    FfmpegStage stage{.weight = 0.5};
    int prints = earlier_prints;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QString &picture = pictures[i];
        if (!is_heif_picture(picture)) {
            decoded.inputs << picture;
            decoded.descriptions << -1;
            continue;
        }
        const QString output =
            QDir::toNativeSeparators(QDir(work_folder).filePath(decoded_name(stem, i)));
        const PictureFailure texts = failure(picture);
        // Its description and its decoding are one picture to the progress.
        const FfmpegStep step{.label = label,
                              .what = texts.what,
                              .what_brief = texts.what_brief,
                              .part = output,
                              .program = StepProgram::HeifDecoder};
        FfmpegStep describe = step;
        describe.arguments = heif_describe_arguments(picture);
        FfmpegStep decode = step;
        decode.arguments = heif_decode_arguments(picture, OUTPUT_PLACEHOLDER);
        decode.output = output;
        decode.intermediate = true;
        stage.steps << describe << decode;
        decoded.inputs << output;
        decoded.descriptions << prints++;
    }
    if (!stage.steps.isEmpty())
        decoded.stages << stage;
    return decoded;
}

QString
decoded_colour_filter(const DecodedPictures &decoded, qsizetype index, const EarlierPrints &printed)
{
    const int description = decoded.descriptions.value(index, -1);
    if (description < 0)
        return {};
    const std::optional<HeifColour> colour = heif_colour(printed.value(description));
    return colour ? heif_primaries_filter(*colour) : QString();
}

Transparency
decoded_transparency(const DecodedPictures &decoded, qsizetype index, const EarlierPrints &printed)
{
    const int description = decoded.descriptions.value(index, -1);
    if (description < 0)
        return picture_transparency(decoded.inputs.value(index));
    return heif_transparent(printed.value(description)) ? Transparency::Transparent
                                                        : Transparency::Opaque;
}
