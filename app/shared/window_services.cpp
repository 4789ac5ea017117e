#include "app/shared/window_services.h"

#include "media/plans/loudness.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

WindowServices::WindowServices(QWidget &window,
                               Desktop &desktop,
                               TextValue &status,
                               LastFolder last_folder,
                               RememberFolder remember_folder)
    : m_window(window)
    , m_desktop(desktop)
    , m_status(status)
    , m_last_folder(std::move(last_folder))
    , m_remember_folder(std::move(remember_folder))
{}

void WindowServices::show_box(MessageKind kind, const QString &text) const
{
    m_desktop.show_message(&m_window, kind, APP_TITLE, text);
}

void WindowServices::show_ready(const QString &text, const QString &file) const
{
    const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    bool shown = true;
    switch (m_desktop.show_ready(&m_window, APP_TITLE, text, absolute)) {
    case ReadyAnswer::OpenFolder:
        shown = m_desktop.open_url(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath()));
        break;
    case ReadyAnswer::ShowFile:
        shown = m_desktop.show_file(absolute);
        break;
    case ReadyAnswer::Closed:
        break;
    }
    if (!shown)
        show_box(MessageKind::Error,
                 QStringLiteral("The file manager could not be opened:\n%1").arg(absolute));
}

void WindowServices::draw_pending() const
{
    // User input waiting at this moment is left for after the run: a click now would start
    // a second export inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowServices::remember_folder(Chooser chooser, const QString &folder) const
{
    m_remember_folder(chooser, folder);
}

void WindowServices::choose_file_into(const QString &title,
                                      const QList<FileFilter> &filters,
                                      TextValue &var,
                                      const QString &what,
                                      Chooser chooser) const
{
    const QString path = m_desktop.choose_file_in(&m_window, title, filters, last_folder(chooser));
    if (path.isEmpty())
        return;
    take_file(path, var, what);
    remember_folder(chooser, QFileInfo(path).absolutePath());
}

void WindowServices::take_file(const QString &path, TextValue &var, const QString &what) const
{
    var.set(path);
    m_status.set(QStringLiteral("%1 selected: %2").arg(what, QFileInfo(path).fileName()));
}

std::optional<double> chosen_loudness(const IntValue &even_loudness)
{
    return even_loudness.get() != 0 ? std::optional(EVEN_LOUDNESS_LUFS) : std::nullopt;
}
