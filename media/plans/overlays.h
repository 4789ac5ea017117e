#pragma once

#include "media/reading/subtitle_file.h"

#include <QList>
#include <QString>

#include <optional>

// The corner a logo sits in.
enum class LogoCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// A picture put on every export and slideshow: its width a share of the frame's width, its
// opacity and its distance from the corner's edges (inside the preset's safe area) in percent.
struct LogoChoice
{
    QString path;
    LogoCorner corner = LogoCorner::BottomRight;
    double size_percent = 12;
    double opacity_percent = 80;
    double margin_percent = 3;
    // The run's own temporary folder, where a HEIC or AVIF logo is made into a picture FFmpeg
    // reads (logo_preparation); "" for any other logo.
    QString work_folder{};
};

// A subtitle file (SRT or WebVTT) burned into the picture.
struct SubtitleChoice
{
    QString path;
    // Its cues as read_subtitle_file read them before the run was planned.
    QList<SubtitleCue> cues{};
    // The run's own temporary folder, where the plan writes the cues it burns; the user's
    // path never goes into a filter.
    QString work_folder{};
};

// What is drawn over the picture of an export, a slideshow and their previews.
struct Overlays
{
    std::optional<LogoChoice> logo{};
    std::optional<SubtitleChoice> subtitles{};
};
