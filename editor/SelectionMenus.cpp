/*
 * Greys, enables and checks the editor's menu items according to the selected graphics.
 * GatherSelectionFacts folds the members into one TSelectionFacts; ContextMenuName picks a menu
 * resource from it, AdjustContextMenu sets that menu up, and UpdateMenusForSelection does the same
 * for the menu bar. Many rules only grey items, and EnableFormatMenus gives those of the format
 * menus back. Order counts within the rules, because a later call on the same item overrides an
 * earlier one. Several items are reached by position, so the constants must follow the menus'
 * layout.
 */
#include "editor/SelectionMenus.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/IsOneOf.h"
#include "editor/FormatMenuIds.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "resources/TypeIds.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace selection_menus {
namespace {

bool IsOneOf(const TGraphic* graphic, std::initializer_list<int> types)
{
    // The leading colons are needed: this function hides the global one of the same name, and the
    // call would otherwise find only the version that takes a graphic.
    return ::IsOneOf(graphic->IsA(), types);
}

// The kinds the facts and rules name.
constexpr std::initializer_list<int> Unflippable = {
    TypeId::TTrend, TypeId::TSuperTrend, TypeId::TAlarm,    TypeId::TButtonGraphic,
    TypeId::TDACombo, TypeId::TDAPIDButton, TypeId::TXYPlot, TypeId::TTable,
    TypeId::TGIF,     TypeId::TURLControl};
// These kinds set NoMirror without setting Unflippable. In the menu for several graphics they grey
// the two flip commands, while the entry found by the text "Flip" is left alone.
constexpr std::initializer_list<int> Unmirrorable = {TypeId::TMMILabel, TypeId::TMetafile,
                                                     TypeId::TJpeg, TypeId::TMMIBitmap,
                                                     TypeId::TPNG};
// The Unflippable kinds without TGIF: a GIF blocks flipping but not sizing.
constexpr std::initializer_list<int> Unsizable = {
    TypeId::TTrend,   TypeId::TSuperTrend,  TypeId::TAlarm, TypeId::TButtonGraphic,
    TypeId::TXYPlot,  TypeId::TTable,       TypeId::TDACombo, TypeId::TDAPIDButton,
    TypeId::TURLControl};
// The combo box is not listed here and has a fact of its own, Combo. A rule meant for both has to
// test both.
constexpr std::initializer_list<int> Controls = {TypeId::TButtonGraphic, TypeId::TDAPIDButton,
                                                 TypeId::TURLControl};
// Shares no kind with OpenLines. Either list sets the Lines fact, and this one sets Filled as
// well.
constexpr std::initializer_list<int> FilledShapes = {TypeId::TRoundRect, TypeId::TRectangle,
                                                     TypeId::TPolygon, TypeId::TEllipse};
constexpr std::initializer_list<int> OpenLines = {TypeId::TLine, TypeId::TBezier,
                                                  TypeId::TPolyline};
// Graphics whose pen does not count for the line-style items.
constexpr std::initializer_list<int> PenIgnored = {TypeId::TMMILabel, TypeId::TMMIBitmap,
                                                   TypeId::TTrend,    TypeId::TSuperTrend,
                                                   TypeId::TAlarm,    TypeId::TXYPlot,
                                                   TypeId::TTable};
constexpr std::initializer_list<int> NotCopyableToFile = {
    TypeId::TSuperTrend, TypeId::TAlarm,       TypeId::TButtonGraphic, TypeId::TTable,
    TypeId::TDACombo,    TypeId::TDAPIDButton, TypeId::TURLControl};
constexpr std::initializer_list<int> PointEditable = {TypeId::TPolyline, TypeId::TPolygon,
                                                      TypeId::TBezier};
// Single graphics whose Style and Text menus are all greyed.
constexpr std::initializer_list<int> WithoutFormat = {TypeId::TTrend,   TypeId::TSuperTrend,
                                                      TypeId::TAlarm,   TypeId::TPicture,
                                                      TypeId::TXYPlot,  TypeId::TTable,
                                                      TypeId::TGIF};
constexpr std::initializer_list<int> FixedInZOrder = {TypeId::TAlarm, TypeId::TTable,
                                                      TypeId::TDAPIDButton, TypeId::TButtonGraphic,
                                                      TypeId::TDACombo, TypeId::TURLControl};

// The menu bar's menus and the places in them the rules name.
constexpr int EditMenu = 1;
// Positions count from 0 and include separators, so an item inserted into a menu shifts every
// constant for the places after it.
constexpr int StyleMenu = 3;
constexpr int TextMenu = 4;
constexpr int EditZOrder = 11;
constexpr int EditAlign = 12;
constexpr int EditSize = 13;
constexpr int EditFlipRotate = 14;
constexpr int EditPasteAttributes = 25;
constexpr int EditSecurity = 34;
// "PopupMenu1": the point, line and fill items; "PopupMenu2": the line,
// fill and text submenus.
constexpr int SingleFirstShapeItem = 8;
constexpr int SingleLastShapeItem = 12;
// Lies inside the range 8 to 12 above, so greying that range for a bitmap covers the fill entry
// too.
constexpr int SingleFillMenu = 11;
constexpr int MultipleLineMenu = 8;
constexpr int MultipleFillMenu = 9;
constexpr int MultipleTextMenu = 10;

int PenWidth(const TGraphic* graphic)
{
    // No pen counts as width 0, which the tests for a width of at most 1 take as a thin pen.
    return graphic->GetPen() != nullptr ? graphic->GetPen()->GetWidth() : 0;
}

int PenStyle(const TGraphic* graphic)
{
    return graphic->GetPen() != nullptr ? graphic->GetPen()->GetStyle() : 0;
}

int PenBackground(const TGraphic* graphic)
{
    return graphic->GetPen() != nullptr ? graphic->GetPen()->GetTransparency() : 0;
}

int BrushStyle(const TGraphic* graphic)
{
    return graphic->GetBrush() != nullptr ? graphic->GetBrush()->GetStyle() : 0;
}

// The items of one menu and its submenus, set by command or by position.
class TItems {
  public:
    // The handle is borrowed and not destroyed here, so copies and the results of Sub are cheap
    // and last as long as the menu does.
    explicit TItems(HMENU menu) : Menu(menu) {}

    void Enable(int id, bool enabled) const
    {
        // A lookup by command also searches the submenus, so an object made from the menu bar
        // reaches an item at any depth. The lookups by position below see this menu's own entries
        // only.
        EnableMenuItem(Menu, UINT(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
    void EnableRange(int first, int last, bool enabled) const
    {
        for (int id = first; id <= last; ++id)
            Enable(id, enabled);
    }
    // Disabled, and not grey.
    void DisableRange(int first, int last) const
    {
        for (int id = first; id <= last; ++id)
            EnableMenuItem(Menu, UINT(id), MF_BYCOMMAND | MF_DISABLED);
    }
    void EnableAt(int position, bool enabled) const
    {
        EnableMenuItem(Menu, UINT(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    }
    void EnableAtRange(int first, int last, bool enabled) const
    {
        for (int position = first; position <= last; ++position)
            EnableAt(position, enabled);
    }
    // Nine items give the range 0 to 8. An empty menu gives 0 to -1 and a failed count of -1 gives
    // 0 to -2, so in both cases the loop does not run.
    void EnableAll(bool enabled) const { EnableAtRange(0, GetMenuItemCount(Menu) - 1, enabled); }
    void Check(int id) const
    {
        // An id of 0 checks nothing, so callers can pass on a looked-up command without testing
        // it.
        if (id != 0)
            CheckMenuItem(Menu, UINT(id), MF_BYCOMMAND | MF_CHECKED);
    }
    void UncheckRange(int first, int last) const
    {
        for (int id = first; id <= last; ++id)
            CheckMenuItem(Menu, UINT(id), MF_BYCOMMAND | MF_UNCHECKED);
    }
    // The first item whose text contains the part; -1 for none.
    int PositionOfText(const char* part) const
    {
        // The comparison respects case and sees the mnemonic marks: "Flip" is found in "&Flip" but
        // not in "F&lip". That is why one caller writes "Z-&Order" with its mark.
        for (int position = 0; position < GetMenuItemCount(Menu); ++position)
            if (TextAt(position).find(part) != std::string::npos)
                return position;
        return -1;
    }
    std::string TextAt(int position) const
    {
        // Starts out empty, so a position that does not exist reads as an empty text. A longer
        // text is cut to 127 characters.
        char text[128] = "";
        GetMenuStringA(Menu, UINT(position), text, sizeof text, MF_BYPOSITION);
        return text;
    }
    // The submenu at a place of this menu.
    TItems Sub(int position) const { return TItems(GetSubMenu(Menu, position)); }

  private:
    HMENU Menu;
};

// The text without its mnemonic marks, in upper case.
std::string Plain(const std::string& text)
{
    std::string plain;
    // "&Fill" becomes "FILL". The cast keeps characters above 127 from reaching toupper as
    // negative numbers, for which it is undefined.
    for (const char c : text)
        if (c != '&')
            plain += char(std::toupper(static_cast<unsigned char>(c)));
    return plain;
}

void CheckLineStyle(const TItems& items, int style)
{
    // Checking one item does not uncheck its neighbours, so the whole group is cleared first. The
    // same pattern is used for fill patterns and pen backgrounds.
    items.UncheckRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST);
    items.Check(format_menu::LineStyleCommand(style));
}

void CheckFillPattern(const TItems& items, int style)
{
    items.UncheckRange(CM_FILL_PATTERN_FIRST, CM_FILL_PATTERN_LAST);
    items.Check(format_menu::FillPatternCommand(style));
}

void CheckPenBackground(const TItems& items, int mode)
{
    items.UncheckRange(CM_PEN_OPAQUE, CM_PEN_TRANSPARENT);
    items.Check(format_menu::PenBackgroundCommand(mode));
}

// Each set bit of the text style checks its item.
void CheckStyleBits(const TItems& items, int bits)
{
    // Bits can combine: a style of 5 checks the items for 1 and 4. A style of 0 checks nothing, so
    // the Normal item is left to the caller.
    for (const int bit : {1, 2, 4, 8})
        if ((bits & bit) != 0)
            items.Check(format_menu::StyleBitCommand(bit));
}

// The text items unchecked, and the text-style items and the size disabled
// for a TrueType font.
void ResetTextItems(const TItems& items, bool trueType)
{
    // The ranges run over command ids, so the ids between the two ends must belong to the text
    // items. Renumbering them can make a range miss items or catch others.
    items.UncheckRange(CM_TEXT_NORMAL, CM_TEXT_TRANSPARENT);
    items.UncheckRange(CM_TEXT_FONT_FIRST, CM_CHOOSE_TRUE_TYPE_FONT);
    if (trueType) {
        items.DisableRange(CM_TEXT_NORMAL, CM_TEXT_STYLE_LAST);
        items.DisableRange(CM_TEXT_SIZE, CM_TEXT_SIZE);
    }
}

// One label's text items: its style, background mode and font kind.
void CheckLabelText(const TItems& items, const TGraphic& label)
{
    const TTextPen* pen = label.GetTextPen();
    // Runs before the test for a missing pen, so a label without one still loses the marks the
    // menu held.
    ResetTextItems(items, pen != nullptr && pen->UsesLogFont());
    if (pen == nullptr)
        return;
    if (pen->GetStyle() == 0)
        items.Check(CM_TEXT_NORMAL);
    CheckStyleBits(items, pen->GetStyle());
    items.Check(format_menu::TextBackgroundCommand(pen->GetTransparency()));
    items.Check(format_menu::FontCommand(pen->GetKind()));
}

// The labels of several graphics: what they all share is checked.
void CheckSharedText(const TItems& items, const TSelectionFacts& facts)
{
    // One TrueType label among several is enough to disable the style and size items for the whole
    // selection.
    ResetTextItems(items, facts.TrueTypeLabel);
    if (facts.LabelBackground.IsShared())
        items.Check(format_menu::TextBackgroundCommand(facts.LabelBackground.Get()));
    if (facts.LabelFont.IsShared())
        items.Check(format_menu::FontCommand(facts.LabelFont.Get()));
    if (facts.LabelStyle.IsShared())
        CheckStyleBits(items, facts.LabelStyle.Get());
}

// "PopupMenu1": one graphic of a kind without a menu of its own.
void AdjustSingleShapeMenu(const TItems& items, const TGraphic& graphic)
{
    const bool bitmap = graphic.IsA() == TypeId::TMMIBitmap;
    items.Enable(CM_EDIT_POINTS, IsOneOf(&graphic, PointEditable));
    // The limit matches GDI's CreatePen, which draws dashes and dots only up to a width of 1; a
    // thicker pen comes out solid.
    items.EnableRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST, PenWidth(&graphic) <= 1 && !bitmap);
    if (bitmap)
        items.EnableRange(CM_FLIP_HORIZONTAL, CM_FLIP_VERTICAL, false);
    if (IsOneOf(&graphic, OpenLines)) {
        items.Enable(CM_FILL_COLOR, false);
        items.EnableAt(SingleFillMenu, false);
        CheckLineStyle(items, PenStyle(&graphic));
    } else if (IsOneOf(&graphic, FilledShapes)) {
        // With a thicker pen no line style is checked, since the style items are greyed anyway.
        // The fill pattern below does not depend on the pen.
        if (PenWidth(&graphic) <= 1)
            CheckLineStyle(items, PenStyle(&graphic));
        CheckFillPattern(items, BrushStyle(&graphic));
    }
    if (bitmap)
        items.EnableAtRange(SingleFirstShapeItem, SingleLastShapeItem, false);
    // A table has no row in KindMenus and so arrives here with the general menu. Its unusable
    // entries are found by text, and one that is absent gives -1 and is passed over.
    if (graphic.IsA() == TypeId::TTable)
        for (const char* submenu : {"Flip", "Z-&Order"})
            if (const int position = items.PositionOfText(submenu); position >= 0)
                items.EnableAt(position, false);
}

// "PopupMenu2": several graphics.
void AdjustMultipleMenu(const TItems& items, const TSelectionFacts& facts,
                        const TMenuContext& context)
{
    if (facts.Unflippable)
        if (const int position = items.PositionOfText("Flip"); position >= 0)
            items.EnableAt(position, false);
    if (facts.Unsizable)
        if (const int position = items.PositionOfText("Size"); position >= 0)
            items.EnableAt(position, false);
    if (facts.Control)
        items.Enable(CM_GROUP, false);
    if (facts.NoMirror)
        items.EnableRange(CM_FLIP_HORIZONTAL, CM_FLIP_VERTICAL, false);
    // One control or combo box takes the line and fill submenus away from the whole selection,
    // even when it also holds lines.
    const bool controls = facts.Control || facts.Combo;
    if (!facts.Lines || controls)
        items.EnableAtRange(MultipleLineMenu, MultipleFillMenu, false);
    if (!facts.Text)
        items.EnableAt(MultipleTextMenu, false);
    if (facts.Lines && !facts.Thin)
        items.EnableRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST, false);
    // The item's mnemonic mark is not part of the name compared.
    if ((!facts.Filled || controls) && Plain(items.TextAt(MultipleFillMenu)) == "FILL")
        items.EnableAt(MultipleFillMenu, false);
    // The old marks are removed even when the thin pens differ, so a mixed selection shows no line
    // style at all.
    if (facts.Lines) {
        items.UncheckRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST);
        if (facts.ThinLineStyle.IsShared())
            items.Check(format_menu::LineStyleCommand(facts.ThinLineStyle.Get()));
    }
    if (facts.Filled) {
        items.UncheckRange(CM_FILL_PATTERN_FIRST, CM_FILL_PATTERN_LAST);
        items.UncheckRange(CM_PEN_OPAQUE, CM_PEN_TRANSPARENT);
        if (facts.FillStyle.IsShared()) {
            items.Check(format_menu::FillPatternCommand(facts.FillStyle.Get()));
            if (facts.ThinFillBackground.IsShared())
                items.Check(format_menu::PenBackgroundCommand(facts.ThinFillBackground.Get()));
        }
    }
    if (facts.Text)
        CheckSharedText(items, facts);
    // With two of five graphics locked, neither fact holds and both commands are on. With all five
    // locked, only Unlock stays on.
    items.Enable(CM_LOCK_POSITION, !facts.AllLocked);
    items.Enable(CM_UNLOCK_POSITION, !facts.NoneLocked);
    items.Enable(CM_COPY_SECURITY, false);
    items.Enable(CM_PASTE_SECURITY, facts.OperatorAttributes && context.CopiedPermissions);
    items.Enable(CM_MERGE_SECURITY, facts.OperatorAttributes && context.CopiedPermissions);
    // Must follow the permission rules above: it takes back Paste and Merge, which they may just
    // have enabled.
    if (facts.Combo) {
        items.Enable(CM_PASTE_SECURITY, false);
        items.Enable(CM_MERGE_SECURITY, false);
        items.EnableRange(CM_COPY_DYNAMIC_ATTRIBUTES, CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES,
                          false);
        items.Enable(CM_GROW_TO_LARGEST_HEIGHT, false);
    }
}

// The lock and permission items of any single graphic.
void AdjustSingleCommon(const TItems& items, const TSelectionFacts& facts,
                        const TMenuContext& context)
{
    // With a single graphic both facts come from the same lock state, so the two commands come out
    // opposite.
    items.Enable(CM_LOCK_POSITION, facts.NoneLocked);
    items.Enable(CM_UNLOCK_POSITION, facts.AllLocked);
    if (facts.PermissionAttribute) {
        items.Enable(CM_COPY_SECURITY, true);
        items.Enable(CM_PASTE_SECURITY, context.CopiedPermissions);
        items.Enable(CM_MERGE_SECURITY, context.CopiedPermissions);
    } else {
        items.Enable(CM_COPY_SECURITY, false);
        items.Enable(CM_MERGE_SECURITY, false);
        items.Enable(CM_PASTE_SECURITY, facts.OperatorAttributes);
    }
}

// The menu bar for one graphic.
void UpdateBarForSingle(HMENU menuBar, const TSelectionFacts& facts, const TMenuContext& context)
{
    const TItems bar(menuBar);
    const TItems edit = bar.Sub(EditMenu);
    const TItems style = bar.Sub(StyleMenu);
    const TItems text = bar.Sub(TextMenu);
    const TGraphic& graphic = *facts.Single;

    // Both places are greyed for one graphic. For several, aligning is left alone and sizing goes
    // only when a member is Unsizable.
    edit.EnableAtRange(EditAlign, EditSize, false);
    if (graphic.HasOperatorAttributes() != 0) {
        edit.EnableAt(EditSecurity, true);
        bar.Enable(CM_COPY_SECURITY, true);
        bar.Enable(CM_PASTE_SECURITY, context.CopiedPermissions);
        bar.Enable(CM_MERGE_SECURITY, context.CopiedPermissions);
    }
    // This does not end the function: the later rules still run for a control, and a button gets
    // one command back further down.
    if (IsOneOf(&graphic, Controls) || graphic.IsA() == TypeId::TDACombo) {
        style.EnableAll(false);
        text.EnableAll(false);
    }
    if (graphic.IsA() == TypeId::TMetafile)
        bar.Enable(CM_SAVE_METAFILE_AS, true);
    edit.EnableAt(EditFlipRotate, !IsOneOf(&graphic, Unflippable));

    if (graphic.IsA() == TypeId::TMMILabel) {
        style.EnableAll(false);
        CheckLabelText(bar, graphic);
    } else if (IsOneOf(&graphic, WithoutFormat)) {
        style.EnableAll(false);
        text.EnableAll(false);
    } else {
        const bool bitmap = graphic.IsA() == TypeId::TMMIBitmap;
        const bool thin = PenWidth(&graphic) <= 1;
        // For a bitmap, these three and the range 0 to 5 greyed below leave position 6 as the only
        // one of 0 to 8 not greyed here.
        if (!thin || bitmap)
            for (const int position : {2, 7, 8})
                style.EnableAt(position, false);
        if (IsOneOf(&graphic, OpenLines)) {
            // The same two places are greyed for several graphics when none of them is a filled
            // shape.
            style.EnableAtRange(4, 5, false);
            text.EnableAll(false);
            CheckLineStyle(bar, PenStyle(&graphic));
            CheckPenBackground(bar, PenBackground(&graphic));
        } else if (IsOneOf(&graphic, FilledShapes)) {
            text.EnableAll(false);
            if (thin) {
                CheckLineStyle(bar, PenStyle(&graphic));
                CheckPenBackground(bar, PenBackground(&graphic));
            }
            CheckFillPattern(bar, BrushStyle(&graphic));
        } else if (graphic.IsA() == TypeId::TButtonGraphic) {
            // Comes after both menus were greyed for controls, so that this command ends up
            // enabled.
            bar.Enable(CM_EDIT_TEXT, true);
        } else if (bitmap) {
            text.EnableAll(false);
            style.EnableAtRange(0, 5, false);
        }
    }
    bar.Enable(CM_LOCK_POSITION, facts.NoneLocked);
    bar.Enable(CM_UNLOCK_POSITION, facts.AllLocked);
    if (IsOneOf(&graphic, FixedInZOrder))
        edit.EnableAt(EditZOrder, false);
}

// The menu bar for several graphics.
void UpdateBarForMultiple(HMENU menuBar, const TSelectionFacts& facts,
                          const TMenuContext& context)
{
    const TItems bar(menuBar);
    const TItems edit = bar.Sub(EditMenu);
    const TItems style = bar.Sub(StyleMenu);
    const TItems text = bar.Sub(TextMenu);

    // Copying stays off in both branches when several graphics are selected; pasting and merging
    // also need a copied list.
    if (facts.PermissionAttribute) {
        edit.EnableAt(EditSecurity, context.CopiedPermissions);
        bar.Enable(CM_PASTE_SECURITY, context.CopiedPermissions);
        bar.Enable(CM_MERGE_SECURITY, context.CopiedPermissions);
        bar.Enable(CM_COPY_SECURITY, false);
    } else {
        bar.EnableRange(CM_COPY_SECURITY, CM_PASTE_SECURITY, false);
        bar.Enable(CM_MERGE_SECURITY, false);
    }
    if (facts.Unsizable)
        edit.EnableAt(EditSize, false);
    if (facts.Control) {
        bar.Enable(CM_GROUP, false);
        edit.EnableAt(EditFlipRotate, false);
        style.EnableAll(false);
        text.EnableAll(false);
    }
    if (facts.Unflippable)
        edit.EnableAt(EditFlipRotate, false);
    if (!facts.Lines)
        style.EnableAtRange(0, 8, false);
    if (!facts.Text)
        text.EnableAll(false);
    // A line and a rectangle, both with pens of width 3, set Lines and Filled but not Thin: places
    // 2, 7 and 8 are greyed, while 4 and 5 stay as they were.
    if (facts.Lines && !facts.Thin)
        for (const int position : {2, 7, 8})
            style.EnableAt(position, false);
    if (!facts.Filled)
        style.EnableAtRange(4, 5, false);
    if (facts.Lines) {
        bar.UncheckRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST);
        bar.UncheckRange(CM_PEN_OPAQUE, CM_PEN_TRANSPARENT);
        if (facts.ThinLineStyle.IsShared())
            bar.Check(format_menu::LineStyleCommand(facts.ThinLineStyle.Get()));
        if (facts.ThinLineBackground.IsShared())
            bar.Check(format_menu::PenBackgroundCommand(facts.ThinLineBackground.Get()));
    }
    if (facts.Filled) {
        bar.UncheckRange(CM_FILL_PATTERN_FIRST, CM_FILL_PATTERN_LAST);
        if (facts.FillStyle.IsShared())
            bar.Check(format_menu::FillPatternCommand(facts.FillStyle.Get()));
    }
    if (facts.Text)
        CheckSharedText(bar, facts);
    bar.Enable(CM_LOCK_POSITION, !facts.AllLocked);
    bar.Enable(CM_UNLOCK_POSITION, !facts.NoneLocked);
}

// Notes what one member adds to the facts.
void AddToFacts(TSelectionFacts& facts, TGraphic* graphic)
{
    ++facts.Count;
    // Set by the first member and taken back by the second, so a non-null Single means exactly one
    // graphic. Null stands for none as well as for several, and Count tells these apart.
    facts.Single = facts.Count == 1 ? graphic : nullptr;
    const bool unflippable = IsOneOf(graphic, Unflippable);
    facts.Unflippable |= unflippable;
    facts.NoMirror |= unflippable || IsOneOf(graphic, Unmirrorable);
    facts.Unsizable |= IsOneOf(graphic, Unsizable);
    facts.Control |= IsOneOf(graphic, Controls);
    facts.Combo |= graphic->IsA() == TypeId::TDACombo;
    facts.NoCopyToFile |= IsOneOf(graphic, NotCopyableToFile);
    const bool locked = graphic->IsLocked() != 0;
    // One unlocked member clears this for good, just as one locked member clears NoneLocked. The
    // facts joined by OR work the other way: one member is enough to set them.
    facts.AllLocked &= locked;
    facts.NoneLocked &= !locked;

    const bool thin = PenWidth(graphic) <= 1;
    // One thin pen is enough: widths 3 and 1 together leave the line-style items available. The
    // ignored kinds cannot set this, whatever their pen.
    facts.Thin |= thin && !IsOneOf(graphic, PenIgnored);
    const bool filled = IsOneOf(graphic, FilledShapes);
    if (filled || IsOneOf(graphic, OpenLines)) {
        facts.Lines = true;
        // Thick pens stay out of the shared values. Two thin lines of style 0 and a thick one of
        // style 2 still share style 0.
        if (thin) {
            facts.ThinLineStyle.Add(PenStyle(graphic));
            facts.ThinLineBackground.Add(PenBackground(graphic));
        }
    }
    if (filled) {
        facts.Filled = true;
        facts.FillStyle.Add(BrushStyle(graphic));
        if (thin)
            facts.ThinFillBackground.Add(PenBackground(graphic));
    }
    if (graphic->IsA() == TypeId::TMMILabel) {
        facts.Text = true;
        // A label without a text pen still counts as Text, but adds nothing to the shared values.
        if (const TTextPen* pen = graphic->GetTextPen()) {
            facts.TrueTypeLabel |= pen->UsesLogFont();
            facts.LabelBackground.Add(pen->GetTransparency());
            facts.LabelFont.Add(pen->GetKind());
            facts.LabelStyle.Add(pen->GetStyle());
        }
    }
    if (HasOperatorAttributesTest(graphic, nullptr)) {
        facts.OperatorAttributes = true;
        // Needed only as the place the search writes to; what is kept is whether it found an
        // attribute.
        TDynamicAttr* found = nullptr;
        facts.PermissionAttribute |= FindAttributeWithPermissions(graphic, &found);
    }
}

// The context menu of a single graphic by its kind, in the order tested.
struct TKindMenu {
    int Type;
    const char* Name;
};
// The types are distinct, so the order does not affect the result. A kind without a row, such as a
// line, a bitmap or a table, gets SingleShapeMenu.
constexpr TKindMenu KindMenus[] = {
    {TypeId::TURLControl, "POPUPMENUURL"},      {TypeId::TButtonGraphic, "POPUPMENUBUTTON"},
    {TypeId::TDAPIDButton, "POPUPMENUPIDBUTTON"}, {TypeId::TDACombo, "POPUPMENUCOMBO"},
    {TypeId::TGIF, "POPUPMENUGIF"},             {TypeId::TMMILabel, "PopupMenu1Label"},
    {TypeId::TTrend, "PopupMenu1Trend"},        {TypeId::TSuperTrend, "PopupMenu1SuperTrend"},
    {TypeId::TAlarm, "PopupMenu1Alarm"},        {TypeId::TPicture, "PopupMenu1Group"},
    {TypeId::TMetafile, "PopupMenu1Metafile"},  {TypeId::TXYPlot, "POPUPMENU1XYPLOT"},
    {TypeId::TJpeg, "PopupMenu1Jpeg"},          {TypeId::TPNG, "PopupMenu1Jpeg"},
};
// AdjustContextMenu compares this pointer and not the characters, so ContextMenuName must return
// this constant itself and not another literal with the same text.
constexpr const char* SingleShapeMenu = "PopupMenu1";

} // namespace

TSelectionFacts GatherSelectionFacts(const TPicture& selection)
{
    TSelectionFacts facts;
    auto add = [&facts](TGraphic* member) { AddToFacts(facts, member); };
    VisitMembers(&selection, add);
    // AllLocked starts out true and is cleared by members, so an empty selection would otherwise
    // count as all locked.
    if (facts.Count == 0)
        facts.AllLocked = false;
    return facts;
}

const char* ContextMenuName(const TSelectionFacts& facts)
{
    if (facts.Count == 0)
        return "PopupMenu0";
    // Has to follow the test for an empty selection, where Single is null too.
    if (facts.Single == nullptr)
        return "PopupMenu2";
    for (const TKindMenu& kind : KindMenus)
        if (facts.Single->IsA() == kind.Type)
            return kind.Name;
    return SingleShapeMenu;
}

void AdjustContextMenu(HMENU menu, const TSelectionFacts& facts, const TMenuContext& context)
{
    const TItems items(menu);
    if (facts.Count == 0)
        return;
    if (facts.Single == nullptr) {
        AdjustMultipleMenu(items, facts, context);
        return;
    }
    if (facts.Single->IsA() == TypeId::TMMILabel)
        CheckLabelText(items, *facts.Single);
    else if (ContextMenuName(facts) == SingleShapeMenu)
        AdjustSingleShapeMenu(items, *facts.Single);
    // Runs for every single graphic after the rules of its kind, so the lock and permission items
    // are settled here whichever menu was loaded.
    AdjustSingleCommon(items, facts, context);
}

void EnableFormatMenus(HMENU menuBar)
{
    const TItems bar(menuBar);
    // A bar that lacks one of these menus is allowed: the place is skipped.
    for (const int menu : {EditMenu, StyleMenu, TextMenu})
        if (GetSubMenu(menuBar, menu) != nullptr)
            bar.Sub(menu).EnableAll(true);
    // Done by command, because EnableAll works on each menu's own entries and does not reach the
    // items inside their submenus.
    bar.EnableRange(CM_LINE_STYLE_FIRST, CM_LINE_STYLE_LAST, true);
    bar.EnableRange(CM_FILL_PATTERN_FIRST, CM_FILL_PATTERN_LAST, true);
}

void UpdateMenusForSelection(HMENU menuBar, const TSelectionFacts& facts,
                             const TMenuContext& context)
{
    const TItems bar(menuBar);
    // Greyed first for every selection; the rules for one graphic enable it again for a metafile,
    // so this has to come before them.
    bar.Enable(CM_SAVE_METAFILE_AS, false);
    if (!context.ClipboardHasData)
        bar.Enable(CM_PASTE, false);
    if (facts.Count == 0) {
        const TItems edit = bar.Sub(EditMenu);
        // Covers the places 11 to 14: order, align, size and flip.
        edit.EnableAtRange(EditZOrder, EditFlipRotate, false);
        edit.EnableAt(EditPasteAttributes, false);
        bar.EnableRange(CM_LOCK_POSITION, CM_UNLOCK_POSITION, false);
        edit.EnableAt(EditSecurity, context.CopiedPermissions);
        bar.Enable(CM_COPY_SECURITY, false);
        bar.Enable(CM_PASTE_SECURITY, context.CopiedPermissions);
        bar.Enable(CM_MERGE_SECURITY, context.CopiedPermissions);
    } else if (facts.Single != nullptr) {
        UpdateBarForSingle(menuBar, facts, context);
    } else {
        UpdateBarForMultiple(menuBar, facts, context);
    }
    // Applied after the branches, so that one member that cannot be copied to a file decides for
    // the whole selection.
    if (facts.NoCopyToFile)
        bar.Enable(CM_COPY_TO_FILE, false);
}

bool HasOperatorAttributesTest(TGraphic* graphic, void*)
{
    // The unused pointer gives this the same signature as FindAttributeWithPermissions, so either
    // can serve as a test on a graphic.
    return graphic->HasOperatorAttributes() != 0;
}

bool FindAttributeWithPermissions(TGraphic* graphic, void* user)
{
    auto* found = static_cast<TDynamicAttr**>(user);
    *found = nullptr;
    const TDynObjInterface* attributes = graphic->GetInterface();
    if (attributes == nullptr || graphic->HasOperatorAttributes() == 0)
        return false;
    const auto firstWithList = [](TDynamicAttr* attribute, void* result) {
        auto* first = static_cast<TDynamicAttr**>(result);
        // The walk goes on after a match, so the test for null keeps the first attribute from
        // being replaced by later ones. It relies on found having been cleared at the start.
        if (*first == nullptr && attribute->FindPermissions() != nullptr)
            *first = attribute;
    };
    // Operator attributes take precedence: the other objects are searched only when none of these
    // has a list.
    attributes->ForEachOperatorAttr(firstWithList, found);
    if (*found == nullptr)
        attributes->ForEachOtherObject(firstWithList, found);
    return *found != nullptr;
}

} // namespace selection_menus
