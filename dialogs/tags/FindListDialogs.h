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

// A list dialog opened modeless on a list: it shows the item the search
// found, selected and focused, and tells how it ended.
class TFindListDialog {
  public:
    virtual ~TFindListDialog() = default;
    // Shows the dialog with the item (its id in the list, or its position
    // in the alarm-point database) selected, and gives it the focus.
    virtual void SelectItem(int item) = 0;
    // The dialog's window still exists.
    virtual bool IsOpen() const = 0;
    // The dialog was closed with OK: the list it edited is to be kept.
    virtual bool EndedWithOk() const = 0;
};

// Makes the list dialog of a kind, created modeless with the parent given,
// on the list (the project's alarm-point database, else the Find dialog's
// clone of the project's list of the kind); null when it cannot be created.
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
