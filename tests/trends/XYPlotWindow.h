#pragma once
// A draw window as the XY plot knows it: an id and, when given one, a
// window handle of the test's own. Without a handle the plot measures and
// lays out on the screen's device context.

#include "dynattr/DrawWindowSet.h"

#include <string>

namespace testing_support {

class XYPlotWindow : public TDrawWindowRef {
  public:
    explicit XYPlotWindow(int id, HWND handle = nullptr) : Id(id), Handle(handle) {}

    int GetWindowId() const override { return Id; }
    HWND GetWindowHandle() const override { return Handle; }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override {}

  private:
    int Id;
    HWND Handle;
};

// The window as the open project's one draw window while the set lives, so
// that a plot read with its id finds it.
class XYPlotWindowSet : public TDrawWindowSet {
  public:
    explicit XYPlotWindowSet(TDrawWindowRef& window) : Window(window)
    {
        Before = ProjectDrawWindows();
        SetProjectDrawWindows(this);
    }
    ~XYPlotWindowSet() override { SetProjectDrawWindows(Before); }
    XYPlotWindowSet(const XYPlotWindowSet&) = delete;
    XYPlotWindowSet& operator=(const XYPlotWindowSet&) = delete;

    TDrawWindowRef* FindById(int id) const override
    {
        return id == Window.GetWindowId() ? &Window : nullptr;
    }
    void ForEach(TDrawWindowAction action, void* user) const override { action(&Window, user); }

  private:
    TDrawWindowRef& Window;
    TDrawWindowSet* Before = nullptr;
};

} // namespace testing_support
