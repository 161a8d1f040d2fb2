#ifndef RVLCOMMANDLINE_H
#define RVLCOMMANDLINE_H

// What the command line asks start-up to open.
//
// A person or the file manager passes a project path (or "-file" and a
// path); the companion site journal starts the program in a connect mode
// with fixed positions:
//   -connectmode <101|102|103> -file <project> -sitejournalfile <journal>
// 101 creates a project at the path and imports the journal into it, 102
// opens the project and imports, 103 only opens it. The decision is a pure
// function of the arguments and of what exists on disk, so start-up and the
// tests share it; every problem of a connect mode is collected into one
// warning text, and a request with a warning opens nothing.

#include <QString>
#include <QStringList>

#include <functional>

class RVLCommandLine
{
public:
    enum Action { OpenNothing, OpenFile, ConnectMode };
    enum { CreateAndImport = 101, OpenAndImport = 102, OpenOnly = 103 };

    struct Request {
        Action action = OpenNothing;
        // The file to open, or the project path of a connect mode.
        QString path;
        int connectMode = 0;
        QString siteJournalPath;
        // The whole text of the warning box; empty when there is nothing
        // to warn about.
        QString warning;
    };

    // Whether a file or folder exists at a path.
    using Exists = std::function<bool(const QString&)>;

    RVLCommandLine() = delete;

    // arguments as QCoreApplication::arguments() gives them, the program
    // first and the toolkit's own options already taken out.
    static Request decide(const QStringList& arguments, const Exists& exists = Exists());
};

#endif // RVLCOMMANDLINE_H
