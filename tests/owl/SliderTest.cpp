// The trackbar bound to a template's item: its range, and a position that
// the trackbar keeps inside the range, also when the range shrinks past it.

#include "ControlsTestIds.h"

#include "owl/Dialog.h"
#include "owl/Slider.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

TEST(KitSlider, PositionStaysInsideTheRange)
{
    owl::TDialog dialog(nullptr, IDD_CTL_SLIDER);
    owl::THSlider slider(&dialog, IDC_CTL_SLIDER);
    ASSERT_TRUE(dialog.Create());
    slider.SetRange(0, 100);
    struct Case {
        int Set;
        int Shown;
    };
    for (const Case& c : {Case{30, 30}, Case{150, 100}, Case{-5, 0}, Case{100, 100}}) {
        SCOPED_TRACE(c.Set);
        slider.SetPosition(c.Set);
        EXPECT_EQ(slider.GetPosition(), c.Shown);
    }
    slider.SetRange(10, 20, false);
    EXPECT_EQ(slider.GetPosition(), 20);
    EXPECT_EQ(SendMessageA(slider.GetHandle(), TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessageA(slider.GetHandle(), TBM_GETRANGEMAX, 0, 0), 20);
}
