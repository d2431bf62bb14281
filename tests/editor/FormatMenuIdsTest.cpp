/*
 * Checks the translation between format values and menu command ids in both directions. A table
 * drives the value-to-command functions through one shared signature, and direct calls test the
 * way back. In both directions 0 can mean that nothing matches, but fonts and backgrounds fall
 * back to a default command instead.
 */
#include "editor/FormatMenuIds.h"

#include <gtest/gtest.h>

namespace {

using namespace format_menu;

TEST(FormatMenuIds, ValuesCheckTheirItems)
{
    struct TCase {
        int (*Map)(int);
        int Value;
        int Command;
    };
    // Patterns do not follow command order: 9 gives 440 but 11 gives 439. Font kinds 0, 2 and 7
    // share 605.
    const TCase cases[] = {
        {LineStyleCommand, 1, 411},  {LineStyleCommand, 2, 412},  {LineStyleCommand, 6, 416},
        {LineStyleCommand, 7, 0},    {FillPatternCommand, 1, 431}, {FillPatternCommand, 8, 438},
        {FillPatternCommand, 9, 440}, {FillPatternCommand, 11, 439}, {FillPatternCommand, 13, 441},
        {FillPatternCommand, 15, 443}, {FillPatternCommand, 17, 444}, {FillPatternCommand, 19, 445},
        {FillPatternCommand, 20, 442}, {FillPatternCommand, 10, 0}, {FontCommand, 4, 602},
        {FontCommand, 5, 604},       {FontCommand, 6, 603},       {FontCommand, 8, 606},
        {FontCommand, 9, 607},       {FontCommand, 10, 608},      {FontCommand, 11, 609},
        {FontCommand, 2, 605},       {FontCommand, 7, 605},       {FontCommand, 0, 605},
        {StyleBitCommand, 1, 643},   {StyleBitCommand, 2, 644},   {StyleBitCommand, 8, 645},
        {StyleBitCommand, 4, 646},   {StyleBitCommand, 3, 0},     {PenBackgroundCommand, 1, 451},
        {PenBackgroundCommand, 2, 450}, {PenBackgroundCommand, 0, 450},
        {TextBackgroundCommand, 1, 648}, {TextBackgroundCommand, 2, 647},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Command, c.Map(c.Value)) << "value " << c.Value;
}

TEST(FormatMenuIds, CommandsSetTheirValues)
{
    EXPECT_EQ(3, LineStyleOf(413));
    EXPECT_EQ(0, LineStyleOf(417));
    EXPECT_EQ(11, FillPatternOf(439));
    EXPECT_EQ(20, FillPatternOf(442));
    EXPECT_EQ(0, FillPatternOf(446));
    EXPECT_EQ(2, FontKindOf(601));
    // Not a full round trip: font kind 2 maps to 605, which comes back as 7.
    EXPECT_EQ(7, FontKindOf(605));
    EXPECT_EQ(11, FontKindOf(609));
    // The bits are out of step with the ids: 645 is 8 and 646 is 4.
    EXPECT_EQ(8, TextStyleBitOf(645));
    EXPECT_EQ(4, TextStyleBitOf(646));
    EXPECT_EQ(0, TextStyleBitOf(642));
}

} // namespace
