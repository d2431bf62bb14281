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

// clang-format off
constexpr THotKeyEntry HotKeys[] = {
    {"<None>", 0},
    {"A", 'A'}, {"B", 'B'}, {"C", 'C'}, {"D", 'D'}, {"E", 'E'}, {"F", 'F'}, {"G", 'G'},
    {"H", 'H'}, {"I", 'I'}, {"J", 'J'}, {"K", 'K'}, {"L", 'L'}, {"M", 'M'}, {"N", 'N'},
    {"O", 'O'}, {"P", 'P'}, {"Q", 'Q'}, {"R", 'R'}, {"S", 'S'}, {"T", 'T'}, {"U", 'U'},
    {"V", 'V'}, {"W", 'W'}, {"X", 'X'}, {"Y", 'Y'}, {"Z", 'Z'},
    {"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'},
    {"8", '8'}, {"9", '9'}, {"0", '0'},
    {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}, {"F4", VK_F4}, {"F5", VK_F5}, {"F6", VK_F6},
    {"F7", VK_F7}, {"F8", VK_F8}, {"F9", VK_F9}, {"F10", VK_F10}, {"F11", VK_F11},
    {"F12", VK_F12}, {"F13", VK_F13}, {"F14", VK_F14}, {"F15", VK_F15}, {"F16", VK_F16},
    {"F17", VK_F17}, {"F18", VK_F18}, {"F19", VK_F19}, {"F20", VK_F20}, {"F21", VK_F21},
    {"F22", VK_F22}, {"F23", VK_F23}, {"F24", VK_F24},
    {"Keypad 1", VK_NUMPAD1}, {"Keypad 2", VK_NUMPAD2}, {"Keypad 3", VK_NUMPAD3},
    {"Keypad 4", VK_NUMPAD4}, {"Keypad 5", VK_NUMPAD5}, {"Keypad 6", VK_NUMPAD6},
    {"Keypad 7", VK_NUMPAD7}, {"Keypad 8", VK_NUMPAD8}, {"Keypad 9", VK_NUMPAD9},
    {"Keypad 0", VK_NUMPAD0}, {"Keypad /", VK_DIVIDE}, {"Keypad *", VK_MULTIPLY},
    {"Keypad -", VK_SUBTRACT}, {"Keypad +", VK_ADD}, {"Keypad .", VK_DECIMAL},
    {"Backspace", VK_BACK}, {"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Space", VK_SPACE},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END},
    {"Page Up", VK_PRIOR}, {"Page Down", VK_NEXT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
    {"Up", VK_UP}, {"Down", VK_DOWN}, {"Numlock", VK_NUMLOCK}, {"Scroll", VK_SCROLL},
    {"Pause", VK_PAUSE},
};
// clang-format on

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
    if (const auto* graphicAttr = dynamic_cast<const TDynAttrGraphic*>(attr)) {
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

std::span<const THotKeyEntry> HotKeyTable() { return HotKeys; }

// Selected by position rather than by text: the combo's text search matches
// prefixes.
void FillHotKeyCombo(owl::TComboBox& combo, int code)
{
    combo.ClearList();
    int selected = -1;
    for (const THotKeyEntry& key : HotKeys) {
        const int index = combo.AddString(key.Name);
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
    for (int kind = 0; kind < blocked.Engine.GetCount(); ++kind)
        if (engineKinds.IsSet(kind))
            AddExcludedKinds(attributes.GetEngineAttr(kind), blocked);
    for (int kind = 0; kind < blocked.Operator.GetCount(); ++kind) {
        if (!operatorKinds.IsSet(kind))
            continue;
        const TDynamicAttr* attr = attributes.GetOperatorAttr(kind, 0);
        if (AddExcludedKinds(attr, blocked)) {
            blocked.AnyOperatorEnabled = true;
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
    ImageList_AddMasked(states, picture, AttributeBitmapMaskColor);
    DeleteObject(picture);
}

bool NormaliseLineCorners(TGraphic& graphic)
{
    if (!IsLine(graphic))
        return false;
    const TMMIPoint first = graphic.FirstCorner();
    const TMMIPoint second = graphic.SecondCorner();
    if (second.X >= first.X && second.Y >= first.Y)
        return false;
    graphic.SetCornerPoints(&second, &first);
    return true;
}

TGeometryFields ShownGeometry(const TGraphic& graphic)
{
    const TMMIPoint& first = graphic.FirstCorner();
    const TMMIPoint& second = graphic.SecondCorner();
    const TMathRect bounds(first.X, first.Y, second.X, second.Y);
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
    std::vector<char> buffer(std::max(HintBufferSize, shown.size() + 1), '\0');
    std::memcpy(buffer.data(), shown.c_str(), shown.size() + 1);
    owl::TInputDialog prompt(parent, "Hint Text", "Enter Hint Text (80 chars. max)", buffer.data(),
                             static_cast<int>(buffer.size()));
    if (prompt.Execute() != IDOK)
        return false;
    graphic.SetHintText(StoredHint(buffer.data()).c_str());
    return true;
}

void EditOperatorSecurity(owl::TWindow* parent, TDynObjInterface& attributes)
{
    const TPermissionList* held = nullptr;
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
    const TPermissionList* source = &list;
    attributes.ForEachOperatorAttr(
        [](TDynamicAttr* attr, void* user) {
            if (attr->IsEnabled() == 0 || IsSlider(*attr))
                return;
            if (TPermissionList* own = attr->GetPermissions())
                *own = **static_cast<const TPermissionList**>(user);
        },
        &source);
}
