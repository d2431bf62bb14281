#pragma once
// TDynAttrDialog: the dynamic attributes of one graphic in the older
// list-and-buttons layout, which engineers choose with the project option
// "Use Older Dynamic Attribute Dialogs". Two lists name the kinds the
// graphic takes, engine-driven and operator-driven; a row's box shows
// whether the kind is configured (ticked), free (empty) or excluded by
// another configured attribute (blocked), and only the lists' buttons
// change that: Edit opens the kind's own editor on a copy of its attribute
// and puts the copy in on OK, Clear removes it. Send Value, Send Discrete
// and Send String may have several instances, listed below their kind's row
// when it is expanded. Beside the lists: the hint, operator security, beep
// and focus frame, the hot key, and the graphic's position and size.
//
// The dialog edits the caller's working container and its four values
// (beep, focus frame, hot-key code and modifiers), which are written back
// only when the dialog ends with OK, or with the command that switches to
// the newer attribute dialog (UseNewerEditorResult; the caller then takes
// it as OK and opens that dialog afresh). The hint, the position and the
// size go into the graphic itself: the hint when its prompt is left with
// OK, the position and size on OK.

#include "dialogs/dynattr/AttributeListPane.h"
#include "dialogs/dynattr/FixedStateList.h"
#include "dialogs/dynattr/GraphicSettingsControls.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>

class TDynAttrDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 60421;
    static constexpr int EngineHelpContext = 60422;
    static constexpr int OperatorHelpContext = 60423;
    // What Execute answers when the dialog ended with the command that
    // switches to the newer attribute dialog.
    static constexpr int UseNewerEditorResult = 300;

    // The four values are read when the dialog is set up and written only
    // when it ends with OK (or the switch). The working container, the
    // graphic, the project, the draw window and its drawing port stay the
    // caller's.
    TDynAttrDialog(owl::TWindow* parent, TConProject* project, TGraphic* graphic, int* beep,
                   int* focusFrame, int* hotKeyCode, int* hotKeyModifiers,
                   TDynObjInterface* attributes, TConDrawWindow* window, TPort* port);
    ~TDynAttrDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrDialog"; }

    // Recomputes the blocked kinds, every row's state image, the buttons and
    // whether Security applies.
    virtual void RefreshAttributeStates();
    // The typed position and size applied to the graphic.
    virtual void ApplyGeometry();

    // OK: the values written back and the position and size applied; never
    // refused.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The settings (DynAttrDialog.cpp).
    void EditHint();
    void EditSecurity();
    void UseNewerEditor();

    // The lists' buttons and mouse (DynAttrDialogLists.cpp).
    void UpdateAttributeButtons();
    LRESULT EngineSelectionChanged(NMHDR& header);
    LRESULT OperatorSelectionChanged(NMHDR& header);
    bool PressEngineList(TFixedStateList& list, POINT point, bool doubleClick);
    bool PressOperatorList(TFixedStateList& list, POINT point, bool doubleClick);
    LRESULT NmOperatorClick(NMHDR& header);
    // Enter edits the selected row of the list that has the focus.
    void ListFocus(int editButton, bool gained);

    // Edit and clear (DynAttrDialogEdit.cpp).
    void EditEngineAttribute();
    void EditOperatorAttribute();
    // The operator edit once the flag is set; the flag is cleared whichever
    // way it ends.
    void EditOperatorRow(int row);
    void ClearEngineAttribute();
    void ClearOperatorAttribute();
    void ClearAllOfOperatorKind(int kind);
    bool IsAvailableRow(int row) const;
    // Runs the kind's editor on the attribute, modal; true on OK.
    bool RunEditor(bool engine, int kind, TDynamicAttr& attr);

    TGraphic* Graphic;
    TDynObjInterface* Attributes;
    TGraphicSettingsControls Settings;
    TFixedStateList EngineList;
    TFixedStateList OperatorList;
    TAttributeListPane Pane;

    // The default push button while a list has the focus.
    int RememberedDefault = IDOK;

    DECLARE_RESPONSE_TABLE(TDynAttrDialog);
};
