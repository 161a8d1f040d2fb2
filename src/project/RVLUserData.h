#ifndef RVLUSERDATA_H
#define RVLUSERDATA_H

// The user-data file beside an open project file names who holds it: user,
// computer, date and time of the open, and the process id. Another program
// instance that finds the project in use shows these to its user, and the
// same user reopens a working copy left by a crash only when the file names
// this user on this computer. Both sides derive the names the same way.

#include <QString>
#include <QStringList>

class RVLUserData
{
public:
    RVLUserData() = delete;

    // USER, then LOGNAME, then the account of the process; "unbekannt" when
    // none gives a name.
    static QString userName();
    // COMPUTERNAME, else the machine's host name; "unbekannt" when neither
    // gives a name.
    static QString computerName();

    // Writes user, computer, date and time, and the process id when asked.
    // False when the file cannot be written.
    static bool write(const QString& path, bool withProcessId);
    // The lines of the file, at most the first four; empty when it cannot
    // be read. A missing line is one the file ends before.
    static bool read(const QString& path, QStringList* lines);
};

#endif // RVLUSERDATA_H
