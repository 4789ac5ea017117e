#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "app/branding/logo_values.h"
#include "media/presets/fill_mode.h"

#include <QFrame>
#include <QString>

class ClipFacts;
class PreviewPicture;
class PreviewRender;
class TrimBox;

// The bound values the preview follows.
struct PreviewValues
{
    TextValue &video_path;
    TextValue &thumbnail_path;
    TextValue &fill_mode;
    const TypedValue<FillMode> &fill;
    TextValue &trim_start;
    TextValue &trim_end;
    TextValue &subtitles_path;
    LogoValues logo;
    // 1 while the preview outlines its preset's safe area.
    IntValue &show_safe_area;
};

// "Preview" ("preview_panel"): the chosen video at the scrubber's moment and the chosen
// thumbnail, each as the export of the preset chosen beside them ("preview_format_9x16" …)
// makes it in the current fill mode, rendered by FFmpeg through the export's own filter;
// under them the export's Start and End and the scrubber. The video shows the subtitles' cues
// of its moment as the export burns them, and the logo as the export puts it; while "Show safe
// area" ("show_safe_area") is ticked, the outline of the preset's safe area is drawn over it.
// It renders while it is shown, and again on every change of video, moment, preset, fill
// mode, subtitles, logo and thumbnail. A new video
// empties Start and End: a range belongs to the clip it was typed for.
class PreviewPanel : public QFrame
{
    Q_OBJECT
public:
    PreviewPanel(QWidget *parent, const PreviewValues &values, ClipFacts &clip);

    // The format_name of the preset shown ("9x16").
    QString format_name() const { return m_format.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QFrame *format_choice();
    void video_changed(const QString &text);
    void render_video();
    void render_thumbnail();
    void outline_safe_area();

    PreviewValues m_values;
    ClipFacts &m_clip;
    // The format_name of the preset shown.
    TextValue m_format;
    QString m_video;
    bool m_shown = false;
    PreviewPicture *m_video_picture = nullptr;
    PreviewPicture *m_thumbnail_picture = nullptr;
    TrimBox *m_trim = nullptr;
    PreviewRender *m_video_render = nullptr;
    PreviewRender *m_thumbnail_render = nullptr;
};

// What the preview says where there is no picture to show.
inline const QString PREVIEW_CHOOSE_VIDEO =
    QStringLiteral("Choose a video to see it as this format shows it.");
inline const QString PREVIEW_VIDEO_UNREADABLE =
    QStringLiteral("No preview: the video cannot be read.");
// Followed by what is wrong with the subtitle file: its line and why.
inline const QString PREVIEW_SUBTITLES_BROKEN = QStringLiteral("No preview: ");
inline const QString PREVIEW_CHOOSE_THUMBNAIL =
    QStringLiteral("Choose a thumbnail to see it as this format makes it.");
inline const QString PREVIEW_THUMBNAIL_UNREADABLE =
    QStringLiteral("No preview: the thumbnail cannot be read.");
