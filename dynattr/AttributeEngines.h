#pragma once
// The control engines that a window's tags name, gathered so that the user
// can map each onto an engine of the project, and the tags rebound by that
// mapping. Only configured control-engine tags take part.

#include <map>
#include <string>

class TDynamicAttr;
class TTag;

// Engine id -> the engine name the first tag of that id held (empty when it
// held none): ordered by id, one entry per id.
using TEngineNames = std::map<int, std::string>;
// Engine id of the tags -> the engine id that replaces it.
using TEngineMap = std::map<int, int>;

void CollectTagEngine(const TTag* tag, TEngineNames& engines);
// The tag takes the mapped engine and that engine's name. Its item
// addresses are left to the regeneration of the scanner tags that the next
// save makes after a window import.
void MapTagEngine(TTag* tag, const TEngineMap& engines);

// Only an enabled attribute's tag is collected; every attribute's tag is
// mapped, so that no tag keeps an engine id of the other project.
void CollectAttributeEngine(const TDynamicAttr* attribute, TEngineNames& engines);
void MapAttributeEngine(TDynamicAttr* attribute, const TEngineMap& engines);
