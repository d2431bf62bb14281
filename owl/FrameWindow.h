#pragma once
// TFrameWindow: a top-level window with a caption, an optional menu bar, icon
// and accelerator table, and an optional scroller that it owns. Closing it
// asks CanClose first; destroying the application's main frame ends the
// application's message loop.

#include "owl/MenuDescr.h"
#include "owl/ResId.h"
#include "owl/Scroller.h"
#include "owl/Window.h"

#include <memory>
#include <optional>

namespace owl {

class TFrameWindow : public TWindow {
  public:
    TFrameWindow(TWindow* parent = nullptr, const char* title = nullptr, TModule* module = nullptr);
    explicit TFrameWindow(streamable_init);
    ~TFrameWindow() override;

    // The frame-window part of a stream, in this order: the caption as a
    // string; the creation style, extended style, x, y, width and height as
    // int32; the menu, icon and accelerator resources, each as an int32
    // number (0 when named or none) and a string name (null when numbered or
    // none); the scroller as an object pointer.
    class Streamer : public TStreamerFor<TFrameWindow> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(ipstream& is, uint32 classVersion) const override;
        void Write(opstream& os) const override;
    };

    // The menu bar, loaded from the window's module when the window is set up.
    void AssignMenu(TResId menu);
    const TResId& GetMenuResource() const { return Menu; }
    // The menu bar of a descriptor. The first descriptor the frame is given
    // is the one RestoreMenu goes back to.
    void SetMenuDescr(const TMenuDescr& descr);
    // The descriptor of the menu bar shown; null when none was given.
    const TMenuDescr* GetMenuDescr() const { return MenuDescr ? &*MenuDescr : nullptr; }
    // The menu bar of the first descriptor again; nothing without one.
    void RestoreMenu();
    // The window's big and small icon, from the window's module.
    void SetIcon(TResId icon);
    const TResId& GetIconResource() const { return Icon; }
    // The accelerator table the application translates keys with while this
    // frame is its main window.
    void SetAccelerators(TResId table);
    const TResId& GetAcceleratorResource() const { return Accelerators; }
    HACCEL GetAcceleratorTable() const { return AcceleratorTable; }

    // Takes ownership of the scroller (null removes it); the old one is deleted.
    void SetScroller(TScroller* scroller);
    TScroller* GetScroller() const { return Scroller.get(); }

  protected:
    // Menu and icon, then the children.
    void SetupWindow() override;
    const char* GetClassName() const override { return "OwlFrameWindow"; }

    // The scroller follows every size change but a minimize.
    void EvSize(UINT type, int width, int height);
    void EvHScroll(UINT request, int thumbPosition, HWND bar);
    void EvVScroll(UINT request, int thumbPosition, HWND bar);
    // While the button is held down and the scroller is in auto mode, keeps
    // scrolling and dispatching the other messages until the button is
    // released.
    void EvLButtonDown(UINT modKeys, POINT point);
    void EvClose();
    void EvDestroy();

  private:
    void ShowIcon() const;

    TResId Menu;
    std::optional<TMenuDescr> MenuDescr;
    std::optional<TMenuDescr> FirstMenuDescr;
    TResId Icon;
    TResId Accelerators;
    HACCEL AcceleratorTable = nullptr;
    std::unique_ptr<TScroller> Scroller;
    // Set while this frame is its application's main window.
    bool QuitsOnDestroy = false;

    friend class TApplication;

    DECLARE_RESPONSE_TABLE(TFrameWindow);
};

} // namespace owl
