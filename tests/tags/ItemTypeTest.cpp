// The rules by item type and field: value types, access, the fields a type
// offers, the pointer variants, and the names the look-ups match.

#include "tags/ItemTypes.h"

#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Lists the set's fields by testing each index from 0 up, so the result is in ascending order and
// can be compared directly with a literal list. An index at or past TagMemberKindSetSize is not
// seen here, which is why the field test checks the set's bounds as well.
std::vector<int> Members(const TIndexBitSet& set)
{
    std::vector<int> members;
    for (int field = 0; field < TagMemberKindSetSize; ++field) {
        if (set.IsSet(field))
            members.push_back(field);
    }
    return members;
}

// Both ends are included: Range(77, 97) gives 21 codes. A first above last gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(code);
    return codes;
}

// One question to ItemValueType with its answer. Element says that a single table element is
// addressed, Bit that a single bit of the value is, and Nx marks an "_NX" unit.
struct ValueTypeCase {
    int Type, Field;
    bool Element, Bit, Nx;
    TValueType Expected;
};

// The element flag is what opens a table. Type 5 stays vtIntegerTable with neither flag or with
// the bit alone, becomes vtInteger with the element, and vtDiscrete with both. Type codes outside
// the known ranges must give vtNull, including INT_MIN, from which no offset can be subtracted
// without overflow.
TEST(ItemTypes, ValueTypeByTypeFieldElementAndBit)
{
    // clang-format off
    const ValueTypeCase cases[] = {
        {0, 0, false, false, false, vtNull},
        {1, 0, false, false, false, vtInteger},
        {1, 0, false, true, false, vtDiscrete},
        {44, 0, true, true, false, vtDiscrete},
        {2, 0, false, false, false, vtFloat},
        {4, 0, false, false, false, vtFloat},
        {41, 0, false, false, false, vtFloat},
        {3, 0, false, false, false, vtString},
        // A table; one element of it; one bit of one element.
        {5, 0, false, false, false, vtIntegerTable},
        {5, 0, false, true, false, vtIntegerTable},
        {5, 0, true, false, false, vtInteger},
        {5, 0, true, true, false, vtDiscrete},
        {45, 0, true, false, false, vtInteger},
        {6, 0, false, false, false, vtFloatTable},
        {6, 0, true, false, false, vtFloat},
        {7, 0, false, false, false, vtStringTable},
        {7, 0, true, false, false, vtString},
        {8, 14, false, false, false, vtDiscreteNoToggle},
        {38, 2, false, false, false, vtIoUnit},
        {10, 16, false, false, false, vtDiscreteNoToggle},
        {10, 14, false, false, false, vtIoUnit},
        {43, 76, false, false, false, vtDiscreteNoToggle},
        {42, 0, false, false, false, vtIoUnit},
        {11, 71, false, false, false, vtDiscreteNoToggle},
        {35, 72, false, false, false, vtDiscreteNoToggle},
        {32, 69, false, false, false, vtNull},
        {12, 1, false, false, false, vtFloat},
        {53, 102, false, false, false, vtFloat},
        {40, 2, false, false, false, vtDiscrete},
        {13, 0, false, false, false, vtIoPoint},
        {14, 77, false, false, false, vtFloat},
        {14, 97, false, false, false, vtFloat},
        {14, 94, false, false, false, vtDiscrete},
        {14, 95, false, false, false, vtInteger},
        {14, 0, false, false, false, vtPid},
        {16, 7, false, false, false, vtDiscrete},
        {18, 3, false, false, false, vtInteger},
        {39, 114, false, false, false, vtInteger},
        {27, 11, false, false, false, vtFloat},
        {16, 10, false, false, false, vtInteger},
        // A frequency of an "_NX" unit is measured as a float.
        {16, 10, false, false, true, vtFloat},
        {16, 3, false, false, true, vtInteger},
        {16, 0, false, false, false, vtIoPoint},
        {29, 2, false, false, false, vtDiscrete},
        {31, 13, false, false, false, vtFloat},
        {29, 0, false, false, false, vtNull},
        {36, 69, false, false, false, vtInteger},
        {36, 65, false, false, false, vtNull},
        {37, 130, false, false, false, vtInteger},
        {37, 128, false, false, false, vtString},
        {37, 56, false, false, false, vtString},
        {37, 129, false, false, false, vtDiscrete},
        {37, 0, false, false, false, vtNull},
        {46, 0, false, false, false, vtInteger},
        {47, 0, false, false, false, vtNull},
        {51, 1, false, false, false, vtNull},
        {54, 1, false, false, false, vtNull},
        // Pointer variants as their base types; beyond them nothing.
        {257, 0, false, false, false, vtInteger},
        {261, 0, true, true, false, vtDiscrete},
        {309, 0, false, false, false, vtIoPoint},
        {309, 2, false, false, false, vtDiscrete},
        {302, 0, false, false, false, vtInteger},
        {256, 0, false, false, false, vtNull},
        {310, 0, false, false, false, vtNull},
        {-1, 0, false, false, false, vtNull},
        {INT_MIN, 1, false, false, false, vtNull},
        {INT_MAX, 1, false, false, false, vtNull},
    };
    // clang-format on
    for (const ValueTypeCase& c : cases) {
        // A failed expectation does not end the test, so one run reports every wrong row of the
        // table.
        EXPECT_EQ(ItemValueType(c.Type, c.Field, c.Element, c.Bit, c.Nx), c.Expected)
            << c.Type << "/" << c.Field << " element " << c.Element << " bit " << c.Bit;
    }
}

// Readable, value, number, off, toggle, on; writable follows the last five.
struct AccessCase {
    int Type, Field;
    // Six places in fixed order, with '-' for a right that is missing: "RVN---" can be read and
    // takes a value or a number, while "-----O" can only be set on.
    const char* Grants;
};

// Spells the flags as text so that a failure shows all six at once. Writable is not part of the
// text, so callers have to compare it separately.
std::string GrantsOf(const TItemAccess& access)
{
    std::string grants;
    grants += access.Readable ? 'R' : '-';
    grants += access.AcceptsValue ? 'V' : '-';
    grants += access.AcceptsNumber ? 'N' : '-';
    grants += access.AcceptsOff ? 'F' : '-';
    grants += access.AcceptsToggle ? 'T' : '-';
    grants += access.AcceptsOn ? 'O' : '-';
    return grants;
}

// Access may depend on the field as well as the type: type 14 is read-only at field 77, takes
// numbers at 78, and takes off, toggle and on at 93. A code that is no type at all, such as 310 or
// -5, still answers "R-----", not an empty grant.
TEST(ItemTypes, AccessByTypeAndField)
{
    // clang-format off
    const AccessCase cases[] = {
        {1, 0, "RVNFTO"}, {5, 3, "RVNFTO"}, {44, 0, "RVNFTO"}, {45, 0, "RVNFTO"},
        {2, 0, "RVN---"}, {6, 0, "RVN---"}, {13, 1, "RVN---"}, {53, 0, "RVN---"},
        {3, 0, "RV----"}, {4, 0, "RV----"}, {7, 0, "RV----"},
        {8, 14, "R--F-O"}, {11, 0, "R--F-O"}, {38, 0, "R--F-O"}, {43, 76, "R--F-O"},
        {14, 73, "RVN---"}, {14, 78, "RVN---"}, {14, 92, "RVN---"}, {14, 95, "RVN---"},
        {14, 93, "RV-FTO"}, {14, 94, "RV-FTO"},
        {14, 77, "R-----"}, {14, 79, "RVN---"}, {14, 96, "R-----"},
        {28, 0, "R--FTO"}, {30, 2, "R--FTO"}, {40, 2, "R--FTO"},
        {29, 2, "R--FTO"}, {31, 12, "RVN---"}, {31, 13, "RVN---"}, {29, 0, "R-----"},
        {32, 70, "R--F-O"}, {35, 70, "R--F-O"}, {33, 71, "R-----"},
        {36, 69, "RV----"}, {36, 65, "R-----"},
        // Engine commands: set only, nothing to read.
        {37, 62, "-----O"}, {37, 63, "-----O"}, {37, 64, "-----O"}, {37, 74, "-----O"},
        {37, 53, "R-----"},
        {46, 0, "RV-FTO"},
        {12, 1, "R-----"}, {16, 2, "R-----"}, {0, 0, "R-----"}, {47, 0, "R-----"},
        {257, 0, "RVNFTO"}, {293, 62, "-----O"}, {310, 0, "R-----"}, {-5, 0, "R-----"},
    };
    // clang-format on
    for (const AccessCase& c : cases) {
        const TItemAccess access = ItemAccess(c.Type, c.Field);
        // The left side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(GrantsOf(access), c.Grants) << c.Type << "/" << c.Field;
        // Readable is left out on purpose: "R-----" must come out as not writable, and "-----O" as
        // writable although it cannot be read.
        const bool anyWrite = access.AcceptsValue || access.AcceptsNumber || access.AcceptsOff
            || access.AcceptsToggle || access.AcceptsOn;
        EXPECT_EQ(access.Writable, anyWrite) << c.Type << "/" << c.Field;
    }
}

// Fields must be written in ascending order, since they are compared with the output of Members.
// Default need not be one of Fields: type 36 offers only 69 but defaults to 65, and restricted
// type 16 with feature 19 offers only 2 but defaults to 3.
struct FieldsCase {
    int Type, Feature;
    bool Restricted;
    std::vector<int> Fields;
    int Default;
};

// For type 16 the feature picks the extra field next to 2: feature 21 gives {2, 5} with default 5.
// Restriction removes some of these and leaves others: with feature 22 the set shrinks from {2, 6}
// to {2} and the default falls to 0, while feature 27 keeps field 11. For type 14 it cuts off 96
// and 97.
TEST(ItemTypes, AllowedFieldsByTypeAndFeature)
{
    // clang-format off
    const FieldsCase cases[] = {
        {8, 0, false, {14}, 14}, {9, 0, true, {14}, 14}, {38, 0, false, {14}, 14},
        {10, 0, false, {16}, 16},
        {12, 0, false, {1, 101, 102}, 1},
        {13, 0, false, {1}, 1},
        {14, 0, false, Range(77, 97), 79},
        {14, 0, true, Range(77, 95), 79},
        {15, 0, false, {2}, 2}, {28, 0, false, {2}, 2}, {39, 0, false, {2}, 2},
        {40, 0, false, {2}, 2},
        // A digital input point by its feature.
        {16, 0, false, {2}, 2},
        {16, 18, false, {2, 3}, 3},
        {16, 19, true, {2}, 3},
        {16, 20, false, {2, 4}, 4},
        {16, 21, true, {2, 5}, 5},
        {16, 22, false, {2, 6}, 6},
        {16, 22, true, {2}, 0},
        {16, 23, false, {2, 7}, 7},
        {16, 23, true, {2}, 0},
        {16, 24, false, {2, 8}, 8},
        {16, 27, true, {2, 11}, 11},
        {16, 31, false, {2}, 2},
        {18, 0, false, {2, 3}, 3}, {19, 0, true, {2}, 3},
        {20, 0, false, {2, 4}, 4}, {21, 0, false, {2, 5}, 5},
        {24, 0, false, {2, 8}, 8}, {25, 0, false, {2, 9}, 9},
        {26, 0, false, {2, 10}, 10}, {27, 0, false, {2, 11}, 11},
        {22, 0, false, {}, 0}, {23, 0, false, {}, 0},
        {29, 0, false, {2}, 2},
        {29, 31, false, {2, 12, 13}, 12},
        {31, 0, false, {2, 12, 13}, 12},
        {32, 0, false, {70, 71, 72}, 70}, {33, 0, false, {70, 71, 72}, 70},
        {34, 0, false, {}, 0},
        {36, 0, false, {69}, 65},
        {37, 0, false, {53, 54, 55, 57, 60, 61, 127, 128, 129, 130}, 54},
        {42, 0, false, {76}, 76}, {43, 0, false, {76}, 76},
        {46, 0, false, {2, 3, 6, 7, 118, 119, 120, 121, 122}, 2},
        {0, 0, false, {}, 0}, {1, 0, false, {}, 0}, {47, 0, false, {}, 0},
        {257, 0, false, {}, 0}, {270, 0, false, Range(77, 97), 79},
        {272, 22, false, {2, 6}, 6}, {310, 0, false, {}, 0}, {-1, 0, false, {}, 0},
    };
    // clang-format on
    for (const FieldsCase& c : cases) {
        // Several rows share a type, so the trace names the feature and the restriction too.
        SCOPED_TRACE(std::to_string(c.Type) + " feature " + std::to_string(c.Feature)
                     + (c.Restricted ? " restricted" : ""));
        // The set starts over whatever it held.
        TIndexBitSet fields(8, 0);
        // Fills a set of the wrong size, so that leftover members or an unchanged size would show
        // in the checks below.
        fields.SetAll();
        // No row expects -7, so a call that fails to write the default is caught even where the
        // expected default is 0.
        int defaultField = -7;
        ItemAllowedFields(c.Type, c.Feature, c.Restricted, fields, defaultField);
        // This is the span of the set and not the number of its members: type 8 offers one field,
        // yet the count must be 131.
        EXPECT_EQ(fields.GetCount(), 131);
        EXPECT_EQ(fields.GetFirst(), 0);
        EXPECT_EQ(Members(fields), c.Fields);
        EXPECT_EQ(defaultField, c.Default);
    }
}

// The expected list is ten base types followed by the same ten plus 256, for example 16 and 272,
// or 39 and 295. Types 22 and 23 are absent, and so are their variants 278 and 279.
TEST(ItemTypes, DigitalInputsOfferTheEngineLatchesUnlessRestricted)
{
    std::vector<int> offering;
    // The loop also crosses the codes between the base types and the pointer variants, which must
    // offer nothing.
    for (int type = 0; type <= LastStoredItemType; ++type) {
        EXPECT_FALSE(ItemOffersEngineLatches(type, true)) << type;
        if (ItemOffersEngineLatches(type, false))
            offering.push_back(type);
    }
    const std::vector<int> expected = {16,  18,  19,  20,  21,  24,  25,  26,  27,  39,
                                       272, 274, 275, 276, 277, 280, 281, 282, 283, 295};
    EXPECT_EQ(offering, expected);
}

// Every field a type offers is found again by its name among the type's
// fields, so that a tag exported by name imports back; the PID input (77)
// among them.
TEST(ItemTypes, EveryOfferedFieldIsFoundByItsName)
{
    // Declared outside the loops so that it outlives the name pointers taken from it.
    TStringResource text;
    for (int type = FirstItemType(); type <= LastItemType(); ++type) {
        // Some types offer more fields under certain features: type 29 has only field 2 with
        // feature 0, but 2, 12 and 13 with feature 31.
        for (int feature : {0, 18, 20, 21, 22, 23, 24, 25, 26, 27, 31}) {
            TIndexBitSet fields;
            int defaultField = 0;
            ItemAllowedFields(type, feature, false, fields, defaultField);
            for (int field : Members(fields)) {
                const char* name = text.GetString(TagMemberKindStringId(field));
                // The look-up is limited to the type's own fields. Without that, a name carried by
                // two fields could give the lower one even when the type offers the other.
                EXPECT_EQ(TagMemberKindFromName(name, &fields), field)
                    << type << "/" << feature << " " << name;
            }
        }
    }
    TIndexBitSet pid;
    int defaultField = 0;
    ItemAllowedFields(itPidLoop, 0, false, pid, defaultField);
    EXPECT_EQ(TagMemberKindFromName("input (last scanned)", &pid), 77);
}

TEST(ItemTypes, NamesThatOccurTwiceGiveTheLowerField)
{
    // Every field is a candidate here, so no filter hides the second bearer of a name and the
    // look-up itself must settle on the lower one.
    TIndexBitSet all(TagMemberKindSetSize, 0);
    all.SetAll();
    struct Case {
        const char* Name;
        int Field;
    };
    const Case cases[] = {{"Period", 11}, {"Gain", 35}, {"Enable", 14}, {"offset", 47}};
    for (const Case& c : cases)
        EXPECT_EQ(TagMemberKindFromName(c.Name, &all), c.Field) << c.Name;
}

// Code 54 is accepted although it has no name, and 310, the first code past the last pointer
// variant, is refused.
TEST(ItemTypes, CheckedSetterTakesTypesAndPointerVariantsOnly)
{
    struct Case {
        int Code;
        bool Stored;
    };
    const Case cases[] = {{0, true},    {53, true},  {54, true},       {256, true},     {309, true},
                          {310, false}, {-1, false}, {INT_MAX, false}, {INT_MIN, false}};
    for (const Case& c : cases) {
        // 12 is not among the tested codes, so a refused call can be seen to have left the target
        // alone.
        int type = 12;
        // Success is -1 and refusal is 0, so the result must not be read as an error code where
        // zero means good.
        EXPECT_EQ(SetItemTypeChecked(type, c.Code), c.Stored ? -1 : 0) << c.Code;
        EXPECT_EQ(type, c.Stored ? c.Code : 12) << c.Code;
    }
}

// Every pointer variant answers exactly as its base type, for every field,
// element, bit, "_NX" mark and point feature.
TEST(ItemTypes, PointerVariantsFollowTheirBaseTypesRules)
{
    // The expected answers come from the base type, not from a table, so this test shows only that
    // both agree. The tables above fix what the answers are.
    for (int type = FirstItemType(); type <= LastItemType(); ++type) {
        const int pointer = type + PointerItemTypeOffset;
        SCOPED_TRACE(pointer);
        for (int field = 0; field < TagMemberKindSetSize; ++field) {
            // Counts through all eight combinations of the three marks, one binary digit each:
            // flags 5 is element and nx without bit.
            for (int flags = 0; flags < 8; ++flags) {
                const bool element = (flags & 1) != 0;
                const bool bit = (flags & 2) != 0;
                const bool nx = (flags & 4) != 0;
                EXPECT_EQ(ItemValueType(pointer, field, element, bit, nx),
                          ItemValueType(type, field, element, bit, nx))
                    << field << " flags " << flags;
            }
            const TItemAccess expected = ItemAccess(type, field);
            const TItemAccess access = ItemAccess(pointer, field);
            EXPECT_EQ(GrantsOf(access), GrantsOf(expected)) << field;
            EXPECT_EQ(access.Writable, expected.Writable) << field;
        }
        for (int feature : {0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31}) {
            for (bool restricted : {false, true}) {
                TIndexBitSet fields;
                TIndexBitSet expectedFields;
                // The two defaults start out different, so they cannot match if neither call
                // writes its result.
                int defaultField = -1;
                int expectedDefault = -2;
                ItemAllowedFields(pointer, feature, restricted, fields, defaultField);
                ItemAllowedFields(type, feature, restricted, expectedFields, expectedDefault);
                EXPECT_EQ(Members(fields), Members(expectedFields)) << feature;
                EXPECT_EQ(defaultField, expectedDefault) << feature;
            }
        }
        // The restricted case needs no comparison, because the latch test already expects false
        // there for base types and variants alike.
        EXPECT_EQ(ItemOffersEngineLatches(pointer, false), ItemOffersEngineLatches(type, false));
    }
}

// Names sit at 6200 plus the base type and short names at 6400 plus it: 53 and its variant 309
// both give 6253 and 6453. A code without a name gives -1, as 54 does.
TEST(ItemTypes, PointerVariantsShareTheirBaseTypesNames)
{
    struct Case {
        int Type;
        int NameId, ShortNameId;
    };
    const Case cases[] = {
        {0, 6200, 6400},   {1, 6201, 6401}, {53, 6253, 6453}, {257, 6201, 6401}, {309, 6253, 6453},
        {256, 6200, 6400}, {54, -1, -1},    {255, -1, -1},    {310, -1, -1},     {-1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemTypeNameId(c.Type), c.NameId) << c.Type;
        EXPECT_EQ(ItemTypeShortNameId(c.Type), c.ShortNameId) << c.Type;
    }
    // The temporary TStringResource lives until the comparison is finished, so the pointer it
    // returns is used in time.
    EXPECT_STREQ(TStringResource().GetString(ItemTypeNameId(257)), "Integer");
    EXPECT_STREQ(TStringResource().GetString(ItemTypeShortNameId(270)), "PID");
}

// A failed look-up gives 0, which is also the answer for "ITYPE_NULL", so callers cannot tell the
// two apart. "Integer" fails because it is the long name of type 1, whose short name is "I". The
// id 6446 in the last row is the short-name id of type 46.
TEST(ItemTypes, ShortNameLookUp)
{
    struct Case {
        const char* Name;
        int Type;
    };
    const Case cases[] = {
        {"I", 1},
        {"it64", 45},
        {"PID", 14},
        {"ITYPE_NULL", 0},
        {"Chart", 36},
        {"Integer", 0},
        {"", 0},
        {nullptr, 0},
        // Types without a short name never match, not even by the text a
        // missing string would show.
        {"NO STRING RESOURCE FOUND FOR ID 6446", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemTypeFromShortName(c.Name), c.Type) << (c.Name ? c.Name : "null");
}

// Being retired does not stop the other rules from answering: 62, 63, 64 and 74 still grant "on"
// for type 37, and 56 still has a string value there. None of the retired kinds is among the
// fields type 37 offers.
TEST(ItemTypes, RetiredFieldKinds)
{
    std::vector<int> retired;
    // Starts one below the valid range and ends one past it, so both outside neighbours must be
    // reported as not retired.
    for (int field = -1; field <= TagMemberKindSetSize; ++field) {
        if (IsRetiredFieldKind(field))
            retired.push_back(field);
    }
    EXPECT_EQ(retired, (std::vector<int>{56, 58, 59, 62, 63, 64, 74, 75}));
}

} // namespace
