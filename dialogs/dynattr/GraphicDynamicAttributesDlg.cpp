/*
 * Sets up, colours and closes the dialog that lists a graphic's dynamic attributes. SetupWindow
 * registers the dialog as the open attribute list, prepares the pane, fills both lists and then
 * computes the row states. OK goes through CanClose, which may refuse twice before it writes back
 * the settings and geometry and closes the pages; Cancel closes the pages without that write-back.
 * The side flags, pending rows and page tables are shared with the list and page methods of the
 * class.
 */
#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "dialogs/tags/DynAttrTagDialog.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "project/ConProject.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <string>

namespace {

// The status line's and the rows' text while a side is current.
constexpr COLORREF EngineColor = RGB(0, 0, 160);
constexpr COLORREF OperatorColor = RGB(160, 0, 0);

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(GraphicDynamicAttributesDlg, TMMIDialog)
    EV_BN_CLICKED(IDB_GDA_SECURITY, CmSecurity),
    EV_BN_CLICKED(IDB_GDA_HINT, CmHint),
    EV_BN_CLICKED(IDB_GDA_MODIFY, ApplyCurrentPage),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_COMMAND(CM_GDA_USE_OLDER_DIALOGS, CmUseOlderDialogs),
    EV_NOTIFY(IDL_GDA_ENGINE, LVN_ITEMCHANGED, LvnEngineItemChanged),
    EV_NOTIFY(IDL_GDA_OPERATOR, LVN_ITEMCHANGED, LvnOperatorItemChanged),
    EV_NOTIFY(IDL_GDA_ENGINE, NM_CLICK, NmEngineClick),
    EV_NOTIFY(IDL_GDA_OPERATOR, NM_CLICK, NmOperatorClick),
    EV_ATTRIBUTE_LIST_PANE(IDL_GDA_ENGINE, IDL_GDA_OPERATOR, Pane),
    EV_MESSAGE(WM_CTLCOLORSTATIC, EvCtlColorStatic),
    EV_MESSAGE(TAttributeListOwner::RefreshMessage, EvPageChanged),
END_RESPONSE_TABLE;
// clang-format on

GraphicDynamicAttributesDlg::GraphicDynamicAttributesDlg(owl::TWindow* parent, TConProject* project,
                                                         TGraphic* graphic, int* beep,
                                                         int* focusFrame, int* hotKeyCode,
                                                         int* hotKeyModifiers,
                                                         TDynObjInterface* attributes,
                                                         TConDrawWindow* window, TPort* port)
    : TMMIDialog(parent, IDD_GRAPHIC_DYNATTR), Project(project), Graphic(graphic),
      Attributes(attributes),
      Settings(this, {beep, focusFrame, hotKeyCode, hotKeyModifiers},
               {project, graphic, window, port}),
      Status(this, IDT_GDA_STATUS),
      EngineList(
          this, IDL_GDA_ENGINE,
          [this](TAttributeKindList& list, POINT point) { return FilterPress(list, point); }),
      OperatorList(
          this, IDL_GDA_OPERATOR,
          [this](TAttributeKindList& list, POINT point) { return FilterPress(list, point); }),
      Pane(
          *this, EngineList, OperatorList, graphic, attributes,
          {EngineColor, OperatorColor, "\r\n"}, [this] { RefreshAttributeStates(); },
          [this](NMLVCUSTOMDRAW& draw) { ColourPendingRow(draw); })
{}

// The window goes first, while the font and images its controls show
// live; the pages go before the working attributes they edit. The beep
// follows every dialog that was set up.
GraphicDynamicAttributesDlg::~GraphicDynamicAttributesDlg()
{
    Pane.StopDrag();
    // Destroyed here, while the derived object and its members still exist, and not left to the
    // base destructor, which runs after the members are gone.
    Destroy();
    // The comparison leaves a different list alone if that one has registered since; it also makes
    // this harmless after CleanupWindow has already cleared the entry.
    if (OpenAttributeList() == this)
        SetOpenAttributeList(nullptr);
    ClosePages();
    if (Pane.HeaderFont() != nullptr)
        MessageBeep(0);
}

int GraphicDynamicAttributesDlg::GetHelpContextId(int) const { return HelpContext; }

int GraphicDynamicAttributesDlg::ShownPage() const
{
    const auto shown = [](const std::unique_ptr<TMMIDialog>& page) {
        return page && IsShownWindow(page->GetHandle());
    };
    // The answer counts from 1 so that 0 can mean no page. The page at place 0 gives 1, and
    // operator kind 2, at place 14 + 2, gives 17.
    for (int i = 0; i < PageCount; ++i)
        if (shown(Pages[std::size_t(i)]))
            return i + 1;
    // A further instance of operator kind 2 also gives 14 + 2 + 1 = 17, so callers can't tell it
    // from the kind's first page.
    for (int kind = 0; kind < InstanceKinds; ++kind)
        for (const auto& page : Instances[std::size_t(kind)].Pages)
            if (shown(page))
                return OperatorPagesAt + kind + 1;
    return 0;
}

void GraphicDynamicAttributesDlg::PostRefresh(int page)
{
    // Posted rather than sent, so the caller's own handler finishes before the refresh runs.
    // Without a window the request is dropped.
    if (Handle != nullptr)
        PostMessageA(Handle, RefreshMessage, WPARAM(page), 0);
}

// The item-change notices raised while the dialog is set up are not the
// user's.
void GraphicDynamicAttributesDlg::SetupWindow()
{
    // The guard lives to the end of the method and so spans the base set-up as well as both list
    // fills.
    const TAttributeListPane::TOwnChanges own(Pane);
    SetOpenAttributeList(this);
    TMMIDialog::SetupWindow();
    // Marks the dialog as a window whose children take part in Tab navigation; the OR keeps the
    // other extended style bits.
    SetWindowLongPtrA(Handle, GWL_EXSTYLE,
                      GetWindowLongPtrA(Handle, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // No page is on screen yet, so the controls that go with one start hidden; ShowStatus brings
    // the status line back.
    for (const int id : {IDB_GDA_MODIFY, IDG_GDA_PAGE_FRAME, IDT_GDA_STATUS})
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
    // The order matters: the pane is set up before the lists are filled, and the rows must exist
    // before RefreshAttributeStates gives them their state images.
    Pane.SetUp();
    Settings.Show();
    Pane.FillEngineList();
    Pane.FillOperatorList();
    RefreshAttributeStates();
    Status.SendMessage(WM_SETFONT, WPARAM(Pane.HeaderFont()), FALSE);
}

void GraphicDynamicAttributesDlg::CleanupWindow()
{
    // Deregistered while the window is being taken down, so that editors no longer find this
    // dialog as the open list.
    if (OpenAttributeList() == this)
        SetOpenAttributeList(nullptr);
    TMMIDialog::CleanupWindow();
}

bool GraphicDynamicAttributesDlg::IsShownWindow(HWND window)
{
    // IsWindowVisible would also look at the parents and answer false for a page while the dialog
    // itself is hidden. A null handle reads as style 0, hence not shown.
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void GraphicDynamicAttributesDlg::ShowStatus(const std::string& text)
{
    Status.SetText(text.c_str());
    Status.Show(SW_SHOW);
    // Repainting makes the control ask for its colours again, so the text takes the colour of the
    // side that is current now.
    InvalidateRect(Status, nullptr, TRUE);
}

LRESULT GraphicDynamicAttributesDlg::EvCtlColorStatic(WPARAM dc, LPARAM control)
{
    if (reinterpret_cast<HWND>(control) != Status.GetHandle())
        return 0;
    const HDC context = reinterpret_cast<HDC>(dc);
    // The engine side wins when both flags are set, as they are at the start. With neither set,
    // the text colour of the device context is left alone.
    if (EngineSide)
        SetTextColor(context, EngineColor);
    else if (OperatorSide)
        SetTextColor(context, OperatorColor);
    // The text background must match the brush returned below, or the letters would stand in boxes
    // of another colour. That brush belongs to the system and must not be deleted.
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void GraphicDynamicAttributesDlg::CmSecurity()
{
    if (Attributes != nullptr)
        EditOperatorSecurity(this, *Attributes);
}

void GraphicDynamicAttributesDlg::CmHint() { Settings.EditHint(); }

bool GraphicDynamicAttributesDlg::CanClose()
{
    for (const auto& page : Pages) {
        auto* tagPage = dynamic_cast<TDynAttrTagDialog*>(page.get());
        // A page that exists but is hidden is passed over, even with its picker open.
        if (tagPage != nullptr && IsShownWindow(*tagPage) && tagPage->IsPickerShown()) {
            tagPage->ApplyFieldText();
            // This OK is used up by applying the entry; the focus goes to the button because the
            // user has to press it again.
            FocusControl(IDOK);
            return false;
        }
    }
    if (!PendingEngine.empty() || !PendingOperator.empty()) {
        // Any answer but Yes keeps the dialog open. Yes goes on to close, and nothing further down
        // in this method applies the pending rows.
        const int answer = ShowMessageBoxIds(Handle, IDS_GDA_PENDING_QUESTION,
                                             IDS_GDA_PENDING_CAPTION, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            // With -1 no row counts as the one whose page is shown, so no check box takes the
            // mouse on its account.
            CurrentRow = -1;
            return false;
        }
    }
    // Reached after both refusals above, so an OK that was turned down has not touched the
    // caller's four values or the graphic's geometry.
    Settings.WriteBack(Pane.HasRows());
    Settings.ApplyGeometry();
    ClosePages();
    return true;
}

void GraphicDynamicAttributesDlg::CmCancel()
{
    // The pages are closed before the base ends the dialog. Neither WriteBack nor ApplyGeometry is
    // called on this path, so the caller's four values stay as they were.
    ClosePages();
    TMMIDialog::CmCancel();
}

// What OK does, ending with the switch's own answer: the caller applies the
// result as OK's and then opens the older dialog.
void GraphicDynamicAttributesDlg::CmUseOlderDialogs() { CloseAccepted(UseOlderDialogsResult); }
