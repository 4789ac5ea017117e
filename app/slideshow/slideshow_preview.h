#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "app/branding/logo_values.h"
#include "app/slideshow/look_box.h"
#include "app/slideshow/timing_box.h"
#include "media/presets/fill_mode.h"

#include <QFrame>
#include <QString>

class PictureListModel;
class PreviewPicture;
class PreviewRender;
class QLabel;
class QSlider;

// The bound values the slideshow's preview follows.
struct SlideshowPreviewValues
{
    PictureListModel &pictures;
    TimingValues timing;
    LookValues look;
    TextValue &fill_mode;
    const TypedValue<FillMode> &fill;
    LogoValues logo;
};

// "Slideshow preview" ("slideshow_preview"): the slideshow's frame at the moment its scrubber
// ("slideshow_scrubber", over the length the timing shows) chooses, with its transition,
// motion, fill mode and logo, rendered by FFmpeg as the build makes that frame. It renders
// while it is shown, and again on every change of the pictures (order, additions, removals),
// timing, look, fill mode, logo and moment; where it cannot be made it says why in its place.
class SlideshowPreview : public QFrame
{
    Q_OBJECT
public:
    SlideshowPreview(QWidget *parent, const SlideshowPreviewValues &values);

    double moment() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QFrame *scrubber_row();
    void render();
    // Shows `text` instead of a frame, and no longer renders one.
    void refuse(const QString &text);
    void show_length(double seconds);

    SlideshowPreviewValues m_values;
    bool m_shown = false;
    PreviewPicture *m_picture = nullptr;
    QSlider *m_scrubber = nullptr;
    QLabel *m_moment = nullptr;
    PreviewRender *m_render = nullptr;
};

// What the slideshow's preview says where there is no frame to show.
inline const QString SLIDESHOW_PREVIEW_CHOOSE_PICTURES =
    QStringLiteral("Choose at least 2 pictures to see the slideshow here.");
inline const QString SLIDESHOW_PREVIEW_UNREADABLE =
    QStringLiteral("No preview: a picture of the slideshow cannot be read.");
