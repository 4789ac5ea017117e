#include "media/output_folder.h"
#include "media/temporary_folders.h"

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
    const QString text = output_folder.get();
    const std::optional<QString> folder = expand_home(text);
    if (!folder) {
        show_box(MessageKind::Error,
                 folder_failure_text(text, QStringLiteral("Its user's home folder is not known.")));
        return std::nullopt;
    }
    const QString reason = create_folder(*folder);
    if (!reason.isEmpty()) {
        show_box(MessageKind::Error, folder_failure_text(*folder, reason));
        return std::nullopt;
    }
    // What a killed run left in the folder it wrote to, and only what its owner left.
    remove_stale_part_files(*folder);
    return QDir::toNativeSeparators(*folder);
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
