#include "photos/RVLPhotoInfoDialog.h"

#include "ui_RVLPhotoInfoDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTableView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDate>
#include <QGraphicsPixmapItem>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QToolTip>

#include <cmath>

namespace {

const char* const GeometryKey = "PhotoInfoDialog/Geometry";

} // namespace

RVLPhotoInfoDialog::RVLPhotoInfoDialog(RVLProject* project, int defectId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPhotoInfoDialogClass)
    , project(project)
    , defectId(defectId)
    , imageInfoModel(project ? project->modelImageInfo() : nullptr)
{
    ui->setupUi(this);
    ui->pbClose->setDefault(true);
    formLeastSize = minimumSize();

    ui->gvImage->setBackgroundBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    ui->gvImage->setScene(&scene);
    // Tool-tip events reach the viewport first and go on to the view only
    // when the scene has no tool tip of its own.
    ui->gvImage->installEventFilter(this);
    ui->gvImage->viewport()->installEventFilter(this);

    RVLTableView* table = ui->tvImageInfo;

    table->setModel(imageInfoModel);
    table->setAddButtonVisible(false);
    table->setDeleteButtonVisible(false);
    table->setCopyButtonVisible(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Delete removes photos even while the table has the focus; the table
    // would take the key as the start of a cell edit.
    table->installEventFilter(this);
    table->takeOpenCellAtButtons(this);

    if (imageInfoModel) {
        connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &RVLPhotoInfoDialog::rowChanged);
        connect(imageInfoModel, QOverload<int, int>::of(&RVLSqlTableModel::setItemFocus), table,
                &RVLTableView::slotSetItemFocus);
        connect(imageInfoModel, QOverload<int, int>::of(&RVLSqlTableModel::setItemFocus), this,
                &RVLPhotoInfoDialog::slotScroll2Row);
        connect(imageInfoModel, &RVLSqlTableModel::reselectRows, this, &RVLPhotoInfoDialog::slotReselectRows);
        connect(imageInfoModel, &QAbstractItemModel::dataChanged, this, &RVLPhotoInfoDialog::slotModelDataChanged);
    }

    if (imageInfoModel)
        imageInfoModel->setFilter(QString("defect_id = '%1'").arg(defectId));

    showTooltips();
}

RVLPhotoInfoDialog::~RVLPhotoInfoDialog()
{
    // The preview's item goes before the scene member is destroyed.
    scene.clear();
}

void RVLPhotoInfoDialog::init()
{
    ui->tvImageInfo->showOnlyColumns({{"caption", RVLTableView::COLUMNWIDTH_PERCENT, 35},
                                      {"comment", RVLTableView::COLUMNWIDTH_PERCENT, 65},
                                      {"date", RVLTableView::COLUMNWIDTH_FIXED, 80,
                                       RVLProject::date2String(QDate(2000, 12, 28))}});

    if (imageInfoModel) {
        imageInfoModel->setSort(imageInfoModel->fieldIndex("caption"), Qt::AscendingOrder);
        imageInfoModel->select();
    }

    updateLeastSize();
    // The row numbers widen the list as they take another digit.
    if (imageInfoModel) {
        connect(imageInfoModel, &QAbstractItemModel::rowsInserted, this, &RVLPhotoInfoDialog::updateLeastSize);
        connect(imageInfoModel, &QAbstractItemModel::rowsRemoved, this, &RVLPhotoInfoDialog::updateLeastSize);
        connect(imageInfoModel, &QAbstractItemModel::modelReset, this, &RVLPhotoInfoDialog::updateLeastSize);
    }
    const QSettings settings;
    if (settings.contains(GeometryKey))
        RVLShared::restoreGeometryOnScreen(this, settings.value(GeometryKey).toByteArray());
}

void RVLPhotoInfoDialog::updateLeastSize()
{
    // The form's least size is only a floor: the window is never narrower
    // than its buttons need to show their labels whole in the language
    // shown, nor than the list needs to show its column headers and dates
    // whole; a stored size below that is widened when it is restored.
    ensurePolished();
    RVLTableView* table = ui->tvImageInfo;
    table->setMinimumWidth(table->leastWidthForColumns());
    layout()->invalidate();
    setMinimumSize(formLeastSize.expandedTo(layout()->minimumSize()));
}

void RVLPhotoInfoDialog::showTooltips()
{
    const QList<QPair<QWidget*, int>> texts = {{ui->tvImageInfo, 92},    {ui->gvImage, 93},
                                               {ui->pbAddImages, 94},    {ui->pbRemoveImages, 95},
                                               {ui->pbStartPhotoEditor, 96}, {ui->pbImageSize, 97},
                                               {ui->pbClose, 98}};
    for (const auto& entry : texts)
        entry.first->setToolTip(showToolTips ? RVLTooltips::self()->text(entry.second) : QString());
}

// ---------------------------------------------------------------------------
// Preview

void RVLPhotoInfoDialog::clearGraphicsScene()
{
    scene.clear();
    pixmap = QPixmap();
    shownImageId = -1;
    ui->pbStartPhotoEditor->setEnabled(false);
}

bool RVLPhotoInfoDialog::showPhoto(int imageId)
{
    pixmap = project ? project->getImagePixmap(imageId) : QPixmap();
    if (pixmap.isNull())
        return false;
    shownImageId = imageId;
    scene.addPixmap(pixmap);
    ui->gvImage->setSceneRect(pixmap.rect());
    fitPreview();
    ui->pbStartPhotoEditor->setEnabled(true);
    return true;
}

void RVLPhotoInfoDialog::fitPreview()
{
    ui->gvImage->fitInView(pixmap.rect(), Qt::KeepAspectRatio);
}

void RVLPhotoInfoDialog::reloadShownPhoto()
{
    const int imageId = shownImageId;
    clearGraphicsScene();
    showPhoto(imageId);
}

void RVLPhotoInfoDialog::updateEditorButton()
{
    ui->pbStartPhotoEditor->setEnabled(!pixmap.isNull() && shownImageId != -1);
}

void RVLPhotoInfoDialog::showRow(const QModelIndex& index)
{
    if (!index.isValid() || !imageInfoModel)
        return;
    const int imageId = imageInfoModel->data(index.row(), "image_id", Qt::EditRole).toInt();
    if (imageId == selectedImageId)
        return;
    clearGraphicsScene();
    selectedImageId = imageId;
    showPhoto(imageId);
}

void RVLPhotoInfoDialog::rowChanged(const QModelIndex& current, const QModelIndex& /*previous*/)
{
    showRow(current);
}

void RVLPhotoInfoDialog::on_tvImageInfo_clicked(const QModelIndex& index)
{
    showRow(index);
}

void RVLPhotoInfoDialog::slotReselectRows(int row, int cnt)
{
    QItemSelectionModel* selection = ui->tvImageInfo->selectionModel();
    if (!selection || !imageInfoModel)
        return;
    const int last = qMin(row + cnt, imageInfoModel->rowCount()) - 1;
    if (row >= 0 && last >= row) {
        const QItemSelection rows(imageInfoModel->index(row, 0), imageInfoModel->index(last, 0));
        selection->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const int imageId = imageInfoModel->data(row, "image_id", Qt::EditRole).toInt();
    selectedImageId = imageId;
    showPhoto(imageId);
}

void RVLPhotoInfoDialog::slotScroll2Row(int row, int /*col*/)
{
    ui->tvImageInfo->setCurrentRow(row);
    ui->tvImageInfo->scrollTo(ui->tvImageInfo->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearGraphicsScene();
}

void RVLPhotoInfoDialog::showFirstRow()
{
    RVLTableView* table = ui->tvImageInfo;
    table->setCurrentRow(0);
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearGraphicsScene();
    slotReselectRows(0, 1);
    table->slotSetItemFocus(0, 1);
}

void RVLPhotoInfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    clearGraphicsScene();
    if (imageInfoModel) {
        imageInfoModel->fetch_all();
        if (imageInfoModel->rowCount() > 0)
            showFirstRow();
        else
            selectedImageId = 0;
    }
    updateEditorButton();
    resizeTable();
}

// ---------------------------------------------------------------------------
// Column widths

void RVLPhotoInfoDialog::resizeTable()
{
    // The table fits its columns to its own width.
    if (!pixmap.isNull())
        fitPreview();
}

void RVLPhotoInfoDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    resizeTable();
}

// ---------------------------------------------------------------------------
// Changes marked for the site-journal import

void RVLPhotoInfoDialog::slotModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (m_ownChange || !imageInfoModel)
        return;
    bool userColumn = false;
    for (const char* column : {"caption", "comment", "date"}) {
        const int field = imageInfoModel->fieldIndex(column);
        userColumn = userColumn || (field >= topLeft.column() && field <= bottomRight.column());
    }
    if (!userColumn)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        markChanged(imageInfoModel->data(row, "id", Qt::EditRole).toInt());
}

void RVLPhotoInfoDialog::markChanged(int photoInfoId)
{
    if (!imageInfoModel
        || imageInfoModel->dataById(photoInfoId, "site_journal_data_modified", Qt::EditRole).toInt() == 1)
        return;
    imageInfoModel->setDataById(photoInfoId, "site_journal_data_modified", 1, Qt::EditRole);
}

void RVLPhotoInfoDialog::revertToFile()
{
    // The rows coming back are no change by the user.
    m_ownChange = true;
    imageInfoModel->revertAll();
    m_ownChange = false;
}

void RVLPhotoInfoDialog::storeChangeMark(int imageId)
{
    if (!imageInfoModel)
        return;
    imageInfoModel->fetch_all();
    for (int row = 0; row < imageInfoModel->rowCount(); ++row) {
        if (imageInfoModel->data(row, "image_id", Qt::EditRole).toInt() == imageId)
            markChanged(imageInfoModel->data(row, "id", Qt::EditRole).toInt());
    }
    // Written at once: the changed picture is in the file already, and an
    // import must not meet it unmarked. A refused write is told, and the
    // list shows what the file holds.
    if (imageInfoModel->isDirty()
        && !RVLShared::submitChecked(imageInfoModel, this, "RVLPhotoInfoDialog", __func__, __LINE__))
        revertToFile();
}

// ---------------------------------------------------------------------------
// Turning the shown photo

void RVLPhotoInfoDialog::contextMenuEvent(QContextMenuEvent* event)
{
    if (!pixmap.isNull() && shownImageId != -1) {
        QMenu menu(this);
        menu.addAction(tr("Bild um 90° nach links drehen"), this, &RVLPhotoInfoDialog::slot_rotateImageLeft);
        menu.addAction(tr("Bild um 90° nach rechts drehen"), this, &RVLPhotoInfoDialog::slot_rotateImageRight);
        menu.addAction(tr("Bild um 180° drehen"), this, &RVLPhotoInfoDialog::slot_flipImage);
        menu.exec(QCursor::pos());
    }
    event->accept();
}

void RVLPhotoInfoDialog::slot_rotateImageLeft()
{
    rotateShownPhoto(270);
}

void RVLPhotoInfoDialog::slot_rotateImageRight()
{
    rotateShownPhoto(90);
}

void RVLPhotoInfoDialog::slot_flipImage()
{
    rotateShownPhoto(180);
}

// A turn the store did not take is reported and leaves the preview as it
// was, so the screen never shows a turn that is not saved.
void RVLPhotoInfoDialog::rotateShownPhoto(int degrees)
{
    if (pixmap.isNull() || shownImageId == -1 || !project)
        return;
    QTransform rotation;
    rotation.rotate(degrees, Qt::ZAxis);
    const QPixmap turned = pixmap.transformed(rotation, Qt::FastTransformation);
    if (project->exchangeImage(shownImageId, turned, false) != 0) {
        RVLMessage::critical(this, tr("Fehler"), tr("Das Foto konnte nicht gespeichert werden."));
        return;
    }
    modifiedProject = true;
    const int imageId = shownImageId;
    reloadShownPhoto();
    storeChangeMark(imageId);
}

// ---------------------------------------------------------------------------
// Keys, help texts and leaving

void RVLPhotoInfoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (ui->tvImageInfo->takeOpenCell())
            on_pbRemoveImages_clicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RVLPhotoInfoDialog::eventFilter(QObject* object, QEvent* event)
{
    if (object == ui->tvImageInfo && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (ui->tvImageInfo->takeOpenCell())
            on_pbRemoveImages_clicked();
        return true;
    }
    if (object != ui->gvImage && object != ui->gvImage->viewport())
        return QDialog::eventFilter(object, event);
    if (event->type() == QEvent::Enter) {
        helpTextShown = false;
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        if (!helpTextShown && showToolTips) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(93));
            helpTextShown = true;
        } else {
            QToolTip::showText(QPoint(0, 0), QString());
            event->ignore();
        }
        return true;
    }
    return QDialog::eventFilter(object, event);
}

void RVLPhotoInfoDialog::on_pbClose_clicked()
{
    ui->tvImageInfo->columnWidthsToSettings();
    accept();
}

// Schließen, the close button and Escape all end here, once each. A date
// cell left open with a text that is no date keeps the list open, with the
// user back in the cell.
void RVLPhotoInfoDialog::done(int result)
{
    if (!ui->tvImageInfo->takeOpenCell())
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    QSettings().setValue(GeometryKey, saveGeometry());
    if (imageInfoModel) {
        // The list closes all the same; a refused write is told, and the
        // count given back is that of the photos the file holds.
        if (!RVLShared::submitChecked(imageInfoModel, this, "RVLPhotoInfoDialog", __func__, __LINE__))
            revertToFile();
        imageInfoModel->fetch_all();
        photoCount = imageInfoModel->rowCount();
    }
    QDialog::done(result);
}

QDateTime RVLPhotoInfoDialog::getExifDateTime(const QString& path)
{
    return RVLProject::getExifDateTime(path);
}
