#pragma once
// TFindTagDialog: the modeless "Find Tag" dialog. The user picks a control
// engine and one of its strategy tags, ticks where to look and presses Find
// Next. In highlight mode each press stops at the next place that uses the
// tag and shows it: the graphic selected in its draw window, or the list
// dialog of that kind opened on the item. In report mode one press searches
// everything. Both modes write the places found to "FindTagResults.txt" in
// the project folder, which Show Report opens in Notepad.
//
// The list dialogs of the project-wide lists (alarm points aside, which are
// edited in the project's database itself) work on clones of the project's
// lists, one per kind; Done keeps what a list dialog accepted with OK.
//
// The open dialogs and their lists make way for whatever changes what they
// work on: the frame closes them all before its project goes, and each open
// dialog is an editor of the project lists behind the project's list gate,
// which has it hand back its list of a kind before that list changes
// elsewhere or another dialog opens a list of the kind.

#include "dialogs/tags/FindListDialogs.h"
#include "dialogs/tags/FindTagSearch.h"
#include "owl/CheckBox.h"
#include "owl/ListBox.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

class Object;

class TFindTagDialog : public TMMIDialog, private TFindTagPresenter, private TProjectListEditor {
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

    // The innermost modal window (a box, a sheet) up over an open dialog or
    // one of its lists; null when none is. While one is, neither may close:
    // the modal run over it still uses it.
    static HWND ModalWindowOver();
    // Every open dialog closes as Done closes it, its lists' accepted edits
    // kept. No modal window may be up over one (ModalWindowOver).
    static void CloseAll();

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TFindTagDialog"; }
    // Done: every list dialog closes, and the clones whose list dialogs
    // ended with OK replace the project's lists they were made from, when
    // those are still the project's; the project is then modified, as it
    // is when the alarm points' list ended with OK or changed the points.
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
    // A list dialog's kind: the clone it works on, the dialog last opened
    // and whether one ended with OK. The alarm points' list works on the
    // project's own points: the clone is then the points as its first
    // dialog found them, which tell whether its dialogs changed them,
    // however they ended.
    struct TListSlot {
        std::unique_ptr<Object> Clone;
        std::unique_ptr<TFindListDialog> Dialog;
        bool Accepted = false;
    };

    // A dialog that owns itself is deleted once the message is done.
    void DeleteLater();
    // A dialog whose window went during the search is deleted now.
    void EndSearch();
    void FillTagList();
    void ResetSearch() { Search.Reset(); }
    void CmHighlight();
    void CmShowReport();
    void CmSelectAll();
    void CmFindNext();
    void FindNext();
    void OpenReport();
    // The list box's horizontal extent fits its longest entry.
    void WidenTagList();

    void ShowGraphic(TConDrawWindow& window, TGraphic& graphic) override;
    void LeaveWindow(TConDrawWindow& window) override;
    bool ShowListItem(TFindListKind kind, int item) override;
    TListSlot& SlotOf(TFindListKind kind);
    // The innermost modal window up over this dialog or its lists; null
    // when none is.
    HWND ModalWindowOverThis() const;
    bool MayHandBack() const override;
    // The kind's list dialog closes; a clone that a list of the kind
    // accepted replaces the project's list, and the slot starts afresh.
    void HandBack(TProjectList list) override;
    void HandBackAll();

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
    // A search is under way: the messages it pumps may press Find Next.
    bool Searching = false;
    bool OwnsItself = false;

    DECLARE_RESPONSE_TABLE(TFindTagDialog);
};
