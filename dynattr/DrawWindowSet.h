#pragma once
// The draw windows as the lower layers (attributes, pictures, the
// clipboard) know them. The windows and the project's set of them live
// above; they implement these interfaces, and the project registers its set
// while it is open. While no set is registered, no window is found.

#include <windows.h>

#include <string>

// What the lower layers use of one draw window.
class TDrawWindowRef {
  public:
    virtual ~TDrawWindowRef() = default;

    // The id that names the window's file within the project.
    virtual int GetWindowId() const = 0;
    // The window's handle; null before it is created and after it is gone.
    virtual HWND GetWindowHandle() const = 0;
    // The window's title as 8-bit text, read from the window itself.
    virtual std::string GetWindowTitle() const = 0;
    // The run-time window's menu-command flag: 1 while the menu command an
    // attribute posted is one that ends or replaces the window's menu bar.
    virtual void SetMenuCommandFlag(int flag) = 0;
    // Marks the window's contents modified (and tells the main frame).
    virtual void SetModified() = 0;
    // Whether this is the runtime's window. The editor's draw window answers
    // false: it takes the mouse messages of the controls hosted on it.
    virtual bool IsRuntimeWindow() const { return true; }
};

using TDrawWindowAction = void (*)(TDrawWindowRef* window, void* user);

// What the lower layers use of a set of draw windows.
class TDrawWindowSet {
  public:
    virtual ~TDrawWindowSet() = default;

    // The first window with that id that has a window handle, or null.
    virtual TDrawWindowRef* FindById(int id) const = 0;
    // Calls action(window, user) for every window of the set, in order.
    virtual void ForEach(TDrawWindowAction action, void* user) const = 0;
};

// The open project's draw windows, null while there are none.
TDrawWindowSet* ProjectDrawWindows();
void SetProjectDrawWindows(TDrawWindowSet* windows);

// The open project's first window with that id that has a window handle;
// null when there is none or no set is registered.
TDrawWindowRef* FindDrawWindowById(int id);

// Marks every draw window of the open project modified (none while no set is
// registered), for a change that every window file stores.
void MarkProjectDrawWindowsModified();

// A draw window, as the object of the kind Window that stands for it (the
// window reference itself, or the kit window of a draw window), and its
// window id. The id stays known when the window does not: an object read
// from a window file whose window was not found writes the id it was read
// with.
template <class Window>
class TDrawWindowLink {
  public:
    Window* Get() const { return Linked; }
    void Set(Window* window)
    {
        Linked = window;
        if (const TDrawWindowRef* ref = RefOf(window))
            LastId = ref->GetWindowId();
    }
    // The window's id, or the last one known (0 when none ever was).
    int Id() const
    {
        const TDrawWindowRef* ref = RefOf(Linked);
        return ref != nullptr ? ref->GetWindowId() : LastId;
    }
    // The project's draw window with the id, or none; the id is kept.
    void FindById(int windowId)
    {
        LastId = windowId;
        Linked = dynamic_cast<Window*>(FindDrawWindowById(windowId));
    }

  private:
    static const TDrawWindowRef* RefOf(const Window* window)
    {
        return dynamic_cast<const TDrawWindowRef*>(window);
    }

    Window* Linked = nullptr;
    int LastId = 0;
};
