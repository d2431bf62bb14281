#pragma once
// What the operator prompts' tests share: a draw window whose contents are
// loaded or not, a project whose runtime options the prompts read, balloons
// recorded and beeps counted.

#include "editor/MMIDrawWindow.h"
#include "foundation/ui/SimpleBeep.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "project/WindowProperties.h"
#include "support/BalloonRecorder.h"

#include <gtest/gtest.h>

#include <memory>

class PromptTest : public testing::Test {
  protected:
    PromptTest()
    {
        Window->MarkContentsLoaded();
        SetSimpleBeepTestHook([this] { ++Beeps; });
    }
    ~PromptTest() override { SetSimpleBeepTestHook({}); }

    void ClearPromptInput(bool clear) { Project.RunTimeSetup->ClearSendDialogInput = clear; }

    TMMIProject Project;
    std::unique_ptr<TWindowProperties> Properties = std::make_unique<TWindowProperties>();
    std::unique_ptr<TMMIDrawWindow> Window =
        std::make_unique<TMMIDrawWindow>(nullptr, Properties.get());
    // A window whose contents were never loaded, as after an unload.
    std::unique_ptr<TMMIDrawWindow> UnloadedWindow =
        std::make_unique<TMMIDrawWindow>(nullptr, Properties.get());
    BalloonRecorder Balloons;
    int Beeps = 0;
};
