/*
 * Builds, reads and moves the rows of the attribute lists and words their texts. A row's lParam
 * packs kind and instance, so a row stays tied to its attribute wherever it stands. Inserting goes
 * through one helper, which the move of a row also uses, and row texts and tips both draw their
 * names from the attribute's tag. Dropping stale status attributes changes the container itself,
 * so it has to run before rows are made from that container.
 */
#include "dialogs/dynattr/AttributeRows.h"

#include "controls/ButtonGraphic.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// Characters of a row's text, terminator included, that a move keeps.
constexpr int MovedTextSize = 256;

// State images count from 1 in a list view, since 0 means no state image at all.
constexpr int EmptyBoxImage = 1;
constexpr int TickedBoxImage = 2;

// Without a controller list no engine counts as existing, so RemoveStaleEngineStatus then drops
// the status attributes it finds.
bool EngineExists(int id)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr && engines->FindById(id) != nullptr;
}

} // namespace

// The range test needs the kinds from SendValueKind to SendStringKind to keep consecutive numbers.
bool IsInstanceKind(int kind) { return kind >= SendValueKind && kind <= SendStringKind; }

bool IsEnabledAttribute(const TDynamicAttr* attr)
{
    return attr != nullptr && attr->IsEnabled() != 0;
}

// A graphic that is no button, null included, passes; a button with a null caption does not.
bool ListsTextIn(const TGraphic* graphic)
{
    const auto* button = dynamic_cast<const TButtonGraphic*>(graphic);
    return button == nullptr
        || (button->GetText() != nullptr && std::wcschr(button->GetText(), L'#') != nullptr);
}

bool IsLabelWithoutPlaceholder(const TGraphic* graphic)
{
    if (graphic == nullptr || graphic->GetTypeId() != TypeId::TMMILabel)
        return false;
    // For a text of length 5 the buffer has 7 elements and 6 are offered to GetTextW; the last
    // stays zero, so the search below ends inside the buffer.
    std::vector<wchar_t> text(std::size_t(graphic->GetTextLength()) + 2, L'\0');
    graphic->GetTextW(text.data(), unsigned(text.size() - 1));
    return std::wcschr(text.data(), L'#') == nullptr;
}

void RemoveStaleEngineStatus(TDynObjInterface& attributes)
{
    if (const auto* status =
            dynamic_cast<const TDynAttrInputContStat*>(attributes.GetEngineAttr(ContStatKind))) {
        if (std::none_of(status->engineIds.begin(), status->engineIds.end(), EngineExists))
            attributes.DeleteEngineAttr(ContStatKind);
    }
    // Each deletion is followed by a fresh look at instance 0; the loop ends at the first one
    // whose engine exists, or when no such attribute is there.
    while (const auto* display = dynamic_cast<const TDynAttrContStat*>(
               attributes.GetOperatorAttr(DisplayContStatKind, 0))) {
        if (EngineExists(display->engineId))
            break;
        attributes.DeleteOperatorAttr(DisplayContStatKind, 0);
    }
}

void InsertAttributeRow(owl::TListViewCtrl& list, int row, const std::string& text, LPARAM data,
                        int image, int indent)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    item.iItem = row;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = data;
    item.iIndent = indent;
    // A negative image leaves LVIF_IMAGE out of the mask, so the row is inserted without naming an
    // image.
    if (image >= 0) {
        item.mask |= LVIF_IMAGE;
        item.iImage = image;
    }
    list.SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item));
}

int RowSmallImage(const owl::TListViewCtrl& list, int row)
{
    // The zeroed item makes a failed read answer 0, which equals NoRowImage.
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list.SendMessage(LVM_GETITEMA, 0, LPARAM(&item));
    return item.iImage;
}

void SetRowSmallImage(owl::TListViewCtrl& list, int row, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = image;
    list.SendMessage(LVM_SETITEMA, 0, LPARAM(&item));
}

std::string AttributeTagName(const TDynamicAttr* attr)
{
    const auto* tag =
        attr != nullptr ? dynamic_cast<const TQuelan200Tag*>(attr->GetTag()) : nullptr;
    if (tag == nullptr)
        return {};
    char name[TTag::NameBufferSize] = {};
    tag->GetName(name, nullptr);
    return name;
}

std::string InstanceRowText(const TDynObjInterface& attributes, int kind, int instance)
{
    std::string name = AttributeTagName(attributes.GetOperatorAttr(kind, instance));
    return !name.empty() ? name : TStringResource(IDS_GDA_AVAILABLE).GetText();
}

std::string EnabledInstanceNames(const TDynObjInterface& attributes, int kind,
                                 const char* separator)
{
    std::string names;
    // A flag, not an empty result, decides on the separator: an enabled instance without a tag
    // name still takes its place, so "A", "" and "B" with ", " give "A, , B".
    bool first = true;
    for (int instance = 0; instance < attributes.CountOperatorAttrs(kind); ++instance) {
        const TDynamicAttr* attr = attributes.GetOperatorAttr(kind, instance);
        if (!IsEnabledAttribute(attr))
            continue;
        if (!first)
            names += separator;
        names += AttributeTagName(attr);
        first = false;
    }
    return names;
}

void MoveInstanceRow(owl::TListViewCtrl& list, int source, int target)
{
    char text[MovedTextSize] = {};
    LVITEMA moved = {};
    moved.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    moved.iItem = source;
    moved.pszText = text;
    moved.cchTextMax = MovedTextSize;
    list.SendMessage(LVM_GETITEMA, 0, LPARAM(&moved));
    const bool empty = list.GetStateImage(source) == EmptyBoxImage;
    // The copy goes in before the old row is deleted, which shifts positions. Moving 3 to 5
    // inserts at 6, deletes 3 and ends at 5; moving 5 to 3 inserts at 3, deletes the old row now
    // at 6 and ends at 3.
    const int at = source < target ? target + 1 : target;
    InsertAttributeRow(list, at, text, moved.lParam, NoRowImage, moved.iIndent);
    list.SetStateImage(at, empty ? EmptyBoxImage : TickedBoxImage);
    list.DeleteItem(source < at ? source : source + 1);
    const int placed = source < at ? at - 1 : at;
    list.SetItemState(placed, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CopyInfoTip(NMLVGETINFOTIPA& tip, const std::string& text)
{
    if (tip.pszText != nullptr && tip.cchTextMax > 0)
        lstrcpynA(tip.pszText, text.c_str(), tip.cchTextMax);
}
