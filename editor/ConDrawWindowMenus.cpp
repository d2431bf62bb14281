// The draw window's menus: the context menu of a right click, and the main
// frame's menu bar fitted to the selection.

#include "editor/ConDrawWindow.h"
#include "editor/SelectionMenus.h"
#include "owl/Module.h"
#include "project/MMIProject.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"

namespace {

// What the menus read of the project and the clipboard.
selection_menus::TMenuContext MenuContext()
{
    selection_menus::TMenuContext context;
    context.CopiedPermissions = CurrentProject != nullptr && CurrentProject->HasCopiedPermissions();
    context.ClipboardHasData = CountClipboardFormats() != 0;
    return context;
}

} // namespace

HMENU TConDrawWindow::FrameMenuBar() const
{
    const HWND frame = GetParentH();
    return frame != nullptr ? GetMenu(frame) : nullptr;
}

void TConDrawWindow::EnableFormatMenus()
{
    if (const HMENU bar = FrameMenuBar())
        selection_menus::EnableFormatMenus(bar);
}

void TConDrawWindow::UpdateMenusForSelection()
{
    if (const HMENU bar = FrameMenuBar())
        selection_menus::UpdateMenusForSelection(
            bar, selection_menus::GatherSelectionFacts(*Selection), MenuContext());
}

// The key flags name the logical buttons: with the buttons swapped,
// MK_LBUTTON is the right one, so the primary button is always MK_LBUTTON.
void TConDrawWindow::EvRButtonDown(UINT keys, POINT point)
{
    if (IsEditingPoints()) {
        EndEditPoints();
        return;
    }
    ActivateInFrame(GetWindowId());
    if ((keys & MK_LBUTTON) != 0)
        return;
    if (GetSelectionCount() > 0 && (keys & MK_CONTROL) != 0) {
        ::SendMessageA(GetParentH(), WM_COMMAND, CM_VIEW_DYNAMIC_ATTRIBUTES, 0);
        return;
    }
    const selection_menus::TSelectionFacts facts = selection_menus::GatherSelectionFacts(*Selection);
    const HMENU menu = LoadMenuA(*GetModule(), selection_menus::ContextMenuName(facts));
    if (menu == nullptr)
        return;
    if (const HMENU popup = GetSubMenu(menu, 0)) {
        selection_menus::AdjustContextMenu(popup, facts, MenuContext());
        ClientToScreen(Handle, &point);
        TrackPopupMenu(popup, 0, point.x, point.y, 0, GetParentH(), nullptr);
    }
    DestroyMenu(menu);
}
