// TDynAttrDialog's set-up and the graphic's own settings: hint, security,
// the values OK writes back, the position and size, and the switch to the
// newer attribute dialog.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "dynattr/DynObjInterface.h"
#include "graphics/model/Graphic.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <initializer_list>

// The settings controls are shared with the newer dialog under its ids.
static_assert(IDE_DA_X == IDE_GDA_X && IDE_DA_Y == IDE_GDA_Y && IDE_DA_WIDTH == IDE_GDA_WIDTH
              && IDE_DA_HEIGHT == IDE_GDA_HEIGHT && IDB_DA_HINT == IDB_GDA_HINT
              && IDT_DA_TYPE_LABEL == IDT_GDA_TYPE_LABEL && IDX_DA_BEEP == IDX_GDA_BEEP
              && IDX_DA_FOCUS_FRAME == IDX_GDA_FOCUS_FRAME && IDX_DA_SHIFT == IDX_GDA_SHIFT
              && IDX_DA_CTRL == IDX_GDA_CTRL && IDC_DA_HOT_KEY == IDC_GDA_HOT_KEY);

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
    EV_ATTRIBUTE_LIST_PANE(IDL_DA_ENGINE, IDL_DA_OPERATOR, Pane),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrDialog::TDynAttrDialog(owl::TWindow* parent, TConProject* project, TGraphic* graphic,
                               int* beep, int* focusFrame, int* hotKeyCode, int* hotKeyModifiers,
                               TDynObjInterface* attributes, TConDrawWindow* window, TPort* port)
    : TMMIDialog(parent, IDD_DYNATTR), Graphic(graphic), Attributes(attributes),
      Settings(this, {beep, focusFrame, hotKeyCode, hotKeyModifiers},
               {project, graphic, window, port}),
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
          [this](bool gained) { ListFocus(IDB_DA_OPERATOR_EDIT, gained); }),
      // Navy engine rows, maroon operator rows; a kind row's tip names its
      // instances one a line.
      Pane(*this, EngineList, OperatorList, graphic, attributes,
           {RGB(0, 0, 128), RGB(128, 0, 0), "\n"}, [this] { RefreshAttributeStates(); })
{}

// The window goes first, while the pane's font and images that its lists
// show live.
TDynAttrDialog::~TDynAttrDialog()
{
    Pane.StopDrag();
    Destroy();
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

// A list without rows has its buttons greyed.
void TDynAttrDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Pane.SetUp();
    if (!Pane.FillEngineList())
        for (const int id : {IDB_DA_ENGINE_EDIT, IDB_DA_ENGINE_CLEAR})
            ::EnableWindow(GetDlgItem(id), FALSE);
    if (!Pane.FillOperatorList())
        for (const int id : {IDB_DA_OPERATOR_EDIT, IDB_DA_OPERATOR_CLEAR})
            ::EnableWindow(GetDlgItem(id), FALSE);
    Settings.Show();
    RefreshAttributeStates();
}

// A graphic without any attribute row has no hot key.
bool TDynAttrDialog::CanClose()
{
    Settings.WriteBack(Pane.HasRows());
    ApplyGeometry();
    return true;
}

void TDynAttrDialog::ApplyGeometry() { Settings.ApplyGeometry(); }

void TDynAttrDialog::EditHint() { Settings.EditHint(); }

void TDynAttrDialog::EditSecurity()
{
    if (Attributes != nullptr)
        EditOperatorSecurity(this, *Attributes);
}

// What OK does, ending with the switch's own answer: the caller applies the
// result as OK's, sets the project's option and opens the newer dialog.
void TDynAttrDialog::UseNewerEditor() { CloseAccepted(UseNewerEditorResult); }
