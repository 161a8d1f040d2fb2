// How long a completer takes to learn one entry when its field already holds
// many. Every learned entry rebuilds the popup's model and rewrites the
// field's whole list in the settings, after reading the stored list again so
// that entries learned by another completer of the field are kept.

#include "RVLTestSupport.h"

#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterDialog.h"

#include <QElapsedTimer>
#include <QSettings>

#include <cstdio>

namespace {

void measure(int stored, int learned)
{
    {
        QSettings settings;
        settings.clear();
        settings.setValue("Language", 42);
    }
    QStringList entries;
    entries.reserve(stored);
    for (int i = 0; i < stored; ++i)
        entries.append(QString("Eintrag Nummer %1 im Treppenhaus").arg(i));
    RVLCompleterDialog::save2Settings("Mängel", "Beschreibung", entries);

    QElapsedTimer timer;
    timer.start();
    auto* completer = new RVLCompleter("Mängel", 2, "Beschreibung", 2);
    const double loadMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int i = 0; i < learned; ++i)
        completer->appendEntry(QString("Neu gelernter Eintrag %1").arg(i));
    const double learnMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    delete completer;
    const double closeMs = timer.nsecsElapsed() / 1e6;

    std::printf("%6d stored entries: load %8.2f ms, %8.3f ms per learned entry (%d learned), close %8.2f ms\n",
                stored, loadMs, learnMs / learned, learned, closeMs);
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();
    measure(1000, 50);
    measure(10000, 20);
    RVLTest::cleanupEnvironment();
    return 0;
}
