#include "app/blocks/program_icon.h"
#include "app/blocks/theme.h"
#include "app/start/window_entry.h"
#include "app/window/tavimo_app.h"
#include "media/outputs/temporary_folder.h"

#include <QApplication>
#include <QFileInfo>

int tavimo_window_main(int *argc, char **argv)
{
    QApplication application(*argc, argv);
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
