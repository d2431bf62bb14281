/*
 * Runs a tag search from a dialog and looks after the list dialogs and clones opened for its
 * matches. FindNext turns the selected entry into a key through TagKeys and hands it to Search,
 * which was given this object as its presenter and reaches ShowGraphic, LeaveWindow and
 * ShowListItem that way. Open dialogs stand in one static list, joined in SetupWindow and left in
 * CleanupWindow or the destructor. MayClose has to agree before CloseLists runs, because
 * CloseLists cancels the lists without looking for edits. While Searching is set, deletion and
 * engine refills wait for EndSearch.
 */
#include "dialogs/tags/FindTagDialog.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundList.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "owl/ModalOwner.h"
#include "owl/Module.h"
#include "owl/Stacking.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/ApplicationManager.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace {

constexpr const char* ResultsName = "FindTagResults.txt";
// The engine and tag texts of the results header are cut to this length.
constexpr std::size_t MaxEntryText = 127;
// The tag list's extent starts this far inside its client width.
constexpr int ExtentMargin = 50;

// The order matters: FindNext copies the boxes by position into the search's kinds, so entry 0 is
// the windows box and entries 1 to 7 follow the order of TFindListKind.
constexpr int KindIds[] = {IDX_FIND_WINDOWS, IDX_FIND_ALARM_POINTS, IDX_FIND_HISTORIC_LOGS,
                           IDX_FIND_SOUNDS,  IDX_FIND_APPLICATIONS, IDX_FIND_WINDOW_MANAGERS,
                           IDX_FIND_RECIPES, IDX_FIND_SNAPSHOTS};

// Calls the action with the project's published list of the kind.
template <class TAction>
void WithProjectList(TFindListKind kind, TAction action)
{
    // CurrentProject must not be null here. The action is compiled once per list type, so it has
    // to be generic, and the pointer it receives may itself be empty. A value outside the
    // enumeration calls nothing.
    switch (kind) {
        case TFindListKind::AlarmPoints:
            return action(CurrentProject->AlarmPoints);
        case TFindListKind::HistoricLogs:
            return action(CurrentProject->HistoricLogs);
        case TFindListKind::Sounds:
            return action(CurrentProject->Sounds);
        case TFindListKind::ApplicationManagers:
            return action(CurrentProject->ApplicationManagers);
        case TFindListKind::WindowManagers:
            return action(CurrentProject->WindowManagers);
        case TFindListKind::RecipeManagers:
            return action(CurrentProject->RecipeManagers);
        case TFindListKind::Snapshots:
            return action(CurrentProject->Snapshots);
    }
}

constexpr TFindListKind EveryKind[] = {
    TFindListKind::AlarmPoints,    TFindListKind::HistoricLogs,
    TFindListKind::Sounds,         TFindListKind::ApplicationManagers,
    TFindListKind::WindowManagers, TFindListKind::RecipeManagers,
    TFindListKind::Snapshots};

// The dialogs whose windows exist, oldest first.
std::vector<TFindTagDialog*>& OpenDialogs()
{
    static std::vector<TFindTagDialog*> dialogs;
    return dialogs;
}

// Dialogs that own themselves and whose windows are gone, deleted by a
// timer once the message that destroyed them is done.
std::vector<TFindTagDialog*>& ClosedDialogs()
{
    static std::vector<TFindTagDialog*> dialogs;
    return dialogs;
}

void CALLBACK DeleteClosedDialogs(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Killing the timer makes it fire once. The exchange empties the shared list before the first
    // delete, so a dialog queued during the deletions waits for its own timer. If two dialogs
    // close before the first tick, that tick deletes both and the second finds nothing to do.
    KillTimer(nullptr, timer);
    for (TFindTagDialog* dialog : std::exchange(ClosedDialogs(), {}))
        delete dialog;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TFindTagDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_FIND_NEXT, CmFindNext),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_MESSAGE(EnginesChangedMessage, EvEnginesChanged),
    EV_LBN_SELCHANGE(IDL_FIND_ENGINES, FillTagList),
    EV_LBN_SELCHANGE(IDL_FIND_TAGS, ResetSearch),
    EV_BN_CLICKED(IDX_FIND_HIGHLIGHT, CmHighlight),
    EV_BN_CLICKED(IDX_FIND_SHOW_REPORT, CmShowReport),
    EV_BN_CLICKED(IDX_FIND_SELECT_ALL, CmSelectAll),
END_RESPONSE_TABLE;
// clang-format on

TFindTagDialog::TFindTagDialog(owl::TWindow* parent, TFindTagSearch::TPause pause)
    : TMMIDialog(parent, IDD_FIND_TAG), ParentWindow(parent), Engines(this, IDL_FIND_ENGINES),
      Tags(this, IDL_FIND_TAGS), HighlightCheck(this, IDX_FIND_HIGHLIGHT),
      ShowReportCheck(this, IDX_FIND_SHOW_REPORT), SelectAllCheck(this, IDX_FIND_SELECT_ALL),
      Search(*this, Results, std::move(pause))
{
    for (const int id : KindIds)
        Kinds.push_back(std::make_unique<owl::TCheckBox>(this, id));
}

// A dialog deleted while its window exists no longer sees its own
// CleanupWindow when the window then goes: it leaves the open ones here.
TFindTagDialog::~TFindTagDialog()
{
    std::erase(OpenDialogs(), this);
    UnregisterProjectListEditor(*this);
    UnwatchControllerList(*this);
}

void TFindTagDialog::OpenModeless(owl::TWindow* parent, TFindTagSearch::TPause pause)
{
    auto dialog = std::make_unique<TFindTagDialog>(parent, std::move(pause));
    dialog->OwnsItself = true;
    if (!dialog->Create())
        return;
    // Until here the unique_ptr frees a dialog that could not be created. Once released, the
    // dialog is freed only through DeleteLater.
    dialog.release()->Show(SW_SHOW);
}

// The list dialogs are owned by their Find Tag dialog, so a modal window
// over a list has the dialog in its chain of owners too.
HWND TFindTagDialog::ModalWindowOverThis() const
{
    const HWND modal = owl::ActiveModalWindow();
    for (HWND owner = modal; owner != nullptr; owner = ::GetWindow(owner, GW_OWNER))
        if (owner == Handle)
            return modal;
    return nullptr;
}

// The window in the way is brought forward, as a click on a window it holds
// brings it.
bool TFindTagDialog::BringForwardWhatKeeps(TProjectList list) const
{
    // The modal window is looked for first, since a list beneath it could not take the user's OK
    // or Cancel until it is answered. True means something keeps the list, and that window has
    // already been brought forward.
    if (const HWND modal = ModalWindowOverThis()) {
        owl::BringForward(modal);
        return true;
    }
    const TFindListKind kind = FindListKindOf(list);
    if (!HoldsPendingEdits(kind))
        return false;
    SlotOf(kind).Dialog->BringForward();
    return true;
}

// Asking has a visible effect: a refusal also brings the window in the way to the front.
bool TFindTagDialog::MayHandBack(TProjectList list) const { return !BringForwardWhatKeeps(list); }

const TFindTagDialog* TFindTagDialog::OtherHolderOf(TFindListKind kind) const
{
    const auto holder = std::ranges::find_if(OpenDialogs(), [this, kind](const TFindTagDialog* dialog) {
        // An unedited list in another dialog does not count as held, because the list gate can
        // have it closed without losing anything.
        return dialog != this && dialog->HoldsPendingEdits(kind);
    });
    return holder != OpenDialogs().end() ? *holder : nullptr;
}

// The kind is named as its check box names it.
void TFindTagDialog::SayListHeldElsewhere(TFindListKind kind) const
{
    char name[64] = {};
    GetDlgItemTextA(Handle, int(kind), name, int(sizeof name));
    const std::string text = std::string("Another Find Tag's ") + name
        + " list holds changes not yet confirmed with OK.\n"
          "Press OK or Cancel in that list, then press Find Next again.";
    ShowMessageBox(Handle, text.c_str(), "Find Tag", MB_OK | MB_ICONEXCLAMATION);
}

bool TFindTagDialog::MayClose() const
{
    // all_of stops at the first refusal, so just one window comes forward even when several lists
    // hold edits.
    return std::ranges::all_of(
        EveryKind, [this](TFindListKind kind) { return MayHandBack(EditedList(kind)); });
}

bool TFindTagDialog::MayCloseAll()
{
    return std::ranges::all_of(OpenDialogs(),
                               [](const TFindTagDialog* dialog) { return dialog->MayClose(); });
}

void TFindTagDialog::CloseAll()
{
    // Closing takes the dialog off the list.
    for (TFindTagDialog* dialog : std::vector(OpenDialogs())) {
        // The lists end as with Cancel, so no clone is installed from here. Destroy then skips
        // CanClose, which is why MayCloseAll has to be asked beforehand. The loop runs over a copy
        // because CleanupWindow erases the dialog from the shared list.
        dialog->CloseLists();
        dialog->Destroy(IDOK);
    }
}

void TFindTagDialog::CloseLists()
{
    for (const TListSlot& slot : ListSlots)
        if (slot.Dialog != nullptr && slot.Dialog->IsOpen())
            slot.Dialog->Close();
}

// A search under way when the window goes (closed by a call another
// program sent while the search served sent calls) still uses the dialog:
// the dialog is deleted once it is done.
void TFindTagDialog::CleanupWindow()
{
    std::erase(OpenDialogs(), this);
    UnregisterProjectListEditor(*this);
    UnwatchControllerList(*this);
    TMMIDialog::CleanupWindow();
    if (!Searching)
        DeleteLater();
}

void TFindTagDialog::DeleteLater()
{
    if (!OwnsItself)
        return;
    // Clearing the flag keeps the dialog from being queued, and so deleted, a second time.
    OwnsItself = false;
    ClosedDialogs().push_back(this);
    ::SetTimer(nullptr, 0, 0, DeleteClosedDialogs);
}

int TFindTagDialog::GetHelpContextId(int) const { return 0; }

void TFindTagDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FillEngineList();
    HighlightCheck.Check();
    // The member is set along with the box, so that the two agree before the user's first click.
    Highlight = true;
    OpenDialogs().push_back(this);
    RegisterProjectListEditor(*this);
    WatchControllerList(*this);
    std::string folder = CurrentProject != nullptr ? CurrentProject->GetFolder() : "";
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    Results.SetPath(folder + "\\" + ResultsName);
}

void TFindTagDialog::FillEngineList()
{
    // The selection is remembered by engine id and by tag key, not by line, since a refill can
    // move entries. The key is copied out now because FillTagList clears TagKeys.
    const int selected = Engines.GetSelIndex();
    const LPARAM selectedId = selected >= 0 ? Engines.GetItemData(selected) : -1;
    const int tag = Tags.GetSelIndex();
    const std::optional<TFindKey> selectedKey =
        tag >= 0 ? std::optional(TagKeys.at(std::size_t(Tags.GetItemData(tag)))) : std::nullopt;
    Engines.ClearList();
    if (TControllerList* engines = GetControllerList())
        engines->ForEach(
            [](TController* engine, void* user) {
                auto& list = *static_cast<owl::TListBox*>(user);
                // AddString returns the line where the entry ended up, so the id is attached to
                // the right engine even if the box sorts its entries.
                list.SetItemData(list.AddString(engine->GetName()), engine->GetId());
            },
            &Engines);
    for (int entry = 0; entry < Engines.GetCount(); ++entry)
        if (Engines.GetItemData(entry) == selectedId) {
            // Selecting a line from code sends no LBN_SELCHANGE, so the tags have to be filled by
            // hand. FillTagList reads the new selection, hence the order. The engine is the same
            // as before, so comparing type and object id is enough to find the old tag again.
            Engines.SetSelIndex(entry);
            FillTagList();
            for (int line = 0; selectedKey.has_value() && line < Tags.GetCount(); ++line)
                if (const TFindKey& key = TagKeys.at(std::size_t(Tags.GetItemData(line)));
                    key.ItemType == selectedKey->ItemType && key.ObjectId == selectedKey->ObjectId)
                    Tags.SetSelIndex(line);
            return;
        }
    // The entries and TagKeys are emptied together, because an entry's item data is an index into
    // TagKeys.
    Tags.ClearList();
    TagKeys.clear();
    ResetSearch();
}

// Told while the engines are being installed: the list is filled once that
// is done.
void TFindTagDialog::ControllerListSet()
{
    if (Handle != nullptr)
        ::PostMessageA(Handle, EnginesChangedMessage, 0, 0);
}

LRESULT TFindTagDialog::EvEnginesChanged(WPARAM, LPARAM)
{
    // Refilling resets the search, which must not happen beneath a running one. The flag has
    // EndSearch do it afterwards; several changes during one search lead to a single refill.
    if (Searching)
        EnginesChanged = true;
    else
        FillEngineList();
    return 0;
}

void TFindTagDialog::FillTagList()
{
    const TWaitCursor wait;
    const int selected = Engines.GetSelIndex();
    if (selected < 0)
        return;
    Tags.ClearList();
    TagKeys.clear();
    const int engineId = int(Engines.GetItemData(selected));
    TStrategyMgr* strategies = GetStrategyMgr();
    const TStrategyTypeLists* lists =
        strategies != nullptr ? strategies->GetTypeLists(engineId, Handle, true, false) : nullptr;
    for (int type = FirstItemType(); lists != nullptr && type <= LastItemType(); ++type) {
        const TTagList* objects = lists->FindTypeList(type);
        for (std::size_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
            const auto* object = dynamic_cast<const TQuelan200Tag*>(objects->At(i));
            if (object == nullptr)
                continue;
            TagKeys.push_back({engineId, object->itemType, object->objectId});
            Tags.SetItemData(Tags.AddString(object->GetName()), LPARAM(TagKeys.size() - 1));
        }
    }
    ResetSearch();
    WidenTagList();
}

void TFindTagDialog::WidenTagList()
{
    RECT client = {};
    GetClientRect(Tags.GetHandle(), &client);
    int extent = client.right - ExtentMargin;
    int longest = 0;
    for (int i = 0; i < Tags.GetCount(); ++i)
        longest = std::max(longest, Tags.GetStringLen(i));
    if (const HDC dc = GetDC(Tags.GetHandle())) {
        // A fresh device context carries the system font, so the list's own font is selected
        // before measuring and the previous one put back before the release. The widest character
        // is used for the estimate: 40 characters at 12 pixels give 480, which wins over 250 from
        // a client width of 300. Proportional text usually needs less, so the scroll range may run
        // past the longest entry. Without a device context the client-based width stands.
        const HGDIOBJ font = SelectObject(dc, HFONT(Tags.SendMessage(WM_GETFONT)));
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, font);
        ReleaseDC(Tags.GetHandle(), dc);
        extent = std::max(extent, longest * int(metrics.tmMaxCharWidth));
    }
    Tags.SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(std::max(extent, 0)));
}

void TFindTagDialog::CmHighlight()
{
    Highlight = HighlightCheck.IsChecked();
    SetDlgItemTextA(Handle, IDB_FIND_NEXT, Highlight ? "Find Next" : "Search");
}

void TFindTagDialog::CmShowReport() { ShowReport = ShowReportCheck.IsChecked(); }

void TFindTagDialog::CmSelectAll()
{
    const bool all = SelectAllCheck.IsChecked();
    SelectAllCheck.SetCaption(all ? "Deselect All" : "Select All");
    for (const auto& kind : Kinds)
        kind->SetCheck(all ? BST_CHECKED : BST_UNCHECKED);
}

void TFindTagDialog::CmFindNext()
{
    // The search serves sent calls: a press one of them makes meanwhile
    // waits.
    if (Searching)
        return;
    Searching = true;
    try {
        FindNext();
    } catch (...) {
        // Searching has to be cleared on an exception too, or later presses of Find Next would be
        // ignored and a closed dialog would never be deleted.
        EndSearch();
        throw;
    }
    EndSearch();
}

void TFindTagDialog::EndSearch()
{
    // The flag goes first, so that a window destroyed from now on is handled by CleanupWindow
    // itself. A null Handle means the window went during the search, when CleanupWindow left the
    // deletion to this method. DeleteLater only queues the dialog, so the callers still on the
    // stack may go on using it.
    Searching = false;
    if (Handle == nullptr)
        DeleteLater();
    else if (std::exchange(EnginesChanged, false))
        FillEngineList();
}

void TFindTagDialog::CmCancel()
{
    if (!MayClose())
        return;
    CloseLists();
    TMMIDialog::CmCancel();
}

void TFindTagDialog::FindNext()
{
    // The mode is read from the box again, so the search and the button's caption follow what is
    // ticked now.
    CmHighlight();
    const int engine = Engines.GetSelIndex();
    const int tag = Tags.GetSelIndex();
    if (engine < 0 || tag < 0) {
        CXBalloonMsg::Show("Find Tag", "A controller and tag must be selected", Engines.GetHandle(),
                           Handle, owl::TModule::Program(), TTI_ERROR);
        return;
    }
    const TFindKey key = TagKeys.at(std::size_t(Tags.GetItemData(tag)));
    const std::string tagText = Engines.GetString(engine).substr(0, MaxEntryText) + ":"
        + Tags.GetString(tag).substr(0, MaxEntryText);
    TFindTagSearch::TKinds kinds{};
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        kinds[i] = Kinds[i]->IsChecked();

    // The wait cursor is for report mode, where one press covers the whole search. It sits in an
    // optional so that it can be dropped before the message box asks for a click.
    std::optional<TWaitCursor> wait;
    if (!Highlight)
        wait.emplace();
    // A search lets messages through: one of them may have closed the
    // project, leaving nothing to report.
    if (!Search.Run(key, kinds, Highlight, daskel::detail::AnsiToWide(tagText.c_str()))
        || CurrentProject == nullptr)
        return;
    wait.reset();
    // Show Report is read after the search, so a change made while it ran still counts.
    CmShowReport();
    ShowMessageBox(
        Handle, ShowReport ? "Finished Searching\nClick OK to view report" : "Finished Searching",
        MainFrameTitle().c_str(), MB_OK);
    if (ShowReport)
        OpenReport();
}

void TFindTagDialog::OpenReport()
{
    if (!StartNotepad(Results.GetPath()))
        ShowMessageBox(MainFrameHandle(), ("Cannot open " + Results.GetPath()).c_str(),
                       MainFrameTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void TFindTagDialog::ShowGraphic(TConDrawWindow& window, TGraphic& graphic)
{
    window.HighlightGraphic(graphic);
}

void TFindTagDialog::LeaveWindow(TConDrawWindow& window) { window.LeaveHighlight(); }

TFindTagDialog::TListSlot& TFindTagDialog::SlotOf(TFindListKind kind)
{
    return ListSlots.at(std::size_t(int(kind) - int(TFindListKind::AlarmPoints)));
}

const TFindTagDialog::TListSlot& TFindTagDialog::SlotOf(TFindListKind kind) const
{
    return ListSlots.at(std::size_t(int(kind) - int(TFindListKind::AlarmPoints)));
}

bool TFindTagDialog::HoldsPendingEdits(TFindListKind kind) const
{
    const TListSlot& slot = SlotOf(kind);
    // A closed dialog may still stand in its slot, so the pointer alone does not show that the
    // list is open.
    if (slot.Dialog == nullptr || !slot.Dialog->IsOpen())
        return false;
    // With no clone or no project there is nothing to compare with, and the open list is taken to
    // hold edits, so that it is not closed unasked. A project without a list of the kind gives the
    // same answer below, as equal stays false.
    if (slot.Dialog->HoldsUnlistedEdits() || slot.Clone == nullptr || CurrentProject == nullptr)
        return true;
    bool equal = false;
    WithProjectList(kind, [&slot, &equal](const auto& published) {
        using TList = std::remove_reference_t<decltype(*published)>;
        // The cast holds because ShowListItem fills the slot with a clone of the project's list of
        // this same kind.
        equal = published && published->IsEqual(static_cast<const TList&>(*slot.Clone));
    });
    return !equal;
}

// The list holding edits comes forward once the box is answered, which
// gives the activation back to this dialog.
TListItemShown TFindTagDialog::ShowListItem(TFindListKind kind, int item)
{
    using enum TListItemShown;
    const TFindListDialogFactory& factory = FindListDialogFactory(kind);
    // These tests come before anything is closed or opened, so a kind without a dialog leaves the
    // other windows alone.
    if (!factory || CurrentProject == nullptr)
        return NoDialog;
    if (OtherHolderOf(kind) != nullptr) {
        SayListHeldElsewhere(kind);
        // The other dialog may have gone while the box was up.
        if (const TFindTagDialog* holder = OtherHolderOf(kind))
            holder->BringForwardWhatKeeps(EditedList(kind));
        return Refused;
    }
    // Another dialog's list of the kind is handed back first: two lists of
    // one kind never stand open at once.
    if (!OpenProjectListForChange(EditedList(kind), this))
        return Refused;
    TListSlot& slot = SlotOf(kind);
    // Edits under way are kept: the open dialog just moves its selection to the item. An open list
    // without edits is closed and rebuilt instead, so that it shows the project's list as it is
    // now.
    if (HoldsPendingEdits(kind)) {
        slot.Dialog->SelectItem(item);
        return Shown;
    }
    if (slot.Dialog != nullptr && slot.Dialog->IsOpen())
        slot.Dialog->Close();
    // The dialog was built on a reference to the clone, so it has to go first. TListSlot declares
    // Clone before Dialog for the same reason, as members are destroyed in reverse order.
    slot.Dialog.reset();
    slot.Clone.reset();
    WithProjectList(kind, [&slot](const auto& published) {
        if (published)
            slot.Clone.reset(published->Clone());
    });
    if (slot.Clone == nullptr)
        return NoDialog;
    slot.Dialog = factory(this, *slot.Clone);
    if (slot.Dialog == nullptr)
        return NoDialog;
    // The callback may hold this pointer because the slot, and with it the list dialog, belongs to
    // this object. It is set before the item is shown, so an OK cannot come before it is in place.
    slot.Dialog->OnAccepted([this, kind] { ListAccepted(kind); });
    slot.Dialog->SelectItem(item);
    return Shown;
}

// The dialog is closed but still in the middle of its OK: it stays, and the
// clone it no longer uses goes to the project.
void TFindTagDialog::ListAccepted(TFindListKind kind)
{
    // Moving the clone out leaves the slot empty, so it cannot be installed twice. If the project
    // has gone, the clone is simply dropped here.
    std::unique_ptr<Object> clone = std::move(SlotOf(kind).Clone);
    if (clone != nullptr && CurrentProject != nullptr)
        InstallFoundList(EditedList(kind), std::move(clone));
}

bool TFindTagDialog::CanClose()
{
    // The check has to precede CloseLists, which would otherwise cancel a list whose edits the
    // user has not confirmed.
    if (!MayClose())
        return false;
    CloseLists();
    return TMMIDialog::CanClose();
}

void TFindTagDialog::HandBack(TProjectList list)
{
    const TFindListKind kind = FindListKindOf(list);
    const TListSlot& slot = SlotOf(kind);
    // The edits are looked at again here, quietly and without bringing a window forward. A list
    // that passes equals the project's, so cancelling it loses nothing.
    if (slot.Dialog != nullptr && slot.Dialog->IsOpen() && !HoldsPendingEdits(kind))
        slot.Dialog->Close();
}
