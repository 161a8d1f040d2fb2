#ifndef PRINTTESTFIXTURE_H
#define PRINTTESTFIXTURE_H

// What the print tests share: the main window with a fresh project, defects
// and photos written straight into its tables, the filter dialog driven to
// its PDF and preview buttons, the viewer recorder, and what poppler's
// tools read from a written PDF.

#include "RVLTestSupport.h"

#include "../filter/FilterTestFixture.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "filter/RVLFilterDialog.h"
#include "print/RVLPrintDefects.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace PrintTest {

// The main window and the busy-cursor look of the filter tests.
using FilterTest::createMainWindow;
using FilterTest::cursorBusy;
using FilterTest::destroyMainWindow;

// Records the viewer calls instead of starting a viewer; a viewer that
// cannot start reports false.
struct Viewer {
    QStringList opened;
    bool starts = true;
    void install()
    {
        RVLPrintDefects::pdfViewer() = [this](const QString& path) {
            opened.append(path);
            return starts;
        };
    }
};

// Before each test: a fresh project, an empty folder for the PDFs and a
// new viewer recorder.
inline bool startTest(Viewer& viewer, QString* dir = nullptr)
{
    if (!mainWindow->project()->createProject())
        return false;
    if (dir)
        *dir = RVLTest::newTempDir();
    viewer = Viewer();
    viewer.install();
    return true;
}

// After each test: no box left unanswered; project and settings go.
inline void endTest()
{
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    mainWindow->project()->closeProject();
    QSettings().clear();
}

inline bool exec(const QString& sql, const QVariantMap& values = {})
{
    QSqlQuery query(RVLProject::database());
    query.prepare(sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        query.bindValue(":" + it.key(), it.value());
    if (!query.exec()) {
        qWarning() << sql << query.lastError().text();
        return false;
    }
    return true;
}

// A defect with the given columns; id and number are required, the
// description defaults to "Beschreibung <id>".
inline bool insertDefect(QVariantMap values)
{
    if (!values.contains("description"))
        values["description"] = QString("Beschreibung %1").arg(values.value("id").toInt());
    if (!values.contains("status_id"))
        values["status_id"] = 1;
    QStringList columns, placeholders;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns.append(it.key());
        placeholders.append(":" + it.key());
    }
    const bool ok = exec(QString("INSERT INTO defect (%1) VALUES (%2)").arg(columns.join(','), placeholders.join(',')),
                         values);
    return ok;
}

// Defects first, first + 1, ... numbered "0001", "0002", ... (number i + 1).
inline bool insertDefects(int count, int first = 1)
{
    RVLProject::database().transaction();
    for (int i = 0; i < count; ++i) {
        if (!insertDefect({{"id", first + i}, {"number", QString("%1").arg(first + i, 4, 10, QChar('0'))}})) {
            RVLProject::database().rollback();
            return false;
        }
    }
    return RVLProject::database().commit();
}

inline void reselect()
{
    mainWindow->project()->modelDefect()->select();
    mainWindow->project()->modelStatus()->select();
    mainWindow->project()->modelCompany()->select();
    mainWindow->project()->modelRVL()->select();
}

// Stores a picture as a photo of the defect at the given position; the
// image id, or -1.
inline int addPhoto(int defectId, const QImage& picture, int pos)
{
    const int imageId = mainWindow->project()->createImage(QPixmap::fromImage(picture));
    if (imageId < 0)
        return -1;
    static int photoId = 5000;
    ++photoId;
    if (!exec("INSERT INTO photo_info (id, defect_id, image_id, pos) VALUES (:id, :defect, :image, :pos)",
              {{"id", photoId}, {"defect", defectId}, {"image", imageId}, {"pos", pos}}))
        return -1;
    return imageId;
}

// A plan picture of that size and colour, saved in the folder and stored as
// plan entry id with name, index and date; the plan row's id, or -1.
inline int addPlan(const QString& dir, int id, const QSize& size, const QVariant& name,
                   const QVariant& index = "1", const QVariant& date = "2018-03-05",
                   const QColor& colour = Qt::blue)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString file = dir + QString("/plan%1.png").arg(id);
    if (!picture.save(file))
        return -1;
    const int planId = mainWindow->project()->createPlanFromImage(file, -1, false, -1);
    if (planId < 0)
        return -1;
    if (!exec("INSERT INTO plan_info (id, plan_name, plan_index, date, plan_id, pos) "
              "VALUES (:id, :name, :index, :date, :plan, :id)",
              {{"id", id}, {"name", name}, {"index", index}, {"date", date}, {"plan", planId}}))
        return -1;
    return planId;
}

// Stores a picture as logo 1 or 2 of the project with the alignment.
inline bool setLogo(int which, const QImage& picture, int align)
{
    const int imageId = mainWindow->project()->createImage(QPixmap::fromImage(picture));
    if (imageId < 0)
        return false;
    const QString prefix = which == 1 ? "logo" : "logo2";
    return exec(QString("UPDATE rvl SET %1_image_id=:image, %1_align=:align").arg(prefix),
                {{"image", imageId}, {"align", align}});
}

// Answers the next file dialog with a typed name (a null text cancels); the
// name it proposed goes to *proposed.
inline void answerFileDialog(const QString& typed, QString* proposed = nullptr, QStringList* cursorWasBusy = nullptr)
{
    RVLModalAnswerer::instance()->answer([typed, proposed, cursorWasBusy](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(nameEdit);
        if (proposed)
            *proposed = QDir(dialog->directory()).filePath(nameEdit->text());
        if (cursorWasBusy && cursorBusy())
            cursorWasBusy->append("file dialog");
        if (typed.isNull()) {
            dialog->reject();
            return;
        }
        nameEdit->setText(typed);
        // The user has agreed to replace an existing file.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {
            QTest::qFail(qPrintable("The file dialog refused " + typed), __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

// The list through the filter dialog's PDF button, saved as typed (print
// mode 2 compact, 1 detailed).
inline void printPdf(const QString& typed, bool photosInList = false, int printMode = 2,
                     bool photosAsAnnex = false, bool plansAsAnnex = false)
{
    RVLFilterDialog dialog(mainWindow->project(), printMode, mainWindow);
    dialog.findChild<QCheckBox*>("cbPrintPhotosInList")->setChecked(photosInList);
    dialog.findChild<QCheckBox*>("cbPrintPhotosAsAnnex")->setChecked(photosAsAnnex);
    dialog.findChild<QCheckBox*>("cbPrintPlansAsAnnex")->setChecked(plansAsAnnex);
    answerFileDialog(typed);
    dialog.findChild<QPushButton*>("pbPDF")->click();
}

inline QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfInfo(const QString& path, const QString& key)
{
    const QRegularExpression line("^" + QRegularExpression::escape(key) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(tool("pdfinfo", {path})).captured(1).trimmed();
}

inline int pages(const QString& path)
{
    return pdfInfo(path, "Pages").toInt();
}

inline QString pageText(const QString& path, int page)
{
    return tool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

// "page num type width height ..." of every image, without the header.
inline QList<QStringList> images(const QString& path)
{
    QList<QStringList> result;
    const QStringList lines = tool("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i)
        result.append(lines.at(i).split(' ', Qt::SkipEmptyParts));
    return result;
}

// The colour of every picture in the file, in the order drawn, at three
// quarters of its width and height (away from a mark at its top left).
inline QList<QColor> pictureColours(const QString& path)
{
    const QString prefix = RVLTest::newTempDir() + "/bild";
    tool("pdfimages", {"-png", path, prefix});
    const QFileInfoList drawn =
        QDir(QFileInfo(prefix).absolutePath()).entryInfoList({"bild-*.png"}, QDir::Files, QDir::Name);
    QList<QColor> colours;
    for (const QFileInfo& file : drawn) {
        const QImage image(file.absoluteFilePath());
        colours.append(image.pixelColor(image.width() * 3 / 4, image.height() * 3 / 4));
    }
    return colours;
}

// The largest difference of two colours in one channel.
inline int colourOff(const QColor& seen, const QColor& wanted)
{
    return qMax(qAbs(seen.red() - wanted.red()),
                qMax(qAbs(seen.green() - wanted.green()), qAbs(seen.blue() - wanted.blue())));
}

// Every page shows "Seite k/N" with N the file's page count.
inline bool pageNumbersRight(const QString& path)
{
    const int count = pages(path);
    if (count < 1)
        return false;
    for (int k = 1; k <= count; ++k) {
        if (!pageText(path, k).contains(QString("Seite %1/%2").arg(k).arg(count))) {
            qWarning() << "page" << k << "of" << count << "lacks its number";
            return false;
        }
    }
    return true;
}

// With RVL_PRINT_SCREENSHOTS naming a folder, a copy of the PDF goes there
// for a person to look at.
inline void keepForLooking(const QString& path, const QString& name)
{
    const QString folder = qEnvironmentVariable("RVL_PRINT_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QFile::remove(folder + "/" + name);
        QFile::copy(path, folder + "/" + name);
    }
}

// A page rendered at 50 dpi.
inline QImage renderPage(const QString& path, int page)
{
    const QString prefix = RVLTest::newTempDir() + "/page";
    tool("pdftoppm", {"-r", "50", "-png", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                      path, prefix});
    return QImage(prefix + ".png");
}

} // namespace PrintTest

#endif // PRINTTESTFIXTURE_H
