/*
 * Checks how a completer field learns, shows, seeds, removes and stores its entries. Most tests
 * write a raw field into the settings with storeField, build a completer on it, act on that
 * completer and read the raw settings back, so a rewritten field can be told from an untouched
 * one. Settings are the only state the tests share, and init() empties them before each row.
 * Learned entries are expected in the settings at once, removed ones only after the owner is gone,
 * which is why many checks stand behind an inner block.
 */
#include "RVLTestSupport.h"

#include "CompleterTestSettings.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterLineEdit.h"

#include <QAbstractItemView>
#include <QStringListModel>

using namespace CompleterTestSettings;

namespace {

// The literal settings key in languagesKeepTheirOwnLists spells out both names, so a change here
// has to be made there too.
const QString TABLE = "Mängel";
const QString FIELD = "Feld";

// What column id 7 is expected to be seeded with, in this order. The comparisons are exact, so a
// change to the delivered list must be repeated here.
const QStringList ROOMS = {"Büro", "Küche", "WC", "Flur", "Treppenhaus", "Zimmer"};

// 75 characters long. The 60th is the blank after "dreißig", so the cut form the tests expect ends
// in that blank.
QString longEntry()
{
    return "Riss im Innenputz der Nordwand im Treppenhaus, etwa dreißig Zentimeter lang";
}

// Every display string of the completer, whatever prefix is set; popupStrings gives only the rows
// that the prefix lets through.
QStringList modelStrings(const RVLCompleter& completer)
{
    return qobject_cast<QStringListModel*>(completer.model())->stringList();
}

QStringList popupStrings(RVLCompleter& completer)
{
    QStringList shown;
    const QAbstractItemModel* model = completer.popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        shown.append(model->index(row, 0).data().toString());
    return shown;
}

} // namespace

class TestCompleter : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every data row, so no row sees what an earlier one stored.
    void init() { reset(); }

    void edgeCases_data();
    void edgeCases();
    void twoCompletersKeepEachOthersChanges_data();
    void twoCompletersKeepEachOthersChanges();
    void languagesKeepTheirOwnLists();
    void followsLanguageInForce_data();
    void followsLanguageInForce();
    void deleteKeyInPopup_data();
    void deleteKeyInPopup();
};

void TestCompleter::edgeCases_data()
{
    QTest::addColumn<int>("columnId");
    QTest::addColumn<QVariant>("enabled");
    QTest::addColumn<QVariant>("values");
    // Texts handed to appendEntry in turn, after the completer has been built on the stored state.
    QTest::addColumn<QStringList>("learned");
    QTest::addColumn<bool>("active");
    // The entries in full, newest first; "displays" holds the one-line forms in the same order.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("displays");
    // The display form given to getMultiLineEntry, which must return "inserted". A text that
    // matches no entry comes back unchanged, as "Büro" does for the empty lists.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("inserted");
    // The raw array expected afterwards. An invalid value means that no array exists, which
    // differs from an empty one.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("fieldKeysWritten");

    const QVariant missing;
    const QString long75 = longEntry();
    const QString long60 = long75.left(60);

    QTest::newRow("room field seeded")
        << 7 << missing << missing << QStringList() << true << ROOMS << ROOMS << "Flur"
        << "Flur" << QVariant(ROOMS) << true;
    // An empty array still stores its size, so the user's emptied list can be told from a field
    // never used, and only the latter is seeded.
    QTest::newRow("all entries deleted before: no seeding")
        << 7 << missing << QVariant(QStringList()) << QStringList() << true << QStringList() << QStringList()
        << "Büro" << "Büro" << QVariant(QStringList()) << false;
    QTest::newRow("disabled field: no seeding")
        << 7 << QVariant(false) << missing << QStringList() << false << QStringList() << QStringList() << "Büro"
        << "Büro" << missing << false;
    QTest::newRow("author field has no delivered list")
        << 5 << missing << missing << QStringList() << true << QStringList() << QStringList() << "Büro"
        << "Büro" << missing << false;
    // The blank element is missing from the entries but stays in the settings: loading alone must
    // not rewrite the field.
    QTest::newRow("blank stored elements are skipped")
        << 5 << missing << QVariant(QStringList{"Bad", "  ", "Flur"}) << QStringList() << true
        << QStringList{"Bad", "Flur"} << QStringList{"Bad", "Flur"} << "Bad" << "Bad"
        << QVariant(QStringList{"Bad", "  ", "Flur"}) << false;
    // The text equals a stored entry once its outer blanks are gone, so nothing is added and
    // nothing written.
    QTest::newRow("stored entry again, with blanks around it")
        << 5 << missing << QVariant(QStringList{"Büro", "Flur"}) << QStringList{"  Büro  "} << true
        << QStringList{"Büro", "Flur"} << QStringList{"Büro", "Flur"} << "Büro" << "Büro"
        << QVariant(QStringList{"Büro", "Flur"}) << false;
    QTest::newRow("stored entry in other letter case is a new entry")
        << 5 << missing << QVariant(QStringList{"Büro", "Flur"}) << QStringList{"büro"} << true
        << QStringList{"büro", "Büro", "Flur"} << QStringList{"büro", "Büro", "Flur"} << "büro" << "büro"
        << QVariant(QStringList{"büro", "Büro", "Flur"}) << true;
    QTest::newRow("blanks and line breaks only")
        << 5 << missing << QVariant(QStringList{"Flur"}) << QStringList{" \n\t \n "} << true
        << QStringList{"Flur"} << QStringList{"Flur"} << "Flur" << "Flur" << QVariant(QStringList{"Flur"})
        << false;
    // For display the line break becomes " | " and the two blanks become one; the settings and the
    // inserted text keep the original.
    QTest::newRow("two lines shown on one")
        << 5 << missing << QVariant(QStringList{"Flur"}) << QStringList{"Wand\nDecke  gestrichen"} << true
        << QStringList{"Wand\nDecke  gestrichen", "Flur"} << QStringList{"Wand | Decke gestrichen", "Flur"}
        << "Wand | Decke gestrichen" << "Wand\nDecke  gestrichen"
        << QVariant(QStringList{"Wand\nDecke  gestrichen", "Flur"}) << true;
    QTest::newRow("75 characters shortened for display")
        << 5 << missing << missing << QStringList{long75} << true << QStringList{long75} << QStringList{long60}
        << long60 << long75 << QVariant(QStringList{long75}) << true;
    // Both entries display as "Wand | Decke", so the display form alone cannot tell them apart;
    // the one nearer the front wins.
    QTest::newRow("same display form: the newer entry is inserted")
        << 5 << missing << QVariant(QStringList{"Wand | Decke"}) << QStringList{"Wand\nDecke"} << true
        << QStringList{"Wand\nDecke", "Wand | Decke"} << QStringList{"Wand | Decke", "Wand | Decke"}
        << "Wand | Decke" << "Wand\nDecke" << QVariant(QStringList{"Wand\nDecke", "Wand | Decke"}) << true;
    QTest::newRow("a disabled field still learns")
        << 5 << QVariant(false) << QVariant(QStringList{"Flur"}) << QStringList{"Bad"} << false
        << QStringList{"Bad", "Flur"} << QStringList{"Bad", "Flur"} << "Bad" << "Bad"
        << QVariant(QStringList{"Bad", "Flur"}) << true;
}

void TestCompleter::edgeCases()
{
    QFETCH(int, columnId);
    QFETCH(QVariant, enabled);
    QFETCH(QVariant, values);
    QFETCH(QStringList, learned);
    QFETCH(bool, active);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, displays);
    QFETCH(QString, chosen);
    QFETCH(QString, inserted);
    QFETCH(QVariant, stored);
    QFETCH(bool, fieldKeysWritten);

    // Comes before the completer is built, so that it finds the field as a new session would.
    storeField(TABLE, FIELD, enabled, values);
    {
        RVLCompleter completer(TABLE, 2, FIELD, columnId);
        for (const QString& text : qAsConst(learned))
            completer.appendEntry(text);

        QCOMPARE(completer.isActive(), active);
        QCOMPARE(completer.entries(), entries);
        QCOMPARE(completer.displayEntries(), displays);
        QCOMPARE(modelStrings(completer), displays);
        QCOMPARE(completer.getMultiLineEntry(chosen), inserted);
        // Learned and seeded lists are in the settings at once.
        QCOMPARE(storedValues(TABLE, FIELD), stored);
    }
    // The same comparison once more after the completer is destroyed: its end must not change the
    // stored list.
    QCOMPARE(storedValues(TABLE, FIELD), stored);
    // storeField never writes "ColumnID", so its presence shows that the completer itself wrote
    // the field.
    QCOMPARE(storedKey(TABLE, FIELD, "ColumnID").isValid(), fieldKeysWritten);
    if (fieldKeysWritten) {
        QCOMPARE(QSettings().value(RVLCompleterDefaults::languageGroup() + "/" + TABLE + "/TableID").toInt(), 2);
        QCOMPARE(storedKey(TABLE, FIELD, "ColumnID").toInt(), columnId);
        QCOMPARE(storedKey(TABLE, FIELD, "Enabled").toBool(), active);
    }
}

void TestCompleter::twoCompletersKeepEachOthersChanges_data()
{
    QTest::addColumn<bool>("firstGoesFirst");
    QTest::newRow("first completer destroyed first") << true;
    QTest::newRow("second completer destroyed first") << false;
}

// Both completers start with Büro, Flur. The first adds Abstellraum; the second, whose own list
// was loaded before that, drops Flur and adds Bad. The result must hold all three changes, so
// neither may simply write its own list over the other's.
void TestCompleter::twoCompletersKeepEachOthersChanges()
{
    QFETCH(bool, firstGoesFirst);
    storeField(TABLE, FIELD, QVariant(), QStringList{"Büro", "Flur"});

    // On the heap, because the data row decides which one is destroyed first.
    auto* first = new RVLCompleter(TABLE, 2, FIELD, 5);
    auto* second = new RVLCompleter(TABLE, 2, FIELD, 5);
    first->appendEntry("Abstellraum");
    second->removeEntry(second->entries().indexOf("Flur"));
    second->appendEntry("Bad");

    if (firstGoesFirst) {
        delete first;
        delete second;
    } else {
        delete second;
        delete first;
    }
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(QStringList{"Bad", "Abstellraum", "Büro"}));
}

void TestCompleter::languagesKeepTheirOwnLists()
{
    storeField(TABLE, FIELD, QVariant(), QStringList{"Flur"});
    {
        // A session in English.
        RVLTest::LocaleInForce english(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Declared after the locale object and so destroyed before it: the completer's whole life,
        // its end included, falls into the English session.
        RVLCompleter completer(TABLE, 2, FIELD, 5);
        QCOMPARE(completer.entries(), QStringList());
        completer.appendEntry("Hall");
    }
    // The key is written out because German is in force again here and fieldGroup would lead to
    // the German list. QSettings counts array elements from 1 in its keys.
    QCOMPARE(QSettings().value("Completer_31/Mängel/Feld/Values/1/Centry").toString(), QString("Hall"));
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(QStringList{"Flur"}));
    RVLCompleter german(TABLE, 2, FIELD, 5);
    QCOMPARE(german.entries(), QStringList{"Flur"});
}

void TestCompleter::followsLanguageInForce_data()
{
    addLanguageInForceRows();
}

void TestCompleter::followsLanguageInForce()
{
    // The fields are named in the language the program runs in, so their
    // lists are that language's until the restart, whatever language the
    // settings name for the next start.
    QFETCH(QLocale, inForce);
    QFETCH(QVariant, chosen);
    QFETCH(QString, group);
    // Also clears the "Language" value that init() stored, so that the last row really has none.
    chooseLanguage(chosen);
    RVLTest::LocaleInForce language(inForce);
    {
        RVLCompleter rooms(TABLE, 2, FIELD, 7);
        QCOMPARE(rooms.entries(), ROOMS);
        rooms.appendEntry("Heizraum");
    }
    // Exactly one group may exist: a write to the chosen language's group, as well or instead,
    // fails here.
    QCOMPARE(languageGroups(), QStringList{group});
    QSettings settings;
    settings.beginGroup(group + "/" + TABLE + "/" + FIELD);
    QCOMPARE(RVLCompleter::readValues(settings), QStringList{"Heizraum"} + ROOMS);
}

void TestCompleter::deleteKeyInPopup_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<QStringList>("popupAfter");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QStringList>("storedAfter");

    // "B" leaves Büro and Bad, so popup row 1 is entry 2 of the full list; deleting by the popup's
    // row number would hit Flur. With the last row gone, the highlight moves up to row 0.
    QTest::newRow("filtered popup, last row")
        << QStringList{"Büro", "Flur", "Bad"} << "B" << 1 << QStringList{"Büro"} << 0 << QStringList{"Büro", "Flur"};
    // Büro goes, Bad moves up into row 0, and the highlight stays on that row.
    QTest::newRow("filtered popup, first row")
        << QStringList{"Büro", "Flur", "Bad", "Balkon"} << "B" << 0 << QStringList{"Bad", "Balkon"} << 0
        << QStringList{"Flur", "Bad", "Balkon"};
    // Both look like "Wand | Decke"; the highlighted second one goes.
    QTest::newRow("entries that look alike")
        << QStringList{"Wand\nDecke", "Wand | Decke", "Flur"} << "W" << 1 << QStringList{"Wand | Decke"} << 0
        << QStringList{"Wand\nDecke", "Flur"};
}

void TestCompleter::deleteKeyInPopup()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, prefix);
    QFETCH(int, highlighted);
    QFETCH(QStringList, popupAfter);
    QFETCH(int, currentAfter);
    QFETCH(QStringList, storedAfter);

    storeField(TABLE, FIELD, QVariant(), stored);
    {
        RVLCompleterLineEdit edit;
        edit.setOwnCompleter(new RVLCompleter(TABLE, 2, FIELD, 5, &edit));
        edit.show();
        RVLCompleter& completer = *edit.ownCompleter();
        completer.setCompletionPrefix(prefix);
        completer.complete();
        QVERIFY(completer.popup()->isVisible());
        // The row counts within the filtered popup, not within the stored list.
        completer.popup()->setCurrentIndex(completer.popup()->model()->index(highlighted, 0));

        QTest::keyClick(completer.popup(), Qt::Key_Delete);

        QVERIFY(completer.popup()->isVisible());
        QCOMPARE(popupStrings(completer), popupAfter);
        QCOMPARE(completer.popup()->currentIndex().row(), currentAfter);
        // Neither highlighting nor deleting an entry may put text into the field.
        QCOMPARE(edit.text(), QString());
        // Removals reach the settings when the editor closes.
        QCOMPARE(storedValues(TABLE, FIELD), QVariant(stored));
    }
    // The line edit and its completer are gone by now, so the removal must have been written.
    QCOMPARE(storedValues(TABLE, FIELD), QVariant(storedAfter));
}

// The macro points the settings at a fresh folder before the application exists; without that, the
// clear() in reset() would empty the user's own settings.
RVL_TEST_MAIN(TestCompleter)
#include "tst_completer.moc"
