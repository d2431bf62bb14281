// TDynAttrDialog's set-up and the graphic's own settings: hint, security,
// the values OK writes back, the position and size, and the switch to the
// newer attribute dialog.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "owl/Module.h"
#include "project/ConProject.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <initializer_list>

// The settings controls are shared with the newer dialog under its ids.
static_assert(IDE_DA_X == IDE_GDA_X && IDE_DA_Y == IDE_GDA_Y && IDE_DA_WIDTH == IDE_GDA_WIDTH
              && IDE_DA_HEIGHT == IDE_GDA_HEIGHT && IDB_DA_HINT == IDB_GDA_HINT
              && IDT_DA_TYPE_LABEL == IDT_GDA_TYPE_LABEL && IDX_DA_BEEP == IDX_GDA_BEEP
              && IDX_DA_FOCUS_FRAME == IDX_GDA_FOCUS_FRAME && IDX_DA_SHIFT == IDX_GDA_SHIFT
              && IDX_DA_CTRL == IDX_GDA_CTRL && IDC_DA_HOT_KEY == IDC_GDA_HOT_KEY);

namespace {

// The small images of the operator list's rows (none, plus, minus).
constexpr int DaSmallImageSize = 16;
constexpr int DaSmallImageInitial = 8;
constexpr int DaSmallImageGrow = 1;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrDialog, TMMIDialog)
    EV_COMMAND(IDB_DA_ENGINE_EDIT, EditEngineAttribute),
    EV_COMMAND(IDB_DA_OPERATOR_EDIT, EditOperatorAttribute),
    EV_COMMAND(IDB_DA_ENGINE_CLEAR, ClearEngineAttribute),
    EV_COMMAND(IDB_DA_OPERATOR_CLEAR, ClearOperatorAttribute),
    EV_COMMAND(IDB_DA_HINT, EditHint),
    EV_COMMAND(IDB_DA_SECURITY, EditSecurity),
    EV_COMMAND(CM_DA_USE_NEWER_EDITOR, UseNewerEditor),
    EV_NOTIFY(IDL_DA_ENGINE, LVN_ITEMCHANGED, EngineSelectionChanged),
    EV_NOTIFY(IDL_DA_OPERATOR, LVN_ITEMCHANGED, OperatorSelectionChanged),
    EV_NOTIFY(IDL_DA_OPERATOR, NM_CLICK, NmOperatorClick),
    EV_NOTIFY(IDL_DA_OPERATOR, LVN_BEGINDRAG, LvnBeginDrag),
    EV_NOTIFY(IDL_DA_ENGINE, LVN_GETINFOTIPA, LvnEngineInfoTip),
    EV_NOTIFY(IDL_DA_OPERATOR, LVN_GETINFOTIPA, LvnOperatorInfoTip),
    EV_NOTIFY(IDL_DA_ENGINE, NM_CUSTOMDRAW, NmEngineCustomDraw),
    EV_NOTIFY(IDL_DA_OPERATOR, NM_CUSTOMDRAW, NmOperatorCustomDraw),
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONUP,
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TDynAttrDialog::TDynAttrDialog(owl::TWindow* parent, TConProject* project, TGraphic* graphic,
                               int* beep, int* focusFrame, int* hotKeyCode, int* hotKeyModifiers,
                               TDynObjInterface* attributes, TConDrawWindow* window, TPort* port)
    : TMMIDialog(parent, IDD_DYNATTR), Project(project), Graphic(graphic), Attributes(attributes),
      Window(window), Port(port), Settings(this, {beep, focusFrame, hotKeyCode, hotKeyModifiers}),
      EngineList(
          this, IDL_DA_ENGINE,
          [this](TFixedStateList& list, POINT point, bool doubleClick) {
              return PressEngineList(list, point, doubleClick);
          },
          [this](bool gained) { ListFocus(IDB_DA_ENGINE_EDIT, gained); }),
      OperatorList(
          this, IDL_DA_OPERATOR,
          [this](TFixedStateList& list, POINT point, bool doubleClick) {
              return PressOperatorList(list, point, doubleClick);
          },
          [this](bool gained) { ListFocus(IDB_DA_OPERATOR_EDIT, gained); })
{
    if (Graphic != nullptr) {
        Graphic->GetEngineAttributeKinds(OfferedEngineKinds);
        Graphic->GetOperatorAttributeKinds(OfferedOperatorKinds);
    }
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    BoldItalicFont = CreateFontIndirectA(&font);
}

// The window goes first, while the font and images its lists show live.
TDynAttrDialog::~TDynAttrDialog()
{
    Drag.Stop(Handle);
    Destroy();
    if (SmallImages != nullptr)
        ImageList_Destroy(SmallImages);
    if (BoldItalicFont != nullptr)
        DeleteObject(BoldItalicFont);
}

int TDynAttrDialog::GetHelpContextId(int controlId) const
{
    switch (controlId) {
        case IDL_DA_ENGINE:
        case IDB_DA_ENGINE_EDIT:
        case IDB_DA_ENGINE_CLEAR:
            return EngineHelpContext;
        case IDL_DA_OPERATOR:
        case IDB_DA_OPERATOR_EDIT:
        case IDB_DA_OPERATOR_CLEAR:
            return OperatorHelpContext;
        default:
            return HelpContext;
    }
}

void TDynAttrDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    constexpr DWORD ListStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    EngineList.SetExtendedStyle(ListStyles, ListStyles);
    OperatorList.SetExtendedStyle(ListStyles, ListStyles);
    CreateListImages();
    const std::string column = TStringResource(IDS_GDA_COLUMN).GetText();
    for (TFixedStateList* list : {&EngineList, &OperatorList}) {
        RECT client = {};
        GetClientRect(*list, &client);
        list->InsertColumn(0, column.c_str(), client.right - client.left);
    }
    FillEngineList();
    FillOperatorList();
    if (Graphic != nullptr)
        Settings.Show(*Graphic, Window);
    RefreshAttributeStates();
}

// Both lists take the blocked image as state image 3; the operator list's
// small images mark the kinds that may have several instances.
void TDynAttrDialog::CreateListImages()
{
    AddBlockedStateImage(EngineList);
    SmallImages = ImageList_Create(DaSmallImageSize, DaSmallImageSize, ILC_COLOR8 | ILC_MASK,
                                   DaSmallImageInitial, DaSmallImageGrow);
    if (const HBITMAP images = LoadBitmapA(owl::TModule::Program(), "BitmapConfigStatus")) {
        ImageList_AddMasked(SmallImages, images, AttributeBitmapMaskColor);
        DeleteObject(images);
    }
    OperatorList.SetImageList(SmallImages, LVSIL_SMALL);
    AddBlockedStateImage(OperatorList);
}

// A graphic without any attribute row has no hot key.
bool TDynAttrDialog::CanClose()
{
    Settings.WriteBack(EngineRows || OperatorRows);
    ApplyGeometry();
    return true;
}

void TDynAttrDialog::ApplyGeometry()
{
    if (Graphic != nullptr)
        Settings.ApplyGeometry(*Graphic, Window, Port);
}

// The hint goes into the graphic at once; Cancel does not take it back.
void TDynAttrDialog::EditHint()
{
    if (Graphic == nullptr || !EditHintText(this, *Graphic))
        return;
    if (Project != nullptr)
        Project->SetModified();
    if (Window != nullptr)
        Window->SetModified();
}

void TDynAttrDialog::EditSecurity()
{
    if (Attributes != nullptr)
        EditOperatorSecurity(this, *Attributes);
}

// What OK does, ending with the switch's own answer: the caller applies the
// result as OK's, sets the project's option and opens the newer dialog.
void TDynAttrDialog::UseNewerEditor() { CloseAccepted(UseNewerEditorResult); }
