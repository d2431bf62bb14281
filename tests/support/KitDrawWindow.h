#pragma once
// A kit window of the test's own standing as one of the project's draw
// windows, with its id: a hidden pop-up, made at once. An editor's draw
// window takes the mouse work of the controls it hosts; a runtime one not.

#include "dynattr/DrawWindowSet.h"
#include "owl/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class KitDrawWindow : public owl::TWindow, public TDrawWindowRef {
  public:
    KitDrawWindow(const char* title, int id, bool editor = false)
        : owl::TWindow(nullptr, title), Id(id), Editor(editor)
    {
        Attr().Style = WS_POPUP;
        MoveWindow(0, 0, 300, 300);
        EXPECT_TRUE(Create());
    }

    int GetWindowId() const override { return Id; }
    HWND GetWindowHandle() const override { return GetHandle(); }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override {}
    bool IsRuntimeWindow() const override { return !Editor; }

  private:
    int Id;
    bool Editor;
};

} // namespace testing_support
