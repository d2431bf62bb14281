#pragma once
// The gate that every change of a project-wide list passes first.
//
// Some editors stay open while other commands run (Find Tag's list dialogs).
// Each edits a clone of a project list and installs it, through the gate,
// when the user confirms it with OK. Before a list is replaced by another
// (Configure, Undo, Redo, an alarm window's Add), edited in place
// (AutoCorrect Tags, Replace Tags over the whole project, the regeneration
// of the scanner tags, the alarming setup's settings for every point) or
// opened by a second such editor, the gate asks every open editor of that
// list to hand it back. An editor whose list holds no edits the user has
// not confirmed simply closes it: there is nothing to keep. One holding
// such edits brings itself forward and refuses, and the change does not go
// ahead: no edit is ever dropped without the user's word. So no editor
// outlives the list it shows unasked, and two never edit one list at once.
//
// Installing a list in the project passes the gate too (TPublishedObject),
// without asking: it is the net for a replacement that no command announced
// (every known one passes the gate first). There an editor with nothing
// unconfirmed closes; one holding unconfirmed edits stays open untouched,
// and its later OK installs what the user confirmed through the gate as any
// OK does: the user saw and confirmed that list.

#include <optional>
#include <type_traits>

class TAlarmPointDataBase;
class TAppMangList;
class THistoricLogList;
class TRecipeManagerList;
class TSnapshotDOMgr;
class TSoundList;
class TWindowManagerList;

enum class TProjectList : int {
    AlarmPoints,
    HistoricLogs,
    Sounds,
    ApplicationManagers,
    WindowManagers,
    RecipeManagers,
    Snapshots,
};

// An editor of project lists that stays open while other commands run. It
// registers while open.
class TProjectListEditor {
  public:
    virtual ~TProjectListEditor() = default;
    // Whether it can hand the list back now. It cannot while a modal
    // window is up over it (the modal run still uses it), nor while its
    // editor of the list holds edits the user has not confirmed: it brings
    // that window forward instead.
    virtual bool MayHandBack(TProjectList list) const = 0;
    // Stops editing the list: an editor of it holding nothing unconfirmed
    // closes; one holding unconfirmed edits stays as it is. A later edit of
    // the list starts from the project's list again.
    virtual void HandBack(TProjectList list) = 0;
};

void RegisterProjectListEditor(TProjectListEditor& editor);
void UnregisterProjectListEditor(TProjectListEditor& editor);

// Before a change of the list: every open editor of it but the opener (a
// second editor about to open it) hands it back. False, with nothing
// handed back, while an editor cannot, or while the lists are changing and
// an opener asks: the change must not go ahead.
[[nodiscard]] bool OpenProjectListForChange(TProjectList list,
                                            const TProjectListEditor* opener = nullptr);
// The same for every list, for a change that reaches them all.
[[nodiscard]] bool OpenProjectListsForChange();

// Held while a command changes the lists in steps that let messages
// through (a window repainted between two lists): no editor opens a list
// meanwhile, so none works on a list from before the change and installs
// it over the change afterwards.
class TProjectListsChanging {
  public:
    TProjectListsChanging();
    ~TProjectListsChanging();
    TProjectListsChanging(const TProjectListsChanging&) = delete;
    TProjectListsChanging& operator=(const TProjectListsChanging&) = delete;
};

// Every open editor of the list hands it back, without asking: the list is
// being replaced. Called again while editors are handing back (by what a
// closing editor sets off), it does nothing.
void HandBackProjectList(TProjectList list);

// The list an object of the type is; none for other project objects.
template <class T>
constexpr std::optional<TProjectList> ProjectListOf()
{
    using enum TProjectList;
    using std::is_same_v;
    return is_same_v<T, TAlarmPointDataBase> ? AlarmPoints
        : is_same_v<T, THistoricLogList>     ? HistoricLogs
        : is_same_v<T, TSoundList>           ? Sounds
        : is_same_v<T, TAppMangList>         ? ApplicationManagers
        : is_same_v<T, TWindowManagerList>   ? WindowManagers
        : is_same_v<T, TRecipeManagerList>   ? RecipeManagers
        : is_same_v<T, TSnapshotDOMgr>       ? std::optional(Snapshots)
                                             : std::nullopt;
}
