#pragma once
// The undo record of the Configurator Options: the two options it restores,
// the frame's "Reload Previous" and the project's "Auto Increment Version on
// Save", each as it was before the dialog's OK and as it was after. Undo
// puts back the former values and Redo the later ones, so that an option the
// dialog left alone keeps its value either way.

#include "editor/UndoManager.h"

#include <cstdint>

class TConMainWindow;

struct TConfigOptions {
    int ReloadPrevious = 1;
    std::uint16_t AutoIncrementVersion = 0;
};

class UndoConfigOptionsNode : public UndoNode {
  public:
    // Named "Configurator Options".
    UndoConfigOptionsNode(TConMainWindow* frame, const TConfigOptions& before,
                          const TConfigOptions& after);

    void Undo() override { Put(Before); }
    void Redo() override { Put(After); }

  private:
    // The frame takes the load-previous option; the current project, when
    // there is one, the auto-increment option.
    void Put(const TConfigOptions& options) const;

    TConMainWindow* Frame;
    TConfigOptions Before;
    TConfigOptions After;
};
