#pragma once
// A control-engine list holding the given engines (id and name), the
// program's list for the life of the object.

#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/ScopedSingleton.h"

#include <initializer_list>
#include <utility>

namespace testing_support {

struct ProjectEngines {
    explicit ProjectEngines(std::initializer_list<std::pair<int, const char*>> engines)
    {
        for (const auto& [id, name] : engines) {
            auto* engine = new TController;
            engine->SetId(id);
            engine->SetName(name);
            List.Add(engine);
        }
    }

    TControllerList List;
    ScopedSingleton<TControllerList, GetControllerList, SetControllerList> Installed{List};
};

} // namespace testing_support
