/*
 * Drives the completer dialog through its child widgets and checks both what it shows and what it
 * leaves in QSettings. A test first stores field settings with the helpers of
 * CompleterTestSettings and then builds the dialog, which lists the fields it finds there.
 * DialogUi looks up the widgets, and the tests act on their models and buttons. Edits stay in the
 * dialog until OK, while a confirmed reset is stored at once. Message boxes are modal, so an
 * answer is queued at RVLModalAnswerer before the action that opens one.
 */
#include "RVLTestSupport.h"

#include "CompleterTestSettings.h"
#include "project/RVLGlobals.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterDialog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolTip>

using namespace CompleterTestSettings;

namespace {

// Table names as they stand in the settings keys and at the start of a row in the field table, as
// in "Mängel - Typ".
const QString DEFECTS = "Mängel";
const QString PLANS = "Pläne";
// The entries a reset stores for Raumname: resetToDelivered() compares the whole list,
// editsListsOfLanguageInForce() its size.
const QStringList ROOMS = {"Büro", "Küche", "WC", "Flur", "Treppenhaus", "Zimmer"};

// The dialog as the user sees it: field table, entry list and buttons.
struct DialogUi {
    // The names must match the object names in the dialog, as findChild() yields null for an
    // unknown one. The widgets belong to the dialog, so a DialogUi must not outlive it.
    explicit DialogUi(RVLCompleterDialog& dialog)
        : dialog(dialog)
        , fields(dialog.findChild<QTableView*>("tvFields"))
        , values(dialog.findChild<QListView*>("lvValues"))
    {
    }

    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(name); }

    // Reads column 0 through the view's model, so the names come in the order of the rows on show.
    QStringList fieldNames() const
    {
        QStringList names;
        for (int row = 0; row < fields->model()->rowCount(); ++row)
            names.append(fields->model()->index(row, 0).data().toString());
        return names;
    }

    QModelIndex field(const QString& name, int column = 0) const
    {
        // An unknown name gives an invalid index. Its data reads as 0, which equals Qt::Unchecked,
        // so a test for an unticked field has to check the name first, as fieldsListed() does.
        const int row = fieldNames().indexOf(name);
        return row < 0 ? QModelIndex() : fields->model()->index(row, column);
    }

    // The entry list follows the current row of the field table, so this has to come before
    // entries() or setCurrentEntry(). An unknown name leaves no field current.
    void choose(const QString& name) const { fields->setCurrentIndex(field(name)); }

    // Relies on the entry list having a QStringListModel of its own; with another model the cast
    // would give null.
    QStringList entries() const { return qobject_cast<QStringListModel*>(values->model())->stringList(); }

    void setCurrentEntry(int row) const { values->setCurrentIndex(values->model()->index(row, 0)); }

    RVLCompleterDialog& dialog;
    QTableView* fields;
    QListView* values;
};

// Three fields; the type list holds a blank element, which only a rewrite
// of the list would drop, and no field has an "Enabled" key but the index.
void storeThreeFields()
{
    // The invalid QVariant leaves the "Enabled" key out, and a field without that key counts as
    // switched on.
    storeField(DEFECTS, "Raumname", QVariant(), QStringList{"Büro", "Küche"});
    storeField(DEFECTS, "Typ", QVariant(), QStringList{"Mangel", "  ", "Schaden"});
    // The flag is stored as text here; QVariant::toBool() turns "true" into true when it is read
    // back.
    storeField(PLANS, "Index", "true", QStringList{"A"});
}

} // namespace

// QtTest runs a slot once for each row that the slot of the same name with _data supplies.
class TestCompleterDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row as well as each test. Rows share one process and its settings, so
    // without this a row would find what the one before it stored.
    void init() { CompleterTestSettings::reset(); }

    void emptySettings();
    void fieldsListed();
    void okWritesOnlyChangedFields_data();
    void okWritesOnlyChangedFields();
    void addEntry();
    void scrollingKeepsEditedEntry();
    void entryButtonsNeedACurrentEntry();
    void discardingAsks_data();
    void discardingAsks();
    void resetToDelivered_data();
    void resetToDelivered();
    void emptiedListIsNotSeededAgain();
    void editsListsOfLanguageInForce_data();
    void editsListsOfLanguageInForce();
    void helpTexts_data();
    void helpTexts();
    void hoverHelpOncePerHover();
};

void TestCompleterDialog::emptySettings()
{
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    QCOMPARE(ui.fields->model()->rowCount(), 0);
    // With nothing stored no field can be current, so there is no list to which an entry could be
    // added.
    QVERIFY(!ui.button("pbAddItem")->isEnabled());
    QVERIFY(!ui.button("pbDeleteItem")->isEnabled());
    QVERIFY(!ui.button("pbDeleteAllItems")->isEnabled());
    QCOMPARE(dialog.windowTitle(), QString("Autovervollständigen bearbeiten"));
}

void TestCompleterDialog::fieldsListed()
{
    storeThreeFields();
    // A field named Simple is shown by its table name alone, here "Mängel". It is stored last but
    // listed second, because its key sorts between Raumname and Typ.
    storeField(DEFECTS, "Simple", false, QStringList{"frei"});
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    // Sorted by table; the fields of one table keep the stored order.
    QCOMPARE(ui.fieldNames(), (QStringList{"Mängel - Raumname", "Mängel", "Mängel - Typ", "Pläne - Index"}));
    // Column 1 holds the tick that switches a field on or off.
    QCOMPARE(ui.field("Mängel", 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(ui.field("Pläne - Index", 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    ui.choose("Mängel - Typ");
    // The stored list has three elements, but the blank one gets no row.
    QCOMPARE(ui.entries(), (QStringList{"Mangel", "Schaden"}));
    ui.choose("Mängel");
    QCOMPARE(ui.entries(), QStringList{"frei"});
}

void TestCompleterDialog::okWritesOnlyChangedFields_data()
{
    QTest::addColumn<QString>("action");
    // An invalid variant in an "Enabled" column means that the key must still be missing after OK.
    QTest::addColumn<QVariant>("roomEnabled");
    QTest::addColumn<QVariant>("roomValues");
    QTest::addColumn<QVariant>("typeEnabled");
    QTest::addColumn<QVariant>("typeValues");

    const QVariant missing;
    // Lists are compared as variants, so that a stored empty list differs from a missing one.
    const QVariant rooms = QStringList{"Büro", "Küche"};
    const QVariant types = QStringList{"Mangel", "  ", "Schaden"};

    QTest::newRow("nothing") << "nothing" << missing << rooms << missing << types;
    // Only the flag is new: the blank element is still there, which shows that the type list was
    // not written again.
    QTest::newRow("untick the type field") << "untick type" << missing << rooms << QVariant(false) << types;
    QTest::newRow("edit a room entry")
        << "edit room" << missing << QVariant(QStringList{"Bad", "Küche"}) << missing << types;
    QTest::newRow("delete the current room entry")
        << "delete room" << missing << QVariant(QStringList{"Küche"}) << missing << types;
    // The list is stored as an empty one and not removed; emptiedListIsNotSeededAgain() depends on
    // that difference.
    QTest::newRow("delete all room entries")
        << "delete all rooms" << missing << QVariant(QStringList()) << missing << types;
    // The list is written as the dialog shows it. Of "Mangel", "  ", "Schaden" two rows are shown,
    // the second is edited, and the blank element is gone after OK.
    QTest::newRow("edit a type entry: blank entry dropped")
        << "edit type" << missing << rooms << missing << QVariant(QStringList{"Mangel", "Gewährleistung"});
    // A missing key already means on, so this click changes no field and OK must not write any
    // key.
    QTest::newRow("all on when all are on") << "all on" << missing << rooms << missing << types;
    // Each field was on before, so each gets a stored false, while the lists stay as they were.
    QTest::newRow("none") << "none" << QVariant(false) << rooms << QVariant(false) << types;
}

void TestCompleterDialog::okWritesOnlyChangedFields()
{
    QFETCH(QString, action);
    QFETCH(QVariant, roomEnabled);
    QFETCH(QVariant, roomValues);
    QFETCH(QVariant, typeEnabled);
    QFETCH(QVariant, typeValues);

    storeThreeFields();
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();

    // The action "nothing" matches no branch and goes straight to OK.
    if (action == "untick type") {
        ui.fields->model()->setData(ui.field("Mängel - Typ", 1), Qt::Unchecked, Qt::CheckStateRole);
    } else if (action == "edit room") {
        ui.choose("Mängel - Raumname");
        // Sets the text in the model without opening an editor, which is enough to mark the field
        // as changed.
        ui.values->model()->setData(ui.values->model()->index(0, 0), "Bad");
    } else if (action == "delete room") {
        ui.choose("Mängel - Raumname");
        ui.setCurrentEntry(0);
        ui.button("pbDeleteItem")->click();
    } else if (action == "delete all rooms") {
        ui.choose("Mängel - Raumname");
        // The button needs a current entry, whichever it is, and then removes the whole list.
        ui.setCurrentEntry(1);
        ui.button("pbDeleteAllItems")->click();
    } else if (action == "edit type") {
        ui.choose("Mängel - Typ");
        // Row 1 is "Schaden", since the blank element before it has no row.
        ui.values->model()->setData(ui.values->model()->index(1, 0), "Gewährleistung");
    } else if (action == "all on") {
        ui.button("pbAllCompletersOn")->click();
    } else if (action == "none") {
        ui.button("pbAllCompletersOff")->click();
    }

    ui.button("pbOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Validity is compared first: toBool() on an invalid variant gives false, so a missing key
    // would otherwise pass for a field switched off.
    QCOMPARE(storedKey(DEFECTS, "Raumname", "Enabled").isValid(), roomEnabled.isValid());
    if (roomEnabled.isValid())
        QCOMPARE(storedKey(DEFECTS, "Raumname", "Enabled").toBool(), roomEnabled.toBool());
    QCOMPARE(storedValues(DEFECTS, "Raumname"), roomValues);
    QCOMPARE(storedKey(DEFECTS, "Typ", "Enabled").isValid(), typeEnabled.isValid());
    if (typeEnabled.isValid())
        QCOMPARE(storedKey(DEFECTS, "Typ", "Enabled").toBool(), typeEnabled.toBool());
    QCOMPARE(storedValues(DEFECTS, "Typ"), typeValues);
    // The index field was switched off by "none" only; its list stays.
    QCOMPARE(storedKey(PLANS, "Index", "Enabled").toBool(), action != "none");
    QCOMPARE(storedValues(PLANS, "Index"), QVariant(QStringList{"A"}));
}

void TestCompleterDialog::addEntry()
{
    storeThreeFields();
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ui.choose("Mängel - Raumname");
    // No entry is current after a field is chosen, so the first new entry goes to the end, to row
    // 2 behind "Büro" and "Küche".
    QVERIFY(!ui.values->currentIndex().isValid());

    ui.button("pbAddItem")->click();
    QCOMPARE(ui.entries(), (QStringList{"Büro", "Küche", "<Neuer Eintrag>"}));
    const QModelIndex added = ui.values->currentIndex();
    // The new entry becomes current and its editor opens at once, without a call of edit().
    QCOMPARE(added.row(), 2);
    // Return starts a new line inside the entry instead of ending the edit.
    auto* editor = qobject_cast<QTextEdit*>(ui.values->indexWidget(added));
    QVERIFY(editor);
    editor->setPlainText("Bad");
    // setPlainText() leaves the cursor at the start, where the typed line would land in front of
    // "Bad".
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "oben");
    QCOMPARE(ui.values->indexWidget(added), editor);
    QCOMPARE(editor->toPlainText(), QString("Bad\noben"));
    // Taking the focus out of the editor commits the text. The editor may go only with a later
    // event, so the next line polls for it.
    ui.values->setFocus();
    QTRY_VERIFY(!ui.values->indexWidget(added));

    // A new entry goes after the current one.
    ui.setCurrentEntry(0);
    // With row 0 current the new entry goes to row 1 and moves the others down.
    ui.button("pbAddItem")->click();
    QCOMPARE(ui.entries(), (QStringList{"Büro", "<Neuer Eintrag>", "Küche", "Bad\noben"}));

    // The placeholder text was not changed and is stored like any other entry.
    ui.button("pbOk")->click();
    QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(QStringList{"Büro", "<Neuer Eintrag>", "Küche", "Bad\noben"}));
}

void TestCompleterDialog::scrollingKeepsEditedEntry()
{
    // An entry half-typed, then a press on the list's scroll bar: the list
    // scrolls, and the entry stays open with its text and the keys.
    QStringList rooms;
    // "Raum 00" to "Raum 59" are more entries than the list has room for, so it needs its scroll
    // bar.
    for (int i = 0; i < 60; ++i)
        rooms << QString("Raum %1").arg(i, 2, 10, QChar('0'));
    storeField(DEFECTS, "Raumname", QVariant(), rooms);
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    // A widget has the keyboard focus only in the active window, so waiting for exposure would not
    // do here.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ui.choose("Mängel - Raumname");
    const QModelIndex entry = ui.values->model()->index(0, 0);
    ui.values->setCurrentIndex(entry);
    ui.values->edit(entry);
    auto* editor = qobject_cast<QTextEdit*>(ui.values->indexWidget(entry));
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // The first key typed replaces the selection, so "Raum 00" becomes "Keller" and not "Raum
    // 00Keller".
    editor->selectAll();
    QTest::keyClicks(editor, "Keller");
    QScrollBar* down = ui.values->verticalScrollBar();
    // Without a visible bar that has a range, the press below would prove nothing.
    QVERIFY(down->isVisible() && down->maximum() > 0);

    // Two bar widths up from the lower end and in the middle of the bar. The list is still at its
    // top, so the slider is above this point and a press here scrolls down.
    const QPoint groove = down->mapTo(&dialog, QPoint(down->width() / 2, down->height() - down->width() * 2));
    // The press goes to the window and not to the scroll bar, so that Qt finds the receiver and
    // applies its focus rules as for a real click.
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, groove);
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, groove);
    QTRY_VERIFY(down->value() > 0);
    QCOMPARE(ui.values->indexWidget(entry), editor);
    QVERIFY(editor->hasFocus());
    // Typing goes on behind "Keller", which shows that neither the cursor nor the text was lost.
    QTest::keyClicks(editor, "raum");
    QCOMPARE(editor->toPlainText(), QString("Kellerraum"));
    ui.values->setFocus();
    QTRY_VERIFY(!ui.values->indexWidget(entry));
    QCOMPARE(ui.entries().first(), QString("Kellerraum"));
}

void TestCompleterDialog::entryButtonsNeedACurrentEntry()
{
    storeThreeFields();
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    ui.choose("Mängel - Raumname");
    QCOMPARE(ui.entries().size(), 2);
    // Adding needs a current field; both delete buttons need a current entry too, even the one
    // that removes all.
    QVERIFY(ui.button("pbAddItem")->isEnabled());
    QVERIFY(!ui.button("pbDeleteItem")->isEnabled());
    QVERIFY(!ui.button("pbDeleteAllItems")->isEnabled());
    ui.setCurrentEntry(1);
    QVERIFY(ui.button("pbDeleteItem")->isEnabled());
    QVERIFY(ui.button("pbDeleteAllItems")->isEnabled());
    ui.button("pbDeleteItem")->click();
    // Works only if the first deletion made the remaining entry current: click() on a disabled
    // button does nothing.
    ui.button("pbDeleteItem")->click();
    QCOMPARE(ui.entries(), QStringList());
    QVERIFY(!ui.button("pbDeleteItem")->isEnabled());
    QVERIFY(!ui.button("pbDeleteAllItems")->isEnabled());
}

void TestCompleterDialog::discardingAsks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    // NoButton fills the column where no question is expected, and such a row queues no answer.
    QTest::newRow("no change, Cancel") << "none" << "cancel" << int(QMessageBox::NoButton) << false << true;
    QTest::newRow("all on when all are on, Cancel")
        << "all on" << "cancel" << int(QMessageBox::NoButton) << false << true;
    // Abort keeps the dialog open with its edits, Ok drops them and closes it.
    QTest::newRow("edited entry, Cancel, Abort") << "entry" << "cancel" << int(QMessageBox::Abort) << true << false;
    QTest::newRow("edited entry, Cancel, Ok") << "entry" << "cancel" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("unticked field, Cancel, Ok") << "untick" << "cancel" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("edited entry, window closed, Abort")
        << "entry" << "close" << int(QMessageBox::Abort) << true << false;
    QTest::newRow("edited entry, Escape, Abort") << "entry" << "escape" << int(QMessageBox::Abort) << true << false;
    QTest::newRow("edited entry, Escape, Ok") << "entry" << "escape" << int(QMessageBox::Ok) << true << true;
}

void TestCompleterDialog::discardingAsks()
{
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);

    storeThreeFields();
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (change == "entry") {
        ui.choose("Mängel - Raumname");
        ui.values->model()->setData(ui.values->model()->index(0, 0), "Bad");
    } else if (change == "untick") {
        ui.fields->model()->setData(ui.field("Pläne - Index", 1), Qt::Unchecked, Qt::CheckStateRole);
    } else if (change == "all on") {
        ui.button("pbAllCompletersOn")->click();
    }

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // The answerer is shared by all tests, so boxes recorded earlier have to go before the count
    // below.
    answerer->clearShown();
    // Queued before the action, because the box is answered while that action still runs. Without
    // a question the answer would be left over for a later test.
    if (asked)
        answerer->answer(QMessageBox::StandardButton(answer));
    // Leaving by button, by closing the window or by Escape has to lead to the same question.
    if (how == "cancel")
        ui.button("pbCancel")->click();
    else if (how == "close")
        dialog.close();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);

    QCOMPARE(answerer->shown().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answerer->shown().at(0).title, QString("Änderungen verwerfen"));
        QCOMPARE(answerer->shown().at(0).text, QString("Sollen die Änderungen verworfen werden?"));
    }
    QCOMPARE(dialog.isVisible(), !closed);
    if (!closed && change == "entry")
        QCOMPARE(ui.entries(), (QStringList{"Bad", "Küche"}));
    // Holds for either answer: an edit that OK has not accepted never reaches the settings.
    QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(QStringList{"Büro", "Küche"}));
    QCOMPARE(storedKey(PLANS, "Index", "Enabled").toBool(), true);
}

void TestCompleterDialog::resetToDelivered_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("done");
    QTest::newRow("Ok") << "Ok" << true;
    QTest::newRow("Abort") << "Abort" << false;
    // Escape on the box has to count as Abort.
    QTest::newRow("Escape") << "Escape" << false;
}

void TestCompleterDialog::resetToDelivered()
{
    QFETCH(QString, answer);
    QFETCH(bool, done);

    storeThreeFields();
    // Switches the type field off, so that the reset has an "Enabled" key to remove.
    storeField(DEFECTS, "Typ", false, QVariant());
    // Written by its full key, because it belongs to the group of another language, which the
    // reset must leave alone.
    QSettings().setValue("Completer_31/Mängel/Typ/Values/size", 0);
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    ui.choose("Mängel - Raumname");
    // An edit not yet stored: Abort has to keep it in the list, Ok has to drop it.
    ui.values->model()->setData(ui.values->model()->index(0, 0), "Bad");

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    // Sent as a real key to the open box, since no button stands for it.
    if (answer == "Escape")
        answerer->answer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    else
        answerer->answer(answer == "Ok" ? QMessageBox::Ok : QMessageBox::Abort);
    ui.button("pbResetDefaults")->click();
    // Nothing left in the queue means that the question came up, so the first record can be read.
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->shown().at(0).title, QString("Alle Completer zurücksetzen"));

    if (!done) {
        QCOMPARE(ui.fieldNames(), (QStringList{"Mängel - Raumname", "Mängel - Typ", "Pläne - Index"}));
        QCOMPARE(ui.entries(), (QStringList{"Bad", "Küche"}));
        QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(QStringList{"Büro", "Küche"}));
        // The reset writes this key, so its absence shows that the reset did not start.
        QVERIFY(!QSettings().contains("init"));
        return;
    }
    QCOMPARE(QSettings().value("init").toInt(), 1);
    QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(ROOMS));
    QCOMPARE(storedValues(DEFECTS, "Raumbuch-Nr."), QVariant(QStringList{"UG-001", "EG-001", "OG-001", "DG-001"}));
    QCOMPARE(storedValues(DEFECTS, "Typ").toStringList().size(), 4);
    QCOMPARE(storedValues(DEFECTS, "Priorität"), QVariant(QStringList{"Hoch", "Normal", "Niedrig"}));
    // The key is removed and not set to true; the missing key is what makes the field count as on.
    QVERIFY(!storedKey(DEFECTS, "Typ", "Enabled").isValid());
    // There is no delivered list for this field, so it disappears from the settings and from the
    // table.
    QVERIFY(!storedValues(PLANS, "Index").isValid());
    // Other languages keep their lists.
    QVERIFY(QSettings().contains("Completer_31/Mängel/Typ/Values/size"));

    QCOMPARE(ui.fieldNames(), (QStringList{"Mängel - Priorität", "Mängel - Raumbuch-Nr.", "Mängel - Raumname",
                                           "Mängel - Typ"}));
    for (const QString& name : ui.fieldNames())
        QCOMPARE(ui.field(name, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The table was filled anew and has no current field, although one was chosen before the
    // reset.
    QVERIFY(!ui.button("pbAddItem")->isEnabled());
    // The reset is stored already; Cancel has nothing to discard.
    ui.button("pbCancel")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(ROOMS));
}

void TestCompleterDialog::emptiedListIsNotSeededAgain()
{
    storeThreeFields();
    {
        RVLCompleterDialog dialog;
        DialogUi ui(dialog);
        ui.choose("Mängel - Raumname");
        ui.setCurrentEntry(0);
        ui.button("pbDeleteAllItems")->click();
        ui.button("pbOk")->click();
    }
    QCOMPARE(storedValues(DEFECTS, "Raumname"), QVariant(QStringList()));
    // The stored empty list has to count as the user's own, so the new completer must not fill it
    // with the delivered entries.
    RVLCompleter completer(DEFECTS, 2, "Raumname", 7);
    QCOMPARE(completer.entries(), QStringList());
}

void TestCompleterDialog::editsListsOfLanguageInForce_data()
{
    addLanguageInForceRows();
}

void TestCompleterDialog::editsListsOfLanguageInForce()
{
    // The dialog shows, keeps and resets the lists of the language the
    // program runs in, not those of the language chosen for the next start.
    QFETCH(QLocale, inForce);
    QFETCH(QVariant, chosen);
    QFETCH(QString, group);
    chooseLanguage(chosen);
    // A named object, so that it lasts to the end of the test and covers both dialogs.
    RVLTest::LocaleInForce language(inForce);
    // An array in the form QSettings uses: elements are numbered from 1, and "size" holds their
    // number.
    QSettings().setValue(group + "/Mängel/Raumname/Values/1/Centry", "Büro");
    QSettings().setValue(group + "/Mängel/Raumname/Values/size", 1);

    {
        RVLCompleterDialog dialog;
        DialogUi ui(dialog);
        dialog.show();
        QCOMPARE(ui.fieldNames(), QStringList{"Mängel - Raumname"});
        ui.choose("Mängel - Raumname");
        QCOMPARE(ui.entries(), QStringList{"Büro"});
        ui.values->model()->setData(ui.values->model()->index(0, 0), "Bad");
        ui.button("pbOk")->click();
    }
    QCOMPARE(QSettings().value(group + "/Mängel/Raumname/Values/1/Centry").toString(), QString("Bad"));

    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    ui.button("pbResetDefaults")->click();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // The size goes from 1 to the 6 entries of ROOMS in the same group.
    QCOMPARE(QSettings().value(group + "/Mängel/Raumname/Values/size").toInt(), ROOMS.size());
    // Neither saving nor resetting may have created a group for the chosen language.
    QCOMPARE(languageGroups(), QStringList{group});
}

void TestCompleterDialog::helpTexts_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

void TestCompleterDialog::helpTexts()
{
    QFETCH(bool, on);
    // Has to be set before the dialog is built, for the help texts are assigned during
    // construction.
    showToolTips = on;
    RVLCompleterDialog dialog;
    // Put back before the first check, since a failing check returns at once and would leave the
    // global flag off for later tests.
    showToolTips = true;
    DialogUi ui(dialog);
    const QString allOn = "Wählt alle Elemente in der Liste aus und setzt sie damit aktiv.";
    QCOMPARE(ui.button("pbAllCompletersOn")->toolTip(), on ? allOn : QString());
    QCOMPARE(ui.button("pbResetDefaults")->toolTip(),
             on ? QString("Setzt alle Textblöcke auf die Standardeinstellungen zurück.") : QString());
    QCOMPARE(ui.values->toolTip().isEmpty(), !on);
    // OK and Cancel have empty help texts, which replace the form's.
    QCOMPARE(ui.button("pbOk")->toolTip(), QString());
}

void TestCompleterDialog::hoverHelpOncePerHover()
{
    RVLCompleterDialog dialog;
    DialogUi ui(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString fieldsHelp = "Zeigt alle Textblöcke an und ermöglicht, diese ein- und auszuschalten.";
    const QPoint inside(10, 10);
    // Stands for the mouse resting on the table: the same point goes in as local and as global
    // position.
    auto hover = [&ui, inside]() {
        QHelpEvent help(QEvent::ToolTip, inside, ui.fields->mapToGlobal(inside));
        QApplication::sendEvent(ui.fields, &help);
    };
    // Entering the table starts a new hover, after which the help may show again.
    auto enter = [&ui]() {
        QEvent event(QEvent::Enter);
        QApplication::sendEvent(ui.fields, &event);
    };

    enter();
    hover();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), fieldsHelp);
    // A second help event in the same hover hides the text instead of showing it again. Qt hides
    // tool tips with a delay, hence the polling.
    hover();
    QTRY_VERIFY(!QToolTip::isVisible());
    enter();
    hover();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), fieldsHelp);
    // The tool tip is one for the whole application, so it is taken down before the test ends.
    QToolTip::hideText();
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc makes for it is included
// below, where the class is known.
RVL_TEST_MAIN(TestCompleterDialog)
#include "tst_completerdialog.moc"
