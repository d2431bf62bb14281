/*
 * Swaps project-wide settings objects with the copies that undo records hold, working on whatever
 * CurrentProject points to at that moment. One template body serves the twelve kinds:
 * ProjectMember picks the project's member at compile time, and overloads of BeforeReplacing and
 * AfterInstalling add the extra steps around the exchange. The remote-logging record makes the
 * same exchange by hand for a string and a flag. With no current project a step returns without
 * effect, yet TUndoManager still moves the record to its other container.
 */
#include "editor/UndoListNodes.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "editor/MMIDrawWindow.h"
#include "editor/UndoCopy.h"
#include "foundation/text/VantikString.h"
#include "owl/Except.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

// Where the project keeps the object of each kind.
template <class T>
constexpr auto ProjectMember = nullptr;
// A kind without a specialization keeps the null primary, which cannot be applied to the project,
// so instantiating its Undo fails to compile.
template <>
constexpr auto ProjectMember<TControllerList> = &TMMIProject::ControllerList;
template <>
constexpr auto ProjectMember<TRefreshTimeList> = &TMMIProject::RefreshTimes;
template <>
constexpr auto ProjectMember<TAlarmPointDataBase> = &TMMIProject::AlarmPoints;
template <>
constexpr auto ProjectMember<TAlarmingSetup> = &TMMIProject::AlarmingSetup;
template <>
constexpr auto ProjectMember<THistoricLogList> = &TMMIProject::HistoricLogs;
template <>
constexpr auto ProjectMember<TEventMessageLog> = &TMMIProject::EventLog;
template <>
constexpr auto ProjectMember<TSoundList> = &TMMIProject::Sounds;
template <>
constexpr auto ProjectMember<TWindowManagerList> = &TMMIProject::WindowManagers;
template <>
constexpr auto ProjectMember<TAppMangList> = &TMMIProject::ApplicationManagers;
template <>
constexpr auto ProjectMember<TRecipeManagerList> = &TMMIProject::RecipeManagers;
template <>
constexpr auto ProjectMember<TRunTimeSetup> = &TMMIProject::RunTimeSetup;
template <>
constexpr auto ProjectMember<TSnapshotDOMgr> = &TMMIProject::Snapshots;

// The steps a kind adds to the swap: before the object in use goes, and
// once the stored one is installed. Only the runtime setup has any; the
// alarm points take over what graphics own of them as they are installed.
template <class T>
void BeforeReplacing(const T&, const T&)
{}
// For a TRunTimeSetup, overload resolution prefers the plain functions below to these templates.
// They must stay declared before Undo, which calls them.
template <class T>
void AfterInstalling(T&)
{}

// SuperTrends show dates in the setup's format: their windows are repainted
// when the format changes.
void BeforeReplacing(const TRunTimeSetup& stored, const TRunTimeSetup& inUse)
{
    // Compared as truth values: 1 against 2 is no change, 0 against 1 is.
    if ((stored.DateFormatMonthFirst != 0) == (inUse.DateFormatMonthFirst != 0))
        return;
    const TDrawings& windows = *CurrentProject->Drawings;
    for (int index = 0; index < windows.Count(); ++index) {
        const TMMIDrawWindow* window = windows.At(index);
        // The handle test matters: InvalidateRect with a null handle would invalidate every window
        // on the screen. The call only marks the area, and painting follows with a later WM_PAINT.
        if (window != nullptr && window->HasSuperTrend() && window->GetHandle() != nullptr)
            InvalidateRect(window->GetHandle(), nullptr, TRUE);
    }
}

// The runtime reads the clock synchronisation from its registry key.
void AfterInstalling(TRunTimeSetup& installed) { installed.WriteSynchSettings(); }

} // namespace

// Flag 1 makes the record a whole action, so one step of the history stops after it.
template <class T>
UndoObjectSwapNode<T>::UndoObjectSwapNode(const T* inUse, const char* name)
    : UndoNode(1, name), Stored(UndoCopyOf(inUse))
{}

template <class T>
UndoObjectSwapNode<T>::UndoObjectSwapNode(std::unique_ptr<T> copy, const char* name)
    : UndoNode(1, name), Stored(std::move(copy))
{}

// Defined here because deleting Stored needs the complete T, which the header only
// forward-declares.
template <class T>
UndoObjectSwapNode<T>::~UndoObjectSwapNode() = default;

// The copy comes first: when it fails, nothing has changed.
template <class T>
void UndoObjectSwapNode<T>::Undo()
{
    if (CurrentProject == nullptr || Stored == nullptr)
        return;
    auto& member = CurrentProject->*ProjectMember<T>;
    T* inUse = member.get();
    std::unique_ptr<T> copy = UndoCopyOf(inUse);
    // The hook needs both objects alive, so it runs before the installation; inUse must not be
    // used after that.
    if (inUse != nullptr)
        BeforeReplacing(*Stored, *inUse);
    InstallObject(member, std::move(Stored));
    AfterInstalling(*member);
    Stored = std::move(copy);
}

// Each line pairs with an extern template declaration in the header. A new kind needs both, and a
// ProjectMember specialization above.
template class UndoObjectSwapNode<TControllerList>;
template class UndoObjectSwapNode<TRefreshTimeList>;
template class UndoObjectSwapNode<TAlarmPointDataBase>;
template class UndoObjectSwapNode<TAlarmingSetup>;
template class UndoObjectSwapNode<THistoricLogList>;
template class UndoObjectSwapNode<TEventMessageLog>;
template class UndoObjectSwapNode<TSoundList>;
template class UndoObjectSwapNode<TWindowManagerList>;
template class UndoObjectSwapNode<TAppMangList>;
template class UndoObjectSwapNode<TRecipeManagerList>;
template class UndoObjectSwapNode<TRunTimeSetup>;
template class UndoObjectSwapNode<TSnapshotDOMgr>;

// The clone is owned before the base constructor runs, so it is deleted if copying the name
// throws.
UndoSnapshotNode::UndoSnapshotNode(TSnapshotDOMgr* clone, const char* name)
    : UndoObjectSwapNode(std::unique_ptr<TSnapshotDOMgr>(clone), name)
{}

UndoSTRemoteLoggingNode::UndoSTRemoteLoggingNode(const TVantikString* computerName,
                                                 int useLocalMachine, const char* name)
    : UndoNode(1, name), StoredFlag(useLocalMachine != 0 ? 1 : 0)
{
    // A null name still gets a string object, because GetStoredName dereferences StoredName
    // unchecked.
    try {
        StoredName = std::make_unique<TVantikString>(computerName != nullptr ? *computerName
                                                                             : TVantikString(""));
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
}

UndoSTRemoteLoggingNode::~UndoSTRemoteLoggingNode() = default;

void UndoSTRemoteLoggingNode::Undo()
{
    if (CurrentProject == nullptr)
        return;
    // A reference to the project's own pointer, so the assignment below deletes the string in use;
    // pointers to it do not survive the step.
    std::unique_ptr<TVantikString>& inUse = CurrentProject->LoggingMachine;
    std::unique_ptr<TVantikString> former;
    try {
        former = std::make_unique<TVantikString>(inUse != nullptr ? *inUse : TVantikString(""));
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
    const unsigned char formerFlag = CurrentProject->UseLocalMachine != 0 ? 1 : 0;
    // Nothing from here on can throw, so name and flag change together. With A and 0 stored and B
    // and 1 in use, the project gets A and 0 and the record keeps B and 1; the next step reverses
    // that.
    inUse = std::move(StoredName);
    CurrentProject->UseLocalMachine = StoredFlag;
    StoredName = std::move(former);
    StoredFlag = formerFlag;
}
