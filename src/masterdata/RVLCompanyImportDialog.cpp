#include "masterdata/RVLCompanyImportDialog.h"
#include "ui_RVLCompanyImportDialog.h"

#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "project/RVLFileOps.h"
#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QTextCodec>

namespace {

const QChar Quote = QLatin1Char('"');
const QChar LineFeed = QLatin1Char('\n');
const int SpinBoxWidth = 40;

// Windows exports hold € „ “ – … in the C1 range, which ISO 8859-1 would
// turn into control characters.
QString codecNameOfItem(int index)
{
    return index == 1 ? QStringLiteral("windows-1252") : QStringLiteral("UTF-8");
}

} // namespace

RVLCompanyImportDialog::RVLCompanyImportDialog(RVLProject* project, QString fileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLCompanyImportDialog)
    , project(project)
    , fileName(fileName)
{
    ui->setupUi(this);
    ui->rbComma->setChecked(true);
    // Before the connection, so that filling the box reads nothing.
    ui->cbxCodec->insertItem(0, "Apple");
    ui->cbxCodec->insertItem(1, "Windows");
    ui->cbxCodec->setEditable(false);
    ui->leSeparator->setEnabled(false);

    connect(ui->rbComma, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbComma_clicked);
    connect(ui->rbTabStop, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbTabStop_clicked);
    connect(ui->rbSemicolon, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbSemicolon_clicked);
    connect(ui->rbOther, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbOther_clicked);
    connect(ui->leSeparator, &QLineEdit::textEdited, this, &RVLCompanyImportDialog::slot_leSeparator_changed);
    connect(ui->pbCancel, &QPushButton::clicked, this, &RVLCompanyImportDialog::slot_pbCancel_clicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &RVLCompanyImportDialog::slot_pbNext_clicked);
    connect(ui->cbxCodec, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RVLCompanyImportDialog::slot_cbxCodec_changed);

    RVLShared::setBusyCursor();
    fileText = readFromFile(this->fileName, m_codecName);
    fillPreview();
    RVLShared::restoreCursor();
    // The dialog is not shown yet: its boxes stand over the caller's window.
    if (fileText.isEmpty())
        RVLMessage::warning(parent, tr("Dateifehler"), tr("Die Datei konnte nicht geöffnet werden."));
    else
        warnIfEndedInsideQuotes(parent);
    showTooltips();
}

RVLCompanyImportDialog::~RVLCompanyImportDialog()
{
    delete ui;
}

QString RVLCompanyImportDialog::chooseFile(QWidget* parent)
{
    // "*asc" also offers files whose name just ends in asc; file names of
    // exports from Windows often come in upper case. The folder is not
    // remembered.
    return QFileDialog::getOpenFileName(
        parent, tr("Zu importierende Adressdatei auswählen"), RVLFileDialogHelper::documentsDirectory(),
        tr("Adressdateien (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN);;alle Dateien (*)"));
}

QString RVLCompanyImportDialog::readFromFile(const QString& fileName, const QString& codecName)
{
    // A named pipe or a device would never end; only a regular file is read.
    QFile file;
    if (!RVLFileOps::openRegularFile(file, fileName))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();

    QTextCodec* chosen = QTextCodec::codecForName(codecName.toLatin1());
    if (!chosen)
        chosen = QTextCodec::codecForName("UTF-8");
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, chosen);
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return initString(text);
}

QString RVLCompanyImportDialog::initString(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (result.isEmpty() || result.at(result.size() - 1) != LineFeed)
        result.append(LineFeed);
    return result;
}

QList<QStringList> RVLCompanyImportDialog::parse(const QString& text)
{
    QList<QStringList> result;
    QStringList record;
    QString field;
    bool quoted = false;
    // A field that holds nothing is still a field: an empty, not a null text.
    const auto endField = [&record, &field] {
        record.append(field.isNull() ? QString("") : field);
        field = QString();
    };

    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == Quote) {
                if (i + 1 < length && text.at(i + 1) == Quote) {
                    field.append(Quote);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        // The separator is tested before the quote, so that a quote chosen
        // as separator only separates.
        if (c == LineFeed) {
            endField();
            result.append(record);
            record.clear();
        } else if (c == m_separator) {
            endField();
        } else if (c == Quote) {
            quoted = true;
        } else {
            field.append(c);
        }
    }
    m_endedInsideQuotes = quoted;
    return result;
}

void RVLCompanyImportDialog::getAddressesRowsAndColumns(int& rows, int& columns) const
{
    rows = m_records.size();
    columns = 0;
    for (const QStringList& record : m_records)
        columns = qMax(columns, record.size());
}

void RVLCompanyImportDialog::setPreviewItems()
{
    QTableWidget* table = ui->tableWidgetPreview;
    for (int row = 0; row < m_records.size(); ++row) {
        const QStringList& record = m_records.at(row);
        for (int column = 0; column < record.size(); ++column) {
            auto* item = new QTableWidgetItem(record.at(column));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
}

void RVLCompanyImportDialog::updatePreviewData()
{
    RVLShared::setBusyCursor();
    fillPreview();
    RVLShared::restoreCursor();
}

void RVLCompanyImportDialog::fillPreview()
{
    m_records = parse(fileText);
    QTableWidget* table = ui->tableWidgetPreview;
    // Painting and sizing wait until every item is in place.
    table->setUpdatesEnabled(false);
    table->clear();
    table->setRowCount(0);
    int rows = 0;
    getAddressesRowsAndColumns(rows, m_columnCount);
    table->setRowCount(rows);
    table->setColumnCount(m_columnCount);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setPreviewItems();
    if (rows > 0)
        ui->spinBoxFirstRow->setRange(1, rows);
    else
        ui->spinBoxFirstRow->setRange(0, 0);
    // Narrow as it is, the box must show the highest line number whole.
    ui->spinBoxFirstRow->setMaximumWidth(qMax(SpinBoxWidth, ui->spinBoxFirstRow->sizeHint().width()));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setUpdatesEnabled(true);
}

void RVLCompanyImportDialog::warnIfEndedInsideQuotes(QWidget* parent)
{
    if (!m_endedInsideQuotes)
        return;
    const QString text = m_records.size() == 1
                             ? tr("Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurde 1 "
                                  "Datensatz gelesen; prüfen Sie die Vorschau.")
                             : tr("Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden %n "
                                  "Datensätze gelesen; prüfen Sie die Vorschau.",
                                  nullptr, m_records.size());
    RVLMessage::warning(parent, tr("Firmen-Import"), text);
}

void RVLCompanyImportDialog::showTooltips()
{
    const struct {
        QWidget* widget;
        int id;
    } tips[] = {
        {ui->gbxSeparator, 223}, {ui->leSeparator, 224},        {ui->rbComma, 225},  {ui->rbOther, 226},
        {ui->rbSemicolon, 227},  {ui->rbTabStop, 228},          {ui->cbxCodec, 229}, {ui->tableWidgetPreview, 230},
        {ui->pbCancel, 231},     {ui->pbNext, 232},
    };
    for (const auto& tip : tips)
        tip.widget->setToolTip(showToolTips ? RVLTooltips::self()->text(tip.id) : QString());
}

void RVLCompanyImportDialog::setSeparator(QChar separator)
{
    m_separator = separator;
    updatePreviewData();
}

void RVLCompanyImportDialog::slot_rbComma_clicked()
{
    ui->leSeparator->setEnabled(false);
    setSeparator(QLatin1Char(','));
}

void RVLCompanyImportDialog::slot_rbTabStop_clicked()
{
    ui->leSeparator->setEnabled(false);
    setSeparator(QLatin1Char('\t'));
}

void RVLCompanyImportDialog::slot_rbSemicolon_clicked()
{
    ui->leSeparator->setEnabled(false);
    setSeparator(QLatin1Char(';'));
}

void RVLCompanyImportDialog::slot_rbOther_clicked()
{
    ui->leSeparator->setEnabled(true);
    // An empty line edit keeps the separator chosen before.
    const QString typed = ui->leSeparator->text();
    setSeparator(typed.isEmpty() ? m_separator : typed.at(0));
}

void RVLCompanyImportDialog::slot_leSeparator_changed(const QString& separator)
{
    if (!separator.isEmpty())
        setSeparator(separator.at(0));
}

void RVLCompanyImportDialog::slot_cbxCodec_changed(int index)
{
    m_codecName = codecNameOfItem(index);
    fileText = readFromFile(fileName, m_codecName);
    updatePreviewData();
    if (fileText.isEmpty()) {
        RVLMessage::warning(this, tr("Dateifehler"), tr("Die Datei konnte nicht geöffnet werden."));
        reject();
        return;
    }
    warnIfEndedInsideQuotes(this);
}

void RVLCompanyImportDialog::slot_pbNext_clicked()
{
    const int firstLine = ui->spinBoxFirstRow->value();
    RVLCompanyImportFieldAssignDialog assign(project, m_records, m_columnCount, firstLine - 1, this);
    // There is no way back: the assignment ends the whole import, so this
    // dialog stays hidden and closes with its result.
    hide();
    done(assign.exec() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void RVLCompanyImportDialog::slot_pbCancel_clicked()
{
    reject();
}
