#pragma once
// A hidden window of the test's own that an editor made as a child page
// stands in, as it stands in the attribute dialog.

#include "owl/Window.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace testing_support {

class PageHost : public owl::TWindow {
  public:
    PageHost() : owl::TWindow(nullptr, "Editor page host")
    {
        Attr().Style = WS_POPUP;
        MoveWindow(0, 0, 800, 600);
        EXPECT_TRUE(Create());
    }
};

} // namespace testing_support
