#pragma once
// What the tests of the engine-driven attribute editors share: engine Mixer
// with an item of each value type the cases bind, the refresh groups the
// tag part reads, the balloons recorded instead of shown, and the attribute
// list that hosts the editor.

#include "owl/Window.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"

#include "support/BalloonRecorder.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace testing_support {

class EngineEditorTest : public testing::Test {
  protected:
    EngineEditorTest()
    {
        Mixer.AddItem("Speed", 11, itInteger);
        Mixer.AddItem("Ratio", 12, itFloat);
        Mixer.AddItem("Big", 13, itInteger64);
        Mixer.AddItem("Label", 16, itString);
    }

    static HWND Item(const owl::TWindow& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    MixerItems Mixer;
    TRefreshTimeList Groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    BalloonRecorder Balloons;
    OwnerRecorder Owner{1};
};

} // namespace testing_support
