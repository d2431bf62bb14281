#include "editor/EditingDialogs.h"

namespace {
TEditingDialogs* Dialogs = nullptr;
}

TEditingDialogs* EditingDialogs() { return Dialogs; }

void SetEditingDialogs(TEditingDialogs* dialogs) { Dialogs = dialogs; }
