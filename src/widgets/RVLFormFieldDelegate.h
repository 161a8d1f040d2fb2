#ifndef RVLFORMFIELDDELEGATE_H
#define RVLFORMFIELDDELEGATE_H

// The link between a dialog's fields and a project table row through a
// widget mapper (the defect editor, the master-data dialog's project texts).
//
// A field hands its text to the row whenever it loses the focus, also to
// another window or program, and also while its suggestion list is open
// (the completer keeps that focus change from the plain delegate's test).
// Unlike a cell editor, a field stays where it is and keeps its window's
// focus: the plain delegate would hand the focus to the field's parent when
// the window loses it, and typing would go on in another field once the
// window is active again. Opening a field's own suggestion list leaves the
// field in charge of the keyboard: nothing is handed over then.
//
// Escape is left to the field's suggestion list and then to the dialog: the
// plain delegate would reload the field from the row. Values reach the
// fields whole, only fields the user changed are written back, and the
// field being edited is not written (RVLFieldDelegate).

#include "widgets/RVLFieldDelegate.h"

class RVLFormFieldDelegate : public RVLFieldDelegate
{
    Q_OBJECT

public:
    using RVLFieldDelegate::RVLFieldDelegate;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

#endif // RVLFORMFIELDDELEGATE_H
