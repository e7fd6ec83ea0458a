#pragma once
// The one filter of what the program tells assistive technology about its
// widgets: a focus that moves because the table moved (a card laid, a card
// drawn, the deck's top card taken) is not spoken, since the move's own
// announcement says what happened; and, on Qt before 6.8, a change of name
// of the focused widget waits until the focus has moved on.
class QWidget;

// Installs the filter; once, before the first widget is named.
void filterAccessibilityEvents();

// Gives `widget` the keyboard focus without a focus event for a screen
// reader, which keeps reading where it was until the person moves.
void focusQuietly(QWidget* widget);
// The next time `widget` takes the focus (its window active again after a
// box of a move), it does so without a word; `quiet` false undoes it.
void focusQuietlyOnReturn(QWidget* widget, bool quiet = true);
// Tells a screen reader that `widget` has the focus, as if it had just
// taken it: for a widget that took it quietly and is now asked for.
void tellFocus(QWidget* widget);
// The object a screen reader was last told has the focus is retired, and a
// new one takes its place: the reader, whose focus was there, presents what
// takes the focus next without the context it comes in (the box it is in).
void retireFocusTold();
