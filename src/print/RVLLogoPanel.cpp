/*
 * Loads one logo from the project database, shows it fitted to the tab and writes it back when
 * asked. The index picks the column pair of the rvl row: readColumns() takes the image id and
 * alignment from it, and readImage() fetches the picture. Loading or removing a logo changes only
 * the members, from which displayImage() redraws the panel. accept() then carries the changes into
 * the database through deleteImage(), appendImage() and updateRVL(), in that order. An image id of
 * 0 stands for no logo.
 */
#include "print/RVLLogoPanel.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLPictureStore.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// JPEG has no transparency: what is transparent in the file is white on
// paper, as it is on the panel.
QImage onWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    // RGB32 has no alpha channel, and a new QImage holds undefined pixels, so the white fill has
    // to come before the picture is drawn over it.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    return flat;
}

} // namespace

RVLLogoPanel::RVLLogoPanel(int index, RVLProject* project, QWidget* parent)
    : QWidget(parent)
    , project(project)
    , pictureArea(new QScrollArea(this))
    , appendButton(new QPushButton(tr("Neues Logo einfügen"), this))
    , removeButton(new QPushButton(tr("Aktuelles Logo entfernen"), this))
    , leftButton(new QRadioButton(tr("Links"), this))
    , centreButton(new QRadioButton(tr("Zentriert"), this))
    , rightButton(new QRadioButton(tr("Rechts"), this))
    , index(index)
{
    QPalette palette = pictureArea->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    pictureArea->setPalette(palette);
    pictureArea->setBackgroundRole(QPalette::Window);
    pictureArea->setAutoFillBackground(true);
    // The logo is looked at, never typed into: a click on it leaves the
    // keyboard where it was.
    pictureArea->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default. Left that way, a focused button here would take
    // the Enter key from the dialog's default button.
    appendButton->setAutoDefault(false);
    removeButton->setAutoDefault(false);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(appendButton);
    buttonRow->addWidget(removeButton);
    auto* alignmentRow = new QHBoxLayout;
    alignmentRow->addWidget(new QLabel(tr("Ausrichtung:"), this));
    alignmentRow->addStretch();
    alignmentRow->addWidget(leftButton);
    alignmentRow->addStretch();
    alignmentRow->addWidget(centreButton);
    alignmentRow->addStretch();
    alignmentRow->addWidget(rightButton);
    alignmentRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pictureArea);
    layout->addLayout(buttonRow);
    layout->addLayout(alignmentRow);

    // The reads run before the toggled connections below exist, so readImage() sets the alignment
    // itself. The picture is not drawn here, because the area has no final size yet; resizeEvent()
    // does that.
    if (index != 0)
        readSecondImage();
    else
        readFirstImage();

    connect(appendButton, &QPushButton::clicked, this, &RVLLogoPanel::slotAppendClicked);
    connect(removeButton, &QPushButton::clicked, this, &RVLLogoPanel::slotDeleteClicked);
    // The alignment follows the buttons, so redrawing the panel keeps the
    // user's choice.
    const QList<QPair<QRadioButton*, int>> values = {{leftButton, 1}, {centreButton, 2}, {rightButton, 3}};
    for (const auto& value : values) {
        connect(value.first, &QRadioButton::toggled, this, [this, value](bool checked) {
            // A change of choice emits toggled twice, once for the button going off and once for
            // the one going on. Only the latter carries the new value.
            if (checked)
                alignment = value.second;
        });
    }
    showTooltips();
}

bool RVLLogoPanel::readFirstImage()
{
    return readColumns("logo_image_id", "logo_align", "readFirstImage");
}

bool RVLLogoPanel::readSecondImage()
{
    return readColumns("logo2_image_id", "logo2_align", "readSecondImage");
}

// Returns true only when the row was found and its picture loaded. The function name is passed
// through for the error report.
bool RVLLogoPanel::readColumns(const QString& idColumn, const QString& alignColumn, const char* function)
{
    QSqlQuery query(RVLProject::database());
    // SQL cannot bind column names, so they are put in as text; both callers pass literals.
    // Without a WHERE clause the first row of rvl is used.
    if (query.exec(QString("SELECT %1,%2 FROM rvl").arg(idColumn, alignColumn)) && query.next())
        return readImage(query.value(idColumn).toInt(), query.value(alignColumn).toInt());
    RVLShared::checkSqlError(query.lastError(), "RVLLogoPanel", function, __LINE__, window());
    return false;
}

// The members change only after the row was found and its bytes decoded. A failed read therefore
// leaves a newly built panel with no picture, stored id 0 and alignment 0.
bool RVLLogoPanel::readImage(int imageId, int align)
{
    static const QString statement = QStringLiteral("SELECT image FROM image WHERE id=:id");
    QSqlQuery query(RVLProject::database());
    query.prepare(statement);
    query.bindValue(":id", imageId);
    QImage loaded;
    if (query.exec() && query.next() && loaded.loadFromData(query.value("image").toByteArray())) {
        storedImageId = imageId;
        alignment = align;
        picture = loaded;
        (align == 2 ? centreButton : align == 3 ? rightButton : leftButton)->setChecked(true);
        return true;
    }
    // A missing row or undecodable bytes end here too, not only a failed statement.
    RVLShared::checkSqlError(query.lastError(), "RVLLogoPanel", "readImage", __LINE__, window());
    return false;
}

// Builds a new label from the full picture on each call, so repeated resizing does not degrade it.
// It also checks the button that matches the alignment. Any value but 2 or 3 checks the left one,
// and for an empty panel with alignment 0 the toggled handler then makes it 1.
void RVLLogoPanel::displayImage()
{
    pictureArea->setUpdatesEnabled(false);
    auto* label = new QLabel;
    if (!picture.isNull()) {
        QImage copy = picture;
        // Pictures are shrunk to fit but not enlarged. An area of 420 x 320 leaves 400 x 300: a
        // logo of 800 x 400 is shown at 400 x 200, one of 100 x 50 as it is. An area below 20
        // pixels gives a negative measure, which qMax() lifts to 1 for the scaling.
        const int width = pictureArea->width() - 20;
        const int height = pictureArea->height() - 20;
        if (copy.width() > width || copy.height() > height)
            copy = copy.scaled(qMax(1, width), qMax(1, height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        label->setPixmap(QPixmap::fromImage(copy));
    }
    // The scroll area takes ownership of the label and deletes the one before. It sizes the label
    // from its size hint at this moment, so the pixmap must already be set.
    pictureArea->setWidget(label);
    pictureArea->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    (alignment == 3 ? rightButton : alignment == 2 ? centreButton : leftButton)->setChecked(true);
    pictureArea->setUpdatesEnabled(true);
}

int RVLLogoPanel::getAlignment() const
{
    if (centreButton->isChecked())
        return 2;
    if (rightButton->isChecked())
        return 3;
    return 1;
}

void RVLLogoPanel::showTooltips()
{
    const auto tip = [](int id) { return showToolTips ? RVLTooltips::self()->text(id) : QString(); };
    pictureArea->setToolTip(tip(203));
    appendButton->setToolTip(tip(204));
    removeButton->setToolTip(tip(205));
    leftButton->setToolTip(tip(206));
    centreButton->setToolTip(tip(207));
    rightButton->setToolTip(tip(208));
}

// The first resize, when the dialog is laid out, is also what draws the logo for the first time.
void RVLLogoPanel::resizeEvent(QResizeEvent* event)
{
    RVLShared::disableUpdates(this);
    QWidget::resizeEvent(event);
    displayImage();
    RVLShared::enableUpdates(this);
}

void RVLLogoPanel::slotAppendClicked()
{
    const QString path = RVLFileDialogHelper::getOpenFileName(
        this, tr("Logo auswählen"), QString(), tr("Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"), nullptr,
        QFileDialog::Options(), RVLFileDialogHelper::LogoAddPath);
    if (path.isEmpty())
        return;
    // The checked loading refuses a file that is no picture, is cut short
    // or is too large; like an unreadable file it changes nothing.
    const QImage loaded = RVLPictureStore::loadFile(QDir::toNativeSeparators(path), RVLPictureStore::photoSizeLimit());
    if (loaded.isNull())
        return;
    picture = loaded;
    pictureChanged = true;
    // Has to be set before displayImage(), which checks the radio button from it. A new logo
    // starts at the left in the first tab and at the right in the second, whatever was chosen
    // before.
    alignment = defaultAlignment();
    displayImage();
}

void RVLLogoPanel::slotDeleteClicked()
{
    // Removing from an empty panel is no change; going on would mark the picture as changed and
    // reset the alignment the user chose.
    if (picture.isNull())
        return;
    picture = QImage();
    pictureChanged = true;
    alignment = defaultAlignment();
    displayImage();
}

void RVLLogoPanel::accept()
{
    // A raw BEGIN inside a project transaction would fail; the project's
    // counter must stand at 0 here.
    Q_ASSERT(!project || project->transactionDepth() == 0);
    QSqlDatabase database = RVLProject::database();
    // The helpers below run their queries on this same connection, so their statements fall inside
    // this transaction.
    if (!database.transaction()) {
        RVLShared::checkSqlError(database.lastError(), "RVLLogoPanel", "accept", __LINE__, window());
        return;
    }

    bool written = true;
    int imageId = storedImageId;
    // Replacing stored image 7 deletes row 7, inserts a row, say 12, and writes 12 to the project
    // row. Removing it deletes row 7, and appendImage() returns 0 for the null picture, so id 0
    // and alignment 0 are written. An untouched picture keeps id 7, and only the alignment is
    // written anew.
    if (pictureChanged) {
        written = storedImageId == 0 || deleteImage(storedImageId);
        imageId = written ? appendImage(picture) : -1;
        written = imageId >= 0;
    }
    written = written && updateRVL(imageId, imageId != 0 ? getAlignment() : 0);

    if (!written) {
        // Brings back an image row deleted above. The members still describe the old state, so
        // accept() can be called again.
        database.rollback();
        return;
    }
    // A failed COMMIT leaves the connection inside the transaction.
    if (!database.commit()) {
        RVLShared::checkSqlError(database.lastError(), "RVLLogoPanel", "accept", __LINE__, window());
        database.rollback();
        return;
    }
    // The members follow the database only after the commit. A second accept() then finds the
    // picture unchanged and keeps the row just written.
    storedImageId = imageId;
    pictureChanged = false;
    modifiedProject = true;
}

// An id that matches no row counts as success, since the statement itself did not fail.
bool RVLLogoPanel::deleteImage(int imageId) const
{
    static const QString statement = QStringLiteral("DELETE FROM image WHERE id=:image_id");
    QSqlQuery query(RVLProject::database());
    query.prepare(statement);
    query.bindValue(":image_id", imageId);
    if (query.exec())
        return true;
    RVLShared::checkSqlError(query.lastError(), "RVLLogoPanel", "deleteImage", __LINE__, window());
    return false;
}

int RVLLogoPanel::appendImage(const QImage& picture) const
{
    if (picture.isNull())
        return 0;
    static const QString statement = QStringList{"INSERT INTO image ( image,",
                                                 "image_ct,",
                                                 "image_width,",
                                                 "image_height,",
                                                 "thumbnail,",
                                                 "thumbnail_ct,",
                                                 "thumbnail_width,",
                                                 "thumbnail_height)",
                                                 "VALUES ( :image,",
                                                 ":image_ct,",
                                                 ":image_width,",
                                                 ":image_height,",
                                                 ":thumbnail,",
                                                 ":thumbnail_ct,",
                                                 ":thumbnail_width,",
                                                 ":thumbnail_height )"}
                                         .join("    ");
    const QImage stored = onWhite(RVLPictureStore::scaledToFit(picture, RVLPictureStore::photoSizeLimit(), false));
    RVLPictureStore::Encoded encoded;
    if (!RVLPictureStore::encode(stored, &encoded)) {
        RVLMessage::critical(nullptr, tr("Logo bearbeiten"), tr("Das Logo konnte nicht gespeichert werden."));
        return -1;
    }
    QSqlQuery query(RVLProject::database());
    query.prepare(statement);
    // This one call has to supply all eight placeholders of the statement; a column added there
    // needs its value from here.
    RVLPictureStore::bind(query, "image", encoded, RVLPictureStore::Insert);
    if (query.exec()) {
        // Without a valid id the project row could not point to the new image, so this counts as a
        // failure and accept() rolls the insert back.
        const QVariant id = query.lastInsertId();
        if (id.isValid())
            return id.toInt();
    }
    RVLShared::checkSqlError(query.lastError(), "RVLLogoPanel", "appendImage", __LINE__, window());
    return -1;
}

// Writes the pair of columns that belongs to the panel's index. There is no WHERE clause, so it
// covers every row of rvl.
bool RVLLogoPanel::updateRVL(int imageId, int align) const
{
    static const QString statements[2] = {
        QStringLiteral("UPDATE rvl SET logo_image_id=:image_id,logo_align=:align"),
        QStringLiteral("UPDATE rvl SET logo2_image_id=:image_id,logo2_align=:align"),
    };
    QSqlQuery query(RVLProject::database());
    query.prepare(statements[index != 0 ? 1 : 0]);
    query.bindValue(":image_id", imageId);
    query.bindValue(":align", align);
    if (query.exec())
        return true;
    RVLShared::checkSqlError(query.lastError(), "RVLLogoPanel", "updateRVL", __LINE__, window());
    return false;
}
