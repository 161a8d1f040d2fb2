#include "masterdata/RVLCompanyImportDBDialog.h"
#include "ui_RVLCompanyImportDBDialog.h"

#include "masterdata/RVLCompanyImportDBModel.h"
#include "masterdata/RVLCompanyImportWriter.h"
#include "project/RVLFileOps.h"
#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QHeaderView>
#include <QStyle>
#include <QSqlError>
#include <QSqlQuery>

#include <new>

namespace {

const char* const ConnectionName = "IMPORTDB";

// The company's text columns in the order of a record.
const QStringList& addressFields()
{
    static const QStringList fields = {"type",      "firstname", "lastname", "company", "street", "plz",
                                       "city",      "telephone", "telefax",  "mobile",  "email"};
    return fields;
}

// Runs "SELECT <columns> FROM company" over the companies the source offers:
// a journal's of category 2, every one of a project file.
bool selectOffered(QSqlQuery& query, const QString& columns, bool siteJournal, const QString& order = QString())
{
    QString statement = QString("SELECT %1 FROM company").arg(columns);
    if (siteJournal)
        statement += " WHERE category = :category";
    if (!order.isEmpty())
        statement += " ORDER BY " + order;
    // A column the statement names but the table lacks fails the prepare.
    if (!query.prepare(statement))
        return false;
    if (siteJournal)
        query.bindValue(":category", 2);
    return query.exec();
}

} // namespace

RVLCompanyImportDBDialog::RVLCompanyImportDBDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLCompanyImportDBDialog)
    , project(project)
    , companies(new RVLCompanyImportDBModel(this))
{
    ui->setupUi(this);
    ui->twSelectCompanies->setModel(companies);
    // Sized by the shortened texts, over the rows shown and a bounded number
    // of others.
    ui->twSelectCompanies->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->twSelectCompanies->horizontalHeader()->setStretchLastSection(true);
    // One line per company: a text of many lines shows its first.
    QHeaderView* rows = ui->twSelectCompanies->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(qMax(fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight)) + 6);

    connect(ui->pbSelectAllCompanies, &QPushButton::clicked, this,
            &RVLCompanyImportDBDialog::slot_pbSelectAllCompanies_clicked);
    connect(ui->pbClearCompanySelection, &QPushButton::clicked, this,
            &RVLCompanyImportDBDialog::slot_pbClearCompanySelection_clicked);
    connect(ui->pbImport, &QPushButton::clicked, this, &RVLCompanyImportDBDialog::slot_pbImport_clicked);
    connect(ui->pbCancel, &QPushButton::clicked, this, &RVLCompanyImportDBDialog::slot_pbCancel_clicked);
    showTooltips();
}

RVLCompanyImportDBDialog::~RVLCompanyImportDBDialog()
{
    closeDb();
    delete ui;
}

QString RVLCompanyImportDBDialog::chooseFile(QWidget* parent, RVLProject* project, int source)
{
    const bool siteJournal = source == 1;
    return RVLFileDialogHelper::getOpenFileName(
        parent, siteJournal ? tr("Duduvidorar-Datei auswählen") : tr("Ravelund-Datei auswählen"),
        project ? project->getFilepath() : QString(),
        siteJournal ? tr("Duduvidorar (*.jr2 *.JR2)") : tr("Ravelund Projekt (*.rvp *.RVP)"), nullptr,
        QFileDialog::Options(), RVLFileDialogHelper::DBOpenPath);
}

int RVLCompanyImportDBDialog::init(QString path, int source)
{
    if (path.isEmpty())
        return -1;
    if (source == 1)
        setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-companyimport-sj.ico"));
    else if (source == 0)
        setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-companyimport-rv.ico"));

    RVLShared::setBusyCursor();
    QString title;
    QString text;
    int result = -4;
    try {
        result = readSource(path, source, title, text);
        if (result == 0)
            setTableDataColumns();
    } catch (const std::bad_alloc&) {
        // What was read so far goes, and with it the memory it held.
        records = QVector<RVLCompanyImportDBModel::Record>();
        result = -4;
        title = tr("Firmen-Import");
        text = tr("Der Arbeitsspeicher reicht nicht aus, um die Firmen der Import-Datenbank zu lesen.");
    }
    closeDb();
    RVLShared::restoreCursor();
    if (!text.isEmpty())
        RVLMessage::warning(nullptr, title, text);
    return result;
}

int RVLCompanyImportDBDialog::readSource(const QString& path, int source, QString& title, QString& text)
{
    QString error;
    if (!openImportDb(path, error)) {
        title = tr("Datenbankfehler");
        text = tr("Fehler beim Öffnen der Import-Datenbank:\n%1").arg(error);
        return -2;
    }
    if (!checkFieldsOfImportDb(source, error)) {
        title = tr("Datenbankfehler");
        text = error;
        return -3;
    }
    bool read = false;
    if (source == 1)
        read = checkTextLength(true, error) && getRecords4ImportFromSiteJournalFile(error);
    else if (source == 0)
        read = checkTextLength(false, error) && getRecords4ImportFromRavelundFile(error);
    if (!read) {
        if (!error.isEmpty()) {
            title = textsTooLong ? tr("Firmen-Import") : tr("SQL Error");
            text = error;
        }
        return -4;
    }
    if (records.isEmpty()) {
        title = tr("Firmen-Import");
        text = tr("Die Firmenliste der Import-Datenbank ist leer.");
        return -5;
    }
    return 0;
}

bool RVLCompanyImportDBDialog::openImportDb(const QString& path, QString& error)
{
    // No folder, device or pipe, and nothing that SQLite would create.
    if (!RVLFileOps::isRegularFile(path)) {
        error = tr("Es ist keine gewöhnliche Datei.");
        return false;
    }
    importDb = QSqlDatabase::addDatabase("QSQLITE", ConnectionName);
    importDb.setConnectOptions("QSQLITE_OPEN_READONLY");
    importDb.setDatabaseName(path);
    if (!importDb.open()) {
        error = RVLShared::sqlErrorText(importDb.lastError());
        return false;
    }
    QSqlQuery query(importDb);
    query.exec("PRAGMA locking_mode = EXCLUSIVE");
    // A file that is no SQLite database opens; its first read fails.
    // The first few places the file is damaged in, as for a site journal:
    // a box with every one would reach past the screen.
    QStringList findings;
    if (query.exec("PRAGMA quick_check")) {
        while (query.next() && findings.size() < 5)
            findings.append(query.value(0).toString());
    }
    if (query.lastError().isValid()) {
        error = RVLShared::sqlErrorText(query.lastError());
        return false;
    }
    if (findings != QStringList{"ok"}) {
        error = findings.join('\n');
        return false;
    }
    return true;
}

QHash<QString, QString> RVLCompanyImportDBDialog::getCompanyTableInfo(bool& found)
{
    found = false;
    QSqlQuery query(importDb);
    query.prepare("SELECT name,sql FROM sqlite_master WHERE type=:type");
    query.bindValue(":type", "table");
    if (!query.exec())
        return {};
    while (query.next()) {
        if (query.value(0).toString() == QLatin1String("company")) {
            found = true;
            return RVLProject::readFieldsInfo(query.value(1).toString());
        }
    }
    return {};
}

bool RVLCompanyImportDBDialog::checkFieldsOfImportDb(int source, QString& error)
{
    bool found = false;
    const QHash<QString, QString> columns = getCompanyTableInfo(found);
    if (!found) {
        error = tr("Tabelle company fehlt");
        return false;
    }
    QStringList required = QStringList{"id"} + addressFields();
    if (source == 1)
        required.append("category");
    for (const QString& column : qAsConst(required)) {
        if (!columns.contains(column)) {
            error = tr("Tabelle company ungültig");
            return false;
        }
    }
    noPosColumn = !columns.contains("pos");
    return true;
}

QString RVLCompanyImportDBDialog::tooMuchText()
{
    return tr("Die Texte aller Firmen der Import-Datenbank sind zusammen länger als %1 Millionen Zeichen. Eine "
              "Firmenliste ist viel kürzer; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.")
        .arg(MaxSourceMillions);
}

bool RVLCompanyImportDBDialog::checkTextLength(bool siteJournal, QString& error)
{
    textsTooLong = false;
    QSqlQuery query(importDb);
    query.setForwardOnly(true);
    // Each character of a text takes at least a byte of the database, so
    // one no larger than the bound brings about as much text at most, and
    // the reading counts as it goes. Only a larger one is summed first,
    // which reads every text once more.
    qint64 length = 0;
    if (query.exec("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()") && query.next())
        length = query.value(0).toLongLong();
    if (!query.lastError().isValid() && length > MaxSourceLength) {
        // SQLite counts the characters without handing over a single text.
        QStringList lengths;
        for (const QString& field : addressFields())
            lengths.append(QString("IFNULL(length(%1), 0)").arg(field));
        length = 0;
        if (selectOffered(query, "SUM(" + lengths.join(" + ") + ")", siteJournal) && query.next())
            length = query.value(0).toLongLong();
    }
    if (query.lastError().isValid()) {
        error = RVLShared::sqlErrorText(query.lastError());
        return false;
    }
    if (length > MaxSourceLength) {
        textsTooLong = true;
        error = tooMuchText();
        return false;
    }
    return true;
}

bool RVLCompanyImportDBDialog::getRecords4ImportFromSiteJournalFile(QString& error)
{
    return readRecords(true, noPosColumn ? "id" : "pos", error);
}

bool RVLCompanyImportDBDialog::getRecords4ImportFromRavelundFile(QString& error)
{
    // A project file always has pos; one without fails here.
    return readRecords(false, "pos", error);
}

bool RVLCompanyImportDBDialog::readRecords(bool siteJournal, const QString& order, QString& error)
{
    records.clear();
    textsTooLong = false;
    QSqlQuery query(importDb);
    // Read once from first to last: no copy of every row in the query.
    query.setForwardOnly(true);
    if (selectOffered(query, addressFields().join(", "), siteJournal, order)) {
        const int fields = addressFields().size();
        QString texts[RVLCompanyImportDBModel::Fields];
        // Counted again as read: SQLite's count ends a text at its first
        // NUL character, and a number may read longer than SQLite writes it.
        qint64 total = 0;
        while (query.next()) {
            // NULL stays a null text, an empty text stays empty.
            qint64 length = 0;
            for (int i = 0; i < fields; ++i) {
                const bool null = query.isNull(i);
                texts[i] = null ? QString() : query.value(i).toString();
                if (!null && texts[i].isNull())
                    texts[i] = QString("");
                length += texts[i].size();
            }
            total += length;
            if (length > RVLCompanyImportDBModel::MaxRecordLength || total > MaxSourceLength) {
                records.clear();
                textsTooLong = true;
                error = length > RVLCompanyImportDBModel::MaxRecordLength
                            ? tr("Die Texte einer Firma der Import-Datenbank sind zusammen länger als %1 Millionen "
                                 "Zeichen.")
                                  .arg(RVLCompanyImportDBModel::MaxRecordMillions)
                            : tooMuchText();
                return false;
            }
            RVLCompanyImportDBModel::Record record;
            record.reserve(int(length));
            for (int i = 0; i < fields; ++i)
                record.append(texts[i]);
            records.append(std::move(record));
        }
    }
    if (query.lastError().isValid()) {
        records.clear();
        error = RVLShared::sqlErrorText(query.lastError());
        return false;
    }
    return true;
}

QStringList RVLCompanyImportDBDialog::tableCaptions() const
{
    return {QString(),   tr("Gewerk"), tr("Vorname"), tr("Nachname"), tr("Firma"), tr("Straße"),
            tr("PLZ"),   tr("Stadt"),  tr("Telefon"), tr("Fax"),      tr("Handy"), tr("E-Mail")};
}

void RVLCompanyImportDBDialog::setTableDataColumns()
{
    // The model keeps the records from now on.
    companies->setRecords(std::move(records), tableCaptions());
    records = QVector<RVLCompanyImportDBModel::Record>();
}

QList<QStringList> RVLCompanyImportDBDialog::importRecords() const
{
    QList<QStringList> all;
    for (const RVLCompanyImportDBModel::Record& record : companies->records())
        all.append(record.texts());
    return all;
}

void RVLCompanyImportDBDialog::closeDb()
{
    if (!QSqlDatabase::contains(ConnectionName))
        return;
    importDb.close();
    importDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

bool RVLCompanyImportDBDialog::isRowChecked(int row) const
{
    return companies->isChecked(row);
}

void RVLCompanyImportDBDialog::showTooltips()
{
    const struct {
        QWidget* widget;
        int id;
    } tips[] = {
        {ui->pbSelectAllCompanies, 233}, {ui->pbClearCompanySelection, 234}, {ui->twSelectCompanies, 235},
        {ui->pbCancel, 236},             {ui->pbImport, 237},
    };
    for (const auto& tip : tips)
        tip.widget->setToolTip(showToolTips ? RVLTooltips::self()->text(tip.id) : QString());
    if (!showToolTips)
        setToolTip(QString());
}

void RVLCompanyImportDBDialog::slot_pbSelectAllCompanies_clicked()
{
    companies->setAllChecked(true);
}

void RVLCompanyImportDBDialog::slot_pbClearCompanySelection_clicked()
{
    companies->setAllChecked(false);
}

void RVLCompanyImportDBDialog::slot_pbCancel_clicked()
{
    reject();
}

void RVLCompanyImportDBDialog::slot_pbImport_clicked()
{
    RVLShared::setBusyCursor();
    const QVector<RVLCompanyImportDBModel::Record>& records = companies->records();
    QVector<int> checked;
    RVLCompanyImportWriter writer(project);
    bool ok = false;
    bool outOfMemory = false;
    try {
        for (int row = 0; row < records.size(); ++row) {
            if (isRowChecked(row))
                checked.append(row);
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (!outOfMemory && !checked.isEmpty()) {
        // Every text is written whole; a NULL of the source is a null text,
        // which keeps the new company's own empty value. The writer takes
        // its own work back when memory runs out while it writes.
        writer.setSource(checked.size(), [&records, &checked](int company, int field) {
            return records.at(checked.at(company)).text(field);
        });
        ok = writer.commit();
    }
    RVLShared::restoreCursor();

    if (outOfMemory) {
        RVLCompanyImportWriter::reportOutOfMemory(this, tr("Firmen-Import"));
        reject();
        return;
    }
    if (checked.isEmpty()) {
        RVLMessage::information(this, tr("Firmen-Import"), tr("Sie haben keine Datensätze zum Import ausgewählt"));
        return;
    }
    if (!ok) {
        writer.reportFailure(this, tr("Firmen-Import"), "RVLCompanyImportDBDialog", "slot_pbImport_clicked", __LINE__);
        reject();
        return;
    }
    modifiedProject = true;
    RVLMessage::information(this, tr("Firmen-Import"),
                            tr("%n Adressen wurden der Firmenliste hinzugefügt.", nullptr, writer.count()));
    accept();
}
