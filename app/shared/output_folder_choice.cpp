#include "app/shared/output_folder_choice.h"

#include "app/shared/window_services.h"
#include "media/output_folder.h"
#include "media/temporary_folders.h"

#include <QDir>
#include <QUrl>

OutputFolderChoice::OutputFolderChoice(WindowServices &services, TextValue &output_folder)
    : m_services(services)
    , m_output_folder(output_folder)
{}

void OutputFolderChoice::choose_output_folder()
{
    const QString folder =
        m_services.desktop().choose_folder_in(&m_services.window(),
                                              QStringLiteral("Choose output folder"),
                                              m_services.last_folder(&ChooserFolders::output));
    if (folder.isEmpty())
        return;
    m_output_folder.set(folder);
    m_services.remember_folder(&ChooserFolders::output, folder);
}

std::optional<QString> OutputFolderChoice::ensure_output_folder()
{
    const QString text = m_output_folder.get();
    const std::optional<QString> folder = expand_home(text);
    if (!folder) {
        m_services.show_box(
            MessageKind::Error,
            folder_failure_text(text, QStringLiteral("Its user's home folder is not known.")));
        return std::nullopt;
    }
    const QString reason = create_folder(*folder);
    if (!reason.isEmpty()) {
        m_services.show_box(MessageKind::Error, folder_failure_text(*folder, reason));
        return std::nullopt;
    }
    // What a killed run left in the folder it wrote to, and only what its owner left.
    remove_stale_part_files(*folder);
    return QDir::toNativeSeparators(*folder);
}

void OutputFolderChoice::open_output_folder()
{
    const std::optional<QString> folder = ensure_output_folder();
    if (!folder)
        return;
    // A file URL needs an absolute path; an empty folder text is the current folder.
    if (!m_services.desktop().open_url(QUrl::fromLocalFile(QDir(*folder).absolutePath())))
        m_services.show_box(
            MessageKind::Error,
            QStringLiteral("The output folder could not be opened:\n%1").arg(*folder));
}
