#pragma once
// The notice that discrete Integer 64 tags are not supported is a dialog of
// the program's shell, above the project: the shell installs it at
// start-up. Without one the project shows none.

namespace owl {
class TWindow;
}

// Shows the notice modally over the owner; the notice itself remembers in
// the registry whether it is to be shown again.
using TNoInt64Notice = void (*)(owl::TWindow* owner);

void SetNoInt64Notice(TNoInt64Notice notice);
TNoInt64Notice GetNoInt64Notice();
