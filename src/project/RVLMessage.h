#ifndef RVLMESSAGE_H
#define RVLMESSAGE_H

// Every message box of the program is shown through RVLMessage::exec, so
// that nothing bypasses the one place where boxes are run modally (and where
// the test support answers them).

#include <QMessageBox>

class QSqlError;

class RVLMessage
{
public:
    // Runs an already built box modally and returns what exec() returns.
    static int exec(QMessageBox& box);

    static QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget* parent,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The box of a failed hand-written statement of the data layer:
    // "Datenbankfehler" with the database's text, parent the main window.
    static void databaseError(const QSqlError& error);

    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Abort,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};

#endif // RVLMESSAGE_H
