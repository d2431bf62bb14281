/*
 * Edits one historic log point through the reference the owner passed, so what CanClose stores
 * goes straight into that point, even in a call that ends in a refusal. The tag part belongs to
 * the base, which is given the point's tag slot; ShowTag and CmBrowseTag then bring the
 * resolution, name and 64-bit controls in line with the tag found there. The tag's type comes from
 * TagValueType and its details from PointTag, both read afresh from the point, so a changed tag
 * needs no further bookkeeping.
 */
#include "dialogs/trends/HistoricLogPointDialog.h"

#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/HistoricLogPointDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLogPoint.h"
#include "ui/EditReaders.h"

#include <windows.h>

#include <climits>
#include <string>

namespace {

constexpr int PointNameChars = 510;
// The resolution field takes one digit; a stored resolution shows whole and
// is read whole, so that one outside the digit's range is refused, not cut.
constexpr int ResolutionChars = 2;
constexpr int ResolutionReadChars = 12;
constexpr int LargestResolution = 9;
constexpr const char* TableSizeTitle = "Invalid Table Size Selected";
constexpr const char* TableSizeText = "Maximum number of table elements is 10,240.";
bool IsNumberTable(TValueType type) { return type == vtIntegerTable || type == vtFloatTable; }

} // namespace

THistoricLogPointDialog::THistoricLogPointDialog(owl::TWindow* parent, THistoricLogPoint* point,
                                                 TDynObjInterface*, int maxTableElements)
    : TDynAttrTagDialog(parent, IDD_HISTORIC_LOG_POINT, point->TagSlot(), 0, 1, 0), Point(*point),
      MaxTableElements(maxTableElements), Resolution(this, IDE_HLP_RESOLUTION, ResolutionChars),
      Decimal(this, IDX_HLP_DECIMAL), Hex(this, IDX_HLP_HEX), Binary(this, IDX_HLP_BINARY)
{
    TagTypeEnabled[ControlEngineTagType] = 1;
    SetAllowedTypes({vtInteger, vtFloat, vtDiscrete, vtDiscreteNoToggle, vtIntegerTable,
                     vtFloatTable, vtString, vtStringTable});
}

void THistoricLogPointDialog::SetupWindow()
{
    TDynAttrTagDialog::SetupWindow();
    // The base is set up while NameEdit is still null, and a ShowTag made then shows only the
    // base's part. It is therefore called again once the handle is known.
    NameEdit = GetDlgItem(IDE_HLP_NAME);
    ShowTag();
}

const TQuelan200Tag* THistoricLogPointDialog::PointTag() const
{
    // Null both without a tag and for a tag of another class, so callers test the result before
    // they read the item type, bit or range.
    return dynamic_cast<const TQuelan200Tag*>(Point.GetTag());
}

TValueType THistoricLogPointDialog::TagValueType() const
{
    // Without a tag the type stays vtNull, which matches none of the float and table tests, so
    // those checks are skipped.
    TValueType type = vtNull;
    if (const TTag* tag = Point.GetTag())
        tag->GetValueType(type);
    return type;
}

void THistoricLogPointDialog::ShowTag()
{
    TDynAttrTagDialog::ShowTag();
    if (NameEdit == nullptr)
        return;
    // A resolution of -1 shows as an empty field, which CanClose refuses for a float tag.
    Resolution.SetText(Point.GetResolution() == -1 ? ""
                                                   : std::to_string(Point.GetResolution()).c_str());
    const TValueType type = TagValueType();
    const BOOL floats = type == vtFloat || type == vtFloatTable ? TRUE : FALSE;
    for (const int id : {IDT_HLP_RESOLUTION, IDE_HLP_RESOLUTION})
        EnableWindow(GetDlgItem(id), floats);
    const wchar_t* name = Point.GetNameText();
    // The point's own name wins. The tag's text fills in only while the edit is empty, so a name
    // already typed is not overwritten.
    if (name != nullptr && *name != L'\0') {
        SetWindowTextW(NameEdit, name);
    } else if (GetWindowTextLengthW(NameEdit) == 0) {
        wchar_t tagText[TTag::NameBufferSize] = L"";
        GetWindowTextW(GetDlgItem(IDE_TAG_LINE), tagText, TTag::NameBufferSize);
        if (*tagText != L'\0')
            SetWindowTextW(NameEdit, tagText);
    }
    UpdateInt64Choice();
}

void THistoricLogPointDialog::UpdateInt64Choice()
{
    const TQuelan200Tag* tag = PointTag();
    // Only a 64-bit item taken as a whole has a base to choose; a single bit of it does not.
    const bool offered = tag != nullptr && IsInteger64ItemType(tag->itemType)
        && tag->bitIndex == TQuelan200Tag::NoBit;
    for (const int id : {IDG_HLP_INT64, IDX_HLP_DECIMAL, IDX_HLP_HEX, IDX_HLP_BINARY})
        EnableWindow(GetDlgItem(id), offered ? TRUE : FALSE);
    if (!offered)
        return;
    const int format = Point.GetInt64Format();
    Decimal.SetCheck(format == THistoricLogPoint::Int64Decimal ? BST_CHECKED : BST_UNCHECKED);
    Hex.SetCheck(format == THistoricLogPoint::Int64Hex ? BST_CHECKED : BST_UNCHECKED);
    Binary.SetCheck(format == THistoricLogPoint::Int64Binary ? BST_CHECKED : BST_UNCHECKED);
}

void THistoricLogPointDialog::NotifyOwnerChanged()
{
    if (NameEdit != nullptr)
        ShowWindow(NameEdit, SW_SHOW);
}

void THistoricLogPointDialog::ShowTableSizeBalloon()
{
    ShowBalloonAt(GetDlgItem(IDB_TAG_BROWSE), TableSizeTitle, TableSizeText);
}

void THistoricLogPointDialog::CmBrowseTag()
{
    // Should the base's browse lead to ShowTag, the stored name would replace one typed but not
    // yet stored. The typed text is therefore kept and put back afterwards.
    wchar_t kept[PointNameChars + 1] = L"";
    if (NameEdit != nullptr)
        GetWindowTextW(NameEdit, kept, PointNameChars + 1);
    TDynAttrTagDialog::CmBrowseTag();
    const TQuelan200Tag* tag = PointTag();
    // The fixed limit is tested here, so 10240 elements pass and 10241 are told; CanClose applies
    // MaxTableElements, which may be lower.
    if (tag != nullptr && IsNumberTable(TagValueType()) && tag->rangeCount > TableElementLimit) {
        ShowTableSizeBalloon();
        return;
    }
    UpdateInt64Choice();
    if (*kept != L'\0' && NameEdit != nullptr)
        SetWindowTextW(NameEdit, kept);
}

bool THistoricLogPointDialog::CanClose()
{
    // A refusal by the base is remembered rather than returned, so that the fields below are still
    // checked.
    bool result = TDynAttrTagDialog::CanClose();
    const TValueType type = TagValueType();
    if (type == vtFloat || type == vtFloatTable) {
        int resolution = Point.GetResolution();
        if (ReadField(Handle, Resolution, resolution,
                      TFieldRead<int>(ResolutionReadChars,
                                      "A floating point format resolution is required")
                          .Required()
                          .Range(0, LargestResolution))
            == 0)
            result = false;
        else
            Point.SetResolution(resolution);
    }
    const TQuelan200Tag* tag = PointTag();
    const HWND browse = GetDlgItem(IDB_TAG_BROWSE);
    // A table tag needs both a start index and a count. Without them there is no range to test, so
    // this check returns at once, before the name and the 64-bit base are stored.
    if (tag != nullptr && (IsNumberTable(type) || type == vtStringTable)
        && (tag->rangeStart == TQuelan200Tag::NoIndex
            || tag->rangeCount == TQuelan200Tag::NoIndex)) {
        ShowBalloonAt(browse, "Invalid format",
                      "Include table elements using [x] where x is the index;\r\nInclude bits by "
                      "entering a number;\r\nInclude element and bit using [x].y where x is the "
                      "index, y is the bit");
        ::SetFocus(browse);
        return false;
    }
    // With a maximum of 500, a range of 500 elements passes and one of 501 is refused. String
    // tables are not held to the maximum.
    if (tag != nullptr && IsNumberTable(type) && tag->rangeCount > MaxTableElements) {
        ShowTableSizeBalloon();
        ::SetFocus(browse);
        result = false;
    }
    wchar_t name[PointNameChars + 1] = L"";
    GetWindowTextW(NameEdit, name, PointNameChars + 1);
    Point.SetName(name);
    // A point whose tag offers no 64-bit choice shows none selected: it
    // keeps its format rather than turning Binary.
    if (Decimal.IsChecked())
        Point.SetInt64Format(THistoricLogPoint::Int64Decimal);
    else if (Hex.IsChecked())
        Point.SetInt64Format(THistoricLogPoint::Int64Hex);
    else if (Binary.IsChecked())
        Point.SetInt64Format(THistoricLogPoint::Int64Binary);
    return result;
}
