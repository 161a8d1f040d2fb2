/*
 * Shows instructions for recording defects in the app and starts the import of its file into the
 * project. The import button's slot branches on the project's metadata: without a stored link to
 * an app file it runs the initial import, with one it asks for the update's scope and then runs
 * the update. Both paths hide the window first and finish with accept(); cancelling starts
 * nothing.
 */
#include "import/RVLImportFromAppDialog.h"
#include "ui_RVLImportFromAppDialog.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLProject.h"

// Goes into the label through a single arg() call. A second arg() chained after it would take the
// "%20" in this address for a place marker.
const char* const RVLImportFromAppDialog::StoreUrl =
    "https://play.google.com/store/search?q=Tessarin%20Bautagebuch&c=apps";

// The project is kept as a bare pointer and used unchecked when the import button is clicked, so
// it must be non-null and outlive the dialog.
RVLImportFromAppDialog::RVLImportFromAppDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::RVLImportFromAppDialogClass)
    , project(project)
{
    ui->setupUi(this);
    // These pointers exist only once setupUi() has built the widgets, so they are set here and not
    // in the initializer list.
    lblInstructions = ui->lblInstructions;
    pbImportFile = ui->pbImportFile;
    pbCancelImport = ui->pbCancelImport;

    // The label opens the link in the desktop's browser, never in itself.
    lblInstructions->setText(
        tr("<p>Mit der Tessarin Bautagebuch App erfassen Sie Mängel und Mängelfotos direkt auf der Baustelle mit "
           "Ihrem Smartphone.</p>"
           "<p><b>1. App herunterladen</b><br>Laden Sie die App kostenlos herunter: "
           "<a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">Tessarin Bautagebuch im "
           "App Store</span></a></p>"
           "<p><b>2. Bautagebuch anlegen</b><br>Legen Sie in der App ein Bautagebuch an. Öffnen Sie das "
           "Seitenmenü, wählen Sie „Bautagebücher“, tippen Sie auf das Zahnrad neben dem neuen Bautagebuch und "
           "wählen Sie den „Import-Export-Modus“.</p>"
           "<p><b>3. Mängel erfassen</b><br>Öffnen Sie im Seitenmenü „Bauberichte“ und in einem Bericht "
           "„Mängel“. Dort erfassen Sie die Mängel mit ihren Daten und ordnen sie zu; auch die Daten der Firmen "
           "geben Sie hier ein. Legen Sie für jede Begehung einen neuen Bericht an: das Datum des Berichts wird "
           "das Erfassungsdatum seiner Mängel.</p>"
           "<p><b>4. Mängelfotos zuordnen</b><br>Tippen Sie auf das Kamerasymbol, nehmen Sie das Foto auf und "
           "öffnen Sie es nach dem Speichern. Im Feld „Mängelbeschreibung“ geben Sie entweder einen Text ein, um "
           "einen neuen Mangel mit diesem Foto zu erfassen, oder Sie wählen mit dem Pfeil einen vorhandenen "
           "Mangel.</p>"
           "<p><b>5. Mängel in Ravelund importieren</b><br>Wählen Sie im Seitenmenü der App die "
           "Synchronisation und eine Übertragungsart, übertragen Sie die Datei auf diesen Computer und "
           "importieren Sie sie hier mit „Datei importieren“.</p>"
           "<p></p>")
            .arg(QString::fromLatin1(StoreUrl)));

    // Connected by hand, since setupUi() links by name only slots called on_object_signal.
    connect(pbImportFile, &QPushButton::clicked, this, &RVLImportFromAppDialog::slotImportClicked);
    connect(pbCancelImport, &QPushButton::clicked, this, &RVLImportFromAppDialog::slotCancelClicked);
}

RVLImportFromAppDialog::~RVLImportFromAppDialog() = default;

void RVLImportFromAppDialog::slotImportClicked()
{
    // Only the key links the project to an app file; its value may be
    // empty, the update lets the user choose the file anyway.
    const bool linked = !project->metaValue("appImportlDatabasePath").isNull();
    // Under exec() hiding also ends the dialog's event loop once this slot returns, so declining
    // the question below leaves the result at Rejected.
    hide();
    if (!linked) {
        RVLSiteJournalDataImport dataImport(project, this);
        dataImport.initialImport(true, QString());
        // Accepted means that an import was run, not that it succeeded: its outcome is not looked
        // at here.
        accept();
        return;
    }
    bool onlyNew = false;
    // Asked from here, the question keeps its German title in every
    // language; the main window's is translated.
    if (!RVLSiteJournalDataImport::askUpdateOnlyNew(
            this, QString::fromUtf8("Mängel und Firmen aus dem Duduvidorar aktualisieren"), onlyNew))
        return;
    // Reached only after the question was answered, with onlyNew holding the choice.
    RVLSiteJournalDataImport dataImport(project, this);
    dataImport.updateImport(onlyNew, RVLSiteJournalDataImport::RequestedUpdate, true);
    accept();
}

void RVLImportFromAppDialog::slotCancelClicked()
{
    reject();
}
