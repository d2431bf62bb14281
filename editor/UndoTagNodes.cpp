#include "editor/UndoTagNodes.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundList.h"
#include "editor/ConDrawWindow.h"
#include "editor/GraphicControls.h"
#include "editor/UndoCopy.h"
#include "editor/UndoListNodes.h"
#include "owl/Except.h"
#include "project/ApplicationManager.h"
#include "project/MMIProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/SelectionUndo.h"
#include "trends/HistoricLogList.h"

#include <new>

namespace {

// The group's members and theirs, at any depth, in walk order.
std::vector<TGraphic*> AllMembersOf(const TPicture& group)
{
    std::vector<TGraphic*> members;
    auto collect = [&members](TGraphic* member) { members.push_back(member); };
    VisitMembersDeep(&group, collect);
    return members;
}

// Undo records that refer to a graphic of from refer to the graphic of the
// same kind at the same place of to instead.
void RedirectUndo(const std::vector<TGraphic*>& from, const std::vector<TGraphic*>& to)
{
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i]->IsA() == to[i]->IsA())
            ReplaceObjectInUndo(from[i], to[i]);
}

// The window's contents in memory while the object lives: a hidden window
// that is not is read from its file, and let go of again afterwards when
// the window allows it (a window changed since it was saved stays).
class TContentsInMemory {
  public:
    explicit TContentsInMemory(TConDrawWindow& window) : Window(window), Hidden(window.IsHidden())
    {
        if (Hidden)
            Window.LoadContents(false);
    }
    ~TContentsInMemory()
    {
        if (Hidden)
            Window.UnloadContents();
    }
    TContentsInMemory(const TContentsInMemory&) = delete;
    TContentsInMemory& operator=(const TContentsInMemory&) = delete;

  private:
    TConDrawWindow& Window;
    bool Hidden;
};

// Former members are deleted; a SuperTrend leaves the SuperTrend manager
// first, which keeps one registration per SuperTrend, and an alarm window
// its points, whose copy attaches with an id of its own.
void EmptyContents(TPicture& contents)
{
    auto forget = [](TGraphic* member) { ForgetRegistration(member); };
    VisitMembers(&contents, forget);
    contents.DeleteAll();
}

void AttachContents(TConDrawWindow& window)
{
    auto attach = [&window](TGraphic* member) { AttachCopy(member, window); };
    VisitMembers(window.GetContents(), attach);
    window.AttachButtonControls();
    window.AttachComboControls();
    window.RecountHeldKinds();
}

// The window's contents take the stored copy's place; the copy of the
// former contents is returned. Records are redirected in two stretches,
// through the stored copy's members, which stay alive throughout: a new
// graphic may take the address of a deleted one, never of a live one.
std::unique_ptr<TPicture> ExchangeContents(TConDrawWindow& window, const TPicture& stored)
{
    const TContentsInMemory inMemory(window);
    TPicture& contents = *window.GetContents();
    std::unique_ptr<TPicture> former = UndoCopyOf(&contents);
    const std::vector<TGraphic*> storedMembers = AllMembersOf(stored);
    window.ClearSelection();
    RedirectUndo(AllMembersOf(contents), storedMembers);
    EmptyContents(contents);
    contents.Assign(&stored);
    RedirectUndo(storedMembers, AllMembersOf(contents));
    AttachContents(window);
    window.SetModified();
    if (window.GetHandle() != nullptr)
        window.InvalidateAll();
    return former;
}

} // namespace

//
// The window-picture swap
//

TWindowPictureSwap::TWindowPictureSwap(std::vector<TPair> pairs) : Pairs(std::move(pairs)) {}

TWindowPictureSwap::TWindowPictureSwap(const std::vector<TConDrawWindow*>& windows)
{
    try {
        Pairs.reserve(windows.size());
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
    for (TConDrawWindow* window : windows) {
        const TContentsInMemory inMemory(*window);
        Pairs.emplace_back(window, UndoCopyOf(window->GetContents()));
    }
}

TWindowPictureSwap::~TWindowPictureSwap() = default;

void TWindowPictureSwap::Swap()
{
    for (TPair& pair : Pairs)
        pair.second = ExchangeContents(*pair.first, *pair.second);
}

//
// The records
//

UndoReplaceTagsNode::UndoReplaceTagsNode(const std::vector<TConDrawWindow*>& windows,
                                         const char* name)
    : UndoNode(1, name), Pictures(windows)
{}

UndoReplaceTagsNode::~UndoReplaceTagsNode() = default;

namespace {

// The record of one project object, as the list records keep it.
template <class TRecord, class TMember>
std::unique_ptr<UndoNode> ListSwapOf(const TMember& member)
{
    return std::make_unique<TRecord>(member.get(), nullptr);
}

std::vector<std::unique_ptr<UndoNode>> ProjectListSwaps()
{
    std::vector<std::unique_ptr<UndoNode>> swaps;
    if (CurrentProject == nullptr)
        return swaps;
    const TMMIProject& project = *CurrentProject;
    try {
        swaps.push_back(ListSwapOf<UndoHistoricLogNode>(project.HistoricLogs));
        swaps.push_back(ListSwapOf<UndoAppManagerNode>(project.ApplicationManagers));
        swaps.push_back(ListSwapOf<UndoSoundListNode>(project.Sounds));
        swaps.push_back(ListSwapOf<UndoWindowManagerNode>(project.WindowManagers));
        swaps.push_back(ListSwapOf<UndoRecipeManagerNode>(project.RecipeManagers));
        swaps.push_back(ListSwapOf<UndoAlarmPointDBNode>(project.AlarmPoints));
        swaps.push_back(ListSwapOf<UndoAlarmingSetupNode>(project.AlarmingSetup));
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
    return swaps;
}

} // namespace

UndoAutoCorrectTagsNode::UndoAutoCorrectTagsNode(std::vector<TWindowPictureSwap::TPair> pairs,
                                                 const char* name)
    : UndoNode(1, name), ListSwaps(ProjectListSwaps()), Pictures(std::move(pairs))
{}

UndoAutoCorrectTagsNode::~UndoAutoCorrectTagsNode() = default;

void UndoAutoCorrectTagsNode::Undo()
{
    for (const std::unique_ptr<UndoNode>& swap : ListSwaps)
        swap->Undo();
    Pictures.Swap();
}
