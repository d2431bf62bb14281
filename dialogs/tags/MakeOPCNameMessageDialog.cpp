#include "dialogs/tags/MakeOPCNameMessageDialog.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/LongRun.h"
#include "resources/dialogs/tags/MakeOPCNameMessageIds.h"
#include "ui/StatusLine.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TMakeOPCNameMessageDialog, TMMIDialog)
    EV_COMMAND(IDCANCEL, CmStopRegeneration),
END_RESPONSE_TABLE;
// clang-format on

TMakeOPCNameMessageDialog::TMakeOPCNameMessageDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_MAKE_OPC_NAME_MESSAGE)
{}

// The template is hidden, so the box appears only once it is set up and
// placed; painted at once, as the regeneration keeps the message loop
// waiting. A window the kit created with the owner's is shown as it is.
// The regeneration's long run serves the box (its Cancel).
void TMakeOPCNameMessageDialog::Show()
{
    if (GetHandle() == nullptr && !Create())
        return;
    owl::TLongRun::ShowsBox(GetHandle());
    ShowWindow(GetHandle(), SW_SHOW);
    UpdateWindow(GetHandle());
}

bool TMakeOPCNameMessageDialog::IsShown() const { return IsWindow(); }

HWND TMakeOPCNameMessageDialog::StatusLine() const
{
    return GetHandle() != nullptr ? GetDlgItem(IDT_MAKE_OPC_NAME_STATUS) : nullptr;
}

void TMakeOPCNameMessageDialog::SetStatusText(const char* text)
{
    ShowStatusLine(StatusLine(), text);
}

void TMakeOPCNameMessageDialog::SetStatusText(const TVantikString& text)
{
    SetStatusText(text.GetText());
}

void TMakeOPCNameMessageDialog::SetStatusTextW(const wchar_t* text)
{
    ShowStatusLineW(StatusLine(), text);
}

void TMakeOPCNameMessageDialog::SetStatusTextW(const TVantikStringW& text)
{
    SetStatusTextW(text.GetText());
}

// The box is modeless: the kit's close destroys its window, and ends no
// message loop.
void TMakeOPCNameMessageDialog::Close(int result) { CloseWindow(result); }

// The regeneration looks at the flag between its steps and stops at the
// next one.
void TMakeOPCNameMessageDialog::CmStopRegeneration()
{
    if (TProjectContext* project = OpenProject())
        project->SuppressAddressBuilds();
    CmCancel();
}

std::unique_ptr<TScannerProgressBox> MakeScannerProgressBox(owl::TWindow* parent)
{
    return std::make_unique<TMakeOPCNameMessageDialog>(parent);
}
