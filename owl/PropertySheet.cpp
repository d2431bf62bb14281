/*
 * Runs a set of dialog pages inside the system's property sheet, either modally or as a modeless
 * window. Pages join the sheet when constructed, and each showing describes them afresh to the
 * system, whose callback then ties the new window to the sheet object. While it runs, the pages
 * turn the system's notifications into overridable calls and report Apply and Reset to the sheet,
 * which builds its return value from them. Sheet and pages point at each other without owning, so
 * each destructor cuts its side of the link.
 */
#include "owl/PropertySheet.h"

#include "owl/CallbackGuard.h"
#include "owl/ModalOwner.h"
#include "owl/MousePress.h"

#include <algorithm>
#include <optional>

namespace owl {

namespace {

// The sheet being shown on this thread until its window exists; the
// system's callback names no sheet object.
thread_local TPropertySheet* SheetBeingShown = nullptr;

} // namespace

TPropertySheet::TPropertySheet(TWindow* parent, const char* title, unsigned startPage,
                               bool isWizard, DWORD flags, TModule* module)
    : TWindow(parent, title, module), StartPage(startPage),
      Flags(isWizard ? flags | PSH_WIZARD : flags)
{}

// The window goes while the sheet and its pages are still whole.
TPropertySheet::~TPropertySheet()
{
    if (Handle != nullptr && !Modal)
        DestroyWindow(Handle);
    // Pages may outlive the sheet; with a null Sheet their destructors do not call RemovePage on
    // an object that is gone.
    for (TPropertyPage* page : Pages)
        page->Sheet = nullptr;
}

void TPropertySheet::AddPage(TPropertyPage* page) { Pages.push_back(page); }

// A destroyed page must leave the list, since the next Show calls Description on every entry.
void TPropertySheet::RemovePage(TPropertyPage* page) { std::erase(Pages, page); }

// A modal sheet is owned by the window the modal-owner rule names for the
// parent: the system disables the window it is given, a child included.
INT_PTR TPropertySheet::Show(bool modal)
{
    PageInfo.clear();
    for (const TPropertyPage* page : Pages)
        PageInfo.push_back(page->Description());
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = Flags | PSH_PROPSHEETPAGE | PSH_USECALLBACK | (modal ? 0 : PSH_MODELESS);
    header.hwndParent = modal ? ModalOwner(GetParentH()) : GetParentH();
    header.hInstance = *GetModule();
    header.pszCaption = GetTitle().c_str();
    header.nPages = UINT(PageInfo.size());
    header.nStartPage = StartPage;
    header.ppsp = PageInfo.data();
    header.pfnCallback = &TPropertySheet::SheetCallback;
    // Showing can nest, so the outer sheet is put back after the call, whether or not the callback
    // cleared the variable.
    TPropertySheet* const outer = SheetBeingShown;
    SheetBeingShown = this;
    // Set before the call because messages handled while the sheet runs already depend on it, in
    // Destroy and DefaultProcessing. Starting from IDCANCEL means that only an accepted OK can
    // yield IDOK.
    Modal = modal;
    ReturnValue = IDCANCEL;
    std::optional<TModalRun> run;
    if (modal)
        run.emplace(header.hwndParent);
    const INT_PTR result = PropertySheetA(&header);
    SheetBeingShown = outer;
    return result;
}

// The sheet is bound and set up once its window exists, before its first
// page is made.
int CALLBACK TPropertySheet::SheetCallback(HWND handle, UINT msg, LPARAM)
{
    // The system also calls back before the window exists, with another message; only
    // PSCB_INITIALIZED brings a usable handle.
    if (msg != PSCB_INITIALIZED || SheetBeingShown == nullptr)
        return 0;
    TPropertySheet* sheet = SheetBeingShown;
    // Cleared before SetupWindow runs, so that a later callback cannot bind this sheet a second
    // time.
    SheetBeingShown = nullptr;
    sheet->Attach(handle);
    return GuardCallback({"property sheet callback", handle, msg}, 0, [sheet] {
        sheet->SetupWindow();
        return 0;
    });
}

int TPropertySheet::Execute()
{
    EndMousePress();
    const INT_PTR result = Show(true);
    Modal = false;
    // PropertySheetA reports failure as a negative result. Its other results do not tell OK from
    // Cancel reliably here, so the answer comes from what the pages noted.
    return result < 0 ? -1 : ReturnValue;
}

bool TPropertySheet::Create()
{
    if (Handle != nullptr)
        return true;
    // A modeless call gives the window handle, but its failure value -1 is nonzero too; the test
    // of Handle rules that out.
    return Show(false) != 0 && Handle != nullptr;
}

// Ends the sheet as its Cancel button does.
void TPropertySheet::Destroy(int)
{
    if (Handle == nullptr)
        return;
    // The button press is posted, so a modal sheet ends later, from its own message loop, and not
    // before this returns.
    if (Modal)
        PropSheet_PressButton(Handle, PSBTN_CANCEL);
    else
        DestroyWindow(Handle);
}

bool TPropertySheet::PreProcessMsg(MSG& message)
{
    return Handle != nullptr && PropSheet_IsDialogMessage(Handle, &message);
}

bool TPropertySheet::SelectPage(int index)
{
    return Handle != nullptr && PropSheet_SetCurSel(Handle, nullptr, index);
}

TPropertyPage* TPropertySheet::GetCurrentPage() const
{
    if (Handle == nullptr)
        return nullptr;
    // The cast gives null when the current window has no page object behind it.
    return dynamic_cast<TPropertyPage*>(GetWindowPtr(PropSheet_GetCurrentPageHwnd(Handle)));
}

// A modeless sheet that has ended (OK accepted, or Cancel) has no current
// page any more; its window is then destroyed.
LRESULT TPropertySheet::DefaultProcessing(const TEventInfo& info)
{
    // The default handling comes first because it is what ends the sheet, and it may already have
    // destroyed the window, hence the fresh test of Handle. The query for the current page is
    // itself a message to this window, but not one of the three tested, so it does not set off
    // another query.
    const LRESULT result = TWindow::DefaultProcessing(info);
    const bool mayEnd =
        info.Message == WM_COMMAND || info.Message == WM_CLOSE || info.Message == PSM_PRESSBUTTON;
    if (mayEnd && !Modal && Handle != nullptr && PropSheet_GetCurrentPageHwnd(Handle) == nullptr)
        DestroyWindow(Handle);
    return result;
}

// Called once for each page that is asked to apply. If the first of two pages accepts OK the value
// is IDOK, and if the second refuses it falls back to IDCANCEL. An accepted Apply without OK
// leaves the value as it was.
void TPropertySheet::NoteApply(bool accepted, bool okPressed)
{
    if (!accepted)
        ReturnValue = IDCANCEL;
    else if (okPressed)
        ReturnValue = IDOK;
}

void TPropertySheet::NoteReset() { ReturnValue = IDCANCEL; }

// clang-format off
DEFINE_RESPONSE_TABLE1(TPropertyPage, TDialog)
    EV_NOTIFY(0, PSN_SETACTIVE, PsnSetActive),
    EV_NOTIFY(0, PSN_KILLACTIVE, PsnKillActive),
    EV_NOTIFY(0, PSN_APPLY, PsnApply),
    EV_NOTIFY(0, PSN_RESET, PsnReset),
    EV_NOTIFY(0, PSN_HELP, PsnHelp),
    EV_COMMAND_AND_ID(IDOK, CmSheetButton),
    EV_COMMAND_AND_ID(IDCANCEL, CmSheetButton),
END_RESPONSE_TABLE;
// clang-format on

TPropertyPage::TPropertyPage(TPropertySheet* sheet, int templateId, const char* title,
                             TModule* module)
    : TDialog(sheet, templateId, module), Sheet(sheet), Title(title != nullptr ? title : ""),
      HasTitle(title != nullptr)
{
    if (Sheet != nullptr)
        Sheet->AddPage(this);
}

TPropertyPage::TPropertyPage(TPropertySheet* sheet, const char* templateName, const char* title,
                             TModule* module)
    : TDialog(sheet, templateName, module), Sheet(sheet), Title(title != nullptr ? title : ""),
      HasTitle(title != nullptr)
{
    if (Sheet != nullptr)
        Sheet->AddPage(this);
}

TPropertyPage::~TPropertyPage()
{
    if (Sheet != nullptr)
        Sheet->RemovePage(this);
}

// The result borrows the page's title text and carries the page's address, so the page must stay
// alive and in place while the sheet uses it. HasTitle keeps a null title, which leaves the
// template's caption, apart from an empty one.
PROPSHEETPAGEA TPropertyPage::Description() const
{
    PROPSHEETPAGEA description = {};
    description.dwSize = sizeof description;
    description.dwFlags = Flags | (HasTitle ? PSP_USETITLE : 0);
    description.hInstance = *GetModule();
    description.pszTemplate = TemplateResource();
    description.pfnDlgProc = &TPropertyPage::PageProc;
    description.pszTitle = HasTitle ? Title.c_str() : nullptr;
    description.lParam = reinterpret_cast<LPARAM>(this);
    return description;
}

// The dialog procedure guards the page's work.
INT_PTR CALLBACK TPropertyPage::PageProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // For a property page the system passes the PROPSHEETPAGE in lParam. Unwrapping it hands
    // DialogProc the page pointer that Description stored.
    if (msg == WM_INITDIALOG)
        lParam = reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam;
    return DialogProc(handle, msg, wParam, lParam);
}

int TPropertyPage::SetActive() { return 0; }

bool TPropertyPage::KillActive() { return true; }

// A refusal by CanClose comes before any transfer, so rejected input is not copied out, and
// PSNRET_INVALID keeps the sheet open.
int TPropertyPage::Apply()
{
    if (!CanClose())
        return PSNRET_INVALID;
    TransferData(TTransferDirection::Get);
    return PSNRET_NOERROR;
}

void TPropertyPage::Reset() {}

void TPropertyPage::Help() {}

LRESULT TPropertyPage::PsnSetActive(NMHDR&) { return SetActive(); }

// The sense is reversed: a true result tells the system to stay on the page.
LRESULT TPropertyPage::PsnKillActive(NMHDR&) { return KillActive() ? FALSE : TRUE; }

// The notice says whether OK (rather than Apply) was pressed.
LRESULT TPropertyPage::PsnApply(NMHDR& header)
{
    const int result = Apply();
    if (Sheet != nullptr)
        Sheet->NoteApply(result == PSNRET_NOERROR,
                         reinterpret_cast<PSHNOTIFY&>(header).lParam != 0);
    return result;
}

LRESULT TPropertyPage::PsnReset(NMHDR&)
{
    Reset();
    if (Sheet != nullptr)
        Sheet->NoteReset();
    return 0;
}

LRESULT TPropertyPage::PsnHelp(NMHDR&)
{
    Help();
    return 0;
}

// Passes the page's own IDOK or IDCANCEL command on to the sheet, which acts as if its own button
// had been pressed.
void TPropertyPage::CmSheetButton(UINT id)
{
    if (Sheet != nullptr && Sheet->GetHandle() != nullptr)
        ::SendMessageA(Sheet->GetHandle(), WM_COMMAND, id, 0);
}

} // namespace owl
