#include "masterdata/RVLMasterDataDialog.h"
#include "ui_RVLMasterDataDialog.h"

#include "masterdata/RVLCompanyImportSelectDialog.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFieldFocus.h"
#include "widgets/RVLFormFieldDelegate.h"
#include "widgets/RVLTableView.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QToolTip>

namespace {

const char* const GeometryKey = "MasterDataDialog/Geometry";
const int CompanyTableHelpText = 154;

} // namespace

RVLMasterDataDialog::RVLMasterDataDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLMasterDataDialogClass)
    , companyProxy(nullptr)
    , project(project)
    , companyModel(project->modelCompany())
{
    ui->setupUi(this);
    setEnabled(true);

    // Made after the form, so that the table goes before its model.
    companyProxy = new QSortFilterProxyModel(this);
    companyProxy->setSourceModel(companyModel);
    // A company must not jump away while its cells are edited.
    companyProxy->setDynamicSortFilter(false);
    RVLTableView* table = ui->tvCompanies;
    table->setModel(companyProxy);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setDragEnabled(false);
    table->setAcceptDrops(false);
    table->setDropIndicatorShown(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setCopyButtonVisible(false);
    table->installEventFilter(this);

    // The indicator first: switching sorting on sorts by it at once.
    if (companyModel)
        table->horizontalHeader()->setSortIndicator(companyModel->fieldIndex("pos"), Qt::AscendingOrder);
    table->setSortingEnabled(true);

    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty())
        RVLShared::restoreGeometryOnScreen(this, geometry);

    // OK writes before it accepts, so that a failed write keeps the dialog
    // open; every way out without OK reverts.
    connect(this, &QDialog::rejected, this, &RVLMasterDataDialog::actionRevert);
    connect(ui->pbImport, &QPushButton::clicked, this, &RVLMasterDataDialog::slotImportCompanyData);

    setupOutputFormatTab();
    connect(table, &RVLTableView::signalAddButtonClicked, this, &RVLMasterDataDialog::slotAddCompany);
    updateFormatExample();

    if (RVLSqlTableModel* header = project->modelRVL()) {
        mapper = new QDataWidgetMapper(this);
        mapper->setModel(header);
        // Texts reach the edits whole, however long, only edited ones are
        // written back, and an edit keeps the focus when the window loses it.
        mapper->setItemDelegate(new RVLFormFieldDelegate(this));
        mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
        const QList<ProjectText> texts = projectTexts();
        for (const ProjectText& text : texts)
            mapper->addMapping(text.edit, header->fieldIndex(text.column));
        mapper->setCurrentIndex(0);
        // Escape in these edits cancels as everywhere else: the dialog sees
        // the key before the edit does.
        for (const ProjectText& text : texts)
            text.edit->installEventFilter(this);
    }
    connect(RVLFieldFocus::of(ui->leHeaderLeft), &RVLFieldFocus::finished, this,
            &RVLMasterDataDialog::slotHeaderLeftEditingFinished);

    showTooltips();
}

RVLMasterDataDialog::~RVLMasterDataDialog()
{
    // The fields outlive this destructor by a moment; a leave they still
    // tell must not reach a dialog that is no longer one.
    disconnect(RVLFieldFocus::of(ui->leHeaderLeft), nullptr, this, nullptr);
    delete ui;
}

QList<RVLMasterDataDialog::ProjectText> RVLMasterDataDialog::projectTexts()
{
    return {{"projectname", ui->leProjectName, &projectname},
            {"headline_left", ui->leHeaderLeft, &headlineLeft},
            {"headline_center", ui->leHeaderCenter, &headlineCenter},
            {"headline_right", ui->leHeaderRight, &headlineRight},
            {"footer_left", ui->leFooterLeft, &footerLeft},
            {"footer_center", ui->leFooterCenter, &footerCenter},
            {"footer_right", ui->leFooterRight, &footerRight},
            {"projectnumber", ui->leProjectNumber, &projectnumber}};
}

void RVLMasterDataDialog::init()
{
    // Stored widths, else these shares of the table's width. A postcode of
    // five digits always shows whole; a longer one asks for room within
    // the postcode's share.
    QStringList postcodes;
    if (companyModel) {
        companyModel->fetch_all();
        for (int row = 0; row < companyModel->rowCount(); ++row)
            postcodes << companyModel->data(row, "plz", Qt::EditRole).toString();
    }
    const auto percent = RVLTableView::COLUMNWIDTH_PERCENT;
    ui->tvCompanies->showOnlyColumns({{"type", percent, 9},
                                     {"firstname", percent, 9},
                                     {"lastname", percent, 9},
                                     {"company", percent, 10},
                                     {"street", percent, 9},
                                     {"plz", percent, 9, QStringLiteral("00000"),
                                      ui->tvCompanies->widestSample(postcodes)},
                                     {"city", percent, 9},
                                     {"telephone", percent, 9},
                                     {"telefax", percent, 9},
                                     {"mobile", percent, 9},
                                     {"email", percent, 9}});

    if (RVLSqlTableModel* header = project->modelRVL()) {
        const QList<ProjectText> texts = projectTexts();
        for (const ProjectText& text : texts)
            *text.remembered = header->data(0, text.column, Qt::EditRole).toString();
    }
}

void RVLMasterDataDialog::activateTab(SettingsType type)
{
    switch (type) {
    case ProjectDataTab:
        ui->tabWidget->setCurrentWidget(ui->tabProjectdata);
        setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-projektdaten.ico"));
        break;
    case CompanyListTab:
        ui->tabWidget->setCurrentWidget(ui->tabCompanies);
        setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-firmenliste.ico"));
        break;
    default:
        ui->tabWidget->setCurrentWidget(ui->tabCompanyOutputFormat);
        setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-firmenliste.ico"));
        break;
    }
}

void RVLMasterDataDialog::showTooltips()
{
    const QList<QPair<QWidget*, int>> helpTexts = {
        {ui->leProjectName, 146},
        {ui->leProjectNumber, 147},
        {ui->leHeaderLeft, 148},
        {ui->leHeaderCenter, 149},
        {ui->leHeaderRight, 150},
        {ui->leFooterLeft, 151},
        {ui->leFooterCenter, 152},
        {ui->leFooterRight, 153},
        {ui->tvCompanies, CompanyTableHelpText},
        {ui->gbxCompaniesOutputFormat, 155},
        {ui->cbxCompaniesOutputFormatField1, 156},
        {ui->cbxCompaniesOutputFormatField2, 157},
        {ui->cbxCompaniesOutputFormatField3, 158},
        {ui->chbxCompaniesOutputFormatField2InBrackets, 159},
        {ui->chbxCompaniesOutputFormatField3InBrackets, 160},
        {ui->leCompaniesOutputFormatExample, 161},
        {ui->pbCompaniesOutputFormatDefaults, 162},
        {ui->pbImport, 163},
        {ui->pbOk, 164},
        {ui->pbCancel, 165},
    };
    for (const auto& help : helpTexts)
        help.first->setToolTip(showToolTips ? RVLTooltips::self()->text(help.second) : QString());
}

int RVLMasterDataDialog::exec()
{
    savedModifiedProject = modifiedProject;
    return QDialog::exec();
}

// ---------------------------------------------------------------------------
// OK and Cancel

void RVLMasterDataDialog::finishEditing()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    ui->tvCompanies->commitOpenEditor();
}

void RVLMasterDataDialog::on_pbOk_clicked()
{
    QCoreApplication::processEvents();
    finishEditing();
    const bool written = actionSubmit();
    if (!written)
        return;
    saveCompanyOutputFormatToSettings();
    storeCompanyColumnWidths();
    accept();
}

void RVLMasterDataDialog::on_pbCancel_clicked()
{
    reject();
}

void RVLMasterDataDialog::reject()
{
    finishEditing();
    restoreCompanyOutputFormatFromSettings();
    showCompanyOutputFormat();
    modifiedProject = savedModifiedProject;
    storeCompanyColumnWidths();
    QDialog::reject();
}

void RVLMasterDataDialog::storeCompanyColumnWidths()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    ui->tvCompanies->columnWidthsToSettings();
}

bool RVLMasterDataDialog::actionSubmit()
{
    RVLSqlTableModel* header = project->modelRVL();
    bool textChanged = false;
    bool nameChanged = false;
    if (header) {
        const QList<ProjectText> texts = projectTexts();
        for (const ProjectText& text : texts) {
            if (text.edit->text() == *text.remembered)
                continue;
            textChanged = true;
            if (qstrcmp(text.column, "projectname") == 0)
                nameChanged = true;
        }
        // Row 0 is the one the edits show and the main window's project
        // line reads: the header table's only row. A text nobody changed is
        // not written again.
        if (textChanged)
            header->setData(0, "project_data_modified", 1, Qt::EditRole);
        for (const ProjectText& text : texts) {
            if (text.edit->text() != *text.remembered)
                header->setData(0, text.column, text.edit->text(), Qt::EditRole);
        }
    }

    // All or nothing: a failed write would otherwise leave the companies
    // written and the texts not, or half of the companies; a refusal keeps
    // all of it pending.
    const int selectedCompany = selectedCompanyId();
    if (!RVLWriteUnit::submit(project, {companyModel, project->modelDeletedCompany(), header},
                              {this, "RVLMasterDataDialog", "actionSubmit", __LINE__,
                               tr("Die Projektdaten konnten nicht gespeichert werden.")})) {
        // The list was read again: sorted as its header shows.
        const QHeaderView* columns = ui->tvCompanies->horizontalHeader();
        companyProxy->sort(columns->sortIndicatorSection(), columns->sortIndicatorOrder());
        selectCompany(selectedCompany);
        return false;
    }

    if (project->modifiedCompanies || textChanged)
        modifiedProject = true;
    project->modifiedCompanies = false;
    if (nameChanged)
        mainWindowInterface()->updateProjectHeader();
    return true;
}

void RVLMasterDataDialog::actionRevert()
{
    for (RVLSqlTableModel* model : {companyModel, project->modelRVL(), project->modelDeletedCompany()}) {
        if (model)
            model->revertAll();
    }
    project->modifiedCompanies = false;
}

// ---------------------------------------------------------------------------
// Project data

void RVLMasterDataDialog::slotHeaderLeftEditingFinished()
{
    // Told when the user is done with the field (Return, or leaving it
    // within the dialog), not when the dialog merely lost the focus to
    // another window. The hint waits until the click that left the field
    // is done: OK or Cancel close the dialog, and then nobody is asked.
    RVLFieldFocus::askAfterClick(ui->leHeaderLeft, [this](bool ask) {
        if (!ask || ui->leHeaderLeft->text() == ui->leProjectName->text())
            return;
        RVLMessage::information(this, tr("Projektname"),
                                tr("Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren "
                                   "(empfohlen)!"));
    });
}

// ---------------------------------------------------------------------------
// Company list

void RVLMasterDataDialog::slotAddCompany()
{
    const int row = project->appendCompany("");
    if (row < 0 || !companyModel)
        return;
    const QModelIndex cell = companyProxy->mapFromSource(companyModel->index(row, "type"));
    ui->tvCompanies->setCurrentIndex(cell);
    ui->tvCompanies->scrollTo(cell);
    ui->tvCompanies->setFocus(Qt::OtherFocusReason);
    RVLProject::showDataProtectionMessage(this);
    project->modifiedCompanies = true;
}

void RVLMasterDataDialog::slotImportCompanyData()
{
    // The import writes through the shared company model, so whatever is
    // pending goes first; an import on top of edits that could not be
    // written would take them back with its own failure.
    finishEditing();
    if (!actionSubmit())
        return;
    {
        RVLCompanyImportSelectDialog chooser(project, this);
        chooser.exec();
    }
    // Neither the written edits nor the import can be taken back now.
    savedModifiedProject = modifiedProject;
}


int RVLMasterDataDialog::selectedCompanyId() const
{
    const QModelIndex current = ui->tvCompanies->currentIndex();
    if (!current.isValid() || !companyModel)
        return -1;
    const QModelIndex source = companyProxy->mapToSource(current);
    return companyModel->data(source.row(), "id", Qt::EditRole).toInt();
}

void RVLMasterDataDialog::selectCompany(int companyId)
{
    if (companyId < 0 || !companyModel)
        return;
    const QModelIndex source = companyModel->indexById(companyId, "type");
    if (!source.isValid())
        return;
    const QModelIndex cell = companyProxy->mapFromSource(source);
    // The list was read again; it stays where the user held it, not thrown
    // sideways to the company's first column.
    const RVLTableView::Place place = ui->tvCompanies->place();
    ui->tvCompanies->setCurrentIndex(cell);
    ui->tvCompanies->selectRow(cell.row());
    ui->tvCompanies->showPlace(place);
}

bool RVLMasterDataDialog::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == ui->tvCompanies) {
        if (event->type() == QEvent::Enter) {
            companyHelpShown = false;
            return true;
        }
        if (event->type() == QEvent::ToolTip) {
            if (!companyHelpShown && showToolTips) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   RVLTooltips::self()->text(CompanyTableHelpText), ui->tvCompanies);
                companyHelpShown = true;
            } else {
                QToolTip::hideText();
                event->ignore();
            }
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        const QList<ProjectText> texts = projectTexts();
        for (const ProjectText& text : texts) {
            if (obj == text.edit) {
                reject();
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, event);
}
