#pragma once
// The help page as a screen reader should take it: a read-only text read
// from a caret, line by line, not a label spoken whole when it takes the
// focus (which is what Qt makes of any QTextBrowser).
class QTextBrowser;

// From now on the browser is told to assistive technology as a read-only
// text of visual lines; call before it is first shown.
void readAsText(QTextBrowser& browser);
