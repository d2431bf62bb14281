#pragma once
// The notice that a control engine's strategy file cannot be found is a
// dialog of the program's shell, above the project: the shell installs it at
// start-up. Without one the project shows none and goes on as after OK.

namespace owl {
class TWindow;
}

// Shows the notice with its text and the file's path; true when the user
// acknowledged it with OK, false when they asked to hear of no further
// missing files.
using TStrategyNotFoundNotice = bool (*)(owl::TWindow* owner, const char* text, const char* path);

void SetStrategyNotFoundNotice(TStrategyNotFoundNotice notice);
TStrategyNotFoundNotice GetStrategyNotFoundNotice();
