#include "operations/request_previews.h"

#include "media/plans/preview_plan.h"
#include "media/plans/slideshow_preview_plan.h"

PreviewPlan preview_plan(const PreviewRequest &request)
{
    const MediaFacts facts = request.facts.value_or(MediaFacts{});
    return [request, facts](const QString &, const QString &output) {
        return plan_video_preview(*request.preset,
                                  request.video,
                                  request.at,
                                  output,
                                  request.fill,
                                  facts.source.picture,
                                  facts.frame_rate.value_or(0));
    };
}

PreviewPlan preview_plan(const ThumbnailPreviewRequest &request)
{
    return [request](const QString &work_folder, const QString &output) {
        return plan_thumbnail_preview(
            *request.preset, request.picture, work_folder, output, request.fill);
    };
}

PreviewPlan preview_plan(const SlideshowPreviewRequest &request)
{
    return [request](const QString &work_folder, const QString &output) {
        return plan_slideshow_preview(request.pictures,
                                      request.timing,
                                      request.look,
                                      request.at,
                                      work_folder,
                                      output,
                                      request.fill);
    };
}
