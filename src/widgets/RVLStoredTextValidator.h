#ifndef RVLSTOREDTEXTVALIDATOR_H
#define RVLSTOREDTEXTVALIDATOR_H

// A line edit's limits, its maximum length and its validator, are meant for
// what the user types. A text that comes from the project, from a site
// journal or from an address file is shown whole, even where it breaks them:
// cutting it to fit would store the cut text as soon as the field is written
// back, although nobody touched it.
//
// setStoredText() puts such a text into a line edit. The first call takes
// over the edit's maximum length and validator as the limits for typing and
// installs this validator in their place. A stored text that keeps the limits
// leaves the edit as strict as before. One that breaks them raises the
// maximum length to hold it; the user may then delete from it freely, but
// every character typed must keep the limits, so the field can only become
// shorter than the stored text or a text the limits admit. Such a text
// shows from its start, as a field sized for its limits cannot show it all.
//
// The validator is a child of the edit and goes with it; the validator it
// took over stays with its own parent.

#include <QPointer>
#include <QValidator>

class QLineEdit;

class RVLStoredTextValidator : public QValidator
{
    Q_OBJECT

public:
    // Shows text whole in edit, whatever its limits.
    static void setStoredText(QLineEdit* edit, const QString& text);
    // True when the edit's limits for typing admit text (an edit that never
    // had a stored text: its own limits).
    static bool typedLimitsAdmit(const QLineEdit* edit, const QString& text);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    RVLStoredTextValidator(QLineEdit* edit);
    // True when the limits for typing admit text as it stands.
    bool admits(const QString& text) const;
    // True when text is the stored text with some of its characters deleted
    // (or none).
    bool isLeftOfStored(const QString& text) const;

    QPointer<const QValidator> m_typed;
    int m_typedMaxLength;
    QString m_stored;
    bool m_storedBreaksLimits = false;
};

#endif // RVLSTOREDTEXTVALIDATOR_H
