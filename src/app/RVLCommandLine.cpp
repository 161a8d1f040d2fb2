/*
 * Turns the argument list into a Request and opens nothing itself. decide hands a short list
 * starting with -connectmode to connectMode, which reads fixed positions and gathers the errors.
 * Other lists yield a lone path or the one after -file, without asking whether it exists.
 */
#include "app/RVLCommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

RVLCommandLine::Request connectMode(const QStringList& arguments, const RVLCommandLine::Exists& exists)
{
    // A missing position reads as an empty string, so a short list ends in warnings instead of an
    // out-of-range access.
    const auto at = [&arguments](int position) {
        return position < arguments.size() ? arguments.at(position) : QString();
    };

    RVLCommandLine::Request request;
    request.connectMode = at(2).toInt(); // no number counts as 0
    const QString projectPath = at(3) == QLatin1String("-file") ? at(4) : QString();
    const QString journalPath = at(5) == QLatin1String("-sitejournalfile") ? at(6) : QString();
    const int mode = request.connectMode;

    QString errors;
    if (mode != RVLCommandLine::CreateAndImport && mode != RVLCommandLine::OpenAndImport
        && mode != RVLCommandLine::OpenOnly)
        errors += QCoreApplication::translate("Main", "\nungültiger connect Mode: %1").arg(mode);

    // At most one project problem is reported; mode and journal are checked separately, so a
    // warning holds up to three.
    if (projectPath.isEmpty())
        errors += QCoreApplication::translate("Main", "\nParameter Ravelund-Datei fehlt.");
    else if (mode != RVLCommandLine::CreateAndImport && !exists(projectPath))
        errors += QCoreApplication::translate("Main", "\nDie Ravelund-Datei existiert nicht.");
    else if (mode == RVLCommandLine::CreateAndImport && exists(projectPath))
        // Creating a project must never replace a file or folder the user has.
        errors += QCoreApplication::translate("Main", "\nDie Ravelund-Datei existiert bereits.");

    if (journalPath.isEmpty())
        errors += QCoreApplication::translate("Main", "\nParameter Duduvidorar-Datei fehlt.");
    else if (!exists(journalPath))
        errors += QCoreApplication::translate("Main", "\nDie Duduvidorar-Datei %1 existiert nicht.").arg(journalPath);

    if (!errors.isEmpty()) {
        // The sentence, one empty line, then one line per problem: each
        // problem brings its own leading line break, so the first one goes.
        request.warning = QCoreApplication::translate(
                              "Main", "Die vom Duduvidorar Programm übergebenen Parameter sind fehlerhaft:\n\n")
            + errors.mid(1);
        // The action is still OpenNothing and both paths are empty; only connectMode and the
        // warning are filled.
        return request;
    }
    request.action = RVLCommandLine::ConnectMode;
    request.path = projectPath;
    request.siteJournalPath = journalPath;
    return request;
}

} // namespace

RVLCommandLine::Request RVLCommandLine::decide(const QStringList& arguments, const Exists& exists)
{
    const Exists existsOnDisk = exists ? exists : [](const QString& path) { return QFileInfo::exists(path); };
    const int count = arguments.size();

    // The program counts too, so a complete connect call has 7 entries; from 8 on, the search for
    // -file below decides.
    if (count < 8 && count > 1 && arguments.at(1) == QLatin1String("-connectmode"))
        return connectMode(arguments, existsOnDisk);

    Request request;
    if (count == 2) {
        // A single argument is always a project path, even "-file".
        request.action = OpenFile;
        request.path = arguments.at(1);
        return request;
    }
    // The first -file wins. Stopping one entry early keeps i + 1 in range, so a last -file without
    // a path opens nothing.
    for (int i = 0; i + 1 < count; ++i) {
        if (arguments.at(i) == QLatin1String("-file")) {
            request.action = OpenFile;
            request.path = arguments.at(i + 1);
            break;
        }
    }
    return request;
}
