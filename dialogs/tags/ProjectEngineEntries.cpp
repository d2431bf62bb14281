/*
 * Passes over the project's control-engine list with ForEach, whose captureless callbacks get
 * their state through a void pointer: the control to fill in one function, the running minimum in
 * the other.
 */
#include "dialogs/tags/ProjectEngineEntries.h"

#include "owl/ListControl.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <algorithm>
#include <climits>

void AddProjectEngines(owl::TListControl& entries)
{
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr)
        return;
    engines->ForEach(
        [](TController* engine, void* user) {
            auto& list = *static_cast<owl::TListControl*>(user);
            const int index = list.AddString(engine->GetName());
            if (index >= 0)
                list.SetItemData(index, engine->GetId());
        },
        &entries);
}

int LowestProjectEngineId()
{
    // INT_MAX also marks that no engine was seen: ids 4, 2 and 7 give 2, an empty or missing list
    // gives -1.
    int lowest = INT_MAX;
    if (const TControllerList* engines = GetControllerList())
        engines->ForEach(
            [](TController* engine, void* user) {
                int& least = *static_cast<int*>(user);
                least = std::min(least, engine->GetId());
            },
            &lowest);
    return lowest == INT_MAX ? -1 : lowest;
}
