#pragma once
// Dialogs grow and shrink with the table they open over, as the table's own
// controls do: the dialog's size and each control's place and font, and the
// cards of a chooser, are made at the table's scale from the dialog as it
// was designed, each time it opens, so that opening it on tables of
// different sizes never drifts.
class QWidget;

// The scale of the table that the dialog's owner shows; 1 without one.
double tableScaleOf(const QWidget& dialog);

// For a dialog's showEvent, before it is placed.
void scaleWithTable(QWidget& dialog);
