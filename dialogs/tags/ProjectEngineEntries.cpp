#include "dialogs/tags/ProjectEngineEntries.h"

#include "owl/ListControl.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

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
