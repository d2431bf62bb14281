#pragma once
// The menus fitted to a draw window's selection: the context menu a right
// click shows, and the Edit, Style and Text menus of the main frame's menu
// bar. Both read the same facts of the selection, gathered in one scan, and
// check the radio items through the value maps of the Style and Text menus.
//
// Greyed items are disabled and grey; the text-style items of a TrueType
// label are disabled without grey. An item a menu lacks is left alone.

#include <windows.h>

class TDynamicAttr;
class TGraphic;
class TPicture;

namespace selection_menus {

// A value all graphics of a set share: none seen, one value, or mixed.
class TShared {
  public:
    void Add(int value)
    {
        if (Seen && value != Value)
            Mixed = true;
        Seen = true;
        Value = value;
    }
    bool IsShared() const { return Seen && !Mixed; }
    bool IsMixed() const { return Mixed; }
    int Get() const { return Value; }

  private:
    bool Seen = false;
    bool Mixed = false;
    int Value = 0;
};

// What the menus need to know of a selection, from one pass over its
// direct members.
struct TSelectionFacts {
    int Count = 0;
    // The graphic when exactly one is selected, else null.
    TGraphic* Single = nullptr;

    // A trend, SuperTrend, alarm, button, combo box, PID button, XY plot,
    // table, GIF or URL control.
    bool Unflippable = false;
    // An unflippable kind, or a label, metafile, JPEG, bitmap or PNG.
    bool NoMirror = false;
    // A trend, SuperTrend, alarm, button, XY plot, table, combo box, PID
    // button or URL control.
    bool Unsizable = false;
    // A button, PID button or URL control.
    bool Control = false;
    bool Combo = false;
    // A text label.
    bool Text = false;
    // A rounded rectangle, rectangle, polygon or ellipse.
    bool Filled = false;
    // A line, curve, polyline or one of the filled shapes.
    bool Lines = false;
    // A graphic other than a label, bitmap, trend, SuperTrend, alarm, XY
    // plot or table whose pen width is at most 1.
    bool Thin = false;
    // A SuperTrend, alarm, button, table, combo box, PID button or URL
    // control: none can be written to a symbol file.
    bool NoCopyToFile = false;
    bool AllLocked = true;
    bool NoneLocked = true;
    // A graphic with an operator-driven attribute, and one of those that
    // carries a permission list.
    bool OperatorAttributes = false;
    bool PermissionAttribute = false;

    // Pen style and pen background mode of the line-carrying graphics with
    // pen width at most 1; brush style of the filled shapes; pen background
    // mode of the filled shapes with pen width at most 1.
    TShared ThinLineStyle;
    TShared ThinLineBackground;
    TShared FillStyle;
    TShared ThinFillBackground;
    // The labels: whether any uses a TrueType font description, and their
    // background mode, font kind and style bits.
    bool TrueTypeLabel = false;
    TShared LabelBackground;
    TShared LabelFont;
    TShared LabelStyle;
};

// The facts of the group's direct members.
TSelectionFacts GatherSelectionFacts(const TPicture& selection);

// What the menus read beyond the selection.
struct TMenuContext {
    // The project's permission clipboard holds a list.
    bool CopiedPermissions = false;
    // The clipboard holds some format.
    bool ClipboardHasData = true;
};

// The context-menu resource for the selection: by the single graphic's
// kind, "PopupMenu2" for several and "PopupMenu0" for none.
const char* ContextMenuName(const TSelectionFacts& facts);
// Enables, greys and checks the context menu's items for the selection.
void AdjustContextMenu(HMENU menu, const TSelectionFacts& facts, const TMenuContext& context);

// Every item of the menu bar's Edit, Style and Text menus enabled by
// position, and the line styles and fill patterns by command.
void EnableFormatMenus(HMENU menuBar);
// The menu bar's items fitted to the selection.
void UpdateMenusForSelection(HMENU menuBar, const TSelectionFacts& facts,
                             const TMenuContext& context);

// Selection walkers. The graphic's HasOperatorAttributes.
bool HasOperatorAttributesTest(TGraphic* graphic, void* user);
// The first of the graphic's operator-driven attributes, then of its other
// dynamic objects, that carries a permission list, stored through user (a
// TDynamicAttr**; null when none); whether one was found. A graphic without
// operator-driven attributes gives null.
bool FindAttributeWithPermissions(TGraphic* graphic, void* user);

} // namespace selection_menus
