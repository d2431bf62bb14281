#pragma once
// The undo records of changes to the graphics of one draw window. Each keeps
// the graphics the action concerns, in the order of the window's selection
// when it was recorded, and where needed a snapshot: a selection of clones
// of those graphics as they were. Undo and Redo reselect the graphics, put
// them back or take them out, or restore them from the snapshot, and leave
// the window active with the graphics selected.
//
// Graphics a record takes out of the window are put back where they stood
// in the window's z-order.

#include "editor/UndoManager.h"

#include <memory>
#include <vector>

class TChosen;
class TConDrawWindow;
class TGraphic;
class TPicture;

class UndoItem : public UndoNode {
  public:
    // With a selection: its members, and a snapshot holding one clone of
    // each; out of memory raises owl::TXOutOfMemory.
    UndoItem(TConDrawWindow* window, TChosen* selection, unsigned char flag, const char* name);
    ~UndoItem() override;

    void ReplaceObjectReference(TGraphic* old, TGraphic* replacement) override;

    // The selection's bounds and handles recomputed, and their area
    // invalidated.
    virtual void RefreshSelection();
    // The listed graphics selected again, and a snapshot of them taken as
    // the next snapshot.
    virtual void ReselectAndSnapshot();
    // Every record of the program's history that refers to the old graphic
    // refers to the replacement instead.
    virtual void ReplaceObject(TGraphic* old, TGraphic* replacement);

    const std::vector<TGraphic*>& GetObjects() const { return Objects; }
    const TChosen* GetSnapshot() const { return Snapshot.get(); }
    TConDrawWindow* GetWindow() const { return Window; }

  protected:
    std::vector<TGraphic*> Objects;
    std::unique_ptr<TChosen> Snapshot;
    TConDrawWindow* Window;
    std::unique_ptr<TChosen> NextSnapshot;
};

// Graphics added to the window; the record owns them while they are out.
class UndoInsertNode : public UndoItem {
  public:
    UndoInsertNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                   const char* name);
    ~UndoInsertNode() override;
    void Undo() override;
    void Redo() override;
    bool OwnsObjects() const { return OwnsObjectsFlag != 0; }

  private:
    unsigned char OwnsObjectsFlag = 0;
};

// Graphics removed from the window; recorded just before the removal.
class UndoDeleteNode : public UndoItem {
  public:
    UndoDeleteNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                   const char* name);
    ~UndoDeleteNode() override;
    void Undo() override;
    void Redo() override;
    bool OwnsObjects() const { return OwnsObjectsFlag != 0; }

  private:
    unsigned char OwnsObjectsFlag = 1;
};

// Any change to the graphics' own state: Undo and Redo swap the graphics'
// state with the snapshot.
class UndoAttributeChangeNode : public UndoItem {
  public:
    using UndoItem::UndoItem;
    void Undo() override;
    void Redo() override;
};

// A plain move of the selection.
class UndoMoveNode : public UndoItem {
  public:
    using UndoItem::UndoItem;
    void Undo() override;
    void Redo() override;
};

// The z-order moves (203, 204, 252, 253), Group (230) and Ungroup (231).
class UndoByCommandNode : public UndoItem {
  public:
    // For Ungroup the dissolved group, which the record then owns; null
    // for every other command.
    UndoByCommandNode(TConDrawWindow* window, TChosen* selection, int command,
                      unsigned char flag, const char* name, TPicture* group);
    ~UndoByCommandNode() override;
    void Undo() override;
    void Redo() override;

    int GetCommand() const { return Command; }
    TPicture* GetGroup() const { return Group; }
    bool OwnsGroup() const { return OwnsGroupFlag != 0; }

  private:
    int Command;
    TPicture* Group;
    unsigned char OwnsGroupFlag;
};
