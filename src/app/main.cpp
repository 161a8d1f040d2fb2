/*
 * Creates the application object before the startup object that uses it; the event loop runs only
 * if start() succeeds.
 */
#include "app/RVLApplication.h"
#include "app/RVLStartup.h"
#include "resources/RVLResources.h"

int main(int argc, char* argv[])
{
    RVLApplication app(argc, argv);
    RVLInitResources();
    RVLStartup startup(app, app.arguments());
    if (!startup.start())
        return startup.exitCode();
    return startup.finish(app.exec());
}
