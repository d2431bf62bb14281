#include "owl/Dialog.h"

#include "owl/CallbackGuard.h"
#include "owl/ModalOwner.h"
#include "owl/MousePress.h"

#include <cstring>
#include <vector>

namespace owl {

namespace {

// Messages whose result a dialog procedure returns itself rather than
// through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT msg)
{
    switch (msg) {
        // clang-format off
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: case WM_COMPAREITEM: case WM_VKEYTOITEM:
        case WM_CHARTOITEM: case WM_QUERYDRAGICON:
            return true;
        // clang-format on
        default:
            return false;
    }
}

// The dialog whose template is being created on this thread. Its object is
// bound at the first message it gets, so that what the controls send while
// they are created (WM_MEASUREITEM of a fixed-height owner-drawn list) finds
// it before WM_INITDIALOG.
thread_local TDialog* DialogBeingCreated = nullptr;

class TCreatingDialog {
  public:
    explicit TCreatingDialog(TDialog* dialog) : Previous(DialogBeingCreated)
    {
        DialogBeingCreated = dialog;
    }
    ~TCreatingDialog() { DialogBeingCreated = Previous; }
    TCreatingDialog(const TCreatingDialog&) = delete;
    TCreatingDialog& operator=(const TCreatingDialog&) = delete;

  private:
    TDialog* Previous;
};

} // namespace

// Points the dialog's mark at a flag of the message being answered, and back
// at the outer message's when the answer ends, however it ends.
class TDialog::TUnansweredMark {
  public:
    explicit TUnansweredMark(bool*& mark) : Mark(mark), Outer(mark) { Mark = &LeftFlag; }
    ~TUnansweredMark() { Mark = Outer; }
    TUnansweredMark(const TUnansweredMark&) = delete;
    TUnansweredMark& operator=(const TUnansweredMark&) = delete;

    // Whether default processing had the message.
    bool Left() const { return LeftFlag; }

  private:
    bool*& Mark;
    bool* Outer;
    bool LeftFlag = false;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

TDialog::TDialog(TWindow* parent, const char* templateName, TModule* module)
    : TWindow(parent, nullptr, module), TemplateName(templateName)
{}

TDialog::TDialog(TWindow* parent, int templateId, TModule* module)
    : TWindow(parent, nullptr, module), TemplateId(templateId)
{}

const char* TDialog::TemplateResource() const
{
    return TemplateName != nullptr ? TemplateName : MAKEINTRESOURCEA(TemplateId);
}

// The parent stands for the owner that the modal-owner rule names.
int TDialog::Execute()
{
    EndMousePress();
    Modal = true;
    const HWND owner = ModalOwner(GetParentH());
    const TModalRun run(owner);
    const TCreatingDialog creating(this);
    ReturnValue = int(DialogBoxParamA(*GetModule(), TemplateResource(), owner, &TDialog::DialogProc,
                                      reinterpret_cast<LPARAM>(this)));
    Modal = false;
    return ReturnValue;
}

bool TDialog::Create()
{
    if (Handle != nullptr)
        return true;
    Modal = false;
    const TCreatingDialog creating(this);
    return CreateDialogParamA(*GetModule(), TemplateResource(), GetParentH(), &TDialog::DialogProc,
                              reinterpret_cast<LPARAM>(this))
        != nullptr;
}

// A dialog template's style field: first in a plain template, after the
// version, signature, help id and extended style in an extended one.
bool TDialog::CreateWithStyle(DWORD style)
{
    if (Handle != nullptr)
        return true;
    const HMODULE module = *GetModule();
    const HRSRC found = FindResourceA(module, TemplateResource(), RT_DIALOG);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
    constexpr std::size_t ExtendedStyleOffset = 12;
    if (bytes == nullptr || size < ExtendedStyleOffset + sizeof(DWORD))
        return false;
    // DWORD elements keep the copy aligned as the dialog manager reads it.
    std::vector<DWORD> copy((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    std::memcpy(copy.data(), bytes, size);
    auto* words = reinterpret_cast<const WORD*>(copy.data());
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    auto* styleField =
        reinterpret_cast<BYTE*>(copy.data()) + (extended ? ExtendedStyleOffset : 0);
    DWORD original = 0;
    std::memcpy(&original, styleField, sizeof original);
    const DWORD replaced = (style & ~DWORD(DS_SETFONT)) | (original & DS_SETFONT);
    std::memcpy(styleField, &replaced, sizeof replaced);
    return CreateIndirect(reinterpret_cast<const DLGTEMPLATE*>(copy.data()));
}

bool TDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate)
{
    Modal = false;
    const TCreatingDialog creating(this);
    return CreateDialogIndirectParamA(*GetModule(), dialogTemplate, GetParentH(),
                                      &TDialog::DialogProc, reinterpret_cast<LPARAM>(this))
        != nullptr;
}

void TDialog::Destroy(int returnValue)
{
    ReturnValue = returnValue;
    if (Handle == nullptr)
        return;
    if (Modal)
        EndDialog(Handle, returnValue);
    else
        DestroyWindow(Handle);
}

void TDialog::CloseWindow(int returnValue) { Destroy(returnValue); }

bool TDialog::PreProcessMsg(MSG& message)
{
    return Handle != nullptr && IsDialogMessageA(Handle, &message);
}

void TDialog::CmOk() { CloseAccepted(IDOK); }

void TDialog::CloseAccepted(int returnValue)
{
    if (!CanClose())
        return;
    TransferData(TTransferDirection::Get);
    CloseWindow(returnValue);
}

void TDialog::CmCancel() { CloseWindow(IDCANCEL); }

void TDialog::AttachControls()
{
    for (TWindow* child : Children()) {
        if (child->Handle != nullptr || child->GetId() == 0)
            continue;
        if (HWND control = GetDlgItem(child->GetId()); control != nullptr) {
            child->Attach(control);
            child->SetupWindow();
        }
    }
}

void TDialog::SetupWindow()
{
    AttachControls();
    TWindow::SetupWindow();
    TransferData(TTransferDirection::Set);
}

// Messages the tables leave go to the system's dialog manager: the message
// being answered is marked as left to it.
LRESULT TDialog::DefaultProcessing(const TEventInfo&)
{
    if (LeftToManager != nullptr)
        *LeftToManager = true;
    return FALSE;
}

// A control that has the focus now got it from the set-up: the dialog
// manager focuses nothing before WM_INITDIALOG is answered.
INT_PTR TDialog::InitDialog()
{
    SetupWindow();
    const HWND focus = ::GetFocus();
    const bool focusChosen = focus != nullptr && (focus == Handle || IsChild(Handle, focus));
    return focusChosen ? FALSE : TRUE;
}

// The dialog's part of the kit's routing: the message goes the way a
// window's goes (HandleMessage), and what reaches default processing is left
// to the dialog manager. A message sent while another is answered is
// answered on its own.
INT_PTR TDialog::Answer(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TUnansweredMark unanswered(LeftToManager);
    const LRESULT result = HandleMessage(msg, wParam, lParam);
    if (unanswered.Left())
        return FALSE;
    if (ReturnsResultDirectly(msg))
        return result;
    SetWindowLongPtrA(Handle, DWLP_MSGRESULT, result);
    return TRUE;
}

// The object stays bound until WM_NCDESTROY is done, even when its handler
// failed.
INT_PTR CALLBACK TDialog::DialogProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const TCallbackSite site = {"dialog procedure", handle, msg};
    if (msg == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<TDialog*>(lParam);
        DialogBeingCreated = nullptr;
        dialog->Bind(handle);
        return GuardCallback(site, DialogManagerAnswer(msg),
                             [dialog] { return dialog->InitDialog(); });
    }
    auto* dialog = dynamic_cast<TDialog*>(GetWindowPtr(handle));
    if (dialog == nullptr && DialogBeingCreated != nullptr) {
        dialog = DialogBeingCreated;
        DialogBeingCreated = nullptr;
        dialog->Bind(handle);
    }
    if (dialog == nullptr)
        return FALSE;
    const INT_PTR answer = GuardCallback(site, DialogManagerAnswer(msg),
                                         [&] { return dialog->Answer(msg, wParam, lParam); });
    if (msg == WM_NCDESTROY)
        dialog->Unbind();
    return answer;
}

} // namespace owl
