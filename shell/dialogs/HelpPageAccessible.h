#pragma once
// The help page as a screen reader should take it: a read-only text read
// from a caret, a piece at a time (a sentence, a heading, a row of the keys:
// dialogs/HelpReading.h), not a label spoken whole when it takes the focus
// (which is what Qt makes of any QTextBrowser), nor lines cut where the
// window wraps them.
class HelpReading;
class QString;
class QTextBrowser;
class QWidget;

// From now on the browser is told to assistive technology as a read-only
// text of pieces; call before it is first shown.
void readAsText(QTextBrowser& browser);

// The page's own window is a window, not a dialog, to a screen reader: it
// waits for no answer, and what is said in it is said without its title
// first. Call before it is first shown.
void readAsWindow(QWidget& viewer);

// The pieces of the page the browser shows now.
const HelpReading& readingOf(QTextBrowser& browser);

// Says words about where the caret went that reading the text at the caret
// would not say (the link the caret is on, the heading a link led to), as
// a notification in the browser's window; empty words take them back.
void tellAtCaret(QTextBrowser& browser, const QString& words);
