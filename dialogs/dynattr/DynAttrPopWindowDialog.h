#pragma once
// TDynAttrPopWindowDialog: the editor of a Windows attribute. The project's
// windows that the attribute does not name stand in a sorted list on the
// left; the attribute's windows, in order, with the action each gets, on
// the right. Insert and Append move windows across with the default
// action, Remove moves them back, New Action changes the selected entries'
// action. Below, the All Others rule says what happens to every other
// window by its state.
//
// In closed mode (the runtime's start-up windows) every other window is
// closed: the rule is fixed and its choices hidden. Entries whose window
// the project no longer has are dropped.

#include "dialogs/dynattr/AttributeEditorDialog.h"

#include <string>

class TDrawings;
class TDynAttrPopWindow;

class TDynAttrPopWindowDialog : public TAttributeEditorDialog {
  public:
    // The help contexts: the windows list and its buttons, the affected
    // list and its buttons, the All Others rule, and the rest.
    static constexpr int WindowsHelpContext = 104450;
    static constexpr int AffectedHelpContext = 104451;
    static constexpr int OthersHelpContext = 104452;
    static constexpr int DialogHelpContext = 104453;

    // Closed mode sets the attribute's rule at once: close open and
    // iconified windows, leave closed ones.
    TDynAttrPopWindowDialog(owl::TWindow* parent, TDynAttrPopWindow& attr, const TDrawings& windows,
                            bool closedMode);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrPopWindowDialog"; }
    // Rebuilds the attribute's list in the displayed order and stores the
    // rule; refuses nothing.
    bool CanClose() override;
    // The buttons and rule choices enabled as the two lists stand.
    virtual void UpdateButtons();

  protected:
    void SetupWindow() override;
    void CleanupWindow() override;

  private:
    void AddToWindowList(int windowId, const std::wstring& name);
    // The affected entry of a window with its action, at a place (-1: the
    // end); the place it took.
    int InsertAffected(int at, int windowId, int action);
    // Takes out of the windows list every window the affected list holds.
    void RemoveAffectedFromWindows();
    // The affected entries back into the windows list, last to first.
    void ReturnAffected(bool selectedOnly);
    // The horizontal scroll room of a list: its client width less 50
    // pixels, or the longest entry when that is wider.
    void FitExtent(HWND list) const;
    // The default action the radios choose for windows moved across.
    int DefaultAction() const;
    void ShowRule();

    void CmListNotify(UINT id);
    void CmListChange(UINT id);
    void CmInsert();
    void CmAppend();
    void CmRemoveSelected();
    void CmRemoveAll();
    void CmDeselectAll();
    void CmNewAction(UINT id);
    void ChangeAction(int action);
    void CmRuleClicked() { NotifyChanged(); }

    TDynAttrPopWindow& Attr;
    const TDrawings& Windows;
    bool ClosedMode;
    HWND WindowList = nullptr;
    HWND AffectedList = nullptr;

    DECLARE_RESPONSE_TABLE(TDynAttrPopWindowDialog);
};
