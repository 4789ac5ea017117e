#include "media/output_folder.h"

#include "app/placement.h"
#include "app/tavimo_app.h"

#include <QDir>
#include <QFrame>
#include <QUrl>

void TavimoApp::_build_output_row()
{
    _path_row(output_box,
              QStringLiteral("Output folder"),
              output_folder,
              QStringLiteral("Choose output"),
              [this] { choose_output_folder(); });
}

void TavimoApp::_build_open_folder_button()
{
    _column_button(
        tools,
        QStringLiteral("Open output folder"),
        [this] { open_output_folder(); },
        24,
        sides(0, 2, 2));
}

void TavimoApp::choose_output_folder()
{
    const QString folder = m_desktop->choose_folder_in(
        this, QStringLiteral("Choose output folder"), last_folder(&ChooserFolders::output));
    if (folder.isEmpty())
        return;
    output_folder.set(folder);
    remember_folder(&ChooserFolders::output, folder);
}

std::optional<QString> TavimoApp::ensure_output_folder()
{
    const PreparedFolder prepared = prepare_output_folder(output_folder.get());
    if (!prepared.folder)
        show_box(MessageKind::Error, prepared.failure);
    return prepared.folder;
}

void TavimoApp::open_output_folder()
{
    const std::optional<QString> folder = ensure_output_folder();
    if (!folder)
        return;
    // A file URL needs an absolute path; an empty folder text is the current folder.
    if (!m_desktop->open_url(QUrl::fromLocalFile(QDir(*folder).absolutePath())))
        show_box(MessageKind::Error,
                 QStringLiteral("The output folder could not be opened:\n%1").arg(*folder));
}
