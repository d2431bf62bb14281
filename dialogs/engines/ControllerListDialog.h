#pragma once
// TControllerListDialog: the resizable "Control Engines" dialog. It lists
// the engines of a control-engine list by name, with each engine's primary
// address and strategy file, and adds, modifies and deletes engines through
// the properties dialog, or lets the user pick one.
//
// Its changes take effect on the given list at once. The Configure command
// hands in a copy that it installs on OK; the status attribute's dialog
// hands in the project's own list in selection mode, where the editing
// buttons stay hidden.
//
// Deleting an engine also drops its strategy stamps from the project INI
// file, but only once the deletion takes effect: the dialog collects the
// names, and the caller that installs the copy then runs
// ApplyDeletedEngineSections. In selection mode, which edits the project's
// own list, each section goes at once.

#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <string>
#include <vector>

class TController;
class TControllerList;
class TDynamicAttr;
class TVantikString;

class TControllerListDialog : public TMMIDialog {
  public:
    // The name that a status attribute passes when the engine it names is
    // gone from the list.
    static constexpr const char* InvalidEngineMarker = "~!@#$%InvalidController!";

    // engines, name and ownerAttribute stay the caller's. With
    // strategyOption, Add starts by choosing a strategy file, Delete warns
    // of severed tag connections and drops the engine's INI section in
    // iniPath, and the properties dialog opens in its full form. name, when
    // given, is the engine preselected, and receives the engine chosen on
    // OK. An owner attribute only chooses the help topic.
    TControllerListDialog(owl::TWindow* parent, TControllerList* engines, int strategyOption,
                          const char* iniPath, int selectionMode, TVantikString* name,
                          const TDynamicAttr* ownerAttribute);

    // A non-empty list needs a selected engine; the chosen name goes to the
    // caller's string.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TControllerListDialog"; }

    // Removes the INI sections of the engines deleted since the last call.
    void ApplyDeletedEngineSections();

  protected:
    // The base's set-up, then the list's styles, columns and rows, the
    // preselection and the buttons' state.
    void SetupWindow() override;

  private:
    // One row for the engine, placed by the sort; its index. The engine's
    // definition is read afresh for its primary address.
    int InsertRow(TController& engine);
    int SelectedRow() const;
    void SelectRow(int row);
    TController* EngineOfRow(int row) const;
    // Replace and Delete are enabled exactly when a row is selected.
    void UpdateButtons();
    // The strategy path whose folder the strategy-file dialog of Add opens
    // in: the selected engine's, else the last row's; empty for an empty
    // list.
    const char* StrategyPathNearby() const;
    // An error balloon at a control, its title and text from strings.
    void ShowRefusal(int controlId, int titleId, int textId) const;
    // Each column is the share of the list's client width.
    void SetColumnWidths(int share);

    void CmAdd();
    void CmModify();
    void CmDelete();
    LRESULT NmClick(NMHDR& header);
    LRESULT NmDblClk(NMHDR& header);
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    TControllerList* Engines;
    int StrategyOption;
    std::string IniPath;
    int SelectionMode;
    TVantikString* Name;
    const TDynamicAttr* OwnerAttribute;
    owl::TListViewCtrl List;
    // The client size of the last layout; none before the set-up.
    SIZE LaidOut = {};
    bool SetUp = false;
    std::vector<std::string> DeletedEngines;

    DECLARE_RESPONSE_TABLE(TControllerListDialog);
};
