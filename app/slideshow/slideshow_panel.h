#pragma once

#include "app/blocks/bound_value.h"
#include "app/blocks/typed_value.h"
#include "app/branding/logo_values.h"
#include "app/slideshow/look_box.h"
#include "app/slideshow/timing_box.h"
#include "media/presets/fill_mode.h"

#include <QFrame>
#include <QStringList>

class JobController;
class OutputFolderChoice;
class PictureListModel;
class WindowServices;

// The bound values the slideshow reads, shared with the rest of the window.
struct SlideshowValues
{
    PictureListModel &pictures;
    TimingValues timing;
    LookValues look;
    TextValue &audio_path;
    TextValue &language;
    const TypedValue<FillMode> &fill;
    // 1 when the music is evened out (EVEN_LOUDNESS_LUFS), else 0.
    IntValue &even_loudness;
    // How many pictures are prepared at a time.
    const int &pictures_at_a_time;
    LogoValues logo;
};

// "Create slideshow" in the right panel, with the operations behind it: choosing the music,
// and building the slideshow from the pictures in the order of their list. The button is named
// "create_slideshow".
class SlideshowPanel : public QFrame
{
    Q_OBJECT
public:
    SlideshowPanel(QWidget *parent,
                   const SlideshowValues &values,
                   WindowServices &services,
                   JobController &jobs,
                   OutputFolderChoice &output);

    void choose_audio();
    void make_slideshow();

private:
    SlideshowValues m_values;
    WindowServices &m_services;
    JobController &m_jobs;
    OutputFolderChoice &m_output;
};
