// How long a completer takes to learn one entry when its field already holds
// many, against the least work that gives the same stored result in the same
// run: rewriting the field's whole list in the settings once (a settings
// object, the field's groups, the array and the write to the file). Every
// learned entry is written at once, so the rewrite is the floor; the rest is
// what learning adds (reading the stored list back to keep what another
// completer of the field learned meanwhile, and the popup's model). Prints
// medians of three runs; decides nothing.

#include "RVLTestSupport.h"

#include "project/RVLCompleterDefaults.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterDialog.h"

#include <QElapsedTimer>
#include <QSettings>

#include <algorithm>
#include <cstdio>

namespace {

double median3(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QStringList storedList(int stored)
{
    QStringList entries;
    entries.reserve(stored);
    for (int i = 0; i < stored; ++i)
        entries.append(QString("Eintrag Nummer %1 im Treppenhaus").arg(i));
    return entries;
}

void resetSettings(const QStringList& entries)
{
    {
        QSettings settings;
        settings.clear();
        settings.setValue("Language", 42);
    }
    RVLCompleterDialog::save2Settings("Mängel", "Beschreibung", entries);
}

// Milliseconds per learned entry, and the completer's list afterwards.
double learn(int stored, int learned, QStringList* result)
{
    resetSettings(storedList(stored));
    auto* completer = new RVLCompleter("Mängel", 2, "Beschreibung", 2);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < learned; ++i)
        completer->appendEntry(QString("Neu gelernter Eintrag %1").arg(i));
    const double ms = timer.nsecsElapsed() / 1e6 / learned;
    *result = completer->entries();
    delete completer;
    return ms;
}

// The same lists written as they are after each learned entry.
double rewrite(int stored, int learned)
{
    QStringList entries = storedList(stored);
    resetSettings(entries);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < learned; ++i) {
        entries.prepend(QString("Neu gelernter Eintrag %1").arg(i));
        QSettings settings;
        settings.beginGroup(RVLCompleterDefaults::languageGroup());
        settings.beginGroup("Mängel");
        settings.setValue("TableID", 2);
        settings.beginGroup("Beschreibung");
        settings.setValue("Enabled", true);
        settings.setValue("ColumnID", 2);
        RVLCompleter::writeValues(settings, entries);
    }
    return timer.nsecsElapsed() / 1e6 / learned;
}

void measure(int stored, int learned)
{
    QList<double> learnMs, rewriteMs;
    QStringList learnedList;
    for (int run = 0; run < 3; ++run) {
        rewriteMs.append(rewrite(stored, learned));
        learnMs.append(learn(stored, learned, &learnedList));
    }
    QStringList expected = storedList(stored);
    for (int i = 0; i < learned; ++i)
        expected.prepend(QString("Neu gelernter Eintrag %1").arg(i));
    std::printf("%6d stored entries: learning %8.3f ms per entry, settings rewrite %8.3f ms, ratio %5.2f%s\n",
                stored, median3(learnMs), median3(rewriteMs), median3(learnMs) / median3(rewriteMs),
                learnedList == expected ? "" : "  (LISTS DIFFER)");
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
