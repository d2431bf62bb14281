// The menus fitted to a selection: which context menu a selection gets and
// how its items are greyed and checked, the main frame's menu bar for the
// same selections, and the right click that shows the menu in a real draw
// window.

#include "editor/SelectionMenus.h"

#include "DrawWindowTesting.h"
#include "controls/ButtonGraphic.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "editor/GraphicControls.h"
#include "graphics/label/MMILabel.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Polyshape.h"
#include "support/MenuResources.h"
#include "support/ShownMenus.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace selection_menus;
using namespace testing_support;

// A graphic that answers to another kind's type id: the menus tell the
// kinds apart by their ids alone.
class TKindGraphic : public TRectangle {
  public:
    // The object stays a TRectangle whatever id it reports, so it suits code that reads the id and
    // never casts to the class behind it. Cases that need a label's text pen or a polygon add the
    // real class instead.
    explicit TKindGraphic(int type) : TRectangle(0, 0, 20, 10, 0), Type(type) {}
    int IsA() const override { return Type; }

  private:
    int Type;
};

// The graphics of one case, selected; the selection forgets them before
// they go.
class TSelected {
  public:
    // Members go in reverse order of declaration after this body, so Owned deletes the graphics
    // while Selection still exists. Without ForgetAll the selection would then hold pointers to
    // deleted graphics.
    ~TSelected() { Selection.ForgetAll(); }

    template <class T>
    T* Add(T* graphic)
    {
        // Ownership is taken before the graphic joins the selection. The typed pointer is returned
        // so that a case can go on to set a pen, a lock or an attribute; the order of the calls is
        // the selection order.
        Owned.emplace_back(graphic);
        Selection.Add(graphic);
        return graphic;
    }
    TGraphic* Kind(int type) { return Add(new TKindGraphic(type)); }
    TRectangle* Rectangle(int penWidth = 1, int penStyle = 1, int brushStyle = 1)
    {
        // The arguments are pen width, pen style and brush style, so Rectangle(1, 2, 11) is one
        // wide with pen style 2 and brush style 11. A case about brushes has to pass the two pen
        // values first.
        auto* rectangle = Add(new TRectangle(0, 0, 20, 10, 0));
        rectangle->GetPen()->SetWidth(penWidth);
        rectangle->GetPen()->SetStyle(penStyle);
        rectangle->GetBrush()->SetStyle(brushStyle);
        return rectangle;
    }
    TLine* Line(int penWidth = 1, int penStyle = 1)
    {
        auto* line = Add(new TLine(0, 0, 20, 10, 0));
        line->GetPen()->SetWidth(penWidth);
        line->GetPen()->SetStyle(penStyle);
        return line;
    }
    TMMILabel* Label(int styleBits = 0, int fontKind = 7)
    {
        // Bit 1 of the style is Bold and bit 2 is Italic, so Label(3) is both and Label(0) is a
        // normal label.
        auto* label = Add(new TMMILabel(0, 0, L"Text", 0));
        label->GetTextPen()->SetStyle(styleBits);
        label->GetTextPen()->SetFont(fontKind, "");
        return label;
    }

    // Gathers anew at each call, so call it after the graphics have their final pens, brushes,
    // locks and attributes.
    TSelectionFacts Facts() const { return GatherSelectionFacts(Selection); }

    TChosen Selection{1};

  private:
    std::vector<std::unique_ptr<TGraphic>> Owned;
};

// An operator-driven attribute on the graphic, with a permission list when
// asked.
void GiveOperatorAttribute(TGraphic& graphic, bool withPermissions)
{
    auto* upload = new TDynAttrUploadRecipe;
    // The result is dropped because the call is made for its effect: GetPermissions makes the list
    // when there is none, while FindPermissions just looks for one.
    if (withPermissions)
        upload->GetPermissions();
    graphic.GetOrCreateInterface().SetOperatorAttr(upload);
}

// An item's state flags; none for an item the menu lacks.
UINT StateOf(HMENU menu, int item, UINT by)
{
    // GetMenuState answers -1 for an item it cannot find, which has all bits set and would pass
    // every flag test. Mapped to 0, a missing item counts as enabled and unchecked: expecting it
    // greyed, checked or disabled fails, while expecting it enabled or unchecked holds.
    const UINT state = GetMenuState(menu, UINT(item), by);
    return state == UINT(-1) ? 0 : state;
}
// A lookup by command also searches the submenus, so an id such as 411 is found from the top of
// the menu without naming the submenu it sits in.
bool Greyed(HMENU menu, int id) { return (StateOf(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
bool GreyedAt(HMENU menu, int position)
{
    // Items that open a submenu, such as Line and Fill, are looked up by place, counted from 0
    // with separators included. For them GetMenuState puts the submenu's item count in the high
    // byte and the flags in the low byte, so the mask still reads the right bit.
    return (StateOf(menu, position, MF_BYPOSITION) & MF_GRAYED) != 0;
}
bool Checked(HMENU menu, int id) { return (StateOf(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
// Disabled without grey.
bool DisabledOnly(HMENU menu, int id)
{
    // MF_DISABLED and MF_GRAYED are separate bits, so both have to be looked at: an item that is
    // greyed as well does not count here.
    const UINT state = StateOf(menu, id, MF_BYCOMMAND);
    return (state & MF_DISABLED) != 0 && (state & MF_GRAYED) == 0;
}

// What a case expects of a menu: items greyed or enabled by command or by
// position, checked or unchecked, disabled without grey.
struct TExpected {
    // An empty list checks nothing, so a case names just the fields it cares about. Designated
    // initializers must follow the order of declaration, so moving a field here breaks the case
    // tables that use them.
    std::vector<int> Greyed = {};
    std::vector<int> Enabled = {};
    std::vector<int> GreyedAt = {};
    std::vector<int> EnabledAt = {};
    std::vector<int> Checked = {};
    std::vector<int> Unchecked = {};
    std::vector<int> DisabledOnly = {};
};

// The checks are EXPECTs, so one run reports each item of a case that is wrong, with its id or
// place, instead of stopping at the first.
void ExpectMenu(HMENU menu, const TExpected& expected)
{
    for (const int id : expected.Greyed)
        EXPECT_TRUE(Greyed(menu, id)) << id << " greyed";
    for (const int id : expected.Enabled)
        EXPECT_FALSE(Greyed(menu, id)) << id << " enabled";
    for (const int position : expected.GreyedAt)
        EXPECT_TRUE(GreyedAt(menu, position)) << "position " << position << " greyed";
    for (const int position : expected.EnabledAt)
        EXPECT_FALSE(GreyedAt(menu, position)) << "position " << position << " enabled";
    for (const int id : expected.Checked)
        EXPECT_TRUE(Checked(menu, id)) << id << " checked";
    for (const int id : expected.Unchecked)
        EXPECT_FALSE(Checked(menu, id)) << id << " unchecked";
    for (const int id : expected.DisabledOnly)
        EXPECT_TRUE(DisabledOnly(menu, id)) << id << " disabled without grey";
}

std::vector<int> Range(int first, int last)
{
    // Both ends belong to the range: Range(411, 416) gives the six pen style items 411 to 416. The
    // result is empty when last is below first.
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Select is a function because each case needs new graphics in its own TSelected. Context comes
// last so that a case can leave it out and run with the defaults of TMenuContext.
struct TMenuCase {
    const char* Name;
    std::function<void(TSelected&)> Select;
    TExpected Expected;
    TMenuContext Context = {};
};

// The context menu of the case's selection, adjusted.
void ExpectContextMenu(const TMenuCase& c)
{
    SCOPED_TRACE(c.Name);
    TSelected selected;
    c.Select(selected);
    // The same facts choose the menu and then fit it, so the two steps cannot disagree about the
    // selection. The menu is loaded anew for each case, so marks set for an earlier case do not
    // carry over.
    const TSelectionFacts facts = selected.Facts();
    const LoadedMenu menu(ContextMenuName(facts));
    // A failed ASSERT returns from this helper alone; the caller's loop goes on with the next
    // case.
    ASSERT_NE(menu.Popup(), nullptr);
    AdjustContextMenu(menu.Popup(), facts, c.Context);
    ExpectMenu(menu.Popup(), c.Expected);
}

// The kinds with a context menu of their own, and the menu each gets.
struct TKindMenu {
    int Type;
    // The spelling counts, capitals included: the name is compared as text with what
    // ContextMenuName returns, although Windows itself finds a resource by name in either case.
    const char* Menu;
};
// Labels and groups are not in the table, because the tests that walk it add them as real
// TMMILabel and TPicture objects. Two kinds may share a menu, as TJpeg and TPNG do.
const TKindMenu KindMenus[] = {
    {TypeId::TURLControl, "POPUPMENUURL"},        {TypeId::TButtonGraphic, "POPUPMENUBUTTON"},
    {TypeId::TDAPIDButton, "POPUPMENUPIDBUTTON"}, {TypeId::TDACombo, "POPUPMENUCOMBO"},
    {TypeId::TGIF, "POPUPMENUGIF"},               {TypeId::TTrend, "PopupMenu1Trend"},
    {TypeId::TSuperTrend, "PopupMenu1SuperTrend"}, {TypeId::TAlarm, "PopupMenu1Alarm"},
    {TypeId::TMetafile, "PopupMenu1Metafile"},    {TypeId::TXYPlot, "POPUPMENU1XYPLOT"},
    {TypeId::TJpeg, "PopupMenu1Jpeg"},            {TypeId::TPNG, "PopupMenu1Jpeg"},
    {TypeId::TRectangle, "PopupMenu1"},           {TypeId::TEllipse, "PopupMenu1"},
};

TEST(SelectionMenus, EachSelectionGetsItsMenuAndEveryItemIsAFrameCommand)
{
    // The cases outside the table: an empty selection gets PopupMenu0, and two graphics get
    // PopupMenu2 even when one of them has a menu of its own when alone.
    std::vector<std::pair<std::function<void(TSelected&)>, const char*>> selections = {
        {[](TSelected&) {}, "PopupMenu0"},
        {[](TSelected& s) { s.Label(); }, "PopupMenu1Label"},
        {[](TSelected& s) { s.Add(new TPicture(1)); }, "PopupMenu1Group"},
        {[](TSelected& s) { s.Rectangle(), s.Kind(TypeId::TButtonGraphic); }, "PopupMenu2"},
    };
    for (const TKindMenu& kind : KindMenus)
        selections.emplace_back([type = kind.Type](TSelected& s) { s.Kind(type); }, kind.Menu);

    // The set of known commands is the menu bar's own, the range of tools and the few listed by
    // hand. A command added to a context menu must be in one of the three, or the check at the end
    // of this test fails.
    const LoadedMenu bar(MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    std::set<int> frameCommands = CommandsOf(bar.Menu);
    for (const int tool : Range(CM_TOOL_FIRST, CM_TOOL_LAST))
        frameCommands.insert(tool);
    // The frame's commands that only the context menus and accelerators
    // offer.
    for (const int command : {CM_VIEW_DYNAMIC_ATTRIBUTES, CM_CHANGE_FONT, CM_MULTIPLY_RUNTIME_HEIGHT})
        frameCommands.insert(command);

    for (const auto& [select, name] : selections) {
        SCOPED_TRACE(name);
        TSelected selected;
        select(selected);
        EXPECT_STREQ(ContextMenuName(selected.Facts()), name);
        const LoadedMenu menu(name);
        ASSERT_NE(menu.Popup(), nullptr);
        for (const int command : CommandsOf(menu.Popup()))
            EXPECT_TRUE(frameCommands.count(command)) << command << " is no frame command";
    }
}

// Other cases here check Line, Fill and their neighbours by place. An item inserted into the menu
// resource shifts those places, and this test then shows which one moved.
TEST(SelectionMenus, ThePlacesTheRulesRelyOn)
{
    const LoadedMenu single("PopupMenu1");
    EXPECT_EQ(GetMenuItemID(single.Popup(), 9), UINT(CM_EDIT_POINTS));
    EXPECT_EQ(TextAt(single.Popup(), 10), "&Line");
    EXPECT_EQ(TextAt(single.Popup(), 11), "&Fill");
    // GetMenuItemID answers 0 for a separator and -1 for an item that opens a submenu, so 0 tells
    // that these two places are separators.
    for (const int separator : {8, 12})
        EXPECT_EQ(GetMenuItemID(single.Popup(), separator), 0u);
    const LoadedMenu multiple("PopupMenu2");
    // Line and Fill sit two places higher up than in PopupMenu1: 8 and 9 here against 10 and 11
    // there. A place taken from one menu must not be used for the other.
    EXPECT_EQ(TextAt(multiple.Popup(), 8), "&Line");
    EXPECT_EQ(TextAt(multiple.Popup(), 9), "&Fill");
    EXPECT_EQ(TextAt(multiple.Popup(), 10), "Te&xt");
}

TEST(SelectionMenus, PenBrushAndFontValuesCheckTheirItems)
{
    std::vector<TMenuCase> cases;
    // Pen styles map to items by a fixed offset of 410, so style 3 checks item 413.
    for (int style = 1; style <= 6; ++style)
        cases.push_back({"pen style", [style](TSelected& s) { s.Rectangle(1, style); },
                         {.Checked = {410 + style}}});
    // Brush styles have no single offset, so the pairs are written out: 3 checks 433, but 9 checks
    // 440 and 11 checks 439. Each case also expects 431 to be unchecked, so a mark left there is
    // noticed.
    const std::pair<int, int> brushes[] = {{9, 440}, {11, 439}, {13, 441}, {20, 442}, {3, 433}};
    for (const auto& [brush, item] : brushes)
        cases.push_back({"brush style", [brush](TSelected& s) { s.Rectangle(1, 1, brush); },
                         {.Checked = {item}, .Unchecked = {431}}});
    // Brush style 10 belongs to no item, and then none of the items 431 to 445 may carry a mark.
    cases.push_back({"brush style without an item", [](TSelected& s) { s.Rectangle(1, 1, 10); },
                     {.Unchecked = Range(431, 445)}});
    // Font kinds 3 and 7 share item 605, so the way from kind to item cannot be reversed.
    const std::pair<int, int> fonts[] = {{4, 602}, {6, 603}, {7, 605}, {3, 605}};
    for (const auto& [font, item] : fonts)
        cases.push_back({"font kind", [font](TSelected& s) { s.Label(0, font); },
                         {.Checked = {item}}});
    // The functions run here, after the loops that made them have ended, which is why they capture
    // the style, brush and font by value.
    for (const TMenuCase& c : cases)
        ExpectContextMenu(c);
}

TEST(SelectionMenus, OneGraphicsContextMenu)
{
    // Greying and checking are independent. The line of width 3 has pen style 2: its width greys
    // 411 to 416, yet 412 keeps its mark. The security items follow two things: Copy needs a list
    // in the selection, Paste an operator attribute and a copied list, and Merge a copied list and
    // a list on the graphic.
    const TMenuCase cases[] = {
        {"rectangle of width 1, Dash, Vertical", [](TSelected& s) { s.Rectangle(1, 2, 11); },
         {.Greyed = {CM_EDIT_POINTS}, .Checked = {412, 439}, .Unchecked = {411, 431}}},
        {"polygon", [](TSelected& s) { s.Add(new TPolygon(0)); },
         {.Enabled = {CM_EDIT_POINTS}}},
        {"line of width 3", [](TSelected& s) { s.Line(3, 2); },
         {.Greyed = Range(411, 416), .GreyedAt = {11}, .Checked = {412}}},
        {"bitmap", [](TSelected& s) { s.Add(new TMMIBitmap(0, 0, 20, 10, 0)); },
         {.Greyed = {CM_FLIP_HORIZONTAL, CM_FLIP_VERTICAL, 411},
          .GreyedAt = {8, 9, 10, 11, 12}}},
        {"table", [](TSelected& s) { s.Kind(TypeId::TTable); }, {.GreyedAt = {5, 6}}},
        {"locked", [](TSelected& s) { s.Rectangle()->SetLocked(1); },
         {.Greyed = {CM_LOCK_POSITION}, .Enabled = {CM_UNLOCK_POSITION}}},
        {"free", [](TSelected& s) { s.Rectangle(); },
         {.Greyed = {CM_UNLOCK_POSITION}, .Enabled = {CM_LOCK_POSITION}}},
        {"no operator attributes", [](TSelected& s) { s.Rectangle(); },
         {.Greyed = {CM_COPY_SECURITY, CM_PASTE_SECURITY, CM_MERGE_SECURITY}}},
        {"operator attribute without permissions",
         [](TSelected& s) { GiveOperatorAttribute(*s.Rectangle(), false); },
         {.Greyed = {CM_COPY_SECURITY, CM_MERGE_SECURITY}, .Enabled = {CM_PASTE_SECURITY}},
         {.CopiedPermissions = true}},
        {"permissions, none copied",
         [](TSelected& s) { GiveOperatorAttribute(*s.Rectangle(), true); },
         {.Greyed = {CM_PASTE_SECURITY, CM_MERGE_SECURITY}, .Enabled = {CM_COPY_SECURITY}}},
        {"permissions, some copied",
         [](TSelected& s) { GiveOperatorAttribute(*s.Rectangle(), true); },
         {.Enabled = {CM_COPY_SECURITY, CM_PASTE_SECURITY, CM_MERGE_SECURITY}},
         {.CopiedPermissions = true}},
        {"Bold and Italic label", [](TSelected& s) { s.Label(3); },
         {.Checked = {643, 644}, .Unchecked = {642, 645, 646}}},
        {"normal label", [](TSelected& s) { s.Label(0); }, {.Checked = {642}, .Unchecked = {643}}},
        {"TrueType label",
         [](TSelected& s) {
             // Label has already set a font kind, so the log font has to be set after it. The case
             // then expects the style items and the text size to be disabled without grey, instead
             // of checked or greyed.
             LOGFONTA font = {};
             s.Label()->GetTextPen()->SetLogFont(11, font);
         },
         {.Checked = {CM_CHOOSE_TRUE_TYPE_FONT},
          .DisabledOnly = {642, 643, 644, 645, 646, CM_TEXT_SIZE}}},
    };
    for (const TMenuCase& c : cases)
        ExpectContextMenu(c);
}

// With several graphics an item is checked when those that count agree: a Bold and an Italic label
// leave 642 to 644 unchecked, two Bold ones check 643. Pen styles are compared among the thin
// pens, so a line of width 4 with style 2 does not stop a line and a rectangle of width 1 from
// sharing item 413.
TEST(SelectionMenus, SeveralGraphicsContextMenu)
{
    // Merge is looser here than for one graphic: with a copied list, an operator attribute without
    // a list of its own is enough to enable it, while the same attribute on a single graphic
    // leaves it greyed.
    const TMenuCase cases[] = {
        {"Bold and Italic labels", [](TSelected& s) { s.Label(1), s.Label(2); },
         {.Unchecked = {642, 643, 644}}},
        {"two Bold labels", [](TSelected& s) { s.Label(1), s.Label(1); },
         {.Checked = {643}, .Unchecked = {642, 644}}},
        {"rectangle and button",
         [](TSelected& s) { s.Rectangle(), s.Kind(TypeId::TButtonGraphic); },
         {.Greyed = {CM_GROUP}, .GreyedAt = {8, 9}}},
        {"two locked",
         [](TSelected& s) { s.Rectangle()->SetLocked(1), s.Rectangle()->SetLocked(1); },
         {.Greyed = {CM_LOCK_POSITION}, .Enabled = {CM_UNLOCK_POSITION}}},
        {"one locked, one free", [](TSelected& s) { s.Rectangle()->SetLocked(1), s.Rectangle(); },
         {.Enabled = {CM_LOCK_POSITION, CM_UNLOCK_POSITION}}},
        // The Fill submenu is "&Fill": its mark does not keep it from greying.
        {"lines alone", [](TSelected& s) { s.Line(), s.Line(); },
         {.GreyedAt = {9, 10}, .EnabledAt = {8}}},
        {"thin lines sharing Dot", [](TSelected& s) { s.Line(1, 3), s.Rectangle(1, 3), s.Line(4, 2); },
         {.Checked = {413}, .Unchecked = {411, 412}}},
        {"thick lines", [](TSelected& s) { s.Line(2), s.Line(3); }, {.Greyed = Range(411, 416)}},
        {"mixed brushes", [](TSelected& s) { s.Rectangle(1, 1, 3), s.Rectangle(1, 1, 4); },
         {.Unchecked = Range(431, 445)}},
        {"one brush", [](TSelected& s) { s.Rectangle(1, 1, 9), s.Rectangle(1, 1, 9); },
         {.Checked = {440}}},
        {"combo box", [](TSelected& s) { s.Rectangle(), s.Kind(TypeId::TDACombo); },
         {.Greyed = {CM_PASTE_SECURITY, CM_MERGE_SECURITY, CM_COPY_DYNAMIC_ATTRIBUTES,
                     CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING, CM_GROW_TO_LARGEST_HEIGHT}},
         {.CopiedPermissions = true}},
        {"operator attributes",
         [](TSelected& s) { GiveOperatorAttribute(*s.Rectangle(), false), s.Rectangle(); },
         {.Greyed = {CM_COPY_SECURITY}, .Enabled = {CM_PASTE_SECURITY, CM_MERGE_SECURITY}},
         {.CopiedPermissions = true}},
        {"trend and label", [](TSelected& s) { s.Kind(TypeId::TTrend), s.Label(); },
         {.Greyed = {CM_FLIP_HORIZONTAL}, .GreyedAt = {7, 11}, .EnabledAt = {10}}},
    };
    for (const TMenuCase& c : cases)
        ExpectContextMenu(c);
}

// The menu bar after the format items were enabled and fitted to the case's
// selection; Edit Text starts greyed, as the frame's pass leaves it.
void ExpectMenuBar(const TMenuCase& c)
{
    SCOPED_TRACE(c.Name);
    TSelected selected;
    c.Select(selected);
    const LoadedMenu bar(MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    // Starting from grey makes the button case meaningful: CM_EDIT_TEXT can be enabled at the end
    // because the update enabled it, and not because the resource was loaded that way.
    EnableMenuItem(bar.Menu, CM_EDIT_TEXT, MF_BYCOMMAND | MF_GRAYED);
    // This has to come before the update. The other way round it would enable format items again
    // that the selection had just greyed, such as CM_LINE_COLOR for a label.
    EnableFormatMenus(bar.Menu);
    UpdateMenusForSelection(bar.Menu, selected.Facts(), c.Context);
    ExpectMenu(bar.Menu, c.Expected);
}

// Every item of the menu bar's menu at a place.
std::vector<int> MenuItems(int menu)
{
    const LoadedMenu bar(MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    std::vector<int> commands;
    // A place without a submenu gives a null handle, for which GetMenuItemCount answers -1; the
    // loop does not run and the result is empty.
    const HMENU sub = GetSubMenu(bar.Menu, menu);
    // Separators answer 0 and items that open a submenu answer -1. Neither is a command, so both
    // are left out, and the commands inside such a submenu are not collected.
    for (int position = 0; position < GetMenuItemCount(sub); ++position)
        if (const UINT id = GetMenuItemID(sub, position); id != 0 && id != UINT(-1))
            commands.push_back(int(id));
    return commands;
}

TEST(SelectionMenus, MenuBarForTheSelection)
{
    // The items at places 3 and 4 are read from the resource instead of listed, so an item added
    // to either menu is covered by the button case, which expects them all greyed.
    std::vector<int> styleAndText = MenuItems(3);
    for (const int id : MenuItems(4))
        styleAndText.push_back(id);
    // With nothing selected Paste stays enabled once a list was copied, since a paste can also go
    // to graphics that are not chosen. A SuperTrend greys CM_COPY_TO_FILE alone or among others.
    // The rectangle has pen style 5 and brush style 13, hence the marks at 415 and 441.
    const TMenuCase cases[] = {
        {"nothing", [](TSelected&) {},
         {.Greyed = {CM_LOCK_POSITION, CM_UNLOCK_POSITION, CM_SAVE_METAFILE_AS, CM_COPY_SECURITY},
          .Enabled = {CM_PASTE_SECURITY}},
         {.CopiedPermissions = true}},
        {"one button", [](TSelected& s) { s.Kind(TypeId::TButtonGraphic); },
         {.Greyed = styleAndText, .Enabled = {CM_EDIT_TEXT}}},
        {"one SuperTrend", [](TSelected& s) { s.Kind(TypeId::TSuperTrend); },
         {.Greyed = {CM_COPY_TO_FILE}}},
        {"a SuperTrend among others", [](TSelected& s) { s.Rectangle(), s.Kind(TypeId::TSuperTrend); },
         {.Greyed = {CM_COPY_TO_FILE}}},
        {"a rectangle", [](TSelected& s) { s.Rectangle(1, 5, 13); },
         {.Greyed = {CM_TEXT_COLOR, CM_SAVE_METAFILE_AS}, .Enabled = {CM_LINE_COLOR, CM_COPY_TO_FILE},
          .Checked = {415, 441}, .Unchecked = {411, 431}}},
        {"a metafile", [](TSelected& s) { s.Kind(TypeId::TMetafile); },
         {.Enabled = {CM_SAVE_METAFILE_AS}}},
        {"a Bold label", [](TSelected& s) { s.Label(1); },
         {.Greyed = {CM_LINE_COLOR, CM_FILL_COLOR}, .Enabled = {CM_TEXT_COLOR},
          .Checked = {643}, .Unchecked = {642}}},
        {"lines sharing a style", [](TSelected& s) { s.Line(1, 4), s.Line(1, 4); },
         {.Greyed = {CM_FILL_COLOR, CM_TEXT_COLOR}, .Checked = {414}}},
        {"a button among others", [](TSelected& s) { s.Label(), s.Kind(TypeId::TButtonGraphic); },
         {.Greyed = {CM_GROUP, CM_TEXT_COLOR, CM_LINE_COLOR}}},
        {"empty clipboard", [](TSelected&) {}, {.Greyed = {CM_PASTE}},
         {.ClipboardHasData = false}},
    };
    for (const TMenuCase& c : cases)
        ExpectMenuBar(c);
}

TEST(SelectionMenus, WalkersFindPermissionLists)
{
    TSelected selected;
    TGraphic* plain = selected.Rectangle();
    TGraphic* operated = selected.Rectangle();
    GiveOperatorAttribute(*operated, false);
    TGraphic* permitted = selected.Rectangle();
    GiveOperatorAttribute(*permitted, true);

    // The pointer starts as a value that is not null and is never followed, so the null found
    // after the first search shows that a failed search clears it.
    TDynamicAttr* found = reinterpret_cast<TDynamicAttr*>(1);
    EXPECT_FALSE(FindAttributeWithPermissions(plain, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(FindAttributeWithPermissions(operated, &found));
    EXPECT_TRUE(FindAttributeWithPermissions(permitted, &found));
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->FindPermissions(), nullptr);
    // The search goes in selection order: the plain rectangle is passed over, and the second one
    // is found before the third, which has an operator attribute too. No permission list is needed
    // for this test.
    EXPECT_EQ(selected.Selection.FirstThat(HasOperatorAttributesTest, nullptr), operated);
}

// ------------------------------------------------------ the right click

// What a shown context menu offered: its texts and its items' check marks.
struct TShownMenu {
    std::vector<std::string> Texts;
    // Holds the commands the menu offered. Reading another id with [] adds it as unchecked, so a
    // false does not prove that the item was there.
    std::map<int, bool> Checked;
};

// The context menus the action shows, each closed once it is up.
std::vector<TShownMenu> MenusShownBy(const std::function<void()>& action)
{
    std::vector<TShownMenu> shown;
    // The watch has to exist before the action runs, because a menu is up just while the action is
    // under way. The callback copies texts and marks at that moment; the menu's handle is not kept
    // for later.
    const testing_support::TShownMenus watch([&shown](HMENU menu) {
        TShownMenu entry = {TextsOf(menu), {}};
        for (const int id : CommandsOf(menu))
            entry.Checked[id] = Checked(menu, id);
        shown.push_back(entry);
    });
    action();
    return shown;
}

class ContextMenuTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the window is made with its help.
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
    }
    void TearDown() override
    {
        // Kept owns the graphics until the fixture itself goes, which is after the window.
        // Emptying the selection first lets the window be destroyed without pointers to graphics
        // it does not own.
        Window->GetSelection()->ForgetAll();
        Window.reset();
    }

    // The selection becomes the graphics, which the test keeps.
    void Select(std::initializer_list<TGraphic*> graphics)
    {
        Window->GetSelection()->ForgetAll();
        for (TGraphic* graphic : graphics) {
            // Pass each graphic once in a test: a second Select with the same pointer would give
            // it two owners. Graphics of an earlier Select stay alive in Kept, and none is added
            // to the window's contents.
            Kept.emplace_back(graphic);
            Window->GetSelection()->Add(graphic);
        }
    }

    // A right click with the keys; the menus it showed.
    std::vector<TShownMenu> RightClick(UINT keys = MK_RBUTTON)
    {
        // SendMessage returns after the window has handled the click, so a menu shown by the
        // handler falls within the action. The keys travel in the message itself; no real key or
        // button has to be down.
        return MenusShownBy([&] {
            SendMessageA(Window->GetHandle(), WM_RBUTTONDOWN, keys, MAKELPARAM(30, 20));
        });
    }

    std::unique_ptr<TConDrawWindow> Window;
    std::vector<std::unique_ptr<TGraphic>> Kept;
};

TEST_F(ContextMenuTest, ARightClickShowsTheMenuOfTheSelection)
{
    // The list holds functions that make a graphic, not graphics, because Select takes ownership
    // of what it is given and each round needs a new one.
    std::vector<std::pair<std::function<TGraphic*()>, const char*>> kinds = {
        {[] { return new TMMILabel(0, 0, L"Text", 0); }, "PopupMenu1Label"},
        {[] { return new TPicture(1); }, "PopupMenu1Group"},
    };
    for (const TKindMenu& kind : KindMenus)
        kinds.emplace_back([type = kind.Type] { return new TKindGraphic(type); }, kind.Menu);
    for (const auto& [make, name] : kinds) {
        SCOPED_TRACE(name);
        Select({make()});
        const auto shown = RightClick();
        // An ASSERT, because the next lines read shown[0], which does not exist when no menu came
        // up.
        ASSERT_EQ(shown.size(), 1u);
        const LoadedMenu expected(name);
        EXPECT_EQ(shown[0].Texts, TextsOf(expected.Popup()));
    }

    Select({});
    auto shown = RightClick();
    ASSERT_EQ(shown.size(), 1u);
    // The temporary LoadedMenu lives until the end of the whole statement, so its popup still
    // exists while TextsOf reads it.
    EXPECT_EQ(shown[0].Texts, TextsOf(LoadedMenu("PopupMenu0").Popup()));

    // With pen style 2 on the rectangle the pair cannot share style 1, so item 411 has to be
    // unchecked in the menu that comes up.
    auto* dashed = new TRectangle(0, 0, 20, 10, 0);
    dashed->GetPen()->SetStyle(2);
    Select({dashed, new TLine(0, 0, 5, 5, 0)});
    shown = RightClick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Texts, TextsOf(LoadedMenu("PopupMenu2").Popup()));
    EXPECT_FALSE(shown[0].Checked[411]) << "the menu shown was fitted to the selection";
    EXPECT_EQ(Frame.AttributeViewerCommands, 0);
}

// A right click on a push button's own window reaches the draw window as a
// right click there: the button's menu, as over the window itself.
TEST_F(ContextMenuTest, ARightClickOnAPushButtonShowsTheWindowsMenu)
{
    auto* button = new TButtonGraphic(Window.get(), 10, 10, 90, 40, 1);
    Select({button});
    // The graphic alone has no window to click on; this call makes the control whose handle is
    // fetched next.
    CreateChildWindows(button, *Window, true);
    const HWND control = button->GetControlHandle();
    ASSERT_NE(control, nullptr);

    const auto shown = MenusShownBy([&] {
        SendMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        // The button posts the click to its draw window.
        MSG message;
        // The posted click has to be dispatched inside the action, while the menus are still
        // watched. The filter takes right button presses for the draw window alone, so other
        // waiting messages stay in the queue.
        while (PeekMessageA(&message, Window->GetHandle(), WM_RBUTTONDOWN, WM_RBUTTONDOWN,
                            PM_REMOVE))
            DispatchMessageA(&message);
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Texts, TextsOf(LoadedMenu("POPUPMENUBUTTON").Popup()));
}

TEST_F(ContextMenuTest, CtrlRightClickOnASelectionViewsItsAttributes)
{
    Select({new TRectangle(0, 0, 20, 10, 0)});
    EXPECT_TRUE(RightClick(MK_RBUTTON | MK_CONTROL).empty());
    EXPECT_EQ(Frame.AttributeViewerCommands, 1);

    Select({});
    // Ctrl changes the click just when something is selected. The count of viewer commands
    // therefore stays at 1 from the click before.
    EXPECT_EQ(RightClick(MK_RBUTTON | MK_CONTROL).size(), 1u) << "nothing to view: the menu";
    EXPECT_EQ(Frame.AttributeViewerCommands, 1);
}

TEST_F(ContextMenuTest, ARightClickWhileTheLeftButtonIsDownShowsNothing)
{
    Select({new TRectangle(0, 0, 20, 10, 0)});
    EXPECT_TRUE(RightClick(MK_RBUTTON | MK_LBUTTON).empty());
    // The left button outranks Ctrl: neither the menu nor the attribute viewer comes up, although
    // the selection would allow both.
    EXPECT_TRUE(RightClick(MK_RBUTTON | MK_LBUTTON | MK_CONTROL).empty());
    EXPECT_EQ(Frame.AttributeViewerCommands, 0);
    EXPECT_EQ(Frame.Activated.back(), Window->GetWindowId()) << "the window was made active";
}

TEST_F(ContextMenuTest, APressEnablesTheFormatMenusOfTheFramesBar)
{
    const HMENU bar = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    SetMenu(Frame.GetHandle(), bar);
    // Two items are greyed by hand, a colour command and the pen style item 412, so that finding
    // them enabled afterwards is the work of the press.
    EnableMenuItem(bar, CM_LINE_COLOR, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(bar, 412, MF_BYCOMMAND | MF_GRAYED);
    TMMIPoint at(300, 200);
    Window->OnMouseDown(&at, MK_LBUTTON);
    Window->OnMouseUp(&at, 0);
    EXPECT_FALSE(Greyed(bar, CM_LINE_COLOR));
    EXPECT_FALSE(Greyed(bar, 412));
    // The bar is taken off the frame before it is destroyed, or the frame would keep a dead
    // handle. The checks above are EXPECTs, so this cleanup is reached even when one fails.
    SetMenu(Frame.GetHandle(), nullptr);
    DestroyMenu(bar);
}

} // namespace
