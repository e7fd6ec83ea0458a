#pragma once
// The program's own help page (Greek HTML installed with it).
#include "common/ShellPrompts.h"

#include <QString>

class QWidget;

// The help page's path, or empty when it cannot be found.
QString helpPagePath();
// Opens the page in an in-program viewer; a missing page is reported.
void showHelp(ShellPrompts& prompts, QWidget* parent);
// The same for a given page; one viewer per parent, raised when open already.
void showHelpPage(const QString& page, ShellPrompts& prompts, QWidget* parent);
