#include "app/export_sources.h"
#include "app/ffmpeg_panel.h"
#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/format_export_plan.h"

#include <QFileInfo>
#include <QFrame>

namespace {

const QString THUMBNAIL_GONE = QStringLiteral(
    "De gekozen thumbnail bestaat niet meer. De video wordt zonder thumbnail-export gemaakt.");

const QList<FileFilter> VIDEO_FILTERS = {
    {QStringLiteral("Video files"), QStringLiteral("*.mp4 *.mov *.mkv *.avi *.webm")}, ALL_FILES};

} // namespace

void TavimoApp::_build_video_rows()
{
    _path_row(
        file_box, QStringLiteral("Video"), video_path, QStringLiteral("Choose video"), [this] {
            choose_video();
        });
    _path_row(thumbnail_box,
              QStringLiteral("Thumbnail (wordt automatisch aangepast bij export)"),
              thumbnail_path,
              QStringLiteral("Choose thumbnail"),
              [this] { choose_thumbnail(); });
}

void TavimoApp::_build_export_buttons()
{
    _column_heading(right, QStringLiteral("Create video formats"), sides(12, 8, 3));
    _build_fill_choice();
    for (const FormatPreset &preset : formats) {
        const QString name = preset.format_name;
        _column_button(
            right, preset.button, [this, name] { export_format(name); }, 24, sides(12, 2, 2));
    }
    _column_button(
        right,
        QStringLiteral("Export all formats"),
        [this] { export_all_formats(); },
        24,
        sides(12, 6, 2));
}

void TavimoApp::choose_video()
{
    choose_file_into(
        QStringLiteral("Choose video"), VIDEO_FILTERS, video_path, QStringLiteral("Video"));
}

void TavimoApp::choose_thumbnail()
{
    choose_file_into(QStringLiteral("Choose thumbnail"),
                     {IMAGE_FILES, ALL_FILES},
                     thumbnail_path,
                     QStringLiteral("Thumbnail"));
}

std::optional<ExportSources> TavimoApp::export_sources()
{
    const QString video = video_path.get().trimmed();
    if (video.isEmpty() || !QFileInfo::exists(video)) {
        show_box(MessageKind::Warning, QStringLiteral("Choose a video first."));
        return std::nullopt;
    }
    const std::optional<QString> folder = ensure_output_folder();
    if (!folder)
        return std::nullopt;
    QString thumbnail = thumbnail_path.get().trimmed();
    if (!thumbnail.isEmpty() && !QFileInfo(thumbnail).isFile()) {
        show_box(MessageKind::Warning, THUMBNAIL_GONE);
        thumbnail.clear();
    }
    return ExportSources{video, thumbnail, *folder};
}

void TavimoApp::export_format(const QString &format_name)
{
    // Only the export buttons call this, each with a known name.
    const FormatPreset *preset = format_preset(format_name);
    if (!preset)
        return;
    const std::optional<ExportSources> sources = export_sources();
    if (!sources)
        return;
    const QString &thumbnail = sources->thumbnail;
    const FormatExportFiles files = format_export_files(*preset, sources->video, sources->folder);
    const QString video_message =
        QStringLiteral("%1 export ready:\n%2").arg(preset->label, files.video);
    const QString message =
        thumbnail.isEmpty()
            ? video_message
            : QStringLiteral("%1\n\nThumbnail ready:\n%2").arg(video_message, files.thumbnail);
    // One job: the status line tells the video as soon as it is in place and the next stage,
    // the thumbnail's, begins.
    bool video_told = false;
    run_ffmpeg(
        plan_format_export(*preset, sources->video, thumbnail, sources->folder, chosen_fill_mode()),
        message,
        true,
        [&](const QStringList &made) {
            if (video_told || !made.contains(files.video))
                return;
            video_told = true;
            status.set(video_message);
            status.set(EXPORT_RUNNING);
        });
}
