/*
 * Takes the user and computer names from the environment first and from the system when that gives
 * nothing, and writes them with date and time as plain text, one value per line. Reading hands the
 * lines back by position, so the order of the writes is the file's format.
 */
#include "project/RVLUserData.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSysInfo>
#include <QTextStream>
#include <QTime>

#include <pwd.h>
#include <unistd.h>

namespace {

QString unknown()
{
    return QCoreApplication::translate("RVLProject", "unbekannt");
}

QString environment(const char* name)
{
    const QByteArray value = qgetenv(name);
    return QString::fromLatin1(value.constData()); // up to the first NUL
}

} // namespace

QString RVLUserData::userName()
{
    QString name = environment("USER");
    if (name.isEmpty())
        name = environment("LOGNAME");
    if (name.isEmpty()) {
        // getpwuid gives null when no account matches the effective user id; name then stays empty
        // and becomes the fallback text.
        if (const passwd* account = ::getpwuid(::geteuid()))
            name = QString::fromLocal8Bit(account->pw_name);
    }
    return name.isEmpty() ? unknown() : name;
}

QString RVLUserData::computerName()
{
    // The companion site-journal program names its computer this way too.
    QString name = environment("COMPUTERNAME");
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    return name.isEmpty() ? unknown() : name;
}

bool RVLUserData::write(const QString& path, bool withProcessId)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << userName() << '\n'
        << computerName() << '\n'
        << QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) << '\n'
        << QTime::currentTime().toString("hh:mm") << '\n';
    if (withProcessId)
        out << QCoreApplication::applicationPid() << '\n';
    // Text may still sit in the stream's buffer; file.error() can show its failed write only after
    // the flush.
    out.flush();
    return file.error() == QFile::NoError;
}

bool RVLUserData::read(const QString& path, QStringList* lines)
{
    lines->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    // The process id, on the fifth line, is not handed back.
    while (lines->size() < 4 && !in.atEnd())
        lines->append(in.readLine());
    return true;
}
