#include "operations/request_previews.h"

#include "media/plans/preview_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "operations/input_checks.h"

#include <utility>

std::variant<PreviewPlan, QString> preview_plan(const PreviewRequest &request)
{
    auto subtitles = read_subtitles_at(request.overlays.subtitles);
    if (auto *failure = std::get_if<QString>(&subtitles))
        return std::move(*failure);
    auto logo = read_logo(request.overlays.logo);
    if (auto *failure = std::get_if<QString>(&logo))
        return std::move(*failure);
    const MediaFacts facts = request.facts.value_or(MediaFacts{});
    Overlays overlays{.logo = std::get<std::optional<LogoChoice>>(std::move(logo)),
                      .subtitles = std::get<std::optional<SubtitleChoice>>(std::move(subtitles))};
    return PreviewPlan(
        [request, facts, overlays](const QString &work_folder, const QString &output) {
            Overlays drawn = overlays;
            if (drawn.subtitles)
                drawn.subtitles->work_folder = work_folder;
            if (drawn.logo)
                drawn.logo->work_folder = work_folder;
            return plan_video_preview(*request.preset,
                                      request.video,
                                      request.at,
                                      output,
                                      request.fill,
                                      facts.source.picture,
                                      facts.frame_rate.value_or(0),
                                      drawn);
        });
}

PreviewPlan preview_plan(const ThumbnailPreviewRequest &request)
{
    return [request](const QString &work_folder, const QString &output) {
        return plan_thumbnail_preview(
            *request.preset, request.picture, work_folder, output, request.fill);
    };
}

std::variant<PreviewPlan, QString> preview_plan(const SlideshowPreviewRequest &request)
{
    auto logo = read_logo(request.logo);
    if (auto *failure = std::get_if<QString>(&logo))
        return std::move(*failure);
    const Overlays overlays{.logo = std::get<std::optional<LogoChoice>>(std::move(logo))};
    return PreviewPlan([request, overlays](const QString &work_folder, const QString &output) {
        Overlays drawn = overlays;
        if (drawn.logo)
            drawn.logo->work_folder = work_folder;
        return plan_slideshow_preview(request.pictures,
                                      request.timing,
                                      request.look,
                                      request.at,
                                      work_folder,
                                      output,
                                      request.fill,
                                      drawn);
    });
}
