/*
 * Wraps a Hunspell object and translates between Qt strings and the dictionary's own encoding.
 * initHunspell has to run first: it loads the pair, determines the codec and then feeds in the
 * user's words one by one. Words added later go into the same Hunspell object, and only
 * add2UserDictionary also writes them to the user's file.
 */
#include "textaids/RVLSpellChecker.h"

#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "textaids/RVLDictionaries.h"

#include <hunspell/hunspell.hxx>

#include <QDebug>
#include <QFile>
#include <QObject>
#include <QTextCodec>
#include <QTextStream>

namespace {

// Hunspell names one of its encodings differently from the codec registry.
QTextCodec* codecForDictionaryEncoding(const QString& encoding)
{
    QByteArray name = encoding.toLatin1();
    if (name.compare("microsoft-cp1251", Qt::CaseInsensitive) == 0)
        name = "windows-1251";
    if (QTextCodec* codec = QTextCodec::codecForName(name))
        return codec;
    qCDebug(rvlTrace) << "No text codec for the dictionary encoding" << encoding << "- using UTF-8";
    // UTF-8 is part of every Qt build, so the caller gets a usable codec even for an unknown
    // encoding.
    return QTextCodec::codecForName("UTF-8");
}

} // namespace

RVLSpellChecker::RVLSpellChecker(const QString& userDictionaryPath)
    : m_userDictionaryPath(userDictionaryPath)
{
}

RVLSpellChecker::~RVLSpellChecker()
{
    delete m_hunspell;
}

bool RVLSpellChecker::initHunspell(const QString& base)
{
    const QString affixPath = RVLDictionaries::pairFile(base, ".aff");
    const QString dictionaryPath = RVLDictionaries::pairFile(base, ".dic");

    // A new start drops the words that were added to the old object; those in the user dictionary
    // are read in again below, ignored ones are not.
    delete m_hunspell;
    m_hunspell = new Hunspell(affixPath.toLocal8Bit().constData(), dictionaryPath.toLocal8Bit().constData());

    // Hunspell reads the whole affix file, so its answer also covers a SET
    // line that comes after comments or empty lines; without one it is
    // Hunspell's default, ISO8859-1.
    m_encoding = QString::fromLatin1(m_hunspell->get_dict_encoding().c_str());
    if (m_encoding.isEmpty())
        m_encoding = QStringLiteral("ISO8859-1");
    qCDebug(rvlTrace) << "Encoding set to" << m_encoding;

    QFile affixFile(affixPath);
    // Hunspell's constructor reports no missing file, so opening the affix file serves as the
    // test. The result is kept in m_dictionaryLoaded; the method itself returns true either way.
    m_dictionaryLoaded = affixFile.open(QIODevice::ReadOnly | QIODevice::Text);
    affixFile.close();

    // The codec must be set before the user dictionary is read, because putWord encodes each word
    // with it.
    m_codec = codecForDictionaryEncoding(m_encoding);

    if (!m_userDictionaryPath.isEmpty() && m_dictionaryLoaded)
        readUserDictionary();
    else
        qCDebug(rvlTrace) << "User dictionary not set.";
    return true;
}

void RVLSpellChecker::readUserDictionary()
{
    QFile file(m_userDictionaryPath);
    // ReadWrite creates a missing file, which then reads as empty. An existing one is opened for
    // reading only, so a write-protected list can still be used.
    const QIODevice::OpenMode mode = file.exists() ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!file.open(mode | QIODevice::Text)) {
        RVLMessage::warning(nullptr, QObject::tr("Dateifehler"),
                            QObject::tr("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden")
                                .arg(m_userDictionaryPath));
        return;
    }
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (!line.isEmpty())
            putWord(line);
    }
}

std::string RVLSpellChecker::toDictionary(const QString& word) const
{
    // The same word has different bytes in each encoding: "ü" is one byte in ISO8859-1 and two in
    // UTF-8. Callers make sure that Hunspell, and with it the codec, is set up.
    const QByteArray bytes = m_codec->fromUnicode(word);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

bool RVLSpellChecker::spell(const QString& word)
{
    // Without a Hunspell object every word counts as misspelled.
    if (!m_hunspell)
        return false;
    return m_hunspell->spell(toDictionary(word));
}

QStringList RVLSpellChecker::suggest(const QString& word)
{
    QStringList result;
    if (!m_hunspell)
        return result;
    // Suggestions arrive in the dictionary's encoding and are decoded with the codec that encoded
    // the word.
    for (const std::string& suggestion : m_hunspell->suggest(toDictionary(word)))
        result.append(m_codec->toUnicode(suggestion.data(), int(suggestion.size())));
    return result;
}

void RVLSpellChecker::putWord(const QString& word)
{
    if (m_hunspell)
        m_hunspell->add(toDictionary(word));
}

void RVLSpellChecker::ignoreWord(const QString& word)
{
    // The word is accepted only as long as this Hunspell object lives; nothing is written to disk.
    putWord(word);
}

void RVLSpellChecker::add2UserDictionary(const QString& word)
{
    // Comes before the file is touched, so the word is accepted for now even when no path is set
    // or writing fails.
    putWord(word);
    if (m_userDictionaryPath.isEmpty()) {
        qCDebug(rvlTrace) << "User dictionary not set.";
        return;
    }
    QFile file(m_userDictionaryPath);
    bool written = file.open(QIODevice::Append | QIODevice::Text);
    if (written) {
        QTextStream stream(&file);
        stream << word << "\n";
        // The stream buffers its output; only after the flush do its status and the file's error
        // show whether the word was really written.
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    }
    if (!written) {
        RVLMessage::warning(nullptr, QObject::tr("Dateifehler"),
                            QObject::tr("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.\n"
                                        "(Evtl. fehlende Schreibrechte)\n"
                                        "Hinzufügen des Wortes nicht möglich!")
                                .arg(m_userDictionaryPath));
    }
}
