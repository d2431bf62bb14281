/*
 * Works out where a control's window belongs inside its owner and creates, moves or destroys it
 * there. ControlPlace turns a logical rectangle into client coordinates, and its Parent tells the
 * creating functions whether there is a window to hold the control.
 */
#include "controls/ControlPlacement.h"

#include "graphics/model/MathRect.h"
#include "owl/CommonControls.h"
#include "owl/FrameWindow.h"

#include <commctrl.h>

POINT ScrollPositionOf(const owl::TWindow* owner)
{
    const auto* frame = dynamic_cast<const owl::TFrameWindow*>(owner);
    if (frame == nullptr || frame->GetScroller() == nullptr)
        return {0, 0};
    return {frame->GetScroller()->XPos, frame->GetScroller()->YPos};
}

TControlPlace ControlPlace(const TMathRect& rect, const owl::TWindow* owner)
{
    TControlPlace place;
    if (owner == nullptr || owner->GetHandle() == nullptr)
        return place;
    place.Parent = owner->GetHandle();
    const POINT scroll = ScrollPositionOf(owner);
    // Scrolling shifts the corner but not the size: Left 300 and Right 380 with a scroll of 100
    // give X 200 and Width 80.
    place.X = rect.Left() - scroll.x;
    place.Y = rect.Top() - scroll.y;
    place.Width = rect.Right() - rect.Left();
    place.Height = rect.Bottom() - rect.Top();
    return place;
}

HWND CreateHostedWindow(const char* className, DWORD style, const TControlPlace& place,
                        const char* text)
{
    if (place.Parent == nullptr)
        return nullptr;
    return CreateWindowExA(0, className, text, WS_CHILD | style, place.X, place.Y, place.Width,
                           place.Height, place.Parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND CreateHostedListView(const TControlPlace& place)
{
    owl::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    return CreateHostedWindow(WC_LISTVIEWA, LVS_REPORT, place);
}

void MoveControlWindow(HWND control, const TControlPlace& place)
{
    RECT now{};
    GetWindowRect(control, &now);
    // GetWindowRect reports screen coordinates, while the place is relative to the parent's client
    // area. Only after this mapping can the two be compared, which spares an unmoved control a
    // repaint.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&now), 2);
    if (now.left != place.X || now.top != place.Y || now.right - now.left != place.Width
        || now.bottom - now.top != place.Height)
        MoveWindow(control, place.X, place.Y, place.Width, place.Height, TRUE);
}

void DestroyControlWindow(HWND& control)
{
    if (control == nullptr)
        return;
    ShowWindow(control, SW_HIDE);
    DestroyWindow(control);
    // The reference clears the caller's own handle, so a second call does nothing.
    control = nullptr;
}
