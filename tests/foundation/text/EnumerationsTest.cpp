/*
 * Checks integer-coded enumerations: their ranges, their names in the string table, and the
 * lookups from a name back to a code. Enumerations() holds a table of helper functions with the
 * expected facts, and several tests run one loop over it, so a new row is covered by all of those.
 * The lookup tests keep their own case lists, and AllowedExcept builds the set of codes a lookup
 * may answer. Where missing strings matter, a MessageBoxRecorder is made before the strings are
 * loaded, so that the boxes shown meanwhile can be compared.
 */
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// One enumeration through its named helpers, with the names of some codes.
struct Enumeration {
    const char* name;
    // Answers -1 when the code was stored in the target and 0 when it was refused.
    int (*set)(int&, int);
    int (*stringId)(int);
    int (*firstCode)();
    int (*lastCode)();
    int (*count)();
    void (*forEach)(TEnumerationCallback, void*);
    // String id of code 0. Other ids are base plus code, so trigger operator 5 has id 5505.
    int base;
    // Highest valid code. Codes start at 0, so a last of 17 means 18 codes.
    int last;
    std::vector<std::pair<int, const char*>> names;
    // Codes without a name in the string table.
    std::vector<int> unnamed;
};

// Both ends are included: Range(18, 34) gives 17 codes. A first above last gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(code);
    return codes;
}

// Keeps the parts in the order given and does not sort. Lists of gaps must be written in ascending
// order, because the gap test compares them with boxes shown in order of code.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Built on the first call and shared afterwards. Item types take two rows because the same codes
// have two sets of names: code 53 is id 6253 among the long names and 6453 among the short ones,
// where 46 to 53 have no text.
const std::vector<Enumeration>& Enumerations()
{
    // clang-format off
    static const std::vector<Enumeration> all = {
        {"value types", SetValueTypeCode, ValueTypeNameId, FirstValueType, LastValueType,
         ValueTypeCount, ForEachValueType, 5000, 17,
         {{0, "null"}, {16, "Discrete (no toggle)"}, {17, "Unicode String"}}, {}},
        {"operator-driven attribute kinds", SetOperatorAttrKind, OperatorAttrKindNameId,
         FirstOperatorAttrKind, LastOperatorAttrKind, OperatorAttrKindCount,
         ForEachOperatorAttrKind, 5100, 11, {{0, "Horizontal Slider"}, {11, "Read and Clear"}}, {}},
        {"control-engine-driven attribute kinds", SetDynAttrKind, DynAttrKindStringId,
         FirstDynAttrKind, LastDynAttrKind, DynAttrKindCount, ForEachDynAttrKind, 5200, 13,
         {{0, "Line Color"}, {5, "Horizontal Size (width)"}, {13, "Control Engine Status"}}, {}},
        {"timer units", SetTimerUnit, TimerUnitNameId, FirstTimerUnit, LastTimerUnit,
         TimerUnitCount, ForEachTimerUnit, 5300, 7, {{0, "Milliseconds"}, {7, "None"}}, {}},
        {"event categories", SetEventCategory, EventCategoryStringId, FirstEventCategory,
         LastEventCategory, EventCategoryCount, ForEachEventCategory, 5400, 14,
         {{0, "Control Engine"}, {14, "Diagnostic"}}, {}},
        {"trigger operators", SetTriggerOperator, TriggerOperatorStringId, FirstTriggerOperator,
         LastTriggerOperator, TriggerOperatorCount, ForEachTriggerOperator, 5500, 5,
         {{0, ">"}, {3, ">="}, {5, "not ="}}, {}},
        {"log-file intervals", SetFileInterval, FileIntervalNameId, FirstFileInterval,
         LastFileInterval, FileIntervalCount, ForEachFileInterval, 5600, 5,
         {{0, "Hours"}, {5, "None"}}, {}},
        {"tag value kinds", SetTagValueKind, TagValueKindStringId, FirstTagValueKind,
         LastTagValueKind, TagValueKindCount, ForEachTagValueKind, 5700, 5,
         {{0, "Discrete"}, {5, "Controller"}}, {}},
        {"visibility states", SetVisibilityState, VisibilityStateStringId, FirstVisibilityState,
         LastVisibilityState, VisibilityStateCount, ForEachVisibilityState, 5800, 4,
         {{0, "Invisible"}, {3, "Med. Blink"}, {4, "Fast Blink"}}, {}},
        {"tag member kinds", SetTagMemberKind, TagMemberKindStringId, FirstTagMemberKind,
         LastTagMemberKind, TagMemberKindCount, ForEachTagMemberKind, 5900, 130,
         {{0, "NULL"}, {60, "# Of Errors"}, {77, "Input (last scanned)"},
          {93, "Auto/Manual Flag (See Help)"}, {130, "Num. Charts Running"}},
         Join({Range(18, 34), {73, 98, 99}, Range(103, 109)})},
        {"item types", SetItemType, ItemTypeStringId, FirstItemType, LastItemType, ItemTypeCount,
         ForEachItemType, 6200, 53,
         {{0, "ITYPE_NULL"}, {8, "Digital Non-Multifunction I/O Unit"},
          {53, "High Density Analog Output"}}, {}},
        {"item type short names", SetItemType, ItemTypeShortNameStringId, FirstItemType,
         LastItemType, ItemTypeCount, ForEachItemType, 6400, 53,
         {{0, "ITYPE_NULL"}, {11, "Motion Control I/O Unit"}, {45, "IT64"}}, Range(46, 53)},
    };
    // clang-format on
    return all;
}

TEST(Enumerations, HelpersCoverTheRangeAndNothingElse)
{
    for (const Enumeration& e : Enumerations()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.firstCode(), 0);
        EXPECT_EQ(e.lastCode(), e.last);
        EXPECT_EQ(e.count(), e.last + 1);

        EXPECT_EQ(e.stringId(0), e.base);
        EXPECT_EQ(e.stringId(e.last), e.base + e.last);
        // Just outside the range the id is -1, not base plus code: trigger operator 6 must not
        // give 5506.
        EXPECT_EQ(e.stringId(e.last + 1), -1);
        EXPECT_EQ(e.stringId(-1), -1);

        // 1 is neither 0 nor the last code of a row, so both stores below must really change the
        // target.
        int target = 1;
        EXPECT_EQ(e.set(target, e.last), -1);
        EXPECT_EQ(target, e.last);
        EXPECT_EQ(e.set(target, 0), -1);
        EXPECT_EQ(target, 0);
        // Set back to 1 so that a refused code that was stored anyway, or clamped to either end,
        // would show.
        target = 1;
        EXPECT_EQ(e.set(target, e.last + 1), 0);
        EXPECT_EQ(e.set(target, -1), 0);
        EXPECT_EQ(target, 1);
    }
}

TEST(Enumerations, ForEachVisitsEveryCodeOnceInAscendingOrder)
{
    for (const Enumeration& e : Enumerations()) {
        SCOPED_TRACE(e.name);
        std::vector<int> visited;
        // The callback is a plain function pointer, so the lambda cannot capture; the vector
        // travels through the user pointer instead.
        e.forEach(
            [](int code, void* user) { static_cast<std::vector<int>*>(user)->push_back(code); },
            &visited);
        EXPECT_EQ(visited, Range(0, e.last));
    }
}

// The unnamed three-valued state has every helper but the string id.
TEST(Enumerations, TriStateHoldsZeroToTwo)
{
    EXPECT_EQ(FirstTriState(), 0);
    EXPECT_EQ(LastTriState(), 2);
    EXPECT_EQ(TriStateCount(), 3);
    int target = 1;
    EXPECT_EQ(SetTriState(target, 2), -1);
    EXPECT_EQ(target, 2);
    EXPECT_EQ(SetTriState(target, 0), -1);
    EXPECT_EQ(target, 0);
    // The target still holds 0 from the accepted call above, and refused codes must leave it so.
    for (const int refused : {3, -1}) {
        EXPECT_EQ(SetTriState(target, refused), 0) << refused;
        EXPECT_EQ(target, 0) << refused;
    }
    std::vector<int> visited;
    ForEachTriState(
        [](int code, void* user) { static_cast<std::vector<int>*>(user)->push_back(code); },
        &visited);
    EXPECT_EQ(visited, Range(0, 2));
}

TEST(Enumerations, NamesComeFromTheStringTable)
{
    TStringResource text;
    for (const Enumeration& e : Enumerations()) {
        SCOPED_TRACE(e.name);
        for (const auto& [code, name] : e.names)
            EXPECT_STREQ(text.GetString(e.stringId(code)), name) << code;
    }
}

// Every code has a name except the known gaps, and only those report a
// missing string.
TEST(Enumerations, OnlyTheKnownGapsHaveNoName)
{
    TStringResource text;
    for (const Enumeration& e : Enumerations()) {
        SCOPED_TRACE(e.name);
        // A new recorder for each row keeps one enumeration's boxes out of the next one's
        // comparison.
        MessageBoxRecorder boxes;
        for (int code = 0; code <= e.last; ++code)
            text.Load(e.stringId(code));
        std::vector<std::wstring> expected;
        for (int code : e.unnamed) {
            // The box names the string id, not the code: tag member kind 73 gives 5973. The text
            // is ASCII, so widening it one character at a time below is enough.
            const std::string missing =
                "NO STRING RESOURCE FOUND FOR ID " + std::to_string(e.base + code);
            expected.emplace_back(missing.begin(), missing.end());
        }
        std::vector<std::wstring> shown;
        for (const TMessageBoxCall& call : boxes.Calls())
            shown.push_back(call.Text);
        // Comparing whole lists fails for a named code that shows a box as well as for a gap that
        // shows none. Rows without gaps expect an empty list.
        EXPECT_EQ(shown, expected);
    }
}

// The set covers codes 0 to count - 1: a count of 131 takes in every tag member kind, while 12
// ends at code 11. The excluded codes that callers pass lie within that range.
TIndexBitSet AllowedExcept(int count, std::vector<int> excluded)
{
    TIndexBitSet allowed(count, 0);
    allowed.SetAll();
    for (int code : excluded)
        allowed.Clear(code);
    return allowed;
}

// No case shows a box: unnamed codes are never loaded.
TEST(Enumerations, TagMemberKindFromNameTakesTheLowestAllowedNamedCode)
{
    struct Case {
        const char* name;
        int range;
        std::vector<int> excluded;
        // 0 is also the answer when nothing matches.
        int expected;
    };
    // Excluding codes shows which one is next in line for a shared name: "period" gives 11, then
    // 13 once 11 is excluded. Case is ignored but blanks count, so "Period " with a trailing blank
    // finds nothing.
    const Case cases[] = {
        {"period", 131, {}, 11},
        {"PERIOD", 131, {}, 11},
        {"period", 131, {11}, 13},
        {"Input (last scanned)", 131, {}, 77},
        {"input (last scanned)", 131, {77}, 0},
        {"Enable", 131, {14, 16}, 76},
        {"Read & Clear Counter", 131, {}, 110},
        {"Read & Clear Counter", 131, {110}, 118},
        {"gain", 131, {35}, 80},
        {"Num. Charts Running", 131, {}, 130},
        {"Period", 12, {}, 11},
        // Codes beyond the allowed set's range count as not allowed.
        {"Enable", 12, {}, 0},
        {"no such field", 131, {}, 0},
        {"", 131, {}, 0},
        {"Period ", 131, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.range));
        const TIndexBitSet allowed = AllowedExcept(c.range, c.excluded);
        EXPECT_EQ(TagMemberKindFromName(c.name, &allowed), c.expected);
    }
}

// Each code allowed alone: a named code is found by its own name, whatever
// its number; an unnamed code is passed over without loading it, so that
// not even the text a missing string shows finds it.
TEST(Enumerations, TagMemberKindFromNameSkipsExactlyTheUnnamedCodes)
{
    // These are the gaps of the tag member kinds row, 17 + 3 + 7 = 27 codes, and the two lists
    // must change together.
    const std::vector<int> unnamed = Join({Range(18, 34), {73, 98, 99}, Range(103, 109)});
    TStringResource text;
    // Lives through the whole loop, so a box shown by any load or lookup fails the check at the
    // end.
    MessageBoxRecorder boxes;
    for (int code = 0; code <= 130; ++code) {
        SCOPED_TRACE(code);
        TIndexBitSet allowed(131, 0);
        // With a single code allowed, a lower code of the same name cannot answer first: 13 is
        // found by the name it shares with 11.
        allowed.Set(code);
        const bool named = std::find(unnamed.begin(), unnamed.end(), code) == unnamed.end();
        if (named) {
            const std::string name = text.GetString(TagMemberKindStringId(code));
            EXPECT_EQ(TagMemberKindFromName(name.c_str(), &allowed), code) << name;
        } else {
            // 5900 is the base of the tag member kinds, so gap 18 would show id 5918. A lookup
            // that compared this text would answer 18 instead of 0.
            const std::string missing =
                "NO STRING RESOURCE FOUND FOR ID " + std::to_string(5900 + code);
            EXPECT_EQ(TagMemberKindFromName(missing.c_str(), &allowed), 0);
        }
    }
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST(Enumerations, TagMemberKindFromNameWithoutAnAllowedSetOrName)
{
    // The full set leaves the null name as the only reason for the second 0.
    const TIndexBitSet all = AllowedExcept(131, {});
    EXPECT_EQ(TagMemberKindFromName("Value", nullptr), 0);
    EXPECT_EQ(TagMemberKindFromName(nullptr, &all), 0);
}

TEST(Enumerations, ItemTypeFromNameMatchesLongNamesOnly)
{
    struct Case {
        const char* name;
        int expected;
    };
    // The whole name must match, whatever its case: "Digital I/O" is only the start of the name of
    // code 9 and gives 0. That 0 is both the code of ITYPE_NULL and the answer for no match or a
    // null name.
    const Case cases[] = {
        {"digital i/o unit", 9},
        {"Integer", 1},
        {"HIGH DENSITY ANALOG OUTPUT", 53},
        {"ITYPE_NULL", 0},
        {"DIOM", 0},
        {"Digital I/O", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        EXPECT_EQ(ItemTypeFromName(c.name), c.expected);
    }
}

} // namespace
