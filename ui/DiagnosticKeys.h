#pragma once
// The key combination that asks a dialog for what it normally keeps out of
// sight (engine ids and the like): Shift, Ctrl and Alt held together, as the
// message being handled found them.

bool AreDiagnosticKeysHeld();
