#pragma once
// What the drawing port needs of the windows and printers it draws to. The
// draw windows and the printer object live above the graphics and fill
// these in; the port knows them only through them.

#include <windows.h>

namespace owl {
class TScroller;
}

class TMathRect;
class TPort;

class TPortWindow {
  public:
    virtual HWND GetHandle() const = 0;
    // GetDC of the window's handle, and its ReleaseDC.
    virtual HDC GetWindowDC() = 0;
    virtual void ReleaseWindowDC(HDC dc) = 0;
    // The client rectangle in logical units.
    virtual void GetClientMathRect(TMathRect* out) = 0;
    // The window replaces its port by a copy of the given one.
    virtual void SetPort(TPort* port) = 0;
    // Paints the window's graphics through the port; the update rectangle
    // is in logical units.
    virtual void Paint(TPort* port, TMathRect* update) = 0;
    // The window's scroller, null when it has none: the repaint prepares
    // the scrolled view with it.
    virtual owl::TScroller* GetScroller() const = 0;

  protected:
    ~TPortWindow() = default;
};

class TPortPrinter {
  public:
    // The printer's device context, the printer prepared first.
    virtual HDC GetPrinterDC() = 0;
    // Gives it back; the display's standard coordinate spaces are rebuilt.
    virtual void ReleasePrinterDC(HDC dc) = 0;

  protected:
    ~TPortPrinter() = default;
};
