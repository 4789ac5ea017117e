#include "app/tavimo_app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    install_font_substitution();
    TavimoApp app;
    app.show();
    return QApplication::exec();
}
