// The text search options: the three boxes exchanged through the caller's
// buffer, "Everything" clearing and greying the other two and giving their
// ticks back, at opening as on a click, and OK refused with nothing ticked.

#include "dialogs/editing/TextSearchOptionsDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;

namespace {

// The dialog open, modeless, on the caller's buffer.
struct TOpenTextSearch {
    explicit TOpenTextSearch(TTextSearchOptions& options) : Dialog(nullptr, options)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    // The two boxes that "Everything" takes in: ticked, and enabled.
    std::array<bool, 4> OtherBoxes() const
    {
        return {IsDlgButtonChecked(Dialog, IDX_TEXT_SEARCH_ATTRIBUTES) == BST_CHECKED,
                IsDlgButtonChecked(Dialog, IDX_TEXT_SEARCH_OBJECT_TEXTS) == BST_CHECKED,
                IsWindowEnabled(Item(IDX_TEXT_SEARCH_ATTRIBUTES)) != FALSE,
                IsWindowEnabled(Item(IDX_TEXT_SEARCH_OBJECT_TEXTS)) != FALSE};
    }

    TTextSearchOptionsDialog Dialog;
};

constexpr std::array<bool, 4> Taken = {false, false, false, false};

std::array<std::uint16_t, 3> States(const TTextSearchOptions& options)
{
    return {options.DynamicAttributes, options.ObjectTexts, options.Everything};
}

} // namespace

// Opened with the buffer's ticks, then "Everything" clicked twice and OK:
// ticked, it clears and greys the other two (at opening too); unticked, it
// gives them back exactly the ticks they had.
TEST(TextSearchOptionsDialog, EverythingTakesInTheOtherBoxesAndGivesThemBack)
{
    const struct {
        TTextSearchOptions Opened;
        std::array<bool, 4> AtOpening, AfterFirstClick, AfterSecondClick;
        std::array<std::uint16_t, 3> Stored;
    } cases[] = {
        {{1, 0, 0}, {true, false, true, true}, Taken, {true, false, true, true}, {1, 0, 0}},
        {{0, 1, 0}, {false, true, true, true}, Taken, {false, true, true, true}, {0, 1, 0}},
        {{1, 1, 1}, Taken, {true, true, true, true}, Taken, {0, 0, 1}},
        {{0, 1, 1}, Taken, {false, true, true, true}, Taken, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        TTextSearchOptions options = c.Opened;
        SCOPED_TRACE(testing::PrintToString(States(options)));
        TOpenTextSearch search(options);
        EXPECT_EQ(search.OtherBoxes(), c.AtOpening);
        Click(search.Item(IDX_TEXT_SEARCH_EVERYTHING));
        EXPECT_EQ(search.OtherBoxes(), c.AfterFirstClick);
        Click(search.Item(IDX_TEXT_SEARCH_EVERYTHING));
        EXPECT_EQ(search.OtherBoxes(), c.AfterSecondClick);
        Press(search.Dialog, IDOK);
        EXPECT_FALSE(search.Dialog.IsWindow());
        EXPECT_EQ(States(options), c.Stored);
    }
}

// OK with no box ticked asks for a choice in a stop box owned by the dialog,
// which stays open with the buffer untouched.
TEST(TextSearchOptionsDialog, OkWithNothingTickedAsksForAnOption)
{
    MessageBoxRecorder boxes;
    TTextSearchOptions options = {1, 0, 0};
    TOpenTextSearch search(options);
    Click(search.Item(IDX_TEXT_SEARCH_ATTRIBUTES));
    Press(search.Dialog, IDOK);
    EXPECT_TRUE(search.Dialog.IsWindow()) << "the dialog stays open";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const TMessageBoxCall& box = boxes.Calls()[0];
    EXPECT_EQ(Narrow(box.Text), "Select an option or click Cancel");
    EXPECT_EQ(Narrow(box.Caption), "No Option Selected");
    EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_EQ(box.Owner, search.Dialog.GetHandle());
    EXPECT_EQ(States(options), (std::array<std::uint16_t, 3>{1, 0, 0}));
}
