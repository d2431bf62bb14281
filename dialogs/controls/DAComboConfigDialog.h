#pragma once
// TDlgDACombo: the entries of a combo box and the attributes of each entry.
// The engineer adds, renames, deletes and reorders entries, opens the
// attribute editors of the chosen entry (send a value, a discrete or a
// string, open windows, run recipes, launch an application, execute a menu
// item, read and clear, and Text In for entries whose text holds the '#'
// placeholder), switches each operator-driven attribute on or off, and sets
// who may trigger them.
//
// The dialog works on copies of the combo's entries: OK hands the combo the
// entries in the order listed, Cancel leaves the combo as it was.

#include "ui/LinkTextButton.h"
#include "ui/MMIDialog.h"

#include <commctrl.h>

#include <memory>
#include <vector>

class TDACombo;
class TDynObjInterface;
class TPermissionList;
class TStringDynamicObject;

class TDlgDACombo : public TMMIDialog {
  public:
    TDlgDACombo(owl::TWindow* parent, TDACombo& combo);
    ~TDlgDACombo() override;

    int GetHelpContextId(int controlId) const override;
    // The kit's checks, then the listed entries become the combo's.
    bool CanClose() override;
    const char* NameOf() const override { return "TDlgDACombo"; }

  protected:
    // The base's set-up, then the list's column, one row per entry with
    // none chosen, and everything from "Modify..." on greyed.
    void SetupWindow() override;

  private:
    int RowCount() const;
    // The first chosen row, -1 for none; every operation acts on it.
    int ChosenRow() const;
    TStringDynamicObject* EntryAt(int row) const;
    TStringDynamicObject* ChosenEntry() const;
    // The entry's attribute container; null without a row or a container.
    TDynObjInterface* ContainerAt(int row) const;
    void InsertRow(int row, TStringDynamicObject* entry);
    // Makes the row the only chosen one.
    void ChooseRow(int row);
    // The buttons and boxes for the rows chosen now.
    void UpdateSelection();
    // The "Enabled" boxes, Text In and Security for the row's entry.
    void ShowAttributesOf(const TStringDynamicObject& entry);
    // The dialog keeps the entry while it is open.
    TStringDynamicObject* Keep(std::unique_ptr<TStringDynamicObject> entry);

    void CmAdd();
    void CmModify();
    void CmDelete();
    void CmMove(UINT id);
    void CmSecurity();
    void CmEditAttribute(UINT id);
    void CmEnabled(UINT id);
    void CmCopyPermissions();
    void CmPastePermissions();
    LRESULT LvnItemChanged(NMHDR& header);
    LRESULT NmRClick(NMHDR& header);

    TDACombo& Combo;
    HWND List = nullptr;
    // Every entry a row has shown: copies of the combo's and those added.
    std::vector<std::unique_ptr<TStringDynamicObject>> Entries;
    std::vector<std::unique_ptr<TLinkTextButton>> AttributeButtons;
    // The list Copy took, for Paste; a copy, so later edits of the entry it
    // came from leave it alone.
    std::unique_ptr<TPermissionList> CopiedPermissions;

    DECLARE_RESPONSE_TABLE(TDlgDACombo);
};
