/*
 * Checks the photo list against three places that must agree: the widgets, the SQL model under the
 * table, and the rows read by a query of their own. init makes a new project for each row,
 * storePhoto fills it, and open shows the dialog and waits until its table has painted. A modal
 * window would block the click that opens it, so its answer is queued in RVLModalAnswerer before
 * the click, in the order in which the windows come up. cleanup fails a test that leaves an answer
 * unused, so a window that did not appear is noticed too. The globals modifiedProject and
 * showToolTips are shared with the dialog and are set anew for each row.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "photos/RVLPhotoEditorGraphicsView.h"
#include "photos/RVLPhotoInfoDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTableView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <memory>

// Lets removing_data use the button as a column type, which QFETCH needs to read it back.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

// The photo list of a defect: opening, the three ways of leaving, column
// widths, sorting, adding, removing, turning, the photo editor and the
// photo size, each driven through the dialog as a user would.
class TestPhotoInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void leaving_data();
    void leaving();
    void defaultWidthsAndResizing();
    void draggedWidthComesBack();
    void leastWidthShowsLabelsWhole_data();
    void leastWidthShowsLabelsWhole();
    void sortingKeepsSelectionAndEdit();
    void chosenPhotoFollowsItsRow_data();
    void chosenPhotoFollowsItsRow();
    void returnConfirmsOnlyTheCell_data();
    void returnConfirmsOnlyTheCell();
    void halfTypedDateRefused_data();
    void halfTypedDateRefused();
    void typedCellTakenByClick_data();
    void typedCellTakenByClick();
    void hoverHelpOncePerEntry();

    void addingPhotos();
    void portraitHint_data();
    void portraitHint();
    void cancelledFileDialog();

    void removing_data();
    void removing();
    void removalGapsAndNextPos();
    void removedSiteJournalPhoto_data();
    void removedSiteJournalPhoto();
    void deleteKeyInTable();
    void refusedRemovalIsReported();
    void removalGoesWithItsRecord_data();
    void removalGoesWithItsRecord();

    void turning_data();
    void turning();
    void noMenuWithoutPicture();
    void failedTurnIsReported();

    void appliedDrawing();
    void editorWithoutChange_data();
    void editorWithoutChange();
    void editorButtonWithoutPhoto();
    void photoSizeKeepsPreview();
    void typedCaptionIsMarked();

    void refusedWrite_data();
    void refusedWrite();

    void screenshot();

private:
    // A stored photo of the defect made from a generated JPEG; returns its
    // photo_info id.
    int storePhoto(int defectId, const QString& caption, const QSize& size, int siteJournalId = -1,
                   const QString& comment = QString());
    std::unique_ptr<RVLPhotoInfoDialog> open(int defectId);
    QString path(const QString& name) const { return m_dir + "/" + name; }

    // Owned by the test: made in init and deleted in cleanup, so each row works on a project of
    // its own.
    RVLProject* m_project = nullptr;
    QString m_dir;
    // Numbers the stored files. It is not set back between rows, which does no harm, as the names
    // only have to differ within one directory.
    int m_files = 0;
};

namespace {

// This helper and the two below find widgets by object name. They give null when the name in the
// dialog changes, and the tests use the result without asking.
RVLTableView* table(RVLPhotoInfoDialog& dialog)
{
    return dialog.findChild<RVLTableView*>("tvImageInfo");
}

QPushButton* button(RVLPhotoInfoDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

QGraphicsView* preview(RVLPhotoInfoDialog& dialog)
{
    return dialog.findChild<QGraphicsView*>("gvImage");
}

// The picture in the preview; null when it is empty.
QImage shown(RVLPhotoInfoDialog& dialog)
{
    // A scene lists its items from the top down, so with several pictures the topmost one counts.
    const QList<QGraphicsItem*> items = preview(dialog)->scene()->items();
    for (QGraphicsItem* item : items)
        if (auto* picture = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
            return picture->pixmap().toImage();
    return QImage();
}

// Reads the database and not the model, so a change that is still pending in the model does not
// show here. A missing row gives an invalid value, which reads as 0 or as an empty text.
QVariant stored(const QString& column, int photoInfoId)
{
    QSqlQuery query(RVLProject::database());
    // A column name cannot be bound as a value, so it is put into the text of the statement; the
    // id is bound.
    query.prepare(QString("SELECT %1 FROM photo_info WHERE id = :id").arg(column));
    query.bindValue(":id", photoInfoId);
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

// Takes the first column of whatever is asked, so it also serves for positions. A statement that
// fails gives an empty list, the same as one without rows.
QList<int> ids(const QString& sql)
{
    QList<int> result;
    QSqlQuery query(RVLProject::database());
    query.exec(sql);
    while (query.next())
        result.append(query.value(0).toInt());
    return result;
}

QList<int> selectedIds(RVLPhotoInfoDialog& dialog)
{
    return RVLTest::selectedIds(table(dialog));
}

int currentId(RVLPhotoInfoDialog& dialog)
{
    return RVLTest::currentId(table(dialog));
}

// The box is answered with Ok; *cursorRestored tells whether the busy
// cursor was gone while it was shown.
void answerOk(bool* cursorRestored)
{
    // The pointer is used when the box comes up, which is after this function has returned, so the
    // caller's variable must live until then.
    RVLModalAnswerer::instance()->answer([cursorRestored](QWidget* widget) {
        *cursorRestored = QApplication::overrideCursor() == nullptr;
        qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
    });
}

// The photo editor that comes up next gets a black square drawn into its
// photo and is confirmed with OK.
void drawInEditor()
{
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* view = widget->findChild<RVLPhotoEditorGraphicsView*>();
        QVERIFY(view);
        // The square covers the picture's upper left corner, where appliedDrawing later reads the
        // pixel (20, 20).
        view->scene()->addRect(QRectF(0, 0, 100, 100), QPen(Qt::black), QBrush(Qt::black));
        QPushButton* ok = widget->findChild<QPushButton*>("pbOk");
        // The click is put off until the editor's event loop runs again, so the window is not
        // closed while this function is still working on it.
        QTimer::singleShot(0, ok, &QPushButton::click);
    });
}

// Sends a context-menu request to the dialog and picks the entry of the
// menu that comes up; false when no menu came.
bool chooseFromContextMenu(RVLPhotoInfoDialog& dialog, int entry)
{
    // The timer may fire after this function has returned, namely when no menu held up the click.
    // Sharing the flag keeps it alive for that case.
    auto menuShown = std::make_shared<bool>(false);
    // Has to be set before the click: a menu that runs its own event loop does not return until an
    // entry is chosen, and this timer chooses it from inside.
    QTimer::singleShot(0, [menuShown, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        *menuShown = true;
        // The entry is its place in the menu, counted from 0. In the turning tests 0 turns left, 1
        // turns right and 2 turns by 180 degrees.
        menu->setActiveAction(menu->actions().at(entry));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // A right click in the middle of the preview.
    QWidget* shown = preview(dialog);
    QTest::mouseClick(shown, Qt::RightButton, Qt::NoModifier, shown->rect().center());
    return *menuShown;
}

} // namespace

void TestPhotoInfoDialog::init()
{
    // Column widths and window geometry are kept in the settings, so those of an earlier row would
    // otherwise decide the sizes measured here.
    QSettings().clear();
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_dir = RVLTest::newTempDir();
    // Set after the project is made, so that a test sees a change made by the dialog and not one
    // made by creating the project.
    modifiedProject = false;
    showToolTips = true;
    RVLModalAnswerer::instance()->clearShown();
}

void TestPhotoInfoDialog::cleanup()
{
    // Counted before the answers are cleared, but compared at the very end: a failing QCOMPARE
    // returns at once and would leave the project open and the cursors set.
    const int pending = RVLModalAnswerer::instance()->pendingAnswers();
    RVLModalAnswerer::instance()->clearAnswers();
    m_project->closeProject();
    delete m_project;
    // Override cursors form a stack, so one restore would not do if a failed test left several.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QCOMPARE(pending, 0);
}

int TestPhotoInfoDialog::storePhoto(int defectId, const QString& caption, const QSize& size, int siteJournalId,
                                    const QString& comment)
{
    // The running number gives each photo a file of its own, even when caption and size are the
    // same.
    const QString file = path(QString("stored%1.jpg").arg(++m_files));
    if (!RVLTest::writeFile(file, RVLTest::jpegWithExif(RVLTest::quadrantPicture(size), {})))
        return -1;
    // The picture is stored first, because the photo_info entry refers to it by its id.
    const int imageId = m_project->createImage(file);
    RVLSqlTableModel* model = m_project->modelImageInfo();
    const int row = m_project->appendImageInfo(defectId, QDate(2020, 1, 2), caption, comment, imageId, siteJournalId);
    if (imageId < 0 || row < 0)
        return -1;
    // The id is read before the submit, because a model that is read again may hold the photo in
    // another row.
    const int id = model->data(row, "id", Qt::EditRole).toInt();
    // -1 stands for a failure at any of the steps, which is why the tests ask for an id above 0.
    return model->submitAll(true) ? id : -1;
}

std::unique_ptr<RVLPhotoInfoDialog> TestPhotoInfoDialog::open(int defectId)
{
    // The dialog has no parent, so the returned pointer is its only owner. It outlives closing,
    // and the tests read photoCount and result() from it after the window is gone.
    std::unique_ptr<RVLPhotoInfoDialog> dialog(new RVLPhotoInfoDialog(m_project, defectId, nullptr));
    dialog->init();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    RVLTableView* view = table(*dialog);
    // The table settles its column widths with the first paint. A test that measured earlier would
    // see passing values. Null means that the window or the paint did not come in time.
    if (!QTest::qWaitForWindowExposed(dialog.get())
        || !QTest::qWaitFor([view] { return view->widths()->firstPaintDone(); }))
        return nullptr;
    QCoreApplication::processEvents();
    return dialog;
}

// ---------------------------------------------------------------------------
// Opening and leaving

void TestPhotoInfoDialog::opening_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("no photos") << QStringList() << QList<int>();
    // The caption order puts "Anbau" first.
    QTest::newRow("three photos") << QStringList{"Carport", "Anbau", "Balkon"} << QList<int>{300, 200, 400};
}

void TestPhotoInfoDialog::opening()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    QList<int> photoIds;
    // Each photo has a width of its own, so the width of the preview tells which picture is shown.
    for (int i = 0; i < captions.size(); ++i)
        photoIds.append(storePhoto(3, captions.at(i), QSize(widths.at(i), 150)));
    // A photo of another defect stays out of the list.
    QVERIFY(storePhoto(4, "Fremd", QSize(100, 100)) > 0);

    auto dialog = open(3);
    QVERIFY(dialog);
    QCOMPARE(table(*dialog)->model()->rowCount(), captions.size());
    // Without a photo there is nothing to draw on, so the button is off.
    QCOMPARE(button(*dialog, "pbStartPhotoEditor")->isEnabled(), !captions.isEmpty());
    if (captions.isEmpty()) {
        QVERIFY(shown(*dialog).isNull());
    } else {
        QCOMPARE(table(*dialog)->currentIndex().row(), 0);
        // Id 1 belongs to "Anbau", stored second but first by caption; the dialog must start on
        // the first row of the sorted list, not on the photo stored first.
        QCOMPARE(currentId(*dialog), photoIds.at(1));
        QCOMPARE(selectedIds(*dialog), QList<int>{photoIds.at(1)});
        QCOMPARE(shown(*dialog).width(), widths.at(1));
    }
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    // The count given back is that of this defect alone; the photo of defect 4 must not be in it.
    QCOMPARE(dialog->photoCount, captions.size());
}

// The three ways store the photos and the window's geometry alike. The column widths are stored by
// the close button of the list alone.
void TestPhotoInfoDialog::leaving_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("widthsStored");
    QTest::newRow("Schließen") << "close" << true;
    QTest::newRow("close button") << "window" << false;
    QTest::newRow("Escape") << "escape" << false;
}

void TestPhotoInfoDialog::leaving()
{
    QFETCH(QString, way);
    QFETCH(bool, widthsStored);
    QVERIFY(storePhoto(1, "Riss", QSize(200, 150)) > 0);
    const QString first = path("eins.jpg");
    const QString second = path("zwei.jpg");
    QVERIFY(RVLTest::writeFile(first, RVLTest::jpegWithExif(RVLTest::quadrantPicture({120, 90}), {})));
    QVERIFY(RVLTest::writeFile(second, RVLTest::jpegWithExif(RVLTest::quadrantPicture({160, 90}), {})));

    auto dialog = open(1);
    QVERIFY(dialog);
    // Queued before the click, because the file dialog would otherwise wait for a user.
    RVLModalAnswerer::instance()->chooseFiles({first, second});
    QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
    QCOMPARE(table(*dialog)->model()->rowCount(), 3);
    // A border he dragged.
    RVLTest::dragHeaderBorder(table(*dialog)->horizontalHeader(), table(*dialog)->RVLModel()->fieldIndex("caption"), -30);

    if (way == "close")
        QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    else if (way == "window")
        QVERIFY(dialog->close());
    else
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->photoCount, 3);
    // Escape and the window's own close button both end as rejected, although the added photos are
    // stored in these cases too.
    QCOMPARE(dialog->result(), int(way == "close" ? QDialog::Accepted : QDialog::Rejected));
    const QSettings settings;
    QVERIFY(settings.contains("PhotoInfoDialog/Geometry"));
    QCOMPARE(settings.contains("TableView/photo_info/ColumnWidths"), widthsStored);
    // Submitted: the rows are in the file's table.
    QCOMPARE(ids("SELECT id FROM photo_info WHERE defect_id = 1").size(), 3);
}

void TestPhotoInfoDialog::defaultWidthsAndResizing()
{
    QVERIFY(storePhoto(1, "Riss", QSize(400, 300)) > 0);
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    const int caption = model->fieldIndex("caption");
    const int comment = model->fieldIndex("comment");
    const int date = model->fieldIndex("date");
    // The date holds a date at the platform's font, and no header is cut.
    QVERIFY(view->columnWidth(date) >= 80);
    const QStringList cut = RVLTest::cutTexts(view, {date});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // The rest goes 35 to 65, as far as the caption's header leaves room.
    QVERIFY(view->columnWidth(caption) < view->columnWidth(comment));

    const int captionBefore = view->columnWidth(caption);
    const int commentBefore = view->columnWidth(comment);
    // The scene's rectangle in pixels of the preview, which shows how large the photo is fitted at
    // the moment.
    const QRectF fittedBefore = preview(*dialog)->mapFromScene(preview(*dialog)->sceneRect()).boundingRect();
    dialog->resize(dialog->width() + 300, dialog->height() + 120);
    QCoreApplication::processEvents();
    // Of 300 more pixels 35 per cent would be 105, but the caption may start above its share
    // because its header needs the room. It then gains less, so the limit is well below that.
    QVERIFY(view->columnWidth(caption) > captionBefore + 20);
    QVERIFY(view->columnWidth(comment) > commentBefore);
    // The wider rest goes 35 to 65.
    QVERIFY(qAbs(double(view->columnWidth(caption)) / (view->columnWidth(caption) + view->columnWidth(comment)) - 0.35)
            < 0.02);
    const QRectF fittedAfter = preview(*dialog)->mapFromScene(preview(*dialog)->sceneRect()).boundingRect();
    // The photo has to be fitted again when the preview grows. Which side limits it depends on the
    // layout, so growth in one direction is enough.
    QVERIFY(fittedAfter.width() > fittedBefore.width() || fittedAfter.height() > fittedBefore.height());

    // Made as narrow as it goes (a window manager placing it on a small
    // screen does the same), the list still shows the date whole.
    dialog->resize(dialog->minimumWidth(), dialog->height());
    QCoreApplication::processEvents();
    const QString shown = model->index(0, date).data().toString();
    QVERIFY(!shown.isEmpty());
    // The needed width is worked out for the very text that the first row shows, so the check
    // holds at any font.
    QVERIFY2(view->columnWidth(date) >= view->widths()->neededColumnWidth(date, shown),
             qPrintable(QString("%1 < %2").arg(view->columnWidth(date)).arg(view->widths()->neededColumnWidth(date, shown))));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

namespace {

// What the dialog at its present size does not show whole: a button whose
// label is cut, a column header that is cut or lies outside the table.
QStringList cutInPhotoList(RVLPhotoInfoDialog& dialog)
{
    QStringList cut;
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* shown : buttons) {
        // The size hint is the width a button asks for with its present text and font. A smaller
        // width means that part of the label is lost.
        if (shown->width() < shown->sizeHint().width())
            cut << QString("button \"%1\" %2 px, needs %3").arg(shown->text()).arg(shown->width()).arg(
                       shown->sizeHint().width());
    }
    RVLTableView* view = table(dialog);
    cut << RVLTest::cutTexts(view, {});
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        // A column can stick out on both sides: the position is negative when the table is
        // scrolled, and the right edge can pass the viewport. A column at 380 that is 130 wide
        // ends at 510 and would be reported in a viewport of 500.
        const int left = view->columnViewportPosition(column);
        if (!view->isColumnHidden(column) && (left < 0 || left + view->columnWidth(column) > view->viewport()->width()))
            cut << QString("column \"%1\" from %2 px, %3 px wide, in %4 px")
                       .arg(view->model()->headerData(column, Qt::Horizontal).toString())
                       .arg(left)
                       .arg(view->columnWidth(column))
                       .arg(view->viewport()->width());
    }
    // The width is put in front only when something was found, so an empty list still means that
    // the dialog shows everything whole.
    if (!cut.isEmpty())
        cut.prepend(QString("at %1 px:").arg(dialog.width()));
    return cut;
}

} // namespace

void TestPhotoInfoDialog::leastWidthShowsLabelsWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("close"); // the close button's text, which shows the language came
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("added"); // through the dialog, at its least width
    QTest::newRow("German") << "de_DE" << QString("Schließen") << 1 << 0;
    QTest::newRow("English (UK)") << "en_GB" << "Close" << 1 << 0;
    QTest::newRow("English (US)") << "en_US" << "Close" << 1 << 0;
    QTest::newRow("Spanish") << "es_ES" << "Cerrar" << 1 << 0;
    // The row numbers take a second digit.
    QTest::newRow("Spanish, the tenth photo added") << "es_ES" << "Cerrar" << 9 << 2;
}

void TestPhotoInfoDialog::leastWidthShowsLabelsWhole()
{
    // The list in the language, its column headers too: the project's
    // models take their headers when the project is made.
    QFETCH(QString, locale);
    QFETCH(QString, close);
    QFETCH(int, photos);
    QFETCH(int, added);
    // Holds the default locale as it is now, to be put back at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QList<QTranslator*> translators = RVLTest::installTranslators();
    // A failed check leaves the function early, so the language is put back by a guard; otherwise
    // the rows after it would run in the wrong language. A translator is taken out of the
    // application before it is deleted.
    const auto restore = qScopeGuard([&] {
        for (QTranslator* translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(before);
    });
    m_project->closeProject();
    QVERIFY(m_project->createProject());
    for (int i = 0; i < photos; ++i)
        QVERIFY(storePhoto(1, QString("Riss %1").arg(i), QSize(400, 300)) > 0);

    // A size stored by a narrower window than the language needs, as an
    // earlier start in German or an older version left it.
    QWidget narrow;
    narrow.resize(600, 500);
    // Written before the dialog is opened, since the dialog takes its first size from this entry.
    QSettings().setValue("PhotoInfoDialog/Geometry", narrow.saveGeometry());

    auto dialog = open(1);
    QVERIFY(dialog);
    QCOMPARE(button(*dialog, "pbClose")->text(), close);
    // At the size restored, made as narrow as it goes, and narrow again
    // after it was wide, every button shows its label whole, and the list
    // its column headers side by side inside the table.
    for (int width : {dialog->width(), 0, 1400, 0}) {
        // A width of 0 is stopped by the dialog's minimum, so 0 stands for as narrow as it goes.
        // Coming back to it after 1400 shows that the minimum was not lost on the way.
        dialog->resize(width, dialog->height());
        QCoreApplication::processEvents();
        const QStringList cut = cutInPhotoList(*dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
    if (added > 0) {
        QStringList files;
        for (int i = 0; i < added; ++i) {
            files << path(QString("neu%1.jpg").arg(i));
            QVERIFY(RVLTest::writeFile(files.last(), RVLTest::jpegWithExif(RVLTest::quadrantPicture({160, 90}), {})));
        }
        RVLModalAnswerer::instance()->chooseFiles(files);
        QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
        QCOMPARE(table(*dialog)->model()->rowCount(), photos + added);
        // Asks for the least width again, because the added photos can raise what the list needs.
        dialog->resize(0, dialog->height());
        QCoreApplication::processEvents();
        const QStringList cut = cutInPhotoList(*dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
    // Pictures are saved only when this variable names a folder; the checks above run either way.
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(100);
        dialog->grab().save(folder + "/photoinfodialog-narrow-" + QString(QTest::currentDataTag()).replace(' ', '-')
                            + ".png");
    }
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// Needs no photos, as the columns have widths without rows too.
void TestPhotoInfoDialog::draggedWidthComesBack()
{
    // The caption the user widened comes back as wide as he left it, at
    // whatever size the list opens; the comment keeps its share.
    int dragged = 0;
    // Kept outside the block, since the second dialog is measured against the column and the width
    // of the first.
    int caption = -1;
    {
        // The block ends this dialog before the next one is opened, so the width can come back by
        // way of the settings alone.
        auto dialog = open(1);
        QVERIFY(dialog);
        // Room for the caption to take.
        dialog->resize(dialog->width() + 300, dialog->height());
        QCoreApplication::processEvents();
        RVLTableView* view = table(*dialog);
        auto* photos = qobject_cast<RVLSqlTableModel*>(view->model());
        caption = photos->fieldIndex("caption");
        const int comment = photos->fieldIndex("comment");
        const int commentBefore = view->columnWidth(comment);
        RVLTest::dragHeaderBorder(view->horizontalHeader(), caption, 60);
        // A dragged width is noted as the user's own, which sets it apart from one worked out by
        // share.
        QCOMPARE(view->widths()->userWidths().value(caption), view->columnWidth(caption));
        QCOMPARE(view->columnWidth(comment), commentBefore);
        dragged = view->columnWidth(caption);
        // Of the ways to leave, this is the one that stores the widths.
        QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    }
    auto dialog = open(1);
    QVERIFY(dialog);
    dialog->resize(dialog->width() + 300, dialog->height());
    QCoreApplication::processEvents();
    QCOMPARE(table(*dialog)->columnWidth(caption), dragged);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::sortingKeepsSelectionAndEdit()
{
    // Comments run against the captions, so a sort by comment turns the
    // list upside down and the first rows go out of sight.
    QList<int> photoIds;
    // Captions run from F01 to F30 and comments from K30 to K01. Photo F01 therefore goes from row
    // 0 to row 29 when sorted by comment, and F03 to row 27. The numbers are padded with a zero so
    // that they sort as text.
    for (int i = 1; i <= 30; ++i)
        photoIds.append(storePhoto(1, QString("F%1").arg(i, 2, 10, QChar('0')), QSize(40, 30), -1,
                                   QString("K%1").arg(31 - i, 2, 10, QChar('0'))));
    auto dialog = open(1);
    QVERIFY(dialog);
    dialog->resize(700, 500);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    // A caption typed into row 3, its editor still open at the click, and
    // the first three rows selected.
    const QModelIndex edited = model->index(3, "caption");
    // The current cell is set first, because setting it changes the selection; the three rows are
    // selected after it.
    view->setCurrentIndex(edited);
    view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(selectedIds(*dialog), (QList<int>{photoIds.at(0), photoIds.at(1), photoIds.at(2)}));
    // The editor is left open on purpose: no Return follows, so the typed text can be saved only
    // by the click on the header.
    view->edit(edited);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "Neu");

    QHeaderView* header = view->horizontalHeader();
    const int comment = model->fieldIndex("comment");
    // Ten pixels into the comment's header, clear of the border that would resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(comment) + 10, header->height() / 2));
    QCOMPARE(model->data(0, "comment", Qt::EditRole).toString(), QString("K01"));
    QCOMPARE(selectedIds(*dialog), (QList<int>{photoIds.at(0), photoIds.at(1), photoIds.at(2)}));
    // The three photos stand in rows 27 to 29 now. The selection has to follow the ids and not
    // stay on the row numbers.
    for (int id : {photoIds.at(0), photoIds.at(1), photoIds.at(2)})
        QVERIFY(model->rowById(id) >= 27);
    // After the sort the selected rows would be below the visible part, so the list has to scroll
    // to them.
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(model->indexById(photoIds.at(2), "caption"))));
    // The text from the open editor reached the database before the list was read again, and it
    // went to the photo it was typed for.
    QCOMPARE(stored("caption", photoIds.at(3)).toString(), QString("Neu"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::chosenPhotoFollowsItsRow_data()
{
    // The photo the user chose stays the one highlighted, current and
    // shown when the list is read again and the photo stands in another
    // row, and the photo editor opens that photo.
    QTest::addColumn<QString>("way"); // a header's column, or a button
    QTest::addColumn<QString>("typed"); // over the chosen photo's title; null: nothing
    QTest::newRow("sort by title after a title typed over it") << "caption" << "Z-Foto";
    QTest::newRow("sort by comment, nothing typed") << "comment" << QString();
    // "Fotos hinzufügen" stores the list also when no file was chosen.
    QTest::newRow("stored after a title typed over it") << "pbAddImages" << "Z-Foto";
}

void TestPhotoInfoDialog::chosenPhotoFollowsItsRow()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    // The captions put the chosen photo first. Its comment "3" puts it last by comment, and
    // "Z-Foto" puts it last by title, so it ends in row 2 in each case. The three pictures differ
    // in size, which tells them apart in the preview and in the editor.
    const int chosen = storePhoto(1, "B-Foto", QSize(600, 400), -1, "3");
    const int second = storePhoto(1, "C-Foto", QSize(400, 600), -1, "1");
    storePhoto(1, "D-Foto", QSize(500, 500), -1, "2");
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    QCOMPARE(currentId(*dialog), chosen);
    QVERIFY(RVLTest::rereadByUser(view, model->indexById(chosen, "caption"), typed, way));

    // Moved to the end of the list.
    QCOMPARE(model->rowById(chosen), 2);
    QCOMPARE(selectedIds(*dialog), QList<int>{chosen});
    QCOMPARE(currentId(*dialog), chosen);
    QCOMPARE(shown(*dialog).size(), QSize(600, 400));
    // Every title and date of the list shows whole.
    const QStringList cut = RVLTest::cutTexts(view, {model->fieldIndex("date")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // Filled in when the editor is open, with the size of the picture it was given.
    QSize edited;
    RVLModalAnswerer::instance()->answer([&edited](QWidget* widget) {
        const QList<QGraphicsItem*> items = widget->findChild<RVLPhotoEditorGraphicsView*>()->scene()->items();
        for (QGraphicsItem* item : items)
            if (auto* picture = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
                edited = picture->pixmap().size();
        // Cancel leaves the photo as it is, so the checks below still see the sizes that were
        // stored.
        QTimer::singleShot(0, widget->findChild<QPushButton*>("pbCancel"), &QPushButton::click);
    });
    QPushButton* editor = button(*dialog, "pbStartPhotoEditor");
    RVLTest::clickThroughWindow(editor, editor->rect().center());
    // The click travels through the window system's queue and not by a direct call, so its effect
    // has to be waited for.
    QTRY_COMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(edited, QSize(600, 400));
    // The keys go on from there: the list's first row is the other photo.
    view->setFocus();
    // Row 0 now holds "C-Foto", first both by caption and by comment. The keyboard must start from
    // the row the chosen photo moved to, and the preview must follow.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(currentId(*dialog), second);
    QCOMPARE(shown(*dialog).size(), QSize(400, 600));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::returnConfirmsOnlyTheCell_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("caption") << "caption" << "Riss im Putz" << "Riss im Putz";
    // Typed the German way and stored as an ISO date.
    QTest::newRow("date") << "date" << "12.03.2021" << "2021-03-12";
}

void TestPhotoInfoDialog::returnConfirmsOnlyTheCell()
{
    // "Schließen" is the list's default button, for a Return that nothing
    // else uses; a cell being edited uses it.
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    const int photoId = storePhoto(1, "Alt", QSize(40, 30));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    const QModelIndex cell = model->indexById(photoId, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    // The cell editor is a child of the table's viewport, so it can be found there as long as the
    // cell is open.
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Leaves time for a click on the default button that the Return might have set off, which
    // would close the list.
    QTest::qWait(20);
    QVERIFY(dialog->isVisible());
    QVERIFY(!RVLTest::editorOpen(view));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Compares as many characters as the result has, ten for the date, so a time stored behind the
    // date would not matter.
    QCOMPARE(stored(column, photoId).toString().left(result.size()), result);
}

// The list offers many ways to leave a cell, and each of them has to meet the same refusal. For a
// row without a branch of its own the way is the object name of the button.
void TestPhotoInfoDialog::halfTypedDateRefused_data()
{
    // Return, the window's close button, or a button of the list clicked
    // through the window system's queue.
    QTest::addColumn<QString>("way");
    QTest::newRow("Return") << "return";
    QTest::newRow("Schließen") << "pbClose";
    QTest::newRow("close button") << "window";
    QTest::newRow("Fotos hinzufügen") << "pbAddImages";
    QTest::newRow("Fotos entfernen") << "pbRemoveImages";
    QTest::newRow("In das Foto zeichnen und schreiben") << "pbStartPhotoEditor";
    QTest::newRow("Fotogröße") << "pbImageSize";
    QTest::newRow("a header click, which would sort") << "header";
}

void TestPhotoInfoDialog::halfTypedDateRefused()
{
    // "01.0" in the selected photo's date cell: Return, the close button
    // and every button of the list refuse it with one warning and do
    // nothing else (no question, no file dialog, no editor, no size
    // dialog, no photo removed); the list stays open with the cell, its
    // text and the focus.
    QFETCH(QString, way);
    const int photoId = storePhoto(1, "Alt", QSize(40, 30));
    storePhoto(1, "Neu", QSize(40, 30));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    const QModelIndex cell = model->indexById(photoId, "date");
    const QVariant before = stored("date", photoId);
    modifiedProject = false;
    // Taken before the click, to see afterwards that a refused header click has not sorted the
    // list.
    const int sortedBy = view->horizontalHeader()->sortIndicatorSection();
    QLineEdit* editor = RVLTest::typeIntoCell(view, cell, "01.0");
    QVERIFY(editor);
    // One answer for the one warning expected.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    if (way == "return") {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (way == "window") {
        dialog->close();
    } else if (way == "header") {
        RVLTest::clickHeader(view, model->fieldIndex("comment"));
    } else {
        QPushButton* clicked = button(*dialog, qPrintable(way));
        QVERIFY(clicked->isEnabled());
        RVLTest::clickThroughWindow(clicked, clicked->rect().center());
    }
    // Waits for the warning first and then for another 50 ms, so that a second message or a window
    // opened by the click would be counted too.
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QTest::qWait(50);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).title, QString("Format-Fehler"));
    QVERIFY(dialog->isVisible());
    // Must be the same editor as before; one that was closed and opened again would have lost the
    // cursor and perhaps the text.
    QCOMPARE(view->indexWidget(cell), editor);
    QCOMPARE(editor->text(), QString("01.0"));
    QCOMPARE(dialog->focusWidget(), editor);
    QCOMPARE(stored("date", photoId), before);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), sortedBy);
    // Neither the refused text nor the click may count as a change of the project.
    QVERIFY(!modifiedProject);
    // Emptied, the cell lets the list go.
    editor->clear();
    // An empty date is accepted, so Escape can close the list now, which it could not have done
    // with "01.0" in the cell.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestPhotoInfoDialog::typedCellTakenByClick_data()
{
    // A click beside a cell that is still open, its text typed but not
    // confirmed: the click takes the text first, and then does what it
    // was aimed at; the photo keeps the text. The photo editor and the
    // photo size take the focus only by Tab, and the editor's applied
    // drawing reads the list again.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Each entry holds the column, the text typed and the text the database keeps. For the date
    // the two differ: 05.03.2018 is stored as 2018-03-05.
    const QList<QStringList> cells = {{"date", "05.03.2018", "2018-03-05"}, {"caption", "Riss Nord", "Riss Nord"}};
    for (const QStringList& cell : cells) {
        for (const char* way :
             {"pbAddImages", "pbRemoveImages", "pbStartPhotoEditor", "pbImageSize", "pbClose", "header"})
            QTest::newRow(qPrintable(QString("%1 beside the %2").arg(way, cell.at(0))))
                << way << cell.at(0) << cell.at(1) << cell.at(2);
    }
}

void TestPhotoInfoDialog::typedCellTakenByClick()
{
    QFETCH(QString, way);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const int photoId = storePhoto(1, "Alt", QSize(600, 400));
    storePhoto(1, "Neu", QSize(600, 400));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    const QModelIndex cell = model->indexById(photoId, column);
    QVERIFY(RVLTest::typeIntoCell(view, cell, typed));

    // What each click opens, and how the user leaves it.
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    if (way == "pbAddImages") {
        // An empty choice stands for a cancelled file dialog, so no photo is added and the row
        // count stays 2.
        answerer->chooseFiles({});
    } else if (way == "pbRemoveImages") {
        // Abort keeps both photos, so the typed text can still be read back.
        answerer->answer(QMessageBox::Abort);
    } else if (way == "pbStartPhotoEditor") {
        // A drawing applied: the list is stored and read again.
        answerer->answer([](QWidget* widget) {
            auto* drawing = widget->findChild<RVLPhotoEditorGraphicsView*>();
            drawing->scene()->addRect(QRectF(0, 0, 100, 100), QPen(Qt::black), QBrush(Qt::black));
            // Put off so that the click reaches the editor from its own event loop, after this
            // function has ended.
            QTimer::singleShot(0, widget->findChild<QPushButton*>("pbOk"), &QPushButton::click);
        });
        // The second answer is for the question whether to take over the changes, which follows
        // the editor's OK.
        answerer->answer(QMessageBox::Ok);
    } else if (way == "pbImageSize") {
        answerer->answer([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    }
    if (way == "header") {
        RVLTest::clickHeader(view, model->fieldIndex("comment"));
    } else {
        QPushButton* clicked = button(*dialog, qPrintable(way));
        RVLTest::clickThroughWindow(clicked, clicked->rect().center());
    }
    // For the close button and the header nothing is queued and this passes at once; the wait
    // after it then gives the click time to arrive.
    QTRY_COMPARE(answerer->pendingAnswers(), 0);
    QTest::qWait(50);

    // The click did what it was aimed at, and nothing else was said.
    const QMap<QString, QStringList> expected = {{"pbAddImages", {"QFileDialog"}},
                                                 {"pbRemoveImages", {"Foto löschen"}},
                                                 {"pbStartPhotoEditor", {"RVLPhotoEditor", "Änderungen übernehmen"}},
                                                 {"pbImageSize", {"RVLSettingsImageSizeDialog"}}};
    QCOMPARE(RVLTest::shownWindows(), expected.value(way));
    if (way == "header")
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), model->fieldIndex("comment"));
    // The applied drawing is stored at once, so the mark is in the database while the list is
    // still open.
    if (way == "pbStartPhotoEditor")
        QCOMPARE(stored("site_journal_data_modified", photoId).toInt(), 1);

    // Taken: the cell is closed and the list holds the text, before the
    // list is left.
    if (way != "pbClose") {
        QVERIFY(dialog->isVisible());
        QVERIFY(!RVLTest::editorOpen(view));
        // The model gives the date back as it was typed. The ISO form is found in the database,
        // and is compared below.
        QCOMPARE(model->dataById(photoId, column, Qt::EditRole).toString(), typed);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(stored(column, photoId).toString(), kept);
    // Typing a new text sets the mark, also for a photo that was added here and not imported.
    QCOMPARE(stored("site_journal_data_modified", photoId).toInt(), 1);
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(modifiedProject);
}

void TestPhotoInfoDialog::hoverHelpOncePerEntry()
{
    auto dialog = open(1);
    QVERIFY(dialog);
    QWidget* viewport = preview(*dialog)->viewport();
    const QPoint inside(20, 20);
    // Sends the request for help straight to the viewport, without waiting for the pointer to
    // rest, and gives the text that is shown, or an empty text.
    const auto hover = [&] {
        QHelpEvent help(QEvent::ToolTip, inside, viewport->mapToGlobal(inside));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The help is shown once for each time the pointer comes in, so this event is what allows it.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewport, &enter);
    QCOMPARE(hover(), RVLTooltips::self()->text(93));
    // No new entry came before this second request, so it shows nothing. The old tip takes a
    // moment to go, which is why the check is repeated.
    QTRY_COMPARE(hover(), QString());
    QApplication::sendEvent(viewport, &enter);
    QCOMPARE(hover(), RVLTooltips::self()->text(93));
    // Hides the tip shown just before, so that it cannot pass for a new one in the next step.
    QToolTip::hideText();

    showToolTips = false;
    // The dialog gives its widgets their help texts here, so this has to be called after each
    // change of the global.
    dialog->showTooltips();
    QCOMPARE(button(*dialog, "pbClose")->toolTip(), QString());
    QApplication::sendEvent(viewport, &enter);
    QTRY_COMPARE(hover(), QString());
    showToolTips = true;
    dialog->showTooltips();
    QCOMPARE(button(*dialog, "pbClose")->toolTip(), RVLTooltips::self()->text(98));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Adding

void TestPhotoInfoDialog::addingPhotos()
{
    QVERIFY(storePhoto(1, "Alt", QSize(200, 150)) > 0);
    // A photo of another defect with a higher place does not count.
    QVERIFY(storePhoto(2, "Anderer", QSize(200, 150)) > 0);
    // Without a filter the model holds the photos of both defects, so rows 0 and 1 can be given
    // their positions together.
    m_project->modelImageInfo()->setFilter(QString());
    // The defect's highest position is 7, so the added photos must get 8 and 9. The 40 of the
    // other defect would lead to 41 if it were counted.
    m_project->modelImageInfo()->setData(0, "pos", 7);
    m_project->modelImageInfo()->setData(1, "pos", 40);
    QVERIFY(m_project->modelImageInfo()->submitAll(true));

    // A file time that differs from the date inside the picture, to see which of the two is taken.
    const QDateTime modified(QDate(2019, 7, 8), QTime(9, 30));
    const QString dated = QDir(m_dir).absoluteFilePath("Mängel/IMG_1.jpg");
    RVLTest::ExifFields fields;
    fields.dateTimeOriginal = "2014:05:03 10:11:12";
    QVERIFY(RVLTest::writeFile(dated, RVLTest::jpegWithExif(RVLTest::quadrantPicture({300, 200}), fields), modified));
    const QString broken = path("kaputt.jpg");
    // A file with an image's name but no image in it: it has to be reported without stopping the
    // import of the file after it.
    QVERIFY(RVLTest::writeFile(broken, "kein Bild", modified));
    const QString tall = path("hoch.png");
    // At 700 x 1000 it is narrow enough to bring up the hint about portrait photos, and as a PNG
    // it carries no date of its own here.
    QVERIFY(RVLTest::writeFile(tall, RVLTest::quadrantPng({700, 1000}), modified));

    auto dialog = open(1);
    QVERIFY(dialog);
    RVLModalAnswerer::instance()->chooseFiles({dated, broken, tall});
    bool restoredAtError = false;
    bool restoredAtHint = false;
    // The answers are used in this order: the error for the broken file, then the hint for the
    // tall one.
    answerOk(&restoredAtError);
    answerOk(&restoredAtHint);
    QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);

    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    // The file dialog is counted as well, as number 0, so the error is number 1 and the hint
    // number 2.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.at(1).title, QString("Fehler Fotoimport"));
    QCOMPARE(boxes.at(1).text, QString("Das Foto %1 konnte nicht importiert werden.").arg(broken));
    QCOMPARE(boxes.at(2).title, QString("Fotoimport"));
    // The busy cursor has to be taken down before a message comes up, or the user would have to
    // answer under an hourglass.
    QVERIFY(restoredAtError);
    QVERIFY(restoredAtHint);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(modifiedProject);

    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT caption, comment, date, pos, site_journal_id, delete_on_import, "
                       "site_journal_data_modified, id FROM photo_info WHERE defect_id = 1 AND caption <> 'Alt' "
                       "ORDER BY pos"));
    QStringList rows;
    int lastId = -1;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < 7; ++column)
            values.append(query.value(column).toString());
        rows.append(values.join('|'));
        lastId = query.value(7).toInt();
    }
    // The caption is the file name and the comment is empty. The first date comes from the
    // picture's EXIF data, the second from the file's time. The positions 8 and 9 follow each
    // other, so the broken file in between used none up.
    QCOMPARE(rows, (QStringList{"IMG_1.jpg||2014-05-03|8|-1|1|0", "hoch.png||2019-07-08|9|-1|1|0"}));
    // The photo added last becomes the current one, and the preview shows it.
    QCOMPARE(currentId(*dialog), lastId);
    QCOMPARE(shown(*dialog).size(), QSize(700, 1000));
    QVERIFY(button(*dialog, "pbStartPhotoEditor")->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// Widths of 0.7 and 0.67 of the height bring the hint, 0.75 does not. Two such photos chosen
// together are told about in one box.
void TestPhotoInfoDialog::portraitHint_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<bool>("hint");
    QTest::newRow("two tall portraits, one box") << QList<QSize>{{700, 1000}, {600, 900}} << true;
    QTest::newRow("750 x 1000") << QList<QSize>{{750, 1000}} << false;
    QTest::newRow("landscape") << QList<QSize>{{1000, 700}} << false;
}

void TestPhotoInfoDialog::portraitHint()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(bool, hint);
    QStringList files;
    for (const QSize& size : sizes) {
        files.append(path(QString("foto%1.png").arg(files.size())));
        QVERIFY(RVLTest::writeFile(files.last(), RVLTest::quadrantPng(size)));
    }
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLModalAnswerer::instance()->chooseFiles(files);
    if (hint)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
    // The file dialog counts as one window, the hint as the second.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), hint ? 2 : 1);
    QCOMPARE(table(*dialog)->model()->rowCount(), sizes.size());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::cancelledFileDialog()
{
    const int photo = storePhoto(1, "Riss", QSize(200, 150));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLModalAnswerer::instance()->chooseFiles({});
    QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
    QCOMPARE(table(*dialog)->model()->rowCount(), 1);
    QCOMPARE(currentId(*dialog), photo);
    QCOMPARE(shown(*dialog).width(), 200);
    // Cancelling must not mark the project as changed, although the click stores whatever is
    // pending in the list.
    QVERIFY(!modifiedProject);
    QVERIFY(!QApplication::overrideCursor());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Removing

void TestPhotoInfoDialog::removing_data()
{
    QTest::addColumn<QList<int>>("selectedRows");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<int>>("remainingPhotos");
    // Rows count from 0 and photos from 1: the rows 1 and 3 are "Foto 2" and "Foto 4", which
    // leaves 1, 3 and 5.
    QTest::newRow("2 and 4 of five, Ok")
        << QList<int>{1, 3} << QMessageBox::Ok
        << "Sie haben 2 Fotos zum Löschen ausgewählt.\nSollen diese Foto tatsächlich gelöscht werden?"
        << QList<int>{1, 3, 5};
    QTest::newRow("Abort") << QList<int>{1, 3} << QMessageBox::Abort
                           << "Sie haben 2 Fotos zum Löschen ausgewählt.\nSollen diese Foto tatsächlich gelöscht "
                              "werden?"
                           << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("one") << QList<int>{4} << QMessageBox::Ok
                         << "Sie haben 1 Foto zum Löschen ausgewählt.\nSoll dieses Foto tatsächlich gelöscht werden?"
                         << QList<int>{1, 2, 3, 4};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << QMessageBox::Ok
                         << "Sie haben 5 Fotos zum Löschen ausgewählt.\nSollen diese Foto tatsächlich gelöscht "
                            "werden?"
                         << QList<int>{};
}

void TestPhotoInfoDialog::removing()
{
    QFETCH(QList<int>, selectedRows);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(QList<int>, remainingPhotos);
    QList<int> imageIds;
    for (int i = 1; i <= 5; ++i) {
        // The widths run from 110 to 150, so the preview's width gives the number of the photo.
        const int id = storePhoto(1, QString("Foto %1").arg(i), QSize(100 + 10 * i, 100));
        imageIds.append(stored("image_id", id).toInt());
    }
    const QList<int> imagesBefore = ids("SELECT id FROM image ORDER BY id");
    {
        auto dialog = open(1);
        QVERIFY(dialog);
        RVLTableView* view = table(*dialog);
        // The list opens with its first row selected, and that photo would be removed along with
        // the chosen ones.
        view->selectionModel()->clearSelection();
        for (int row : selectedRows)
            view->selectionModel()->select(view->model()->index(row, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        RVLModalAnswerer::instance()->answer(answer);
        QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
        QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList{question});
        // Only an answer of Ok may mark the project as changed.
        QCOMPARE(modifiedProject, answer == QMessageBox::Ok);

        QStringList captions;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            captions.append(view->model()->index(row, 1).data().toString());
        QStringList expected;
        for (int photo : remainingPhotos)
            expected.append(QString("Foto %1").arg(photo));
        QCOMPARE(captions, expected);
        QCOMPARE(button(*dialog, "pbStartPhotoEditor")->isEnabled(), !remainingPhotos.isEmpty());
        if (!remainingPhotos.isEmpty() && answer == QMessageBox::Ok) {
            // After a removal the list goes to its first row, with that row alone selected and its
            // picture shown.
            QCOMPARE(view->currentIndex().row(), 0);
            QCOMPARE(selectedIds(*dialog).size(), 1);
            QCOMPARE(shown(*dialog).width(), 100 + 10 * remainingPhotos.first());
        }
        if (remainingPhotos.isEmpty())
            QVERIFY(shown(*dialog).isNull());
        QVERIFY(!QApplication::overrideCursor());
        QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
        QCOMPARE(dialog->photoCount, remainingPhotos.size());
    }
    // The dialog is gone by now. The pictures are counted in the saved project, where the table
    // image must hold those of the remaining photos and no others.
    QCOMPARE(m_project->saveProject(path("Haus.rvp")), 0);
    QList<int> expectedImages;
    // The list of picture ids starts at 0 and the photos at 1.
    for (int photo : remainingPhotos)
        expectedImages.append(imageIds.at(photo - 1));
    QCOMPARE(ids("SELECT id FROM image ORDER BY id"), expectedImages);
    QVERIFY(imagesBefore.size() == 5);
}

void TestPhotoInfoDialog::removalGapsAndNextPos()
{
    for (int i = 1; i <= 5; ++i)
        QVERIFY(storePhoto(1, QString("Foto %1").arg(i), QSize(100, 100)) > 0);
    const QString next = path("danach.jpg");
    QVERIFY(RVLTest::writeFile(next, RVLTest::jpegWithExif(RVLTest::quadrantPicture({100, 80}), {})));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    // The first call replaces the selection made on opening, and the second adds a row to it.
    // Together they choose the photos at positions 2 and 4.
    view->selectionModel()->select(view->model()->index(1, 1), QItemSelectionModel::ClearAndSelect
                                                                     | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(3, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
    // The remaining photos keep their positions 1, 3 and 5; the gaps are not closed.
    QCOMPARE(ids("SELECT pos FROM photo_info ORDER BY pos"), (QList<int>{1, 3, 5}));
    RVLModalAnswerer::instance()->chooseFiles({next});
    QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
    // The next photo gets the highest position plus one, which is 6, and does not fill a gap.
    QCOMPARE(ids("SELECT pos FROM photo_info ORDER BY pos"), (QList<int>{1, 3, 5, 6}));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// Only a photo with a site journal id above 0 leaves a record when it is removed; -1 and 0 leave
// none. The record holds the defect, the site journal id and the restore mark, here 5, 17 and 1.
void TestPhotoInfoDialog::removedSiteJournalPhoto_data()
{
    QTest::addColumn<int>("siteJournalId");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("imported") << 17 << "5|17|1";
    QTest::newRow("added here") << -1 << "";
    QTest::newRow("zero") << 0 << "";
}

void TestPhotoInfoDialog::removedSiteJournalPhoto()
{
    QFETCH(int, siteJournalId);
    QFETCH(QString, recorded);
    QVERIFY(storePhoto(5, "Riss", QSize(100, 100), siteJournalId) > 0);
    auto dialog = open(5);
    QVERIFY(dialog);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // No row is selected by the test, because the list opens with its single photo already
    // selected.
    QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT defect_id || '|' || site_journal_id || '|' || restore_on_import "
                       "FROM deleted_site_journal_photo_info"));
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    QCOMPARE(rows, recorded.isEmpty() ? QStringList() : QStringList{recorded});
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::deleteKeyInTable()
{
    QVERIFY(storePhoto(1, "Riss", QSize(100, 100)) > 0);
    auto dialog = open(1);
    QVERIFY(dialog);
    // The key works only while the table has the focus.
    table(*dialog)->setFocus();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::keyClick(table(*dialog), Qt::Key_Delete);
    // The key asks the same single question as the button. It must not be taken by the table as
    // the start of typing into the cell.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(table(*dialog)->model()->rowCount(), 0);
    QVERIFY(!RVLTest::editorOpen(table(*dialog)));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::refusedRemovalIsReported()
{
    const int kept = storePhoto(1, "A", QSize(100, 100));
    const int removed = storePhoto(1, "B", QSize(100, 100));
    QSqlQuery trigger(RVLProject::database());
    // The trigger refuses to delete photo "A" and lets "B" go, so one removal succeeds and the
    // other fails within the same request.
    QVERIFY(trigger.exec(QString("CREATE TRIGGER keep BEFORE DELETE ON photo_info WHEN old.id = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                             .arg(kept)));
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(1, 0)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The first answer is for the question, the second for the error message.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1).icon, QMessageBox::Critical);
    // The message has to pass on the reason the database gave.
    QVERIFY(boxes.at(1).text.contains("gesperrt"));
    QCOMPARE(ids("SELECT id FROM photo_info"), QList<int>{kept});
    QCOMPARE(view->model()->rowCount(), 1);
    // The photo that could not be removed must still refer to its picture.
    QVERIFY(!stored("image_id", kept).isNull());
    QVERIFY(!QApplication::overrideCursor());
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    QCOMPARE(dialog->photoCount, 1);
    QVERIFY(removed > 0);
}

void TestPhotoInfoDialog::removalGoesWithItsRecord_data()
{
    // The write refused as a full disk refuses it, undoing every write of
    // the removal before it.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("what");
    QTest::newRow("record refused") << "deleted_site_journal_photo_info" << "INSERT";
    QTest::newRow("removal refused") << "photo_info" << "DELETE";
    // The picture goes last; its refusal undoes the entry and the record.
    QTest::newRow("picture refused") << "image" << "DELETE";
}

void TestPhotoInfoDialog::removalGoesWithItsRecord()
{
    QFETCH(QString, refused);
    QFETCH(QString, what);
    // The site journal id 17 makes this a photo whose removal leaves a record, so three tables are
    // written to: the record, the entry and the picture.
    const int photo = storePhoto(5, "Riss", QSize(100, 100), 17);
    QVERIFY(photo > 0);
    const int imageId = stored("image_id", photo).toInt();
    // Read again at each call, to compare the records after the refused attempt and after the one
    // that succeeds.
    const auto records = [] {
        QSqlQuery query(RVLProject::database());
        QStringList rows;
        if (query.exec("SELECT defect_id || '|' || site_journal_id || '|' || restore_on_import "
                       "FROM deleted_site_journal_photo_info"))
            while (query.next())
                rows.append(query.value(0).toString());
        return rows;
    };
    auto dialog = open(5);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);

    // Set up after the list is open, so that the refusal meets the removal and not the opening.
    QVERIFY(RVLTest::refuseWritesUndoingAll(refused, what));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPhotoInfoDialog", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    // Entry, picture and record belong together: after the refusal the first two are still there
    // and the third does not exist.
    QCOMPARE(ids("SELECT id FROM photo_info"), QList<int>{photo});
    QCOMPARE(ids(QString("SELECT id FROM image WHERE id = %1").arg(imageId)), QList<int>{imageId});
    QCOMPARE(records(), QStringList());
    QCOMPARE(view->model()->rowCount(), 1);
    QVERIFY(!QApplication::overrideCursor());

    // The same click is tried again in the same dialog, to see that the failed attempt left the
    // list able to work. Now all three changes must be there.
    QVERIFY(RVLTest::allowWrites(refused, what));
    // Forgets the messages of the first attempt, so that the count below is that of the second.
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbRemoveImages"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(ids("SELECT id FROM photo_info"), QList<int>());
    QCOMPARE(ids(QString("SELECT id FROM image WHERE id = %1").arg(imageId)), QList<int>());
    QCOMPARE(records(), QStringList{"5|17|1"});
    QCOMPARE(view->model()->rowCount(), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

// ---------------------------------------------------------------------------
// Turning

void TestPhotoInfoDialog::turning_data()
{
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QSize>("size");
    // The letters are the quadrants upper left, upper right, lower left and lower right, and the
    // picture starts as RGBW. A left turn brings the right side to the top, so G and W come first
    // and R and B below. Width and height change places.
    QTest::newRow("one left") << QList<int>{0} << "GWRB" << QSize(300, 400);
    QTest::newRow("one right") << QList<int>{1} << "BRWG" << QSize(300, 400);
    QTest::newRow("four left") << QList<int>{0, 0, 0, 0} << "RGBW" << QSize(400, 300);
    QTest::newRow("180") << QList<int>{2} << "WBGR" << QSize(400, 300);
}

void TestPhotoInfoDialog::turning()
{
    QFETCH(QList<int>, entries);
    QFETCH(QString, colours);
    QFETCH(QSize, size);
    // The photo in the first row is the control: it must stay unmarked when the one in the second
    // row is turned.
    const int plain = storePhoto(1, "A hier", QSize(400, 300));
    const int imported = storePhoto(1, "B importiert", QSize(400, 300), 17);
    auto dialog = open(1);
    QVERIFY(dialog);
    table(*dialog)->setCurrentRow(1);
    QCOMPARE(currentId(*dialog), imported);
    for (int entry : entries)
        QVERIFY(chooseFromContextMenu(*dialog, entry));
    QCOMPARE(RVLTest::quadrantColours(shown(*dialog)), colours);
    const int imageId = stored("image_id", imported).toInt();
    // The turn has to reach the preview, the thumbnail and the stored size alike; the thumbnail is
    // kept apart from the preview and could go stale.
    QCOMPARE(RVLTest::quadrantColours(m_project->getImageThumbnailPixmap(imageId).toImage()), colours);
    QCOMPARE(m_project->getImageSize(imageId), size);
    QVERIFY(modifiedProject);
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    // The mark is read after the list is closed, when its pending changes are in the database.
    QCOMPARE(stored("site_journal_data_modified", imported).toInt(), 1);
    QCOMPARE(stored("site_journal_data_modified", plain).toInt(), 0);
}

void TestPhotoInfoDialog::noMenuWithoutPicture()
{
    auto dialog = open(1);
    QVERIFY(dialog);
    // With an empty preview there is nothing to turn, so a right click brings up no menu.
    QVERIFY(!chooseFromContextMenu(*dialog, 0));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::failedTurnIsReported()
{
    const int photo = storePhoto(1, "Riss", QSize(400, 300), 17);
    auto dialog = open(1);
    QVERIFY(dialog);
    QSqlQuery remove(RVLProject::database());
    // The picture is deleted behind the list's back. The preview still shows it, so the menu comes
    // up, but the turned picture cannot be saved.
    QVERIFY(remove.exec(QString("DELETE FROM image WHERE id = %1").arg(stored("image_id", photo).toInt())));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(chooseFromContextMenu(*dialog, 1));
    const QList<RVLShownBox> boxes = RVLModalAnswerer::instance()->shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.at(0).title, QString("Fehler"));
    QCOMPARE(boxes.at(0).text, QString("Das Foto konnte nicht gespeichert werden."));
    // The preview must go on showing the picture unturned, since the turn was not stored.
    QCOMPARE(RVLTest::quadrantColours(shown(*dialog)), QString("RGBW"));
    QVERIFY(!modifiedProject);
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    // A turn that failed must not mark the photo either, not even when the list writes its changes
    // on closing.
    QCOMPARE(stored("site_journal_data_modified", photo).toInt(), 0);
}

// ---------------------------------------------------------------------------
// Photo editor and photo size

void TestPhotoInfoDialog::appliedDrawing()
{
    // A picture of no photo first, so that image ids and photo ids differ.
    QVERIFY(m_project->createImage(QPixmap::fromImage(RVLTest::quadrantPicture({50, 50}))) > 0);
    const int drawn = storePhoto(1, "A", QSize(600, 400));
    const int other = storePhoto(1, "B", QSize(600, 400));
    // If both ids were equal, code that mixed them up would pass unnoticed.
    QVERIFY(stored("image_id", drawn).toInt() != drawn);
    auto dialog = open(1);
    QVERIFY(dialog);

    // Two answers in the order needed: the editor itself, then the question whether to take over
    // the changes.
    drawInEditor();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbStartPhotoEditor"), Qt::LeftButton);

    // The pixel lies inside the black square. The limit of 40 instead of 0 allows for the loss of
    // JPEG compression.
    QCOMPARE(shown(*dialog).pixelColor(20, 20).value() < 40, true);
    QVERIFY(button(*dialog, "pbStartPhotoEditor")->isEnabled());
    QCOMPARE(stored("site_journal_data_modified", drawn).toInt(), 1);
    // Only the photo drawn on may be marked.
    QCOMPARE(stored("site_journal_data_modified", other).toInt(), 0);
    QVERIFY(modifiedProject);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::editorWithoutChange_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("rejected") << false;
    QTest::newRow("accepted unchanged") << true;
}

void TestPhotoInfoDialog::editorWithoutChange()
{
    QFETCH(bool, accept);
    const int photo = storePhoto(1, "A", QSize(600, 400));
    // The stored bytes themselves, so that saving the picture anew without a visible change would
    // be noticed too.
    const QByteArray before = m_project->getImageData(stored("image_id", photo).toInt());
    auto dialog = open(1);
    QVERIFY(dialog);
    // Confirming without a drawing is the same as cancelling. No answer for a further question is
    // queued, as none is expected.
    RVLModalAnswerer::instance()->answer([accept](QWidget* widget) {
        QPushButton* button = widget->findChild<QPushButton*>(accept ? "pbOk" : "pbCancel");
        QTimer::singleShot(0, button, &QPushButton::click);
    });
    QTest::mouseClick(button(*dialog, "pbStartPhotoEditor"), Qt::LeftButton);
    QCOMPARE(m_project->getImageData(stored("image_id", photo).toInt()), before);
    QVERIFY(!modifiedProject);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(stored("site_journal_data_modified", photo).toInt(), 0);
}

void TestPhotoInfoDialog::editorButtonWithoutPhoto()
{
    auto dialog = open(1);
    QVERIFY(dialog);
    // Called directly, as a click on the disabled button cannot.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "on_pbStartPhotoEditor_clicked"));
    // No editor and no message: the call has to end quietly when no photo is current.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::photoSizeKeepsPreview()
{
    QVERIFY(storePhoto(1, "A", QSize(1000, 750)) > 0);
    QVERIFY(storePhoto(1, "B", QSize(900, 600)) > 0);
    auto dialog = open(1);
    QVERIFY(dialog);
    QCOMPARE(shown(*dialog).width(), 1000);

    // Three windows follow each other: the size dialog, a question with buttons of its own, and a
    // closing message.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        QCOMPARE(widget->windowTitle(), QString("Bildgröße Fotos"));
        auto* box = widget->findChild<QSpinBox*>();
        box->setValue(500);
        QTimer::singleShot(0, widget->findChild<QPushButton*>("okButton"), &QPushButton::click);
    });
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // The button is looked for by its role, as it may carry any text.
        for (QAbstractButton* candidate : box->buttons())
            if (box->buttonRole(candidate) == QMessageBox::AcceptRole)
                candidate->click();
    });
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(button(*dialog, "pbImageSize"), Qt::LeftButton);
    QCOMPARE(QSettings().value("Foto/Imagesize").toInt(), 500);

    // The preview keeps the picture it has loaded until a photo is chosen anew, so it still shows
    // the old size here.
    QCOMPARE(shown(*dialog).width(), 1000);
    table(*dialog)->setCurrentRow(1);
    // Choosing the second row loads its picture in the new size. Going back to the first row shows
    // that this one was made smaller as well.
    QCOMPARE(shown(*dialog).width(), 500);
    table(*dialog)->setCurrentRow(0);
    QCOMPARE(shown(*dialog).width(), 500);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

void TestPhotoInfoDialog::typedCaptionIsMarked()
{
    const int imported = storePhoto(1, "A", QSize(100, 100), 17);
    const int other = storePhoto(1, "B", QSize(100, 100), 18);
    auto dialog = open(1);
    QVERIFY(dialog);
    RVLTableView* view = table(*dialog);
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    // The current cell is set first, because F2 opens the editor of the current cell.
    view->setCurrentIndex(model->index(0, "caption"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Riss im Putz");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(button(*dialog, "pbClose"), Qt::LeftButton);
    QCOMPARE(stored("caption", imported).toString(), QString("Riss im Putz"));
    // Typing a caption marks the imported photo it was typed for, and the one beside it stays as
    // it was.
    QCOMPARE(stored("site_journal_data_modified", imported).toInt(), 1);
    QCOMPARE(stored("site_journal_data_modified", other).toInt(), 0);
}

// A write the file refuses while the list is at work is told once, over
// the list; the list then shows the photos the file holds, the count given
// back is theirs, and no picture an entry shows is gone.
void TestPhotoInfoDialog::refusedWrite_data()
{
    QTest::addColumn<QString>("step");
    // "full": the working copy has run full; else the kind of write table
    // photo_info refuses.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("adding two photos") << "add" << "INSERT";
    QTest::newRow("turning") << "turn" << "UPDATE";
    QTest::newRow("photo editor") << "editor" << "UPDATE";
    QTest::newRow("leaving with a caption typed, file full") << "leave" << "full";
}

void TestPhotoInfoDialog::refusedWrite()
{
    QFETCH(QString, step);
    QFETCH(QString, refusal);
    // A photo with a site journal id, so that a turn or a drawing would have to set its mark.
    const int photo = storePhoto(1, "Riss", QSize(400, 300), 17);
    QStringList files;
    for (const char* name : {"eins.jpg", "zwei.jpg"}) {
        files.append(path(name));
        QVERIFY(RVLTest::writeFile(files.last(), RVLTest::jpegWithExif(RVLTest::quadrantPicture({120, 90}), {})));
    }
    // Takes in both tables at once, the entries with their marks and the ids of the pictures.
    // Within this test it hides the helper of the same name.
    const auto stored = [] {
        return RVLTest::queryRows("SELECT id, caption, site_journal_data_modified, image_id FROM photo_info "
                                  "ORDER BY id")
               + RVLTest::queryRows("SELECT id FROM image ORDER BY id");
    };
    const QStringList before = stored();

    auto dialog = open(1);
    QVERIFY(dialog);
    RVLSqlTableModel* photos = table(*dialog)->RVLModel();
    // Changes the model but not yet the file. The text has 17 x 600 = 10200 characters, far more
    // than the old caption took, so storing it needs new room in a file that has none.
    if (step == "leave")
        QVERIFY(photos->setDataById(photo, "caption", QString("Riss an der Wand ").repeated(600), Qt::EditRole));
    // Set up when the list is open and the caption is pending, so that the refusal meets the step
    // under test.
    QVERIFY(refusal == "full" ? RVLTest::fillDatabase() : RVLTest::refuseWrites("photo_info", refusal));
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    if (step == "add") {
        RVLModalAnswerer::instance()->chooseFiles(files);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(button(*dialog, "pbAddImages"), Qt::LeftButton);
    } else if (step == "turn") {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QVERIFY(chooseFromContextMenu(*dialog, 1));
    } else if (step == "editor") {
        drawInEditor();
        // "Änderungen übernehmen", then the refusal.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(button(*dialog, "pbStartPhotoEditor"), Qt::LeftButton);
        // Makes sure that the editor really opened, since the message alone could have come from
        // an earlier step.
        QCOMPARE(RVLModalAnswerer::instance()->shown().first().className, QString("RVLPhotoEditor"));
    } else {
        // Used further down, when Escape tries to store the pending caption.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    }
    if (step != "leave") {
        const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPhotoInfoDialog", RVLTest::RefusedText);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(photos->rowCount(), 1);
        // The mark set for the turn or the drawing must be taken back in the list as well, not in
        // the file alone.
        QCOMPARE(photos->data(0, "site_journal_data_modified", Qt::EditRole).toInt(), 0);
    }
    // Leaving writes what is pending; nothing is, or the write is refused.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Asked again after leaving, so that a refusal already told is not told a second time when the
    // list closes.
    const QString told = RVLModalAnswerer::instance()->toldOnce(
        "RVLPhotoInfoDialog", refusal == "full" ? "database or disk is full" : RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(dialog->photoCount, 1);
    // For the caption typed before leaving this means that the list went back to the stored text.
    QCOMPARE(photos->data(0, "caption", Qt::EditRole).toString(), QString("Riss"));
    // Adding and leaving must leave both tables exactly as they were. For a turn and a drawing
    // only the number of rows is compared, so no entry and no picture may be gone or left over.
    if (step == "add" || step == "leave")
        QCOMPARE(stored(), before);
    else
        QCOMPARE(stored().size(), before.size());
}

// The checks of title, icons and default button run each time; the picture is saved only when the
// environment variable names a folder.
void TestPhotoInfoDialog::screenshot()
{
    const QStringList captions{"Riss Außenwand Nord", "Abplatzung Sockel", "Fuge Fenster EG links"};
    for (int i = 0; i < captions.size(); ++i)
        QVERIFY(storePhoto(1, captions.at(i), QSize(800 - 100 * i, 600), -1, QString("Kommentar %1").arg(i + 1))
                > 0);
    auto dialog = open(1);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Fotos"));
    QVERIFY(!dialog->windowIcon().isNull());
    QVERIFY(!button(*dialog, "pbClose")->icon().isNull());
    // This makes a Return close the list when nothing else uses the key, which
    // returnConfirmsOnlyTheCell relies on.
    QVERIFY(button(*dialog, "pbClose")->isDefault());
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        // The table hides its spare scroll bar a moment after the first paint.
        QTest::qWait(100);
        dialog->grab().save(folder + "/photoinfodialog.png");
    }
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
}

RVL_TEST_MAIN(TestPhotoInfoDialog)
#include "tst_photoinfodialog.moc"
