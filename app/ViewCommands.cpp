// The View menu's commands: the menu bar and the tool palette shown and
// hidden, the active draw window's grid, snap, scale and repaint, the list
// dialogs' remembered places centred again; and Edit > Z-Order > Arrange.

#include "app/ConMainWindow.h"

#include "app/FrameMenuState.h"
#include "app/KeptAcrossDialog.h"
#include "app/ToolBar.h"
#include "dialogs/editing/GridDialog.h"
#include "dialogs/editing/ZOrderDialog.h"
#include "dialogs/settings/ShowAllWindowsDialog.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/Registry.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/app/MenuStringIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Chosen.h"

#include <cstdio>
#include <memory>

namespace {

// Spacings below this draw too densely to be shown.
constexpr int FinestShownGrid = 3;
// The spacing Show Grid gives a window without a grid.
constexpr int DefaultGridSpacing = 5;

// A list dialog's remembered place: the registry value and the title by
// which the dialog is found while open.
struct TRememberedPlace {
    int KeyId;
    int ValueId;
    const char* Title;
};

constexpr TRememberedPlace ListDialogPlaces[] = {
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_ALIST_POS, "Alarm Points"},
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_APP_POS, "Application Managers"},
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_CLIST_POS, "Control Engines"},
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_HDL_POS, "Historical Logs"},
    {IDS_REG_EVENT_LOG_KEY, IDS_REG_NB_LANA_NUM, "Event Log Viewer"},
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_SOUND_POS, "Sounds"},
    {IDS_REG_CONFIGURATOR_KEY, IDS_REG_WIN_STATE_POS, "Window Managers"},
};

// The palette's place is kept at its fixed size, under its title.
constexpr TRememberedPlace PalettePlace = {IDS_REG_CONFIGURATOR_KEY, IDS_REG_TOOLBAR_POS, "Tools"};
constexpr int RememberedPaletteWidth = 202;
constexpr int RememberedPaletteHeight = 160;

// The longest remembered place read.
constexpr DWORD PlaceTextLimit = 24;

// The place of that size centred on the screen; the window of the title,
// if this program has one open, moves there, and the place is remembered.
void CentrePlace(const TRememberedPlace& place, int width, int height, BOOL repaint)
{
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    // Only the program's own windows: another program's window whose title
    // holds the word is none of its dialogs.
    if (const HWND open = FindOwnWindowWithTitlePart(place.Title))
        MoveWindow(open, left, top, width, height, repaint);
    WritePlacementById(place.KeyId, place.ValueId, left, top, width, height);
}

// The grid Show Grid draws: a space without one gets 5 by 5. Whether the
// spacing is coarse enough to draw.
bool GiveDrawableGrid(TGraphSpace& space)
{
    if (space.GetGrid().X == 0 && space.GetGrid().Y == 0) {
        const TMMIPoint standard(DefaultGridSpacing, DefaultGridSpacing);
        space.SetGrid(&standard);
    }
    return space.GetGrid().X >= FinestShownGrid && space.GetGrid().Y >= FinestShownGrid;
}

} // namespace

void TConMainWindow::SetViewItemText(int id, int stringId) const
{
    SetMenuItemText(GetMenuBar(), id, stringId);
}

// The menu bar is kept while it is detached, so that it can come back.
void TConMainWindow::CmToggleMenuBar()
{
    if (IsMenuBarShown()) {
        SetMenuBarShown(0);
        SetMenu(Handle, nullptr);
        return;
    }
    if (SetMenu(Handle, GetMenuBar()))
        SetMenuBarShown(1);
}

void TConMainWindow::CmToggleToolbox()
{
    if (ToolPaletteVisible) {
        ToolPalette->Show(SW_HIDE);
        ToolPaletteVisible = 0;
        SetViewItemText(CM_TOGGLE_TOOLBOX, IDS_SHOW_TOOLBOX);
        return;
    }
    ToolPalette->Show(SW_SHOW);
    CentreWindowByOption(ToolPalette->GetHandle(), Handle);
    ToolPaletteVisible = 1;
    SetViewItemText(CM_TOGGLE_TOOLBOX, IDS_HIDE_TOOLBOX);
}

void TConMainWindow::CmConfigureGrid()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    TGraphSpace& space = *window->GetGraphSpace();
    TGridRecord record = {space.GetGrid(), window->ShowsGrid(), window->SnapsToGrid()};
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    if (TGridDialog(this, record).Execute() != IDOK || !kept.StillValid())
        return;
    if (record.Spacing.IsEqual(space.GetGrid()) && record.Show == window->ShowsGrid()
        && record.Snap == window->SnapsToGrid())
        return;
    // A record refused for lack of memory abandons the change, as every
    // other recorder's caller does.
    if (!RecordGridUndo(window, std::make_unique<TMMIPoint>(space.GetGrid()), window->ShowsGrid(),
                        window->SnapsToGrid(), "Configure Grid"))
        return;
    window->SetModified();
    space.SetGrid(&record.Spacing);
    window->SetShowGrid(record.Show);
    window->SetSnapToGrid(record.Snap);
    if (record.Spacing.X >= FinestShownGrid && record.Spacing.Y >= FinestShownGrid) {
        SetViewItemText(CM_TOGGLE_GRID, record.Show != 0 ? IDS_HIDE_GRID : IDS_SHOW_GRID);
        SetViewItemText(CM_TOGGLE_SNAP, record.Snap != 0 ? IDS_TURN_SNAP_OFF : IDS_TURN_SNAP_ON);
    }
    window->InvalidateAll();
}

void TConMainWindow::CmToggleGrid()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    window->SetModified();
    const bool show = window->ShowsGrid() == 0;
    if (show && !GiveDrawableGrid(*window->GetGraphSpace())) {
        ShowMessageBoxIds(Handle, IDS_GRID_TOO_FINE, IDS_SHOW_GRID_CAPTION, MB_ICONEXCLAMATION);
        return;
    }
    SetViewItemText(CM_TOGGLE_GRID, show ? IDS_HIDE_GRID : IDS_SHOW_GRID);
    window->SetShowGrid(show ? 1 : 0);
    window->InvalidateAll();
}

void TConMainWindow::CmToggleSnap()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    window->SetModified();
    const bool snapping = window->SnapsToGrid() != 1;
    window->SetSnapToGrid(snapping ? 1 : 0);
    SetViewItemText(CM_TOGGLE_SNAP, snapping ? IDS_TURN_SNAP_OFF : IDS_TURN_SNAP_ON);
}

void TConMainWindow::CmRedraw()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->InvalidateAll();
}

void TConMainWindow::CmNormalScale()
{
    if (ActiveDrawWindow == nullptr)
        return;
    EnableMenuItem(GetMenuBar(), CM_NORMAL_SCALE, MF_BYCOMMAND | MF_GRAYED);
    ActiveDrawWindow->SetNormalScale();
}

// The zoom tool is no drawing tool: the tool selection answers that it is
// not implemented.
void TConMainWindow::CmZoomTool()
{
    if (ActiveDrawWindow != nullptr) {
        CheckMenuItem(GetMenuBar(), UINT(ActiveDrawWindow->GetZoomState()),
                      MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(GetMenuBar(), CM_ZOOM_TOOL, MF_BYCOMMAND | MF_CHECKED);
    }
    CmSelectTool(CM_ZOOM_TOOL);
}

// A place that cannot be read is left alone; fields that do not parse
// count as 0. The palette's place is written whether or not it was there.
void TConMainWindow::CmResetDialogPositions()
{
    for (const TRememberedPlace& place : ListDialogPlaces) {
        char text[PlaceTextLimit + 1] = "";
        if (ReadRegistryValueById(place.KeyId, place.ValueId, text, PlaceTextLimit) == 0)
            continue;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::sscanf(text, "%d,%d,%d,%d", &left, &top, &width, &height);
        CentrePlace(place, width, height, FALSE);
    }
    CentrePlace(PalettePlace, RememberedPaletteWidth, RememberedPaletteHeight, TRUE);
}

void TConMainWindow::CmArrangeZOrder()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr || window->GetSelectionCount() == 0)
        return;
    TMathRect bounds;
    window->GetSelection()->GetBounds(bounds);
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    if (TZOrderDialog(window, bounds).Execute() != IDOK || !kept.StillValid())
        return;
    window->InvalidateAll();
    if (CurrentProject != nullptr)
        CurrentProject->SetModified();
}

// Anything but OK in the chooser ends the command.
void TConMainWindow::CmDynamicAttributeReport()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    TSubDrawings chosen;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Windows(chosen);
    if (TShowAllWindowsDialog(this, project->Drawings.get(), &chosen).Execute() != IDOK
        || !kept.StillValid())
        return;
    project->ViewDynamicAttributes(chosen);
}
