#ifndef RVLSHARED_H
#define RVLSHARED_H

// Small program-wide helpers: the busy cursor, widget sizing, the SQL error
// report, company descriptions and the company output format.
//
// The busy cursor keeps no counter: it lives in the application's stack of
// override cursors, and setBusyCursor pushes the wait cursor only when it is
// not already on top. So the pair does not nest: the first restoreCursor
// after any number of setBusyCursor calls takes the wait cursor down.
//
// The company output format (which three company fields make up the one-line
// company text, and which of them stand in brackets) is program-wide state;
// the master-data dialog changes it live and stores it.

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QString>
#include <QStringList>

// The program's debug traces. Off unless asked for
// (QT_LOGGING_RULES="ravelund.trace.debug=true"), so that a user who starts
// the program from a terminal sees nothing of them.
Q_DECLARE_LOGGING_CATEGORY(rvlTrace)

class QCursor;
class QSqlError;
class QWidget;
class RVLSqlTableModel;

class RVLShared
{
    Q_DECLARE_TR_FUNCTIONS(RVLShared)

public:
    RVLShared() = delete;

    static void setBusyCursor();
    static void restoreCursor();
    static void setCursor(QCursor& cursor);
    static void disableUpdates(QWidget* widget);
    static void enableUpdates(QWidget* widget);
    // Shows a window that was just shown with its content at once: waits
    // (a second at most) until the window system has mapped it and paints
    // it, for a window that stays up while the event loop does not run.
    static void paintNow(QWidget* window);

    static void resize(QWidget* widget, int percentWidth, int percentHeight, bool centred);
    static void resizeWidth(QWidget* widget, int percentWidth, bool centred);
    static void displayCentered(QWidget* widget);
    // Restores a window's stored geometry, no larger than the screen it
    // comes back on and lying within it: a size stored on a larger screen
    // must not hide the window's buttons beyond the screen's edge. False
    // when the geometry cannot be read.
    static bool restoreGeometryOnScreen(QWidget* window, const QByteArray& geometry);

    // What went wrong in a statement, for a box: the database's own text
    // (SQLite's, in English) and the driver's on lines of their own, where
    // QSqlError::text() runs the one into the other's sentence.
    static QString sqlErrorText(const QSqlError& error);
    // The SQL error box: the database's text, the class, function and line
    // where it happened, over parent (none: over no window). Nothing is
    // shown for an error that is none.
    static void checkSqlError(const QSqlError& error, const QString& className, const QString& functionName,
                              int line, QWidget* parent = nullptr);

    // The one door for a write of a project model during work: writes what
    // is pending in it (submitAll with signals). A write the file refuses
    // (a full disk, a file another program holds) is told at once with the
    // SQL error box over window, the window the user works in, the busy
    // cursor taken down first; false then, and the caller shows what the
    // file holds or keeps the change where the user can still act on it.
    // A write that succeeds costs nothing beyond itself.
    static bool submitChecked(RVLSqlTableModel* model, QWidget* window, const char* className,
                              const char* functionName, int line);
    // The telling half of that door, for a write made otherwise (several
    // models in one transaction, a project operation): the busy cursor
    // down, one box. A refusal for which the database gave no text is told
    // all the same.
    static void tellRefusedWrite(const QSqlError& error, QWidget* window, const char* className,
                                 const char* functionName, int line);

    // A text of outside data as a list or a box shows it: up to its first
    // line end and at most ShortenedLength characters (the widest company
    // field), with an ellipsis where it was shortened, so that a text of
    // megabytes is never copied, measured or drawn whole. Only the
    // characters shown are read.
    static constexpr int ShortenedLength = 128;
    static QString shortened(const QStringRef& text);
    static QString shortened(const QString& text);

    static QString companyDescription(const QString& trade, const QString& company, bool newline);
    static QString companyDescription(const QString& bracketed, const QString& first, const QString& second,
                                      bool newline);

    static QStringList intlist2strlist(const QList<int>& list);
    static QList<int> strlist2intlist(const QStringList& list);

    static QString getPlanInfoText(RVLSqlTableModel* model, int id, const QString& separator);

    // Company output format.
    static const int CompanyOutputFormatFieldIdx1DefaultValue = 0;
    static const int CompanyOutputFormatFieldIdx2DefaultValue = 4;
    static const int CompanyOutputFormatFieldIdx3DefaultValue = 1;

    static int companyOutputFormatFieldIdx1() { return _companyOutputFormatFieldIdx1; }
    static int companyOutputFormatFieldIdx2() { return _companyOutputFormatFieldIdx2; }
    static int companyOutputFormatFieldIdx3() { return _companyOutputFormatFieldIdx3; }
    static bool companyOutputFormatField2InBrackets() { return _companyOutputFormatField2InBrackets; }
    static bool companyOutputFormatField3InBrackets() { return _companyOutputFormatField3InBrackets; }
    static void setCompanyOutputFormatFieldIdx1(int idx) { _companyOutputFormatFieldIdx1 = idx; }
    static void setCompanyOutputFormatFieldIdx2(int idx) { _companyOutputFormatFieldIdx2 = idx; }
    static void setCompanyOutputFormatFieldIdx3(int idx) { _companyOutputFormatFieldIdx3 = idx; }
    static void setCompanyOutputFormatField2InBrackets(bool on) { _companyOutputFormatField2InBrackets = on; }
    static void setCompanyOutputFormatField3InBrackets(bool on) { _companyOutputFormatField3InBrackets = on; }

    static void createListIdx2CompanyField();
    static QString getCompanyFormatOutputFieldName1();
    static QString getCompanyFormatOutputFieldName2();
    static QString getCompanyFormatOutputFieldName3();
    static QString getCompanyFieldByIndex(int idx);
    static int getListIdxByCompanyField(const QString& field);

    static QString getCompanyFormat(RVLSqlTableModel* model, int row, const QString& separator);
    static QString getCompanyFormat(const QString& company, const QString& lastname, const QString& type,
                                    const QString& separator);
    // The same from a map of column name to text; missing columns are empty.
    static QString getCompanyFormat(const QMap<QString, QString>& fields, const QString& separator);
    static QString getCompanyPrintFormat(const QMap<QString, QString>& fields, bool lineBreak);

    // The stored format (settings group "MasterDataDialog/CompanyOutputFormats").
    static void restoreCompanyOutputFormatFromSettings();
    static void saveCompanyOutputFormatToSettings();

private:
    static QString outputFieldName(int idx);

    static QMap<int, QString> _listIdx2CompanyField;
    static const QString _emptyField;
    static int _companyOutputFormatFieldIdx1;
    static int _companyOutputFormatFieldIdx2;
    static int _companyOutputFormatFieldIdx3;
    static bool _companyOutputFormatField2InBrackets;
    static bool _companyOutputFormatField3InBrackets;
};

#endif // RVLSHARED_H
