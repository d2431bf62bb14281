#pragma once
// TGWindow: the base of every frame window of the program. It ties a kit
// frame window to the drawing model: a drawing port that draws into the
// window, the group of graphics shown in it, and a coordinate space that
// maps between the logical units graphics are stored in and the window's
// pixels. Mouse messages reach the subclasses' four hooks in logical units;
// a press ends at its release or as soon as another window takes the mouse
// (a modal box, a menu), so that no press outlives a modal box. The window
// paints by having its group draw itself on the port, erases with a
// background brush of its own, keeps its own mouse cursor (its class has
// none) from the program's cursor table, answers the palette messages, and
// serves the hand-offs other threads send it.

#include "graphics/port/PortOutputs.h"
#include "owl/FrameWindow.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>

class TGraphSpace;
class TMathRect;
class TMMIBrush;
class TMMIIcon;
class TMMIPoint;
class TPicture;
class TPort;

class TGWindow : public owl::TFrameWindow, public TPortWindow {
  public:
    // The kit's frame-window part as a base part; port, contents and
    // coordinate space as object pointers; the cursor id as int32, and for a
    // settable cursor (15 to 24) an int32 form with the slot's content: 0
    // and the resource name as a string, or 1 and the resource number as
    // int32; then background brush and icon as object pointers. A cursor id
    // outside 0 to 24, a name longer than 255 characters or a number beyond
    // 16 bits fails the stream.
    class Streamer : public owl::TStreamerFor<TGWindow> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The cursor kinds: none, the arrow, the wait cursor.
    static constexpr int NoCursor = 0;
    static constexpr int ArrowCursor = 1;
    static constexpr int WaitCursor = 5;

    // An empty group in a new port, shown in pixels (unit 5, scale 1), with
    // the arrow cursor; the window has no client window.
    TGWindow(owl::TWindow* parent, const char* title);
    explicit TGWindow(owl::streamable_init);
    // Shows the wait cursor, then deletes contents, space, port, brush and
    // icon.
    ~TGWindow() override;

    // Shows the kind's cursor at once while the window is visible (the arrow
    // when the kind's cursor does not load); kind 0 hides the mouse cursor.
    void SetCursorId(int id);
    int GetCursorId() const { return CursorId; }

    // Ends the port's binding, destroys the window and deletes the object.
    virtual void ShutDownWindow();
    // The whole client area, background erased.
    virtual void InvalidateAll();
    // The client rectangle in pixels; empty without a window handle.
    void GetClientMathRect(TMathRect* out) override;
    virtual void ResetPoint(TMMIPoint* point);
    // Scrolls the view so that it starts at the logical origin.
    virtual void Scroll(TMMIPoint* origin);
    // A copy of the brush, or none (the kit erases) for null.
    virtual void SetBackgroundBrush(const TMMIBrush* brush);
    // Moves the window onto the rectangle by way of one pixel to its left,
    // so that it gets its move and size messages even when it stays put.
    virtual void MoveToRect(const TMathRect* rect);
    // A copy of the icon shown while minimized, or none for null.
    virtual void SetIcon(const TMMIIcon* icon);
    using owl::TFrameWindow::SetIcon;
    // Each keeps a copy of a non-null argument; null changes nothing.
    virtual void SetContents(const TPicture* contents);
    void SetPort(TPort* port) override;
    virtual void SetGraphSpace(const TGraphSpace* space);
    // The mouse position in logical units, and moving the mouse to one.
    virtual void GetCursorLogicalPos(TMMIPoint* out);
    virtual void SetCursorLogicalPos(const TMMIPoint* point);
    // Confines the mouse to the logical rectangle, and frees it.
    virtual void ClipCursorToRect(const TMathRect* rect);
    virtual void ReleaseCursorClip();

    virtual int IsA() const { return TypeId::TGWindow; }
    virtual const char* NameOf() const { return "TGWindow"; }
    const char* StreamableName() const { return NameOf(); }

    // The mouse hooks: a logical point and the MK_ key flags.
    virtual void OnMouseDown(TMMIPoint* point, UINT keys);
    virtual void OnMouseDrag(TMMIPoint* point, UINT keys);
    virtual void OnMouseUp(TMMIPoint* point, UINT keys);
    virtual void OnMouseHover(TMMIPoint* point, UINT keys);

    // The contents drawn on the port; a minimized window paints its icon.
    void Paint(TPort* port, TMathRect* update) override;
    // The icon (or the system's application icon) centred in the client area.
    virtual void PaintIconic(TPort* port, TMathRect* update);
    HDC GetWindowDC() override;
    void ReleaseWindowDC(HDC dc) override;

    HWND GetHandle() const override { return TFrameWindow::GetHandle(); }
    owl::TScroller* GetScroller() const override { return TFrameWindow::GetScroller(); }

    TPort* GetPort() const { return Port.get(); }
    TPicture* GetContents() const { return Contents.get(); }
    TGraphSpace* GetGraphSpace() const { return GraphSpace.get(); }
    TMMIBrush* GetBackgroundBrush() const { return Brush.get(); }
    TMMIIcon* GetIconGraphic() const { return Icon.get(); }
    bool IsCaptured() const { return Captured != 0; }

  protected:
    const char* GetClassName() const override { return "DaskelGWindow"; }
    // No class icon, no class cursor, double clicks.
    void GetWindowClass(WNDCLASSA& windowClass) const override;

    // The contents a subclass replaces without a copy (its own file's).
    std::unique_ptr<TPicture>& ContentsSlot() { return Contents; }
    // The kit's handling of a message the window's table took.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    void EvLButtonDown(UINT modKeys, POINT point);
    void EvLButtonUp(UINT modKeys, POINT point);
    void EvMouseMove(UINT modKeys, POINT point);
    LRESULT EvCaptureChanged(WPARAM, LPARAM newCapture);
    LRESULT EvEraseBkgnd(WPARAM dc, LPARAM);
    LRESULT EvPaletteChanged(WPARAM changer, LPARAM);
    LRESULT EvPaint(WPARAM, LPARAM);
    LRESULT EvQueryDragIcon(WPARAM, LPARAM);
    LRESULT EvQueryNewPalette(WPARAM, LPARAM);
    LRESULT EvSysColorChange(WPARAM, LPARAM);
    LRESULT EvAlarmPointValue(WPARAM, LPARAM point);
    LRESULT EvCreateWindow(WPARAM, LPARAM window);

  private:
    // The point mapped from pixels to logical units when there is a space.
    TMMIPoint LogicalPoint(POINT pixels);
    bool ClassHasCursor() const;
    // The kind's cursor shown (the arrow when it does not load).
    void ShowCursorOf(int id) const;
    // Realizes the port's palette as the foreground palette; the number of
    // entries mapped.
    int RealizePortPalette();
    // Ends a press whose mouse another window took: the release hook at the
    // press's last point, with its keys.
    void EndTakenPress();

    std::unique_ptr<TPort> Port;
    std::unique_ptr<TPicture> Contents;
    std::unique_ptr<TGraphSpace> GraphSpace;
    int CursorId = ArrowCursor;
    std::unique_ptr<TMMIBrush> Brush;
    std::unique_ptr<TMMIIcon> Icon;
    int Captured = 0;
    // The last point of the press in pixels (where it began, then where it
    // was dragged) and its keys without the button.
    POINT PressPoint = {};
    UINT PressKeys = 0;
    // The press hook is running; a press whose mouse is taken meanwhile
    // (PressTaken) ends once the hook has returned.
    bool InPressHook = false;
    bool PressTaken = false;

    DECLARE_RESPONSE_TABLE(TGWindow);
};
