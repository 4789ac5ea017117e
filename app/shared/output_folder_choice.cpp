#include "app/shared/output_folder_choice.h"

#include "app/shared/window_services.h"
#include "media/outputs/output_folder.h"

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
    const PreparedFolder prepared = prepare_output_folder(m_output_folder.get());
    if (!prepared.folder)
        m_services.show_box(MessageKind::Error, prepared.failure);
    return prepared.folder;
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
