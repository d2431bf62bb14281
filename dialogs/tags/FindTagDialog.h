#pragma once
// TFindTagDialog: the modeless "Find Tag" dialog. The user picks a control
// engine and one of its strategy tags, ticks where to look and presses Find
// Next. In highlight mode each press stops at the next place that uses the
// tag and shows it: the graphic selected in its draw window, or the list
// dialog of that kind opened on the item. In report mode one press searches
// everything. Both modes write the places found to "FindTagResults.txt" in
// the project folder, which Show Report opens in Notepad.
//
// A list dialog of a project-wide list works as the list's Configure
// command does: it edits a clone of the project's list made as it opens,
// its OK installs the clone (InstallFoundList) and its Cancel drops it.
// Done, Escape and the close box leave nothing to install.
//
// The open dialogs and their lists make way for whatever changes what they
// work on: the frame closes them all before its project goes, and each open
// dialog is an editor of the project lists behind the project's list gate,
// which has it hand back its list of a kind before that list changes
// elsewhere or another dialog opens a list of the kind. A list holding edits
// not yet confirmed with OK is never closed unasked: it is brought forward
// and what would close it does not go ahead. The engines listed follow the
// project's engines as they change.

#include "dialogs/tags/FindListDialogs.h"
#include "dialogs/tags/FindTagSearch.h"
#include "owl/CheckBox.h"
#include "owl/ListBox.h"
#include "tags/ControllerList.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

class Object;

class TFindTagDialog : public TMMIDialog,
                       private TFindTagPresenter,
                       private TProjectListEditor,
                       private TControllerListWatcher {
  public:
    explicit TFindTagDialog(owl::TWindow* parent,
                            TFindTagSearch::TPause pause = TFindTagSearch::DefaultPause);
    // Closes the list dialogs still open.
    ~TFindTagDialog() override;

    // Creates a dialog with the parent (and the search's pause) and shows
    // it modeless; the dialog deletes itself once its window is gone, so
    // the opener keeps no pointer and may open several.
    static void OpenModeless(owl::TWindow* parent,
                             TFindTagSearch::TPause pause = TFindTagSearch::DefaultPause);

    // Whether every open dialog may close now (MayClose); the first window
    // in the way is brought forward.
    static bool MayCloseAll();
    // Every open dialog closes with its lists: what they accepted is in the
    // project already. Only once MayCloseAll agrees.
    static void CloseAll();

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TFindTagDialog"; }
    // Done: only when the dialog may close (MayClose); its list dialogs
    // close first, so their own close checks never run for it.
    bool CanClose() override;

    const std::string& GetResultsPath() const { return Results.GetPath(); }
    int GetSearchStage() const { return Search.GetStage(); }

  protected:
    // The engines listed, Highlight Tag checked, the results path built;
    // the dialog counts as open.
    void SetupWindow() override;
    // A dialog that owns itself is deleted once its window is gone and no
    // search of it is under way.
    void CleanupWindow() override;

  private:
    // A list dialog's kind: the dialog last opened and the clone of the
    // project's list it edits, made as it opened. Its OK takes the clone;
    // a closed dialog stays until the next of its kind opens.
    struct TListSlot {
        std::unique_ptr<Object> Clone;
        std::unique_ptr<TFindListDialog> Dialog;
    };
    static constexpr UINT EnginesChangedMessage = WM_APP + 1;

    // A dialog that owns itself is deleted once the message is done.
    void DeleteLater();
    // A dialog whose window went during the search is deleted now.
    void EndSearch();
    // The project's engines listed; the one selected stays selected while it
    // is there, its tags listed afresh, else the tag list empties. The
    // search starts afresh.
    void FillEngineList();
    void FillTagList();
    void ResetSearch() { Search.Reset(); }
    void CmHighlight();
    void CmShowReport();
    void CmSelectAll();
    void CmFindNext();
    // Escape and the close box: only when the dialog may close.
    void CmCancel();
    void FindNext();
    void OpenReport();
    // The list box's horizontal extent fits its longest entry.
    void WidenTagList();

    void ShowGraphic(TConDrawWindow& window, TGraphic& graphic) override;
    void LeaveWindow(TConDrawWindow& window) override;
    // A list of the kind holding edits not yet confirmed shows the item
    // itself; otherwise the list opens afresh on a new clone. While another
    // dialog's list of the kind holds such edits, or a modal window is up
    // over another dialog, nothing opens: the user is told why and that
    // list comes forward, or that window does.
    TListItemShown ShowListItem(TFindListKind kind, int item) override;
    TListSlot& SlotOf(TFindListKind kind);
    const TListSlot& SlotOf(TFindListKind kind) const;
    // The kind's list is open with edits not yet confirmed with OK: its
    // controls hold some, or its clone differs from the project's list.
    bool HoldsPendingEdits(TFindListKind kind) const;
    // The kind's list ended with OK: its clone is installed.
    void ListAccepted(TFindListKind kind);
    // The innermost modal window up over this dialog or its lists; null
    // when none is.
    HWND ModalWindowOverThis() const;
    // What keeps the dialog from handing the list back, brought forward: a
    // modal window up over the dialog or its lists, or its list of the kind
    // holding edits not yet confirmed. False when nothing does.
    bool BringForwardWhatKeeps(TProjectList list) const;
    // Not while a modal window is up over the dialog or its lists, nor
    // while the list holds edits not yet confirmed: that window is brought
    // forward.
    bool MayHandBack(TProjectList list) const override;
    // Another open dialog whose list of the kind holds edits not yet
    // confirmed; null when none does.
    const TFindTagDialog* OtherHolderOf(TFindListKind kind) const;
    // The user is told that another dialog's list of the kind holds edits
    // not yet confirmed, which keep this one from opening a list of it.
    void SayListHeldElsewhere(TFindListKind kind) const;
    // The kind's list dialog closes unless it holds edits not yet
    // confirmed: it then stays, and its OK installs what the user confirms.
    void HandBack(TProjectList list) override;
    // Whether the dialog may close: every list may be handed back.
    bool MayClose() const;
    void CloseLists();
    void ControllerListSet() override;
    LRESULT EvEnginesChanged(WPARAM, LPARAM);

    owl::TWindow* ParentWindow;
    owl::TListBox Engines;
    owl::TListBox Tags;
    std::vector<std::unique_ptr<owl::TCheckBox>> Kinds;
    owl::TCheckBox HighlightCheck;
    owl::TCheckBox ShowReportCheck;
    owl::TCheckBox SelectAllCheck;
    bool Highlight = false;
    bool ShowReport = false;
    // The strategy object of each entry of the tag list, by its item data.
    std::vector<TFindKey> TagKeys;
    TFindTagResults Results;
    TFindTagSearch Search;
    std::array<TListSlot, 7> ListSlots;
    // A search is under way: the calls it serves may press Find Next.
    bool Searching = false;
    // The engines changed during a search: listed again once it is done.
    bool EnginesChanged = false;
    bool OwnsItself = false;

    DECLARE_RESPONSE_TABLE(TFindTagDialog);
};
