#pragma once
// A draw window of the test's own for the picture tests: a frame that never
// takes activation, holding one child of the client size given, which the
// picture shows in. Hidden unless asked, when it is shown without
// activation. And a set of the test's own windows standing as the open
// project's, for pictures read from a stream.

#include "dynattr/DrawWindowSet.h"

#include "support/ScopedSingleton.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace picture_test {

class TestDrawWindow : public TDrawWindowRef {
  public:
    TestDrawWindow(int clientWidth, int clientHeight, int windowId = 7, bool shown = false)
        : Id(windowId)
    {
        // A pop-up frame without borders, so that no minimum size applies.
        Frame = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP, 0, 0,
                                clientWidth, clientHeight, nullptr, nullptr, nullptr, nullptr);
        Child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, clientWidth,
                                clientHeight, Frame, nullptr, nullptr, nullptr);
        if (shown)
            ShowWindow(Frame, SW_SHOWNOACTIVATE);
    }
    ~TestDrawWindow() override { DestroyWindow(Frame); }
    TestDrawWindow(const TestDrawWindow&) = delete;
    TestDrawWindow& operator=(const TestDrawWindow&) = delete;

    // A caption and a border drawn inside the picture's window: its size
    // stays, its client area shrinks.
    void AddFrame() const
    {
        SetWindowLongPtrA(Child, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CAPTION);
        SetWindowPos(Child, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND GetWindowHandle() const override { return Child; }
    int GetWindowId() const override { return Id; }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override { ++Modified; }

    int Id;
    int Modified = 0;

  private:
    HWND Frame = nullptr;
    HWND Child = nullptr;
};

// The listed windows are the open project's draw windows while the set
// lives; as in a project, the first listed window of an id that has a
// handle is found.
class OpenDrawWindows : public TDrawWindowSet {
  public:
    explicit OpenDrawWindows(std::initializer_list<TDrawWindowRef*> windows = {})
        : Windows(windows), Published(*this)
    {}

    TDrawWindowRef* FindById(int id) const override
    {
        for (TDrawWindowRef* window : Windows) {
            if (window->GetWindowHandle() != nullptr && window->GetWindowId() == id)
                return window;
        }
        return nullptr;
    }
    void ForEach(TDrawWindowAction action, void* user) const override
    {
        for (TDrawWindowRef* window : Windows)
            action(window, user);
    }

    std::vector<TDrawWindowRef*> Windows;

  private:
    testing_support::ScopedSingleton<TDrawWindowSet, &ProjectDrawWindows, &SetProjectDrawWindows>
        Published;
};

} // namespace picture_test
