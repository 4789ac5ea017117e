#pragma once

#include "media/plans/ffmpeg_plan.h"
#include "media/presets/fill_mode.h"

#include <QList>
#include <QString>
#include <QStringList>

// What FFmpeg reads for each of a plan's pictures once the HEIF ones are decoded.
struct DecodedPictures
{
    // One stage that describes and decodes every HEIF picture side by side, or none.
    QList<FfmpegStage> stages{};
    // For each picture, in order, the file FFmpeg reads: itself, or its decoded copy.
    QStringList inputs{};
    // For each picture, where its description is among what the print-only steps of its plan
    // printed, or -1 for a picture that needs none.
    QList<int> descriptions{};
};

// The texts a failing decoding of `picture` is told with.
struct PictureFailure
{
    QString what;
    QString what_brief;
};
using PictureFailureTexts = std::function<PictureFailure(const QString &picture)>;

// The decoding of the HEIF pictures among `pictures` into `work_folder` as
// "{stem}_{n}.pam", n counting the pictures from 1, for a plan in which `earlier_prints`
// print-only steps come before. Each picture has a print-only step that describes its
// colour and a step that writes it, labelled `label`, told as `failure` says.
DecodedPictures plan_heif_decoding(const QStringList &pictures,
                                   const QString &work_folder,
                                   int earlier_prints,
                                   const QString &label,
                                   const PictureFailureTexts &failure,
                                   const QString &stem = QStringLiteral("decoded"));

// The filter that goes first for picture `index` of `decoded`, after the print-only steps
// printed `printed`: its primaries converted to BT.709 when it needs that, else "".
QString decoded_colour_filter(const DecodedPictures &decoded,
                              qsizetype index,
                              const EarlierPrints &printed);

// Whether picture `index` of `decoded` holds transparency: a HEIF picture as its description
// among `printed` says, any other as its own first bytes say (picture_transparency).
Transparency
decoded_transparency(const DecodedPictures &decoded, qsizetype index, const EarlierPrints &printed);
