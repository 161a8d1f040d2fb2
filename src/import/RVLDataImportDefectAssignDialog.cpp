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
#include <QPlainTextEdit>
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

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The first lines of a text, each up to lineLength characters and all of
// them about length, with an ellipsis where something was left out; the
// text itself when it fits. The text is read up to the end of the last
// line shown.
QString firstLines(const QString& text, int maxLines, int lineLength, int length)
{
    const QChar ellipsis(0x2026);
    QString shown;
    bool cut = false;
    int pos = 0;
    for (int line = 0;; ++line) {
        int end = pos;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        const int room = qBound(0, length - shown.size(), lineLength);
        const bool lineCut = end - pos > room;
        int keep = lineCut ? pos + room : end;
        // Never half of a surrogate pair.
        if (lineCut && keep > pos && text.at(keep - 1).isHighSurrogate())
            --keep;
        shown.append(text.midRef(pos, keep - pos));
        if (lineCut)
            shown.append(ellipsis);
        cut = cut || lineCut;
        if (end == text.size())
            return cut ? shown : text;
        int next = end + 1;
        if (text.at(end) == QLatin1Char('\r') && next < text.size() && text.at(next) == QLatin1Char('\n'))
            ++next;
        shown.append(text.midRef(end, next - end));
        if (next == text.size())
            return cut ? shown : text;
        if (line + 1 == maxLines || shown.size() >= length) {
            // More lines follow; a line that was cut says so already.
            if (lineCut)
                shown.chop(next - end);
            else
                shown.append(ellipsis);
            return shown;
        }
        pos = next;
    }
}

// A label wraps its lines: a description or correction instruction shows
// up to five of them and 400 characters, which fit a box on the screen
// beside each other.
QString wrappedLines(const QString& text)
{
    return firstLines(text, 5, 400, 400);
}

// A radio button does not wrap: up to five lines, each as long as the
// program shows a one-line text.
QString buttonLines(const QString& text)
{
    return firstLines(text, 5, RVLShared::ShortenedLength, 5 * RVLShared::ShortenedLength);
}

// A text view lays out each line whole, and a line of a million characters
// takes seconds; a longer line than this is shown in pieces, each ending at
// a blank where its second half has one.
const int ViewLineLength = 4000;

QString inViewPieces(const QString& text)
{
    QString pieces;
    int copied = 0;
    int lineStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i))) {
            lineStart = i + 1;
            continue;
        }
        if (i - lineStart < ViewLineLength)
            continue;
        int breakAt = i;
        for (int b = i; b > lineStart + ViewLineLength / 2; --b) {
            if (text.at(b - 1).isSpace()) {
                breakAt = b;
                break;
            }
        }
        if (breakAt == i && text.at(i - 1).isHighSurrogate())
            --breakAt;
        pieces.append(text.midRef(copied, breakAt - copied));
        pieces.append(QLatin1Char('\n'));
        copied = breakAt;
        lineStart = breakAt;
        i = breakAt - 1;
    }
    if (copied == 0)
        return text;
    pieces.append(text.midRef(copied));
    return pieces;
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

    const QString journalHead = tr("Bericht: ") + RVLShared::shortened(item->reportNumber) + tr("\nBeschreibung:\n");
    const QString journalTail = tr("\nRaumname: ") + orDash(item->roomName) + tr("\nRaumbuch-Nr.: ")
                                + orDash(item->roombookNumber) + tr("\nFirma: ") + RVLShared::shortened(item->company)
                                + tr("\nFrist: ") + orDash(RVLProject::date2String(item->deadline))
                                + tr("\nAnzahl Fotos: ") + QString::number(item->photoCount);
    const QString journalDescription = wrappedLines(item->description);
    auto* journalText = new QLabel(journalHead + journalDescription + journalTail);
    // Long descriptions wrap at a sensible width instead of making the
    // label tall and thin.
    journalText->setWordWrap(true);
    journalText->setMinimumWidth(420);
    journalText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* journalLayout = new QVBoxLayout(groupBoxSiteJournalDefect);
    journalLayout->addWidget(journalText);
    QPushButton* journalWhole = nullptr;
    if (journalDescription != item->description) {
        journalWholeText = journalHead + item->description + journalTail;
        journalWhole = new QPushButton(tr("Ganzen Text anzeigen"));
        connect(journalWhole, &QPushButton::clicked, this,
                [this] { showWholeText(groupBoxSiteJournalDefect->title(), journalWholeText); });
        auto* wholeRow = new QHBoxLayout;
        wholeRow->addStretch();
        wholeRow->addWidget(journalWhole);
        journalLayout->addLayout(wholeRow);
    }

    defects->fetch_all();
    for (int defectId : qAsConst(candidateIds)) {
        const int row = defects->rowById(defectId);
        if (row < 0)
            continue;
        const QString number = RVLShared::shortened(defects->data(row, "number", Qt::EditRole).toString());
        const QString description =
            RVLSiteJournalDataImport::descriptionText(defects->data(row, "description", Qt::EditRole).toString());
        auto* radio = new QRadioButton(tr("Mangel ") + number + ":\n" + buttonLines(description));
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
    // A click between the candidates leaves the keyboard with the one
    // chosen; the area itself scrolls by its bar and the wheel.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    // At least a few candidates in sight; more by scrolling, so that the
    // buttons below stay reachable.
    scrollArea->setMinimumHeight(qMin(candidates->sizeHint().height(), 120));
    auto* candidateBox = new QVBoxLayout(groupBoxRavelundDefects);
    candidateBox->addWidget(scrollArea);
    // Wide enough for the candidates, whose lines are shortened, with their
    // Details beside them, as far as the screen allows; on a narrow screen
    // they scroll.
    QScreen* shownOn = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    scrollArea->setMinimumWidth(qMin(candidates->sizeHint().width() + scrollArea->verticalScrollBar()->sizeHint().width(),
                                     qMax(800, available.width() * 9 / 10)));

    // The keyboard goes from the journal defect's whole text through the
    // candidates (one stop, the arrows move among them) and their Details
    // to the two buttons; it starts at the first candidate. Enter assigns
    // the chosen candidate (and says so when none is chosen); it never
    // imports a new defect unasked.
    QWidget* previous = journalWhole;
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
    if (shownOn)
        resize(qMin(wanted.width(), available.width()), qMin(wanted.height(), available.height() * 9 / 10));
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

QString RVLDataImportDefectAssignDialog::defectMessageText(int defectId, bool whole) const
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
    const auto longText = [whole](const QString& t) { return whole ? t : wrappedLines(t); };
    QString status = rowText(project->modelStatus(), value("status_id").toInt(), "status");
    if (value("reduction").toBool())
        status += tr(" - mit Minderung");

    // Joined once: a chain of sums would copy a whole text of megabytes
    // once for every piece after it.
    return QStringList{tr("Mangel "), text("number"), tr("\nBeschreibung:\n"),
                       longText(RVLSiteJournalDataImport::descriptionText(value("description").toString())),
                       tr("\nFirma: "), company, tr("\nTyp: "), orDashIfEmpty(text("type")), tr("\nAutor: "),
                       orDashIfEmpty(text("user_id")), tr("\nErfasst am: "), dateText("creation_date"),
                       tr("\nRaumname: "), orDashIfEmpty(text("roomname")), tr("\nRaumbuch-Nr.: "),
                       orDashIfEmpty(text("roombook_number")), tr("\nPlan: "),
                       rowText(project->modelPlanInfo(), value("plan_info_id").toInt(), "plan_name"),
                       tr("\nAnzahl Fotos: "), QString::number(value("image_cnt").toInt()),
                       tr("\nBeseitigungsanweisung:\n"),
                       longText(orDashIfEmpty(value("correction_instruction").toString())), tr("\nPriorität: "),
                       orDashIfEmpty(text("priority")), tr("\nFrist: "), dateText("correction_date"),
                       tr("\n1.Nachfrist: "), dateText("deadline_1"), tr("\n2.Nachfrist: "), dateText("deadline_2"),
                       tr("\nStatus: "), status}
        .join(QString());
}

void RVLDataImportDefectAssignDialog::showDefectMessage(int defectId)
{
    const QString text = defectMessageText(defectId);
    if (text.isEmpty())
        return;
    const QString wholeText = defectMessageText(defectId, true);
    QMessageBox box(this);
    setUpBox(box, tr("Mangel im Ravelund"), QMessageBox::Information, text);
    QPushButton* showWhole =
        wholeText != text ? box.addButton(tr("Ganzen Text anzeigen"), QMessageBox::ActionRole) : nullptr;
    QPushButton* close = box.addButton(tr("Schließen"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    RVLMessage::exec(box);
    if (showWhole && box.clickedButton() == showWhole)
        showWholeText(box.windowTitle(), wholeText);
}

void RVLDataImportDefectAssignDialog::showWholeText(const QString& title, const QString& text)
{
    QDialog view(this);
    view.setWindowTitle(title);
    view.setWindowIcon(QIcon(WindowIcon));
    auto* edit = new QPlainTextEdit(&view);
    edit->setReadOnly(true);
    // The keyboard moves through the text and selects in it as the mouse.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setPlainText(inViewPieces(text));
    auto* close = new QPushButton(tr("Schließen"), &view);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, &view, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&view);
    layout->addWidget(edit);
    layout->addLayout(buttons);
    // Some eighty characters wide and thirty lines tall, within the screen.
    const QFontMetrics metrics(edit->font());
    QSize wanted(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 30);
    if (QScreen* shownOn = screen())
        wanted = wanted.boundedTo(shownOn->availableGeometry().size() * 9 / 10);
    view.resize(wanted);
    view.exec();
}
