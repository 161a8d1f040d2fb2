/*
 * Runs the dialog in which a plan text is typed and styled or, in mode 4, the stored standard
 * style of such texts is set. A style choice runs a slot, the slot calls the matching apply
 * method, and that writes the style into the whole document; all but the colour also go into the
 * edit's font. The mode decides which questions are asked, how an empty text ends and whether OK
 * stores settings or scales the size. The fields formatChanged and initialText together tell
 * whether anything changed, and both OK and the discard question rest on them. The scale factor
 * has to be set before OK, where it is used.
 */
#include "RVLTextEditor.h"

#include "ui_RVLTextEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLTooltips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPixmap>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

// Loading and storing share these keys; a renamed key would leave the values users have already
// stored unread.
const char* const KEY_FONT_FAMILY = "MarkerText/StandardMarkerTextFontFamily";
const char* const KEY_FONT_SIZE = "MarkerText/StandardMarkerTextFontSize";
const char* const KEY_COLOR = "MarkerText/StandardMarkerTextColor";
const char* const KEY_PROPERTIES = "MarkerText/StandardMarkerTextProperties";

// These serve twice: as the fallback while nothing is stored, and as what the restore button sets.
const char* const DEFAULT_FAMILY = "Arial";
const int DEFAULT_SIZE = 12;

// Single bits, added up into the one number stored under KEY_PROPERTIES. The values are part of
// the stored settings, so changing one would misread what is there.
enum TextProperty { PROPERTY_BOLD = 1, PROPERTY_ITALIC = 2, PROPERTY_UNDERLINE = 4 };

} // namespace

// Static, so the symbol help comes up once per program run and not once per dialog.
bool RVLTextEditor::symbolHelpShown = false;

// The mode is fixed for the dialog's life: 1 enters a new text, 2 edits one, 3 makes a symbol, 4
// sets the standard style. Any other number keeps the form's own title.
RVLTextEditor::RVLTextEditor(QColor textColor, int mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPlainTextEditorClass)
    , textColor(textColor)
    , mode(mode)
{
    ui->setupUi(this);
    setEnabled(true);

    switch (mode) {
    case 1:
        setWindowTitle(tr("Text eingeben"));
        break;
    case 2:
        setWindowTitle(tr("Text bearbeiten"));
        break;
    case 3:
        setWindowTitle(tr("Symbol erstellen"));
        break;
    case 4:
        setWindowTitle(tr("Standardeinstellungen Plantexte"));
        break;
    default:
        break;
    }

    // toggled also fires when code changes a button's state. The style setters count on that, so
    // these connections must stand before updateFontUi or loadMarkerTextDefaults touches the
    // buttons.
    connect(ui->pbTextBold, &QPushButton::toggled, this, &RVLTextEditor::slotTextBold);
    connect(ui->pbTextItalic, &QPushButton::toggled, this, &RVLTextEditor::slotTextItalic);
    connect(ui->pbTextUnderline, &QPushButton::toggled, this, &RVLTextEditor::slotTextUnderline);

    if (textColor.isValid())
        applyColor(textColor);

    if (mode == 3 && !symbolHelpShown) {
        RVLMessage::information(
            this, tr("Eigenes Symbol erstellen"),
            tr("So geben Sie im Texteditor ein Symbol ein:\n"
               "Klicken Sie in den Textbereich des Texteditors.\n"
               "Öffnen Sie die Zeichenübersicht über das Symbol links neben dem Datum in der Menüleiste.\n"
               "Wählen Sie ein Zeichen aus.\n"
               "Durch einen Doppelklick auf das Zeichen übernehmen Sie das Zeichen in den Texteditor.\n\n"
               "Zeichen unter Linux eingeben:\n"
               "Öffnen Sie die Zeichentabelle Ihrer Arbeitsoberfläche (zum Beispiel 'Zeichen' oder "
               "'Zeichentabelle'), kopieren Sie das Zeichen und fügen Sie es mit Strg+V in den Texteditor ein.\n"
               "Oder drücken Sie Strg+Umschalt+U, geben Sie den hexadezimalen Code des Zeichens ein "
               "(zum Beispiel 2714 für ✔) und schließen Sie mit einem Leerzeichen ab.\n"));
        symbolHelpShown = true;
    }

    // textActivated fires for a choice of the user, not for setCurrentIndex, so filling and
    // presetting the boxes changes no format.
    connect(ui->cbxFont, &QComboBox::textActivated, this, &RVLTextEditor::slotTextFontFamily);

    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        ui->cbxSize->addItem(QString::number(size));
    // A size missing from the list gives index -1, which leaves the box without a selection.
    ui->cbxSize->setCurrentIndex(sizes.indexOf(QApplication::font().pointSize()));

    connect(ui->cbxSize, &QComboBox::textActivated, this, &RVLTextEditor::slotTextSize);
    connect(ui->textEdit, &QPlainTextEdit::textChanged, this, &RVLTextEditor::slotTextChanged);
    ui->textEdit->setFocus();

    updateFontUi();

    if (mode == 4) {
        loadMarkerTextDefaults();
    } else {
        ui->lblHelpText->hide();
        ui->pbRestoreDefaults->hide();
    }

    showTooltips();
}

RVLTextEditor::~RVLTextEditor()
{
    // Frees just the form object with its pointers; the widgets are children of the dialog and go
    // with it.
    delete ui;
}

// The sample text goes in first, so that the styles set after it cover it. The edit is disabled
// because only the style counts here.
void RVLTextEditor::loadMarkerTextDefaults()
{
    ui->lblHelpText->setText(
        tr("Legen Sie die Standardeinstellungen für die automatisch im Plan erzeugten Mängeltexte fest. Sie können "
           "einzelne Texte im Plan ändern, indem Sie im Planeditor einen Doppelklick auf den Text ausführen. Den "
           "Planeditor öffnen Sie, indem Sie den Mangel in der Tabelle auswählen und einen Doppelklick auf den Plan "
           "ausführen.\n"));
    ui->lblHelpText->show();
    ui->pbRestoreDefaults->show();

    setText(tr("0001: Mangelbeschreibung"));
    ui->textEdit->setEnabled(false);

    QSettings settings;
    setTextFontFamily(settings.value(KEY_FONT_FAMILY, DEFAULT_FAMILY).toString());
    setTextFontSize(settings.value(KEY_FONT_SIZE, DEFAULT_SIZE).toInt());
    // A stored text that names no colour gives an invalid QColor, which setTextColor ignores.
    setTextColor(QColor(settings.value(KEY_COLOR, "#000000").toString()));
    // A stored 5 is 1 + 4: bold and underline go on, while 5 & 2 is 0 and italic goes off.
    const int properties = settings.value(KEY_PROPERTIES, 0).toInt();
    setTextBold(properties & PROPERTY_BOLD);
    setTextItalic(properties & PROPERTY_ITALIC);
    setTextUnderline(properties & PROPERTY_UNDERLINE);
    // Must come last: a setter that toggles a button runs its slot, which sets the flag though the
    // user has changed nothing.
    formatChanged = false;
}

// Family and size come from the edit's font, which applyFormat keeps in step with the text; bold
// with underline is stored as 1 | 4 = 5.
void RVLTextEditor::storeMarkerTextDefaults()
{
    int properties = 0;
    if (ui->pbTextBold->isChecked())
        properties |= PROPERTY_BOLD;
    if (ui->pbTextItalic->isChecked())
        properties |= PROPERTY_ITALIC;
    if (ui->pbTextUnderline->isChecked())
        properties |= PROPERTY_UNDERLINE;

    QSettings settings;
    settings.setValue(KEY_FONT_FAMILY, ui->textEdit->font().family());
    settings.setValue(KEY_FONT_SIZE, ui->textEdit->font().pointSize());
    // name() gives the form #rrggbb, which loadMarkerTextDefaults reads back; transparency is not
    // kept.
    settings.setValue(KEY_COLOR, textColor.name());
    settings.setValue(KEY_PROPERTIES, properties);
}

// Merging changes just the properties set in the format: a new size leaves bold and colour alone.
// A cursor of its own selects the text, so the user's selection stays.
void RVLTextEditor::mergeFormatOnWholeText(const QTextCharFormat& format)
{
    QTextCursor cursor(ui->textEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    // The block format is what an emptied text falls back to, so text typed
    // after deleting everything keeps the format too.
    cursor.mergeBlockCharFormat(format);
    // Sets the format at the user's own cursor too, so that what he types next follows it.
    ui->textEdit->mergeCurrentCharFormat(format);
}

// Takes a valid colour; the callers check that. The palette gets it too, since scaleForAccept
// reads the text colour from there.
void RVLTextEditor::applyColor(const QColor& color)
{
    textColor = color;

    QTextCharFormat format;
    format.setForeground(QBrush(color));
    mergeFormatOnWholeText(format);

    QPalette palette = ui->textEdit->palette();
    palette.setColor(QPalette::All, QPalette::Text, color);
    palette.setColor(QPalette::Disabled, QPalette::Text, color);
    ui->textEdit->setPalette(palette);

    QPixmap swatch(16, 16);
    swatch.fill(color);
    ui->pbTextColor->setIcon(QIcon(swatch));
}

// Each style goes into the whole text and into the edit widget's font, which
// is what an empty text shows and what mode 4 stores.
void RVLTextEditor::applyFormat(const QTextCharFormat& format, const std::function<void(QFont&)>& adjustWidgetFont)
{
    mergeFormatOnWholeText(format);
    QFont font = ui->textEdit->font();
    adjustWidgetFont(font);
    ui->textEdit->setFont(font);
}

void RVLTextEditor::applyBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // In Qt 5, 75 and 50 are the numbers behind QFont::Bold and QFont::Normal.
    applyFormat(format, [bold](QFont& font) { font.setWeight(bold ? 75 : 50); });
}

void RVLTextEditor::applyItalic(bool italic)
{
    QTextCharFormat format;
    format.setFontItalic(italic);
    applyFormat(format, [italic](QFont& font) { font.setItalic(italic); });
}

void RVLTextEditor::applyUnderline(bool underline)
{
    QTextCharFormat format;
    format.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    applyFormat(format, [underline](QFont& font) { font.setUnderline(underline); });
}

void RVLTextEditor::applyPointSize(double size)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    applyFormat(format, [size](QFont& font) { font.setPointSizeF(size); });
}

void RVLTextEditor::applyFamily(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamily(family);
    // The reference to family holds because applyFormat calls the function before it returns.
    applyFormat(format, [&family](QFont& font) { font.setFamily(family); });
}

void RVLTextEditor::showFamily(const QString& family)
{
    // A family the system lacks (Arial on most Linux desktops) is drawn by
    // a substitute; the box shows that one rather than nothing.
    int index = ui->cbxFont->findText(family);
    if (index < 0)
        index = ui->cbxFont->findText(QFontInfo(QFont(family)).family());
    // If the substitute is not listed either, the index is -1 and the box shows no family.
    ui->cbxFont->setCurrentIndex(index);
}

// Brings boxes and buttons in line with the edit's font. A button whose state changes here runs
// its slot, which applies the style to the whole text as well.
void RVLTextEditor::updateFontUi()
{
    const QFont font = ui->textEdit->font();
    showFamily(QFontInfo(font).family());
    // A font sized in pixels has the point size -1, which finds no entry and leaves the box
    // unselected.
    ui->cbxSize->setCurrentIndex(ui->cbxSize->findText(QString::number(font.pointSize())));
    // Anything heavier than Medium counts as bold, so a DemiBold font presses the button too.
    ui->pbTextBold->setChecked(font.weight() > QFont::Medium);
    ui->pbTextItalic->setChecked(font.style() != QFont::StyleNormal);
    ui->pbTextUnderline->setChecked(font.underline());
}

void RVLTextEditor::setTextFontFamily(const QString& family)
{
    showFamily(family);
    applyFamily(family);
}

// A size not in the list is still applied, with the box left unselected. Zero or less, such as
// toInt gives for an unreadable setting, is not applied.
void RVLTextEditor::setTextFontSize(int size)
{
    ui->cbxSize->setCurrentIndex(ui->cbxSize->findText(QString::number(size)));
    if (size > 0)
        applyPointSize(size);
}

void RVLTextEditor::setTextColor(const QColor& color)
{
    if (color.isValid())
        applyColor(color);
}

// A style setter that changes the button's state lets the button's slot
// apply the style (and announce it); otherwise it applies the style itself.
void RVLTextEditor::setTextBold(bool bold)
{
    if (ui->pbTextBold->isChecked() != bold)
        ui->pbTextBold->setChecked(bold);
    else
        applyBold(bold);
}

void RVLTextEditor::setTextItalic(bool italic)
{
    if (ui->pbTextItalic->isChecked() != italic)
        ui->pbTextItalic->setChecked(italic);
    else
        applyItalic(italic);
}

void RVLTextEditor::setTextUnderline(bool underline)
{
    if (ui->pbTextUnderline->isChecked() != underline)
        ui->pbTextUnderline->setChecked(underline);
    else
        applyUnderline(underline);
}

// Inserts at the cursor and replaces nothing, so it counts on an empty edit: somethingChanged
// compares the whole content with this text alone.
void RVLTextEditor::setText(const QString& text)
{
    ui->textEdit->insertPlainText(text);
    initialText = text;
}

// Changes nothing on screen; scaleForAccept multiplies the size by it at OK.
void RVLTextEditor::setFontScaleFactor(double factor)
{
    fontScaleFactor = factor;
}

QPlainTextEdit* RVLTextEditor::getTextEdit()
{
    return ui->textEdit;
}

void RVLTextEditor::showTooltips()
{
    const QList<QPair<int, QWidget*>> widgets = {
        {136, ui->cbxFont},         {137, ui->cbxSize},     {138, ui->pbTextBold},
        {139, ui->pbTextItalic},    {140, ui->pbTextUnderline}, {141, ui->pbTextColor},
        {142, ui->textEdit},        {143, ui->pbRestoreDefaults}, {144, ui->pbOk},
        {145, ui->pbCancel}};
    for (const auto& widget : widgets)
        widget.second->setToolTip(showToolTips ? RVLTooltips::self()->text(widget.first) : QString());
}

// Runs for a click and for setChecked alike, so a style set by code also marks the format as
// changed and is announced.
void RVLTextEditor::slotTextBold(bool checked)
{
    applyBold(checked);
    formatChanged = true;
    emit textBold(checked);
}

void RVLTextEditor::slotTextItalic(bool checked)
{
    applyItalic(checked);
    formatChanged = true;
    emit textItalic(checked);
}

void RVLTextEditor::slotTextUnderline(bool checked)
{
    applyUnderline(checked);
    formatChanged = true;
    emit textUnderline(checked);
}

void RVLTextEditor::slotTextFontFamily(const QString& font)
{
    applyFamily(font);
    formatChanged = true;
    emit fontFamilyChanged(font);
}

void RVLTextEditor::slotTextSize(const QString& textSize)
{
    const double size = textSize.toDouble();
    // Text that is no number gives 0 and is dropped; written this way round, the test stops NaN as
    // well.
    if (!(size > 0))
        return;
    applyPointSize(size);
    formatChanged = true;
    // The signal carries whole points: 10.5 would be applied as 10.5 but announced as 10.
    emit fontSizeChanged(int(size));
}

// Qt reports format changes here too, so receivers also hear of a new style or of the size scaled
// at OK.
void RVLTextEditor::slotTextChanged()
{
    emit textDocumentChanged(ui->textEdit->document());
}

// setupUi connects the on_..._clicked slots by their names; a renamed button or slot would lose
// its connection.
void RVLTextEditor::on_pbTextColor_clicked()
{
    const QColor color =
        QColorDialog::getColor(textColor, this, tr("Textfarbe wählen"), QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour; the old one then stays and nothing
    // counts as changed.
    if (!color.isValid())
        return;
    applyColor(color);
    // Receivers get a copy, so none of them can change the dialog's colour.
    QColor announced = textColor;
    // The pointer is to a local variable, so a receiver must copy the colour while the signal
    // runs.
    emit colorChanged(&announced);
    formatChanged = true;
}

// Changes just what the dialog shows; the settings are written at OK, so Cancel still keeps the
// stored style.
void RVLTextEditor::on_pbRestoreDefaults_clicked()
{
    if (mode != 4)
        return;
    setTextFontFamily(DEFAULT_FAMILY);
    setTextFontSize(DEFAULT_SIZE);
    setTextColor(Qt::black);
    setTextBold(false);
    setTextItalic(false);
    setTextUnderline(false);
    formatChanged = true;
}

// A style switched on and off again still counts as a change, whereas a text typed back to its
// first state does not.
bool RVLTextEditor::somethingChanged() const
{
    return formatChanged || ui->textEdit->toPlainText() != initialText;
}

// The size is scaled only here, just before the dialog is accepted: a
// rejected dialog or a No to the deletion question leaves it unscaled, so a
// second OK cannot scale it twice, and the last textDocumentChanged carries
// the final size.
void RVLTextEditor::scaleForAccept()
{
    QTextCursor cursor(ui->textEdit->document());
    // The format at the end of the text stands for all of it: the whole text gets the one size
    // found there.
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat current = cursor.charFormat();
    // A text that never got a size of its own shows in the edit's font.
    const double size = current.hasProperty(QTextFormat::FontPointSize) ? current.fontPointSize()
                                                                         : ui->textEdit->font().pointSizeF();

    QTextCharFormat format;
    // The floor of 3 points applies before scaling: with a factor of 2.5, size 12 becomes 30 and
    // size 2 becomes 7.5.
    format.setFontPointSize(qMax(3.0, size) * fontScaleFactor);
    format.setForeground(QBrush(ui->textEdit->palette().color(QPalette::Text)));
    mergeFormatOnWholeText(format);
}

// Ends as accepted only when there is something to take over. Mode 4 stores its settings before
// that check, so an unchanged style is written as well, though the dialog then ends as rejected.
void RVLTextEditor::on_pbOk_clicked()
{
    if (mode == 4) {
        storeMarkerTextDefaults();
    } else if (mode == 2 && ui->textEdit->toPlainText().trimmed().isEmpty()) {
        const QMessageBox::StandardButton answer = RVLMessage::question(
            this, tr("Text"),
            tr("Sie haben den kompletten Text gelöscht.\nDas Textelement im Plan wird dann ebenfalls gelöscht.\n"
               "Wenn Sie den Planeditor verlassen und für diesen Mangel erneut aufrufen, wird automatisch ein "
               "neues Textelement mit der Mangelbeschreibung erzeugt.\n\n"
               "Wollen Sie das Textelement im Plan wirklick löschen?"),
            QMessageBox::Yes | QMessageBox::No);
        // A No leaves the dialog open with the blank text in it.
        if (answer != QMessageBox::Yes)
            return;
        // The user chose to delete the text element; only an accepted
        // dialog hands the blank text on.
        scaleForAccept();
        accept();
        return;
    }

    // Only a truly empty text ends here; one of blanks alone goes on to the next check.
    if (mode != 2 && ui->textEdit->document()->isEmpty()) {
        QDialog::reject();
        return;
    }
    // The base class's reject closes without the discard question, which would have nothing to ask
    // about.
    if (!somethingChanged()) {
        QDialog::reject();
        return;
    }
    // Mode 4 shows a mere sample, and its size is stored unscaled.
    if (mode != 4)
        scaleForAccept();
    accept();
}

// True when the dialog may close. Modes 1 and 3 drop a new text without asking; modes 2 and 4 ask
// once something has changed.
bool RVLTextEditor::allowDiscard()
{
    if ((mode != 2 && mode != 4) || !somethingChanged())
        return true;
    return RVLMessage::question(this, tr("Änderungen verwerfen"), tr("Möchten Sie die Änderungen tatsächlich verwerfen?"),
                                QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// Escape arrives here as well, since QDialog handles that key by calling reject.
void RVLTextEditor::reject()
{
    if (allowDiscard())
        QDialog::reject();
}

void RVLTextEditor::on_pbCancel_clicked()
{
    reject();
}

void RVLTextEditor::closeEvent(QCloseEvent* event)
{
    // A dialog already hidden has been decided on, so closing it asks nothing more.
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (!allowDiscard()) {
        event->ignore();
        return;
    }
    // Hides the dialog first: QDialog::closeEvent calls the virtual reject for a visible dialog,
    // and the discard question would come a second time.
    QDialog::reject();
    QDialog::closeEvent(event);
}
