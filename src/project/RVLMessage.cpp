/*
 * Builds message boxes and turns the user's click into a standard button value. The four severity
 * functions differ only in the icon they hand to show, which builds the box on the stack and runs
 * it through exec. databaseError goes through critical and so takes the same path.
 */
#include "project/RVLMessage.h"

#include "project/RVLGlobals.h"

#include <QSqlError>

int RVLMessage::exec(QMessageBox& box)
{
    return box.exec();
}

QMessageBox::StandardButton RVLMessage::show(QMessageBox::Icon icon, QWidget* parent,
                                             const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // With NoButton nothing is set, and Qt picks the default button itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    exec(box);
    // The answer comes from the clicked button, not from the result of exec. It is NoButton when
    // no standard button was clicked.
    return box.standardButton(box.clickedButton());
}

QMessageBox::StandardButton RVLMessage::critical(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton RVLMessage::warning(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton RVLMessage::information(QWidget* parent, const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton RVLMessage::question(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void RVLMessage::databaseError(const QSqlError& error)
{
    // Without a main window the parent is null and the box stands alone.
    critical(mainWindowWidget(), QObject::tr("Datenbankfehler"), error.text());
}
