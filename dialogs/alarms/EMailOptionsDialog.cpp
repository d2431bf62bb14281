/*
 * Runs the editing of three address lists as plain list-box text: setup fills the lists from the
 * alarming setup, the user's changes live only in the boxes, and accepting the dialog rebuilds the
 * setup's recipient vectors from them. Each list box is subclassed so that its Delete key can be
 * seen, and its former window procedure is kept in a file-level variable. Those variables are
 * shared by all instances of the dialog, so the code counts on one being open at a time.
 * Subclassing starts in SetupWindow and must be undone in EvDestroy.
 */
#include "dialogs/alarms/EMailOptionsDialog.h"

#include "alarms/AlarmingSetup.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/CallbackGuard.h"
#include "owl/InputDialog.h"
#include "resources/dialogs/alarms/EMailOptionsDialogIds.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Each list's own procedure while the dialog watches its Delete key.
WNDPROC RecipientsToProc = nullptr;
WNDPROC RecipientsCcProc = nullptr;
WNDPROC RecipientsBccProc = nullptr;

// The Delete key removes the list's selected address when the user agrees.
void AskDeleteRecipient(HWND list)
{
    // LB_GETCURSEL gives -1 when nothing is selected, and the key then does nothing here.
    const int index = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
    if (index < 0)
        return;
    const int length = int(SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0));
    if (length <= 0)
        return;
    std::string text(std::size_t(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
    text.resize(std::size_t(length));
    const std::string question = "Delete " + text + "?";
    if (ShowMessageBox(list, question.c_str(), "Delete Name", MB_YESNO) == IDYES)
        SendMessageA(list, LB_DELETESTRING, WPARAM(index), 0);
}

// Every message, the Delete key's too, then goes on to the list's own
// procedure.
LRESULT RecipientsListMessage(WNDPROC own, HWND list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Both callables end in the list's own procedure with unchanged arguments, so the list box
    // keeps its normal behaviour. The question about deleting comes first, so the list handles the
    // key after the entry is already gone.
    return owl::GuardCallback(
        {"recipient list procedure", list, msg},
        [&] { return CallWindowProcA(own, list, msg, wParam, lParam); },
        [&] {
            if (msg == WM_KEYDOWN && wParam == VK_DELETE)
                AskDeleteRecipient(list);
            return CallWindowProcA(own, list, msg, wParam, lParam);
        });
}

// A window procedure carries no user argument, so each list needs a function of its own that names
// the variable holding its former procedure.
LRESULT CALLBACK RecipientsToListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RecipientsListMessage(RecipientsToProc, list, msg, wParam, lParam);
}

LRESULT CALLBACK RecipientsCcListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RecipientsListMessage(RecipientsCcProc, list, msg, wParam, lParam);
}

LRESULT CALLBACK RecipientsBccListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return RecipientsListMessage(RecipientsBccProc, list, msg, wParam, lParam);
}

// The former procedure is stored through the reference because the replacement forwards every
// message to it. Calling this twice for one list would save the replacement as its own predecessor
// and make the forwarding endless.
void WatchRecipientsList(HWND list, WNDPROC& own, WNDPROC procedure)
{
    own = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void UnwatchRecipientsList(HWND list, WNDPROC& own)
{
    // A null procedure means the list was not subclassed or is already restored, so a repeated
    // call changes nothing.
    if (own != nullptr && ::IsWindow(list))
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    own = nullptr;
}

void FillRecipientsList(owl::TListBox& list, const TAlarmingSetup::TRecipients& recipients)
{
    for (const auto& address : recipients)
        list.AddString(address->GetText());
}

// The vector is emptied and rebuilt rather than merged, so deletions, edits and order all come
// from the list box; an empty box leaves no recipients. The old string objects are destroyed here,
// so pointers to them must not be kept across an OK.
void StoreRecipientsList(const owl::TListBox& list, TAlarmingSetup::TRecipients& recipients)
{
    recipients.clear();
    const int count = list.GetCount();
    for (int index = 0; index < count; ++index)
        recipients.push_back(std::make_unique<TVantikString>(list.GetString(index).c_str()));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TEMailOptionsDialog, TMMIDialog)
    EV_COMMAND(IDB_EMAIL_ADD_TO, AddTo),
    EV_COMMAND(IDB_EMAIL_ADD_CC, AddCc),
    EV_COMMAND(IDB_EMAIL_ADD_BCC, AddBcc),
    EV_LBN_DBLCLK(IDL_EMAIL_TO, ToDoubleClicked),
    EV_LBN_DBLCLK(IDL_EMAIL_CC, CcDoubleClicked),
    EV_LBN_DBLCLK(IDL_EMAIL_BCC, BccDoubleClicked),
    EV_MESSAGE(WM_DESTROY, EvDestroy),
END_RESPONSE_TABLE;
// clang-format on

TEMailOptionsDialog::TEMailOptionsDialog(owl::TWindow* parent, TAlarmingSetup* setup)
    : TMMIDialog(parent, IDD_EMAIL_RECIPIENTS), Setup(setup), ToList(this, IDL_EMAIL_TO),
      CcList(this, IDL_EMAIL_CC), BccList(this, IDL_EMAIL_BCC),
      EditBeforeSend(this, IDX_EMAIL_EDIT_BEFORE_SEND)
{}

void TEMailOptionsDialog::SetupWindow()
{
    // The base call comes first because the steps after it need the list boxes' window handles.
    TMMIDialog::SetupWindow();
    WatchRecipientsList(ToList.GetHandle(), RecipientsToProc, &RecipientsToListProc);
    WatchRecipientsList(CcList.GetHandle(), RecipientsCcProc, &RecipientsCcListProc);
    WatchRecipientsList(BccList.GetHandle(), RecipientsBccProc, &RecipientsBccListProc);
    FillRecipientsList(ToList, Setup->To);
    FillRecipientsList(CcList, Setup->Cc);
    FillRecipientsList(BccList, Setup->Bcc);
    EditBeforeSend.SetCheck(Setup->Options.EditEmailBeforeSend != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Windows sends WM_DESTROY to a parent before its children are destroyed, so the three handles are
// still valid here.
LRESULT TEMailOptionsDialog::EvDestroy(WPARAM, LPARAM)
{
    UnwatchRecipientsList(ToList.GetHandle(), RecipientsToProc);
    UnwatchRecipientsList(CcList.GetHandle(), RecipientsCcProc);
    UnwatchRecipientsList(BccList.GetHandle(), RecipientsBccProc);
    return 0;
}

void TEMailOptionsDialog::AddTo()
{
    AddRecipient(ToList, "Email Recipient To", "Email address for To: ");
}

void TEMailOptionsDialog::AddCc()
{
    AddRecipient(CcList, "Email Recipient Cc", "Email address for Cc: ");
}

void TEMailOptionsDialog::AddBcc()
{
    AddRecipient(BccList, "Email Recipient Bcc", "Email address for Bcc: ");
}

void TEMailOptionsDialog::AddRecipient(owl::TListBox& list, const char* caption, const char* prompt)
{
    char address[AddressLength + 1] = "";
    owl::TInputDialog input(this, caption, prompt, address, int(sizeof address));
    // Cancel and an empty text are treated alike, so an empty address is not added.
    if (input.Execute() != IDOK || address[0] == '\0')
        return;
    // The index returned by the list is used rather than the last position, so the selection
    // follows the entry wherever the list put it. A negative index means the add failed, and the
    // selection stays as it was.
    const int index = list.AddString(address);
    if (index >= 0)
        list.SetSelIndex(index);
}

void TEMailOptionsDialog::ModifyRecipient(owl::TListBox* list)
{
    const int index = list->GetSelIndex();
    if (index < 0)
        return;
    char address[AddressLength + 1] = "";
    // The present text is offered for editing; one longer than 254 characters is cut to fit the
    // buffer and its terminator.
    std::snprintf(address, sizeof address, "%s", list->GetString(index).c_str());
    owl::TInputDialog input(this, "Modify Email Recipient", "Email address: ", address,
                            int(sizeof address));
    if (input.Execute() != IDOK || address[0] == '\0')
        return;
    // A list box has no message to change an entry's text, so the entry is removed and the new
    // text inserted at the same index: changing entry 1 of 3 leaves entries 0 and 2 in place.
    list->DeleteString(index);
    list->InsertString(address, index);
}

bool TEMailOptionsDialog::CanClose()
{
    StoreRecipientsList(ToList, Setup->To);
    StoreRecipientsList(CcList, Setup->Cc);
    StoreRecipientsList(BccList, Setup->Bcc);
    Setup->Options.EditEmailBeforeSend = EditBeforeSend.IsChecked() ? 1 : 0;
    return true;
}
