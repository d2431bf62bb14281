#pragma once
// A stretch of drawing on a window through its port. The port is bound to
// the window for the stretch, in the window's coordinate space, unless it is
// bound to it already: an outer stretch then keeps its binding, and only the
// stretch that bound the port releases it. A window without a handle is
// never bound, since a port bound to no window draws on the screen.

class TGraphic;
class TGWindow;
class TPort;

class TWindowPortBinding {
  public:
    explicit TWindowPortBinding(TGWindow& window);
    ~TWindowPortBinding() { Release(); }
    TWindowPortBinding(const TWindowPortBinding&) = delete;
    TWindowPortBinding& operator=(const TWindowPortBinding&) = delete;

    // The port bound to the window; null when it is not.
    TPort* GetPort() const;
    // Ends the binding this stretch made; later calls do nothing.
    void Release();

  private:
    TGWindow& Window;
    bool Bound = false;
    bool Attached = false;
};

// The graphic's bounding rectangle invalidated with erase, through the
// window's port, and the window repainted at once; nothing when the port
// cannot bind to the window.
void RepaintBounds(TGWindow& window, const TGraphic& graphic);
