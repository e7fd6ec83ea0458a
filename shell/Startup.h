#pragma once
// The program from start to end, apart from choosing the real prompts, so
// that start-up can be driven by scripted answers.
#include "ShellPrompts.h"

#include <QStringList>
#include <functional>

class QApplication;
class TForm1;

// The status the program ends with when the command line or the folder it
// names cannot be used.
inline constexpr int kUsageFailure = 2;

// arguments: as QCoreApplication::arguments() gives them, program name first.
// Answers --help and --version on standard output. Refuses to start (no
// window, nothing written) when the command line or its folder cannot be
// used (kUsageFailure, the reason on standard error and in a box) or when
// no card pictures can be had (1); otherwise shows the main window and runs
// the event loop until it closes, also when the system asks the program to
// end. onMainWindow sees the window before it is shown.
int startProgram(QApplication& app, ShellPrompts& prompts, const QStringList& arguments,
                 const std::function<void(TForm1&)>& onMainWindow = {});
