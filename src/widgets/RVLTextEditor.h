#ifndef RVLTEXTEDITOR_H
#define RVLTEXTEDITOR_H

// The one dialog for the short texts of plans and photos. The whole text
// always carries a single character format: every family, size, colour and
// style is merged into the entire document and into the edit's current
// format, so text typed later carries it too.
//
// The dialog never touches its caller's objects. Every change is announced
// by a signal while exec() runs (live preview); a caller that previews keeps
// its own state from before exec() and restores it when the dialog was
// rejected. The setters emit nothing themselves, but a style setter that
// changes a button's check state runs that button's slot, which marks
// formatChanged and emits the style signal; a caller that presets the
// dialog clears formatChanged before exec().
//
// Modes: 1 enter a text, 2 edit a text, 3 create a symbol, 4 the defaults of
// the plan's marker texts (read from and written to the settings). In modes
// 1 to 3 OK scales the point size by fontScaleFactor, once, and only when
// the dialog is accepted.

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>

class QFont;
class QPlainTextEdit;
class QTextCharFormat;
class QTextDocument;
class Ui_RVLPlainTextEditorClass;

class RVLTextEditor : public QDialog
{
    Q_OBJECT

public:
    RVLTextEditor(QColor textColor, int mode, QWidget* parent = nullptr);
    ~RVLTextEditor() override;

    void setTextFontFamily(const QString& family);
    void setTextFontSize(int size);
    void setTextColor(const QColor& color);
    void setTextBold(bool bold);
    void setTextItalic(bool italic);
    void setTextUnderline(bool underline);
    void setText(const QString& text);
    void setFontScaleFactor(double factor);
    QPlainTextEdit* getTextEdit();
    void showTooltips();

public slots:
    // Escape, Cancel and the close button all come here, so in modes 2 and 4
    // none of them throws changes away without asking.
    void reject() override;

signals:
    void textDocumentChanged(QTextDocument* document);
    void fontFamilyChanged(const QString& family);
    void fontSizeChanged(int size);
    void colorChanged(QColor* color);
    void textBold(bool bold);
    void textItalic(bool italic);
    void textUnderline(bool underline);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotTextBold(bool checked);
    void slotTextItalic(bool checked);
    void slotTextUnderline(bool checked);
    void slotTextFontFamily(const QString& font);
    void slotTextSize(const QString& textSize);
    void slotTextChanged();
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void on_pbTextColor_clicked();
    void on_pbRestoreDefaults_clicked();

private:
    void mergeFormatOnWholeText(const QTextCharFormat& format);
    void applyFormat(const QTextCharFormat& format, const std::function<void(QFont&)>& adjustWidgetFont);
    void applyColor(const QColor& color);
    void applyBold(bool bold);
    void applyItalic(bool italic);
    void applyUnderline(bool underline);
    void applyPointSize(double size);
    void applyFamily(const QString& family);
    void updateFontUi();
    void showFamily(const QString& family);
    bool somethingChanged() const;
    // Asks "Änderungen verwerfen" in modes 2 and 4 when something changed;
    // true when the dialog may be rejected.
    bool allowDiscard();
    void scaleForAccept();
    void storeMarkerTextDefaults();
    void loadMarkerTextDefaults();

    Ui_RVLPlainTextEditorClass* ui;
    QColor textColor;

public:
    // Set when a format was changed through the dialog's controls.
    bool formatChanged = false;

private:
    int mode;
    double fontScaleFactor = 1.0;
    QString initialText;

    // The symbol help of mode 3 is shown once per program run.
    static bool symbolHelpShown;
};

#endif // RVLTEXTEDITOR_H
