#pragma once
// Greek names and descriptions of the main window's controls for screen
// readers, and what each card on the table is ("3 από 7", "τράπουλα").
class TForm1;

// Once, after the controls exist.
void nameControls(TForm1& window);
// After every render: the cards' places change as the game goes on.
void describeCards(TForm1& window);
