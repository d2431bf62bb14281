// The enumeration members attributes keep: value kind, visibility state and
// operator-driven kind. Each starts as none (-1) and takes only codes of its
// range; a refused code keeps what the member held.

#include "dynattr/OperatorAttrKind.h"
#include "dynattr/TagValueKind.h"
#include "dynattr/VisibilityState.h"
#include "foundation/text/StringResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Checks the ranges, names and conversions of three enumeration classes. A table drives the first
// test: Run holds SetTwice for one class, which makes a fresh member, sets First and then Second,
// and hands back the pair compared with Stored and Held. First must be a valid code, because
// SetTwice expects it to be taken; after a refusal Held equals First. The later tests look codes
// up in the string table and build visibility states straight from numbers.
struct SetCase {
    const char* What;
    // Sets the first code, then the second; answers the second Set's answer
    // and the code held at the end.
    std::function<std::pair<bool, int>(int, int)> Run;
    int First;
    int Second;
    bool Stored;
    int Held;
};

template <class Member>
std::pair<bool, int> SetTwice(int first, int second)
{
    Member member;
    EXPECT_EQ(member.Get(), -1);
    EXPECT_TRUE(member.Set(first));
    const bool stored = member.Set(second);
    return {stored, member.Get()};
}

TEST(EnumerationMembers, SetTakesOnlyCodesOfTheRange)
{
    const auto valueKind = SetTwice<TTagValueKind>;
    const auto visibility = SetTwice<TVisibilityState>;
    const auto operatorKind = SetTwice<TOperatorAttrKind>;
    // Each class is tried at its last code, one past it and at -1. For value kind 6, Set(3) is
    // taken, Set(6) answers false and Get still gives 3.
    const SetCase cases[] = {
        {"value kind 5", valueKind, 1, 5, true, 5},
        {"value kind 6", valueKind, 3, 6, false, 3},
        {"value kind -1", valueKind, 3, -1, false, 3},
        {"visibility 4", visibility, 0, 4, true, 4},
        {"visibility 5", visibility, 2, 5, false, 2},
        {"visibility -1", visibility, 2, -1, false, 2},
        {"operator kind 11", operatorKind, 0, 11, true, 11},
        {"operator kind 12", operatorKind, 4, 12, false, 4},
        {"operator kind -1", operatorKind, 4, -1, false, 4},
    };
    for (const SetCase& c : cases) {
        const auto [stored, held] = c.Run(c.First, c.Second);
        EXPECT_EQ(stored, c.Stored) << c.What;
        EXPECT_EQ(held, c.Held) << c.What;
    }
}

TEST(EnumerationMembers, NamesComeFromTheStringTable)
{
    TTagValueKind kind;
    // A member holding none has the name id -1, so the table is asked only after a code is set.
    EXPECT_EQ(kind.NameId(), -1);
    kind.Set(TTagValueKind::LatchedAlarm);
    EXPECT_EQ(std::string(TStringResource(kind.NameId()).GetText()), "Latched Alarm");
    const TVisibilityState state = vsMediumBlink;
    EXPECT_EQ(std::string(TStringResource(state.NameId()).GetText()), "Med. Blink");
    EXPECT_EQ(TTagValueKind::Discrete, 0);
    EXPECT_EQ(TTagValueKind::Controller, 5);
}

TEST(EnumerationMembers, EveryCodeNamesItsText)
{
    // The index is the code: code 3 gives id 5703, whose text is Latched Alarm.
    const char* const valueKinds[] = {"Discrete",      "Current Value", "Current Alarm",
                                      "Latched Alarm", "String",        "Controller"};
    for (int code = 0; code < static_cast<int>(std::size(valueKinds)); ++code) {
        TTagValueKind kind;
        // Stops the test at a refused code, since the member would then still be none and its id
        // -1.
        ASSERT_TRUE(kind.Set(code));
        EXPECT_EQ(kind.NameId(), 5700 + code);
        EXPECT_EQ(std::string(TStringResource(kind.NameId()).GetText()), valueKinds[code]);
    }
    const char* const states[] = {"Invisible", "Visible", "Slow Blink", "Med. Blink", "Fast Blink"};
    for (int code = 0; code < static_cast<int>(std::size(states)); ++code) {
        const TVisibilityState state = code;
        EXPECT_EQ(state.NameId(), 5800 + code);
        EXPECT_EQ(std::string(TStringResource(state.NameId()).GetText()), states[code]);
    }
}

TEST(VisibilityState, ConstantsMakeStatesAndOutOfRangeNumbersMakeNone)
{
    // Unlike Set, a conversion has no earlier code to keep, so 5 and -7 both end as -1, the same
    // as vsNone.
    const struct {
        int Number;
        int Held;
    } cases[] = {{vsNone, -1},       {vsInvisible, 0}, {vsVisible, 1}, {vsSlowBlink, 2},
                 {vsMediumBlink, 3}, {vsFastBlink, 4}, {5, -1},        {-7, -1}};
    for (const auto& c : cases) {
        const TVisibilityState state = c.Number;
        EXPECT_EQ(state.Get(), c.Held) << c.Number;
    }
    EXPECT_TRUE(TVisibilityState(vsVisible) == vsVisible);
    EXPECT_FALSE(TVisibilityState(vsVisible) == vsInvisible);
    EXPECT_TRUE(TVisibilityState(9) == vsNone);
}

} // namespace
