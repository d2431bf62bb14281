#pragma once
// The control-engine ids a project names: those of its control-engine tags,
// of its control-engine status attributes and of its controller-status
// alarm points, wherever the AutoCorrect Tags walk finds them (every
// window's graphics, groups' members included, and the project-wide lists),
// also where the run leaves them alone, and whether an engine holds the id
// or not. A new engine takes an id outside them, so that the tags of a
// deleted engine stay without an engine rather than bind to the newcomer.

#include <set>

class TMMIProject;

// A window whose contents are not in memory is read for the walk and let go
// again.
std::set<int> NamedEngineIds(TMMIProject& project);
