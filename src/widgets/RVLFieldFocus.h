#ifndef RVLFIELDFOCUS_H
#define RVLFIELDFOCUS_H

// When the user is done with a field.
//
// A field loses the keyboard in two ways that mean different things. The
// user leaves it within its window (Tab, a click on another widget, OK):
// then the field's text is finished, so it is learned by its suggestion
// list, checked (a date) and taken (a table cell). Or the field keeps its
// place and only the keys go elsewhere for a while: a popup of its own
// opens over it (its suggestion list, its calendar, its context menu), or
// its window loses the focus to another window or program. Qt reports
// both as a focus-out, and a line edit emits editingFinished for both; in
// the second case nothing may happen that belongs to the end of editing:
// the half-typed text waits where it was, with its cursor, and the user
// goes on there when the window is active again.

class QWidget;

namespace RVLFieldFocus {

// True while the field, though it has not got the keys now, is still the
// one the user works in: a popup is open, or its window is not the active
// one while the field is that window's focus widget. Meant for focus-out
// handlers and slots of editingFinished, where it tells the two cases
// apart.
bool editingGoesOn(const QWidget* field);

} // namespace RVLFieldFocus

#endif // RVLFIELDFOCUS_H
