#include "app/RVLLanguageDialog.h"
#include "ui_RVLLanguageDialog.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

struct Choice {
    QRadioButton* Ui::RVLLanguageDialogClass::*button;
    int language;
    int country;
};

// In the order in which saving looks at the buttons.
const Choice choices[] = {
    {&Ui::RVLLanguageDialogClass::radioButtonLangGerman, QLocale::German, QLocale::Germany},
    {&Ui::RVLLanguageDialogClass::radioButtonLangSpanish, QLocale::Spanish, QLocale::Spain},
    {&Ui::RVLLanguageDialogClass::radioButtonLangEnglish, QLocale::English, QLocale::UnitedKingdom},
    {&Ui::RVLLanguageDialogClass::radioButtonLangEnglishUS, QLocale::English, QLocale::UnitedStates},
};

} // namespace

RVLLanguageDialog::RVLLanguageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::RVLLanguageDialogClass)
{
    ui->setupUi(this);
    actionLoad();
    connect(this, &QDialog::accepted, this, &RVLLanguageDialog::actionSave);
    connect(this, &QDialog::rejected, this, &RVLLanguageDialog::actionLoad);
}

RVLLanguageDialog::~RVLLanguageDialog()
{
    delete ui;
}

std::function<void()>& RVLLanguageDialog::restartFunction()
{
    static std::function<void()> restart = [] { QCoreApplication::exit(RESTART_CODE); };
    return restart;
}

void RVLLanguageDialog::actionLoad()
{
    QSettings settings;
    // Without a stored choice the language in force is the one to tick.
    const QLocale inForce;
    m_loadedLanguage = settings.value("Language", int(inForce.language())).toInt();
    m_loadedCountry = settings.value("Country", int(inForce.country())).toInt();
    m_savedLanguage = m_loadedLanguage;
    m_savedCountry = m_loadedCountry;
    // Exclusive buttons cannot all be unticked one by one; a stored pair
    // that matches no button must leave every button unticked.
    for (const Choice& choice : choices)
        (ui->*choice.button)->setAutoExclusive(false);
    ui->radioButtonLangGerman->setChecked(m_loadedLanguage == QLocale::German);
    ui->radioButtonLangSpanish->setChecked(m_loadedLanguage == QLocale::Spanish);
    ui->radioButtonLangEnglish->setChecked(m_loadedLanguage == QLocale::English
                                           && m_loadedCountry == QLocale::UnitedKingdom);
    ui->radioButtonLangEnglishUS->setChecked(m_loadedLanguage == QLocale::English
                                             && m_loadedCountry == QLocale::UnitedStates);
    for (const Choice& choice : choices)
        (ui->*choice.button)->setAutoExclusive(true);
}

void RVLLanguageDialog::actionSave()
{
    for (const Choice& choice : choices) {
        if (!(ui->*choice.button)->isChecked())
            continue;
        QSettings settings;
        settings.setValue("Language", choice.language);
        settings.setValue("Country", choice.country);
        m_savedLanguage = choice.language;
        m_savedCountry = choice.country;
        return;
    }
}

void RVLLanguageDialog::on_pbOk_clicked()
{
    accept(); // stores the choice through accepted()
    if (m_savedLanguage == m_loadedLanguage && m_savedCountry == m_loadedCountry)
        return;

    QMessageBox box(QMessageBox::Question, tr("Sprache wurde geändert"),
                    tr("Soll das Programm jetzt neu gestartet werden?"));
    box.setInformativeText(tr("(Die neue Spracheinstellung erfordert einen Programm-Neustart)"));
    QPushButton* now = box.addButton(tr("Jetzt neu starten"), QMessageBox::YesRole);
    box.addButton(tr("Später neu starten"), QMessageBox::NoRole);
    RVLMessage::exec(box);
    if (box.clickedButton() != now)
        return;
    restartNow();
}

void RVLLanguageDialog::restartNow()
{
    // The new process reopens the project under the name it had when it was
    // closed, which a save as during the close may have changed, and shows
    // the defect the user had chosen where he had it; a close the user
    // cancelled, or that failed, leaves no key behind.
    const bool projectOpen = project && project->validProject();
    const QStringList chosen = mainWindow && projectOpen ? mainWindow->chosenDefectToKeep() : QStringList();
    if (mainWindow && !mainWindow->closeProject(true))
        return;
    QSettings settings;
    settings.setValue("File/ReopenFilename", projectOpen ? project->getFilepath() : QString());
    if (chosen.isEmpty())
        settings.remove("File/ReopenChosenDefect");
    else
        settings.setValue("File/ReopenChosenDefect", chosen);
    restartFunction()();
}

void RVLLanguageDialog::on_pbCancel_clicked()
{
    reject(); // shows the stored choice again through rejected()
}
