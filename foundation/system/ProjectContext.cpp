/*
 * Keeps the pointer to the open project, which it does not own, and two sets of names noted as
 * warnings. Colour requests go to the open project if there is one, otherwise to the default
 * table. Changing the open project leaves both sets alone; they grow until their clear functions
 * run.
 */
#include "foundation/system/ProjectContext.h"

namespace {

TProjectContext* Open = nullptr;
std::set<std::string> InvalidFieldTypeNames;
std::set<std::string> ChartStateNames;

} // namespace

TProjectContext* OpenProject() { return Open; }

void SetOpenProject(TProjectContext* project) { Open = project; }

COLORREF DefaultEngineStatusColor(int index)
{
    return index >= 0 && index < EngineStatusColorCount ? DefaultEngineStatusColors[index] : 0;
}

COLORREF TProjectContext::EngineStatusColor(int index) const
{
    return DefaultEngineStatusColor(index);
}

COLORREF OpenProjectEngineStatusColor(int index)
{
    return Open != nullptr ? Open->EngineStatusColor(index) : DefaultEngineStatusColor(index);
}

void NoteInvalidFieldTypeTag(const char* tagName)
{
    // A std::string cannot be built from null, so a null name is noted as an empty one.
    InvalidFieldTypeNames.insert(tagName != nullptr ? tagName : "");
}

// This is the live set, not a copy: clearing empties it for whoever still holds the reference.
const std::set<std::string>& InvalidFieldTypeTags() { return InvalidFieldTypeNames; }

void ClearInvalidFieldTypeTags() { InvalidFieldTypeNames.clear(); }

void NoteChartStateWarning(const char* chartName)
{
    ChartStateNames.insert(chartName != nullptr ? chartName : "");
}

const std::set<std::string>& ChartStateWarnings() { return ChartStateNames; }

void ClearChartStateWarnings() { ChartStateNames.clear(); }
