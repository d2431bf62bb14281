/*
 * Edits copies of the manager's snapshots and gives them back only at OK. Each list entry owns one
 * copy through its item data. Selecting an entry clones it once more into Working, while New puts
 * a blank snapshot into Pending; the handlers change whichever of the two Edited returns. CmCommit
 * moves the result into the list, and CanClose moves the list into the manager. SetEditMode drops
 * both working copies, so it has to run before a new one is made and after the last use of the old
 * one.
 */
#include "dialogs/trends/SnapshotMgrDialog.h"

#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "tags/Tag.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"
#include "ui/EditFieldCheck.h"
#include "ui/FolderDialog.h"
#include "ui/ProjectRelativePath.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int SnapshotNameChars = 254;
constexpr int SnapshotDirectoryChars = 258;
constexpr int CountChars = 12;
// The position of a name is the interval unit stored in the snapshot, so the order must not
// change.
constexpr const char* const UnitNames[] = {"Seconds", "Minutes", "Hours"};
constexpr const char* AddText = "Add    ";

const char* SnapshotProjectFolder()
{
    // Without an open project the folder is an empty string, never null, so callers can pass it on
    // unchecked.
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

std::wstring EditTextW(const owl::TEdit& edit, int maxChars)
{
    // The buffer has one place more than maxChars for the terminating null. The call returns the
    // length without it, or 0 on failure, so the resize leaves exactly the text; longer text is
    // cut.
    std::wstring text(std::size_t(maxChars) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit.GetHandle(), text.data(), maxChars + 1)));
    return text;
}

std::string EditTextA(const owl::TEdit& edit, int maxChars)
{
    std::string text(std::size_t(maxChars) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(edit.GetHandle(), text.data(), maxChars + 1)));
    return text;
}

void ShowTriggerText(HWND dialog, int field, const TTrigger* trigger)
{
    TVantikString text(0);
    if (trigger != nullptr)
        trigger->Describe(text);
    // The description may hold no text at all; an empty string then clears the field.
    SetDlgItemTextA(dialog, field, text.GetText() != nullptr ? text.GetText() : "");
}

TTrigger* SnapshotTrigger(const TSnapshotDO& snapshot, int key)
{
    // Null when the snapshot has no interface, nothing under the key, or an object that is not a
    // trigger. The pointer stays the snapshot's and must not be deleted by the caller.
    const TDynObjInterface* attributes = snapshot.GetInterface();
    return attributes != nullptr ? dynamic_cast<TTrigger*>(attributes->GetOtherObject(key))
                                 : nullptr;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSnapshotMgrDialog, TFindListDialogWindow)
    EV_LBN_SELCHANGE(IDL_SNAP_LIST, LbnSelChange),
    EV_BN_CLICKED(IDB_SNAP_NEW, CmNew),
    EV_BN_CLICKED(IDB_SNAP_DELETE, CmDelete),
    EV_BN_CLICKED(IDB_SNAP_BROWSE, CmBrowse),
    EV_BN_CLICKED(IDB_SNAP_START, CmStartTrigger),
    EV_BN_CLICKED(IDB_SNAP_CLEAR_START, CmClearStart),
    EV_BN_CLICKED(IDB_SNAP_STOP, CmStopTrigger),
    EV_BN_CLICKED(IDB_SNAP_CLEAR_STOP, CmClearStop),
    EV_BN_CLICKED(IDB_SNAP_COMMIT, CmCommit),
    EV_BN_CLICKED(IDB_SNAP_CANCEL_EDIT, CmCancelEdit),
    EV_BN_CLICKED(IDX_SNAP_RELATIVE, CmRelative),
    EV_EN_CHANGE(IDE_SNAP_DIRECTORY, EnDirectoryChange),
END_RESPONSE_TABLE;
// clang-format on

TSnapshotMgrDialog::TSnapshotMgrDialog(owl::TWindow* parent, TSnapshotDOMgr& manager)
    : TFindListDialogWindow(parent, IDD_SNAPSHOT_MGR), Manager(manager), List(this, IDL_SNAP_LIST),
      Name(this, IDE_SNAP_NAME), Directory(this, IDE_SNAP_DIRECTORY), Count(this, IDE_SNAP_COUNT),
      Unit(this, IDC_SNAP_UNIT), Relative(this, IDX_SNAP_RELATIVE), Browse(this, IDB_SNAP_BROWSE),
      Start(this, IDB_SNAP_START), ClearStart(this, IDB_SNAP_CLEAR_START),
      Stop(this, IDB_SNAP_STOP), ClearStop(this, IDB_SNAP_CLEAR_STOP),
      Commit(this, IDB_SNAP_COMMIT), CancelEdit(this, IDB_SNAP_CANCEL_EDIT)
{}

// Defined here, where TSnapshotDO is a complete type, because destroying Pending and Working needs
// it.
TSnapshotMgrDialog::~TSnapshotMgrDialog() = default;

void TSnapshotMgrDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The units come first, since SetEditMode selects the first of them.
    for (const char* unit : UnitNames)
        Unit.AddString(unit);
    SetEditMode(false);
    // Slots may be empty. The list gets clones, so closing without OK leaves the manager's
    // snapshots as they were.
    for (int slot = 0; slot < TSnapshotDOMgr::SlotCount; ++slot)
        if (const TSnapshotDO* snapshot = Manager.GetAt(slot))
            AddEntry(std::unique_ptr<TSnapshotDO>(snapshot->Clone()));
    EnableWindow(GetDlgItem(IDB_SNAP_DELETE), FALSE);
}

void TSnapshotMgrDialog::CleanupWindow()
{
    // The snapshots are reachable only through the list box, so they are freed before the base
    // cleans up the window.
    DeleteEntries();
    TMMIDialog::CleanupWindow();
}

// The entries own their snapshots until OK hands them to the manager.
void TSnapshotMgrDialog::DeleteEntries()
{
    for (int entry = 0; entry < List.GetCount(); ++entry) {
        delete EntrySnapshot(entry);
        // A cleared entry can be passed over again without a second delete, as deleting null does
        // nothing. CanClose relies on this for the entries it has handed over.
        List.SetItemData(entry, 0);
    }
}

TSnapshotDO* TSnapshotMgrDialog::EntrySnapshot(int entry) const
{
    // The entry must exist: for an invalid index the list box answers with LB_ERR, which is -1 and
    // not null. Callers therefore test the selection first.
    return reinterpret_cast<TSnapshotDO*>(List.GetItemData(entry));
}

void TSnapshotMgrDialog::AddEntry(std::unique_ptr<TSnapshotDO> snapshot)
{
    // The name goes in as a wide message, so characters outside the code page survive. The
    // returned index is where the entry landed, which in a sorting list need not be the end.
    const auto entry =
        int(SendMessageW(List.GetHandle(), LB_ADDSTRING, 0, LPARAM(snapshot->GetNameText())));
    // Ownership passes to the list only once the entry exists; on a negative result the unique_ptr
    // still holds the snapshot and frees it.
    if (entry >= 0)
        List.SetItemData(entry, LPARAM(snapshot.release()));
}

void TSnapshotMgrDialog::SetEditMode(bool editing)
{
    // Every call empties the fields and drops both working copies, whichever mode is asked for.
    // Callers fill the fields and set Pending or Working afterwards.
    Name.SetText("");
    Directory.SetText(SnapshotProjectFolder());
    Count.SetText("0");
    SetDlgItemTextA(Handle, IDE_SNAP_START, "");
    SetDlgItemTextA(Handle, IDE_SNAP_STOP, "");
    Unit.SetSelIndex(0);
    Pending.reset();
    Working.reset();
    Commit.SetCaption(AddText);
    // This covers a run of consecutive ids, and ids without a control are skipped. A new control
    // follows the edit mode only if its id lies in this range. The loop comes after the directory
    // text is set, because that change can enable Relative through EnDirectoryChange.
    for (int id = IDG_SNAP_CONFIG; id <= IDX_SNAP_RELATIVE; ++id)
        if (const HWND control = GetDlgItem(id))
            EnableWindow(control, editing ? TRUE : FALSE);
    // OK is off while a snapshot is being edited, which includes merely having one selected: the
    // edit has to be committed or cancelled first.
    EnableWindow(GetDlgItem(IDOK), editing ? FALSE : TRUE);
}

void TSnapshotMgrDialog::ShowSnapshot(const TSnapshotDO& snapshot)
{
    SetWindowTextW(Name.GetHandle(), snapshot.GetNameText());
    const char* directory = snapshot.GetDirectory().GetText();
    Directory.SetText(directory != nullptr ? directory : "");
    Unit.SetSelIndex(snapshot.GetIntervalUnit());
    Count.SetText(std::to_string(snapshot.GetFrequency()).c_str());
    // A missing trigger leaves its field alone, which is right only because SetEditMode has just
    // emptied it.
    if (const TTrigger* start = SnapshotTrigger(snapshot, TSnapshotDO::StartTriggerKey))
        ShowTriggerText(Handle, IDE_SNAP_START, start);
    if (const TTrigger* stop = SnapshotTrigger(snapshot, TSnapshotDO::StopTriggerKey))
        ShowTriggerText(Handle, IDE_SNAP_STOP, stop);
    Commit.SetCaption("Modify");
}

// At most one of the two is set, since CmNew and LbnSelChange both go through SetEditMode first.
// The result is null when nothing is being edited, and callers must check for that.
TSnapshotDO* TSnapshotMgrDialog::Edited() const { return Pending ? Pending.get() : Working.get(); }

void TSnapshotMgrDialog::EnableDelete()
{
    // The button depends on there being entries, not on a selection, so CmDelete has to deal with
    // a missing selection itself.
    EnableWindow(GetDlgItem(IDB_SNAP_DELETE), List.GetCount() > 0 ? TRUE : FALSE);
}

void TSnapshotMgrDialog::SelectSnapshot(const TSnapshotDO& snapshot)
{
    // The entries are clones, so the match is by content and not by address.
    for (int entry = 0; entry < List.GetCount(); ++entry)
        if (const TSnapshotDO* listed = EntrySnapshot(entry);
            listed != nullptr && listed->IsEqual(snapshot)) {
            List.SetSelIndex(entry);
            // Selecting from code sends no LBN_SELCHANGE, so the handler is called by hand.
            LbnSelChange();
            return;
        }
}

void TSnapshotMgrDialog::SelectItem(int id)
{
    if (const TSnapshotDO* snapshot = Manager.FindById(id))
        SelectSnapshot(*snapshot);
    ShowSelectionIn(List);
}

bool TSnapshotMgrDialog::HoldsUnlistedEdits() const
{
    // With equal counts, it is enough that each listed snapshot has an equal one of the same id in
    // the manager. Values still in the controls and not committed are not compared.
    if (List.GetCount() != Manager.GetCount())
        return true;
    for (int entry = 0; entry < List.GetCount(); ++entry) {
        const TSnapshotDO* listed = EntrySnapshot(entry);
        const TSnapshotDO* held =
            listed != nullptr ? Manager.FindById(listed->GetSnapshotId()) : nullptr;
        if (held == nullptr || !held->IsEqual(*listed))
            return true;
    }
    return false;
}

void TSnapshotMgrDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<TSnapshotDOMgr>(
        TFindListKind::Snapshots, [](owl::TWindow* parent, TSnapshotDOMgr& manager) {
            return std::make_unique<TSnapshotMgrDialog>(parent, manager);
        });
}

void TSnapshotMgrDialog::LbnSelChange()
{
    const int entry = List.GetSelIndex();
    if (entry < 0) {
        SetEditMode(false);
        return;
    }
    SetEditMode(true);
    // The edit works on a clone, so the listed snapshot stays unchanged until CmCommit and
    // cancelling has nothing to undo.
    Working.reset(EntrySnapshot(entry)->Clone());
    ShowSnapshot(*Working);
    EnableWindow(GetDlgItem(IDB_SNAP_DELETE), TRUE);
    if (Working->GetRelative() != 0) {
        // Checking the box from code raises no click. CmRelative is called by hand to show the
        // relative directory, and it needs Working to be set already.
        Relative.Check();
        CmRelative();
    } else {
        Relative.Uncheck();
    }
}

// Ten snapshots are all the manager holds: an eleventh is refused here,
// where the user sees why, rather than lost at OK.
void TSnapshotMgrDialog::CmNew()
{
    if (List.GetCount() >= TSnapshotDOMgr::SlotCount) {
        ShowMessageBox(Handle, "No more than 10 Snapshots can be configured.", "Cannot Add",
                       MB_OK | MB_ICONSTOP);
        return;
    }
    SetEditMode(true);
    Relative.Uncheck();
    // Relative becomes available only when the project folder has put some text into the directory
    // field.
    EnDirectoryChange();
    Pending = std::make_unique<TSnapshotDO>();
    ::SetFocus(Name.GetHandle());
}

void TSnapshotMgrDialog::CmDelete()
{
    const int entry = List.GetSelIndex();
    if (entry < 0) {
        ShowMessageBox(Handle, "No Snapshot Selected", "Cannot Delete", MB_OK | MB_ICONSTOP);
    } else {
        TSnapshotDO* snapshot = EntrySnapshot(entry);
        const std::wstring question =
            L"Are you sure you want to delete\n\"" + std::wstring(snapshot->GetNameText()) + L"\"?";
        if (ShowMessageBoxW(Handle, question.c_str(), L"Confirm Delete", MB_YESNO) == IDYES) {
            // Removing the entry does not free the snapshot behind its item data, so it is deleted
            // here.
            delete snapshot;
            List.DeleteString(entry);
        }
    }
    // A declined question also comes this way: the same entry is selected and loaded again, and
    // uncommitted changes to it are dropped.
    EnableDelete();
    SetEditMode(false);
    const int count = List.GetCount();
    if (count == 0 || entry < 0)
        return;
    // The entry that moved up takes the selection, or the new last one. Of three entries, deleting
    // index 1 selects index 1 again, and deleting index 2 selects index 1.
    List.SetSelIndex(entry < count ? entry : count - 1);
    LbnSelChange();
}

void TSnapshotMgrDialog::CmBrowse()
{
    TSnapshotDO* snapshot = Edited();
    if (snapshot == nullptr) {
        ShowMessageBox(Handle, "No Snapshot Selected or Added!", "Error", MB_OK | MB_ICONSTOP);
        return;
    }
    TVantikString folder("");
    // Zero means no folder was chosen, and the snapshot stays as it is.
    if (BrowseForFolder(folder, TVantikString("Select Snapshots Directory")) == 0)
        return;
    // The chosen folder replaces a relative directory. Emptying the stored one as well makes a
    // later click on Relative derive it anew.
    Relative.Uncheck();
    snapshot->SetRelative(0);
    snapshot->SetRelativeDirectory("");
    Directory.SetText(folder.GetText() != nullptr ? folder.GetText() : "");
    snapshot->SetDirectory(folder.GetText() != nullptr ? folder.GetText() : "");
}

void TSnapshotMgrDialog::EditTrigger(int key)
{
    const int field = key == TSnapshotDO::StartTriggerKey ? IDE_SNAP_START : IDE_SNAP_STOP;
    TSnapshotDO* snapshot = Edited();
    if (snapshot == nullptr)
        return;
    // A trigger that Working already holds is edited in place. That is still the clone's trigger,
    // so the listed snapshot sees the change only at the commit.
    if (snapshot == Working.get()) {
        if (TTrigger* held = SnapshotTrigger(*snapshot, key)) {
            ConfigureTrigger(*held, field);
            return;
        }
    }
    auto trigger = std::make_unique<TTrigger>(key);
    ConfigureTrigger(*trigger, field);
    // Only a trigger with a configured tag is handed to the snapshot, which then owns it;
    // otherwise the unique_ptr frees it here.
    if (trigger->GetTag() != nullptr && trigger->GetTag()->IsConfigured())
        snapshot->GetOrCreateInterface().SetOtherObject(trigger.release());
}

void TSnapshotMgrDialog::ConfigureTrigger(TTrigger& trigger, int field)
{
    if (EditTriggerCopy(this, "Configure Snapshot Trigger", trigger))
        ShowTriggerText(Handle, field, &trigger);
    // The focus moves to the commit button because the trigger reaches the list only through it.
    FocusControl(IDB_SNAP_COMMIT);
}

void TSnapshotMgrDialog::ClearTrigger(int key, int field)
{
    TSnapshotDO* snapshot = Edited();
    if (snapshot == nullptr || snapshot->GetInterface() == nullptr)
        return;
    // This removes the trigger from the copy being edited; the listed snapshot keeps its own until
    // the commit.
    snapshot->GetInterface()->DeleteOtherObject(key);
    SetDlgItemTextA(Handle, field, "");
}

void TSnapshotMgrDialog::CmClearStart()
{
    ClearTrigger(TSnapshotDO::StartTriggerKey, IDE_SNAP_START);
}

void TSnapshotMgrDialog::CmClearStop() { ClearTrigger(TSnapshotDO::StopTriggerKey, IDE_SNAP_STOP); }

void TSnapshotMgrDialog::CmRelative()
{
    TSnapshotDO* snapshot = Edited();
    if (snapshot == nullptr) {
        ShowMessageBox(Handle, "No Snapshot Selected or Added!", "Error", MB_OK | MB_ICONSTOP);
        // The click has already toggled the box, so it is put back.
        Relative.SetCheck(Relative.IsChecked() ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    const char* relative = snapshot->GetRelativeDirectory().GetText();
    const bool hasRelative = relative != nullptr && *relative != '\0';
    if (Relative.IsChecked()) {
        std::string made = hasRelative ? relative : "";
        // A stored relative directory is used as it is. Otherwise one is made from the stored
        // directory, and if that fails the box is cleared and the snapshot left alone.
        if (!hasRelative) {
            const char* directory = snapshot->GetDirectory().GetText();
            if (!MakeProjectRelativePath(Handle, SnapshotProjectFolder(),
                                         directory != nullptr ? directory : "", made)) {
                Relative.Uncheck();
                return;
            }
        }
        Directory.SetText(made.c_str());
        // Only the flag is set here. CmCommit stores the text of the field as the relative
        // directory.
        snapshot->SetRelative(1);
        if (hasRelative)
            EnableWindow(Directory.GetHandle(), FALSE);
        return;
    }
    // Going back to an absolute path joins the relative directory to the project folder: "Snaps"
    // under "C:\Proj" shows as "C:\Proj\Snaps".
    if (snapshot->GetRelative() != 0 && hasRelative && IsRelativePath(relative) != 0) {
        char path[MAX_PATH + 1] = "";
        CombinePath(path, SnapshotProjectFolder(), relative);
        Directory.SetText(path);
        snapshot->SetRelative(0);
    } else {
        const char* directory = snapshot->GetDirectory().GetText();
        Directory.SetText(directory != nullptr ? directory : "");
    }
}

void TSnapshotMgrDialog::EnDirectoryChange()
{
    const bool typed = GetWindowTextLengthA(Directory.GetHandle()) > 0;
    EnableWindow(Relative.GetHandle(), typed ? TRUE : FALSE);
    if (!typed)
        Relative.Uncheck();
}

int TSnapshotMgrDialog::FreeId() const
{
    // The lowest id that no list entry uses: with 0, 1 and 3 listed it is 2. The list is searched
    // and not the manager, so ids of entries deleted here can be used again. CmNew refuses a full
    // list, so one is free for each new snapshot.
    for (int id = 0; id < TSnapshotDOMgr::SlotCount; ++id) {
        bool held = false;
        for (int entry = 0; entry < List.GetCount() && !held; ++entry)
            held = EntrySnapshot(entry) != nullptr && EntrySnapshot(entry)->GetSnapshotId() == id;
        if (!held)
            return id;
    }
    return -1;
}

void TSnapshotMgrDialog::CmCommit()
{
    TSnapshotDO* snapshot = Edited();
    if (snapshot == nullptr)
        return;
    const std::wstring name = EditTextW(Name, SnapshotNameChars);
    if (name.empty()) {
        TEditFieldCheck(Handle, Name, "Snapshot").ShowBalloon("Snapshot", "Name Required");
        ::SetFocus(Name.GetHandle());
        return;
    }
    // Digits are read up to the first other character, so "12abc" counts as 12, and an empty field
    // gives 0 and is refused. This check and the one for the name come before the first setter, so
    // a refused commit leaves the snapshot unchanged.
    const long count = std::strtol(EditTextA(Count, CountChars).c_str(), nullptr, 10);
    if (count < 1 || count > 255) {
        TEditFieldCheck(Handle, Count, "Snapshot Interval")
            .ShowBalloon("Snapshot Interval", "Value must be between 1 and 255");
        ::SetFocus(Count.GetHandle());
        return;
    }
    std::string directory = EditTextA(Directory, SnapshotDirectoryChars);
    // A relative snapshot keeps both forms: the text as typed, and the full path joined from it,
    // which is stored as the directory below.
    if (snapshot->GetRelative() != 0) {
        snapshot->SetRelativeDirectory(directory.c_str());
        char path[MAX_PATH + 1] = "";
        CombinePath(path, SnapshotProjectFolder(), directory.c_str());
        directory = path;
    }
    snapshot->SetName(name.c_str());
    snapshot->SetIntervalUnit(Unit.GetSelIndex() < 0 ? 0 : Unit.GetSelIndex());
    snapshot->SetFrequency(int(count));
    snapshot->SetDirectory(directory.c_str());
    if (snapshot == Pending.get()) {
        // The id is set before the clone is made, so the listed copy carries it.
        snapshot->SetSnapshotId(FreeId());
        AddEntry(std::unique_ptr<TSnapshotDO>(Pending->Clone()));
    } else if (const int entry = List.GetSelIndex(); entry >= 0) {
        // The entry is removed and added again because its text does not follow a changed name.
        // The unique_ptr holds the listed snapshot meanwhile, as nothing else refers to it once
        // the entry is gone.
        std::unique_ptr<TSnapshotDO> listed(EntrySnapshot(entry));
        List.DeleteString(entry);
        listed->CopyFrom(Working.get());
        AddEntry(std::move(listed));
    }
    EnableDelete();
    // This comes last, because it frees the copy that snapshot points to.
    SetEditMode(false);
}

void TSnapshotMgrDialog::CmCancelEdit()
{
    SetEditMode(false);
    // With no entry selected, a click on any of them loads it afresh.
    List.SetSelIndex(-1);
    EnableWindow(GetDlgItem(IDB_SNAP_DELETE), FALSE);
}

// The manager keeps exactly the listed snapshots, their ids in use and no
// other.
bool TSnapshotMgrDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    // The manager's own snapshots go first, to make room for the listed ones.
    Manager.DeleteAll();
    for (int entry = 0; entry < List.GetCount(); ++entry) {
        TSnapshotDO* snapshot = EntrySnapshot(entry);
        // A snapshot the manager does not take stays with the list and is freed by DeleteEntries.
        if (snapshot == nullptr || !Manager.Add(snapshot))
            continue;
        // The manager owns the snapshot from here on. Clearing the item data keeps CleanupWindow
        // from deleting it a second time.
        List.SetItemData(entry, 0);
        Manager.ReserveId(snapshot->GetSnapshotId());
    }
    return true;
}
