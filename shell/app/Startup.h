#pragma once
// The program from start to end, apart from choosing the real prompts, so
// that start-up can be driven by scripted answers.
#include "common/ShellPrompts.h"

#include <QStringList>
#include <functional>
#include <optional>

class QApplication;
class TForm1;

// The status the program ends with when the command line or the folder it
// names cannot be used.
inline constexpr int kUsageFailure = 2;
// The status when the close could not save the statistics.
inline constexpr int kStatisticsNotSaved = 1;
// The status when no card pictures can be had; the program does not start.
inline constexpr int kCardDecksMissing = 1;

// Before the application object exists, so that no window system is needed:
// prints the answer to --help and --version (0), or, when no display can show
// a box, the reason the command line cannot be used (kUsageFailure). nullopt
// when the program goes on to startProgram.
std::optional<int> answerWithoutWindow(const QStringList& arguments, bool displayExists);

// Whether a box could be seen: a display named in the environment, or a
// platform other than the invisible ones.
bool displayNamedInEnvironment();

// arguments: as QCoreApplication::arguments() gives them, program name first.
// Answers --help and --version on standard output. Refuses to start (no
// window, nothing written) when the command line or its folder cannot be
// used (kUsageFailure, the reason on standard error and in a box) or when
// no card pictures can be had (kCardDecksMissing); otherwise shows the main window and runs
// the event loop until it closes, also when the system asks the program to
// end (then without a box: a failed save is told on standard error).
// kStatisticsNotSaved when the close could not save the statistics. onMainWindow sees the window
// before it is shown.
int startProgram(QApplication& app, ShellPrompts& prompts, const QStringList& arguments,
                 const std::function<void(TForm1&)>& onMainWindow = {});
