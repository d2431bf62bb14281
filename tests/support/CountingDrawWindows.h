#pragma once
// Two draw windows that count how often they are marked modified, as the
// project's windows for code that marks every window.

#include "dynattr/DrawWindowSet.h"

#include <string>

namespace testing_support {

class CountingDrawWindow : public TDrawWindowRef {
  public:
    int GetWindowId() const override { return 1; }
    HWND GetWindowHandle() const override { return nullptr; }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override { ++Modified; }

    int Modified = 0;
};

class CountingDrawWindows : public TDrawWindowSet {
  public:
    TDrawWindowRef* FindById(int) const override { return nullptr; }
    void ForEach(TDrawWindowAction action, void* user) const override
    {
        for (CountingDrawWindow* window : {&First, &Second})
            action(window, user);
    }
    // The times both windows were marked modified; -1 when they differ.
    int Modified() const { return First.Modified == Second.Modified ? First.Modified : -1; }

  private:
    mutable CountingDrawWindow First;
    mutable CountingDrawWindow Second;
};

} // namespace testing_support
