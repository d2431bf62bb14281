#include "project/ProjectListGate.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TProjectList EveryList[] = {
    TProjectList::AlarmPoints,    TProjectList::HistoricLogs,
    TProjectList::Sounds,         TProjectList::ApplicationManagers,
    TProjectList::WindowManagers, TProjectList::RecipeManagers,
    TProjectList::Snapshots};

std::vector<TProjectListEditor*>& Editors()
{
    static std::vector<TProjectListEditor*> editors;
    return editors;
}

// Editors are handing a list back: what a closing editor sets off starts
// no second hand-back.
bool HandingBack = false;
// Commands under way that change the lists in steps.
int ListsChanging = 0;

bool EveryEditorMayHandBack(TProjectList list, const TProjectListEditor* opener)
{
    return std::ranges::all_of(Editors(), [list, opener](const TProjectListEditor* editor) {
        return editor == opener || editor->MayHandBack(list);
    });
}

// Editors may close, or open, as they hand back: the walk is over a copy,
// and skips those gone meanwhile.
void HandBack(TProjectList list, const TProjectListEditor* opener)
{
    if (HandingBack)
        return;
    struct THandingBack {
        THandingBack() { HandingBack = true; }
        ~THandingBack() { HandingBack = false; }
    } const handingBack;
    for (TProjectListEditor* editor : std::vector(Editors()))
        if (editor != opener && std::ranges::find(Editors(), editor) != Editors().end())
            editor->HandBack(list);
}

} // namespace

void RegisterProjectListEditor(TProjectListEditor& editor)
{
    if (std::ranges::find(Editors(), &editor) == Editors().end())
        Editors().push_back(&editor);
}

void UnregisterProjectListEditor(TProjectListEditor& editor) { std::erase(Editors(), &editor); }

TProjectListsChanging::TProjectListsChanging() { ++ListsChanging; }

TProjectListsChanging::~TProjectListsChanging() { --ListsChanging; }

bool OpenProjectListForChange(TProjectList list, const TProjectListEditor* opener)
{
    if ((opener != nullptr && ListsChanging > 0) || !EveryEditorMayHandBack(list, opener))
        return false;
    HandBack(list, opener);
    return true;
}

bool OpenProjectListsForChange()
{
    if (!std::ranges::all_of(
            EveryList, [](TProjectList list) { return EveryEditorMayHandBack(list, nullptr); }))
        return false;
    for (const TProjectList list : EveryList)
        HandBack(list, nullptr);
    return true;
}

void HandBackProjectList(TProjectList list) { HandBack(list, nullptr); }
