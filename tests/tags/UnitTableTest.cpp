// The program's table of I/O units by name.

#include "tags/UnitTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UnitTable, GivesTheFirstUnitTextOfExactlyTheNameAndTheLatestOne)
{
    TUnitTable table;
    table.Add("Rack1", "10.0.0.21");
    table.Add("Rack2", "rack-two");
    table.Add(nullptr, "ignored");
    EXPECT_EQ(2, table.Count());
    EXPECT_STREQ("10.0.0.21", table.FindFirstText("Rack1"));
    EXPECT_STREQ("rack-two", table.FindFirstText("Rack2"));
    EXPECT_EQ(nullptr, table.FindFirstText("rack1"));
    EXPECT_EQ(nullptr, table.FindFirstText("Rack3"));
    EXPECT_EQ(nullptr, table.FindFirstText(nullptr));

    // A reloaded strategy brings the unit's current text.
    table.Add("Rack1", "10.0.0.22");
    table.Add("Rack2", nullptr);
    EXPECT_STREQ("10.0.0.22", table.FindFirstText("Rack1"));
    EXPECT_STREQ("", table.FindFirstText("Rack2"));
    EXPECT_EQ(2, table.Count());

    // High-density units keep their module number under their exact name.
    table.AddHdModule("Dense", 300);
    EXPECT_EQ(300, table.FindHdModule("Dense"));
    EXPECT_EQ(-1, table.FindHdModule("dense"));

    table.Clear();
    EXPECT_EQ(0, table.Count());
    EXPECT_EQ(nullptr, table.FindFirstText("Rack1"));
    EXPECT_EQ(-1, table.FindHdModule("Dense"));
}

} // namespace
