#pragma once
// TSnapshotMgrDialog: the project's snapshots, listed by name, and one of
// them at a time edited below the list: its name, directory (which may be
// kept relative to the project folder), interval and triggers. New starts
// a snapshot, a selection modifies one; either is committed with
// "Add"/"Modify" or abandoned. The dialog edits a copy of the manager,
// which OK fills from the list. Find Tag opens it modeless on its copy of
// the project's manager with the snapshot it found selected.

#include "dialogs/tags/FindListDialogWindow.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/ListBox.h"
#include "ui/LinkTextButton.h"

#include <memory>

class TSnapshotDO;
class TSnapshotDOMgr;
class TTrigger;

class TSnapshotMgrDialog : public TFindListDialogWindow {
  public:
    static constexpr int HelpContext = 9000;

    // The manager stays the caller's.
    TSnapshotMgrDialog(owl::TWindow* parent, TSnapshotDOMgr& manager);
    ~TSnapshotMgrDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    // The manager holds the listed snapshots, and its ids exactly theirs.
    bool CanClose() override;
    const char* NameOf() const override { return "TSnapshotMgrDialog"; }

    // Selects the first entry equal to the snapshot, as a click would.
    void SelectSnapshot(const TSnapshotDO& snapshot);
    // The snapshot of the id selected, the list focused.
    void SelectItem(int id) override;
    // The list differs from the manager: OK has yet to fill it.
    bool HoldsUnlistedEdits() const override;
    // Find Tag's dialog for snapshots.
    static void RegisterWithFindTag();

  protected:
    void SetupWindow() override;
    void CleanupWindow() override;

  private:
    // Browsing (false) or editing: the configuration area cleared, the
    // pending and working snapshots dropped, OK only while browsing.
    void SetEditMode(bool editing);
    void ShowSnapshot(const TSnapshotDO& snapshot);
    // The pending new snapshot, else the working copy; null for neither.
    TSnapshotDO* Edited() const;
    TSnapshotDO* EntrySnapshot(int entry) const;
    void AddEntry(std::unique_ptr<TSnapshotDO> snapshot);
    void DeleteEntries();
    void EnableDelete();
    // The lowest id that no listed snapshot holds; -1 for none.
    int FreeId() const;
    void EditTrigger(int key);
    void ConfigureTrigger(TTrigger& trigger, int field);
    void ClearTrigger(int key, int field);
    void ShowRelativeChoice();

    void LbnSelChange();
    void CmNew();
    void CmDelete();
    void CmBrowse();
    void CmStartTrigger() { EditTrigger(1); }
    void CmStopTrigger() { EditTrigger(2); }
    void CmClearStart();
    void CmClearStop();
    void CmCommit();
    void CmCancelEdit();
    void CmRelative();
    void EnDirectoryChange();

    TSnapshotDOMgr& Manager;
    owl::TListBox List;
    owl::TEdit Name;
    owl::TEdit Directory;
    owl::TEdit Count;
    owl::TComboBox Unit;
    owl::TCheckBox Relative;
    TLinkTextButton Browse;
    TLinkTextButton Start;
    TLinkTextButton ClearStart;
    TLinkTextButton Stop;
    TLinkTextButton ClearStop;
    TLinkTextButton Commit;
    TLinkTextButton CancelEdit;
    std::unique_ptr<TSnapshotDO> Pending;
    std::unique_ptr<TSnapshotDO> Working;

    DECLARE_RESPONSE_TABLE(TSnapshotMgrDialog);
};
