#include "media/format_export.h"

#include "app/output_folder.h"

#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/ffmpeg_locator.h"
#include "media/ffmpeg_runner.h"
#include "media/safe_stem.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString THUMBNAIL_GONE = QStringLiteral(
    "De gekozen thumbnail bestaat niet meer. De video wordt zonder thumbnail-export gemaakt.");

const QList<FileFilter> VIDEO_FILTERS = {
    {QStringLiteral("Video files"), QStringLiteral("*.mp4 *.mov *.mkv *.avi *.webm")}, ALL_FILES};

} // namespace

const FormatPreset *format_preset(const QString &format_name)
{
    for (const FormatPreset &preset : formats) {
        if (preset.format_name == format_name)
            return &preset;
    }
    return nullptr;
}

QStringList video_arguments(const QString &video, const FormatPreset &preset, const QString &output)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(video),
            QStringLiteral("-vf"),
            letterbox_filter(preset.width, preset.height),
            QStringLiteral("-c:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-preset"),
            QStringLiteral("medium"),
            QStringLiteral("-crf"),
            QStringLiteral("20"),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-b:a"),
            QStringLiteral("192k"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            ffmpeg_path_argument(output)};
}

QStringList
thumbnail_arguments(const QString &picture, const FormatPreset &preset, const QString &output)
{
    return {QStringLiteral("-i"),
            ffmpeg_path_argument(picture),
            QStringLiteral("-vf"),
            letterbox_filter(preset.thumbnail_width, preset.thumbnail_height),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            ffmpeg_path_argument(output)};
}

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
    QBoxLayout *panel = stack_of(right);
    stack(panel,
          _label(right, QStringLiteral("Create video formats"), 11),
          {{12, 8, 12, 3}, false, Qt::AlignLeft, 0});
    for (const FormatPreset &preset : formats) {
        const QString name = preset.format_name;
        stack(panel,
              _button(
                  right, preset.button, [this, name] { export_format(name); }, 24),
              {{12, 2, 12, 2}, false, Qt::AlignHCenter, 0});
    }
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

void TavimoApp::export_format(const QString &format_name)
{
    // Only the three export buttons call this, each with a known name.
    const FormatPreset *preset = format_preset(format_name);
    if (!preset)
        return;
    const QString video = video_path.get().trimmed();
    if (video.isEmpty() || !QFileInfo::exists(video)) {
        show_box(MessageKind::Warning, QStringLiteral("Choose a video first."));
        return;
    }
    const std::optional<QString> folder = ensure_output_folder();
    if (!folder)
        return;
    const QString base = safe_stem(video) + QLatin1Char('_') + preset->suffix;
    const QString output = output_file(*folder, base + QStringLiteral(".mp4"));
    QString thumbnail = thumbnail_path.get().trimmed();
    if (!thumbnail.isEmpty() && !QFileInfo(thumbnail).isFile()) {
        show_box(MessageKind::Warning, THUMBNAIL_GONE);
        thumbnail.clear();
    }
    const QString video_message = QStringLiteral("%1 export ready:\n%2").arg(preset->label, output);
    if (!run_ffmpeg(video_arguments(video, *preset, output), video_message, thumbnail.isEmpty()) ||
        thumbnail.isEmpty())
        return;
    const QString thumbnail_output = output_file(*folder, base + QStringLiteral("_thumbnail.jpg"));
    const QString combined_message =
        QStringLiteral("%1\n\nThumbnail ready:\n%2").arg(video_message, thumbnail_output);
    run_ffmpeg(thumbnail_arguments(thumbnail, *preset, thumbnail_output), combined_message);
}
