#pragma once
// The program's icon for its windows.
#include <QIcon>

// The icon the desktop's theme holds under the program's name (the one the
// package installs, or a theme's own drawing of it), else the drawing built
// into the program.
QIcon programIcon();
