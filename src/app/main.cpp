#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "resources/RVLResources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RVLInitResources();
    QCoreApplication::setOrganizationName("Tessarin - Software");
    QCoreApplication::setApplicationName("Tessarin Ravelund");

    RVLMainWindow window;
    mainWindow = &window;
    window.show();
    return app.exec();
}
