/*
 * Lets the user match the columns of an address file to company fields and then hands the records
 * to a writer that adds them to the company list. Each table row stands for one file column: the
 * left cell shows its text in the record being viewed, the right one holds a choice box whose
 * index is the field number. The boxes call back on focus loss to refresh the marks of the fields
 * in use and then the colours. Import does not rely on those marks but reads the boxes again.
 */
#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "ui_RVLCompanyImportFieldAssignDialog.h"

#include "masterdata/RVLCompanyImportDialog.h"
#include "masterdata/RVLCompanyImportFieldAssignComboBox.h"
#include "masterdata/RVLCompanyImportWriter.h"
#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"

#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <QVector>

namespace {

// Field numbers as in the company output format; the widths are those of
// the company table's columns.
const int FieldWidths[] = {0, 64, 64, 64, 128, 128, 16, 64, 64, 64, 64, 128};

} // namespace

RVLCompanyImportFieldAssignDialog::RVLCompanyImportFieldAssignDialog(RVLProject* project, QList<QStringList> records,
                                                                     int columnCount, int firstRecord,
                                                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLCompanyImportFieldAssignDialog)
    , project(project)
    , records(std::move(records))
    // One choice box per file column: never more than an address file may
    // bring.
    , columnCount(qBound(0, columnCount, int(RVLCompanyImportDialog::MaxColumns)))
    , firstRecord(firstRecord)
    , recordLabelFormat(tr("Angezeigter Datensatz der Import-Datei: %1"))
{
    ui->setupUi(this);
    // The bare name would mean the constructor's parameter here; the member holds the bounded
    // value that the loops over the rows also use.
    ui->twAssignTable->setRowCount(this->columnCount);
    ui->twAssignTable->setColumnCount(2);
    setTableDataColumn(0);
    createComboboxes4Table();
    ui->twAssignTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->twAssignTable->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Import-Datei")));
    ui->twAssignTable->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Firmenliste")));
    ui->twAssignTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->lblActRowIdx->setText(recordLabelFormat.arg(actRecord + 1));

    connect(ui->pbFirstRecord, &QPushButton::clicked, this, &RVLCompanyImportFieldAssignDialog::slot_pbFirstRecord_clicked);
    connect(ui->pbNextRecord, &QPushButton::clicked, this, &RVLCompanyImportFieldAssignDialog::slot_pbNextRecord_clicked);
    connect(ui->pbPrevRecord, &QPushButton::clicked, this, &RVLCompanyImportFieldAssignDialog::slot_pbPrevRecord_clicked);
    connect(ui->pbCancel, &QPushButton::clicked, this, &RVLCompanyImportFieldAssignDialog::slot_pbCancel_clicked);
    connect(ui->pbImport, &QPushButton::clicked, this, &RVLCompanyImportFieldAssignDialog::slot_pbImport_clicked);

    for (int field = firstField; field <= lastField; ++field)
        assignedFields.insert(field, false);
    showTooltips();
}

RVLCompanyImportFieldAssignDialog::~RVLCompanyImportFieldAssignDialog()
{
    delete ui;
}

QString RVLCompanyImportFieldAssignDialog::columnOfField(int field)
{
    return RVLShared::getCompanyFieldByIndex(field);
}

// Field 0, the choice for no assignment, and numbers past 11 give 0, which keeps the table access
// within its bounds. With width 0, cutToWidth() would empty the text.
int RVLCompanyImportFieldAssignDialog::widthOfField(int field)
{
    return field >= 1 && field <= 11 ? FieldWidths[field] : 0;
}

// Counts code points, not code units, and returns true only if something was cut. With width 2, a
// text of "a", one surrogate pair and "b" has 4 units; the walk reaches 2 points at i = 3 and
// truncates there, so the pair stays whole.
bool RVLCompanyImportFieldAssignDialog::cutToWidth(QString& text, int width)
{
    // A text of no more code units than the width has no more code points.
    if (text.size() <= width)
        return false;
    int points = 0;
    for (int i = 0; i < text.size(); ++points) {
        if (points == width) {
            text.truncate(i);
            return true;
        }
        // An unpaired surrogate counts as one point; the bounds check keeps a high surrogate at
        // the very end from reading past the text.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return false;
}

// Records may differ in length, so the rows beyond this record's fields are emptied. A record
// number out of range gives an empty list and thereby an empty column.
void RVLCompanyImportFieldAssignDialog::setTableDataColumn(int record)
{
    const QStringList fields = records.value(record);
    for (int row = 0; row < columnCount; ++row) {
        if (row < fields.size()) {
            auto* item = new QTableWidgetItem(fields.at(row));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table owns the item and deletes the one it replaces.
            ui->twAssignTable->setItem(row, 0, item);
        } else {
            // Without this the text of the record shown before would stay. takeItem() passes
            // ownership to the caller, and deleting null for an empty cell does nothing.
            delete ui->twAssignTable->takeItem(row, 0);
        }
    }
}

void RVLCompanyImportFieldAssignDialog::createComboboxes4Table()
{
    // The position in this list is the field number used everywhere else, so its order must match
    // FieldWidths: "PLZ" is item 6 and FieldWidths[6] is 16.
    const QStringList items = {tr("nicht zuordnen"), tr("Gewerk"),  tr("Vorname"), tr("Nachname"),
                               tr("Firma"),          tr("Straße"),  tr("PLZ"),     tr("Stadt"),
                               tr("Telefon"),        tr("Fax"),     tr("Handy"),   tr("E-Mail")};
    for (int row = 0; row < columnCount; ++row) {
        auto* box = new RVLCompanyImportFieldAssignComboBox(ui->twAssignTable, this);
        box->insertItems(0, items);
        box->setProperty("row", row);
        // An editable box has an edit line that can be blank while index 0 stays selected;
        // read-only keeps the user from typing into it.
        box->setEditable(true);
        box->lineEdit()->setReadOnly(true);
        box->setMaxVisibleItems(items.size());
        // An unassigned column shows an empty box, not "nicht zuordnen".
        box->setCurrentIndex(0);
        box->clearEditText();
        ui->twAssignTable->setCellWidget(row, 1, box);
    }
}

void RVLCompanyImportFieldAssignDialog::showTooltips()
{
    const struct {
        QWidget* widget;
        int id;
    } tips[] = {
        {ui->pbFirstRecord, 238}, {ui->pbNextRecord, 239}, {ui->pbPrevRecord, 240},
        {ui->twAssignTable, 241}, {ui->pbCancel, 242},     {ui->pbImport, 243},
    };
    for (const auto& tip : tips)
        tip.widget->setToolTip(showToolTips ? RVLTooltips::self()->text(tip.id) : QString());
}

// Rebuilds the marks from the boxes. All are reset first, since a field that no box holds any more
// would otherwise stay marked.
void RVLCompanyImportFieldAssignDialog::updateAssignedFields()
{
    for (int field = firstField; field <= lastField; ++field)
        assignedFields[field] = false;
    for (int row = 0; row < ui->twAssignTable->rowCount(); ++row) {
        auto* box = qobject_cast<QComboBox*>(ui->twAssignTable->cellWidget(row, 1));
        if (box && box->currentIndex() >= firstField && box->currentIndex() <= lastField)
            assignedFields[box->currentIndex()] = true;
    }
}

// Colours by the marks as they stand, so updateAssignedFields() has to run before it when a choice
// has changed.
void RVLCompanyImportFieldAssignDialog::flagComboboxItems()
{
    for (int row = 0; row < ui->twAssignTable->rowCount(); ++row) {
        auto* box = qobject_cast<QComboBox*>(ui->twAssignTable->cellWidget(row, 1));
        if (!box)
            continue;
        for (int field = firstField; field <= lastField; ++field)
            box->setItemData(field, QBrush(checkComboboxItem(field) ? Qt::blue : Qt::black), Qt::ForegroundRole);
    }
}

bool RVLCompanyImportFieldAssignDialog::checkComboboxItem(int field) const
{
    return assignedFields.value(field, false);
}

void RVLCompanyImportFieldAssignDialog::showRecord(int record)
{
    actRecord = record;
    setTableDataColumn(actRecord);
    ui->lblActRowIdx->setText(recordLabelFormat.arg(actRecord + 1));
}

void RVLCompanyImportFieldAssignDialog::slot_pbFirstRecord_clicked()
{
    showRecord(0);
}

void RVLCompanyImportFieldAssignDialog::slot_pbNextRecord_clicked()
{
    // Wraps around: with 3 records, index 2 is followed by 0.
    showRecord(actRecord + 1 < records.size() ? actRecord + 1 : 0);
}

void RVLCompanyImportFieldAssignDialog::slot_pbPrevRecord_clicked()
{
    // Going back from the first record leads to the last; with no records the index stays 0
    // instead of becoming -1.
    showRecord(actRecord > 0 ? actRecord - 1 : qMax(0, records.size() - 1));
}

void RVLCompanyImportFieldAssignDialog::slot_pbCancel_clicked()
{
    reject();
}

void RVLCompanyImportFieldAssignDialog::slot_pbImport_clicked()
{
    // Field number to file column; when two boxes hold one field (the box
    // changed last has not lost the focus yet), the higher column wins.
    QMap<int, int> columnOf;
    for (int row = 0; row < ui->twAssignTable->rowCount(); ++row) {
        auto* box = qobject_cast<QComboBox*>(ui->twAssignTable->cellWidget(row, 1));
        if (box && box->currentIndex() >= firstField && box->currentIndex() <= lastField)
            columnOf.insert(box->currentIndex(), row);
    }
    // Checked before the busy cursor is set, so this return leaves no cursor to restore and the
    // dialog stays open for another choice.
    if (columnOf.isEmpty()) {
        RVLMessage::information(this, tr("fehlerhafte Zuordnung der Felder"),
                                tr("Sie haben keine Felder der Firmenliste ausgewählt!"));
        return;
    }

    // The file column of each field, -1 for none.
    QVector<int> fieldColumn(lastField + 1, -1);
    for (auto it = columnOf.cbegin(); it != columnOf.cend(); ++it)
        fieldColumn[it.key()] = it.value();

    RVLShared::setBusyCursor();
    RVLCompanyImportWriter writer(project);
    int cutTexts = 0;
    // The texts go from the records straight into the company list, each
    // cut to its column as it is written; a record without the assigned
    // column gives an empty text.
    const int first = qMax(0, firstRecord);
    // The writer asks by company and field position, both counted from 0. With 10 records and
    // first = 2 it is told 8 companies, and company 0 is record 2. The lambda refers to the locals
    // and to records, so these must stay alive and unchanged while the writer may call it.
    writer.setSource(qMax(0, records.size() - first), [&](int company, int index) {
        const int field = firstField + index;
        const int column = fieldColumn.at(field);
        const QStringList& fields = records.at(first + company);
        QString text = column >= 0 && column < fields.size() ? fields.at(column) : QString();
        // Counts shortened texts, not companies: two long fields in one record add 2.
        if (cutToWidth(text, widthOfField(field)))
            ++cutTexts;
        return text;
    });
    const bool ok = writer.commit();
    // Whatever its outcome, the import ends this dialog.
    records.clear();
    // Reached on success and failure alike, and before any message box opens.
    RVLShared::restoreCursor();

    if (!ok) {
        writer.reportFailure(this, tr("Import von Adressen"), "RVLCompanyImportFieldAssignDialog",
                             "slot_pbImport_clicked", __LINE__);
        reject();
        return;
    }
    // Set only after a successful commit, so a failed or cancelled import does not mark the
    // project as changed.
    modifiedProject = true;
    RVLMessage::information(this, tr("Import von Adressen"),
                            tr("%n Adressen wurden der Firmenliste hinzugefügt.", nullptr, writer.count()));
    if (cutTexts > 0)
        RVLMessage::information(
            this, tr("Import von Adressen"),
            tr("Für %n Adressfelder wurden Texte gekürzt, da sie für die Firmenliste zu lang waren.", nullptr, cutTexts));
    accept();
}
