// The Configurator Options dialog: the record's switches in its boxes and
// back, and the places dialogs are centred on, offered per monitor and
// stored as the monitor's rectangle or the code of the other two choices.
// A stored monitor this computer does not have selects no entry and is kept
// unless the user picks one.

#include "dialogs/settings/ConfiguratorOptionsDialog.h"

#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ConfiguratorOptionsDialogIds.h"
#include "support/CommandRecordingFrame.h"
#include "support/DialogDriving.h"
#include "support/InjectedMonitors.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

using TCfoCorners = std::vector<int>;

TCfoCorners CfoCorners(const TConfiguratorOptions& options)
{
    TCfoCorners corners(4);
    options.DialogPlacement.GetRect(corners.data());
    return corners;
}

} // namespace

// Each box shows its switch and OK writes it back; Cancel writes nothing.
TEST(ConfiguratorOptionsDialog, BoxesShowAndStoreTheSwitches)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    const struct {
        int Box;
        int TConfiguratorOptions::*Field;
    } boxes[] = {
        {IDX_CFO_LOAD_PREVIOUS, &TConfiguratorOptions::ReloadPrevious},
        {IDX_CFO_AUTO_INCREMENT_VERSION, &TConfiguratorOptions::AutoIncrementVersion},
        {IDX_CFO_SEARCH_GROUPED, &TConfiguratorOptions::SearchGroupedObjects},
        {IDX_CFO_WINDOW_SCROLL_BARS, &TConfiguratorOptions::WindowScrollBars},
        {IDX_CFO_OLDER_DA_DIALOGS, &TConfiguratorOptions::OlderDynamicAttributeDialogs},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.Box);
        for (const int button : {IDCANCEL, IDOK}) {
            TConfiguratorOptions options;
            options.*box.Field = 1;
            TConfiguratorOptionsDialog dialog(nullptr, &options);
            ASSERT_TRUE(dialog.Create());
            for (const auto& other : boxes)
                EXPECT_EQ(IsItemChecked(dialog, other.Box), other.Box == box.Box);
            // Every box flipped: the one set is cleared, the others set.
            for (const auto& other : boxes)
                Click(dialog.GetDlgItem(other.Box));
            Press(dialog, button);
            EXPECT_FALSE(dialog.IsWindow());
            for (const auto& other : boxes)
                EXPECT_EQ(options.*other.Field,
                          button == IDOK ? int(other.Box != box.Box) : int(other.Box == box.Box));
        }
    }
}

// One monitor greys the list, which still shows the stored choice; two are
// offered behind the two other choices, in the sorted list's order.
TEST(ConfiguratorOptionsDialog, MonitorListByTheMonitors)
{
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two monitors" : "one monitor");
        const InjectedMonitors monitors(two ? TwoInjectedMonitors : OneInjectedMonitor);
        TConfiguratorOptions options;
        options.DialogPlacement.SetCorners(0, 0, 1920, 1080);
        TConfiguratorOptionsDialog dialog(nullptr, &options);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDC_CFO_CENTRE_DIALOGS_ON);
        std::vector<std::string> expected = {"Center of Configurator Window",
                                             "Overall center of monitors",
                                             "Primary monitor (0,0 - 1920,1080)"};
        if (two)
            expected.push_back("Secondary monitor (1920,0 - 3200,1024)");
        EXPECT_EQ(ComboEntries(list), expected);
        EXPECT_EQ(IsWindowEnabled(list) != FALSE, two);
        EXPECT_EQ(ComboSelection(list), "Primary monitor (0,0 - 1920,1080)");
        Press(dialog, IDCANCEL);
    }
}

// What the stored placement shows, and what OK stores with no pick and
// after a pick. An unset placement shows and stores the overall centre; a
// monitor this computer does not have shows nothing and is kept.
TEST(ConfiguratorOptionsDialog, PlacementShownAndStored)
{
    const InjectedMonitors monitors(TwoInjectedMonitors);
    const struct {
        const char* What;
        TCfoCorners Stored;
        const char* Shown;
        const char* Pick; // null: none
        TCfoCorners Result;
    } cases[] = {
        {"configurator window",
         {0, -1, 0, -1},
         "Center of Configurator Window",
         nullptr,
         {0, -1, 0, -1}},
        {"all monitors", {0, -2, 0, -2}, "Overall center of monitors", nullptr, {0, -2, 0, -2}},
        {"unset", {0, 0, 0, 0}, "Overall center of monitors", nullptr, {0, -2, 0, -2}},
        {"secondary",
         {1920, 0, 3200, 1024},
         "Secondary monitor (1920,0 - 3200,1024)",
         nullptr,
         {1920, 0, 3200, 1024}},
        {"secondary, window picked",
         {1920, 0, 3200, 1024},
         "Secondary monitor (1920,0 - 3200,1024)",
         "Center of Configurator Window",
         {0, -1, 0, -1}},
        {"vanished, untouched", {3200, 0, 4480, 1024}, "", nullptr, {3200, 0, 4480, 1024}},
        {"vanished, picked",
         {3200, 0, 4480, 1024},
         "",
         "Primary monitor (0,0 - 1920,1080)",
         {0, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TConfiguratorOptions options;
        options.DialogPlacement.SetCorners(c.Stored[0], c.Stored[1], c.Stored[2], c.Stored[3]);
        TConfiguratorOptionsDialog dialog(nullptr, &options);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(ComboSelection(dialog.GetDlgItem(IDC_CFO_CENTRE_DIALOGS_ON)), c.Shown);
        if (c.Pick != nullptr)
            Choose(dialog.GetHandle(), IDC_CFO_CENTRE_DIALOGS_ON, c.Pick, true);
        Press(dialog, IDOK);
        EXPECT_EQ(CfoCorners(options), c.Result);
    }
}

// The records compare field by field, the placement's corners included.
TEST(ConfiguratorOptionsDialog, RecordsCompareEveryField)
{
    const TConfiguratorOptions plain;
    const struct {
        const char* What;
        void (*Change)(TConfiguratorOptions&);
    } cases[] = {
        {"reload", [](TConfiguratorOptions& o) { o.ReloadPrevious = 1; }},
        {"version", [](TConfiguratorOptions& o) { o.AutoIncrementVersion = 1; }},
        {"grouped", [](TConfiguratorOptions& o) { o.SearchGroupedObjects = 1; }},
        {"scroll bars", [](TConfiguratorOptions& o) { o.WindowScrollBars = 1; }},
        {"older dialogs", [](TConfiguratorOptions& o) { o.OlderDynamicAttributeDialogs = 1; }},
        {"placement", [](TConfiguratorOptions& o) { o.DialogPlacement.SetCorners(0, -2, 0, -2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TConfiguratorOptions changed;
        EXPECT_TRUE(changed == plain);
        c.Change(changed);
        EXPECT_TRUE(changed != plain);
        const TConfiguratorOptions copy = changed;
        EXPECT_TRUE(copy == changed);
    }
}

// The reset of the list dialogs' positions reaches the frame as the View
// menu's command; the dialog stays open and its record untouched.
TEST(ConfiguratorOptionsDialog, ResetOfDialogPositionsGoesToTheFrame)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    CommandRecordingFrame frame("Configurator Options test frame");
    ASSERT_TRUE(frame.Create());
    TConfiguratorOptions options;
    options.SearchGroupedObjects = 1;
    const TConfiguratorOptions before = options;
    TConfiguratorOptionsDialog dialog(&frame, &options);
    ASSERT_TRUE(dialog.Create());
    dialog.SendMessage(WM_COMMAND, IDC_CFO_RESET_DIALOG_POSITIONS, 0);
    EXPECT_EQ(frame.Commands, std::vector<UINT>{CM_RESET_DIALOG_POSITIONS});
    EXPECT_TRUE(dialog.IsWindow());
    Press(dialog, IDCANCEL);
    EXPECT_TRUE(options == before);
}
