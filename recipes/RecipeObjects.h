#pragma once
// The strategy objects a recipe names: an engine's objects of one item type
// looked up by name in the engine's strategy type lists. The lists are taken
// from the project's type-list cache, or asked of the strategy manager (with
// its prompts) and cached on first use.

class TQuelan200Tag;
class TStrategyTypeLists;

namespace recipe_objects {

// The engine's strategy type lists; null when none load.
TStrategyTypeLists* TypeListsOf(int engineId);

// The engine's object of the item type and name (case counts); null when
// the lists do not load or hold none.
TQuelan200Tag* FindObject(int engineId, int itemType, const char* name);

// The first of the item types that names an object (the table kinds in the
// order 5, 45, 6, 7, or the variable kinds 1, 2, 3), with the object; 0 and
// null when none does.
struct TFound {
    int ItemType = 0;
    TQuelan200Tag* Object = nullptr;
};
TFound FindTable(int engineId, const char* name);
TFound FindVariable(int engineId, const char* name);

} // namespace recipe_objects
