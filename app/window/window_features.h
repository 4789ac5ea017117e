#pragma once

#include "app/branding/logo_box.h"
#include "app/captions/caption_editor.h"
#include "app/export/clip_facts.h"
#include "app/export/export_panel.h"
#include "app/export/preview_panel.h"
#include "app/jobs/job_list.h"
#include "app/publish/publish_panel.h"
#include "app/shared/job_controller.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_box.h"
#include "app/slideshow/slideshow_panel.h"
#include "app/slideshow/slideshow_preview.h"
#include "app/slideshow/timing_box.h"

#include <memory>

// What the window is made of beyond its frame: the shared pieces, made first, and the
// feature widgets, which the window's frame owns as their parent.
struct WindowFeatures
{
    std::unique_ptr<WindowServices> services;
    // Made before the controller that starts its jobs, and owned by the window's frame.
    JobList *job_list = nullptr;
    std::unique_ptr<JobController> jobs;
    std::unique_ptr<OutputFolderChoice> output;
    // What FFmpeg states of the chosen video, for the preview and the export.
    std::unique_ptr<ClipFacts> clip;
    ExportPanel *exports = nullptr;
    PreviewPanel *preview = nullptr;
    LogoBox *logo = nullptr;
    PictureListBox *pictures = nullptr;
    SlideshowPanel *slideshow = nullptr;
    SlideshowPreview *slideshow_preview = nullptr;
    TimingBox *timing = nullptr;
    CaptionEditor *captions = nullptr;
    PublishPanel *publish = nullptr;
};
