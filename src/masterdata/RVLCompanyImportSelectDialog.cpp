/*
 * Offers one button per source and turns the outcome of the chosen import into the dialog's own
 * result. Each source slot first asks the matching import dialog class for a file, then runs that
 * dialog modally as a child of this one. The two database sources share runDatabaseImport() and
 * differ in the source number, which has to be the same for choosing the file and for reading it.
 */
#include "masterdata/RVLCompanyImportSelectDialog.h"

#include "masterdata/RVLCompanyImportDBDialog.h"
#include "masterdata/RVLCompanyImportDialog.h"
#include "project/RVLGlobals.h"
#include "project/RVLTooltips.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

RVLCompanyImportSelectDialog::RVLCompanyImportSelectDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , project(project)
{
    setWindowTitle(tr("Quelle wählen"));
    setMinimumWidth(160);

    auto* layout = new QVBoxLayout(this);
    pbImportExternalData = addButton(tr("&Externe Adress-Datei"),
                                     ":/RVLMainWindow/Resources/icon-companyimport-cvs.ico", "pbImportExternalData");
    pbImportRavelundData = addButton(tr("Andere &Ravelund-Datei"),
                                     ":/RVLMainWindow/Resources/icon-companyimport-rv.ico", "pbImportRavelundData");
    pbImportSiteJournalData = addButton(tr("Tessarin &Duduvidorar"),
                                        ":/RVLMainWindow/Resources/icon-companyimport-sj.ico",
                                        "pbImportSiteJournalData");
    pbCancel = addButton(tr("&Abbrechen"), ":/RVLMainWindow/Resources/icon-allgemein-cancel.png", "pbCancel");
    // The order of this list is the order on screen; Cancel is added after the loop and so keeps
    // its centred text.
    for (QPushButton* source : {pbImportExternalData, pbImportRavelundData, pbImportSiteJournalData}) {
        source->setStyleSheet("QPushButton {text-align: left;}");
        layout->addWidget(source);
    }
    layout->addWidget(pbCancel);

    connect(pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbImportExternalData, &QPushButton::clicked, this,
            &RVLCompanyImportSelectDialog::pbImportExternalData_clicked);
    connect(pbImportSiteJournalData, &QPushButton::clicked, this,
            &RVLCompanyImportSelectDialog::pbImportSiteJournalData_clicked);
    connect(pbImportRavelundData, &QPushButton::clicked, this,
            &RVLCompanyImportSelectDialog::pbImportRavelundData_clicked);
    // Needs the source buttons, which are null until addButton() has made them.
    showTooltips();
}

QPushButton* RVLCompanyImportSelectDialog::addButton(const QString& text, const QString& icon, const char* name)
{
    auto* button = new QPushButton(QIcon(icon), text, this);
    button->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and Return could then start
    // an import nobody picked.
    button->setAutoDefault(false);
    return button;
}

void RVLCompanyImportSelectDialog::showTooltips()
{
    const struct {
        QPushButton* button;
        int id;
    } tips[] = {{pbImportExternalData, 244}, {pbImportRavelundData, 246}, {pbImportSiteJournalData, 245}};
    // With tooltips switched off the empty text removes a tip set earlier, so this can be called
    // again after the setting changes.
    for (const auto& tip : tips)
        tip.button->setToolTip(showToolTips ? RVLTooltips::self()->text(tip.id) : QString());
}

void RVLCompanyImportSelectDialog::pbImportExternalData_clicked()
{
    const QString file = RVLCompanyImportDialog::chooseFile(this);
    if (file.isEmpty()) {
        reject();
        return;
    }
    RVLCompanyImportDialog dialog(project, file, this);
    // The file is checked before exec(), so a refused one never opens the window; refused and
    // cancelled both end in reject().
    if (dialog.fileAccepted() && dialog.exec() == QDialog::Accepted)
        accept();
    else
        reject();
}

int RVLCompanyImportSelectDialog::runDatabaseImport(const QString& file, int source)
{
    RVLCompanyImportDBDialog dialog(project, this);
    // NotRead is -1, apart from QDialog's Rejected (0) and Accepted (1), so a caller can tell a
    // file that failed here from a window the user cancelled.
    if (dialog.init(file, source) != 0)
        return NotRead;
    return dialog.exec();
}

void RVLCompanyImportSelectDialog::pbImportRavelundData_clicked()
{
    const QString file = RVLCompanyImportDBDialog::chooseFile(this, project, 0);
    if (file.isEmpty()) {
        reject();
        return;
    }
    // NotRead is not told apart here: -1 is not Accepted, so it closes the chooser as rejected,
    // just like a cancelled import.
    done(runDatabaseImport(file, 0) == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void RVLCompanyImportSelectDialog::pbImportSiteJournalData_clicked()
{
    const QString file = RVLCompanyImportDBDialog::chooseFile(this, project, 1);
    if (file.isEmpty()) {
        reject();
        return;
    }
    // Kept in a variable because three outcomes matter: -1 returns to the open chooser, 0 closes
    // it as rejected, 1 as accepted.
    const int result = runDatabaseImport(file, 1);
    // The chooser stays open for another source.
    if (result == NotRead)
        return;
    done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}
