#pragma once
// The project's control engines as entries of a list or combo box, as the
// dialogs that choose an engine show them.

namespace owl {
class TListControl;
}

// Appends every engine of the project's list, in slot order: its name, with
// its id as the entry's data. Nothing without a project's list.
void AddProjectEngines(owl::TListControl& entries);

// The lowest id of the project's engines; -1 without any.
int LowestProjectEngineId();
