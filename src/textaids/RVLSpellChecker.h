#ifndef RVLSPELLCHECKER_H
#define RVLSPELLCHECKER_H

// The program's spelling dictionary: one Hunspell dictionary pair plus the
// user's own word list.
//
// Hunspell works on bytes in the encoding its affix file declares, so every
// word goes through the text codec of that encoding on its way in and every
// suggestion on its way out. The encoding is the one Hunspell itself settled
// on while loading the pair, so the bytes sent always match what it compares.
//
// The user dictionary is only ever appended to: a word added twice stands
// twice in the file, and reading it again simply adds it twice to the
// running dictionary. Words given to putWord or ignoreWord last until the
// program ends; only add2UserDictionary makes them last beyond it.
//
// initHunspell is called exactly once, right after the constructor; until
// then the checker knows no words.

#include <QString>
#include <QStringList>

#include <string>

class Hunspell;
class QTextCodec;

class RVLSpellChecker
{
public:
    explicit RVLSpellChecker(const QString& userDictionaryPath);
    ~RVLSpellChecker();

    RVLSpellChecker(const RVLSpellChecker&) = delete;
    RVLSpellChecker& operator=(const RVLSpellChecker&) = delete;

    // Loads base + ".aff" and base + ".dic" and reads the user dictionary.
    // Always true: an unreadable pair leaves a checker that knows no words.
    bool initHunspell(const QString& base);

    bool spell(const QString& word);
    QStringList suggest(const QString& word);
    // Accepts the word until the program ends; nothing is written.
    void putWord(const QString& word);
    // The spelling dialog's "ignore all": the same as putWord.
    void ignoreWord(const QString& word);
    // Accepts the word and appends it to the user dictionary file.
    void add2UserDictionary(const QString& word);

    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    std::string toDictionary(const QString& word) const;
    void readUserDictionary();

    Hunspell* m_hunspell = nullptr;
    QString m_userDictionaryPath;
    QString m_encoding;
    QTextCodec* m_codec = nullptr;
    bool m_dictionaryLoaded = false;
    bool m_active = false;
};

#endif // RVLSPELLCHECKER_H
