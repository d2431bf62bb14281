#pragma once
// The undo records of tag runs over whole windows: a Replace Tags run over
// all windows and an auto-correct run. Each keeps, for every window the run
// reaches, a complete copy of the window's contents as they were before the
// run, and exchanges it with the contents in use on Undo and on Redo. Undo
// thus gives back exactly what the run changed, including names that held
// the replacement before the run, and touches no window the run did not
// reach.
//
// A copy that fails at Undo or Redo raises owl::TXOutOfMemory; the windows
// not yet exchanged keep their contents and their copies.

#include "editor/UndoManager.h"

#include <memory>
#include <utility>
#include <vector>

class TConDrawWindow;
class TPicture;

// Windows, each with a copy of its contents; Swap exchanges every copy with
// the contents in use.
class TWindowPictureSwap {
  public:
    using TPair = std::pair<TConDrawWindow*, std::unique_ptr<TPicture>>;

    // Takes the pairs over.
    explicit TWindowPictureSwap(std::vector<TPair> pairs);
    // A copy of each window's contents, read from its file first when the
    // window is hidden and not in memory (and let go again after); out of
    // memory raises owl::TXOutOfMemory.
    explicit TWindowPictureSwap(const std::vector<TConDrawWindow*>& windows);
    ~TWindowPictureSwap();
    TWindowPictureSwap(const TWindowPictureSwap&) = delete;
    TWindowPictureSwap& operator=(const TWindowPictureSwap&) = delete;

    // For each window: its contents are copied, emptied and given the
    // stored copy's members; SuperTrends, alarm windows, tables, buttons
    // and combo boxes join the window again and trends rebuild their
    // layout. Every undo record that referred to a former graphic refers to
    // the graphic that takes its place. The window is marked modified, and
    // a hidden window is let go of again when it may be.
    void Swap();

    const std::vector<TPair>& GetPairs() const { return Pairs; }

  private:
    std::vector<TPair> Pairs;
};

class UndoReplaceTagsNode : public UndoNode {
  public:
    // Recorded before the run: a copy of each listed window's contents,
    // which say all that Undo needs of the run.
    UndoReplaceTagsNode(const std::vector<TConDrawWindow*>& windows, const char* name);
    ~UndoReplaceTagsNode() override;

    void Undo() override { Pictures.Swap(); }
    void Redo() override { Pictures.Swap(); }

    const TWindowPictureSwap& GetPictures() const { return Pictures; }

  private:
    TWindowPictureSwap Pictures;
};

class UndoAutoCorrectTagsNode : public UndoNode {
  public:
    // Takes over the pairs of window and contents copy, and copies the
    // project's historic-log, application-manager, sound, window-manager
    // and recipe-manager lists, its alarm-point database and its alarming
    // setup; out of memory raises owl::TXOutOfMemory.
    UndoAutoCorrectTagsNode(std::vector<TWindowPictureSwap::TPair> pairs, const char* name);
    ~UndoAutoCorrectTagsNode() override;

    // The seven objects are exchanged with the stored ones, then the
    // windows' contents.
    void Undo() override;
    void Redo() override { Undo(); }
    bool ReplacesProjectObjects() const override { return true; }

    const TWindowPictureSwap& GetPictures() const { return Pictures; }

  private:
    std::vector<std::unique_ptr<UndoNode>> ListSwaps;
    TWindowPictureSwap Pictures;
};
