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

// The notice's registry value (REG_DWORD) under the runtime's start-up key
// (TRunTimeSetup::RuntimeKey): 1 when the user asked not to be shown the
// notice again; the notice is shown while it is 0 or absent.
inline constexpr const char* NoInt64NoticeValue = "ShowMsgAtStart";

void SetNoInt64Notice(TNoInt64Notice notice);
TNoInt64Notice GetNoInt64Notice();
