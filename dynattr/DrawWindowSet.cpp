#include "dynattr/DrawWindowSet.h"

namespace {

TDrawWindowSet* Windows = nullptr;

} // namespace

TDrawWindowSet* ProjectDrawWindows() { return Windows; }

void SetProjectDrawWindows(TDrawWindowSet* windows) { Windows = windows; }

TDrawWindowRef* FindDrawWindowById(int id)
{
    return Windows != nullptr ? Windows->FindById(id) : nullptr;
}

void TDrawWindowLink::Set(TDrawWindowRef* window)
{
    Window = window;
    if (window != nullptr)
        LastId = window->GetWindowId();
}

int TDrawWindowLink::Id() const { return Window != nullptr ? Window->GetWindowId() : LastId; }

void TDrawWindowLink::FindById(int windowId)
{
    LastId = windowId;
    Window = FindDrawWindowById(windowId);
}
