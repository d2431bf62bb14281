/*
 * Ties a control to its draw window by pointer and by id, so that the id survives when no such
 * window is found.
 */
#include "controls/ControlOwner.h"

#include "dynattr/DrawWindowSet.h"
#include "owl/Window.h"

namespace {

const TDrawWindowRef* DrawWindowOf(const owl::TWindow* window)
{
    return dynamic_cast<const TDrawWindowRef*>(window);
}

} // namespace

void TControlOwner::Set(owl::TWindow* window)
{
    Window = window;
    // Null or another kind of window leaves the last known id in place.
    if (const TDrawWindowRef* drawWindow = DrawWindowOf(window))
        LastId = drawWindow->GetWindowId();
}

int TControlOwner::Id() const
{
    const TDrawWindowRef* drawWindow = DrawWindowOf(Window);
    return drawWindow != nullptr ? drawWindow->GetWindowId() : LastId;
}

void TControlOwner::FindById(int windowId)
{
    LastId = windowId;
    Window = dynamic_cast<owl::TWindow*>(FindDrawWindowById(windowId));
}
