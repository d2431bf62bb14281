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
#include "graphics/model/MMIPoint.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TChosen;
class TConDrawWindow;
class TGraphic;
class TPicture;
class TPort;
struct TSuperTrendLogSet;
class TWindowPortBinding;

class UndoItem : public UndoNode {
  public:
    // With a selection: its members, and a snapshot holding one clone of
    // each; out of memory raises owl::TXOutOfMemory.
    UndoItem(TConDrawWindow* window, TChosen* selection, unsigned char flag, const char* name);
    ~UndoItem() override;

    void ReplaceObjectReference(TGraphic* old, TGraphic* replacement) override;

    // The selection's bounds and handles recomputed, and the area of the
    // handles and of the selected graphics invalidated.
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
    // The listed graphics selected again.
    void Reselect();
    // Clear the selection and bind the port: the start of every step.
    void BeginStep();
    // The position shown, the port released, and the snapshot the step took
    // kept in place of the former one.
    void FinishStep();
    // The window brought to the top with the focus and an active caption.
    void ActivateWindow();
    // Each listed graphic's place in the window's contents; -1 for one that
    // is not there.
    void NotePlaces();
    // The listed graphics, which are in no group, put into the contents at
    // their noted places, lowest place first, so that each ends where it
    // stood; a graphic without a place goes on top.
    void PutAtPlaces();
    // Undo of an insertion: the listed graphics selected and taken out of
    // the window, their places noted first; the record then owns them.
    void TakeObjectsOut(unsigned char& ownsObjects);
    // Redo of an insertion: the listed graphics put back at their places and
    // selected, with their child windows and registrations made again (the
    // inverse of the window's DeleteSelection); with show, top-level
    // buttons and combo boxes are shown through the port. The record then
    // owns them no longer.
    void PutObjectsBack(bool show, unsigned char& ownsObjects);
    // Deletes the listed graphics, which the record owns.
    void DeleteObjects();
    // The step of the records that swap the graphics' state with the
    // snapshot: the graphics reselected and their state snapshotted, the
    // change from the former snapshot, the new one kept.
    void RunSnapshotStep(const std::function<void()>& change);
    // The objects list taken again from the window's selection.
    void TakeObjectsFromSelection();
    // The port bound by the step, or null.
    TPort* StepPort() const;

    std::vector<TGraphic*> Objects;
    std::unique_ptr<TChosen> Snapshot;
    TConDrawWindow* Window;
    std::unique_ptr<TChosen> NextSnapshot;

  private:
    // Where each listed graphic stood in the contents when last noted.
    std::vector<int> Places;
    std::unique_ptr<TWindowPortBinding> PortBinding;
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

  private:
    // Undo and Redo are this one step.
    void SwapWithSnapshot();
    // The listed graphic i takes the state of its snapshot copy by its
    // type; an alarm window, table, SuperTrend or trend is replaced by a
    // fresh copy at its place in the contents.
    void RestoreObject(std::size_t i, TPort* port);
    // Member by member, nested groups alike; every other member is
    // replaced by a fresh copy of its snapshot copy.
    void RestoreGroup(TPicture* group, const TPicture* copy, TPort* port);
};

// A SuperTrend's configuration: the attribute change, after whose Undo and
// Redo the log files that its change of the record format converted (the
// set, filled once the change is installed) follow the format the
// SuperTrend then logs in, all or none. When they cannot (a box said why),
// the SuperTrend logs in the format they are in.
class UndoSuperTrendChangeNode : public UndoAttributeChangeNode {
  public:
    UndoSuperTrendChangeNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                             const char* name, std::shared_ptr<TSuperTrendLogSet> convertedLogs);
    void Undo() override;
    void Redo() override;

  private:
    void LogFilesFollow();

    std::shared_ptr<TSuperTrendLogSet> ConvertedLogs;
};

// A plain move of the selection. It keeps only where the selection's top
// left corner stood: the clones taken when it is recorded (where a lack of
// memory shows, as for every record) are dropped at once, so that a history
// of moves of thousands of graphics stays small.
class UndoMoveNode : public UndoItem {
  public:
    UndoMoveNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                 const char* name);
    void Undo() override;
    void Redo() override;

  private:
    // Undo and Redo are this one step: the graphics go back to the kept
    // corner, and the corner they left is kept for the next step.
    void MoveToCorner();

    bool HasCorner = false;
    TMMIPoint Corner;
};

// The z-order moves (203, 204, 252, 253), Group (230) and Ungroup (231).
class UndoByCommandNode : public UndoItem {
  public:
    // For Ungroup the dissolved group, which the record then owns; null
    // for every other command.
    UndoByCommandNode(TConDrawWindow* window, TChosen* selection, int command, unsigned char flag,
                      const char* name, TPicture* group);
    ~UndoByCommandNode() override;
    void Undo() override;
    void Redo() override;

    int GetCommand() const { return Command; }
    TPicture* GetGroup() const { return Group; }
    bool OwnsGroup() const { return OwnsGroupFlag != 0; }

  private:
    // The steps Undo and Redo share around the command's own.
    void Run(bool undo);
    // The z-order moves' Undo: each graphic back where it stood.
    void RestorePlaces();
    // The selected group replaced by its members, which the record then
    // lists; the emptied group becomes the record's.
    void Dissolve();
    // The selection grouped again; the former group, in every record,
    // gives way to the new one.
    void GroupAgain();

    int Command;
    TPicture* Group;
    unsigned char OwnsGroupFlag;
};
