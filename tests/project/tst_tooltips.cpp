/*
 * Checks the German tooltip texts that RVLTooltips hands out by number, and that they keep the
 * language in force when self() was first called. QtTest runs initTestCase() before the other
 * slots; it makes that first call while a fake translator is installed, and the later tests read
 * the same shared instance with the translator gone. Two wordings therefore come back in English,
 * while a selection of other ids is compared with its German text. Ids that hold no text or lie
 * outside the table have to give an empty string.
 */
#include "RVLTestSupport.h"

#include "project/RVLTooltips.h"

#include <QTranslator>

#include <climits>

namespace {

// Stands in for a loaded translation file: knows two texts of the context
// "QObject" and nothing of any other context.
class FakeTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file reports itself as empty, which installTranslator()
    // treats as a failure. The texts here are in code, so the answer has to be false.
    bool isEmpty() const override { return false; }

    // A null string means "not known": Qt then asks the next translator and at last falls back to
    // the source text. An empty but non-null string would be taken as the translation.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        // Source texts arrive as UTF-8 bytes; decoding them is what lets the umlauts below match.
        const QString source = QString::fromUtf8(sourceText);
        if (source == QStringLiteral("Zeigt die Ravelund-Version an."))
            return QStringLiteral("Shows the Ravelund version.");
        // The prefix has to reach as far as "Plan". The photo size text is the same up to "ein ",
        // and a shorter prefix would translate it too, breaking the check that id 31 stays German.
        if (source.startsWith(QStringLiteral("Ändert die maximale Größe, die ein Plan")))
            return QStringLiteral("Changes the largest size of a plan.");
        return QString();
    }
};

} // namespace

class TestTooltips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sameInstance();
    void translationOfFirstUseIsKept();
    void texts_data();
    void texts();
    void emptyTexts_data();
    void emptyTexts();
};

// The table is built by the first self() of the process, so the translation
// has to be loaded here, before any test looks a text up, and is unloaded
// right after: the texts must keep the language of that moment.
void TestTooltips::initTestCase()
{
    FakeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // On failure QVERIFY leaves the function at once; the translator's destructor then takes it
    // out of the application.
    QVERIFY(RVLTooltips::self());
    QCoreApplication::removeTranslator(&translator);
}

void TestTooltips::sameInstance()
{
    RVLTooltips* first = RVLTooltips::self();
    QCOMPARE(RVLTooltips::self(), first);
}

void TestTooltips::translationOfFirstUseIsKept()
{
    RVLTooltips* tooltips = RVLTooltips::self();
    // No translator is installed any more, so the English text can only come from what the first
    // self() stored.
    QCOMPARE(tooltips->text(35), QStringLiteral("Shows the Ravelund version."));
    QCOMPARE(tooltips->text(30), QStringLiteral("Changes the largest size of a plan."));
    // The plan list's size button repeats the text of the main window's.
    QCOMPARE(tooltips->text(78), QStringLiteral("Changes the largest size of a plan."));
    // A text the translation does not know stays German.
    QCOMPARE(tooltips->text(31).left(31), QStringLiteral("Ändert die maximale Größe, die "));
}

void TestTooltips::texts_data()
{
    // A row takes a list of ids, so that tooltips sharing one wording are checked against a single
    // expected text.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << QList<int>{0} << QStringLiteral("Erstellt eine neue Datei.");
    // Together with the empty text expected for 250 in emptyTexts_data(), this pins 249 as the
    // last id in use.
    QTest::newRow("last") << QList<int>{249} << QStringLiteral("Vorschau aktualisieren");
    QTest::newRow("umlauts and a line break")
        << QList<int>{5}
        << QStringLiteral("Bereinigt die Datenbank um Speicherplatz zu sparen.\n"
                          "Bitte verwenden Sie diese Funktion nach dem Löschen von Fotos.");
    QTest::newRow("three lines")
        << QList<int>{41}
        << QStringLiteral("In dieser Tabelle werden die Mängel erfasst. Ein Klick auf das Sternchen rechts oben\n"
                          "erzeugt einen neuen Eintrag und öffnet den Editor. Diese Tabelle gibt es als reduzierte\n"
                          "Ansicht mit den wichtigsten Spalten, und als Vollansicht mit sämtlichen Informationen.");
    QTest::newRow("blank after the line break")
        << QList<int>{157}
        << QStringLiteral("Wählen Sie Feld 2 des Ausgabe-Formats.\n Wählen Sie '- leer -', um dieses Feld nicht auszugeben.");
    QTest::newRow("brackets and ellipsis")
        << QList<int>{244}
        << QStringLiteral("Importieren Sie Firmendaten aus einer externen Adress-Datei.\n"
                          "Sie können eine Adress-Datei z.B. erstellen, indem Sie die Kontakte\n"
                          "aus Ihrem Email-Programm (Outlook, Thunderbird,...) exportieren.");
    QTest::newRow("sharp s and hyphens")
        << QList<int>{11}
        << QStringLiteral("Zeigt die Schritt-für-Schritt-Anleitung zum Import von Mängeln und Firmen aus dem Duduvidorar.");
    QTest::newRow("no final stop") << QList<int>{28} << QStringLiteral("Ändert die Sprache des Programms");
    // The rows named "first of" pin the id at which a group of texts begins. An entry added or
    // lost further up the table shifts the numbers and shows here.
    QTest::newRow("first of the table view") << QList<int>{46} << QStringLiteral("Eintrag hinzufügen");
    QTest::newRow("Ok of every dialog") << QList<int>{69, 90, 134, 144, 164} << QStringLiteral("OK");
    QTest::newRow("Cancel of every dialog")
        << QList<int>{70, 91, 135, 145, 165, 202} << QStringLiteral("Abbrechen");
    QTest::newRow("arrows") << QList<int>{110, 111, 112, 113, 114, 117} << QStringLiteral("Pfeil einfügen");
    QTest::newRow("symbols") << QList<int>{118, 119, 120, 121, 122, 123, 124, 125}
                             << QStringLiteral("Symbol einfügen");
    QTest::newRow("photo size in main window and photo list")
        << QList<int>{31, 97}
        << QStringLiteral("Ändert die maximale Größe, die ein Foto haben kann. Große Fotos\n"
                          "führen zu großen Projektdateien und können die Bearbeitung verlangsamen.");
    QTest::newRow("fit to window in main window and plan editor")
        << QList<int>{44, 89}
        << QStringLiteral("Passt den Plan an die Größe des Fensters an, wenn er zuvor mittels\n"
                          "Mausrad verkleinert oder vergrößert wurde.");
    // The comparison is letter for letter, so a change of spelling in the table needs the same
    // change here.
    QTest::newRow("marker type, spelled as ever")
        << QList<int>{87, 88} << QStringLiteral("Ändert den Markertypen des gewählen Markers.");
    QTest::newRow("logo alignment") << QList<int>{206, 207, 208}
                                    << QStringLiteral("Legt die Ausrichtung des Logos fest.");
    QTest::newRow("reset to standard settings")
        << QList<int>{162, 167} << QStringLiteral("Setzt die Einstellungen auf die Standardeinstellungen zurück.");
    QTest::newRow("cancel the import") << QList<int>{231, 236, 242} << QStringLiteral("Abbrechen des Imports");
    QTest::newRow("start the import") << QList<int>{237, 243} << QStringLiteral("Starten des Imports");
    QTest::newRow("first of the photo editor")
        << QList<int>{99} << QStringLiteral("Zeigt das Foto an, welches zur Bearbeitung ausgewählt wurde.");
    QTest::newRow("first of the text editor") << QList<int>{136} << QStringLiteral("Schrift wählen");
    QTest::newRow("first of the defect filter")
        << QList<int>{170} << QStringLiteral("Druckt nur Mängel innerhalb des Datumsbereichs.");
    QTest::newRow("first of the logo panel") << QList<int>{203} << QStringLiteral("Vorschau des Logos.");
    QTest::newRow("first of the print mode chooser")
        << QList<int>{247} << QStringLiteral("Öffnet die Druckvorschau für die kompakte Mängelliste.");
}

void TestTooltips::texts()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, text);
    RVLTooltips* tooltips = RVLTooltips::self();
    // QCOMPARE leaves the function at the first mismatch: later ids of the row are not looked at,
    // and the report names the row but not the id.
    for (int id : ids)
        QCOMPARE(tooltips->text(id), text);
}

void TestTooltips::emptyTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("unused 36") << 36;
    QTest::newRow("unused 38") << 38;
    QTest::newRow("unused 40") << 40;
    QTest::newRow("empty 211") << 211;
    QTest::newRow("empty 212") << 212;
    QTest::newRow("empty 221") << 221;
    QTest::newRow("empty 222") << 222;
    // From here on the ids lie outside the table, while those above lie inside it and have no
    // text.
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 250;
    QTest::newRow("far past the end") << 1000;
    // The two extremes catch a range check that calculates with the id: INT_MAX + 1, for example,
    // would overflow.
    QTest::newRow("smallest int") << INT_MIN;
    QTest::newRow("largest int") << INT_MAX;
}

void TestTooltips::emptyTexts()
{
    QFETCH(int, id);
    QVERIFY(RVLTooltips::self()->text(id).isEmpty());
}

RVL_TEST_MAIN(TestTooltips)
#include "tst_tooltips.moc"
