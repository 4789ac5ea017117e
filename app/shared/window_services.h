#pragma once

#include "app/blocks/bound_value.h"
#include "app/desktop/desktop.h"
#include "app/window/settings_store.h"
#include "media/presets/fill_mode.h"
#include "media/running/program_version.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

inline const QString APP_NAME = QStringLiteral("Tavimo");
inline const QString APP_VERSION = program_version();
inline const QString APP_TITLE = APP_NAME + QStringLiteral(" v") + APP_VERSION;

// One chooser's field of ChooserFolders.
using Chooser = QString ChooserFolders::*;

// What every feature of the window asks of the window as a whole: its boxes, its status line,
// its choosers and the folders they were last left in. The window makes one and hands it to
// each feature by reference.
class WindowServices
{
public:
    using LastFolder = std::function<QString(Chooser)>;
    using RememberFolder = std::function<void(Chooser, const QString &)>;

    WindowServices(QWidget &window,
                   Desktop &desktop,
                   TextValue &status,
                   LastFolder last_folder,
                   RememberFolder remember_folder);

    QWidget &window() const { return m_window; }
    Desktop &desktop() const { return m_desktop; }
    TextValue &status() const { return m_status; }

    // A modal box titled APP_TITLE with one OK button.
    void show_box(MessageKind kind, const QString &text) const;
    // The box that tells of a finished job, with "Open folder" and "Show file" for `file`
    // beside OK; the one pressed is done at once.
    void show_ready(const QString &text, const QString &file) const;
    // Lets pending window events run once, so a new status text is drawn before a long wait.
    void draw_pending() const;
    // Where `chooser` was last left, and the note of a new place, written at once.
    QString last_folder(Chooser chooser) const { return m_last_folder(chooser); }
    void remember_folder(Chooser chooser, const QString &folder) const;
    // Lets the user pick one file into `var` and reports it as "{what} selected: {name}";
    // a cancelled chooser changes nothing.
    void choose_file_into(const QString &title,
                          const QList<FileFilter> &filters,
                          TextValue &var,
                          const QString &what,
                          Chooser chooser) const;
    // Puts the file at `path` into `var` and reports it as "{what} selected: {name}".
    void take_file(const QString &path, TextValue &var, const QString &what) const;

private:
    QWidget &m_window;
    Desktop &m_desktop;
    TextValue &m_status;
    LastFolder m_last_folder;
    RememberFolder m_remember_folder;
};

// The loudness exports and the slideshow's music are evened out to when `even_loudness` is
// ticked (not 0), else nothing.
std::optional<double> chosen_loudness(const IntValue &even_loudness);
