/*
 * Brings a frame's menu bar in line with the current drawing window, undo state, selection and
 * project. DrawWindowMenuFacts and ProjectMenuFacts reduce the live objects to plain values, which
 * reach Update inside TFrameMenuInputs. Update first rebuilds the recent project entries, then
 * passes one TMenuItems wrapper through the view, undo, selection and window helpers, which grey,
 * enable or rename items by command id. The active window's own menu calls run both before and
 * after those helpers, so their order matters.
 */
#include "app/FrameMenuState.h"

#include "editor/ConDrawWindow.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "resources/TypeIds.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/app/MenuStringIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

// Compares the exact id that IsA returns, so a derived type matches only when its own id is in the
// list.
bool IsOneOf(const TGraphic* graphic, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), graphic->IsA()) != types.end();
}

// False for an empty selection, so callers that negate the result get true when nothing is
// selected.
bool AnyIsOneOf(const std::vector<const TGraphic*>& graphics, std::initializer_list<int> types)
{
    return std::any_of(graphics.begin(), graphics.end(),
                       [types](const TGraphic* graphic) { return IsOneOf(graphic, types); });
}

// Controls that keep their place in front of the drawing.
constexpr std::initializer_list<int> FixedControls = {TypeId::TAlarm,       TypeId::TTable,
                                                      TypeId::TDAPIDButton, TypeId::TButtonGraphic,
                                                      TypeId::TDACombo,     TypeId::TURLControl};
// Graphics that cannot be turned, and those that cannot be flipped.
constexpr std::initializer_list<int> Unturnable = {TypeId::TTrend, TypeId::TSuperTrend,
                                                   TypeId::TAlarm};
// Wider than Unturnable: a bitmap, label or image listed here may still be turned if its CanRotate
// allows it.
constexpr std::initializer_list<int> Unflippable = {
    TypeId::TTrend,    TypeId::TSuperTrend, TypeId::TAlarm, TypeId::TMMIBitmap, TypeId::TMMILabel,
    TypeId::TMetafile, TypeId::TJpeg,       TypeId::TGIF,   TypeId::TPNG};
// Graphics whose points can be edited.
constexpr std::initializer_list<int> PointEditable = {TypeId::TPolyline, TypeId::TPolygon,
                                                      TypeId::TBezier};

// The items of one menu bar, set by command; an item the bar lacks is left
// alone.
class TMenuItems {
  public:
    explicit TMenuItems(HMENU bar) : Bar(bar) {}

    void Enable(int id, bool enabled) const
    {
        // Lookup by command also searches the submenus, so the handle of the bar is enough to
        // reach an item in any of its menus.
        EnableMenuItem(Bar, UINT(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
    void EnableAll(std::initializer_list<int> ids, bool enabled) const
    {
        for (const int id : ids)
            Enable(id, enabled);
    }
    // Both ends are included. The ids between first and last must belong to the same group, since
    // each one in between is switched too.
    void EnableRange(int first, int last, bool enabled) const
    {
        for (int id = first; id <= last; ++id)
            Enable(id, enabled);
    }
    void SetText(int id, const std::string& text) const { SetMenuItemText(Bar, id, text); }
    void SetText(int id, int stringId) const { SetMenuItemText(Bar, id, stringId); }
    void Uncheck(int id) const { CheckMenuItem(Bar, UINT(id), MF_BYCOMMAND | MF_UNCHECKED); }

  private:
    HMENU Bar;
};

// The facts about the selection that decide most items.
struct TSelectionFacts {
    // A null window gives an empty selection, so the tests below need no window check of their
    // own.
    explicit TSelectionFacts(const TDrawWindowMenuFacts* window)
        : Graphics(window != nullptr ? window->Selection : std::vector<const TGraphic*>{}),
          Single(Graphics.size() == 1 ? Graphics.front() : nullptr)
    {}

    bool NothingSelected() const { return Graphics.empty(); }
    bool FewerThanTwo() const { return Graphics.size() < 2; }
    // Single is null both for no graphic and for several, so two selected groups also count as not
    // a single group.
    bool NotASingleGroup() const { return Single == nullptr || Single->IsA() != TypeId::TPicture; }
    bool NotExactlyOne() const { return Single == nullptr; }
    bool FixedControlAlone() const { return Single != nullptr && IsOneOf(Single, FixedControls); }
    bool HoldsCombo() const { return AnyIsOneOf(Graphics, {TypeId::TDACombo}); }
    // Only a lone graphic is tested, by type and then by its own CanRotate. With none or several
    // selected the answer is true.
    bool Turnable() const
    {
        return Single == nullptr || (!IsOneOf(Single, Unturnable) && Single->CanRotate() != 0);
    }

    // Must stay declared before Single, whose initializer reads it; members are initialized in
    // declaration order.
    std::vector<const TGraphic*> Graphics;
    const TGraphic* Single;
};

void UpdateViewItems(const TMenuItems& items, const TFrameMenuInputs& inputs)
{
    const TDrawWindowMenuFacts* window = inputs.Window;
    if (window == nullptr) {
        items.EnableAll({CM_CONFIGURE_GRID, CM_TOGGLE_GRID, CM_REDRAW}, false);
        items.Uncheck(CM_REDRAW);
        items.SetText(CM_TOGGLE_GRID, IDS_SHOW_GRID);
        items.SetText(CM_TOGGLE_SNAP, IDS_TURN_SNAP_ON);
        return;
    }
    items.Enable(CM_CONFIGURE_GRID, true);
    const bool grid = window->HasGrid;
    // Without a grid both texts fall back to the show and turn-on wording, whatever the other two
    // flags hold.
    items.SetText(CM_TOGGLE_GRID, grid && window->ShowsGrid ? IDS_HIDE_GRID : IDS_SHOW_GRID);
    items.SetText(CM_TOGGLE_SNAP,
                  grid && window->SnapsToGrid ? IDS_TURN_SNAP_OFF : IDS_TURN_SNAP_ON);
    if (grid)
        items.EnableAll({CM_TOGGLE_GRID, CM_TOGGLE_SNAP}, true);
    items.Enable(CM_REDRAW, true);
    items.Enable(CM_LAUNCH_LOG_READER,
                 inputs.Project != nullptr && inputs.Project->EncryptedOperatorLog);
}

// Redo runs only while a draw window is active, so it is greyed without one.
void UpdateUndoItems(const TMenuItems& items, const TUndoMenuFacts* undo, bool windowActive)
{
    // The text follows canUndo or canRedo alone, while enabling also needs undo->Enabled. A step
    // can therefore be named in the menu and still be greyed.
    const bool canUndo = undo != nullptr && undo->CanUndo;
    const bool canRedo = undo != nullptr && undo->CanRedo;
    items.SetText(CM_UNDO, canUndo ? undo->UndoText : "Can't Undo");
    items.SetText(CM_REDO, canRedo ? undo->RedoText : "Can't Redo");
    items.Enable(CM_UNDO, canUndo && undo->Enabled);
    items.Enable(CM_REDO, canRedo && undo->Enabled && windowActive);
}

void UpdateSelectionItems(const TMenuItems& items, const TFrameMenuInputs& inputs)
{
    const TDrawWindowMenuFacts* window = inputs.Window;
    const TSelectionFacts selection(window);
    const bool some = !selection.NothingSelected();
    const bool two = !selection.FewerThanTwo();

    items.EnableAll({CM_CUT, CM_COPY, CM_DELETE, CM_DUPLICATE, CM_COPY_TO_FILE, CM_RESIZE_TOOL},
                    some);
    items.EnableAll({CM_PASTE, CM_PASTE_FROM_FILE}, window != nullptr);
    items.Enable(CM_SELECT_ALL, window != nullptr && window->HoldsGraphics);
    items.Enable(CM_EDIT_POINTS,
                 selection.Single != nullptr && IsOneOf(selection.Single, PointEditable));
    // A fixed control selected alone cannot be reordered, but one selected together with other
    // graphics does not block these commands.
    items.EnableAll(
        {CM_ARRANGE_Z_ORDER, CM_BRING_TO_FRONT, CM_SEND_TO_BACK, CM_MOVE_FORWARD, CM_MOVE_BACKWARD},
        !selection.FixedControlAlone() && some);
    items.Enable(CM_GROUP, two);
    items.Enable(CM_UNGROUP, !selection.NotASingleGroup());
    // Reading window here is sound because a non-empty selection implies a window; the check of
    // some must stay first.
    items.Enable(CM_ALIGN_TO_GRID, some && window->HasGrid);
    items.EnableRange(CM_ALIGN_LEFT, CM_ALIGN_BOTTOM, two);
    items.EnableRange(CM_GROW_TO_LARGEST_HEIGHT, CM_SPACE_EVENLY_HORIZONTALLY, two);
    // One unflippable graphic anywhere in the selection greys both flips, unlike turning, which
    // looks only at a lone graphic.
    items.EnableAll({CM_FLIP_HORIZONTAL, CM_FLIP_VERTICAL},
                    !AnyIsOneOf(selection.Graphics, Unflippable));
    items.EnableAll({CM_ROTATE_CLOCKWISE, CM_ROTATE_COUNTER_CLOCKWISE}, selection.Turnable());
    items.Enable(CM_EDIT_DYNAMIC_ATTRIBUTES, !selection.NotExactlyOne());
    const bool combo = selection.HoldsCombo();
    items.EnableAll({CM_COPY_DYNAMIC_ATTRIBUTES, CM_DELETE_DYNAMIC_ATTRIBUTES}, !combo);
    items.EnableAll({CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING,
                     CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES,
                     CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES},
                    inputs.HasCopiedAttributes && !combo);
    // The F2 hint after the tab appears only while exactly one label is selected, matching when
    // the command is enabled.
    const bool label = selection.Single != nullptr && selection.Single->IsA() == TypeId::TMMILabel;
    items.SetText(CM_EDIT_TEXT, label ? "Edit Te&xt...\tF2" : "Edit Te&xt");
    items.Enable(CM_EDIT_TEXT, label);
}

void UpdateWindowItems(const TMenuItems& items, const TFrameMenuInputs& inputs)
{
    const TProjectMenuFacts* project = inputs.Project;
    if (project == nullptr)
        return;
    // A running export keeps its command from starting again.
    items.Enable(CM_EXPORT_PROJECT, !project->Exporting);
    items.Enable(CM_OPEN_WINDOW, project->OpenWindowCount < project->WindowCount);
    // With no window open, deleting still works on a project that has windows. For 5 windows and 0
    // open, Open and Delete are enabled and the other window commands are grey.
    if (project->OpenWindowCount == 0) {
        items.EnableAll({CM_CLOSE_WINDOW, CM_COPY_WINDOW, CM_DELETE_WINDOW, CM_WINDOW_PROPERTIES,
                         CM_EXPORT_WINDOW},
                        false);
        if (project->WindowCount > 0)
            items.Enable(CM_DELETE_WINDOW, true);
        return;
    }
    items.Enable(CM_CLOSE_WINDOW, true);
    items.EnableAll({CM_COPY_WINDOW, CM_DELETE_WINDOW, CM_WINDOW_PROPERTIES, CM_EXPORT_WINDOW},
                    inputs.Window != nullptr);
}

} // namespace

void SetMenuItemText(HMENU menuBar, int id, const std::string& text)
{
    // The mask names only the string, so the item's id and its enabled and checked state survive.
    // The const_cast is needed because the structure is shared with the reading call; setting does
    // not write through the pointer.
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<char*>(text.c_str());
    SetMenuItemInfoA(menuBar, UINT(id), FALSE, &item);
}

void SetMenuItemText(HMENU menuBar, int id, int stringId)
{
    // The temporary resource lives until the end of the full statement, so its text stays valid
    // throughout the call.
    SetMenuItemText(menuBar, id, TStringResource(stringId).GetText());
}

// The facts hold plain pointers to the selected graphics and do not own them, so they must be used
// while those graphics still exist. A missing selection leaves the list empty.
TDrawWindowMenuFacts DrawWindowMenuFacts(const TConDrawWindow& window)
{
    TDrawWindowMenuFacts facts;
    if (const TChosen* selection = window.GetSelection(); selection != nullptr)
        for (int index = 0; index < selection->GetCount(); ++index)
            facts.Selection.push_back(selection->At(index));
    facts.HasGrid = window.HasGrid();
    facts.ShowsGrid = window.ShowsGrid() != 0;
    facts.SnapsToGrid = window.SnapsToGrid() != 0;
    facts.HoldsGraphics = window.GetContents() != nullptr && window.GetContents()->GetCount() > 0;
    return facts;
}

// A missing drawing or open window list counts as zero. The log counts as encrypted only when
// logging and encryption are both switched on.
TProjectMenuFacts ProjectMenuFacts(const TMMIProject& project)
{
    TProjectMenuFacts facts;
    facts.WindowCount = project.Drawings != nullptr ? project.Drawings->Count() : 0;
    facts.OpenWindowCount = project.OpenWindows != nullptr ? project.OpenWindows->Count() : 0;
    const TRunTimeSetup* setup = project.RunTimeSetup.get();
    facts.EncryptedOperatorLog =
        setup != nullptr && setup->EnableOperatorLog != 0 && setup->EncryptLogFile != 0;
    facts.Exporting = IsProjectExporting();
    return facts;
}

TFrameMenuState::TFrameMenuState(TRecentProjectReader reader) : ReadRecent(std::move(reader)) {}

// Searches from the end and returns the last match, or -1 if the id is absent. Only the given menu
// is searched, not its submenus, because the result serves as a position in that menu.
int TFrameMenuState::FindMenuPosition(HMENU menu, int id)
{
    for (int position = GetMenuItemCount(menu); position >= 0; --position)
        if (GetMenuItemID(menu, position) == UINT(id))
            return position;
    return -1;
}

void TFrameMenuState::InsertRecentProjects(HMENU fileMenu) const
{
    const int exitPosition = FindMenuPosition(fileMenu, CM_EXIT);
    // Rejects a missing Exit (-1) and an Exit in first place (0), as exitPosition - 1 would
    // otherwise wrap when cast to UINT.
    if (exitPosition < 1)
        return;
    bool inserted = false;
    // Each insert uses the same position and pushes earlier ones down, so walking from the last
    // slot to the first leaves them in ascending order.
    for (int position = RecentProjectCount - 1; position >= 0; --position) {
        const std::string path = ReadRecent(position);
        if (path.empty())
            continue;
        char text[MAX_PATH + 8];
        // Number and command id follow the slot, not the row: with slots 0 and 2 filled and slot 1
        // empty, the entries read 1 and 3. A path too long for the buffer is cut short.
        std::snprintf(text, sizeof text, "&%d %s", position + 1, path.c_str());
        InsertMenuA(fileMenu, UINT(exitPosition - 1), MF_BYPOSITION | MF_STRING,
                    UINT_PTR(CM_OPEN_RECENT_FIRST + position), text);
        inserted = true;
    }
    // Goes in at the same position and so lands above the entries. With Exit at 5 and two entries,
    // the separator ends up at 4, the entries at 5 and 6, and Exit at 8.
    if (inserted)
        InsertMenuA(fileMenu, UINT(exitPosition - 1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void TFrameMenuState::RebuildRecentProjectsMenu(HMENU menuBar) const
{
    const HMENU fileMenu = GetSubMenu(menuBar, 0);
    if (fileMenu == nullptr)
        return;
    bool removed = false;
    for (int id = CM_OPEN_RECENT_FIRST; id <= CM_OPEN_RECENT_LAST; ++id)
        removed = DeleteMenu(fileMenu, UINT(id), MF_BYCOMMAND) != FALSE || removed;
    // A separator was added only along with entries, so one is taken away only if entries were
    // found. In the example above, Exit is then at 6 and deleting position 5 puts it back at 5.
    if (removed) {
        const int exitPosition = FindMenuPosition(fileMenu, CM_EXIT);
        if (exitPosition > 0)
            DeleteMenu(fileMenu, UINT(exitPosition - 1), MF_BYPOSITION);
    }
    InsertRecentProjects(fileMenu);
}

void TFrameMenuState::Update(HMENU menuBar, const TFrameMenuInputs& inputs) const
{
    if (menuBar == nullptr)
        return;
    RebuildRecentProjectsMenu(menuBar);
    if (inputs.ActiveWindow != nullptr) {
        inputs.ActiveWindow->EnableFormatMenus();
        inputs.ActiveWindow->UpdateMenusForSelection();
    }
    const TMenuItems items(menuBar);
    UpdateViewItems(items, inputs);
    UpdateUndoItems(items, inputs.Undo, inputs.Window != nullptr);
    UpdateSelectionItems(items, inputs);
    UpdateWindowItems(items, inputs);
    // Runs again after the helpers so that whatever the active window sets for its selection has
    // the last word.
    if (inputs.ActiveWindow != nullptr)
        inputs.ActiveWindow->UpdateMenusForSelection();
}
