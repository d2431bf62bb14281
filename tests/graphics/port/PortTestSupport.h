#pragma once
// Outputs for port tests: a window output over a memory canvas (the port
// draws into a 32-bit DIB the test reads back), a real window of the test's
// own, and a printer over a memory canvas. GDI+ is started for the tests
// that draw translucent graphics.

#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortOutputs.h"
#include "owl/Scroller.h"
#include "owl/Window.h"
#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace port_test {

using testing_support::MemoryCanvas;

// A port in the middle of a repaint of an area (null: none), as
// PaintWindow has it while the window paints.
class RepaintingPort : public TPort {
  public:
    void SetRepaintArea(const TMathRect* area)
    {
        UpdateRect.reset(area != nullptr ? new TMathRect(*area) : nullptr);
    }
};

using testing_support::CanvasWindow;

// A printer whose page is a memory canvas. Taking the page measures the
// standard spaces for a printer of twice the display's resolution, as a
// printer prepares itself; giving it back measures the display again.
class CanvasPrinter : public TPortPrinter {
  public:
    explicit CanvasPrinter(HDC dc, std::function<void()> prepare = {},
                           std::function<void()> restore = {})
        : Dc(dc), Prepare(std::move(prepare)), Restore(std::move(restore))
    {}

    HDC GetPrinterDC() override
    {
        if (Prepare)
            Prepare();
        return Dc;
    }
    void ReleasePrinterDC(HDC) override
    {
        ++Released;
        if (Restore)
            Restore();
    }

    int Released = 0;

  private:
    HDC Dc;
    std::function<void()> Prepare;
    std::function<void()> Restore;
};

// A shown, unowned window of the test's own, 200 x 150 near the bottom right
// corner of the screen, that paints through
// the port: Paint records what the port looked like at that moment. It
// stays on top, so that no other program's window covers and uncovers it:
// its update region is the test's alone.
class PaintedWindow : public owl::TWindow, public TPortWindow {
  public:
    PaintedWindow() : TWindow(nullptr, "Port test window")
    {
        Attr().Style = WS_POPUP | WS_VISIBLE;
        Attr().ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        Attr().X = GetSystemMetrics(SM_CXSCREEN) - 300;
        Attr().Y = GetSystemMetrics(SM_CYSCREEN) - 250;
        Attr().W = 200;
        Attr().H = 150;
        EXPECT_TRUE(Create());
    }

    HWND GetHandle() const override { return TWindow::GetHandle(); }
    HDC GetWindowDC() override { return ::GetDC(GetHandle()); }
    void ReleaseWindowDC(HDC dc) override { ::ReleaseDC(GetHandle(), dc); }
    void GetClientMathRect(TMathRect* out) override
    {
        RECT client = {};
        GetClientRect(GetHandle(), &client);
        out->SetCorners(client.left, client.top, client.right, client.bottom);
    }
    void SetPort(TPort*) override {}
    void Paint(TPort* port, TMathRect* update) override
    {
        ++Paints;
        PaintDc = port->GetDC();
        PaintKind = port->GetAttachmentKind();
        PaintWindowOutput = port->GetWindow();
        PortUpdate = port->GetUpdateRect();
        if (update != nullptr)
            Update = *update;
        Answers.clear();
        for (const TGraphic* graphic : Asked)
            Answers.push_back(port->NeedsPainting(graphic));
    }
    owl::TScroller* GetScroller() const override { return Scroller.get(); }

    // The whole client area needs painting.
    void InvalidateAll() const { InvalidateRect(GetHandle(), nullptr, FALSE); }

    std::unique_ptr<owl::TScroller> Scroller;
    int Paints = 0;
    HDC PaintDc = nullptr;
    int PaintKind = -1;
    TPortWindow* PaintWindowOutput = nullptr;
    TMathRect* PortUpdate = nullptr;
    TMathRect Update;
    // The graphics the paint asks the port whether to draw, and its answers.
    std::vector<const TGraphic*> Asked;
    std::vector<int> Answers;
};

} // namespace port_test
