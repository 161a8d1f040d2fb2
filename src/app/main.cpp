#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "resources/RVLResources.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RVLInitResources();
    QCoreApplication::setOrganizationName("Tessarin - Software");
    QCoreApplication::setApplicationName("Tessarin Ravelund");

    // Dates and the completer lists follow the language chosen in the settings.
    {
        QSettings settings;
        const QLocale system = QLocale::system();
        const auto language = QLocale::Language(settings.value("Language", int(system.language())).toInt());
        const auto country = QLocale::Country(settings.value("Country", int(system.country())).toInt());
        QLocale::setDefault(QLocale(language, country));
    }
    RVLShared::restoreCompanyOutputFormatFromSettings();

    RVLMainWindow window;
    mainWindow = &window;
    window.init();
    window.show();
    const int result = app.exec();
    window.project()->closeProject();
    mainWindow = nullptr;
    return result;
}
