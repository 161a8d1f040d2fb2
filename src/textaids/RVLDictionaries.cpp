/*
 * Resolves dictionary names and user file names to paths by looking at the disk. An installed pair
 * wins over the system's pair, and a pair counts only when both of its files are found.
 */
#include "textaids/RVLDictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// The system's name of each of the program's dictionaries.
QString systemName(const QString& name)
{
    if (name == QLatin1String("jrn_DE"))
        return QStringLiteral("de_DE");
    if (name == QLatin1String("jrn_EN"))
        return QStringLiteral("en_GB");
    if (name == QLatin1String("jrn_USA"))
        return QStringLiteral("en_US");
    if (name == QLatin1String("jrn_ES"))
        return QStringLiteral("es_ES");
    // An unknown name has no counterpart in the system folder, so only the installation is
    // searched for it.
    return QString();
}

} // namespace

QString RVLDictionaries::systemFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

QString RVLDictionaries::pairFile(const QString& base, const QString& suffix)
{
    // Each file is looked up on its own, so a pair may mix the cases, such as ".aff" with ".DIC".
    const QString lower = base + suffix.toLower();
    if (QFile::exists(lower))
        return lower;
    const QString upper = base + suffix.toUpper();
    if (QFile::exists(upper))
        return upper;
    return lower;
}

bool RVLDictionaries::pairExists(const QString& base)
{
    return QFile::exists(pairFile(base, ".aff")) && QFile::exists(pairFile(base, ".dic"));
}

QString RVLDictionaries::dictionaryBase(const QString& name, const QString& applicationDir)
{
    const QString appDir = applicationDir.isEmpty() ? QCoreApplication::applicationDirPath() : applicationDir;
    if (name.isEmpty())
        return QDir::cleanPath(appDir);
    // From "/opt/app/bin" and "jrn_DE" this makes "/opt/app/Dictionaries/jrn_DE".
    const QString installed = QDir::cleanPath(appDir + "/../Dictionaries/" + name);
    if (pairExists(installed))
        return installed;
    const QString system = systemName(name);
    if (!system.isEmpty() && pairExists(systemFolder() + "/" + system))
        return systemFolder() + "/" + system;
    return installed;
}

QString RVLDictionaries::userDictionaryPath(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Opening a file for writing does not create its folder, so the folder has to exist before the
    // path is handed out.
    QDir().mkpath(folder);
    return folder + "/" + fileName;
}
