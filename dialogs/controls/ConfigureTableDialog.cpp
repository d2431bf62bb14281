/*
 * Edits one table column through a working TTableDynAttr. SetupWindow fills the controls from that
 * column, or grays out several options when it has no named tag. The click handlers then keep the
 * controls in step with the tag's item type and the two check boxes. A picked tag and a new
 * password go into the working column at once, while the display options are read back in
 * CanClose, after its checks. Deleting goes past the working column and clears the slot in the
 * table itself.
 */
#include "dialogs/controls/ConfigureTableDialog.h"

#include "controls/Table.h"
#include "dialogs/security/PasswordDialog.h"
#include "dialogs/tags/TagDialog.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/controls/ConfigureTableDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Quelan200Tag.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int ConfigureTableHelpContext = 7501;
constexpr const char* RefusalTitle = "Configure Table";
// The decimal places offered, "0" to DecimalChoices - 1, and the choice of
// a column whose stored number is out of bounds.
constexpr int DecimalChoices = 7;
constexpr int DefaultDecimals = 3;
constexpr int MaxStoredDecimals = 9;
// A table column shows at most this many elements.
constexpr unsigned MaxElements = 10240;
// Texts are read with at most these many characters.
constexpr int TagChars = 254;
constexpr int TitleChars = 254;
// Used only to see whether a title is already typed after a pick; on OK the title is read again
// with at most TitleChars characters.
constexpr int PickedTitleChars = 510;
constexpr int ToggleBitChars = 30;
// The value types the tag picker offers: Integer, Float and String Table.
constexpr int PickerValueTypes = 18;
// Of these, 5 is also matched by IsIntegerType and 6 by IsFloatType. 7 is matched by neither, so a
// column with it gets no decimal places and no check of the bit.
constexpr int TableValueTypes[] = {5, 6, 7};

// Two values and the same two plus 256: 44 with 300, 45 with 301. A match can offer the Integer 64
// display and raises the highest toggle bit to 63.
bool IsInteger64Type(int itemType)
{
    return itemType == 44 || itemType == 300 || itemType == 45 || itemType == 301;
}

// Paired like the 64-bit types, 1 with 257 and 5 with 261.
bool IsIntegerType(int itemType)
{
    return itemType == 1 || itemType == 257 || itemType == 5 || itemType == 261;
}

bool IsFloatType(int itemType) { return itemType == 2 || itemType == 6; }

// A missing description and one whose text is null both give an empty string, so callers can
// compare and join the result without a null check.
std::wstring TitleOf(const TTableDynAttr& column)
{
    return column.description && column.description->GetText() != nullptr
               ? column.description->GetText()
               : L"";
}

std::wstring Widened(const char* text)
{
    // The length -1 makes the count include the terminator: "Tank" gives 5, and the resize at the
    // end brings the string back to 4. A failed conversion gives 0, which that resize must not
    // decrement.
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.empty() ? 0 : wide.size() - 1);
    return wide;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TConfigureTableDialog, TMMIDialog)
    EV_COMMAND(IDB_TABLE_COLUMN_BROWSE, BrowseTag),
    EV_COMMAND(IDB_TABLE_COLUMN_PASSWORD, EditPassword),
    EV_COMMAND(IDB_TABLE_COLUMN_DELETE, DeleteTable),
    EV_COMMAND(IDX_TABLE_COLUMN_ENABLED, OnEnabledClicked),
    EV_COMMAND(IDX_TABLE_COLUMN_ALLOW_EDIT, OnAllowEditClicked),
END_RESPONSE_TABLE;
// clang-format on

TConfigureTableDialog::TConfigureTableDialog(owl::TWindow* parent, TTable& table,
                                             TTableDynAttr& column, int slot)
    : TMMIDialog(parent, IDD_TABLE_COLUMN), Table(table), Column(column),
      Tag(this, IDE_TABLE_COLUMN_TAG), Decimal(this, IDR_TABLE_COLUMN_DECIMAL),
      Hexadecimal(this, IDR_TABLE_COLUMN_HEXADECIMAL), Binary(this, IDR_TABLE_COLUMN_BINARY),
      Left(this, IDR_TABLE_COLUMN_LEFT), Center(this, IDR_TABLE_COLUMN_CENTER),
      Right(this, IDR_TABLE_COLUMN_RIGHT), WritesToggleBit(this, IDX_TABLE_COLUMN_TOGGLE),
      ToggleBit(this, IDE_TABLE_COLUMN_TOGGLE_BIT), DecimalsLabel(this, IDT_TABLE_COLUMN_DECIMALS),
      Decimals(this, IDC_TABLE_COLUMN_DECIMALS), Enabled(this, IDX_TABLE_COLUMN_ENABLED),
      AllowEdit(this, IDX_TABLE_COLUMN_ALLOW_EDIT), Delete(this, IDB_TABLE_COLUMN_DELETE), Slot(slot)
{}

int TConfigureTableDialog::GetHelpContextId(int) const { return ConfigureTableHelpContext; }

TQuelan200Tag* TConfigureTableDialog::ControllerTag() const
{
    // Null for a missing tag and for a tag of another kind alike, so callers test the result or,
    // as BrowseTag does, put a controller tag in first.
    return dynamic_cast<TQuelan200Tag*>(Column.GetTag());
}

int TConfigureTableDialog::ItemType() const
{
    const TQuelan200Tag* tag = ControllerTag();
    // 0 matches none of the type tests above, so a column without a controller tag counts as
    // neither integer nor float.
    return tag != nullptr ? tag->itemType : 0;
}

void TConfigureTableDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (int places = 0; places < DecimalChoices; ++places)
        Decimals.AddString(std::to_string(places).c_str());
    // These choices stand when the column has no named tag, and Left also stays checked when the
    // stored alignment is out of range.
    Decimals.SetSelIndex(DefaultDecimals);
    Left.Check();

    char name[TTag::NameBufferSize] = "";
    // The name starts empty, so a missing tag and a tag without a name take the same path below.
    if (const TTag* tag = Column.GetTag())
        tag->GetName(name, nullptr);
    if (name[0] == 0) {
        for (const HWND control :
             {DecimalsLabel.GetHandle(), Decimals.GetHandle(), Enabled.GetHandle(),
              AllowEdit.GetHandle(), Delete.GetHandle()})
            EnableWindow(control, FALSE);
        // Both boxes are still unchecked here, so these calls gray Allow Edit and the password
        // button.
        OnEnabledClicked();
        OnAllowEditClicked();
        return;
    }
    SetWindowTextA(Tag.GetHandle(), name);
    SetDlgItemTextW(Handle, IDE_TABLE_COLUMN_DESCRIPTION, TitleOf(Column).c_str());
    UpdateInt64Choice();
    HideToggleBitControls();
    // The stored alignment is used directly as the id of a radio button, hence the test against
    // the first and last id.
    if (Column.alignment >= IDR_TABLE_COLUMN_LEFT && Column.alignment <= IDR_TABLE_COLUMN_RIGHT)
        CheckRadioButton(Handle, IDR_TABLE_COLUMN_LEFT, IDR_TABLE_COLUMN_RIGHT, Column.alignment);
    // Stored places 7 to 9 leave the list without a choice; OK then keeps
    // them.
    const int stored = Column.decimalPlaces;
    // A stored 2 selects "2"; 12 or -1 falls back to 3; 8 is within bounds but not among the
    // choices 0 to 6, so nothing is selected.
    const int places = stored < 0 || stored > MaxStoredDecimals ? DefaultDecimals : stored;
    Decimals.SetSelIndex(places < DecimalChoices ? places : -1);
    EnableDecimals();
    Enabled.SetCheck(Column.columnEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    AllowEdit.SetCheck(Column.allowEdit != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The order counts: both handlers set the password button, and the second leaves it following
    // Allow Edit.
    OnEnabledClicked();
    OnAllowEditClicked();
}

void TConfigureTableDialog::UpdateInt64Choice()
{
    const TQuelan200Tag* tag = ControllerTag();
    const bool offered = tag != nullptr && IsInteger64Type(tag->itemType)
                      && tag->bitIndex == TQuelan200Tag::NoBit;
    // Counts through the ids, so those from IDG_TABLE_COLUMN_INT64 to IDR_TABLE_COLUMN_BINARY have
    // to stay consecutive.
    for (int id = IDG_TABLE_COLUMN_INT64; id <= IDR_TABLE_COLUMN_BINARY; ++id)
        EnableWindow(GetDlgItem(id), offered);
    // The format is added to the first button's id, so the radio buttons must be numbered in the
    // order of the format values. A format out of range checks no button.
    if (offered && Column.int64Format >= TTableDynAttr::fDecimal
        && Column.int64Format <= TTableDynAttr::fBinary)
        CheckRadioButton(Handle, IDR_TABLE_COLUMN_DECIMAL, IDR_TABLE_COLUMN_BINARY,
                         IDR_TABLE_COLUMN_DECIMAL + Column.int64Format);
}

void TConfigureTableDialog::HideToggleBitControls()
{
    for (int id = IDG_TABLE_COLUMN_INTEGER; id <= IDE_TABLE_COLUMN_TOGGLE_BIT; ++id) {
        // Disabled as well as hidden, because a hidden control that is still enabled can be
        // reached through its mnemonic.
        EnableWindow(GetDlgItem(id), FALSE);
        ShowWindow(GetDlgItem(id), SW_HIDE);
    }
}

void TConfigureTableDialog::EnableDecimals()
{
    const bool floats = IsFloatType(ItemType());
    EnableWindow(DecimalsLabel.GetHandle(), floats);
    EnableWindow(Decimals.GetHandle(), floats);
}

void TConfigureTableDialog::OnEnabledClicked()
{
    // Clearing Enabled grays Allow Edit but leaves its check mark, which CanClose still stores.
    const bool enabled = Enabled.IsChecked();
    EnableWindow(GetDlgItem(IDB_TABLE_COLUMN_PASSWORD), enabled);
    EnableWindow(AllowEdit.GetHandle(), enabled);
}

void TConfigureTableDialog::OnAllowEditClicked()
{
    EnableWindow(GetDlgItem(IDB_TABLE_COLUMN_PASSWORD), AllowEdit.IsChecked());
}

// The picker works on a copy, so that a cancelled pick leaves the column's
// tag as it was.
void TConfigureTableDialog::BrowseTag()
{
    TIndexBitSet types(PickerValueTypes);
    for (const int type : TableValueTypes)
        types.Set(type);
    // Read from the column before the pick, not from the edit: a title typed or filled in
    // meanwhile does not make Delete available.
    const bool hadTitle = !TitleOf(Column).empty();
    // The Clone call below needs a controller tag, so a column with none, or with another kind of
    // tag, gets a new one first.
    if (ControllerTag() == nullptr)
        Column.SetTag(new TQuelan200Tag);
    std::unique_ptr<TQuelan200Tag> picked(static_cast<TQuelan200Tag*>(ControllerTag()->Clone()));
    TTagDialog picker(this, picked.get(), &types, 0, 1, 0, 1, 1);
    if (picker.Execute() != IDOK)
        return;
    // The copy passes from the unique_ptr to the column, and from here on it is reached through
    // ControllerTag.
    Column.SetTag(picked.release());
    const TQuelan200Tag* tag = ControllerTag();

    char name[TTag::NameBufferSize] = "";
    tag->GetName(name, nullptr);
    SetWindowTextA(Tag.GetHandle(), name);
    wchar_t title[PickedTitleChars + 1] = L"";
    GetDlgItemTextW(Handle, IDE_TABLE_COLUMN_DESCRIPTION, title, PickedTitleChars + 1);
    // A title already in the edit is kept; the tag's name stands in only for an empty one.
    if (title[0] == 0)
        SetDlgItemTextW(Handle, IDE_TABLE_COLUMN_DESCRIPTION, Widened(tag->GetName()).c_str());
    UpdateInt64Choice();
    HideToggleBitControls();
    EnableDecimals();
    EnableWindow(Enabled.GetHandle(), TRUE);
    EnableWindow(AllowEdit.GetHandle(), TRUE);
    // A pick turns both options on, whatever they were before.
    Enabled.Check();
    AllowEdit.Check();
    OnEnabledClicked();
    EnableWindow(Delete.GetHandle(), hadTitle);
}

void TConfigureTableDialog::EditPassword()
{
    // The pointer is dereferenced in the call below, so a column without a password gets an empty
    // string first.
    if (!Column.editPassword)
        Column.editPassword = std::make_unique<TVantikStringW>();
    EditScrambledPassword(this, *Column.editPassword, "Enter Table Edit Password");
}

void TConfigureTableDialog::DeleteTable()
{
    const std::wstring question = L"Delete table '" + TitleOf(Column) + L"'?";
    if (ShowMessageBoxW(Handle, question.c_str(), L"Delete Table", MB_YESNO) != IDYES)
        return;
    Table.SetColumn(Slot, nullptr);
    CloseWindow(IDCANCEL);
}

// The focus goes to the control the balloon points at; refusals that belong to no visible field
// use the OK button.
void TConfigureTableDialog::RefuseAt(HWND control, const char* text)
{
    CXBalloonMsg::Show(RefusalTitle, text, control, Handle, owl::TModule::Program(), TTI_ERROR);
    SetFocus(control);
}

bool TConfigureTableDialog::ReadToggleBit(int& bit)
{
    const int itemType = ItemType();
    // With -1, for types without bits, the edit is not read at all and the bit stays -1.
    const int highest = IsInteger64Type(itemType) ? 63 : IsIntegerType(itemType) ? 31 : -1;
    bit = -1;
    if (highest < 0)
        return true;
    char text[ToggleBitChars + 1] = "";
    GetWindowTextA(ToggleBit.GetHandle(), text, sizeof text);
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // The whole text has to be one number: end == text catches text without digits, and *end
    // catches a tail as in "12x". For a 32-bit item 31 passes and 32 is refused.
    if (end == text || *end != 0 || number < 0 || number > highest) {
        RefuseAt(GetDlgItem(IDOK), TStringResource(IDS_TAG_INVALID_BIT).GetText());
        return false;
    }
    bit = static_cast<int>(number);
    return true;
}

bool TConfigureTableDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    char tagName[TagChars + 1] = "";
    GetWindowTextA(Tag.GetHandle(), tagName, sizeof tagName);
    if (tagName[0] == 0) {
        RefuseAt(Tag.GetHandle(), TStringResource(IDS_TABLE_COLUMN_SELECT_TAG).GetText());
        return false;
    }
    wchar_t title[TitleChars + 1] = L"";
    GetDlgItemTextW(Handle, IDE_TABLE_COLUMN_DESCRIPTION, title, TitleChars + 1);
    if (!Column.description)
        Column.description = std::make_unique<TVantikStringW>();
    Column.description->Assign(title, 0);
    // With an empty title the answer alone decides: Yes closes the dialog with the settings below
    // unread, No keeps it open.
    if (title[0] == 0)
        return ShowMessageBoxTextId(Handle, IDS_TABLE_COLUMN_NO_DESCRIPTION, RefusalTitle, MB_YESNO)
            == IDYES;

    Column.int64Format = Decimal.IsChecked()       ? TTableDynAttr::fDecimal
                         : Hexadecimal.IsChecked() ? TTableDynAttr::fHexadecimal
                                                   : TTableDynAttr::fBinary;
    Column.alignment = Left.IsChecked()     ? TTableDynAttr::aLeft
                       : Center.IsChecked() ? TTableDynAttr::aCenter
                                            : TTableDynAttr::aRight;
    const TQuelan200Tag* tag = ControllerTag();
    // The cast turns a negative count into a very large one, so one comparison refuses both;
    // exactly 10240 still passes.
    if (tag != nullptr && static_cast<unsigned>(tag->rangeCount) > MaxElements) {
        RefuseAt(GetDlgItem(IDOK), TStringResource(IDS_TABLE_COLUMN_ELEMENTS).GetText());
        return false;
    }
    // Read into a local, so that a refused entry leaves the column's toggleBit alone.
    int bit = -1;
    if (!ReadToggleBit(bit))
        return false;
    Column.toggleBit = bit;
    if (const int places = Decimals.GetSelIndex(); places >= 0)
        Column.decimalPlaces = places;
    Column.columnEnabled = Enabled.IsChecked() ? 1 : 0;
    Column.allowEdit = AllowEdit.IsChecked() ? 1 : 0;
    return true;
}
