#include "app/slideshow/picture_list_view.h"
#include "app/window/file_drop_filter.h"
#include "app/window/tavimo_app.h"
#include "app/window/window_features.h"
#include "media/reading/drop_targets.h"

#include <QFrame>

namespace {

const QString DROP_FITS_NOWHERE =
    QStringLiteral("The dropped files fit nowhere: drop one video, pictures or one music file "
                   "anywhere, a picture on the thumbnail or a folder on the output folder.");

} // namespace

void TavimoApp::watch_file_drops()
{
    auto *filter = new FileDropFilter(
        this,
        [this](const QStringList &paths, DropPlace place) { drop_files(paths, place); },
        // A drop during a run would change what the run is reading.
        [this] { return !m_features->jobs->running(); });
    filter->watch(this, DropPlace::Anywhere);
    filter->watch(thumbnail_box, DropPlace::ThumbnailRow);
    filter->watch(output_box, DropPlace::OutputRow);
    // The list puts dropped pictures where they were dropped, and hands the rest back.
    filter->leave(m_features->pictures->list());
    connect(m_features->pictures,
            &PictureListBox::other_files_dropped,
            this,
            [this](const QStringList &paths) { drop_files(paths); });
}

void TavimoApp::drop_files(const QStringList &paths, DropPlace place)
{
    QList<DroppedFile> files;
    for (const QString &path : paths)
        files << dropped_file(path);
    const DropDecision decision = decide_drop(place, files);
    const QString first = decision.paths.value(0);
    const WindowServices &services = *m_features->services;
    switch (decision.target) {
    case DropTarget::Video:
        return services.take_file(first, video_path, QStringLiteral("Video"));
    case DropTarget::Thumbnail:
        return services.take_file(first, thumbnail_path, QStringLiteral("Thumbnail"));
    case DropTarget::Music:
        return services.take_file(first, audio_path, QStringLiteral("Music"));
    case DropTarget::Pictures:
        return m_features->pictures->take_pictures(decision.paths);
    case DropTarget::OutputFolder:
        return output_folder.set(first);
    case DropTarget::Nothing:
        break;
    }
    status.set(DROP_FITS_NOWHERE);
}
