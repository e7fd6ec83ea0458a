#pragma once
// The program's own modules (the charts, the sounds on the device), loaded
// when first wanted rather than linked, so that what they bring costs a start
// nothing. Looked for beside the program (a build, a test), else where the
// package installs them; kept loaded for as long as the program runs.
#include <QFunctionPointer>

// The module's entry point, or nullptr when no module of that name has it.
QFunctionPointer programModuleEntry(const char* module, const char* entry);
