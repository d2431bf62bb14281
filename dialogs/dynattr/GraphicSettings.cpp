/*
 * Supplies the rules behind the graphic attribute dialogs as free functions that keep no state
 * between calls. Geometry makes a round trip: a line's corners are normalised, the fields are read
 * from the graphic, typed text is parsed with those fields as fallback, and the result returns as
 * two corner points, with the draw window refreshed if there is one. The hint makes a similar trip
 * through an escaped form. The rest reads the attributes, to find which kinds are blocked, or
 * spreads an edited permission list over them.
 */
#include "dialogs/dynattr/GraphicSettings.h"

#include "dialogs/security/SecurityDialog.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "foundation/WrapArithmetic.h"
#include "graphics/model/Graphic.h"
#include "owl/ComboBox.h"
#include "owl/InputDialog.h"
#include "resources/TypeIds.h"
#include "security/PermissionList.h"
#include "shapes/Chosen.h"
#include "shapes/Polymark.h"

#include <commctrl.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// FindBlockedKinds and GiveOperatorPermissions both rely on this test, so a further slider kind
// belongs here for the two to stay in agreement.
bool IsSlider(const TDynamicAttr& attr)
{
    return attr.GetKind() == HorizontalSliderKind || attr.GetKind() == VerticalSliderKind;
}

// Adds the kinds that an enabled attribute excludes; false for a missing or
// disabled one, which excludes nothing.
bool AddExcludedKinds(const TDynamicAttr* attr, TBlockedKinds& blocked)
{
    if (attr == nullptr || attr->IsEnabled() == 0)
        return false;
    // An enabled attribute of another class excludes nothing but still counts as enabled, so the
    // answer is true for it as well.
    if (const auto* graphicAttr = dynamic_cast<const TDynAttrGraphic*>(attr)) {
        // The attribute fills sets of its own, sized like the result. Uniting them afterwards
        // keeps the kinds that earlier attributes blocked, whatever the getters do to the set they
        // are given.
        TIndexBitSet engine(blocked.Engine.GetCount());
        TIndexBitSet operatorKinds(blocked.Operator.GetCount());
        graphicAttr->GetLinkedEngineKinds(engine);
        graphicAttr->GetLinkedOperatorKinds(operatorKinds);
        blocked.Engine.UnionWith(engine);
        blocked.Operator.UnionWith(operatorKinds);
    }
    return true;
}

bool IsLine(const TGraphic& graphic) { return graphic.IsA() == TypeId::TLine; }

} // namespace

// Selected by position rather than by text: the combo's text search matches
// prefixes.
void FillHotKeyCombo(owl::TComboBox& combo, int code)
{
    combo.ClearList();
    int selected = -1;
    for (const THotKeyEntry& key : HotKeyTable()) {
        const int index = combo.AddString(key.Name);
        // The code travels as item data, so ChosenHotKey can read it back from the selected
        // position without looking at the text.
        combo.SetItemData(index, key.Code);
        if (key.Code == code)
            selected = index;
    }
    combo.SetSelIndex(selected);
}

int ChosenHotKey(const owl::TComboBox& combo, int storedCode)
{
    const int index = combo.GetSelIndex();
    return index < 0 ? storedCode : static_cast<int>(combo.GetItemData(index));
}

TBlockedKinds FindBlockedKinds(const TDynObjInterface& attributes, const TIndexBitSet& engineKinds,
                               const TIndexBitSet& operatorKinds)
{
    TBlockedKinds blocked;
    // The result is ignored here because the two flags describe operator-driven attributes only.
    for (int kind = 0; kind < blocked.Engine.GetCount(); ++kind)
        if (engineKinds.IsSet(kind))
            AddExcludedKinds(attributes.GetEngineAttr(kind), blocked);
    for (int kind = 0; kind < blocked.Operator.GetCount(); ++kind) {
        if (!operatorKinds.IsSet(kind))
            continue;
        const TDynamicAttr* attr = attributes.GetOperatorAttr(kind, 0);
        if (AddExcludedKinds(attr, blocked)) {
            blocked.AnyOperatorEnabled = true;
            // The dereference holds because AddExcludedKinds answers true only for a non-null
            // attribute. Once set, the flag stays set through the later kinds.
            blocked.SliderEnabled = blocked.SliderEnabled || IsSlider(*attr);
        }
    }
    return blocked;
}

void AddBlockedStateImage(HWND list)
{
    const HIMAGELIST states = ListView_GetImageList(list, LVSIL_STATE);
    if (states == nullptr)
        return;
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(states, &width, &height);
    const char* name = width == 13 && height == 13 ? "_BLOCKED" : "_BLOCKED1616";
    const HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), name);
    if (picture == nullptr)
        return;
    // The picture is appended. With the two check-box images at indices 0 and 1 it lands at index
    // 2, which is state image 3 because states count from 1. The image list keeps its own copy, so
    // the bitmap is deleted here.
    ImageList_AddMasked(states, picture, AttributeBitmapMaskColor);
    DeleteObject(picture);
}

bool NormaliseLineCorners(TGraphic& graphic)
{
    if (!IsLine(graphic))
        return false;
    // The corners are copied, not bound by reference as in ShownGeometry: a swap through
    // references into the graphic could overwrite one corner before it is read.
    const TMMIPoint first = graphic.FirstCorner();
    const TMMIPoint second = graphic.SecondCorner();
    if (second.X >= first.X && second.Y >= first.Y)
        return false;
    // Swapping reverses both axes at once, so a line that ran backwards on one axis now does so on
    // the other: (10,50)-(40,20) becomes (40,20)-(10,50). That is why ApplyGeometry still has to
    // handle backward lines.
    graphic.SetCornerPoints(&second, &first);
    return true;
}

TGeometryFields ShownGeometry(const TGraphic& graphic)
{
    const TMMIPoint& first = graphic.FirstCorner();
    const TMMIPoint& second = graphic.SecondCorner();
    const TMathRect bounds(first.X, first.Y, second.X, second.Y);
    // X and Y are the first corner itself, not the top left of the bounds: the line
    // (40,20)-(10,50) shows X 40.
    return {first.X, first.Y, bounds.Width(), bounds.Height()};
}

// A signed decimal number and nothing else; anything else, a number out of
// range included, keeps what the field showed.
int ReadGeometryField(const char* text, int shown)
{
    if (text == nullptr)
        return shown;
    const char* last = text + std::strlen(text);
    int value = 0;
    // Parsing stops at the first character that does not fit, so the test of the end is what
    // rejects "12a". An empty text, a leading blank or a plus sign comes back as an error.
    const auto [end, error] = std::from_chars(text, last, value);
    return error == std::errc() && end == last ? value : shown;
}

// A line keeps the direction it is drawn in: a second corner above (or left
// of) the first stays above (left of) it, the size counted away from the
// first corner.
bool ApplyGeometry(TGraphic& graphic, const TGeometryFields& shown, const TGeometryFields& typed)
{
    if (typed == shown)
        return false;
    int secondX = WrapAdd(typed.X, typed.Width);
    int secondY = WrapAdd(typed.Y, typed.Height);
    // For the line (40,20)-(10,50), a typed X of 60 with width 30 puts the second corner at X 30,
    // while its Y is still counted downwards. One branch is enough after NormaliseLineCorners,
    // which leaves no line running backwards on both axes.
    if (IsLine(graphic)) {
        const TMMIPoint& first = graphic.FirstCorner();
        const TMMIPoint& second = graphic.SecondCorner();
        if (second.Y < first.Y)
            secondY = WrapSub(typed.Y, typed.Height);
        else if (second.X < first.X)
            secondX = WrapSub(typed.X, typed.Width);
    }
    const TMMIPoint newFirst(typed.X, typed.Y);
    const TMMIPoint newSecond(secondX, secondY);
    graphic.SetCornerPoints(&newFirst, &newSecond);
    return true;
}

// The selection is scaled once more after its bounds take in the graphic,
// so that its members follow the bounds it now has.
void ApplyGeometryInWindow(TGraphic& graphic, const TGeometryFields& shown,
                           const TGeometryFields& typed, TConDrawWindow* window, TPort* port)
{
    // ApplyGeometry is evaluated first, so the graphic changes even when there is no window to
    // refresh.
    if (!ApplyGeometry(graphic, shown, typed) || window == nullptr)
        return;
    if (TChosen* selection = window->GetSelection()) {
        selection->ScaleMembersToHeight(graphic.Height());
        selection->ScaleMembersToWidth(graphic.Width());
        selection->ExtendBounds(&graphic);
        selection->ScaleMembersToHeight(graphic.Height());
        selection->ScaleMembersToWidth(graphic.Width());
    }
    window->ShowPositionInToolbox(nullptr, &graphic);
    window->InvalidateAll();
    const TWindowPortBinding binding(*window);
    TPolymark* handles = window->GetHandles();
    const bool drawable = port != nullptr && binding.GetPort() == port;
    // The same Draw call takes the old handles off and puts the new ones on, so one is needed on
    // each side of UpdateSelectionHandles. The count is tested again because the update may change
    // it.
    if (drawable && handles->GetCount() > 0)
        handles->Draw(port);
    window->UpdateSelectionHandles();
    if (drawable && handles->GetCount() > 0)
        handles->Draw(port);
    window->SetModified();
}

std::string ShownHint(const char* hint)
{
    std::string shown;
    for (const char* c = hint != nullptr ? hint : ""; *c != '\0'; ++c) {
        if (*c == '\r')
            shown += "\\r";
        else
            shown += *c;
    }
    return shown;
}

std::string StoredHint(const std::string& shown)
{
    std::string stored;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The length test keeps a backslash at the very end as it is. The extra step skips the
        // "r", so the four characters a\rb are stored as three.
        if (shown[i] == '\\' && i + 1 < shown.size() && shown[i + 1] == 'r') {
            stored += '\r';
            ++i;
        } else {
            stored += shown[i];
        }
    }
    return stored;
}

// The prompt's buffer holds 80 characters with the NUL; a shown hint that is
// longer (each line break takes two characters there) gets a buffer that
// holds it whole, so that nothing of it is lost by opening the prompt.
bool EditHintText(owl::TWindow* parent, TGraphic& graphic)
{
    constexpr std::size_t HintBufferSize = 80;
    const std::string shown = ShownHint(graphic.GetHintText());
    // A hint of 70 characters, 10 of them carriage returns, is shown as 80 and needs a buffer of
    // 81.
    std::vector<char> buffer(std::max(HintBufferSize, shown.size() + 1), '\0');
    std::memcpy(buffer.data(), shown.c_str(), shown.size() + 1);
    owl::TInputDialog prompt(parent, "Hint Text", "Enter Hint Text (80 chars. max)", buffer.data(),
                             static_cast<int>(buffer.size()));
    if (prompt.Execute() != IDOK)
        return false;
    // The text passed is a temporary that ends with this statement, so the pointer is good only
    // during the call.
    graphic.SetHintText(StoredHint(buffer.data()).c_str());
    return true;
}

void EditOperatorSecurity(owl::TWindow* parent, TDynObjInterface& attributes)
{
    const TPermissionList* held = nullptr;
    // The callback captures nothing and reports through the user pointer, which is the address of
    // held. The null test makes the first list found win.
    attributes.ForEachFirstOperatorAttr(
        [](TDynamicAttr* attr, void* user) {
            auto& found = *static_cast<const TPermissionList**>(user);
            if (found == nullptr)
                found = attr->FindPermissions();
        },
        &held);
    if (const std::unique_ptr<TPermissionList> edited = EditPermissionsCopy(parent, held))
        GiveOperatorPermissions(attributes, *edited);
}

void GiveOperatorPermissions(const TDynObjInterface& attributes, const TPermissionList& list)
{
    // The address of a local pointer is passed, because a pointer to the const list itself does
    // not convert to void* without casting const away.
    const TPermissionList* source = &list;
    attributes.ForEachOperatorAttr(
        [](TDynamicAttr* attr, void* user) {
            if (attr->IsEnabled() == 0 || IsSlider(*attr))
                return;
            // The contents are assigned, not the pointer, so the attributes do not come to share
            // one list.
            if (TPermissionList* own = attr->GetPermissions())
                *own = **static_cast<const TPermissionList**>(user);
        },
        &source);
}
