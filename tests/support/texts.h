#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

using namespace Qt::StringLiterals;

// The program's texts that several tests compare against. They are written out here on
// purpose: a test that read them from the program's own constants would pass whatever the
// program said.
namespace expected {

// The program without its window's module, with the module's path.
inline const QString WINDOW_MODULE_MISSING =
    u"Tavimo's window cannot open: its part %1 could not be loaded ("_s;
inline const QString EXPORT_RUNNING = u"Export running..."_s;
// A HEIF thumbnail the decoder could not read, with the picture's name.
inline const QString THUMBNAIL_NOT_PREPARED = u"Thumbnail could not be prepared:\n%1"_s;
inline const QString EXPORT_FAILED = u"Export failed."_s;
inline const QString FFMPEG_RUN_FAILED =
    u"The video could not be created. Please verify the selected pictures and music file, then "
    u"try again."_s;
inline const QString FFMPEG_NOT_FOUND_STATUS =
    u"ffmpeg not found. Upload helper works; video export needs ffmpeg."_s;
inline const QString FFMPEG_NOT_FOUND_BOX =
    u"ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor automatisch 16:9 / 9:16 / 1:1 "
    u"maken moet ffmpeg.exe later in dezelfde map of in een tools-map staan."_s;
inline const QString PREPARING_PICTURES = u"Preparing pictures..."_s;
inline const QString TOO_FEW_PICTURES = u"Choose at least 2 pictures for the slideshow."_s;
inline const QString THUMBNAIL_GONE =
    u"De gekozen thumbnail bestaat niet meer. De video wordt zonder thumbnail-export gemaakt."_s;
inline const QString FOLDER_NOT_CREATED = u"The output folder could not be created:\n"_s;
inline const QString EXPORT_CANCELLED = u"Export cancelled."_s;
// Asked when the window is closed while jobs run or wait.
inline const QString CLOSE_QUESTION =
    u"Cancel the running jobs and close? The files they are making are not kept."_s;
// "Export all formats": each is followed by one file a line.
inline const QString ALL_FORMATS_READY = u"All formats ready:\n"_s;
inline const QString FILES_KEPT = u"Files already made are kept:\n"_s;
// The choice of evened-out sound, with a true minus sign.
inline const QString EVEN_LOUDNESS = u"Even loudness (\u221214 LUFS)"_s;
// What follows "… is not a time: " for a Start, End or moment that cannot be read.
inline const QString TIME_FORMS = u"type seconds (75.5), m:ss (1:15.5) or h:mm:ss (1:01:15.5)."_s;
// What the export's preview says where it has no picture to show.
inline const QString PREVIEW_CHOOSE_VIDEO = u"Choose a video to see it as this format shows it."_s;
inline const QString PREVIEW_VIDEO_UNREADABLE = u"No preview: the video cannot be read."_s;
inline const QString PREVIEW_CHOOSE_THUMBNAIL =
    u"Choose a thumbnail to see it as this format makes it."_s;
// What the slideshow's preview says where it has no frame to show.
inline const QString SLIDESHOW_PREVIEW_CHOOSE_PICTURES =
    u"Choose at least 2 pictures to see the slideshow here."_s;
inline const QString SLIDESHOW_PREVIEW_UNREADABLE =
    u"No preview: a picture of the slideshow cannot be read."_s;
// A crossfade longer than half of a picture of 4 seconds.
inline const QString CROSSFADE_TOO_LONG =
    u"The crossfade must last from 0.1 to 2.000 seconds (half a picture's time)."_s;
// The answers to a range past a platform's limit, in order; the second is followed by the End.
inline const QStringList LIMIT_ANSWERS = {u"Export as it is"_s, u"Set End to %1"_s, u"Cancel"_s};
// Each is followed by the folder that filled up.
inline const QString TEMPORARY_FOLDER_FULL = u"The temporary folder may be full:\n"_s;
inline const QString OUTPUT_FOLDER_FULL = u"The output folder may be full:\n"_s;
// Followed by each place tried, its path and why on a line each, "\n\nnor in:\n" between.
inline const QString NO_TEMPORARY_FOLDER = u"The temporary folder could not be created in:\n"_s;
// A logo refused before anything runs, each followed by the logo's path as given.
inline const QString LOGO_NOT_FOUND = u"The logo was not found: "_s;
inline const QString LOGO_NO_PICTURE =
    u"The logo is not a PNG, JPEG, WebP, HEIC or AVIF picture: "_s;

// A subtitle file's cue that ends before it starts, after "{file}:{line}: ".
inline const QString CUE_END_BEFORE_START = u"a cue's end is before its start"_s;
} // namespace expected

// A button's or label's text as the window shows it: the mark of its mnemonic ("&Choose
// video") taken out, "&&" as a plain "&". Tests compare shown texts, whatever key a mnemonic
// has.
inline QString shown_text(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A list of texts from UTF-8 literals, which keeps tables short.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}
