/*
 * Polls for the active modal widget, logs it once and passes it to the oldest queued answer. The
 * answer overloads and the dialog helpers all end as functions in one queue, which poll() empties
 * in order. Answers must be queued before the code that opens the dialog, since exec() blocks the
 * caller and leaves just the nested event loop, where the timer still fires. The list of handled
 * widgets keeps a box from taking two answers; eventFilter() strikes a widget from it once hidden.
 */
#include "RVLModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

RVLModalAnswerer* RVLModalAnswerer::instance()
{
    // Created on the first call and never deleted, so no destructor runs at exit, when the
    // application object may already be gone.
    static RVLModalAnswerer* answerer = new RVLModalAnswerer;
    return answerer;
}

RVLModalAnswerer::RVLModalAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &RVLModalAnswerer::poll);
    m_timer.start();
}

void RVLModalAnswerer::answer(QMessageBox::StandardButton button)
{
    answer([button](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // A widget that is no message box and a box without this button both give null here, and
        // so fail the same way.
        QAbstractButton* pressed = box ? box->button(button) : nullptr;
        if (!pressed) {
            QTest::qFail("The modal widget has not the button to be pressed", __FILE__, __LINE__);
            // After the failure the dialog must still be closed, or its exec() would never return
            // to the test.
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            return;
        }
        pressed->click();
    });
}

void RVLModalAnswerer::answer(const QString& buttonText)
{
    answer([buttonText](QWidget* widget) {
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            // text() returns a copy, so removing the '&' leaves the button alone: "&Save" matches
            // "Save". The first match is clicked.
            if (button->text().remove('&') == buttonText) {
                button->click();
                return;
            }
        }
        QTest::qFail(qPrintable("No button \"" + buttonText + "\" in the modal widget"), __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
    });
}

void RVLModalAnswerer::answer(const std::function<void(QWidget*)>& action)
{
    m_answers.enqueue(action);
}

void RVLModalAnswerer::answerColorDialog(const QColor& color)
{
    answer([color](QWidget* widget) {
        auto* dialog = qobject_cast<QColorDialog*>(widget);
        QVERIFY(dialog);
        if (!color.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

void RVLModalAnswerer::answerFileDialog(const QString& name, const std::function<void(QFileDialog*)>& look)
{
    answer([name, look](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // The name field of Qt's own file dialog is found by its object name; a native dialog has
        // no such child.
        auto* nameEdit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nameEdit) {
            QTest::qFail("The modal widget is not a file dialog", __FILE__, __LINE__);
            widget->close();
            return;
        }
        if (look)
            look(dialog);
        if (name.isNull()) {
            dialog->reject();
            return;
        }
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's version.
        nameEdit->setText(name);
        // The file dialog's own accept checks the typed names.
        static_cast<QDialog*>(dialog)->accept();
        // A refused name leaves the dialog open, so it is cancelled here to let the waiting code
        // go on.
        if (dialog->isVisible()) {
            QTest::qFail(qPrintable("The file dialog refused " + name), __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

void RVLModalAnswerer::chooseFiles(const QStringList& paths)
{
    // Paths /a and /b are typed as "/a" "/b", quotes included. The null QString() of the empty
    // case means cancel.
    if (paths.isEmpty())
        answerFileDialog(QString());
    else if (paths.size() == 1)
        answerFileDialog(paths.first());
    else
        answerFileDialog('"' + paths.join("\" \"") + '"');
}

QStringList RVLModalAnswerer::shownTexts() const
{
    QStringList texts;
    for (const RVLShownBox& box : m_shown)
        texts.append(box.text);
    return texts;
}

// An empty result means success, so that a failing comparison prints the critical boxes found.
// Boxes with other icons are ignored; two critical boxes fail even when one of them matches.
QString RVLModalAnswerer::toldOnce(const QString& window, const QString& text) const
{
    QList<RVLShownBox> boxes;
    for (const RVLShownBox& box : m_shown)
        if (box.icon == QMessageBox::Critical)
            boxes.append(box);
    if (boxes.size() == 1 && boxes.first().overWindow == window && boxes.first().text.contains(text))
        return QString();
    QStringList shown;
    for (const RVLShownBox& box : qAsConst(boxes))
        shown.append(QString("box over \"%1\": %2").arg(box.overWindow, box.text));
    return QString("%1 critical box(es)\n%2").arg(boxes.size()).arg(shown.join('\n'));
}

void RVLModalAnswerer::poll()
{
    QWidget* widget = QApplication::activeModalWidget();
    if (!widget || !widget->isVisible())
        return;
    // A progress window is modal only to keep the user out while work runs;
    // it asks nothing.
    if (widget->inherits("RVLProgressDialog"))
        return;
    // A tick may come while an answered dialog is still visible; without this check it would use
    // up the answer meant for the next box.
    for (const QPointer<QWidget>& handled : qAsConst(m_handled)) {
        if (handled == widget)
            return; // still closing
    }
    // A QPointer turns null when its widget is destroyed; such entries are dropped here.
    m_handled.removeAll(QPointer<QWidget>());
    m_handled.append(widget);
    // Forgotten once hidden: a dialog may be shown again (one spelling dialog
    // serves every word of a run), and is then a new box to answer.
    widget->installEventFilter(this);

    // Logged as plain copies before the answer runs, since the answer may destroy the widget.
    RVLShownBox shown;
    shown.className = QString::fromLatin1(widget->metaObject()->className());
    shown.title = widget->windowTitle();
    if (QWidget* parent = widget->parentWidget())
        shown.overWindow = QString::fromLatin1(parent->window()->metaObject()->className());
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        shown.icon = box->icon();
        shown.text = box->text();
    }
    m_shown.append(shown);

    if (m_answers.isEmpty()) {
        ++m_unexpected;
        const QString what = QString("Unexpected modal %1: \"%2\" %3").arg(shown.className, shown.title, shown.text);
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
        return;
    }
    // The answer leaves the queue before it runs, so pendingAnswers() no longer counts it.
    m_answers.dequeue()(widget);
}

bool RVLModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        m_handled.removeAll(QPointer<QWidget>(qobject_cast<QWidget*>(watched)));
    }
    // The hide event is only observed; false lets the widget receive it.
    return false;
}
