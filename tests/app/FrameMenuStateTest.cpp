// The main frame's menu state, one pass at a time over the program's own
// menu bar of an open project: which items the selection, the undo history,
// the attribute clipboard and the project enable, which texts change, and
// the list of recently used projects in the File menu.

#include "app/FrameMenuState.h"

#include "controls/DACombo.h"
#include "graphics/label/MMILabel.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The menu bar of an open project, fresh from the resources.
class ProjectMenu {
  public:
    // The bar is loaded from the running executable, so the test program itself must link the
    // resource IDM_PROJECT_MENU.
    ProjectMenu() : Bar(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_PROJECT_MENU))) {}
    // Windows frees a menu together with the window it is attached to; this bar never gets a
    // window, so it must be destroyed here. That takes its submenus along.
    ~ProjectMenu() { DestroyMenu(Bar); }
    // A copy would hold the same handle, and the second destructor would destroy a menu already
    // gone.
    ProjectMenu(const ProjectMenu&) = delete;
    ProjectMenu& operator=(const ProjectMenu&) = delete;

    // For an id the bar does not hold, GetMenuState returns a value with all bits set, so the item
    // reads as not enabled. A greyed expectation therefore also holds for a missing item, an
    // enabled one does not.
    bool Enabled(int id) const
    {
        return (GetMenuState(Bar, UINT(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    std::string Text(int id) const
    {
        // The buffer starts empty, so an id the bar lacks gives an empty text. A text of more than
        // 127 characters would be cut.
        char text[128] = "";
        GetMenuStringA(Bar, UINT(id), text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    // The File menu is found by its place as the first popup. The handle belongs to Bar and is
    // valid only as long as this object lives.
    HMENU File() const { return GetSubMenu(Bar, 0); }

    HMENU Bar;
};

// No recent projects.
std::string NoRecentProject(int) { return {}; }

// The recent projects of a table, by position.
TFrameMenuState::TRecentProjectReader RecentProjects(std::map<int, std::string> paths)
{
    // The table moves into the reader, which can then outlive the caller's map. A position the
    // table lacks reads as an empty path: with entries at 0 and 4, positions 1 to 3 come back
    // empty.
    return [paths = std::move(paths)](int position) {
        const auto found = paths.find(position);
        return found != paths.end() ? found->second : std::string();
    };
}

// The graphics a case selects, owned by the case.
struct Selection {
    Selection(std::initializer_list<TGraphic*> graphics)
    {
        // Each raw pointer passes into a unique_ptr, so a graphic must be given to one Selection
        // only and not be deleted by the caller.
        for (TGraphic* graphic : graphics)
            Owned.emplace_back(graphic);
    }
    // The facts hold plain pointers to the owned graphics, so they must not be used after this
    // Selection is gone.
    TDrawWindowMenuFacts Facts() const
    {
        TDrawWindowMenuFacts facts;
        for (const auto& graphic : Owned)
            facts.Selection.push_back(graphic.get());
        // Set even when nothing is selected: that case describes a window with graphics of which
        // none is chosen, and expects Select All to be enabled.
        facts.HoldsGraphics = true;
        return facts;
    }

    std::vector<std::unique_ptr<TGraphic>> Owned;
};

TGraphic* Rectangle(int left) { return new TRectangle(left, 0, left + 20, 20, 1); }

// The two rectangles go inside one picture, so a selection of the result counts as one graphic,
// not two.
TGraphic* Group()
{
    auto* group = new TPicture(1);
    group->Add(Rectangle(0));
    group->Add(Rectangle(30));
    return group;
}

TGraphic* Label() { return new TMMILabel(5, 5, L"Text", 1); }

} // namespace

// One pass with an active draw window and a selection; the expectations
// name items that must be enabled and items that must be greyed.
TEST(FrameMenuState, SelectionDecidesTheEditItems)
{
    struct Case {
        const char* What;
        Selection Chosen;
        bool Copied;
        std::vector<int> Enabled;
        std::vector<int> Greyed;
    };
    // The cases are pushed one by one because a Selection owns its graphics through unique_ptr and
    // can only be moved; a braced list for the vector would have to copy them.
    std::vector<Case> cases;
    // Rotate and flip are expected enabled here although no graphic is chosen, as is pasting
    // attributes, since the attribute clipboard is filled.
    cases.push_back({"nothing selected",
                     {},
                     true,
                     {CM_PASTE, CM_PASTE_FROM_FILE, CM_SELECT_ALL, CM_ROTATE_CLOCKWISE,
                      CM_FLIP_HORIZONTAL, CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING},
                     {CM_CUT, CM_COPY, CM_DELETE, CM_DUPLICATE, CM_COPY_TO_FILE, CM_BRING_TO_FRONT,
                      CM_ARRANGE_Z_ORDER, CM_GROUP, CM_UNGROUP, CM_EDIT_DYNAMIC_ATTRIBUTES,
                      CM_EDIT_POINTS, CM_EDIT_TEXT}});
    // Aligning, sizing and spacing relate graphics to each other, so a single one greys them, even
    // a group with two members. The attribute clipboard is empty here, which greys the paste item.
    cases.push_back({"one group",
                     Selection{Group()},
                     false,
                     {CM_UNGROUP, CM_ROTATE_CLOCKWISE, CM_FLIP_VERTICAL, CM_BRING_TO_FRONT, CM_CUT,
                      CM_EDIT_DYNAMIC_ATTRIBUTES, CM_COPY_DYNAMIC_ATTRIBUTES},
                     {CM_GROUP, CM_ALIGN_LEFT, CM_ALIGN_BOTTOM, CM_GROW_TO_LARGEST_HEIGHT,
                      CM_SPACE_EVENLY_HORIZONTALLY, CM_EDIT_POINTS, CM_EDIT_TEXT,
                      CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES}});
    // A label cannot be flipped, so both flip items are greyed, though they are enabled with an
    // empty selection.
    cases.push_back({"one label",
                     Selection{Label()},
                     false,
                     {CM_EDIT_TEXT, CM_EDIT_DYNAMIC_ATTRIBUTES},
                     {CM_FLIP_HORIZONTAL, CM_FLIP_VERTICAL, CM_UNGROUP, CM_GROUP}});
    cases.push_back(
        {"one polygon", Selection{new TPolygon(1)}, false, {CM_EDIT_POINTS}, {CM_EDIT_TEXT}});
    // Editing attributes works on one graphic at a time and is greyed for two, while pasting them
    // stays enabled for both.
    cases.push_back(
        {"two rectangles",
         Selection{Rectangle(0), Rectangle(40)},
         true,
         {CM_GROUP, CM_ALIGN_LEFT, CM_ALIGN_CENTER, CM_ALIGN_BOTTOM, CM_GROW_TO_LARGEST_HEIGHT,
          CM_SHRINK_TO_SMALLEST_WIDTH, CM_SPACE_EVENLY_VERTICALLY, CM_SPACE_EVENLY_HORIZONTALLY,
          CM_ROTATE_CLOCKWISE, CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES},
         {CM_EDIT_DYNAMIC_ATTRIBUTES, CM_EDIT_POINTS, CM_UNGROUP, CM_EDIT_TEXT, CM_ALIGN_TO_GRID}});
    // One combo is enough to grey the attribute items for the whole selection. The clipboard is
    // filled as in the case of two rectangles, so the combo and not an empty clipboard is the
    // cause.
    cases.push_back({"a combo among them",
                     Selection{Rectangle(0), new TDACombo(nullptr, 40, 0, 90, 20, 1)},
                     true,
                     {CM_COPY, CM_DELETE, CM_GROUP},
                     {CM_COPY_DYNAMIC_ATTRIBUTES, CM_DELETE_DYNAMIC_ATTRIBUTES,
                      CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING,
                      CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES,
                      CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES}});
    // A lone group may be brought to the front, a lone combo may not: the order items are greyed
    // for it while Cut stays enabled.
    cases.push_back({"a combo alone",
                     Selection{new TDACombo(nullptr, 0, 0, 50, 20, 1)},
                     false,
                     {CM_CUT},
                     {CM_BRING_TO_FRONT, CM_SEND_TO_BACK, CM_MOVE_FORWARD, CM_MOVE_BACKWARD,
                      CM_ARRANGE_Z_ORDER}});

    const TFrameMenuState state(NoRecentProject);
    for (const Case& c : cases) {
        // Each case starts from a fresh bar, because a pass leaves some items untouched and the
        // state of an earlier case would show through.
        ProjectMenu menu;
        // The inputs keep only the address of these facts, so they need a name and must live until
        // Update returns.
        const TDrawWindowMenuFacts window = c.Chosen.Facts();
        TFrameMenuInputs inputs;
        inputs.Window = &window;
        inputs.HasCopiedAttributes = c.Copied;
        state.Update(menu.Bar, inputs);
        for (const int id : c.Enabled)
            EXPECT_TRUE(menu.Enabled(id)) << c.What << ": " << id;
        for (const int id : c.Greyed)
            EXPECT_FALSE(menu.Enabled(id)) << c.What << ": " << id;
        // The case is recognised by its What text, so renaming it there means renaming it here.
        // The F2 hint belongs only to a selection whose text can be edited.
        const bool label = std::string(c.What) == "one label";
        EXPECT_EQ(menu.Text(CM_EDIT_TEXT), label ? "Edit Te&xt...\tF2" : "Edit Te&xt") << c.What;
    }
}

// The undo items read the history's texts and follow whether it can move;
// Redo also needs an active draw window.
TEST(FrameMenuState, UndoItemsFollowTheHistory)
{
    const TFrameMenuState state(NoRecentProject);
    struct Case {
        const char* What;
        std::unique_ptr<TUndoMenuFacts> Undo;
        const char* UndoText;
        bool UndoEnabled;
        const char* RedoText;
        bool RedoEnabled;
        // Defaults to true, so only the case without a window has to give it.
        bool WindowActive = true;
    };
    // Both texts are filled in whatever the flags say. A case expecting "Can't Redo" thus shows
    // that the pass replaces a text it was given, not that it found none.
    auto history = [](bool enabled, bool canUndo, bool canRedo) {
        auto facts = std::make_unique<TUndoMenuFacts>();
        facts->Enabled = enabled;
        facts->CanUndo = canUndo;
        facts->CanRedo = canRedo;
        facts->UndoText = "Undo Move\tCtrl+Z";
        facts->RedoText = "Redo Group\tCtrl+Y";
        return facts;
    };
    std::vector<Case> cases;
    cases.push_back({"no history", nullptr, "Can't Undo", false, "Can't Redo", false});
    cases.push_back(
        {"undo only", history(true, true, false), "Undo Move\tCtrl+Z", true, "Can't Redo", false});
    cases.push_back(
        {"both", history(true, true, true), "Undo Move\tCtrl+Z", true, "Redo Group\tCtrl+Y", true});
    // Switching the history off greys both items but keeps their texts, unlike a history that
    // cannot move, which changes the text too.
    cases.push_back({"switched off", history(false, true, true), "Undo Move\tCtrl+Z", false,
                     "Redo Group\tCtrl+Y", false});
    // The history is the same as in "both"; only the window is missing. Redo keeps its text and is
    // greyed, Undo stays enabled.
    cases.push_back({"no window", history(true, true, true), "Undo Move\tCtrl+Z", true,
                     "Redo Group\tCtrl+Y", false, false});
    // Left at its defaults, since these cases depend only on whether there is a window, not on
    // what it holds.
    const TDrawWindowMenuFacts window;
    for (const Case& c : cases) {
        ProjectMenu menu;
        TFrameMenuInputs inputs;
        inputs.Undo = c.Undo.get();
        inputs.Window = c.WindowActive ? &window : nullptr;
        state.Update(menu.Bar, inputs);
        EXPECT_EQ(menu.Text(CM_UNDO), c.UndoText) << c.What;
        EXPECT_EQ(menu.Enabled(CM_UNDO), c.UndoEnabled) << c.What;
        EXPECT_EQ(menu.Text(CM_REDO), c.RedoText) << c.What;
        EXPECT_EQ(menu.Enabled(CM_REDO), c.RedoEnabled) << c.What;
    }
}

// The grid items name what they would do next; without a draw window the
// grid and the repaint are greyed, and the snap item keeps its state.
TEST(FrameMenuState, ViewItemsFollowTheGrid)
{
    const TFrameMenuState state(NoRecentProject);
    TProjectMenuFacts project;
    project.WindowCount = 1;
    project.OpenWindowCount = 1;
    project.EncryptedOperatorLog = true;

    TDrawWindowMenuFacts shown;
    shown.HasGrid = shown.ShowsGrid = shown.SnapsToGrid = true;
    // HasGrid is not set here while the other two flags are, so the flags contradict the missing
    // grid and the pass has to go by the grid.
    TDrawWindowMenuFacts noGrid;
    noGrid.ShowsGrid = noGrid.SnapsToGrid = true;

    {
        // One bar goes through all three passes on purpose: what a pass leaves alone can only be
        // seen against a state set before it.
        ProjectMenu menu;
        state.Update(menu.Bar, {&shown, nullptr, false, &project});
        EXPECT_EQ(menu.Text(CM_TOGGLE_GRID), "&Hide Grid");
        EXPECT_EQ(menu.Text(CM_TOGGLE_SNAP), "Turn &Snap Off");
        for (const int id :
             {CM_CONFIGURE_GRID, CM_TOGGLE_GRID, CM_TOGGLE_SNAP, CM_REDRAW, CM_LAUNCH_LOG_READER})
            EXPECT_TRUE(menu.Enabled(id)) << id;

        // A window without a grid spacing offers to show it, whatever its
        // flags say, and leaves the items as they were.
        EnableMenuItem(menu.Bar, CM_TOGGLE_SNAP, MF_BYCOMMAND | MF_GRAYED);
        // Changed together with the window, so the same pass must also grey the log reader's item.
        project.EncryptedOperatorLog = false;
        state.Update(menu.Bar, {&noGrid, nullptr, false, &project});
        EXPECT_EQ(menu.Text(CM_TOGGLE_GRID), "Sh&ow Grid");
        EXPECT_EQ(menu.Text(CM_TOGGLE_SNAP), "Turn &Snap On");
        EXPECT_TRUE(menu.Enabled(CM_TOGGLE_GRID));
        EXPECT_FALSE(menu.Enabled(CM_TOGGLE_SNAP));
        EXPECT_FALSE(menu.Enabled(CM_LAUNCH_LOG_READER));

        // Both items are enabled by hand before the pass without a window. The operator log is
        // still not encrypted, so a pass that did decide the log reader's item would grey it;
        // finding it enabled shows that it was left alone.
        EnableMenuItem(menu.Bar, CM_TOGGLE_SNAP, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(menu.Bar, CM_LAUNCH_LOG_READER, MF_BYCOMMAND | MF_ENABLED);
        state.Update(menu.Bar, {nullptr, nullptr, false, &project});
        for (const int id : {CM_CONFIGURE_GRID, CM_TOGGLE_GRID, CM_REDRAW})
            EXPECT_FALSE(menu.Enabled(id)) << id;
        EXPECT_TRUE(menu.Enabled(CM_TOGGLE_SNAP));
        EXPECT_TRUE(menu.Enabled(CM_LAUNCH_LOG_READER));
    }
}

// Without a project the Window menu keeps its resource state; with one,
// the open windows decide.
TEST(FrameMenuState, WindowItemsFollowTheProjectsWindows)
{
    const TFrameMenuState state(NoRecentProject);
    const std::vector<int> windowItems = {CM_OPEN_WINDOW,   CM_CLOSE_WINDOW,      CM_COPY_WINDOW,
                                          CM_DELETE_WINDOW, CM_WINDOW_PROPERTIES, CM_EXPORT_WINDOW,
                                          CM_IMPORT_WINDOW};
    {
        ProjectMenu menu;
        // Import Window is greyed by hand so that an untouched item can be told from one the pass
        // enables. The others are expected in the enabled state the resource gives them.
        EnableMenuItem(menu.Bar, CM_IMPORT_WINDOW, MF_BYCOMMAND | MF_GRAYED);
        state.Update(menu.Bar, {});
        for (const int id : windowItems)
            EXPECT_EQ(menu.Enabled(id), id != CM_IMPORT_WINDOW) << "no project: " << id;
    }
    struct Case {
        const char* What;
        int Windows, Open;
        bool Active;
        std::vector<int> Enabled;
        std::vector<int> Greyed;
    };
    const TDrawWindowMenuFacts window;
    // The counts decide Open, Close and Delete: with 2 windows and 1 open all three are enabled,
    // with 2 of 2 open only Close is, with 0 of 2 only Open and Delete are. Copy, Properties and
    // Export need an active window as well, so they stay greyed when both are open but none is
    // active.
    for (const Case& c :
         {Case{"windows but none open",
               2,
               0,
               false,
               {CM_OPEN_WINDOW, CM_DELETE_WINDOW},
               {CM_CLOSE_WINDOW, CM_COPY_WINDOW, CM_WINDOW_PROPERTIES, CM_EXPORT_WINDOW}},
          Case{"no windows",
               0,
               0,
               false,
               {},
               {CM_OPEN_WINDOW, CM_CLOSE_WINDOW, CM_DELETE_WINDOW, CM_COPY_WINDOW}},
          Case{"all open, none active",
               2,
               2,
               false,
               {CM_CLOSE_WINDOW},
               {CM_OPEN_WINDOW, CM_COPY_WINDOW, CM_DELETE_WINDOW, CM_WINDOW_PROPERTIES,
                CM_EXPORT_WINDOW}},
          Case{"one of two open and active",
               2,
               1,
               true,
               {CM_OPEN_WINDOW, CM_CLOSE_WINDOW, CM_COPY_WINDOW, CM_DELETE_WINDOW,
                CM_WINDOW_PROPERTIES, CM_EXPORT_WINDOW},
               {}}}) {
        ProjectMenu menu;
        EnableMenuItem(menu.Bar, CM_IMPORT_WINDOW, MF_BYCOMMAND | MF_GRAYED);
        TProjectMenuFacts project;
        project.WindowCount = c.Windows;
        project.OpenWindowCount = c.Open;
        state.Update(menu.Bar, {c.Active ? &window : nullptr, nullptr, false, &project});
        for (const int id : c.Enabled)
            EXPECT_TRUE(menu.Enabled(id)) << c.What << ": " << id;
        for (const int id : c.Greyed)
            EXPECT_FALSE(menu.Enabled(id)) << c.What << ": " << id;
        EXPECT_FALSE(menu.Enabled(CM_IMPORT_WINDOW)) << c.What << ": never changed";
    }
}

namespace {

// The File menu from its top: texts, "-" for a separator.
std::vector<std::string> FileItems(HMENU file)
{
    std::vector<std::string> items;
    // Items are read by position because separators have no id of their own to ask for.
    for (int position = 0; position < GetMenuItemCount(file); ++position) {
        char text[300] = "";
        GetMenuStringA(file, UINT(position), text, sizeof text, MF_BYPOSITION);
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu, so a
        // submenu keeps its text in the list.
        items.push_back(GetMenuItemID(file, position) == 0 ? "-" : text);
    }
    return items;
}

} // namespace

// Empty entries are left out; every pass takes the last pass's entries and
// their separator out again.
TEST(FrameMenuState, ListsTheRecentProjectsAboveExit)
{
    ProjectMenu menu;
    // Taken before the first pass, so it is the pure resource menu that later lists are built from
    // and that the last check must find again.
    const std::vector<std::string> resource = FileItems(menu.File());
    const auto withEntries = [&resource](std::vector<std::string> entries) {
        // Drops the resource's last two items, the separator and Exit, which are put back after
        // the entries. A menu of N items with 2 entries thus becomes N + 3 long: one new separator
        // and the two entries.
        std::vector<std::string> items(resource.begin(), resource.end() - 2);
        items.push_back("-");
        items.insert(items.end(), entries.begin(), entries.end());
        items.insert(items.end(), {"-", "E&xit"});
        return items;
    };

    // The gap between positions 0 and 4 shows that the number in the text follows the position,
    // not the place in the menu: the second entry is &5, not &2.
    const TFrameMenuState gap(RecentProjects({{0, "C:\\Plant\\Line1.UUI"}, {4, "D:\\Old.UUI"}}));
    // Repeated passes must give the same list as one; entries left standing would pile up here.
    for (int pass = 0; pass < 3; ++pass)
        gap.Update(menu.Bar, {});
    EXPECT_EQ(FileItems(menu.File()), withEntries({"&1 C:\\Plant\\Line1.UUI", "&5 D:\\Old.UUI"}));
    // Of N resource items, N - 2 stay in front, the new separator takes place N - 2, the first
    // entry N - 1 and the second N, which is the resource's size. The command id carries the
    // position, hence + 4.
    EXPECT_EQ(TFrameMenuState::FindMenuPosition(menu.File(), CM_OPEN_RECENT_FIRST + 4),
              int(resource.size()));
    EXPECT_EQ(TFrameMenuState::FindMenuPosition(menu.File(), CM_OPEN_RECENT_FIRST + 3), -1);

    std::map<int, std::string> full;
    for (int position = 0; position < TFrameMenuState::RecentProjectCount; ++position)
        full[position] = "P" + std::to_string(position) + ".UUI";
    const TFrameMenuState nine(RecentProjects(full));
    // This object did not add the entries now in the menu, yet it must take them out, so the
    // removal cannot rest on what one object remembers.
    nine.Update(menu.Bar, {});
    nine.Update(menu.Bar, {});
    EXPECT_EQ(FileItems(menu.File()),
              withEntries({"&1 P0.UUI", "&2 P1.UUI", "&3 P2.UUI", "&4 P3.UUI", "&5 P4.UUI",
                           "&6 P5.UUI", "&7 P6.UUI", "&8 P7.UUI", "&9 P8.UUI"}));

    const TFrameMenuState none(NoRecentProject);
    // Without any entry the added separator must go as well, or the list would differ from the
    // resource by one item.
    none.Update(menu.Bar, {});
    none.Update(menu.Bar, {});
    EXPECT_EQ(FileItems(menu.File()), resource);
}
