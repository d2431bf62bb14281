// The engine verification of pasted tags: the question and the engine name
// it shows, the project's engines to choose from (or only pasting without
// an engine when there are none) and the engine it gives back.

#include "dialogs/tags/VerifyControllerDialog.h"

#include "resources/dialogs/tags/VerifyControllerIds.h"
#include "tags/Controller.h"

#include "support/DialogDriving.h"
#include "support/ProjectEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

using testing_support::ComboEntries;
using testing_support::Press;
using testing_support::ProjectEngines;
using testing_support::TextOf;

namespace {

// Turns the Win32 BOOL, where any nonzero value means enabled, into a real bool, so that EXPECT_EQ
// can compare it with Choosing.
bool Enabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

} // namespace

TEST(VerifyControllerDialog, OffersTheProjectsEnginesOrPastingWithoutOne)
{
    using Engines = std::initializer_list<std::pair<int, const char*>>;
    // Each row pairs a project setup with the state expected before and after OK. The backing
    // arrays of the Configured lists live as long as this table, so the loop can read them.
    const struct {
        const char* What;
        Engines Configured;
        const char* EngineName;
        int MessageId;
        const char* Message;
        const char* ShownName;
        std::vector<std::string> Entries;
        bool Choosing; // the combo box, its label and the replacement enabled
        int Pick;      // the entry selected before OK
        int ChosenId;  // -1: none
    } cases[] = {
        {"engines, first kept",
         {{4, "CE1"}, {9, "Line9"}},
         "PLC-A",
         7401,
         "For one or more pasted graphics, a control engine name was found that did not have a "
         "matching internal ID.",
         "PLC-A",
         {"CE1", "Line9"},
         true,
         0,
         4},
        {"engines, second picked",
         {{4, "CE1"}, {9, "Line9"}},
         "PLC-A",
         7400,
         "Could not find a match for a control engine in one or more pasted graphics.",
         "PLC-A",
         {"CE1", "Line9"},
         true,
         1,
         9},
        {"no engines",
         {},
         "",
         7400,
         "Could not find a match for a control engine in one or more pasted graphics.",
         "<Unknown>",
         {"No configured Control engines available"},
         false,
         0,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Declared before the dialog and so destroyed after it: the configured engines are still
        // there when the chosen one is read below.
        const ProjectEngines project(c.Configured);
        TVerifyControllerDialog dialog(nullptr, c.EngineName, c.MessageId);
        // A failure here ends the whole test, later cases included, because every check below
        // needs the dialog's window.
        ASSERT_TRUE(dialog.Create());
        const HWND combo = dialog.GetDlgItem(IDC_VERIFY_ENGINES);
        EXPECT_EQ(TextOf(dialog.GetDlgItem(IDT_VERIFY_MESSAGE)), c.Message);
        // An empty engine name shows as "<Unknown>"; any other name in the table shows unchanged.
        EXPECT_EQ(TextOf(dialog.GetDlgItem(IDE_VERIFY_ENGINE_NAME)), c.ShownName);
        EXPECT_EQ(ComboEntries(combo), c.Entries);
        // The first entry is selected at the start even without engines, where it is only the
        // notice that none are available.
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_VERIFY_REPLACE) == BST_CHECKED,
                  c.Choosing);
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_VERIFY_NO_ENGINE) == BST_CHECKED,
                  !c.Choosing);
        // The radio button that does not fit the case is disabled, so the user cannot switch to
        // it: pasting without an engine when there are engines, replacement when there are none.
        EXPECT_FALSE(
            Enabled(dialog.GetDlgItem(c.Choosing ? IDR_VERIFY_NO_ENGINE : IDR_VERIFY_REPLACE)));
        for (const int id : {IDC_VERIFY_ENGINES, IDT_VERIFY_CHOOSE})
            EXPECT_EQ(Enabled(dialog.GetDlgItem(id)), c.Choosing) << "control " << id;
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog gets no notice of this pick. In the
        // second case index 1 is "Line9", and OK must give back the engine with ID 9.
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(c.Pick), 0);
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.GetReturnValue(), IDOK);
        const TController* chosen = dialog.GetChosenEngine();
        // A null engine maps to -1, so one comparison covers both outcomes. Without engines OK
        // still returns IDOK, and only the null pointer tells the caller that nothing was chosen,
        // although entry 0 was selected.
        EXPECT_EQ(chosen != nullptr ? chosen->GetId() : -1, c.ChosenId);
    }
}
