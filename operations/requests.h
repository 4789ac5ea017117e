#pragma once

#include "media/plans/overlays.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_timing.h"
#include "media/plans/trim_range.h"
#include "media/presets/fill_mode.h"
#include "media/presets/format_presets.h"
#include "media/reading/media_facts.h"
#include "media/reading/picture_order.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The user's choices for each thing Tavimo makes, as typed values: both fronts build these,
// the window from its fields, the command line from its arguments, and the operations run them.
// Where the fronts must behave differently the difference is an option of the request.

// What an export does when its thumbnail is not there (any more): the window warns and makes
// the video alone, as the user chose the picture a while ago; the command line refuses, as a
// name typed wrong in a script should stop it before anything is made.
enum class MissingThumbnail { Dropped, Refused };

// What a run checks of its input files before anything else: the command line that each is
// a regular file, as a script's typo should stop it with a usage error; the window nothing
// more than it checked itself as the user chose them (a chosen path that is something else
// is FFmpeg's to refuse, with the box that names the cause).
enum class InputCheck { RegularFiles, ByFront };

// The names that every export of one command-line run claims, so that none of its exports
// writes over another's file or over one of its inputs (opaque: see export_operation.h).
class SharedOutputs;
std::shared_ptr<SharedOutputs> shared_outputs(const QStringList &inputs);

// What is drawn over the picture, as the user chose it: each file as given, read and checked
// by the run before anything else runs.
struct OverlayRequest
{
    QString subtitles{}; // an SRT or WebVTT file whose cues are burned in; "" for none
    // The logo put on every frame, its picture's path as given; none (or a "" path) for none.
    std::optional<LogoChoice> logo{};
};

struct ExportRequest
{
    // An entry of `formats`; nullptr for every preset in one job ("Export all formats").
    const FormatPreset *preset = nullptr;
    QString video;
    QString thumbnail{};     // "" for none
    QString output_folder{}; // as given: a leading "~" is expanded by the run
    FillMode fill = DEFAULT_FILL_MODE;
    std::optional<double> loudness{}; // the even loudness asked for, in LUFS
    // As given: whether it fits the video is for the run to find out.
    TrimRange trim{};
    OverlayRequest overlays{};
    // What a probe has already learnt of the video; probed by the run when nothing.
    std::optional<MediaFacts> facts{};
    MissingThumbnail missing_thumbnail = MissingThumbnail::Refused;
    InputCheck inputs = InputCheck::RegularFiles;
    // Whether the run warns of its files given another name than usual, and why.
    bool tell_renamed = false;
    // How many encodes of all formats run side by side; encodes_at_a_time() when nothing.
    std::optional<int> at_a_time{};
    // The claims of the run this export is part of; one of its own when none.
    std::shared_ptr<SharedOutputs> outputs{};
};

struct SlideshowRequest
{
    // Every picture as given; the first MAX_SLIDESHOW_IMAGES of them in `order` are used.
    QStringList pictures;
    PictureOrder order = PictureOrder::AsGiven;
    QString music{}; // "" for none
    SlideshowTiming timing{};
    QString output_folder{};
    QString language{}; // one of the caption sets' codes
    FillMode fill = DEFAULT_FILL_MODE;
    std::optional<double> loudness{}; // the music's even loudness, in LUFS
    SlideshowLook look{};
    // The logo put on every frame, as OverlayRequest holds it.
    std::optional<LogoChoice> logo{};
    // How many pictures are prepared at a time; picture_runs_at_a_time() when nothing.
    std::optional<int> at_a_time{};
    InputCheck inputs = InputCheck::RegularFiles;
};

// A still of what an export of `preset` makes of `video` at `at` seconds, written to
// `output` (.png, .jpg or .jpeg).
struct PreviewRequest
{
    const FormatPreset *preset = nullptr; // an entry of `formats`
    QString video;
    double at = 0;
    FillMode fill = DEFAULT_FILL_MODE;
    QString output;
    std::optional<MediaFacts> facts{};
    // Its subtitles show the cues of `at` as the export burns them.
    OverlayRequest overlays{};
};

// The thumbnail an export of `preset` makes of `picture`, as a preview.
struct ThumbnailPreviewRequest
{
    const FormatPreset *preset = nullptr; // an entry of `formats`
    QString picture;
    FillMode fill = DEFAULT_FILL_MODE;
};

// The frame of a slideshow of `pictures` (in slideshow order) shown at `at` seconds.
struct SlideshowPreviewRequest
{
    QStringList pictures;
    SlideshowTiming timing{};
    SlideshowLook look{};
    double at = 0;
    FillMode fill = DEFAULT_FILL_MODE;
    // The logo over the frame as the slideshow puts it.
    std::optional<LogoChoice> logo{};
};
