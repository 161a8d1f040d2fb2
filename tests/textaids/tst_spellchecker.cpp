#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "textaids/RVLDictionaries.h"
#include "textaids/RVLSpellChecker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTextStream>

#include <unistd.h>

namespace {

const char* const startWarning = "Anwender-Wörterbuch in %1 konnte nicht geöffnet werden";
const char* const addWarning = "Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.\n"
                               "(Evtl. fehlende Schreibrechte)\n"
                               "Hinzufügen des Wortes nicht möglich!";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes base.aff and base.dic into dir; the word list is written in the
// given encoding, as a dictionary maker would.
QString writePair(const QString& dir, const QByteArray& affix, const QStringList& words,
                  const QByteArray& encoding = "UTF-8", const QString& name = "test")
{
    const QString base = dir + "/" + name;
    QString dic = QString::number(words.size()) + "\n";
    for (const QString& word : words)
        dic += word + "\n";
    if (!writeFile(base + ".aff", affix)
        || !writeFile(base + ".dic", QTextCodec::codecForName(encoding)->fromUnicode(dic)))
        return QString();
    return base;
}

// A small UTF-8 pair for the user-dictionary tests.
QString smallPair()
{
    return writePair(RVLTest::newTempDir(), "SET UTF-8\nTRY aeiourn\n", {"Haus", "Mauer", "Büro"});
}

// Loads the pair and checks words, a misspelling and its suggestions through
// the checker's conversions.
void checkDictionary(const QString& base, const QStringList& correct, const QString& wrong,
                     const QString& suggestion)
{
    RVLSpellChecker checker{QString()};
    QVERIFY(checker.initHunspell(base));
    for (const QString& word : correct)
        QVERIFY2(checker.spell(word), qPrintable(word));
    QVERIFY(!checker.spell(wrong));
    const QStringList suggestions = checker.suggest(wrong);
    QVERIFY2(suggestions.contains(suggestion), qPrintable(suggestions.join(", ")));
    QVERIFY(checker.suggest("Qxzvbn").isEmpty());
}

QString escaped(QString text)
{
    return text.replace('\n', "\\n");
}

// Child: loads the pair with the user dictionary, adds a word when one is
// given, and prints the boxes it saw and how the words are judged.
int childCheck(const QStringList& args)
{
    if (args.size() < 3)
        return 2;
    QTextStream out(stdout);
    out << "CHILD\n" << Qt::flush;
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLSpellChecker checker(args.at(1));
    checker.initHunspell(args.at(0));
    if (!args.at(2).isEmpty())
        checker.add2UserDictionary(args.at(2));
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        out << "BOX " << box.title << ": " << escaped(box.text) << "\n";
    for (const QString& word : args.mid(3))
        out << "SPELL " << word << " " << (checker.spell(word) ? "yes" : "no") << "\n";
    RVLModalAnswerer::instance()->clearAnswers();
    return 0;
}

} // namespace

class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void systemDictionaries_data();
    void systemDictionaries();
    void encodings_data();
    void encodings();
    void unreadablePair();
    void dictionaryLookup_data();
    void dictionaryLookup();
    void upperCaseSuffixes();
    void userDictionaryWords();
    void missingUserDictionaryIsCreated();
    void wordAddedTwice();
    void ignoredWordIsForgotten();
    void missingUserDictionaryFolder();
    void noUserDictionary();
    void readOnlyUserDictionary_data();
    void readOnlyUserDictionary();

    void cleanup();
};

void TestSpellChecker::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestSpellChecker::systemDictionaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("correct");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("suggestion");
    QTest::newRow("German") << "jrn_DE" << QStringList{"Büro", "Mängel", "Straße", "Gewährleistung"} << "Bürro"
                            << "Büro";
    QTest::newRow("British") << "jrn_EN" << QStringList{"colour", "defect"} << "defekt" << "defect";
    QTest::newRow("American") << "jrn_USA" << QStringList{"color", "building"} << "buildng" << "building";
    QTest::newRow("Spanish") << "jrn_ES" << QStringList{"canción", "daños"} << "cancion" << "canción";
}

void TestSpellChecker::systemDictionaries()
{
    QFETCH(QString, name);
    QFETCH(QStringList, correct);
    QFETCH(QString, wrong);
    QFETCH(QString, suggestion);

    const QString base = RVLDictionaries::dictionaryBase(name, RVLTest::newTempDir());
    QVERIFY2(RVLDictionaries::pairExists(base), qPrintable(base));
    checkDictionary(base, correct, wrong, suggestion);
}

void TestSpellChecker::encodings_data()
{
    QTest::addColumn<QByteArray>("affix");
    QTest::addColumn<QByteArray>("dictionaryEncoding");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("misspelled");
    QTest::addColumn<QString>("suggestion");

    const QStringList latin = {"Haus", "Büro", "Mängel"};
    QTest::newRow("SET on line 1") << QByteArray("SET UTF-8\nTRY aeiou\n") << QByteArray("UTF-8") << latin << "Bürro"
                                   << "Büro";
    // Debian's German and British affix files look like this.
    QTest::newRow("SET after an empty line")
        << QByteArray("# affix file\n# of a dictionary\n\nSET UTF-8\nTRY aeiou\n") << QByteArray("UTF-8") << latin
        << "Mängell" << "Mängel";
    QTest::newRow("no SET") << QByteArray("TRY aeiou\n") << QByteArray("ISO-8859-1") << latin << "Bürro" << "Büro";
    QTest::newRow("ISO8859-15") << QByteArray("SET ISO8859-15\n") << QByteArray("ISO-8859-15")
                                << QStringList{"Büro", "Œuvre", "Šilo"} << "Œuvrre" << "Œuvre";
    // Hunspell takes keywords in capitals only, so it reads this pair as
    // ISO8859-1; the words it shares with ISO8859-15 are found all the same.
    QTest::newRow("lower-case set") << QByteArray("  set iso8859-15\n") << QByteArray("ISO-8859-15") << latin
                                    << "Bürro" << "Büro";
    // No codec for it: words go out as UTF-8, which the byte-wise compare of
    // a UTF-8 word list still matches.
    QTest::newRow("unknown encoding") << QByteArray("SET FOO-9\n") << QByteArray("UTF-8") << QStringList{"Haus", "Büro"}
                                      << "Hauss" << "Haus";
}

void TestSpellChecker::encodings()
{
    QFETCH(QByteArray, affix);
    QFETCH(QByteArray, dictionaryEncoding);
    QFETCH(QStringList, words);
    QFETCH(QString, misspelled);
    QFETCH(QString, suggestion);

    const QString base = writePair(RVLTest::newTempDir(), affix, words, dictionaryEncoding);
    QVERIFY(!base.isEmpty());
    checkDictionary(base, words, misspelled, suggestion);
}

void TestSpellChecker::unreadablePair()
{
    const QString dir = RVLTest::newTempDir();
    const QString userDictionary = dir + "/words.txt";
    RVLSpellChecker checker(userDictionary);
    QVERIFY(checker.initHunspell(dir + "/missing"));
    QVERIFY(!checker.spell("Haus"));
    QVERIFY(checker.suggest("Haus").isEmpty());
    // The user dictionary belongs to a dictionary that could not be read.
    QVERIFY(!QFile::exists(userDictionary));
}

void TestSpellChecker::dictionaryLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("installedFiles");
    QTest::addColumn<QString>("expected"); // "installed", "app" or a system path

    const QString system = RVLDictionaries::systemFolder();
    QTest::newRow("installed pair") << "jrn_DE" << QStringList{"jrn_DE.aff", "jrn_DE.dic"} << "installed";
    QTest::newRow("installed in capitals") << "jrn_DE" << QStringList{"jrn_DE.AFF", "jrn_DE.DIC"} << "installed";
    QTest::newRow("installed half a pair") << "jrn_DE" << QStringList{"jrn_DE.AFF"} << system + "/de_DE";
    QTest::newRow("German from the system") << "jrn_DE" << QStringList() << system + "/de_DE";
    QTest::newRow("British from the system") << "jrn_EN" << QStringList() << system + "/en_GB";
    QTest::newRow("American from the system") << "jrn_USA" << QStringList() << system + "/en_US";
    QTest::newRow("Spanish from the system") << "jrn_ES" << QStringList() << system + "/es_ES";
    QTest::newRow("unknown dictionary") << "jrn_FR" << QStringList() << "installed";
    QTest::newRow("language without dictionary") << "" << QStringList() << "app";
}

void TestSpellChecker::dictionaryLookup()
{
    QFETCH(QString, name);
    QFETCH(QStringList, installedFiles);
    QFETCH(QString, expected);

    const QString root = RVLTest::newTempDir();
    const QString appDir = root + "/bin";
    QVERIFY(QDir().mkpath(appDir));
    QVERIFY(QDir().mkpath(root + "/Dictionaries"));
    for (const QString& file : installedFiles)
        QVERIFY(writeFile(root + "/Dictionaries/" + file, "x\n"));

    QString wanted = expected;
    if (expected == "installed")
        wanted = root + "/Dictionaries/" + name;
    else if (expected == "app")
        wanted = appDir;
    QCOMPARE(RVLDictionaries::dictionaryBase(name, appDir + "/"), wanted);
}

void TestSpellChecker::upperCaseSuffixes()
{
    const QString dir = RVLTest::newTempDir();
    const QString base = writePair(dir, "SET UTF-8\n", {"Estrich"});
    QVERIFY(QFile::rename(base + ".aff", base + ".AFF"));
    QVERIFY(QFile::rename(base + ".dic", base + ".DIC"));
    QVERIFY(RVLDictionaries::pairExists(base));

    RVLSpellChecker checker(dir + "/words.txt");
    checker.initHunspell(base);
    QVERIFY(checker.spell("Estrich"));
    QVERIFY(QFile::exists(dir + "/words.txt"));
}

void TestSpellChecker::userDictionaryWords()
{
    const QString base = smallPair();
    const QString path = RVLDictionaries::userDictionaryPath("rvl_userDict_DE.txt");
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(writeFile(path, QString("Estrichfuge\n\nSockelleiste\n").toUtf8()));

    RVLSpellChecker checker(path);
    checker.initHunspell(base);
    QVERIFY(checker.spell("Estrichfuge"));
    QVERIFY(checker.spell("Sockelleiste"));
    QVERIFY(checker.spell("Mauer"));
    QVERIFY(!checker.spell("Dachrinne"));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestSpellChecker::missingUserDictionaryIsCreated()
{
    const QString path = RVLTest::newTempDir() + "/rvl_userDict_DE.txt";
    RVLSpellChecker checker(path);
    checker.initHunspell(smallPair());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestSpellChecker::wordAddedTwice()
{
    const QString base = smallPair();
    const QString path = RVLTest::newTempDir() + "/rvl_userDict_DE.txt";
    QVERIFY(writeFile(path, "Haus \n"));
    {
        RVLSpellChecker checker(path);
        checker.initHunspell(base);
        checker.add2UserDictionary("Wärmedämmung");
        checker.add2UserDictionary("Wärmedämmung");
        QVERIFY(checker.spell("Wärmedämmung"));
    }
    // Words are only appended: the line with its blank stays as it was.
    QCOMPARE(QString::fromUtf8(readFile(path)), QString("Haus \nWärmedämmung\nWärmedämmung\n"));

    RVLSpellChecker nextRun(path);
    nextRun.initHunspell(base);
    QVERIFY(nextRun.spell("Wärmedämmung"));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestSpellChecker::ignoredWordIsForgotten()
{
    const QString base = smallPair();
    const QString path = RVLTest::newTempDir() + "/rvl_userDict_DE.txt";
    {
        RVLSpellChecker checker(path);
        checker.initHunspell(base);
        QVERIFY(!checker.spell("Attika"));
        checker.ignoreWord("Attika");
        QVERIFY(checker.spell("Attika"));
        checker.putWord("Traufe");
        QVERIFY(checker.spell("Traufe"));
    }
    QCOMPARE(readFile(path), QByteArray());
    RVLSpellChecker nextRun(path);
    nextRun.initHunspell(base);
    QVERIFY(!nextRun.spell("Attika"));
    QVERIFY(!nextRun.spell("Traufe"));
}

void TestSpellChecker::missingUserDictionaryFolder()
{
    const QString path = RVLTest::newTempDir() + "/no/such/folder/rvl_userDict_DE.txt";
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLSpellChecker checker(path);
    QVERIFY(checker.initHunspell(smallPair()));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).icon, QMessageBox::Warning);
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).title, QString("Dateifehler"));
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts().at(0), QString::fromUtf8(startWarning).arg(path));
    QVERIFY(checker.spell("Büro"));

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    checker.add2UserDictionary("Kehlbalken");
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts().value(1), QString::fromUtf8(addWarning).arg(path));
    QVERIFY(checker.spell("Kehlbalken"));
    QVERIFY(!QFile::exists(path));
}

void TestSpellChecker::noUserDictionary()
{
    RVLSpellChecker checker{QString()};
    checker.initHunspell(smallPair());
    checker.add2UserDictionary("Kehlbalken");
    QVERIFY(checker.spell("Kehlbalken"));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestSpellChecker::readOnlyUserDictionary_data()
{
    QTest::addColumn<bool>("fileExists");
    // What the child saw and answered; %1 stands for the user dictionary path.
    QTest::addColumn<QStringList>("expected");
    const QString started = "BOX Dateifehler: " + escaped(QString::fromUtf8(startWarning));
    const QString notAdded = "BOX Dateifehler: " + escaped(QString::fromUtf8(addWarning));
    QTest::newRow("missing file in a read-only folder")
        << false << QStringList{started, notAdded, "SPELL Büro yes", "SPELL Estrichfuge no", "SPELL Kehlbalken yes"};
    QTest::newRow("read-only file") << true
                                    << QStringList{notAdded, "SPELL Büro yes", "SPELL Estrichfuge yes",
                                                   "SPELL Kehlbalken yes"};
}

void TestSpellChecker::readOnlyUserDictionary()
{
    QFETCH(bool, fileExists);
    QFETCH(QStringList, expected);

    // A user with write rights everywhere cannot show this, so when the test
    // runs as root the check runs in a child process of an unprivileged user.
    const auto everyone = [](QFileDevice::Permissions rights) {
        return rights | QFileDevice::Permissions(rights >> 8) | QFileDevice::Permissions(rights >> 12);
    };
    const QFileDevice::Permissions enter = everyone(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    QString program;
    QStringList arguments;
    QString reason;
    if (!RVLTest::childCommand(true, &program, &arguments, &reason))
        QSKIP(qPrintable(reason));
    arguments.append("--child");
    // The child makes its own folders below this run's temporary folder
    // and reads the dictionary pair from it.
    RVLTest::openTempRootToEveryone();

    const QString base = smallPair();
    const QString folder = RVLTest::newTempDir();
    const QString path = folder + "/rvl_userDict_DE.txt";
    if (fileExists) {
        QVERIFY(writeFile(path, "Estrichfuge\n"));
        QVERIFY(QFile::setPermissions(path, everyone(QFileDevice::ReadOwner)));
    }
    QVERIFY(QFile::setPermissions(folder, enter));

    QProcess child;
    child.setWorkingDirectory(RVLTest::tempRoot());
    child.start(program, arguments + QStringList{base, path, "Kehlbalken", "Büro", "Estrichfuge", "Kehlbalken"});
    QVERIFY(child.waitForFinished(60000));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    if (!output.startsWith("CHILD"))
        QSKIP(qPrintable("The unprivileged child could not run: " + QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QStringList wanted;
    for (const QString& line : expected)
        wanted.append(line.contains("%1") ? line.arg(path) : line);
    QCOMPARE(output.split('\n', Qt::SkipEmptyParts).mid(1), wanted);
    QCOMPARE(readFile(path), fileExists ? QByteArray("Estrichfuge\n") : QByteArray());
}

RVL_TEST_MAIN_WITH_CHILD(TestSpellChecker, childCheck)
#include "tst_spellchecker.moc"
