#ifndef RVLDICTIONARIES_H
#define RVLDICTIONARIES_H

// Where the spelling dictionaries and the user's word lists are found.
//
// The program names its dictionaries "jrn_DE", "jrn_EN", "jrn_USA" and
// "jrn_ES". An installation may ship them in the folder "../Dictionaries"
// beside the executable's folder, with the suffixes in either case; where it
// does not, the same languages are taken from the folder into which the
// system's hunspell dictionary packages install (de_DE, en_GB, en_US,
// es_ES). Start-up tests a pair and the spell checker opens it through
// pairFile, so both always see the same two files.
//
// The user dictionaries live in the user's application data folder, since
// the program's own folder may not be writable.

#include <QString>

class RVLDictionaries
{
public:
    RVLDictionaries() = delete;

    // The system's folder of hunspell dictionaries.
    static QString systemFolder();

    // The affix (".aff") or dictionary (".dic") file of a pair: the base with
    // the lower-case suffix when that file exists, else with the upper-case
    // suffix when that one exists, else with the lower-case suffix.
    static QString pairFile(const QString& base, const QString& suffix);
    // Both files of the pair exist.
    static bool pairExists(const QString& base);

    // The base path of the named dictionary. An empty name stands for a
    // language without dictionary and gives the executable's folder itself.
    // When neither the installation nor the system has the pair, the base in
    // the installation's folder, so that a warning names the program's file.
    static QString dictionaryBase(const QString& name, const QString& applicationDir = QString());

    // The path of a user dictionary file ("rvl_userDict_DE.txt"); its folder
    // is created when missing.
    static QString userDictionaryPath(const QString& fileName);
};

#endif // RVLDICTIONARIES_H
