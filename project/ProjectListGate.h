#pragma once
// The gate that every change of a project-wide list passes first.
//
// Some editors stay open while other commands run (Find Tag's list dialogs):
// they work on a project's list itself, or on a clone of it that they
// install when they are done. Before a list is replaced by another
// (Configure, Undo, Redo, an alarm window's Add), edited in place
// (AutoCorrect Tags, Replace Tags over the whole project, the regeneration
// of the scanner tags, the alarming setup's settings for every point) or
// opened by a second such editor, the gate has every open editor of that
// list hand it back, keeping what the editor accepted. So no editor outlives
// the list it shows, two never edit one list at once, and none installs an
// older clone over a change made meanwhile.
//
// Installing a list in the project passes the gate too (TPublishedObject),
// so a replacement that a command did not announce still finds no editor
// on the list it frees.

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
    // Whether it can hand its lists back now. It cannot while a modal
    // window is up over it (the modal run still uses it): it brings that
    // window forward instead.
    virtual bool MayHandBack() const = 0;
    // Stops editing the list, keeping what it accepted; a later edit of the
    // list starts from the project's list again.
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
// being replaced. An editor handing back (and installing its clone) passes
// here again, and nothing more happens then.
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
