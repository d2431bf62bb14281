#include "tags/Controller.h"

#include <algorithm>

namespace {

TControllerList* CurrentList = nullptr;

} // namespace

TController::~TController() = default;

void TController::AddDependentGraphic(TGraphic* graphic)
{
    if (!DependentGraphics)
        DependentGraphics = std::make_unique<std::vector<TGraphic*>>();
    DependentGraphics->push_back(graphic);
}

void TControllerList::Add(TController* controller)
{
    if (controller != nullptr)
        Controllers.emplace_back(controller);
}

TController* TControllerList::FindById(int id) const
{
    const auto found = std::find_if(Controllers.begin(), Controllers.end(),
                                    [id](const auto& controller) { return controller->GetId() == id; });
    return found != Controllers.end() ? found->get() : nullptr;
}

TControllerList* GetControllerList() { return CurrentList; }

void SetControllerList(TControllerList* list) { CurrentList = list; }
