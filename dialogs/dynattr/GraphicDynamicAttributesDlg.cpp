#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "dialogs/tags/DynAttrTagDialog.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "owl/Module.h"
#include "project/ConProject.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <string>

namespace {

constexpr COLORREF EngineColor = RGB(0, 0, 160);
constexpr COLORREF OperatorColor = RGB(160, 0, 0);

constexpr UINT StatusFontWeight = FW_BOLD;

// The small images of the operator list's rows: none, a boxed plus (a kind
// with instances, collapsed) and a boxed minus (expanded).
constexpr int SmallImageSize = 16;
constexpr int SmallImageInitial = 8;
constexpr int SmallImageGrow = 1;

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
    EV_NOTIFY(IDL_GDA_OPERATOR, LVN_BEGINDRAG, LvnBeginDrag),
    EV_NOTIFY(IDL_GDA_ENGINE, LVN_GETINFOTIPA, LvnEngineInfoTip),
    EV_NOTIFY(IDL_GDA_OPERATOR, LVN_GETINFOTIPA, LvnOperatorInfoTip),
    EV_NOTIFY(IDL_GDA_ENGINE, NM_CUSTOMDRAW, NmEngineCustomDraw),
    EV_NOTIFY(IDL_GDA_OPERATOR, NM_CUSTOMDRAW, NmOperatorCustomDraw),
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONUP,
    EV_WM_TIMER,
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
      Attributes(attributes), Window(window), Port(port),
      Settings(this, {beep, focusFrame, hotKeyCode, hotKeyModifiers}), Status(this, IDT_GDA_STATUS),
      EngineList(
          this, IDL_GDA_ENGINE,
          [this](TAttributeKindList& list, POINT point) { return FilterPress(list, point); }),
      OperatorList(this, IDL_GDA_OPERATOR, [this](TAttributeKindList& list, POINT point) {
          return FilterPress(list, point);
      })
{
    if (Graphic != nullptr) {
        Graphic->GetEngineAttributeKinds(AllowedEngineKinds);
        Graphic->GetOperatorAttributeKinds(AllowedOperatorKinds);
    }
}

// The window goes first, while the font and images its controls show
// live; the pages go before the working attributes they edit. The beep
// follows every dialog that was set up.
GraphicDynamicAttributesDlg::~GraphicDynamicAttributesDlg()
{
    Drag.Stop(Handle);
    Destroy();
    if (OpenAttributeList() == this)
        SetOpenAttributeList(nullptr);
    ClosePages();
    if (SmallImages != nullptr)
        ImageList_Destroy(SmallImages);
    if (BoldItalicFont != nullptr) {
        DeleteObject(BoldItalicFont);
        MessageBeep(0);
    }
}

int GraphicDynamicAttributesDlg::GetHelpContextId(int) const { return HelpContext; }

int GraphicDynamicAttributesDlg::ShownPage() const
{
    const auto shown = [](const std::unique_ptr<TMMIDialog>& page) {
        return page && IsShownWindow(page->GetHandle());
    };
    for (int i = 0; i < PageCount; ++i)
        if (shown(Pages[std::size_t(i)]))
            return i + 1;
    for (int kind = 0; kind < InstanceKinds; ++kind)
        for (const auto& page : Instances[std::size_t(kind)].Pages)
            if (shown(page))
                return OperatorPagesAt + kind + 1;
    return 0;
}

void GraphicDynamicAttributesDlg::PostRefresh(int page)
{
    if (Handle != nullptr)
        PostMessageA(Handle, RefreshMessage, WPARAM(page), 0);
}

void GraphicDynamicAttributesDlg::SetupWindow()
{
    SuppressNotices = true;
    SetOpenAttributeList(this);
    TMMIDialog::SetupWindow();
    SetWindowLongPtrA(Handle, GWL_EXSTYLE,
                      GetWindowLongPtrA(Handle, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);

    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = StatusFontWeight;
    font.lfItalic = TRUE;
    BoldItalicFont = CreateFontIndirectA(&font);
    constexpr DWORD ListStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    EngineList.SetExtendedStyle(ListStyles, ListStyles);
    OperatorList.SetExtendedStyle(ListStyles, ListStyles);

    for (const int id : {IDB_GDA_MODIFY, IDG_GDA_PAGE_FRAME, IDT_GDA_STATUS})
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
    CreateListImages();
    const std::string column = TStringResource(IDS_GDA_COLUMN).GetText();
    for (TAttributeKindList* list : {&EngineList, &OperatorList}) {
        RECT client = {};
        GetClientRect(*list, &client);
        list->InsertColumn(0, column.c_str(), client.right - client.left);
    }

    if (Graphic != nullptr)
        Settings.Show(*Graphic, Window);
    FillEngineList();
    FillOperatorList();
    RefreshAttributeStates();
    Status.SendMessage(WM_SETFONT, WPARAM(BoldItalicFont), FALSE);
    SuppressNotices = false;
}

void GraphicDynamicAttributesDlg::CleanupWindow()
{
    if (OpenAttributeList() == this)
        SetOpenAttributeList(nullptr);
    TMMIDialog::CleanupWindow();
}

// Both lists take the blocked image as state image 3; the operator list's
// small images mark the kinds that may have several instances.
void GraphicDynamicAttributesDlg::CreateListImages()
{
    AddBlockedStateImage(EngineList);
    SmallImages = ImageList_Create(SmallImageSize, SmallImageSize, ILC_COLOR8 | ILC_MASK,
                                   SmallImageInitial, SmallImageGrow);
    if (const HBITMAP images = LoadBitmapA(owl::TModule::Program(), "BitmapConfigStatus")) {
        ImageList_AddMasked(SmallImages, images, AttributeBitmapMaskColor);
        DeleteObject(images);
    }
    OperatorList.SetImageList(SmallImages, LVSIL_SMALL);
    AddBlockedStateImage(OperatorList);
}

bool GraphicDynamicAttributesDlg::IsShownWindow(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void GraphicDynamicAttributesDlg::ShowStatus(const std::string& text)
{
    Status.SetText(text.c_str());
    Status.Show(SW_SHOW);
    InvalidateRect(Status, nullptr, TRUE);
}

LRESULT GraphicDynamicAttributesDlg::EvCtlColorStatic(WPARAM dc, LPARAM control)
{
    if (reinterpret_cast<HWND>(control) != Status.GetHandle())
        return 0;
    const HDC context = reinterpret_cast<HDC>(dc);
    if (EngineSide)
        SetTextColor(context, EngineColor);
    else if (OperatorSide)
        SetTextColor(context, OperatorColor);
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void GraphicDynamicAttributesDlg::CmSecurity()
{
    if (Attributes != nullptr)
        EditOperatorSecurity(this, *Attributes);
}

// The hint goes into the graphic at once; Cancel does not take it back.
void GraphicDynamicAttributesDlg::CmHint()
{
    if (Graphic == nullptr || !EditHintText(this, *Graphic))
        return;
    if (Project != nullptr)
        Project->SetModified();
    if (Window != nullptr)
        Window->SetModified();
}

bool GraphicDynamicAttributesDlg::CanClose()
{
    for (const auto& page : Pages) {
        auto* tagPage = dynamic_cast<TDynAttrTagDialog*>(page.get());
        if (tagPage != nullptr && IsShownWindow(*tagPage) && tagPage->IsPickerShown()) {
            tagPage->ApplyFieldText();
            FocusControl(IDOK);
            return false;
        }
    }
    if (!PendingEngine.empty() || !PendingOperator.empty()) {
        const int answer = ShowMessageBoxIds(Handle, IDS_GDA_PENDING_QUESTION,
                                             IDS_GDA_PENDING_CAPTION, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            CurrentRow = -1;
            return false;
        }
    }
    Settings.WriteBack(EngineList.GetItemCount() > 0 || OperatorList.GetItemCount() > 0);
    if (Graphic != nullptr)
        Settings.ApplyGeometry(*Graphic, Window, Port);
    ClosePages();
    return true;
}

void GraphicDynamicAttributesDlg::CmCancel()
{
    ClosePages();
    TMMIDialog::CmCancel();
}

// What OK does, ending with the switch's own answer: the caller applies the
// result as OK's and then opens the older dialog.
void GraphicDynamicAttributesDlg::CmUseOlderDialogs() { CloseAccepted(UseOlderDialogsResult); }
