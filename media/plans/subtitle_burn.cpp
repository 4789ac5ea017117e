#include "media/plans/subtitle_burn.h"

#include "media/presets/safe_areas.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Large enough to read on a phone held upright: a share of the frame's shorter side.
constexpr double FONT_SHARE = 0.065;
// The text keeps this share of the frame's width (sides) and height (bottom) inside the safe
// area's edge.
constexpr double SIDE_SHARE = 0.04;
constexpr double BOTTOM_SHARE = 0.03;
// A preview holds its cues this long: far past the one frame it shows.
constexpr double PREVIEW_HOLD_SECONDS = 3600;

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

// ASS's "h:mm:ss.cc", rounded to the hundredth it counts in.
QString script_time(double seconds)
{
    const qint64 hundredths = std::llround(std::max(0.0, seconds) * 100);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hundredths / 360000)
        .arg(hundredths / 6000 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// A cue's text as ASS shows it literally: its lines broken with "\N", its braces escaped, which
// would open an override, and each backslash followed by a word joiner, which shows nothing,
// so that it escapes nothing.
QString script_text(const QString &text)
{
    QString escaped;
    for (const QChar character : text) {
        if (character == u'\n')
            escaped += QStringLiteral("\\N");
        else if (character == u'{' || character == u'}')
            escaped += u'\\' + QString(character);
        else if (character == u'\\')
            escaped += u'\\' + QString(QChar(0x2060));
        else
            escaped += character;
    }
    return escaped;
}

QString script_style(const FormatPreset &preset)
{
    const SubtitleLook look = subtitle_look(preset);
    // White letters with a black outline and a soft shadow, read on any picture; centred at
    // the bottom of the safe area.
    return QStringLiteral("Style: Default,%1,%2,&H00FFFFFF,&H00FFFFFF,&H00000000,&H80000000,"
                          "-1,0,0,0,100,100,0,0,1,%3,%4,2,%5,%6,%7,1\n")
        .arg(SUBTITLE_FONT)
        .arg(look.font_size)
        .arg(look.outline)
        .arg(std::max(1, look.outline / 2))
        .arg(look.margin_left)
        .arg(look.margin_right)
        .arg(look.margin_bottom);
}

} // namespace

QByteArray subtitle_script(const QList<SubtitleCue> &cues, const FormatPreset &preset)
{
    QString script = QStringLiteral("[Script Info]\nScriptType: v4.00+\nPlayResX: %1\n"
                                    "PlayResY: %2\nWrapStyle: 0\nScaledBorderAndShadow: yes\n"
                                    "YCbCr Matrix: None\n\n[V4+ Styles]\n")
                         .arg(preset.width)
                         .arg(preset.height);
    script += QStringLiteral(
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
        "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n");
    script += script_style(preset);
    script += QStringLiteral("\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
                             "MarginR, MarginV, Effect, Text\n");
    for (const SubtitleCue &cue : cues)
        script += QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,%3\n")
                      .arg(script_time(cue.start), script_time(cue.end), script_text(cue.text));
    return script.toUtf8();
}

namespace {

PlanFile plan_file(const QString &path, const QList<SubtitleCue> &cues, const FormatPreset &preset)
{
    return {.path = path,
            .content = subtitle_script(cues, preset),
            .what = QStringLiteral("The subtitles could not be prepared:")};
}

} // namespace

QList<SubtitleCue> cues_in_range(const QList<SubtitleCue> &cues, const TrimRange &trim)
{
    QList<SubtitleCue> kept;
    for (const SubtitleCue &cue : cues) {
        const double end = trim.end ? std::min(cue.end, *trim.end) : cue.end;
        const double start = std::max(cue.start, trim.start);
        if (end > start)
            kept.append({.start = start - trim.start, .end = end - trim.start, .text = cue.text});
    }
    return kept;
}

QList<SubtitleCue> cues_at(const QList<SubtitleCue> &cues, double seconds)
{
    QList<SubtitleCue> shown;
    for (const SubtitleCue &cue : cues) {
        // As a frame at `seconds` is shown: from the cue's start, until just before its end.
        if (cue.start <= seconds && seconds < cue.end)
            shown.append({.start = 0, .end = PREVIEW_HOLD_SECONDS, .text = cue.text});
    }
    return shown;
}

SubtitleLook subtitle_look(const FormatPreset &preset)
{
    const SafeArea safe = safe_area(preset);
    const int font_size = rounded(std::min(preset.width, preset.height) * FONT_SHARE);
    return {.font_size = font_size,
            .outline = std::max(2, rounded(font_size / 14.0)),
            .margin_left = safe.left + rounded(preset.width * SIDE_SHARE),
            .margin_right = safe.right + rounded(preset.width * SIDE_SHARE),
            .margin_bottom = safe.bottom + rounded(preset.height * BOTTOM_SHARE)};
}

QString filter_option_value(const QString &text)
{
    QString option;
    for (const QChar character : text) {
        if (character == u'\\' || character == u'\'' || character == u':')
            option += u'\\';
        option += character;
    }
    QString graph;
    for (const QChar character : option) {
        if (QStringLiteral("\\'[],;").contains(character))
            graph += u'\\';
        graph += character;
    }
    return graph;
}

QString subtitle_script_path(const QString &work_folder, const FormatPreset &preset, bool preview)
{
    const QString name =
        preview ? QStringLiteral("subtitles_%1_preview.ass") : QStringLiteral("subtitles_%1.ass");
    return QDir::toNativeSeparators(QDir(work_folder).filePath(name.arg(preset.format_name)));
}

QList<PlanFile> subtitle_export_files(const QList<const FormatPreset *> &presets,
                                      const TrimRange &trim,
                                      const Overlays &overlays)
{
    if (!overlays.subtitles)
        return {};
    const QList<SubtitleCue> cues = cues_in_range(overlays.subtitles->cues, trim);
    QList<PlanFile> files;
    for (const FormatPreset *preset : presets)
        files << plan_file(
            subtitle_script_path(overlays.subtitles->work_folder, *preset, false), cues, *preset);
    return files;
}

QList<PlanFile>
subtitle_preview_files(const FormatPreset &preset, double seconds, const Overlays &overlays)
{
    if (!overlays.subtitles)
        return {};
    return {plan_file(subtitle_script_path(overlays.subtitles->work_folder, preset, true),
                      cues_at(overlays.subtitles->cues, seconds),
                      preset)};
}

QString subtitles_filter(const FormatPreset &preset, const Overlays &overlays, bool preview)
{
    if (!overlays.subtitles)
        return {};
    const QString script = subtitle_script_path(overlays.subtitles->work_folder, preset, preview);
    return QStringLiteral("subtitles=filename=") + filter_option_value(script);
}
