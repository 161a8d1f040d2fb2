#include "import/RVLDataImportDefectAssignDialog.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const char* const WindowIcon = ":/RVLMainWindow/Resources/icon-datenimport-initial-import.ico";

// A value that is blank after trimming shows as "-"; any other as it is,
// blanks included, shortened (a text of megabytes would hold the window
// up while it is laid out).
QString orDash(const QString& text)
{
    const QString shown = RVLShared::shortened(text);
    return shown.trimmed().isEmpty() ? QString("-") : shown;
}

void setUpBox(QMessageBox& box, const QString& title, QMessageBox::Icon icon, const QString& text)
{
    box.setWindowTitle(title);
    box.setWindowIcon(QIcon(WindowIcon));
    box.setIcon(icon);
    box.setText(text);
}

} // namespace

RVLDataImportDefectAssignDialog::RVLDataImportDefectAssignDialog(RVLProject* project, UnassignedDefectListItem* item,
                                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , labelExplanation(new QLabel(this))
    , groupBoxSiteJournalDefect(new QGroupBox(tr("Mangel im Duduvidorar"), this))
    , groupBoxRavelundDefects(new QGroupBox(tr("Mängel im Ravelund"), this))
    , pushButtonNewDefect(new QPushButton(tr("Als neuen Mangel importieren"), this))
    , pushButtonAssignDefect(new QPushButton(tr("Dem ausgewählten Mangel zuweisen"), this))
    , project(project)
    , scrollArea(new QScrollArea(this))
{
    setWindowTitle(tr("Zuordnen eines Mangels"));
    setWindowIcon(QIcon(WindowIcon));
    RVLSqlTableModel* defects = project ? project->modelDefect() : nullptr;
    if (!defects || !item) {
        // Nothing to choose: an empty window, which can only be closed.
        for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widget->hide();
        return;
    }

    labelExplanation->setText(
        tr("\nFür folgenden Duduvidorar-Mangel ist beim Import ein Konflikt entstanden.\nDer Mangel konnte keinem "
           "Mangel im Ravelund zugeordnet werden.\nSie können\n- den Duduvidorar-Mangel als neuen Mangel importieren "
           "oder\n- den Duduvidorar-Mangel einem im Ravelund bestehenden Mangel zuordnen,\n um diesen zu "
           "aktualisieren.\n\n"));
    candidateIds = item->candidateIds;

    auto* journalText = new QLabel(tr("Bericht: ") + RVLShared::shortened(item->reportNumber) + tr("\nBeschreibung:\n") + item->description
                                   + tr("\nRaumname: ") + orDash(item->roomName) + tr("\nRaumbuch-Nr.: ")
                                   + orDash(item->roombookNumber) + tr("\nFirma: ") + RVLShared::shortened(item->company) + tr("\nFrist: ")
                                   + orDash(RVLProject::date2String(item->deadline)) + tr("\nAnzahl Fotos: ")
                                   + QString::number(item->photoCount));
    // Long descriptions wrap at a sensible width instead of making the
    // label tall and thin.
    journalText->setWordWrap(true);
    journalText->setMinimumWidth(420);
    journalText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* journalLayout = new QVBoxLayout(groupBoxSiteJournalDefect);
    journalLayout->addWidget(journalText);

    defects->fetch_all();
    for (int defectId : qAsConst(candidateIds)) {
        const int row = defects->rowById(defectId);
        if (row < 0)
            continue;
        const QString number = RVLShared::shortened(defects->data(row, "number", Qt::EditRole).toString());
        const QString description =
            RVLSiteJournalDataImport::descriptionText(defects->data(row, "description", Qt::EditRole).toString());
        auto* radio = new QRadioButton(tr("Mangel ") + number + ":\n" + description);
        auto* details = new QPushButton(tr("Details"));
        // clicked() comes from the mouse and from the keyboard alike.
        connect(details, &QPushButton::clicked, this, [this, defectId] { showDefectMessage(defectId); });
        radioButtons.append(radio);
        detailButtons.append(details);
        shownIds.append(defectId);
    }

    auto* candidates = new QWidget;
    auto* candidateLayout = new QVBoxLayout(candidates);
    auto* group = new QButtonGroup(groupBoxRavelundDefects);
    group->setExclusive(true);
    for (int k = 0; k < radioButtons.size(); ++k) {
        auto* rowLayout = new QHBoxLayout;
        rowLayout->addWidget(radioButtons.at(k));
        rowLayout->addStretch();
        rowLayout->addWidget(detailButtons.at(k));
        rowLayouts.append(rowLayout);
        candidateLayout->addLayout(rowLayout);
        group->addButton(radioButtons.at(k), k);
    }
    candidateLayout->addStretch();
    scrollArea->setWidget(candidates);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // At least a few candidates in sight; more by scrolling, so that the
    // buttons below stay reachable.
    scrollArea->setMinimumHeight(qMin(candidates->sizeHint().height(), 120));
    auto* candidateBox = new QVBoxLayout(groupBoxRavelundDefects);
    candidateBox->addWidget(scrollArea);
    // Wide enough for the candidates up to a limit; a longer one scrolls.
    scrollArea->setMinimumWidth(
        qMin(candidates->sizeHint().width() + scrollArea->verticalScrollBar()->sizeHint().width(), 800));

    // The keyboard goes through the candidates (one stop, the arrows move
    // among them) and their Details to the two buttons; it starts at the
    // first candidate. Enter
    // assigns the chosen candidate (and says so when none is chosen); it
    // never imports a new defect unasked.
    QWidget* previous = nullptr;
    for (int k = 0; k < radioButtons.size(); ++k) {
        if (previous)
            setTabOrder(previous, radioButtons.at(k));
        setTabOrder(radioButtons.at(k), detailButtons.at(k));
        previous = detailButtons.at(k);
    }
    if (previous)
        setTabOrder(previous, pushButtonNewDefect);
    setTabOrder(pushButtonNewDefect, pushButtonAssignDefect);
    if (!radioButtons.isEmpty())
        radioButtons.first()->setFocus();
    pushButtonAssignDefect->setDefault(true);

    connect(pushButtonNewDefect, &QPushButton::clicked, this, &RVLDataImportDefectAssignDialog::slotNewDefectClicked);
    connect(pushButtonAssignDefect, &QPushButton::clicked, this,
            &RVLDataImportDefectAssignDialog::slotAssignDefectClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButtonNewDefect);
    buttons->addWidget(pushButtonAssignDefect);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(labelExplanation);
    layout->addWidget(groupBoxSiteJournalDefect);
    layout->addSpacing(10);
    layout->addWidget(groupBoxRavelundDefects, 1);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // No taller than the screen, whatever the number of candidates.
    const QSize wanted = sizeHint();
    if (QScreen* shownOn = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = shownOn->availableGeometry();
        resize(qMin(wanted.width(), available.width()), qMin(wanted.height(), available.height() * 9 / 10));
    }
}

void RVLDataImportDefectAssignDialog::slotNewDefectClicked()
{
    bool selected = false;
    for (QRadioButton* radio : qAsConst(radioButtons))
        selected = selected || radio->isChecked();
    if (selected) {
        QMessageBox box(this);
        setUpBox(box, tr("Neuer Mangel"), QMessageBox::Question,
                 tr("Sie haben einen Mangel ausgewählt.\nSoll der Duduvidorar-Mangel trotzdem als ein neuer Mangel "
                    "importiert werden?"));
        QPushButton* asNew = box.addButton(tr("Als neuen Mangel importieren"), QMessageBox::AcceptRole);
        box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
        RVLMessage::exec(box);
        if (box.clickedButton() != asNew)
            return;
    }
    selectedDefectId = 0;
    accept();
}

void RVLDataImportDefectAssignDialog::slotAssignDefectClicked()
{
    for (int k = 0; k < radioButtons.size(); ++k) {
        if (radioButtons.at(k)->isChecked()) {
            selectedDefectId = shownIds.at(k);
            accept();
            return;
        }
    }
    QMessageBox box(this);
    setUpBox(box, tr("Mangel zuweisen"), QMessageBox::Question, tr("Sie haben keinen Mangel ausgewählt."));
    box.addButton(tr("Schließen"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
}

QString RVLDataImportDefectAssignDialog::defectMessageText(int defectId) const
{
    RVLSqlTableModel* defects = project ? project->modelDefect() : nullptr;
    const int row = defects ? defects->rowById(defectId) : -1;
    if (row < 0)
        return QString();
    const auto value = [&](const char* column) { return defects->data(row, column, Qt::EditRole); };
    const auto text = [&](const char* column) { return RVLShared::shortened(value(column).toString()); };
    // Empty texts show as "-"; dates as "-" when blank.
    const auto orDashIfEmpty = [](const QString& t) { return t.isEmpty() ? QString("-") : t; };
    const auto dateText = [&](const char* column) { return orDash(text(column)); };
    const auto rowText = [](RVLSqlTableModel* model, int id, const char* column) {
        const int found = model ? model->rowById(id) : -1;
        return found < 0 ? QString("-") : RVLShared::shortened(model->data(found, column, Qt::EditRole).toString());
    };

    RVLSqlTableModel* companies = project->modelCompany();
    const int companyRow = companies && !value("company_id").isNull() ? companies->rowById(value("company_id").toInt())
                                                                       : -1;
    const QString company =
        companyRow < 0 ? QString("-") : RVLShared::shortened(RVLShared::getCompanyFormat(companies, companyRow, " "));
    QString status = rowText(project->modelStatus(), value("status_id").toInt(), "status");
    if (value("reduction").toBool())
        status += tr(" - mit Minderung");

    return tr("Mangel ") + text("number") + tr("\nBeschreibung:\n")
           + RVLSiteJournalDataImport::descriptionText(value("description").toString()) + tr("\nFirma: ") + company + tr("\nTyp: ")
           + orDashIfEmpty(text("type")) + tr("\nAutor: ") + orDashIfEmpty(text("user_id")) + tr("\nErfasst am: ")
           + dateText("creation_date") + tr("\nRaumname: ") + orDashIfEmpty(text("roomname"))
           + tr("\nRaumbuch-Nr.: ") + orDashIfEmpty(text("roombook_number")) + tr("\nPlan: ")
           + rowText(project->modelPlanInfo(), value("plan_info_id").toInt(), "plan_name") + tr("\nAnzahl Fotos: ")
           + QString::number(value("image_cnt").toInt()) + tr("\nBeseitigungsanweisung:\n")
           + orDashIfEmpty(value("correction_instruction").toString()) + tr("\nPriorität: ") + orDashIfEmpty(text("priority"))
           + tr("\nFrist: ") + dateText("correction_date") + tr("\n1.Nachfrist: ") + dateText("deadline_1")
           + tr("\n2.Nachfrist: ") + dateText("deadline_2") + tr("\nStatus: ") + status;
}

void RVLDataImportDefectAssignDialog::showDefectMessage(int defectId)
{
    const QString text = defectMessageText(defectId);
    if (text.isEmpty())
        return;
    QMessageBox box(this);
    setUpBox(box, tr("Mangel im Ravelund"), QMessageBox::Information, text);
    box.addButton(tr("Schließen"), QMessageBox::AcceptRole);
    RVLMessage::exec(box);
}
