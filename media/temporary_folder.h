#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A new folder "tavimo_…" in the system's temporary folder, removed with all its contents
// when `folder` goes; or, when it could not be made, no folder and the message why.
struct TemporaryFolder
{
    std::unique_ptr<QTemporaryDir> folder;
    QString failure;
};

TemporaryFolder make_temporary_folder();
