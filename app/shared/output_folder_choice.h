#pragma once

#include "app/blocks/bound_value.h"

#include <QString>

#include <optional>

class WindowServices;

// The output folder every export and slideshow writes to: chosen, made when missing and
// opened in the file manager.
class OutputFolderChoice
{
public:
    OutputFolderChoice(WindowServices &services, TextValue &output_folder);

    void choose_output_folder();
    // The folder as typed or chosen, for a request: its run makes it when missing.
    QString folder_text() const { return m_output_folder.get(); }
    // The folder, created if missing; nothing when it could not be made (already reported).
    std::optional<QString> ensure_output_folder();
    void open_output_folder();

private:
    WindowServices &m_services;
    TextValue &m_output_folder;
};
