#pragma once

#include <QString>
#include <QStringList>

#include <optional>

inline const QString PREPARING_PICTURES = QStringLiteral("Preparing pictures...");
inline const QString TOO_FEW_PICTURES =
    QStringLiteral("Choose at least 2 pictures for the slideshow.");

// `total` seconds with one decimal and "p" for the point: 28.0 gives "28p0", 9.96 "10p0".
QString duration_label(double total);

// "Tavimo_slideshow_{label}s_{language}_{stamp}.mp4".
QString slideshow_file_name(const QString &label, const QString &language, const QString &stamp);

// The music's fade-out over the last 2 seconds, or over all of a shorter slideshow:
// "afade=t=out:st={start}:d={length}" with three decimals.
QString fade_filter(double total);

// The arguments after "-y" that turn `picture` into one letterboxed 1920×1080 PNG `prepared`.
QStringList picture_run_arguments(const QString &picture, const QString &prepared);

// The arguments after "-y" of the final run: the concat list, the music when there is some
// (repeated without end, faded out), and the video cut at `total` seconds into `output`.
QStringList slideshow_arguments(const QString &concat_path,
                                const std::optional<QString> &music,
                                double total,
                                const QString &output);

// The entries of `paths` that are existing regular files, in order.
QStringList existing_regular_files(const QStringList &paths);

// The message of a finished slideshow.
QString slideshow_ready_text(int count, double total, const QString &output);
