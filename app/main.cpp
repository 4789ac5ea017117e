#include "app/tavimo_app.h"
#include "media/temporary_folders.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    install_font_substitution();
    // Folders a killed run left behind, and only those whose owner is gone.
    remove_stale_temporary_folders(QDir::tempPath());
    TavimoApp app;
    app.show();
    return QApplication::exec();
}
