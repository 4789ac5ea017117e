#pragma once

#include "app/blocks/bound_value.h"

#include <QFrame>

class WindowServices;

// "Subtitles" ("subtitle_box"): the path of an SRT or WebVTT file whose cues every export and
// the preview burn into the picture, its "Choose subtitles" button and "Clear subtitles"
// ("clear_subtitles"), which takes it away. The path is the window's for this session only.
class SubtitleRow : public QFrame
{
    Q_OBJECT
public:
    SubtitleRow(QWidget *parent, TextValue &path, WindowServices &services);

    void choose();

private:
    TextValue &m_path;
    WindowServices &m_services;
};
