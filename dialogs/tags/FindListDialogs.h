#pragma once
// The list dialogs that the Find Tag dialog's highlight mode opens on a
// project-wide list, one per kind of list. Each list dialog registers a
// factory for its kind when it is built into the program; a kind without
// one has no dialog, and the search reports its matches without stopping.

#include "project/ProjectListGate.h"

#include <functional>
#include <memory>

class Object;
namespace owl {
class TWindow;
}

// The kinds, by the id of the Find Tag dialog's check box that searches them.
enum class TFindListKind : int {
    AlarmPoints = 106,
    HistoricLogs = 107,
    Sounds = 108,
    ApplicationManagers = 109,
    WindowManagers = 110,
    RecipeManagers = 111,
    Snapshots = 112,
};

// The project list a kind's dialogs edit, and the kind of a project list:
// the kinds stand in the order of the lists.
constexpr TProjectList EditedList(TFindListKind kind)
{
    return TProjectList(int(kind) - int(TFindListKind::AlarmPoints));
}
constexpr TFindListKind FindListKindOf(TProjectList list)
{
    return TFindListKind(int(list) + int(TFindListKind::AlarmPoints));
}
static_assert(EditedList(TFindListKind::Snapshots) == TProjectList::Snapshots);
static_assert(EditedList(TFindListKind::HistoricLogs) == TProjectList::HistoricLogs);

// A list dialog opened modeless on a clone of a project list: it shows the
// item the search found, selected and focused, and tells when it ended
// with OK, so that the clone it edited is installed.
class TFindListDialog {
  public:
    virtual ~TFindListDialog() = default;
    // Shows the dialog with the item (its id in the list, or for a list of
    // slots the slot) selected, as a user's selection selects it, and gives
    // it the focus.
    virtual void SelectItem(int item) = 0;
    // The dialog's window still exists.
    virtual bool IsOpen() const = 0;
    // Edits the dialog shows that its list does not hold yet (a dialog
    // that fills its list only at OK); whether the list itself was edited
    // its opener tells by comparing it.
    virtual bool HoldsUnlistedEdits() const { return false; }
    // Brings the open dialog forward, as a click on it would; while a modal
    // window holds it, just beneath that window.
    virtual void BringForward() = 0;
    // Closes the open dialog as Cancel does.
    virtual void Close() = 0;

    // Called once the dialog closed with OK: its list is to be kept.
    void OnAccepted(std::function<void()> accepted) { Accepted = std::move(accepted); }

  protected:
    void TellAccepted() const
    {
        if (Accepted)
            Accepted();
    }

  private:
    std::function<void()> Accepted;
};

// Installs the clone of a project list that a list dialog of Find Tag (or
// the alarm window's point list) accepted with OK, as the list's Configure
// command installs its copy: one undo step, the project marked modified; a
// clone equal to the project's list changes nothing. The program sets it
// at start-up; unset, nothing is installed.
using TFoundListInstaller = std::function<void(TProjectList list, std::unique_ptr<Object> clone)>;
void SetFoundListInstaller(TFoundListInstaller installer);
void InstallFoundList(TProjectList list, std::unique_ptr<Object> clone);

// Makes the list dialog of a kind, created modeless with the parent given,
// on the list (the Find dialog's clone of the project's list of the kind);
// null when it cannot be created.
using TFindListDialogFactory =
    std::function<std::unique_ptr<TFindListDialog>(owl::TWindow* parent, Object& list)>;

// An empty factory takes the kind's dialog away again.
void SetFindListDialogFactory(TFindListKind kind, TFindListDialogFactory factory);
// The kind's factory; empty while the kind has no dialog.
const TFindListDialogFactory& FindListDialogFactory(TFindListKind kind);

// Gives Find Tag the kind's list dialog: make builds it on a list of the
// type, and it is created modeless. A list of another type, or a dialog
// that make declines (null) or the system cannot create, gives none.
template <class TList, class TMake>
void SetModelessFindListFactory(TFindListKind kind, TMake make)
{
    SetFindListDialogFactory(
        kind, [make](owl::TWindow* parent, Object& list) -> std::unique_ptr<TFindListDialog> {
            auto* typed = dynamic_cast<TList*>(&list);
            if (typed == nullptr)
                return nullptr;
            auto dialog = make(parent, *typed);
            if (dialog == nullptr || !dialog->Create())
                return nullptr;
            return dialog;
        });
}
