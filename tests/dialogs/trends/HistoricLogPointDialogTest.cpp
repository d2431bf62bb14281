// The historic-log point dialog: the resolution and 64-bit controls by the
// tag's type, the name taken from the tag, and the table checks on OK.

#include "dialogs/trends/HistoricLogPointDialog.h"

#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/HistoricLogPointDialogIds.h"
#include "tags/ItemTypes.h"
#include "trends/HistoricLogPoint.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

class HistoricLogPointDialogTest : public testing::Test {
  protected:
    HistoricLogPointDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Level", 12, itFloat);
        Mixer.AddItem("Total", 13, itInteger64);
        Mixer.AddItem("Levels", 14, itFloatTable, 30000);
    }

    // The dialog open on a new point bound to the item.
    std::unique_ptr<THistoricLogPointDialog> Open(const char* item, int maxTable = 10240,
                                                  int rangeStart = -1, int rangeCount = -1)
    {
        Point.TagSlot().reset(Mixer.NewTagOf(item));
        auto* tag = static_cast<TQuelan200Tag*>(Point.GetTag());
        tag->rangeStart = rangeStart;
        tag->rangeCount = rangeCount;
        auto dialog = std::make_unique<THistoricLogPointDialog>(nullptr, &Point, nullptr, maxTable);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    static bool Enabled(const THistoricLogPointDialog& dialog, int id)
    {
        return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
    }

    MixerItems Mixer;
    THistoricLogPoint Point{7};
    BalloonRecorder Balloons;
};

} // namespace

// The resolution follows float tags, the 64-bit bases 64-bit integers
// without a bit; a point without a name takes the tag's text.
TEST_F(HistoricLogPointDialogTest, ControlsFollowTheTag)
{
    const struct {
        const char* Item;
        bool Resolution;
        bool Int64;
    } cases[] = {{"Count", false, false}, {"Level", true, false}, {"Total", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        Point.SetName(L"");
        const auto dialog = Open(c.Item);
        EXPECT_EQ(Enabled(*dialog, IDE_HLP_RESOLUTION), c.Resolution);
        EXPECT_EQ(Enabled(*dialog, IDT_HLP_RESOLUTION), c.Resolution);
        for (const int id : {IDG_HLP_INT64, IDX_HLP_DECIMAL, IDX_HLP_HEX, IDX_HLP_BINARY})
            EXPECT_EQ(Enabled(*dialog, id), c.Int64) << id;
        EXPECT_EQ(ItemText(*dialog, IDE_HLP_NAME), ItemText(*dialog, IDE_TAG_LINE));
        EXPECT_FALSE(ItemText(*dialog, IDE_HLP_NAME).empty());
        EXPECT_EQ(dialog->GetHelpContextId(-1), 72707);
        dialog->Destroy(IDCANCEL);
    }
}

// OK stores the name, the resolution of a float tag and the 64-bit base;
// an integer tag keeps its resolution and a point offered no base keeps
// its own.
TEST_F(HistoricLogPointDialogTest, OkStoresThePoint)
{
    {
        Point.SetInt64Format(THistoricLogPoint::Int64Hex);
        const auto dialog = Open("Level");
        SetItemText(*dialog, IDE_HLP_NAME, "Tank level");
        SetItemText(*dialog, IDE_HLP_RESOLUTION, "5");
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_EQ(Narrow(Point.GetNameText()), "Tank level");
        EXPECT_EQ(Point.GetResolution(), 5);
        EXPECT_EQ(Point.GetInt64Format(), int(THistoricLogPoint::Int64Hex));
        dialog->Destroy(IDCANCEL);
    }
    {
        const auto dialog = Open("Count");
        SetItemText(*dialog, IDE_HLP_RESOLUTION, "");
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_EQ(Point.GetResolution(), 5);
        dialog->Destroy(IDCANCEL);
    }
    const auto dialog = Open("Total");
    Click(dialog->GetDlgItem(IDX_HLP_BINARY));
    EXPECT_TRUE(dialog->CanClose());
    EXPECT_EQ(Point.GetInt64Format(), int(THistoricLogPoint::Int64Binary));
    dialog->Destroy(IDCANCEL);
}

// The resolution is one digit. A stored one beyond it (a point read from a
// file) shows whole and is refused whole, with the field's range, rather
// than read as its first digit; the point keeps it until a digit is typed.
TEST_F(HistoricLogPointDialogTest, ResolutionOutsideOneDigitIsRefused)
{
    for (const int stored : {999, 10, -5}) {
        SCOPED_TRACE(stored);
        Balloons.Clear();
        Point.SetResolution(stored);
        const auto dialog = Open("Level");
        EXPECT_EQ(ItemText(*dialog, IDE_HLP_RESOLUTION), std::to_string(stored));
        EXPECT_FALSE(dialog->CanClose());
        Balloons.ExpectOnlyError(dialog->GetDlgItem(IDE_HLP_RESOLUTION),
                                 "A floating point format resolution is required",
                                 "Integer not within required range:\n 0 <= value <= 9");
        EXPECT_EQ(Point.GetResolution(), stored);
        SetItemText(*dialog, IDE_HLP_RESOLUTION, "9");
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_EQ(Point.GetResolution(), 9);
        dialog->Destroy(IDCANCEL);
    }
}

// A table needs its range; a range above the largest the log allows is
// refused with the element limit's text, the name stored all the same.
TEST_F(HistoricLogPointDialogTest, TableRanges)
{
    {
        const auto dialog = Open("Levels");
        EXPECT_FALSE(dialog->CanClose());
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Invalid format");
        EXPECT_EQ(Balloons.Calls()[0].Control, dialog->GetDlgItem(IDB_TAG_BROWSE));
        dialog->Destroy(IDCANCEL);
    }
    const struct {
        int MaxTable;
        int Count;
        bool Accepted;
    } cases[] = {
        {10240, 10240, true}, {10240, 10241, false}, {5000, 6000, false}, {5000, 5000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        Balloons.Clear();
        const auto dialog = Open("Levels", c.MaxTable, 0, c.Count);
        SetItemText(*dialog, IDE_HLP_NAME, "Levels");
        SetItemText(*dialog, IDE_HLP_RESOLUTION, "2");
        EXPECT_EQ(dialog->CanClose(), c.Accepted);
        if (!c.Accepted)
            Balloons.ExpectOnlyError(dialog->GetDlgItem(IDB_TAG_BROWSE),
                                     "Invalid Table Size Selected",
                                     "Maximum number of table elements is 10,240.");
        EXPECT_EQ(Narrow(Point.GetNameText()), "Levels");
        dialog->Destroy(IDCANCEL);
    }
}
