#pragma once
// The undo records of the project-wide lists and settings objects. A
// configuration dialog edits a clone of such an object and installs the
// clone on OK; the record keeps a complete copy of the object as it was.
// Undo swaps whole objects: the object in use is copied, deleted and
// replaced by the stored one, and the copy is stored. Swapping twice
// restores, so Redo is Undo. Whatever held the former object must look it
// up again through the project. The stored alarm-point database takes over
// the installed one's lists of the graphics that use each point.
//
// A copy that fails at Undo raises owl::TXOutOfMemory and changes nothing:
// the object in use stays installed and the stored object stays with the
// record.

#include "editor/UndoManager.h"

#include <memory>

class TAlarmingSetup;
class TAlarmPointDataBase;
class TAppMangList;
class TControllerList;
class TEventMessageLog;
class THistoricLogList;
class TRecipeManagerList;
class TRefreshTimeList;
class TRunTimeSetup;
class TSnapshotDOMgr;
class TSoundList;
class TVantikString;
class TWindowManagerList;

// The record of one kind of object, T. The object in use is the project's.
template <class T>
class UndoObjectSwapNode : public UndoNode {
  public:
    // A complete copy of the object in use, before the change is
    // installed; out of memory raises owl::TXOutOfMemory.
    UndoObjectSwapNode(const T* inUse, const char* name);
    ~UndoObjectSwapNode() override;

    void Undo() override;
    void Redo() override { Undo(); }
    bool ReplacesProjectObjects() const override { return true; }

    const T* GetStored() const { return Stored.get(); }

  protected:
    // Takes over a copy the caller made.
    UndoObjectSwapNode(std::unique_ptr<T> copy, const char* name);

  private:
    std::unique_ptr<T> Stored;
};

extern template class UndoObjectSwapNode<TControllerList>;
extern template class UndoObjectSwapNode<TRefreshTimeList>;
extern template class UndoObjectSwapNode<TAlarmPointDataBase>;
extern template class UndoObjectSwapNode<TAlarmingSetup>;
extern template class UndoObjectSwapNode<THistoricLogList>;
extern template class UndoObjectSwapNode<TEventMessageLog>;
extern template class UndoObjectSwapNode<TSoundList>;
extern template class UndoObjectSwapNode<TWindowManagerList>;
extern template class UndoObjectSwapNode<TAppMangList>;
extern template class UndoObjectSwapNode<TRecipeManagerList>;
extern template class UndoObjectSwapNode<TRunTimeSetup>;
extern template class UndoObjectSwapNode<TSnapshotDOMgr>;

class UndoControllersNode : public UndoObjectSwapNode<TControllerList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoRefreshTimeNode : public UndoObjectSwapNode<TRefreshTimeList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoAlarmPointDBNode : public UndoObjectSwapNode<TAlarmPointDataBase> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoAlarmingSetupNode : public UndoObjectSwapNode<TAlarmingSetup> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoHistoricLogNode : public UndoObjectSwapNode<THistoricLogList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoEventLogNode : public UndoObjectSwapNode<TEventMessageLog> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoSoundListNode : public UndoObjectSwapNode<TSoundList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoWindowManagerNode : public UndoObjectSwapNode<TWindowManagerList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoAppManagerNode : public UndoObjectSwapNode<TAppMangList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoRecipeManagerNode : public UndoObjectSwapNode<TRecipeManagerList> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

// The swap also repaints the draw windows that hold a SuperTrend when the
// date format changes, and writes the installed setup's clock
// synchronisation to the runtime's registry key.
class UndoRTSetupNode : public UndoObjectSwapNode<TRunTimeSetup> {
  public:
    using UndoObjectSwapNode::UndoObjectSwapNode;
};

class UndoSnapshotNode : public UndoObjectSwapNode<TSnapshotDOMgr> {
  public:
    // Takes over the clone of the snapshot manager the caller made.
    UndoSnapshotNode(TSnapshotDOMgr* clone, const char* name);
};

// The SuperTrend remote-logging settings: the name of the computer that
// logs and the project's flag that says this one does.
class UndoSTRemoteLoggingNode : public UndoNode {
  public:
    // The settings before the change; out of memory raises
    // owl::TXOutOfMemory.
    UndoSTRemoteLoggingNode(const TVantikString* computerName, int useLocalMachine,
                            const char* name);
    ~UndoSTRemoteLoggingNode() override;

    void Undo() override;
    void Redo() override { Undo(); }

    const TVantikString& GetStoredName() const { return *StoredName; }
    unsigned char GetStoredFlag() const { return StoredFlag; }

  private:
    std::unique_ptr<TVantikString> StoredName;
    unsigned char StoredFlag;
};
