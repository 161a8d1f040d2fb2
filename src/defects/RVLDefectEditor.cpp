#include "defects/RVLDefectEditor.h"
// The form's completing line edits need the completer type complete.
#include "textaids/RVLCompleter.h"
#include "ui_RVLDefectEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFormFieldDelegate.h"
#include "widgets/RVLStoredTextValidator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QToolTip>

namespace {

const char* const GeometryKey = "DefectDialog/Geometry";
const int UserIdHelpText = 52;

QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// A list box of names the user chose (companies, plans, statuses) is as
// wide as the form makes it, not as its longest entry: one company of 128
// characters would otherwise widen the whole editor, and the stored size
// with it. The open list is as wide as its entries, so it shows whole names.
//
// Projects hold thousands of companies: each entry is measured once, when
// it comes into the list, and the widest so far is kept. Only a removal or
// a reset measures the remaining entries again.
class PopupWidth : public QObject
{
public:
    PopupWidth(QComboBox* list, int characters)
        : QObject(list)
        , m_list(list)
    {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(characters);
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { widen(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    widen(topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PopupWidth::measureAll);
        connect(model, &QAbstractItemModel::modelReset, this, &PopupWidth::measureAll);
    }

private:
    void measureAll()
    {
        m_widest = 0;
        widen(0, m_list->count() - 1);
    }

    void widen(int first, int last)
    {
        QAbstractItemView* view = m_list->view();
        const QFontMetrics metrics(view->font());
        // An entry's text, its icon and the margins of the entry and of
        // the list around it.
        const int iconWidth = m_list->iconSize().width() + metrics.averageCharWidth();
        for (int i = qMax(0, first); i <= last && i < m_list->count(); ++i) {
            const int icon = m_list->itemIcon(i).isNull() ? 0 : iconWidth;
            m_widest = qMax(m_widest, metrics.horizontalAdvance(m_list->itemText(i)) + icon);
        }
        const int margins = 4 * metrics.averageCharWidth() + 2 * view->frameWidth();
        const int scrollBar = view->verticalScrollBar()->sizeHint().width();
        view->setMinimumWidth(m_widest + margins + scrollBar);
    }

    QComboBox* m_list;
    int m_widest = 0;
};

// Puts entries (text and item data) at the end of a list in one step, so
// that the list and its open list take them in at once, not one by one.
void appendEntries(QComboBox* list, const QVector<QPair<QString, QVariant>>& entries)
{
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    if (!model) {
        for (const auto& entry : entries)
            list->addItem(entry.first, entry.second);
        return;
    }
    QList<QStandardItem*> items;
    items.reserve(entries.size());
    for (const auto& entry : entries) {
        auto* item = new QStandardItem(entry.first);
        item->setData(entry.second, Qt::UserRole);
        items.append(item);
    }
    model->invisibleRootItem()->appendRows(items);
}

// The author field is sized for the two initials the user types, but a
// site journal brings whole names: for one of those the field widens to
// show it whole, with room for the suggestion button of the focused field,
// as far as its row has room: the row's spare room goes to the field first,
// up to that width. It is never narrower than the form makes it.
void widenToStoredText(QLineEdit* edit, QBoxLayout* row)
{
    if (RVLStoredTextValidator::typedLimitsAdmit(edit, edit->text()))
        return;
    edit->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.state |= QStyle::State_Sunken | QStyle::State_HasFocus;
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // A line edit keeps two pixels beside its text on either side, and one
    // for the cursor.
    const int inner = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * 2 + 1 + text.left() + text.right()
                      + contents.left() + contents.right();
    const QSize needed = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                         QSize(inner, edit->fontMetrics().height()), edit);
    edit->setMaximumWidth(qMax(edit->maximumWidth(), needed.width()));
    row->setStretchFactor(edit, 1);
}

// The fields scroll up and down only, where the screen is lower than the
// form; across, their area keeps the width they need, room for its scroll
// bar included, also when texts or fonts change it once they are shown.
// The area itself takes no focus (the form says so): a click on blank
// space between the fields leaves the keys in the field the user is in.
class FieldsAreaWidth : public QObject
{
public:
    explicit FieldsAreaWidth(QScrollArea* area)
        : QObject(area)
    {
        area->widget()->installEventFilter(this);
        area->window()->installEventFilter(this);
        fit(area);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // While the area is taken down its fields still send events; by
        // then it is no scroll area any more, and nothing is to be fitted.
        auto* area = qobject_cast<QScrollArea*>(parent());
        if (!area)
            return false;
        if (object == area->widget() && event->type() == QEvent::LayoutRequest) {
            fit(area);
        } else if (object == area->window() && event->type() == QEvent::Show) {
            // The widths the fields need are only final once they are
            // shown; the window takes them before it appears.
            fit(area);
            if (QLayout* layout = area->window()->layout())
                layout->activate();
        }
        return false;
    }

private:
    static void fit(QScrollArea* area)
    {
        QWidget* fields = area->widget();
        fields->ensurePolished();
        const int scrollBar = area->verticalScrollBar()->sizeHint().width();
        area->setMinimumWidth(fields->minimumSizeHint().width() + 2 * area->frameWidth() + scrollBar);
    }
};

} // namespace

RVLDefectEditor::RVLDefectEditor(QModelIndex index, RVLProject* project, RVLSqlTableModel* defectModel,
                                 RVLPlanGraphicsScene* planScene, int defectId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , project(project)
    , defectId(defectId)
    , planScene(planScene)
    , defectModel(defectModel)
    , planInfoModel(project->modelPlanInfo())
    , statusModel(project->modelStatus())
    , companyModel(project->modelCompany())
    , ui(new Ui_RVLDefectEditorClass)
{
    ui->setupUi(this);
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton* cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    ok->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"));
    cancel->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"));
    ok->setFocusPolicy(Qt::StrongFocus);
    cancel->setFocusPolicy(Qt::StrongFocus);
    new PopupWidth(ui->cbxCompany, 20);
    new PopupWidth(ui->cbxPlan, 20);
    new PopupWidth(ui->cbxStatus, 12);

    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty())
        RVLShared::restoreGeometryOnScreen(this, geometry);

    ui->leUserId->setValidator(
        new QRegularExpressionValidator(QRegularExpression("([a-z]|[A-Z]|){2}"), ui->leUserId));

    const QString table = defectModel->objectName();
    const int kind = defectModel->kind;
    ui->teDescription->setCompleter(new RVLCompleter(table, kind, tr("Beschreibung"), 2, ui->teDescription));
    connect(mainWindowInterface()->notifier(), &RVLMainWindowNotifier::rehighlightAllSpellCheckerWidgets,
            ui->teDescription, &RVLSpellCheckerCompleterTextEdit::slot_rehighlight);
    ui->leType->createCompleter(table, kind, tr("Typ"), 4);
    ui->leUserId->createCompleter(table, kind, tr("Autor"), 5);
    ui->leRoomName->createCompleter(table, kind, tr("Raumname"), 7);
    ui->leRoomBookNo->createCompleter(table, kind, tr("Raumbuch-Nr."), 8);
    ui->leCorrectionInstruction->createCompleter(table, kind, tr("Beseitigungsanweisung"), 11);
    ui->lePriority->createCompleter(table, kind, tr("Priorität"), 12);

    ui->pbPlanDialog->setText(tr("Planverwaltung"));
    ui->pbPhotoEditor->setText(defectModel->data(index.row(), "image_cnt", Qt::EditRole).toInt() > 0
                                  ? tr("Fotos bearbeiten")
                                  : tr("Fotos hinzufügen"));

    mapper = new QDataWidgetMapper(this);
    mapper->setModel(defectModel);
    mapper->setItemDelegate(new RVLFormFieldDelegate(this));
    mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    const QList<QPair<QString, QWidget*>> mappings = {
        {"description", ui->teDescription},
        {"number", ui->leNumber},
        {"type", ui->leType},
        {"user_id", ui->leUserId},
        {"creation_date", ui->deCreationDate},
        {"roomname", ui->leRoomName},
        {"roombook_number", ui->leRoomBookNo},
        {"image_cnt", ui->lePhotos},
        {"correction_instruction", ui->leCorrectionInstruction},
        {"priority", ui->lePriority},
        {"correction_date", ui->deCorrectionDate},
        {"deadline_1", ui->deDeadline1},
        {"deadline_2", ui->deDeadline2},
        {"reduction", ui->cbReduction}};
    for (const auto& mapping : mappings)
        mapper->addMapping(mapping.second, defectModel->fieldIndex(mapping.first));
    mapper->setCurrentModelIndex(index);
    widenToStoredText(ui->leUserId, ui->hlUserId);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &RVLDefectEditor::slotAccepted);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &RVLDefectEditor::slotRejected);
    connect(ui->pbPhotoEditor, &QPushButton::clicked, this, &RVLDefectEditor::slotImageEditorButtonClicked);
    connect(ui->pbPlanDialog, &QPushButton::clicked, this, &RVLDefectEditor::slotPlanDialogButtonClicked);
    connect(ui->pbPlanEditor, &QPushButton::clicked, this, &RVLDefectEditor::slotPlanEditorButtonClicked);
    connect(ui->cbxStatus, QOverload<int>::of(&QComboBox::activated), this,
            &RVLDefectEditor::slotSelectedStatusChanged);
    connect(ui->cbxCompany, QOverload<int>::of(&QComboBox::activated), this,
            &RVLDefectEditor::slotSelectedCompanyChanged);
    connect(ui->cbxPlan, QOverload<int>::of(&QComboBox::activated), this, &RVLDefectEditor::slotSelectedPlanChanged);
    connect(ui->leType, &QLineEdit::editingFinished, this, &RVLDefectEditor::slotTypeEditingFinished);
    connect(ui->leRoomName, &QLineEdit::editingFinished, this, &RVLDefectEditor::slotRoomNameEditingFinished);
    connect(ui->leRoomBookNo, &QLineEdit::editingFinished, this, &RVLDefectEditor::slotRoomBookNoEditingFinished);
    connect(ui->lePriority, &QLineEdit::editingFinished, this, &RVLDefectEditor::slotPriorityEditingFinished);
    connect(ui->cbReduction, &QCheckBox::stateChanged, this, &RVLDefectEditor::slotReductionChanged);

    enableReduction();
    ui->pbPlanEditor->setEnabled(false);
    showTooltips();
    init();
    new FieldsAreaWidth(ui->saFields);
}

RVLDefectEditor::~RVLDefectEditor()
{
    // A field that still has the focus would hand its text to the mapper
    // once more while the widgets are destroyed, after OK or Cancel have
    // settled the row; and its editingFinished would reach slots of an
    // editor that is no longer one.
    mapper->clearMapping();
    const QList<QWidget*> fields = findChildren<QWidget*>();
    for (QWidget* field : fields)
        disconnect(field, nullptr, this, nullptr);
    delete photoCountAction;
    delete ui;
}

void RVLDefectEditor::commitFields()
{
    // Into the model only, which holds the row pending (manual submit):
    // the file is written by OK's write unit, which tells a refusal.
    mapper->submit();
}

void RVLDefectEditor::followDefectRow()
{
    // A store of the defect model reads its rows anew, which leaves the
    // mapper without a row; the fields go on with the defect's row as it
    // now is, which holds everything they had handed over.
    const int row = defectModel->rowById(defectId);
    if (mapper->currentIndex() != row)
        mapper->setCurrentIndex(row);
}

void RVLDefectEditor::init()
{
    const int row = defectModel->rowById(defectId);
    const auto text = [this, row](const char* column) {
        return defectModel->data(row, column, Qt::EditRole).toString();
    };
    const auto number = [this, row](const char* column) {
        return defectModel->data(row, column, Qt::EditRole).toInt();
    };
    initialNumber = text("number");
    initialDescription = plainText(text("description"));
    initialCompanyId = number("company_id");
    initialType = text("type");
    initialUserId = text("user_id");
    initialCreationDate = text("creation_date");
    initialRoomName = text("roomname");
    initialRoomBookNumber = text("roombook_number");
    initialPlanInfoId = number("plan_info_id");
    initialPhotoCount = number("image_cnt");
    initialCorrectionInstruction = text("correction_instruction");
    initialPriority = text("priority");
    initialCorrectionDate = text("correction_date");
    initialDeadline1 = text("deadline_1");
    initialDeadline2 = text("deadline_2");
    initialDeadline3 = text("deadline_3");
    initialStatusId = number("status_id");
    initialReduction = number("reduction");
    initialPlanId = number("plan_id");
    initialSiteJournalDataModified = number("site_journal_data_modified");

    currentPlanInfoId = initialPlanInfoId;
    currentPlanId = initialPlanId;
    forceNewMarker = initialPlanInfoId < 1;

    photoCountAction = new QAction(QIcon(":/RVLMainWindow/Resources/icon-camera.png"), QString(), ui->lePhotos);
    ui->lePhotos->addAction(photoCountAction, QLineEdit::TrailingPosition);

    setStatusListData();
    ui->cbxStatus->setCurrentIndex(entryOfId(ui->cbxStatus, initialStatusId));
    setCompanyListData();
    ui->cbxCompany->setCurrentIndex(entryOfId(ui->cbxCompany, initialCompanyId));
    setPlanListData();
    ui->cbxPlan->setCurrentIndex(entryOfId(ui->cbxPlan, currentPlanInfoId));

    ui->deCorrectionDate->popupPlacement = 2;
    ui->deDeadline1->popupPlacement = 2;
    ui->deDeadline2->popupPlacement = 2;

    enablePlanEditorButton();
}

int RVLDefectEditor::entryOfId(const QComboBox* list, int id)
{
    if (id < 1)
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->itemData(i);
        if (data.isValid() && data.toInt() == id)
            return i;
    }
    return -1;
}

void RVLDefectEditor::setStatusListData()
{
    statusModel->fetch_all();
    ui->cbxStatus->addItem(QIcon(":/RVLMainWindow/Resources/tableview-plus.png"), tr("Neu..."), -1);
    ui->cbxStatus->insertSeparator(1);
    QVector<QPair<QString, QVariant>> entries;
    entries.reserve(statusModel->rowCount());
    for (int row = 0; row < statusModel->rowCount(); ++row)
        entries.append({statusModel->data(row, "status", Qt::EditRole).toString(),
                        statusModel->data(row, "id", Qt::EditRole).toString()});
    appendEntries(ui->cbxStatus, entries);
}

void RVLDefectEditor::setCompanyListData()
{
    companyModel->fetch_all();
    ui->cbxCompany->addItem(QIcon(":/RVLMainWindow/Resources/tableview-plus.png"), tr("Neu..."), -1);
    ui->cbxCompany->insertSeparator(1);
    QVector<QPair<QString, QVariant>> entries;
    entries.reserve(companyModel->rowCount());
    for (int row = 0; row < companyModel->rowCount(); ++row) {
        const QString text = RVLShared::getCompanyFormat(companyModel, row, " ");
        if (!text.isEmpty())
            entries.append({text, companyModel->data(row, "id", Qt::EditRole).toString()});
    }
    appendEntries(ui->cbxCompany, entries);
}

void RVLDefectEditor::setPlanListData()
{
    planInfoModel->fetch_all();
    ui->cbxPlan->clear();
    if (currentPlanInfoId > 0)
        ui->cbxPlan->addItem(QIcon(":/RVLMainWindow/Resources/tableview-minus.png"), tr("Planzuordnung aufheben"), -3);
    ui->cbxPlan->addItem(QIcon(":/RVLMainWindow/Resources/tableview-plus.png"), tr("Neu..."), -2);
    ui->cbxPlan->insertSeparator(ui->cbxPlan->count());
    QVector<QPair<QString, QVariant>> entries;
    entries.reserve(planInfoModel->rowCount());
    for (int row = 0; row < planInfoModel->rowCount(); ++row) {
        const int id = planInfoModel->data(row, "id", Qt::EditRole).toInt();
        const QString text = RVLShared::getPlanInfoText(planInfoModel, id, "/");
        if (!text.isEmpty())
            entries.append({text, id});
    }
    appendEntries(ui->cbxPlan, entries);
}

void RVLDefectEditor::enableReduction()
{
    const int statusId = defectModel->dataById(defectId, "status_id", Qt::EditRole).toInt();
    const bool allowed = statusModel->dataById(statusId, "reduction_option", Qt::EditRole).toInt() != 0;
    ui->cbReduction->setEnabled(allowed);
    if (!allowed && ui->cbReduction->isChecked()) {
        ui->cbReduction->setChecked(false);
        defectModel->setDataById(defectId, "reduction", false, Qt::EditRole);
    }
}

void RVLDefectEditor::enablePlanEditorButton()
{
    ui->pbPlanEditor->setEnabled(currentPlanInfoId > 0);
}

void RVLDefectEditor::showTooltips()
{
    QList<QWidget*> widgets = {ui->teDescription,    ui->cbxCompany,     ui->leType,       ui->leUserId,
                               ui->deCreationDate,   ui->leNumber,       ui->leRoomName,   ui->leRoomBookNo,
                               ui->cbxPlan,          ui->pbPlanDialog,   ui->pbPlanEditor, ui->lePhotos,
                               ui->pbPhotoEditor,    ui->leCorrectionInstruction,         ui->lePriority,
                               ui->cbxStatus,        ui->cbReduction,    ui->deCorrectionDate,
                               ui->deDeadline1,      ui->deDeadline2};
    widgets << ui->buttonBox->button(QDialogButtonBox::Ok) << ui->buttonBox->button(QDialogButtonBox::Cancel);
    const int firstHelpText = 49;
    for (int i = 0; i < widgets.size(); ++i)
        widgets.at(i)->setToolTip(showToolTips ? RVLTooltips::self()->text(firstHelpText + i) : QString());
}

void RVLDefectEditor::on_pbUserIdInfo_clicked()
{
    QToolTip::showText(ui->pbUserIdInfo->mapToGlobal(QPoint(0, 0)), RVLTooltips::self()->text(UserIdHelpText),
                       ui->pbUserIdInfo);
}

void RVLDefectEditor::on_leUserId_textEdited(const QString& str)
{
    // An imported author longer than the initials is not made upper case
    // while the user only shortens it.
    const QString upper = str.toUpper();
    if (upper != str && RVLStoredTextValidator::typedLimitsAdmit(ui->leUserId, upper))
        ui->leUserId->setText(upper);
}

void RVLDefectEditor::saveGeometrySetting()
{
    QSettings().setValue(GeometryKey, saveGeometry());
}
