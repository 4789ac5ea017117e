#pragma once

#include "media/fill_mode.h"
#include "media/format_export_plan.h"

#include <QList>
#include <QString>

// What one step of an "all formats" job makes.
struct AllFormatsStep
{
    const FormatPreset *preset = nullptr; // an entry of `formats`
    bool thumbnail = false;
};

// Every preset of one video as one job.
struct AllFormatsPlan
{
    // One stage: each preset's video, then its thumbnail when a picture is given, in the
    // order of `formats`, the same runs and files as that preset's own export (the same
    // trim too). No step
    // reads what another writes, so they may run side by side.
    FfmpegPlan plan;
    // What each step of that stage makes, by step.
    QList<AllFormatsStep> steps;
};

AllFormatsPlan plan_all_formats(const QString &video,
                                const QString &thumbnail,
                                const QString &folder,
                                FillMode fill = DEFAULT_FILL_MODE,
                                const TrimRange &trim = {});
