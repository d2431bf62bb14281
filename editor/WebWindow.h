#pragma once
// The draw window of a URL window: a screen whose whole client area belongs
// to the web page the run-time program shows there. In the configurator it
// paints a placeholder that tells what will appear, with the outlines of the
// back and forward buttons unless the window hides its navigation controls;
// the buttons themselves stay hidden.

#include "editor/ConDrawWindow.h"
#include "owl/Button.h"
#include "owl/Thread.h"

#include <windows.h>

#include <memory>

class TWebWindow : public TConDrawWindow {
  public:
    // The back button (id 100, "<<") at (0, 0) and the forward button (id
    // 101, ">>") at (55, 0), each 50 by 40 pixels.
    TWebWindow(owl::TWindow* parent, const TWindowProperties* properties);
    ~TWebWindow() override;

    int IsA() const override { return TypeId::TURLWindow; }
    const char* NameOf() const override { return "TURLWindow"; }

    // Paints the placeholder of the window's runtime URL on a paint device
    // context of the window.
    virtual void PaintPlaceholder();

  protected:
    // The draw window's set-up, then both buttons hidden: the placeholder
    // shows their outlines instead.
    void SetupWindow() override;
    // The draw window's size handling; then a real size repaints the whole
    // placeholder, which is laid out on the client size.
    void EvSize(UINT type, int width, int height);

  private:
    LRESULT EvPlaceholderPaint(WPARAM, LPARAM);

    std::unique_ptr<owl::TButton> BackButton;
    std::unique_ptr<owl::TButton> ForwardButton;

    DECLARE_RESPONSE_TABLE(TWebWindow);
};

// The placeholder on the client rectangle: when the navigation controls are
// shown, the "<<" and ">>" boxes and a dashed line at y 45, else the dashed
// line along the top; then the URL followed by " will be displayed here in
// Runtime", centred on one line in the area below the line.
void PaintWebPlaceholder(HDC dc, RECT client, const char* runtimeUrl, bool hideNavigation);

// The run-time side's refresh of a web window; in the configurator its body
// ends at once and nothing starts it.
class TWebWindowRefreshThread : public owl::TThread {
  public:
    explicit TWebWindowRefreshThread(TWebWindow* window) : Window(window) {}
    ~TWebWindowRefreshThread() override = default;
    TWebWindow* GetWindow() const { return Window; }

  protected:
    int Run() override { return 0; }

  private:
    TWebWindow* Window;
};
