#include "app/blocks/program_icon.h"
#include "app/blocks/theme.h"
#include "app/window/tavimo_app.h"
#include "cli/command_line.h"
#include "cli/command_line_arguments.h"
#include "media/outputs/temporary_folder.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The arguments as they came, before any Qt application has taken its own options out.
QStringList given_arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int run_window(int &argc, char *argv[])
{
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(APP_ID);
    install_font_substitution();
    // Folders a killed run left behind, and only those whose owner is gone.
    remove_stale_temporary_folders_everywhere();
    TavimoApp app;
    // The files a launcher passes ("Open with Tavimo") go in as if dropped on the window.
    QStringList files;
    for (const QString &file : QApplication::arguments().mid(1))
        files << QFileInfo(file).absoluteFilePath();
    if (!files.isEmpty())
        app.drop_files(files);
    app.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (wants_command_line(given_arguments(argc, argv)))
        return run_command_line(argc, argv);
    return run_window(argc, argv);
}
