/*
 * Shows the stored completion lists of the current language as a sorted table of fields, with the
 * entries of the chosen field beside it. The settings are read into one info object per field;
 * edits to entries and on/off states stay in these objects and their entry models until OK writes
 * the changed fields back. Cancelling or closing asks before such edits are dropped. A reset to
 * the defaults is different: it writes to the settings at once and then rebuilds all models.
 */
#include "textaids/RVLCompleterDialog.h"

#include "ui_RVLCompleterDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"
#include "textaids/RVLCompleter.h"
#include "project/RVLCompleterDefaults.h"
#include "textaids/RVLCompleterDelegate.h"
#include "textaids/RVLCompleterInfo.h"
#include "textaids/RVLCompleterModel.h"
#include "textaids/RVLCompleterStringListModel.h"
#include "widgets/RVLOpenCellKeeper.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QToolTip>

namespace {

// Text numbers for RVLTooltips, named because both eventFilter() and showTooltips() need them.
const int HELP_FIELDS = 215;
const int HELP_VALUES = 220;

} // namespace

RVLCompleterDialog::RVLCompleterDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_RVLCompleterDialogClass)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ui->tvFields->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tvFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->lvValues->setResizeMode(QListView::Adjust);
    // These stay disabled until a field is chosen, as there is no entry model to act on before;
    // slotUpdateButtons() takes over from then on.
    ui->pbAddItem->setEnabled(false);
    ui->pbDeleteItem->setEnabled(false);
    ui->pbDeleteAllItems->setEnabled(false);

    connect(ui->pbAddItem, &QPushButton::clicked, this, &RVLCompleterDialog::slotAddItem);
    connect(ui->pbDeleteItem, &QPushButton::clicked, this, &RVLCompleterDialog::slotDeleteItem);
    connect(ui->pbDeleteAllItems, &QPushButton::clicked, this, &RVLCompleterDialog::slotDeleteAllItems);
    connect(ui->pbResetDefaults, &QPushButton::clicked, this, &RVLCompleterDialog::slotResetToDefaults);
    connect(ui->pbAllCompletersOn, &QPushButton::clicked, this, &RVLCompleterDialog::slotToggleAll);
    connect(ui->pbAllCompletersOff, &QPushButton::clicked, this, &RVLCompleterDialog::slotToggleAll);

    {
        QSettings settings;
        settings.beginGroup("CompleterDialog");
        RVLShared::restoreGeometryOnScreen(this, settings.value("Geometry").toByteArray());
        ui->tvFields->verticalHeader()->restoreState(settings.value("HeaderFieldsV").toByteArray());
    }

    initCompleters();

    // Must follow initCompleters(): the header has no sections before the model is set, and the
    // call for section 0 needs that section to exist.
    ui->tvFields->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tvFields->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    ui->lvValues->setItemDelegate(new RVLCompleterDelegate(ui->lvValues));
    // Scrolling the entries keeps an entry being edited open.
    new RVLOpenCellKeeper(ui->lvValues);
    ui->tvFields->installEventFilter(this);
    ui->lvValues->installEventFilter(this);
    showTooltips();
}

RVLCompleterDialog::~RVLCompleterDialog()
{
    // Runs after OK and Cancel alike, so the window layout is kept even when the edits are
    // discarded.
    QSettings settings;
    settings.beginGroup("CompleterDialog");
    settings.setValue("Geometry", saveGeometry());
    settings.setValue("HeaderFieldsV", ui->tvFields->verticalHeader()->saveState());
    delete ui;
}

// Builds the field table from the settings, at the start and again after a reset. Unsaved edits of
// a previous round are lost, since their models and infos are deleted here.
void RVLCompleterDialog::initCompleters()
{
    const QString group = RVLCompleterDefaults::languageGroup();

    // The entry models belong to the field model and go with it; so do the
    // infos of its fields.
    ui->lvValues->setModel(nullptr);
    ui->tvFields->setModel(nullptr);
    if (m_model) {
        // The list is fetched first because the model hands it out. The proxy goes before its
        // source model, and the infos last, when no model refers to them any longer.
        const QList<RVLCompleterInfo*> oldInfos = m_model->infos();
        delete m_proxy;
        delete m_model;
        qDeleteAll(oldInfos);
    }

    QList<RVLCompleterInfo*> infos;
    {
        QSettings settings;
        settings.beginGroup(group);
        // Fields lie two group levels down, table then column. childGroups() lists only the level
        // directly below the open group, so each beginGroup() needs its endGroup() before the next
        // name is tried.
        const QStringList tables = settings.childGroups();
        for (const QString& table : tables) {
            settings.beginGroup(table);
            const QStringList columns = settings.childGroups();
            for (const QString& column : columns) {
                settings.beginGroup(column);
                // A field without the key counts as enabled; save2Settings() writes lists without
                // it.
                const bool enabled = settings.value("Enabled", true).toBool();
                const QStringList values = RVLCompleter::readValues(settings);
                // "Simple" is the group name save2Settings() uses for a field without a column
                // name.
                infos.append(new RVLCompleterInfo(table, column, enabled, column == "Simple", values, this));
                settings.endGroup();
            }
            settings.endGroup();
        }
    }

    m_model = new RVLCompleterModel(infos, this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(RVLCompleterModel::TableRole);
    // setModel() gives the view a new selection model and leaves the old one to the caller. The
    // connection below must therefore be made after it, or it would hang on the deleted object.
    QItemSelectionModel* oldSelection = ui->tvFields->selectionModel();
    ui->tvFields->setModel(m_proxy);
    delete oldSelection;
    ui->tvFields->resizeColumnToContents(1);
    ui->tvFields->sortByColumn(0, Qt::AscendingOrder);
    connect(ui->tvFields->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RVLCompleterDialog::slotActivateFields4Table);
}

void RVLCompleterDialog::slotActivateFields4Table(const QModelIndex& idx)
{
    if (!m_model || !m_proxy)
        return;
    // The index counts rows in sorted order, while the infos are in reading order, so it has to be
    // mapped back first.
    RVLCompleterInfo* info = m_model->completerInfo(m_proxy->mapToSource(idx).row());
    if (!info)
        return;
    // Built on the first visit and kept in the info, so edits survive a switch to another field
    // and back. A field that was not visited has no entry model and so no changed list to save.
    if (!info->entryModel)
        info->entryModel = new RVLCompleterStringListModel(info->values, m_model);
    ui->lvValues->setModel(info->entryModel);
    // A new entry model brings a new selection model, which needs its own connection. Moving
    // between columns of the same field sets the same model again and keeps the selection model;
    // the unique connection avoids a second call per change then.
    connect(ui->lvValues->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RVLCompleterDialog::slotUpdateButtons, Qt::UniqueConnection);
    // Called directly because setting a model does not report a current entry.
    slotUpdateButtons();
}

void RVLCompleterDialog::slotUpdateButtons()
{
    const bool hasModel = ui->lvValues->model() != nullptr;
    const bool hasCurrent = hasModel && ui->lvValues->currentIndex().isValid();
    ui->pbAddItem->setEnabled(hasModel);
    ui->pbDeleteItem->setEnabled(hasCurrent);
    ui->pbDeleteAllItems->setEnabled(hasCurrent);
}

void RVLCompleterDialog::slotAddItem()
{
    auto* entries = qobject_cast<RVLCompleterStringListModel*>(ui->lvValues->model());
    if (!entries)
        return;
    const QModelIndex current = ui->lvValues->currentIndex();
    // The new entry goes below the current one: with row 2 current it becomes row 3. Without a
    // current entry it goes to the end, which is row 0 in an empty list.
    const int row = current.isValid() ? current.row() + 1 : entries->rowCount();
    entries->insertRows(row, 1);
    const QModelIndex added = entries->index(row, 0);
    entries->setData(added, tr("<Neuer Eintrag>"), Qt::EditRole);
    ui->lvValues->setCurrentIndex(added);
    ui->lvValues->edit(added);
    entries->changed = true;
}

void RVLCompleterDialog::slotDeleteItem()
{
    auto* entries = qobject_cast<RVLCompleterStringListModel*>(ui->lvValues->model());
    const QModelIndex current = ui->lvValues->currentIndex();
    if (!entries || !current.isValid())
        return;
    entries->removeRow(current.row());
    entries->changed = true;
}

void RVLCompleterDialog::slotDeleteAllItems()
{
    auto* entries = qobject_cast<RVLCompleterStringListModel*>(ui->lvValues->model());
    if (!entries)
        return;
    entries->removeRows(0, entries->rowCount());
    entries->changed = true;
}

void RVLCompleterDialog::slotToggleAll()
{
    // Both buttons share this slot; the sender decides, and anything but the "on" button switches
    // off.
    if (m_model)
        m_model->toggleAllCompleters(sender() == ui->pbAllCompletersOn);
}

// Connected by setupUi() through its name, so renaming the button or the slot cuts the link.
void RVLCompleterDialog::on_pbOk_clicked()
{
    const QString group = RVLCompleterDefaults::languageGroup();
    if (m_model) {
        QSettings settings;
        const QList<RVLCompleterInfo*> infos = m_model->infos();
        for (RVLCompleterInfo* info : infos) {
            const bool listChanged = info->entryModel && info->entryModel->changed;
            // Untouched fields are skipped, so what completers stored for them while the dialog
            // was open is not overwritten with the older copy.
            if (!info->modified && !listChanged)
                continue;
            settings.beginGroup(group);
            settings.beginGroup(info->table);
            settings.beginGroup(info->column);
            if (info->modified)
                settings.setValue("Enabled", info->enabled);
            if (listChanged) {
                info->setStrings(info->entryModel->stringList());
                RVLCompleter::writeValues(settings, info->values);
            }
            // The same settings object serves the next field, so all three groups must be closed,
            // or its path would be nested below this one.
            settings.endGroup();
            settings.endGroup();
            settings.endGroup();
        }
    }
    accept();
}

void RVLCompleterDialog::on_pbCancel_clicked()
{
    reject();
}

// Cancel and the Escape key both end here, so the question about unsaved edits covers both.
void RVLCompleterDialog::reject()
{
    if (allowClose())
        QDialog::reject();
}

// True when nothing was changed or the user agrees to lose the changes; an on/off change counts as
// much as an edited list.
bool RVLCompleterDialog::allowClose()
{
    bool changes = false;
    if (m_model) {
        const QList<RVLCompleterInfo*> infos = m_model->infos();
        for (const RVLCompleterInfo* info : infos)
            changes = changes || info->modified || (info->entryModel && info->entryModel->changed);
    }
    if (!changes)
        return true;
    return RVLMessage::question(this, tr("Änderungen verwerfen"), tr("Sollen die Änderungen verworfen werden?"),
                                QMessageBox::Ok | QMessageBox::Abort)
           == QMessageBox::Ok;
}

// Decides without the base class, whose own close handling goes through reject() and would ask a
// second time.
void RVLCompleterDialog::closeEvent(QCloseEvent* event)
{
    if (allowClose())
        event->accept();
    else
        event->ignore();
}

void RVLCompleterDialog::slotResetToDefaults()
{
    const QMessageBox::StandardButton answer = RVLMessage::question(
        nullptr, tr("Alle Completer zurücksetzen"),
        tr("Alle Completer werden auf den Auslieferungszustand zurückgesetzt.\nAlle eingegebenen Textvorschläge "
           "werden dabei gelöscht!"),
        QMessageBox::Ok | QMessageBox::Abort, QMessageBox::Abort);
    if (answer != QMessageBox::Ok)
        return;
    // Takes effect in the settings immediately; a later Cancel does not bring the old lists back.
    resetToDefaults(false);
    initCompleters();
    slotUpdateButtons();
}

// With onlyIfMissing, an existing group for the language, whatever it holds, leaves everything as
// it is. Otherwise the four default lists replace it.
void RVLCompleterDialog::resetToDefaults(bool onlyIfMissing)
{
    const QString group = RVLCompleterDefaults::languageGroup();
    {
        QSettings settings;
        if (onlyIfMissing && settings.childGroups().contains(group))
            return;
        // Removes all fields of this language, including those without defaults below, and their
        // "Enabled" keys, so the defaults come back switched on. Other languages keep their lists.
        settings.remove(group);
        settings.setValue("init", 1);
    }
    // The room field keeps its list as "Raumname", the name under which the
    // defect editor's room field and the project's first seeding find it.
    const QString table = tr("Mängel");
    save2Settings(table, tr("Raumname"), RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_ROOMS));
    save2Settings(table, tr("Raumbuch-Nr."),
                  RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_ROOMBOOK_NUMBERS));
    save2Settings(table, tr("Typ"), RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_DEFECT_TYPES));
    save2Settings(table, tr("Priorität"), RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_PRIORITIES));
}

void RVLCompleterDialog::save2Settings(const QString& table, const QString& column, const QStringList& values)
{
    QSettings settings;
    settings.beginGroup(RVLCompleterDefaults::languageGroup());
    settings.beginGroup(table);
    // An empty column still needs a group of its own, because initCompleters() looks for lists
    // only in the groups below a table.
    settings.beginGroup(column.isEmpty() ? QString("Simple") : column);
    RVLCompleter::writeValues(settings, values);
}

bool RVLCompleterDialog::eventFilter(QObject* watched, QEvent* event)
{
    bool* shown = nullptr;
    int number = 0;
    if (watched == ui->tvFields) {
        shown = &m_fieldsHelpShown;
        number = HELP_FIELDS;
    } else if (watched == ui->lvValues) {
        shown = &m_valuesHelpShown;
        number = HELP_VALUES;
    }
    if (!shown)
        return QDialog::eventFilter(watched, event);

    // Entering the view arms its help text again. The first tool tip request then shows it, and
    // further requests hide it until the pointer leaves and comes back.
    if (event->type() == QEvent::Enter) {
        *shown = false;
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        if (!*shown && showToolTips) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(number));
            *shown = true;
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // Consumed in both cases, so the view does not show the tool tip set by showTooltips() on
        // top of this handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RVLCompleterDialog::showTooltips()
{
    const QList<QPair<int, QWidget*>> widgets = {
        {213, ui->pbAllCompletersOn}, {214, ui->pbAllCompletersOff}, {HELP_FIELDS, ui->tvFields},
        {216, ui->pbAddItem},         {217, ui->pbDeleteItem},       {218, ui->pbDeleteAllItems},
        {219, ui->pbResetDefaults},   {HELP_VALUES, ui->lvValues},   {221, ui->pbOk},
        {222, ui->pbCancel}};
    // With tool tips switched off, the empty text clears whatever the form had set.
    for (const auto& widget : widgets)
        widget.second->setToolTip(showToolTips ? RVLTooltips::self()->text(widget.first) : QString());
}
