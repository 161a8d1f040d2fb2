#ifndef RVLCOMPLETER_H
#define RVLCOMPLETER_H

// The completer of one input field: the texts entered there before, newest
// first, offered in a popup while the user types.
//
// A field is named by a table and a column, each as caption and number. Its
// list lives in the settings under "Completer_<language>/<table>/<column>"
// (RVLCompleterDefaults::languageGroup()), so every widget that edits the
// same field shares it and each interface language has lists of its own:
// the language the program runs in, whose captions name the fields, also
// after another was chosen for the next start. The completer keeps a copy
// of the list and a one-line display form of every entry; the popup shows
// the display forms and a chosen one is mapped back to the full entry.
//
// Several completers of one field may be alive at once (a dialog field and a
// table cell editor). Each remembers the list as it last read or wrote it;
// when it writes, it reads the stored list again and applies only its own
// additions and removals to it, so what another completer learned meanwhile
// is kept.
//
// The completer is created with its hosting edit as parent and lives as long
// as the edit. Learned entries are written at once; entries removed with the
// Delete key in the popup are written when the completer is destroyed.

#include <QCompleter>

#include <functional>
#include <QStringList>

class QKeyEvent;
class QSettings;
class QStringListModel;
class QToolButton;

class RVLCompleter : public QCompleter
{
    Q_OBJECT

public:
    RVLCompleter(const QString& tableName, const int& tableId, const QString& columnName, const int& columnId,
                 QObject* parent = nullptr);
    ~RVLCompleter() override;

    void init();
    void readSettings();
    void writeSettings(bool onlyIfModified);
    QString getMultiLineEntry(const QString& text) const;
    void updateStatus();
    void removeEntry(int index);
    int size() const { return m_entries.size(); }
    void setActive(bool on);

    bool isActive() const { return m_active; }
    bool isModified() const { return m_modified; }
    QStringList entries() const { return m_entries; }
    QStringList displayEntries() const { return m_displayEntries; }

    // The one-line form in which the popup shows an entry.
    static QString displayForm(const QString& entry);
    // The array "Values" of the settings' current group: its non-blank
    // entries in order, and a write that replaces the whole array.
    static QStringList readValues(QSettings& settings);
    static void writeValues(QSettings& settings, const QStringList& values);

    // Key handling shared by the completing edits.
    // True for the keys that an open popup handles itself: Tab, Backtab,
    // Return, Enter and, when asked, Escape.
    bool popupTakesKey(const QKeyEvent* event, bool escapeToo);
    static bool isShortcut(const QKeyEvent* event);
    static bool keyClosesPopup(const QKeyEvent* event, const QString& prefix, bool shortcut);
    // Hides the popup when its one completion is the prefix already;
    // otherwise takes the prefix (when asked to) and opens the popup where
    // placeAt says, asked only then: a popup sized to its entries is
    // measured once it holds the rows of the prefix.
    void showCompletions(const QString& prefix, bool takePrefix, const std::function<QRect()>& placeAt);
    // Makes the popup's first row current.
    void selectFirstRow();
    // The hidden arrow button at the right edge of a completing edit; its
    // tool tip is translated in the context of the edit's class.
    static QToolButton* createButton(QWidget* edit, const char* context);
    // The completer button of a field without entries: explains the
    // feature and offers the completer dialog. The texts are translated in
    // the context of the hosting edit's class.
    static void explainEmptyList(const char* context);

public slots:
    void appendEntry(const QString& entry);
    void updateFromWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setEntries(const QStringList& entries);
    void installDisplayModel();
    void applyActiveToHost();
    bool removeHighlightedEntry(QAbstractItemView* popup);

    QString m_tableName;
    int m_tableId;
    QString m_columnName;
    int m_columnId;
    bool m_active = true;
    bool m_modified = false;
    QStringList m_entries;
    QStringList m_displayEntries;
    // The field's list as this completer last read or wrote it.
    QStringList m_storedEntries;
};

#endif // RVLCOMPLETER_H
