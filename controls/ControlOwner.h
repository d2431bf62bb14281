#pragma once
// The draw window that owns a hosted control, and its window id. The id
// stays known when the window does not: a control read from a window file
// whose window was not found writes the id it was read with.

namespace owl {
class TWindow;
}

class TControlOwner {
  public:
    owl::TWindow* Get() const { return Window; }
    // A draw window also gives its id; any other window keeps the last one.
    void Set(owl::TWindow* window);
    // The owner's window id, or the last one known (0 when none ever was).
    int Id() const;
    // The project's draw window with the id, or none; the id is kept.
    void FindById(int windowId);

  private:
    owl::TWindow* Window = nullptr;
    int LastId = 0;
};
