/*
 * Tests 64-bit values kept as two 32-bit halves and their way from text into a TValue and on into
 * a COM variant. SetInt64FromText puts the halves into an Integer Table, high one first, and
 * Int64TableToVariant reverses the elements, so the variant's array starts with the low half.
 * Int64FromText with Int64ToVariant reaches the same array without a table. TableOf and ArrayOf
 * flatten both forms into vectors for comparison.
 */
#include "foundation/text/Int64Value.h"

#include "KitTruth.h"
#include "foundation/text/Value.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

using testing_support::False;
using testing_support::True;

// Swapped halves and a difference in just one half must all count as unequal, and != has to be the
// exact opposite of ==.
TEST(Int64ValueTest, EqualityComparesBothHalves)
{
    struct Case {
        TInt64Value A, B;
        bool Equal;
    };
    const Case cases[] = {
        {TInt64Value(1, 0), TInt64Value(0, 1), false},
        {TInt64Value(0, 0), TInt64Value(0, 0), true},
        {TInt64Value(7, 9), TInt64Value(7, 9), true},
        {TInt64Value(7, 9), TInt64Value(7, 8), false},
        {TInt64Value(6, 9), TInt64Value(7, 9), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Equal, c.A == c.B) << c.A.High << ":" << c.A.Low;
        EXPECT_EQ(!c.Equal, c.A != c.B) << c.A.High << ":" << c.A.Low;
    }
}

// The argument order is the reverse of the memory order. Low before High matches the layout of a
// 64-bit integer on a little-endian machine.
TEST(Int64ValueTest, ConstructorTakesTheHighHalfFirstAndStoresTheLowHalfFirst)
{
    const TInt64Value value(1, 5);
    EXPECT_EQ(5u, value.Low);
    EXPECT_EQ(1u, value.High);
    const std::uint32_t* words = &value.Low;
    EXPECT_EQ(&value.High, words + 1);
}

// The Integer Table of a parsed text: lead, count, then the elements.
std::vector<std::int32_t> TableOf(const TValue& value)
{
    const TIntegerTable* table = value.GetIntegerTable();
    // The third element is read as well, to show that nothing is written behind the two halves.
    return {table->Lead, table->Count, table->Elements[0], table->Elements[1], table->Elements[2]};
}

TEST(Int64ValueTest, SetInt64FromTextStoresHighThenLowHalf)
{
    struct Case {
        const char* Text;
        std::int32_t High, Low;
    };
    // 4294967301 is 2^32 + 5, hence the halves 1 and 5. A number above the 64-bit range stops at
    // the largest value, whose low half has all bits set and reads as -1. Text that is no number
    // and a null pointer store 0 and still answer True.
    const Case cases[] = {
        {"4294967301", 1, 5},
        {"0", 0, 0},
        {"-1", -1, -1},
        {"9223372036854775807", INT_MAX, -1},
        {"-9223372036854775808", INT_MIN, 0},
        {"9223372036854775808", INT_MAX, -1},
        {"not a number", 0, 0},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        TValue value;
        EXPECT_EQ(True, SetInt64FromText(c.Text, &value)) << (c.Text ? c.Text : "null");
        EXPECT_EQ((std::vector<std::int32_t>{0, 2, c.High, c.Low, 0}), TableOf(value))
            << (c.Text ? c.Text : "null");
    }
}

// A value that already has another type is neither converted nor overwritten. The mismatch is
// reported in one message box, which the recorder captures for the comparison.
TEST(Int64ValueTest, SetInt64FromTextIntoAnotherTypeIsRefused)
{
    MessageBoxRecorder boxes;
    TValue value(2.0f);
    EXPECT_EQ(False, SetInt64FromText("12", &value));
    EXPECT_EQ(vtFloat, value.GetType());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"Referenced Type = Integer Table\nActual Type = Float", boxes.Calls()[0].Text);
}

// The elements of a one-dimensional VT_I4 array variant, with its lower bound.
std::vector<LONG> ArrayOf(VARIANT& variant, LONG& lowerBound)
{
    std::vector<LONG> elements;
    LONG upper = 0;
    SafeArrayGetLBound(variant.parray, 1, &lowerBound);
    SafeArrayGetUBound(variant.parray, 1, &upper);
    // Both bounds are inclusive. An empty array has its upper bound one below the lower, so the
    // loop does not run.
    for (LONG i = lowerBound; i <= upper; ++i) {
        LONG element = 0;
        SafeArrayGetElement(variant.parray, &i, &element);
        elements.push_back(element);
    }
    return elements;
}

TEST(Int64ValueTest, VariantHoldsTheElementsInReverseOrder)
{
    struct Case {
        std::vector<std::int32_t> Elements;
        std::vector<LONG> Array;
    };
    // The reversal applies to tables of any length, not just to pairs, and an empty table gives an
    // empty array and no failure.
    const Case cases[] = {{{7, 9}, {9, 7}}, {{1, 2, 3}, {3, 2, 1}}, {{}, {}}};
    for (const Case& c : cases) {
        TIntegerTable block{};
        block.Count = static_cast<std::int32_t>(c.Elements.size());
        std::copy(c.Elements.begin(), c.Elements.end(), block.Elements);
        TValue value;
        value.SetIntegerTable(&block);
        VARIANT variant;
        VariantInit(&variant);
        ASSERT_EQ(S_OK, Int64TableToVariant(&value, &variant));
        // VT_ARRAY (0x2000) combined with VT_I4 (3).
        EXPECT_EQ(0x2003, variant.vt);
        ASSERT_EQ(1u, SafeArrayGetDim(variant.parray));
        LONG lowerBound = -1;
        EXPECT_EQ(c.Array, ArrayOf(variant, lowerBound));
        EXPECT_EQ(0, lowerBound);
        // Frees the array that the conversion allocated; it belongs to the caller.
        VariantClear(&variant);
    }
}

// Through the value's table and straight from the halves alike.
TEST(Int64ValueTest, ParsedTextBecomesTheLowThenHighVariant)
{
    const struct {
        const char* Text;
        std::vector<LONG> Array;
    } cases[] = {
        {"4294967301", {5, 1}},
        {"-9223372036854775808", {0, LONG_MIN}},
        {"-1", {-1, -1}},
        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TValue value;
        SetInt64FromText(c.Text, &value);
        VARIANT throughTable;
        VariantInit(&throughTable);
        ASSERT_EQ(S_OK, Int64TableToVariant(&value, &throughTable));
        VARIANT direct;
        VariantInit(&direct);
        // Takes the route without a TValue; it must yield the same type, bounds and order as the
        // route through the table.
        ASSERT_EQ(S_OK, Int64ToVariant(Int64FromText(c.Text), &direct));
        EXPECT_EQ(0x2003, direct.vt);
        LONG lowerBound = -1;
        EXPECT_EQ(c.Array, ArrayOf(throughTable, lowerBound));
        EXPECT_EQ(c.Array, ArrayOf(direct, lowerBound));
        EXPECT_EQ(0, lowerBound);
        VariantClear(&throughTable);
        VariantClear(&direct);
    }
}

TEST(Int64ValueTest, VariantOfATableWithAnImpossibleCountIsRefused)
{
    auto* block = new TIntegerTable();
    // One more than the table can hold. The conversion must check the count before reading
    // elements, or it would run past the end of the block; the variant stays empty.
    block->Count = ValueTableCapacity + 1;
    TValue value;
    value.SetIntegerTableData(block);
    VARIANT variant;
    VariantInit(&variant);
    EXPECT_EQ(E_INVALIDARG, Int64TableToVariant(&value, &variant));
    EXPECT_EQ(VT_EMPTY, variant.vt);
}

} // namespace
