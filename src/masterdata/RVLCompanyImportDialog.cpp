#include "masterdata/RVLCompanyImportDialog.h"
#include "ui_RVLCompanyImportDialog.h"

#include "masterdata/RVLCompanyImportFieldAssignDialog.h"
#include "masterdata/RVLCompanyImportPreviewModel.h"
#include "masterdata/RVLCompanyImportWriter.h"
#include "project/RVLFileOps.h"
#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTextCodec>

#include <algorithm>
#include <new>

namespace {

const QChar Quote = QLatin1Char('"');
const QChar LineFeed = QLatin1Char('\n');
const int SpinBoxWidth = 40;
// The column widths are measured over the first records of the preview,
// at most this many cells in all.
const int MeasuredRows = 100;
const int MeasuredCells = 5000;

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
    , m_model(new RVLCompanyImportPreviewModel(this))
{
    ui->setupUi(this);
    ui->tableViewPreview->setModel(m_model);
    ui->rbComma->setChecked(true);
    // Before the connection, so that filling the box reads nothing.
    ui->cbxCodec->insertItem(0, "Apple");
    ui->cbxCodec->insertItem(1, "Windows");
    ui->cbxCodec->setEditable(false);
    ui->leSeparator->setEnabled(false);
    // It may tell that the preview is cut, and must not widen the dialog.
    ui->lblDataPreview->setWordWrap(true);

    connect(ui->rbComma, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbComma_clicked);
    connect(ui->rbTabStop, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbTabStop_clicked);
    connect(ui->rbSemicolon, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbSemicolon_clicked);
    connect(ui->rbOther, &QRadioButton::clicked, this, &RVLCompanyImportDialog::slot_rbOther_clicked);
    connect(ui->leSeparator, &QLineEdit::textEdited, this, &RVLCompanyImportDialog::slot_leSeparator_changed);
    connect(ui->pbCancel, &QPushButton::clicked, this, &RVLCompanyImportDialog::slot_pbCancel_clicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &RVLCompanyImportDialog::slot_pbNext_clicked);
    connect(ui->cbxCodec, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RVLCompanyImportDialog::slot_cbxCodec_changed);

    load(true);
    // The dialog is not shown yet: its boxes stand over the caller's window.
    m_fileAccepted = !tellRefusal(parent);
    if (m_fileAccepted)
        tellAboutQuotes(parent);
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
    m_fileTooLarge = false;
    // A named pipe or a device would never end; only a regular file is read.
    QFile file;
    if (!RVLFileOps::openRegularFile(file, fileName))
        return QString();
    const qint64 size = file.size();
    if (size > MaxFileBytes) {
        m_fileTooLarge = true;
        return QString();
    }
    // No more than the size checked, should the file grow meanwhile.
    const QByteArray bytes = file.read(size);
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

QList<QStringList> RVLCompanyImportDialog::parse(const QString& text, int keep)
{
    QList<QStringList> result;
    split(text, keep, [&result](Record& record) { result.append(record.fields()); });
    if (m_tooManyRecords)
        result.clear();
    return result;
}

void RVLCompanyImportDialog::split(const QString& text, int keep, const std::function<void(Record&)>& take)
{
    Record record;
    // Fields of the record being read, whether it is made or only counted.
    int fields = 0;
    int taken = 0;
    bool making = keep > 0;
    bool quoted = false;
    m_columnsCut = false;
    m_tooManyRecords = false;
    m_recordCount = 0;
    m_columnCount = 0;
    const auto endField = [this, &record, &fields, &making] {
        if (fields < MaxColumns) {
            if (making)
                record.endField();
            ++fields;
        } else {
            m_columnsCut = true;
        }
    };
    // Stretches of plain characters are taken whole, not one by one.
    const auto appendToField = [&record, &fields, &making](const QChar* characters, int count) {
        if (making && fields < MaxColumns)
            record.append(characters, qMin(count, MaxFieldLength - record.fieldLength()));
    };

    const QChar* characters = text.constData();
    const int length = text.size();
    int i = 0;
    while (i < length) {
        int end = i;
        if (quoted) {
            while (end < length && characters[end] != Quote)
                ++end;
            appendToField(characters + i, end - i);
            if (end == length)
                break;
            if (end + 1 < length && characters[end + 1] == Quote) {
                appendToField(&Quote, 1);
                i = end + 2;
            } else {
                quoted = false;
                i = end + 1;
            }
            continue;
        }
        while (end < length && characters[end] != LineFeed && characters[end] != m_separator
               && characters[end] != Quote)
            ++end;
        appendToField(characters + i, end - i);
        if (end == length)
            break;
        // The separator is tested before the quote, so that a quote chosen
        // as separator only separates.
        const QChar c = characters[end];
        if (c == LineFeed) {
            endField();
            if (m_recordCount == MaxRecords) {
                m_tooManyRecords = true;
                m_recordCount = 0;
                m_columnCount = 0;
                break;
            }
            ++m_recordCount;
            m_columnCount = qMax(m_columnCount, fields);
            if (making) {
                take(record);
                record.clear();
                making = ++taken < keep;
            }
            fields = 0;
        } else if (c == m_separator) {
            endField();
        } else {
            quoted = true;
        }
        i = end + 1;
    }
    m_endedInsideQuotes = quoted && !m_tooManyRecords;
}

void RVLCompanyImportDialog::getAddressesRowsAndColumns(int& rows, int& columns) const
{
    rows = m_recordCount;
    columns = m_columnCount;
}

QList<QStringList> RVLCompanyImportDialog::records()
{
    if (m_holdsNoRecords || m_tooManyRecords)
        return QList<QStringList>();
    return parse(fileText);
}

void RVLCompanyImportDialog::setPreviewItems()
{
    m_model->setRecords(m_records, m_columnCount);
    // Measured once, over the first records, rather than over every cell at
    // each layout pass: a file of a thousand columns opens about as fast as
    // one of ten, and the user may widen a column for a longer text.
    QTableView* view = ui->tableViewPreview;
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setResizeContentsPrecision(qBound(1, MeasuredCells / qMax(1, m_columnCount), MeasuredRows));
    view->resizeColumnsToContents();
}

void RVLCompanyImportDialog::updatePreviewData()
{
    load(false);
}

void RVLCompanyImportDialog::load(bool read)
{
    RVLShared::setBusyCursor();
    m_outOfMemory = false;
    try {
        if (read)
            readFile();
        fillPreview();
    } catch (const std::bad_alloc&) {
        // What was made of the file goes, and the preview is emptied, so
        // that telling the user needs little.
        m_records.clear();
        fileText = QString();
        m_holdsNoRecords = true;
        fillPreview();
        m_outOfMemory = true;
    }
    RVLShared::restoreCursor();
}

void RVLCompanyImportDialog::fillPreview()
{
    // The records of the last split go before the new ones are made; only
    // those the preview shows are made, the others counted.
    m_records.clear();
    m_model->setRecords(m_records, 0);
    if (m_holdsNoRecords) {
        m_columnsCut = false;
        m_tooManyRecords = false;
        m_endedInsideQuotes = false;
        m_recordCount = 0;
        m_columnCount = 0;
    } else {
        split(fileText, MaxPreviewRows, [this](Record& record) { m_records.append(std::move(record)); });
        if (m_tooManyRecords)
            m_records.clear();
    }
    int rows = 0;
    getAddressesRowsAndColumns(rows, m_columnCount);
    const int shownRows = m_records.size();
    setPreviewItems();
    if (rows > 0)
        ui->spinBoxFirstRow->setRange(1, rows);
    else
        ui->spinBoxFirstRow->setRange(0, 0);
    // Narrow as it is, the box must show the highest line number whole.
    ui->spinBoxFirstRow->setMaximumWidth(qMax(SpinBoxWidth, ui->spinBoxFirstRow->sizeHint().width()));

    QStringList cuts;
    if (shownRows < rows)
        cuts.append(tr("die ersten %1 von %2 Datensätzen").arg(shownRows).arg(rows));
    if (m_columnsCut)
        cuts.append(tr("die ersten %1 Felder jedes Datensatzes (nur diese können zugeordnet werden)").arg(MaxColumns));
    ui->lblDataPreview->setText(cuts.isEmpty() ? tr("Datenvorschau")
                                               : tr("Datenvorschau: %1").arg(cuts.join(QLatin1String("; "))));
}

void RVLCompanyImportDialog::readFile()
{
    fileText = readFromFile(fileName, m_codecName);
    // Nothing but blanks and line ends: no record, not one blank company.
    m_holdsNoRecords = std::all_of(fileText.cbegin(), fileText.cend(), [](QChar c) { return c.isSpace(); });
}

bool RVLCompanyImportDialog::tellRefusal(QWidget* parent)
{
    if (m_outOfMemory) {
        RVLCompanyImportWriter::reportOutOfMemory(parent, tr("Firmen-Import"));
        return true;
    }
    if (fileText.isEmpty()) {
        const QString text = m_fileTooLarge
                                 ? tr("Die Datei ist größer als %1 MB und wird nicht gelesen. Adressdateien sind "
                                      "viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.")
                                       .arg(MaxFileMegabytes)
                                 : tr("Die Datei konnte nicht geöffnet werden.");
        RVLMessage::warning(parent, tr("Dateifehler"), text);
        return true;
    }
    if (m_holdsNoRecords) {
        RVLMessage::warning(parent, tr("Firmen-Import"), tr("Die Datei enthält keine Datensätze."));
        return true;
    }
    if (m_tooManyRecords) {
        RVLMessage::warning(parent, tr("Dateifehler"),
                            tr("Die Datei enthält mehr als %1 Datensätze und wird nicht gelesen. Adressdateien "
                               "sind viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.")
                                .arg(QLocale().toString(MaxRecords)));
        return true;
    }
    if (m_endedInsideQuotes && m_recordCount == 0) {
        RVLMessage::warning(parent, tr("Firmen-Import"),
                            tr("Die Datei endet innerhalb eines Textes in Anführungszeichen und enthält keinen "
                               "vollständigen Datensatz."));
        return true;
    }
    return false;
}

void RVLCompanyImportDialog::tellAboutQuotes(QWidget* parent)
{
    if (!m_endedInsideQuotes)
        return;
    const QString text = m_recordCount == 1
                             ? tr("Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurde 1 "
                                  "Datensatz gelesen; prüfen Sie die Vorschau.")
                             : tr("Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden %n "
                                  "Datensätze gelesen; prüfen Sie die Vorschau.",
                                  nullptr, m_recordCount);
    RVLMessage::warning(parent, tr("Firmen-Import"), text);
}

void RVLCompanyImportDialog::showTooltips()
{
    const struct {
        QWidget* widget;
        int id;
    } tips[] = {
        {ui->gbxSeparator, 223}, {ui->leSeparator, 224},        {ui->rbComma, 225},  {ui->rbOther, 226},
        {ui->rbSemicolon, 227},  {ui->rbTabStop, 228},          {ui->cbxCodec, 229}, {ui->tableViewPreview, 230},
        {ui->pbCancel, 231},     {ui->pbNext, 232},
    };
    for (const auto& tip : tips)
        tip.widget->setToolTip(showToolTips ? RVLTooltips::self()->text(tip.id) : QString());
}

void RVLCompanyImportDialog::setSeparator(QChar separator)
{
    m_separator = separator;
    updatePreviewData();
    // Split otherwise, the text may give more records than are taken, or
    // memory may run out; a file refused already is not told again.
    if (m_fileAccepted && tellRefusal(this))
        reject();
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
    load(true);
    if (tellRefusal(this))
        reject();
    else
        tellAboutQuotes(this);
}

void RVLCompanyImportDialog::slot_pbNext_clicked()
{
    const int firstLine = ui->spinBoxFirstRow->value();
    // There is no way back: the assignment ends the whole import, so this
    // dialog stays hidden and closes with its result. It makes every record
    // now and lets the file text go, so that a large file is held once.
    RVLShared::setBusyCursor();
    QList<QStringList> records;
    bool made = true;
    try {
        records = this->records();
    } catch (const std::bad_alloc&) {
        made = false;
    }
    m_records.clear();
    m_model->setRecords(m_records, 0);
    fileText = QString();
    RVLShared::restoreCursor();
    if (!made) {
        RVLCompanyImportWriter::reportOutOfMemory(this, tr("Firmen-Import"));
        reject();
        return;
    }
    RVLCompanyImportFieldAssignDialog assign(project, std::move(records), m_columnCount, firstLine - 1, this);
    hide();
    done(assign.exec() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void RVLCompanyImportDialog::slot_pbCancel_clicked()
{
    reject();
}
