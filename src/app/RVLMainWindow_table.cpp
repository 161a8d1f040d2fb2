// The defect table of the main window: its two formats with their columns
// and widths, the width of the plan view beside it, adding, copying and
// deleting defects, and keeping the selected defect across sorting, saving
// and import.

#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "defects/RVLDefectEditor.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLCompleterDefaults.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "ui_RVLMainWindow.h"
#include "widgets/RVLTableView.h"

#include <QDate>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSqlRecord>

#include <cmath>

namespace {

struct ColumnRule {
    const char* column;
    RVLTableView::COLUMNWIDTH_TYPE type;
    int value;
};

const QList<ColumnRule>& longRules()
{
    static const QList<ColumnRule> rules = {
        {"number", RVLTableView::COLUMNWIDTH_FIXED, 40},
        {"description", RVLTableView::COLUMNWIDTH_FIXED, 120},
        {"company_id", RVLTableView::COLUMNWIDTH_FIXED, 100},
        {"type", RVLTableView::COLUMNWIDTH_FIXED, 60},
        {"user_id", RVLTableView::COLUMNWIDTH_FIXED, 75},
        {"creation_date", RVLTableView::COLUMNWIDTH_FIXED, 75},
        {"roomname", RVLTableView::COLUMNWIDTH_FIXED, 50},
        {"roombook_number", RVLTableView::COLUMNWIDTH_FIXED, 90},
        {"plan_info_id", RVLTableView::COLUMNWIDTH_FIXED, 70},
        {"image_cnt", RVLTableView::COLUMNWIDTH_FIXED, 40},
        {"correction_instruction", RVLTableView::COLUMNWIDTH_FIXED, 140},
        {"priority", RVLTableView::COLUMNWIDTH_FIXED, 80},
        {"correction_date", RVLTableView::COLUMNWIDTH_FIXED, 80},
        {"deadline_1", RVLTableView::COLUMNWIDTH_FIXED, 80},
        {"deadline_2", RVLTableView::COLUMNWIDTH_FIXED, 80},
        {"status_id", RVLTableView::COLUMNWIDTH_FIXED, 100},
        {"reduction", RVLTableView::COLUMNWIDTH_FIXED, 80},
    };
    return rules;
}

const QList<ColumnRule>& shortRules()
{
    static const QList<ColumnRule> rules = {
        {"number", RVLTableView::COLUMNWIDTH_FIXED, 40},
        // The room shares the free width as well: a narrow window squeezes
        // it down to its header before the table scrolls, a wide one gives
        // it room for longer names.
        {"description", RVLTableView::COLUMNWIDTH_PERCENT, 55},
        {"company_id", RVLTableView::COLUMNWIDTH_PERCENT, 30},
        {"roomname", RVLTableView::COLUMNWIDTH_PERCENT, 15},
        {"priority", RVLTableView::COLUMNWIDTH_FIXED, 75},
        {"correction_date", RVLTableView::COLUMNWIDTH_FIXED, 70},
        {"status_id", RVLTableView::COLUMNWIDTH_FIXED, 80},
    };
    return rules;
}

const QStringList& longColumns()
{
    static const QStringList columns = {"number",        "description",     "company_id",   "type",
                                        "user_id",       "creation_date",   "roomname",     "roombook_number",
                                        "plan_info_id",  "image_cnt",       "correction_instruction",
                                        "priority",      "correction_date", "deadline_1",   "deadline_2",
                                        "status_id"};
    return columns;
}

const QStringList& shortColumns()
{
    static const QStringList columns = {"number",   "description",     "company_id", "roomname",
                                        "priority", "correction_date", "status_id"};
    return columns;
}

// The fields a copied defect takes over, in the order they are copied.
const QStringList& copiedFields()
{
    static const QStringList fields = {"description",     "company_id", "type",       "user_id",
                                       "roomname",        "roombook_number", "correction_instruction",
                                       "priority",        "reduction",  "creation_date", "correction_date",
                                       "deadline_1",      "deadline_2", "deadline_3", "status_id"};
    return fields;
}

// The values only: an edit taken back leaves the fields' flags changed.
bool sameValues(const QSqlRecord& a, const QSqlRecord& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (a.value(i) != b.value(i) || a.isNull(i) != b.isNull(i))
            return false;
    }
    return true;
}

} // namespace

int RVLMainWindow::planViewWidth() const
{
    const int w = width() - 24;
    return int(w * (m_defectTableFormat == 2 ? 0.15 : 0.5));
}

void RVLMainWindow::setDefectTableViewWidth()
{
    const int w = planViewWidth();
    ui->gvPlan->setMinimumWidth(w);
    ui->gvPlan->setMaximumWidth(w);
    ui->gvPlan->fitInView(m_planScene.sceneRect(), Qt::KeepAspectRatio);
    ui->gvPlan->zoomFactor = 1.0;
}

void RVLMainWindow::resizeMainWindow()
{
    const int w = planViewWidth();
    ui->gvPlan->setMinimumWidth(w);
    ui->gvPlan->setMaximumWidth(w);
    fitLabelInPlanView();
}

void RVLMainWindow::resizeEvent(QResizeEvent* event)
{
    // A zoomed-in plan keeps its zoom; a fitted one is fitted again.
    if (!m_planPixmap.isNull() && !ui->gvPlan->horizontalScrollBar()->isVisible()
        && !ui->gvPlan->verticalScrollBar()->isVisible()) {
        ui->gvPlan->fitInView(m_planScene.itemsBoundingRect(), Qt::KeepAspectRatio);
        ui->gvPlan->zoomFactor = 1.0;
    }
    QMainWindow::resizeEvent(event);
    resizeMainWindow();
}

void RVLMainWindow::hideDefectTableColumns()
{
    // The chosen defect stays chosen, in a column the new format shows.
    m_defectTableView->setShownColumns(m_defectTableFormat == 2 ? longColumns() : shortColumns());
    m_defectTableView->viewport()->update();
}

QString RVLMainWindow::defectColumnSample(const QString& column) const
{
    // What the column shows at its widest: the rules' pixels were chosen
    // for another platform's font, these texts hold at every font.
    static const QStringList dates = {"creation_date", "correction_date", "deadline_1", "deadline_2"};
    if (column == QLatin1String("number")) {
        // A defect's number is its id, with four digits at least.
        const RVLSqlTableModel* defects = m_project->modelDefect();
        const int digits = defects ? QString::number(defects->last_id()).size() : 0;
        return QString(qMax(4, digits), QChar('0'));
    }
    if (dates.contains(column))
        return RVLProject::date2String(QDate(2000, 12, 28));
    if (column == QLatin1String("image_cnt"))
        return QStringLiteral("000");
    if (column == QLatin1String("user_id"))
        return QStringLiteral("WW");
    if (column == QLatin1String("roombook_number"))
        return QStringLiteral("UG-001");
    QStringList texts;
    if (column == QLatin1String("priority")) {
        // The delivered priorities of the language, and the German ones a
        // project begun in German keeps.
        texts << QStringLiteral("Niedrig") << RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_PRIORITIES);
    } else if (column == QLatin1String("company_id")) {
        // The companies share the free width with the descriptions; both
        // lists show every status name whole.
        if (RVLSqlTableModel* companies = m_project->modelCompany()) {
            companies->fetch_all();
            for (int row = 0; row < companies->rowCount(); ++row)
                texts << RVLShared::getCompanyFormat(companies, row, "  ").left(RVLTableView::MeasuredSampleLength);
        }
    } else if (column == QLatin1String("status_id")) {
        if (RVLSqlTableModel* statuses = m_project->modelStatus()) {
            statuses->fetch_all();
            for (int row = 0; row < statuses->rowCount(); ++row)
                texts << statuses->data(row, "status", Qt::EditRole).toString();
        }
    }
    return texts.isEmpty() ? QString() : m_defectTableView->widestSample(texts);
}

void RVLMainWindow::declareDefectColumnRules()
{
    // A sharing column (the company in the short list) grows towards its
    // widest value within its part; a fixed one shows its sample whole.
    for (const ColumnRule& rule : m_defectTableFormat == 2 ? longRules() : shortRules()) {
        const QString sample = defectColumnSample(rule.column);
        if (rule.type == RVLTableView::COLUMNWIDTH_PERCENT)
            m_defectTableView->setDefaultColumnWidth(rule.column, rule.type, rule.value, QString(), sample);
        else
            m_defectTableView->setDefaultColumnWidth(rule.column, rule.type, rule.value, sample);
    }
}

void RVLMainWindow::setDefectTableDefaultColumnWidths()
{
    if (m_defectTableView->userWidthsStored())
        return;
    declareDefectColumnRules();
    m_defectTableView->applyRulesAtNextPaint();
}

void RVLMainWindow::resizeDefectColumnWidths()
{
    if (m_defectTableView->settingsKey4ColumnWidths().isEmpty())
        return;
    // The columns the user dragged keep his widths, the others follow the
    // rules, at this and every later width of the table. No column is left
    // to the header's stretch, which would give it all the room of a wider
    // window.
    declareDefectColumnRules();
    if (!m_defectTableView->fitStoredUserWidths())
        m_defectTableView->setCurrentWidthsFromBuffer();
}

void RVLMainWindow::on_pbDefectTableDisplayFormat_clicked()
{
    m_defectTableView->columnWidthsToSettings();
    if (m_defectTableFormat == 2) {
        m_defectTableFormat = 1;
        ui->pbDefectTableDisplayFormat->setText(tr("Alle Spalten einblenden"));
    } else {
        m_defectTableFormat = 2;
        ui->pbDefectTableDisplayFormat->setText(tr("Spalten ausblenden"));
    }
    setDefectTableViewWidth();
    hideDefectTableColumns();
    applyStoredOrDefaultColumnWidths();
    fitLabelInPlanView();
    QSettings().setValue("TableView/Defect/DefectTableFormat", m_defectTableFormat);
}

void RVLMainWindow::applyStoredOrDefaultColumnWidths()
{
    if (!m_defectTableView->userWidthsStored()) {
        setDefectTableDefaultColumnWidths();
    } else if (m_defectTableFormat == 1) {
        resizeDefectColumnWidths();
    } else {
        declareDefectColumnRules();
        m_defectTableView->columnWidthsFromSettings();
    }
}

bool RVLMainWindow::selectNewDefect(int id)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!RVLShared::submitChecked(model, this, "RVLMainWindow", __func__, __LINE__)) {
        model->revertAll();
        return false;
    }
    m_defectTableView->setCurrentRow(model->rowById(id));
    if (m_defectTableView->currentIndex().isValid())
        m_defectTableView->scrollTo(m_defectTableView->currentIndex(), QAbstractItemView::PositionAtCenter);
    return true;
}

bool RVLMainWindow::modifiedBeforeNewDefect() const
{
    // The table's own request has already marked the project.
    return sender() == m_defectTableView ? m_defectTableView->modifiedBeforeRowRequest : modifiedProject;
}

void RVLMainWindow::slotDefectTableAddButtonClicked()
{
    const bool modifiedBefore = modifiedBeforeNewDefect();
    RVLSqlTableModel* model = m_project->modelDefect();
    const QModelIndex previous = m_defectTableView->currentIndex();
    const int previousId = model && previous.isValid() ? model->data(previous.row(), "id", Qt::EditRole).toInt() : -1;
    const int row = model ? m_project->appendDefect() : -1;
    if (row < 0) {
        modifiedProject = modifiedBefore;
        return;
    }
    const int id = model->data(row, "id", Qt::EditRole).toInt();
    if (!selectNewDefect(id)) {
        modifiedProject = modifiedBefore;
        return;
    }
    const QSqlRecord added = model->record(model->rowById(id));

    // While the editor runs the flag tells whether anything else was
    // stored (a company made on the spot, photos added and removed again).
    modifiedProject = modifiedBefore;
    slotOpenDefectEditor(m_defectTableView->currentIndex());

    // A defect that the editor left as the add made it was not wanted: it
    // goes again, and with it the mark the add set.
    const int now = model->rowById(id);
    if (m_defectEditorResult == QDialog::Rejected && now >= 0 && sameValues(model->record(now), added)) {
        if (model->removeRows(now, 1)
            && RVLShared::submitChecked(model, this, "RVLMainWindow", __func__, __LINE__)) {
            if (previousId >= 0)
                m_defectTableView->setCurrentRow(model->rowById(previousId));
            slotDefectTableDeleteButtonClicked();
            return;
        }
        // The file keeps the defect, and so does the table.
        model->revertAll();
    }
    modifiedProject = true;
}

void RVLMainWindow::slotDefectTableCopyButtonClicked()
{
    const bool modifiedBefore = modifiedBeforeNewDefect();
    RVLSqlTableModel* model = m_project->modelDefect();
    const int source = m_defectTableView->currentIndex().row();
    const int row = model && source >= 0 ? m_project->appendDefect() : -1;
    if (row < 0) {
        modifiedProject = modifiedBefore;
        return;
    }
    for (const QString& field : copiedFields())
        model->setData(row, field, model->data(source, field, Qt::EditRole), Qt::EditRole);
    const int id = model->data(row, "id", Qt::EditRole).toInt();
    // Refused, the copy is gone, and with it the mark it set.
    if (!selectNewDefect(id)) {
        modifiedProject = modifiedBefore;
        return;
    }
    modifiedProject = true;
    slotOpenDefectEditor(m_defectTableView->currentIndex());
}

void RVLMainWindow::slotDefectTableDeleteButtonClicked()
{
    QAbstractItemModel* model = m_defectTableView->model();
    if (model && model->rowCount() > 0) {
        m_defectTableView->setCopyButtonVisible(true);
        return;
    }
    m_defectTableView->setCopyButtonVisible(false);
    showNoPlanLabel();
}

void RVLMainWindow::slotOpenDefectEditor(QModelIndex modelIndex)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model)
        return;
    const int id = model->data(modelIndex.row(), "id", Qt::EditRole).toInt();
    {
        // The editor and its plan editor draw into the plan scene.
        ++m_planSceneLent;
        RVLDefectEditor editor(modelIndex, m_project, model, &m_planScene, id, this);
        m_defectEditorResult = editor.exec();
        --m_planSceneLent;
    }
    forgetBuiltPlan();
    // The defect is selected again, wherever sorting put it.
    m_defectTableView->updateGeometry();
    m_defectTableView->setCurrentRow(model->rowById(id));
    if (m_defectTableView->currentIndex().isValid())
        m_defectTableView->scrollTo(m_defectTableView->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void RVLMainWindow::defectRowChanged(QModelIndex current, QModelIndex previous)
{
    Q_UNUSED(previous)
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model || !current.isValid())
        return;
    // Clicking through the defects of one plan is what users do most.
    if (!showDefectOnBuiltPlan(current.row()))
        planChanged(current.row());
    m_defectTableView->setCopyButtonVisible(m_defectTableView->model()->rowCount() > 0);
}

void RVLMainWindow::reselectDefect(int id, const RVLTableView::Place& place)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model || id < 0)
        return;
    const QModelIndex index = model->indexById(id, "id");
    m_defectTableView->setCurrentIndex(index);
    m_defectTableView->selectRow(index.row());
    // The table does not scroll to a cell of a hidden column: the row is
    // brought into view at the height where the user had it.
    m_defectTableView->showPlace(place);
}

QStringList RVLMainWindow::chosenDefectToKeep() const
{
    RVLSqlTableModel* model = m_project->modelDefect();
    const QModelIndex current = m_defectTableView->currentIndex();
    if (!model || !current.isValid())
        return {};
    const RVLTableView::Place place = m_defectTableView->place();
    return {model->data(current.row(), "id", Qt::EditRole).toString(), QString::number(place.sideways),
            QString::number(place.atRightEnd ? 1 : 0), QString::number(place.down), QString::number(place.currentTop)};
}

void RVLMainWindow::showKeptDefect(const QStringList& kept)
{
    // A defect the close before the restart discarded is gone: the table
    // stays as the open left it, as after every open.
    RVLSqlTableModel* model = m_project->modelDefect();
    if (kept.size() != 5 || !model || model->rowById(kept.at(0).toInt()) < 0)
        return;
    RVLTableView::Place place;
    place.seen = true;
    place.sideways = kept.at(1).toInt();
    place.atRightEnd = kept.at(2).toInt() == 1;
    place.down = kept.at(3).toInt();
    place.current = true;
    place.currentTop = kept.at(4).toInt();
    reselectDefect(kept.at(0).toInt(), place);
}

void RVLMainWindow::storeDefectTableViewSelectionById()
{
    m_storedDefectId = -1;
    m_storedPlace = m_defectTableView->place();
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model || !m_defectTableView->selectionModel())
        return;
    const QModelIndex current = m_defectTableView->currentIndex();
    if (current.isValid())
        m_storedDefectId = model->data(current.row(), "id", Qt::EditRole).toInt();
}

void RVLMainWindow::resetDefectTableViewSelectionById()
{
    reselectDefect(m_storedDefectId, m_storedPlace);
}

QTableView* RVLMainWindow::defectTableView()
{
    return m_defectTableView;
}

void RVLMainWindow::defectTableModelAttached()
{
    // The widths stay as the user left them; only the rules come back, with
    // what the import brought (a longer status name) kept whole.
    declareDefectColumnRules();
    m_defectTableView->fitColumns();
    connectDefectTableSelection();
}

void RVLMainWindow::connectDefectTableSelection()
{
    // Unique: a table given back its selection model after an import is
    // still connected, and the plan must not be drawn twice per change.
    if (QItemSelectionModel* selection = m_defectTableView->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, &RVLMainWindow::defectRowChanged,
                Qt::UniqueConnection);
}
