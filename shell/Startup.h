#pragma once
// The program from start to end, apart from choosing the real prompts, so
// that start-up can be driven by scripted answers.
#include "ShellPrompts.h"

#include <functional>

class QApplication;
class TForm1;

// Refuses to start (non-zero, no window, nothing written) when no card
// pictures can be had; otherwise shows the main window and runs the event
// loop. onMainWindow sees the window before it is shown.
int startProgram(QApplication& app, ShellPrompts& prompts,
                 const std::function<void(TForm1&)>& onMainWindow = {});
