#include "owl/Stacking.h"

#include "owl/ModalOwner.h"

#include <vector>

namespace owl {

namespace {

// Whether the owner owns the window, directly or through its owners.
bool IsOwnedBy(HWND window, HWND owner)
{
    for (HWND above = GetWindow(window, GW_OWNER); above != nullptr;
         above = GetWindow(above, GW_OWNER))
        if (above == owner)
            return true;
    return false;
}

constexpr UINT KeepPlaceAndSize = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

} // namespace

// Each goes to the top from the lowest up, so that they keep their order.
void KeepOwnedWindowsAbove(HWND owner)
{
    std::vector<HWND> owned;
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT))
        if (IsWindowVisible(window) && IsOwnedBy(window, owner))
            owned.push_back(window);
    for (auto window = owned.rbegin(); window != owned.rend(); ++window)
        SetWindowPos(*window, HWND_TOP, 0, 0, 0, 0, KeepPlaceAndSize);
}

void BringForward(HWND window)
{
    const HWND modal = ActiveModalWindow();
    if (modal == nullptr || modal == window)
        SetActiveWindow(window);
    else if (IsOwnedBy(modal, window))
        SetActiveWindow(modal);
    else
        SetWindowPos(window, modal, 0, 0, 0, 0, KeepPlaceAndSize);
}

} // namespace owl
