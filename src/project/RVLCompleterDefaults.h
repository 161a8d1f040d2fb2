#ifndef RVLCOMPLETERDEFAULTS_H
#define RVLCOMPLETERDEFAULTS_H

// The delivered completion lists. A completer seeds its field with one of
// them the first time the field is used, the completer dialog's reset writes
// them back, and the project's first model set-up under a language stores
// them; all three take the texts from here so that they cannot drift apart,
// and the settings group of the language they are stored under.

#include <QString>
#include <QStringList>

class RVLCompleterDefaults
{
public:
    enum KIND {
        KIND_NONE = 0,
        KIND_ROOMS = 1,
        KIND_ROOMBOOK_NUMBERS = 2,
        KIND_DEFECT_TYPES = 3,
        KIND_PRIORITIES = 4
    };

    // The translated entries of a kind, in order; empty for KIND_NONE and
    // for any unknown number.
    static QStringList values(int kind);

    // The kind of a field given by table and column number: the defect
    // table (2) delivers lists for its type (4), room name (7), room-book
    // number (8) and priority (12); every other field has none.
    static int kind4Column(int tableId, int columnId);

    // "Completer_%1" with the number of the language the program runs in
    // (RVLLanguage): the fields are named by their captions in that
    // language, so their lists are that language's until the restart.
    static QString languageGroup();
};

#endif // RVLCOMPLETERDEFAULTS_H
