/*
 * Edits the entries of a combo control, with their texts, order and dynamic attributes, on copies.
 * SetupWindow copies the combo's items into Entries, which owns them while the dialog lives, and
 * each list row carries a pointer to its entry; the rows alone decide the order and which entries
 * still count. The commands for an entry start from the chosen row, change the entry or its
 * attribute container, and call UpdateSelection where buttons and boxes have to follow. AttrSlots
 * ties each attribute button to its kind and its maker. CanClose rebuilds the item list from the
 * rows and hands it to the combo.
 */
#include "dialogs/controls/DAComboConfigDialog.h"

#include "controls/DACombo.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dialogs/security/SecurityDialog.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/AttributeEditor.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrReadClear.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/controls/DAComboConfigDialogIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "security/PermissionList.h"
#include "ui/MMIInputDialog.h"

#include <algorithm>
#include <string>

namespace {

constexpr int ComboHelpContext = 91020;
// The prompts' buffer, terminator included.
constexpr int ComboEntryTextSize = 255;
// Each attribute button's "Enabled" box has an id this much higher.
constexpr int BoxOffset = IDX_DACOMBO_SEND_VALUE - IDB_DACOMBO_SEND_VALUE;

// One attribute button: the attribute it edits and how a new one is made.
struct TAttrSlot {
    // The key SlotOf searches for; the matching box has this id plus BoxOffset.
    int Button;
    // Decides which lookup AttrOf uses and how CmEditAttribute stores the edited attribute.
    TAttrFamily Family;
    int Kind;
    // Called when the entry holds no attribute of this kind yet; the caller owns the result.
    TDynamicAttr* (*Make)();
};

// Gives each attribute class a function of one common type, so that the constexpr table can hold
// pointers to them.
template <class TAttr>
TDynamicAttr* MakeAttr()
{
    return new TAttr;
}

constexpr TAttrSlot AttrSlots[] = {
    {IDB_DACOMBO_SEND_VALUE, TAttrFamily::OperatorDriven, SendValueKind,
     MakeAttr<TDynAttrSendData>},
    {IDB_DACOMBO_SEND_DISCRETE, TAttrFamily::OperatorDriven, SendDiscreteKind,
     MakeAttr<TDynAttrSendDiscrete>},
    {IDB_DACOMBO_SEND_STRING, TAttrFamily::OperatorDriven, SendStringKind,
     MakeAttr<TDynAttrSendString>},
    {IDB_DACOMBO_WINDOWS, TAttrFamily::OperatorDriven, WindowsKind, MakeAttr<TDynAttrPopWindow>},
    {IDB_DACOMBO_DOWNLOAD_RECIPE, TAttrFamily::OperatorDriven, DownloadRecipeKind,
     MakeAttr<TDynAttrDownloadRecipe>},
    {IDB_DACOMBO_UPLOAD_RECIPE, TAttrFamily::OperatorDriven, UploadRecipeKind,
     MakeAttr<TDynAttrUploadRecipe>},
    {IDB_DACOMBO_APPLICATION, TAttrFamily::OperatorDriven, LaunchApplicationKind,
     MakeAttr<TDynAttrApplication>},
    {IDB_DACOMBO_MENU_ITEM, TAttrFamily::OperatorDriven, ExecuteMenuItemKind,
     MakeAttr<TDynAttrScript>},
    {IDB_DACOMBO_READ_CLEAR, TAttrFamily::OperatorDriven, ReadClearKind,
     MakeAttr<TDynAttrReadClear>},
    {IDB_DACOMBO_TEXT_IN, TAttrFamily::EngineDriven, TextInKind, MakeAttr<TDynAttrTextIn>},
};

// The slot of an attribute button or of its box.
const TAttrSlot& SlotOf(UINT id)
{
    // Box ids lie above the button ids, so an id from IDX_DACOMBO_SEND_VALUE on is brought down by
    // BoxOffset. The boxes therefore need the same order and spacing as the buttons.
    const int button = int(id) >= IDX_DACOMBO_SEND_VALUE ? int(id) - BoxOffset : int(id);
    // The search result is dereferenced without a test, so the id must belong to a row of
    // AttrSlots. A new button in the response table needs a row there as well.
    return *std::find_if(std::begin(AttrSlots), std::end(AttrSlots),
                         [button](const TAttrSlot& slot) { return slot.Button == button; });
}

// Callers take null to mean that the container holds no attribute of this kind.
TDynamicAttr* AttrOf(const TDynObjInterface& container, const TAttrSlot& slot)
{
    return slot.Family == TAttrFamily::EngineDriven ? container.GetEngineAttr(slot.Kind)
                                                    : container.GetOperatorAttr(slot.Kind, 0);
}

// Entries whose text holds the placeholder can show a value (Text In) or
// take one (Read/Clear).
bool HoldsPlaceholder(const TStringDynamicObject& entry) { return entry.Find(L"#", 0) >= 0; }

template <class TVisit>
void ForEachOperatorAttr(const TDynObjInterface& container, TVisit visit)
{
    // A lambda without captures converts to a plain function pointer, so the visitor itself
    // travels as the void pointer. It lives in this call's frame and must not be used after the
    // walk.
    container.ForEachOperatorAttr(
        [](TDynamicAttr* attr, void* user) { (*static_cast<TVisit*>(user))(*attr); }, &visit);
}

// The list of the first operator-driven attribute that holds one, or null.
TPermissionList* FirstPermissions(const TDynObjInterface& container)
{
    TPermissionList* found = nullptr;
    ForEachOperatorAttr(container, [&found](TDynamicAttr& attr) {
        // The walk cannot be stopped early, so this test keeps the first list found and passes
        // over later ones.
        if (found == nullptr)
            found = attr.FindPermissions();
    });
    return found;
}

// A null text becomes an empty string, since a std::wstring must not be built from a null pointer.
std::wstring TextOf(const TStringDynamicObject& entry)
{
    return entry.GetText() != nullptr ? entry.GetText() : L"";
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDlgDACombo, TMMIDialog)
    EV_COMMAND(IDB_DACOMBO_ADD, CmAdd),
    EV_COMMAND(IDB_DACOMBO_MODIFY, CmModify),
    EV_COMMAND(IDB_DACOMBO_DELETE, CmDelete),
    EV_COMMAND_AND_ID(IDB_DACOMBO_MOVE_UP, CmMove),
    EV_COMMAND_AND_ID(IDB_DACOMBO_MOVE_DOWN, CmMove),
    EV_COMMAND(IDB_DACOMBO_SECURITY, CmSecurity),
    EV_COMMAND_AND_ID(IDB_DACOMBO_SEND_VALUE, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_SEND_DISCRETE, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_SEND_STRING, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_WINDOWS, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_DOWNLOAD_RECIPE, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_UPLOAD_RECIPE, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_APPLICATION, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_MENU_ITEM, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_READ_CLEAR, CmEditAttribute),
    EV_COMMAND_AND_ID(IDB_DACOMBO_TEXT_IN, CmEditAttribute),
    EV_COMMAND_AND_ID(IDX_DACOMBO_SEND_VALUE, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_SEND_DISCRETE, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_SEND_STRING, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_WINDOWS, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_DOWNLOAD_RECIPE, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_UPLOAD_RECIPE, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_APPLICATION, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_MENU_ITEM, CmEnabled),
    EV_COMMAND_AND_ID(IDX_DACOMBO_READ_CLEAR, CmEnabled),
    EV_NOTIFY(IDC_DACOMBO_ENTRIES, LVN_ITEMCHANGED, LvnItemChanged),
    EV_NOTIFY(IDC_DACOMBO_ENTRIES, NM_RCLICK, NmRClick),
    EV_COMMAND(CM_COPY_SECURITY, CmCopyPermissions),
    EV_COMMAND(CM_PASTE_SECURITY, CmPastePermissions),
END_RESPONSE_TABLE;
// clang-format on

TDlgDACombo::TDlgDACombo(owl::TWindow* parent, TDACombo& combo)
    : TMMIDialog(parent, IDD_DACOMBO_CONFIG), Combo(combo)
{
    // Made from the slot table, so a slot added there gets its button object without a change
    // here.
    for (const TAttrSlot& slot : AttrSlots)
        AttributeButtons.push_back(std::make_unique<TLinkTextButton>(this, slot.Button));
}

TDlgDACombo::~TDlgDACombo() = default;

int TDlgDACombo::GetHelpContextId(int) const { return ComboHelpContext; }

void TDlgDACombo::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List = GetDlgItem(IDC_DACOMBO_ENTRIES);
    RECT client = {};
    GetClientRect(List, &client);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = client.right - client.left;
    column.pszText = const_cast<char*>("Item");
    ListView_InsertColumn(List, 0, &column);
    // RowCount grows with each insertion, so the rows are appended in the combo's order.
    for (const TStringDynamicObject* entry : Combo.GetItems())
        InsertRow(RowCount(), Keep(std::make_unique<TStringDynamicObject>(*entry)));
    UpdateSelection();
}

// Takes ownership and returns the plain pointer for the row. Each entry is a separate heap object,
// so the pointer stays good when Entries grows and moves its owners.
TStringDynamicObject* TDlgDACombo::Keep(std::unique_ptr<TStringDynamicObject> entry)
{
    Entries.push_back(std::move(entry));
    return Entries.back().get();
}

int TDlgDACombo::RowCount() const { return ListView_GetItemCount(List); }

// The search starts before the first row and gives -1 when no row is selected; callers test for
// that or pass it on to EntryAt.
int TDlgDACombo::ChosenRow() const { return ListView_GetNextItem(List, -1, LVNI_SELECTED); }

TStringDynamicObject* TDlgDACombo::EntryAt(int row) const
{
    // Accepts the -1 of ChosenRow too, so that a missing choice turns into a null entry.
    if (row < 0 || row >= RowCount())
        return nullptr;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(List, &item);
    return reinterpret_cast<TStringDynamicObject*>(item.lParam);
}

TStringDynamicObject* TDlgDACombo::ChosenEntry() const { return EntryAt(ChosenRow()); }

// Null both for a missing row and for an entry without a container; the commands that use it do
// nothing in either case.
TDynObjInterface* TDlgDACombo::ContainerAt(int row) const
{
    const TStringDynamicObject* entry = EntryAt(row);
    return entry != nullptr ? entry->GetInterface() : nullptr;
}

void TDlgDACombo::InsertRow(int row, TStringDynamicObject* entry)
{
    // A local copy, because pszText wants a writable buffer that lasts through the message. The
    // list view keeps its own copy of the text.
    std::wstring text = TextOf(*entry);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = text.data();
    item.lParam = reinterpret_cast<LPARAM>(entry);
    // The wide message is sent directly, so that characters outside the ANSI code page survive.
    SendMessageW(List, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TDlgDACombo::ChooseRow(int row)
{
    // Index -1 addresses all rows, so the old choice is cleared before the new one is set. These
    // state changes come back as LVN_ITEMCHANGED and run UpdateSelection as well.
    ListView_SetItemState(List, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(List, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TDlgDACombo::UpdateSelection()
{
    const int row = ChosenRow();
    // Switches the whole id range from Modify to the Text In box, so these ids have to be
    // consecutive. The narrower rules below must come after it, or it would undo them.
    for (int id = IDB_DACOMBO_MODIFY; id <= IDX_DACOMBO_TEXT_IN; ++id)
        EnableWindow(GetDlgItem(id), row != -1);
    // With three rows, row 0 can only move down, row 1 both ways and row 2 only up.
    EnableWindow(GetDlgItem(IDB_DACOMBO_MOVE_UP), row > 0);
    EnableWindow(GetDlgItem(IDB_DACOMBO_MOVE_DOWN), row != -1 && row < RowCount() - 1);
    if (row == -1)
        return;
    ShowAttributesOf(*EntryAt(row));
    // Without the editors the buttons would do nothing: they are not offered.
    if (GetAttributeEditor() == nullptr)
        for (const TAttrSlot& slot : AttrSlots)
            EnableWindow(GetDlgItem(slot.Button), FALSE);
}

// The Text In box only shows whether the attribute is on: the attribute's
// own dialog switches it.
void TDlgDACombo::ShowAttributesOf(const TStringDynamicObject& entry)
{
    // The boxes still show the entry chosen before, so they are cleared before any is set.
    for (const TAttrSlot& slot : AttrSlots) {
        EnableWindow(GetDlgItem(slot.Button + BoxOffset), FALSE);
        CheckDlgButton(Handle, slot.Button + BoxOffset, BST_UNCHECKED);
    }
    // Only takes the button away; UpdateSelection has just enabled it for a chosen row.
    if (!HoldsPlaceholder(entry))
        EnableWindow(GetDlgItem(IDB_DACOMBO_TEXT_IN), FALSE);
    const TDynObjInterface* container = entry.GetInterface();
    if (container == nullptr) {
        EnableWindow(GetDlgItem(IDB_DACOMBO_SECURITY), FALSE);
        return;
    }
    for (const TAttrSlot& slot : AttrSlots) {
        const TDynamicAttr* attr = AttrOf(*container, slot);
        // An attribute that is held but switched off looks like a missing one here: its box stays
        // unchecked and gray, while its button can still open it.
        if (attr == nullptr || attr->IsEnabled() == 0)
            continue;
        if (slot.Family == TAttrFamily::OperatorDriven)
            EnableWindow(GetDlgItem(slot.Button + BoxOffset), TRUE);
        CheckDlgButton(Handle, slot.Button + BoxOffset, BST_CHECKED);
    }
}

LRESULT TDlgDACombo::LvnItemChanged(NMHDR&)
{
    UpdateSelection();
    return 0;
}

void TDlgDACombo::CmAdd()
{
    wchar_t text[ComboEntryTextSize] = L"";
    TMMIInputDialog prompt(this, "Add Entry", "Enter New Item (255 characters max.)", nullptr,
                           ComboEntryTextSize, text);
    if (prompt.Execute() != IDOK)
        return;
    // The count before the insertion is the index of the new last row.
    const int row = RowCount();
    InsertRow(row, Keep(std::make_unique<TStringDynamicObject>(text)));
    ChooseRow(row);
    UpdateSelection();
}

void TDlgDACombo::CmModify()
{
    const int row = ChosenRow();
    TStringDynamicObject* entry = EntryAt(row);
    if (entry == nullptr)
        return;
    wchar_t text[ComboEntryTextSize] = L"";
    // The copy adds no terminator. The buffer starts zeroed and takes at most 254 characters, so
    // its last element stays 0.
    TextOf(*entry).copy(text, ComboEntryTextSize - 1);
    TMMIInputDialog prompt(this, "Modify Entry Text", "Enter New Text (255 characters max.)",
                           nullptr, ComboEntryTextSize, text);
    if (prompt.Execute() != IDOK)
        return;
    entry->Assign(text, 0);
    // Without the placeholder there is nowhere to show a value.
    TDynObjInterface* container = entry->GetInterface();
    // The placeholder is tested first, so Text In is deleted only when the new text has none. The
    // result tells whether there was one to delete; if no operator attribute is left either, the
    // container goes too, and container must not be used after that.
    if (container != nullptr && !HoldsPlaceholder(*entry)
        && container->DeleteEngineAttr(TextInKind)) {
        CheckDlgButton(Handle, IDX_DACOMBO_TEXT_IN, BST_UNCHECKED);
        if (container->CountAllOperatorAttrs() == 0)
            entry->DeleteInterface();
    }
    // The row is replaced at the same index to show the new text. The entry survives this, as
    // Entries owns it and the row holds just a pointer.
    SendMessageW(List, LVM_DELETEITEM, WPARAM(row), 0);
    InsertRow(row, entry);
    UpdateSelection();
}

void TDlgDACombo::CmDelete()
{
    const int row = ChosenRow();
    // This return also protects the dereference of EntryAt in the question below.
    if (row == -1) {
        CXBalloonMsg::Show(TStringResource(IDS_DACOMBO_DELETE_ENTRY).GetText(),
                           TStringResource(IDS_DACOMBO_SELECT_TO_DELETE).GetText(),
                           GetDlgItem(IDB_DACOMBO_DELETE), Handle, owl::TModule::Program(),
                           TTI_ERROR);
        return;
    }
    const std::wstring question = L"Delete \"" + TextOf(*EntryAt(row)) + L"\"?";
    if (ShowMessageBoxW(Handle, question.c_str(), L"Delete Entry", MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // Removes the row but not the entry, which stays in Entries until the dialog goes. CanClose
    // walks the rows and so leaves it out.
    ListView_DeleteItem(List, row);
    UpdateSelection();
}

void TDlgDACombo::CmMove(UINT id)
{
    const int row = ChosenRow();
    const int target = id == IDB_DACOMBO_MOVE_UP ? row - 1 : row + 1;
    if (row == -1 || target < 0 || target >= RowCount())
        return;
    // The entry is fetched before its row goes. The target needs no correction after the deletion:
    // with A, B, C, moving B down leaves A, C and inserts at 2, giving A, C, B; moving it up
    // inserts at 0, giving B, A, C.
    TStringDynamicObject* entry = EntryAt(row);
    ListView_DeleteItem(List, row);
    InsertRow(target, entry);
    ChooseRow(target);
    UpdateSelection();
}

void TDlgDACombo::CmEditAttribute(UINT id)
{
    const TAttrSlot& slot = SlotOf(id);
    TStringDynamicObject* entry = ChosenEntry();
    const TAttributeEditor editor = GetAttributeEditor();
    if (entry == nullptr || editor == nullptr)
        return;
    // Text In needs the placeholder too, but there ShowAttributesOf grays the button instead of
    // letting the click end in a message.
    if (slot.Button == IDB_DACOMBO_READ_CLEAR && !HoldsPlaceholder(*entry)) {
        ShowMessageBox(Handle, "Read / Clear requires a '#' placeholder in the text.",
                       "Read / Clear", MB_ICONSTOP);
        return;
    }
    const TDynObjInterface* container = entry->GetInterface();
    const TDynamicAttr* held = container != nullptr ? AttrOf(*container, slot) : nullptr;
    // The editor works on a clone or on a new attribute, so a cancelled edit merely drops it and
    // the held one stays as it was.
    std::unique_ptr<TDynamicAttr> attr(held != nullptr ? held->Clone() : slot.Make());
    if (editor(slot.Family, slot.Kind, *attr, this)) {
        // Accepting the editor also switches the attribute on. The container is created only now,
        // so that cancelling does not leave an empty one on an entry without attributes.
        attr->Enable();
        TDynObjInterface& target = entry->GetOrCreateInterface();
        if (slot.Family == TAttrFamily::EngineDriven) {
            // The old attribute is removed before the new one is put in; held must not be used
            // from here on.
            target.DeleteEngineAttr(slot.Kind);
            target.SetEngineAttr(attr.release());
        } else
            target.SetOperatorAttr(attr.release());
        UpdateSelection();
    }
    SetFocus(List);
}

void TDlgDACombo::CmEnabled(UINT id)
{
    const TDynObjInterface* container = ContainerAt(ChosenRow());
    TDynamicAttr* attr = container != nullptr ? AttrOf(*container, SlotOf(id)) : nullptr;
    if (attr == nullptr)
        return;
    // The box's state after the click is applied to the dialog's copy of the attribute at once,
    // without waiting for OK.
    if (IsDlgButtonChecked(Handle, int(id)) == BST_CHECKED)
        attr->Enable();
    else
        attr->Disable();
}

void TDlgDACombo::CmSecurity()
{
    const TDynObjInterface* container = ContainerAt(ChosenRow());
    if (container == nullptr)
        return;
    // FirstPermissions may give null here, when no operator attribute has a list yet. Without an
    // edited list in return, the entry's attributes stay untouched.
    const std::unique_ptr<TPermissionList> edited =
        EditPermissionsCopy(this, FirstPermissions(*container));
    if (!edited)
        return;
    // After the first attribute whose list cannot be made (reported there)
    // no other is tried and the edited list is given to none.
    bool made = true;
    // The walk runs to its end, but once made is false the && keeps GetPermissions from being
    // called again.
    ForEachOperatorAttr(*container, [&made](TDynamicAttr& attr) {
        made = made && attr.GetPermissions() != nullptr;
    });
    if (made)
        GiveOperatorPermissions(*container, *edited);
}

// The menu stands below the first row; its commands act on the chosen one.
LRESULT TDlgDACombo::NmRClick(NMHDR&)
{
    const TDynObjInterface* container = ContainerAt(0);
    if (container == nullptr)
        return 0;
    const HMENU menu = LoadMenuA(*GetModule(), IDM_SECURITY_PERMISSIONS);
    if (menu == nullptr)
        return 0;
    if (const HMENU popup = GetSubMenu(menu, 0); popup != nullptr) {
        EnableMenuItem(popup, CM_COPY_SECURITY,
                       MF_BYCOMMAND
                           | (FirstPermissions(*container) != nullptr ? MF_ENABLED : MF_GRAYED));
        // Paste becomes available once CmCopyPermissions has stored a list.
        EnableMenuItem(popup, CM_PASTE_SECURITY,
                       MF_BYCOMMAND | (CopiedPermissions ? MF_ENABLED : MF_GRAYED));
        RECT row = {};
        ListView_GetItemRect(List, 0, &row, LVIR_BOUNDS);
        POINT at = {row.right - row.left / 2, row.bottom - row.top};
        ClientToScreen(Handle, &at);
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, Handle, nullptr);
    }
    // Destroying the menu takes its popup along. The command picked was posted to the dialog, so
    // it still arrives afterwards.
    DestroyMenu(menu);
    return 0;
}

void TDlgDACombo::CmCopyPermissions()
{
    const TDynObjInterface* container = ContainerAt(ChosenRow());
    const TPermissionList* list = container != nullptr ? FirstPermissions(*container) : nullptr;
    if (list == nullptr)
        return;
    // Copied into a local first, so that a failure leaves the list copied earlier in place.
    std::unique_ptr<TPermissionList> copy;
    if (!CopyPermissionList(copy, *list)) {
        ShowSecurityObjectNotCreated(Handle);
        return;
    }
    CopiedPermissions = std::move(copy);
}

void TDlgDACombo::CmPastePermissions()
{
    const TDynObjInterface* container = ContainerAt(ChosenRow());
    // The copied list is kept, so it can be pasted into further entries.
    if (container != nullptr && CopiedPermissions)
        GiveOperatorPermissions(*container, *CopiedPermissions);
}

bool TDlgDACombo::CanClose()
{
    // The base class is asked first, so that its refusal leaves the combo unchanged.
    if (!TMMIDialog::CanClose())
        return false;
    // Owns the clones until CanClose returns, so the plain pointers in listed are good for the
    // SetItems call but not beyond it.
    std::vector<std::unique_ptr<TStringDynamicObject>> copies;
    std::vector<TStringDynamicObject*> listed;
    // Goes by rows rather than by Entries, which still holds deleted entries and does not follow
    // moves.
    for (int row = 0; row < RowCount(); ++row) {
        copies.emplace_back(EntryAt(row)->Clone());
        listed.push_back(copies.back().get());
    }
    Combo.SetItems(listed);
    return true;
}
