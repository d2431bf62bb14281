/*
 * Exercises TValue, a value tagged with a type code that decides which getters, setters and copies
 * it accepts. Table rows bring a fresh value into a type, run one operation and compare the
 * result, the type afterwards and the message boxes shown. The recorder has to exist before the
 * operation runs, since the boxes are read back from it. Ownership is checked by letting values go
 * out of an inner scope and then reading counters or a log of array deletions declared outside it.
 * Some payloads are owned, some borrowed and some shared between copies, and much of the code pins
 * down which case applies.
 */
#include "foundation/text/Value.h"

#include "ArrayDeletions.h"
#include "KitTruth.h"
#include "foundation/text/VantikString.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::False;
using testing_support::True;

// The four captions name the operation that met a wrong type. TypeErrorBoxCaptionsByOperation ties
// them to the operation codes; the other tests use them to tell which operation raised a box.
const wchar_t* const GetCaption = L"TValue::Get..() ERROR";
const wchar_t* const SetCaption = L"TValue::Set..() ERROR";
const wchar_t* const CopyCaption = L"TValue::CopyFrom() ERROR";
const wchar_t* const ClearCaption = L"TValue::ClearData() ERROR";

// One expected type error box. Wanted and Actual are display names such as L"Math Rectangle", not
// type codes, because ExpectBoxes compares the finished text.
struct Box {
    const wchar_t* Caption;
    const wchar_t* Wanted;
    const wchar_t* Actual;
};

// The boxes recorded, in order, as the type error box shows them.
void ExpectBoxes(const MessageBoxRecorder& boxes, const std::vector<Box>& expected,
                 const std::string& context)
{
    // An empty expected list therefore asserts that no box was shown. The assertion also guards
    // the indexing below, but it leaves this helper alone: the calling test goes on after a
    // failure, which is why the context is printed.
    ASSERT_EQ(expected.size(), boxes.Calls().size()) << context;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TMessageBoxCall& call = boxes.Calls()[i];
        EXPECT_EQ(expected[i].Caption, call.Caption) << context;
        // Wanted "Integer" and Actual "Double" must give "Referenced Type = Integer", a newline
        // and "Actual Type = Double".
        EXPECT_EQ(std::wstring(L"Referenced Type = ") + expected[i].Wanted + L"\nActual Type = "
                      + expected[i].Actual,
                  call.Text)
            << context;
    }
}

// Sets the type code and nothing else, so a fresh value gets a type without a payload. The
// returned pointer refers to the caller's value and is there to chain the next call.
TValue* OfType(TValue& value, int type)
{
    value.SetTypeCode(type);
    return &value;
}

// Counts how often objects of a test class are destroyed.
class Deletions {
  public:
    int Count = 0;
};

// Counts deletions made through a TVantikString pointer, which works because the base destructor
// is virtual. Log is a reference, so the Deletions object must be declared before the string and
// before a value that owns it.
class CountedString : public TVantikString {
  public:
    CountedString(const char* text, Deletions& deletions) : TVantikString(text), Log(deletions) {}
    ~CountedString() override { ++Log.Count; }

  private:
    Deletions& Log;
};

// Stands in as the payload of both points and rectangles. Equality is identity, so two separate
// objects are never equal; the Deletions object must outlive it, as with CountedString.
class CountedObject : public Object {
  public:
    explicit CountedObject(Deletions& deletions) : Log(deletions) {}
    ~CountedObject() override { ++Log.Count; }
    int IsA() const override { return 0; }
    const char* NameOf() const override { return "CountedObject"; }
    bool IsEqual(const Object& other) const override { return this == &other; }

  private:
    Deletions& Log;
};

//
// Getters
//

TEST(ValueTest, NumericGettersConvertTheNumericTypesAndRefuseTheOthers)
{
    enum Getter { Integer, Float, Double };
    struct Case {
        const char* Name;
        std::function<void(TValue&)> Make;
        Getter Get;
        // A double holds any int or float exactly, so one column serves all three getters and can
        // be compared without a tolerance.
        double Result;
        const wchar_t* Wanted; // null: no box
        const wchar_t* Actual;
    };
    // The factories capture their arguments by value because the returned lambda runs later, after
    // the factory's parameters are gone.
    const auto integer = [](int n) { return [n](TValue& v) { v.SetInteger(n); }; };
    const auto typed = [](int n, int type) {
        return [n, type](TValue& v) {
            // The number goes in first: SetInteger leaves the type at vtInteger, so the opposite
            // order would lose the wanted type code.
            v.SetInteger(n);
            v.SetTypeCode(type);
        };
    };
    const auto floating = [](float x) { return [x](TValue& v) { v.SetFloat(x); }; };
    const auto dbl = [](TValue& v) { v.SetDouble(2.5); };
    // Floats are cut toward zero for the integer getter: -2.7f gives -2, not -3. 3e9f is above the
    // largest int, 2147483647, and must give INT_MIN. A double is not narrowed at all: reading 2.5
    // as Integer or Float answers 0 and shows a box.
    const Case cases[] = {
        {"integer", integer(7), Integer, 7, nullptr, nullptr},
        {"integer", integer(7), Float, 7, nullptr, nullptr},
        {"integer", integer(-7), Double, -7, nullptr, nullptr},
        {"discrete", typed(3, vtDiscrete), Integer, 3, nullptr, nullptr},
        {"discrete", typed(3, vtDiscrete), Float, 3, nullptr, nullptr},
        {"discrete no toggle", typed(4, vtDiscreteNoToggle), Integer, 4, nullptr, nullptr},
        {"discrete no toggle", typed(4, vtDiscreteNoToggle), Double, 4, nullptr, nullptr},
        {"float", floating(-2.7f), Integer, -2, nullptr, nullptr},
        {"float", floating(2.7f), Integer, 2, nullptr, nullptr},
        {"float", floating(3e9f), Integer, INT_MIN, nullptr, nullptr},
        {"float", floating(-2.7f), Float, -2.7f, nullptr, nullptr},
        {"float", floating(-2.7f), Double, double(-2.7f), nullptr, nullptr},
        {"double", dbl, Double, 2.5, nullptr, nullptr},
        {"double", dbl, Integer, 0, L"Integer", L"Double"},
        {"double", dbl, Float, 0, L"Float", L"Double"},
        {"null", [](TValue&) {}, Integer, 0, L"Integer", L"null"},
        {"mouse state", [](TValue& v) { v.SetMouseState(1); }, Double, 0, L"Double",
         L"Mouse State"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row keeps boxes from adding up across rows. Being declared
        // before the value, it is still in place when the value is destroyed.
        MessageBoxRecorder boxes;
        TValue value;
        c.Make(value);
        // clang-format off
        const double result = c.Get == Integer ? value.GetInteger()
                              : c.Get == Float ? value.GetFloat()
                                               : value.GetDouble();
        // clang-format on
        EXPECT_EQ(c.Result, result) << c.Name << " getter " << c.Get;
        // Stays empty for rows without a Wanted name, which makes ExpectBoxes check that no box
        // appeared.
        std::vector<Box> expected;
        if (c.Wanted != nullptr)
            expected.push_back({GetCaption, c.Wanted, c.Actual});
        ExpectBoxes(boxes, expected, c.Name);
    }
}

TEST(ValueTest, PointerAndStateGettersAnswerTheirDefaultOnAMismatch)
{
    struct Case {
        const char* Name;
        int Type;
        // The defaults differ in type, so each row tests its own: a null pointer for strings,
        // tables, points and rectangles, and -1 for the mouse and event states.
        std::function<bool(const TValue&)> ReturnsDefault;
        const wchar_t* Wanted;
        const wchar_t* Actual;
    };
    const Case cases[] = {
        {"string of integer", vtInteger, [](const TValue& v) { return v.GetString() == nullptr; },
         L"String", L"Integer"},
        {"integer table of float table", vtFloatTable,
         [](const TValue& v) { return v.GetIntegerTable() == nullptr; }, L"Integer Table",
         L"Float Table"},
        {"float table of integer table", vtIntegerTable,
         [](const TValue& v) { return v.GetFloatTable() == nullptr; }, L"Float Table",
         L"Integer Table"},
        {"string table of string", vtString,
         [](const TValue& v) { return v.GetStringTable() == nullptr; }, L"String Table", L"String"},
        {"point of rectangle", vtMathRect,
         [](const TValue& v) { return v.GetPoint<CountedObject>() == nullptr; }, L"Point",
         L"Math Rectangle"},
        {"rectangle of point", vtPoint,
         [](const TValue& v) { return v.GetMathRect<CountedObject>() == nullptr; },
         L"Math Rectangle", L"Point"},
        {"mouse state of event state", vtEventState,
         [](const TValue& v) { return v.GetMouseState() == -1; }, L"Mouse State", L"Event State"},
        {"event state of mouse state", vtMouseState,
         [](const TValue& v) { return v.GetEventState() == -1; }, L"Event State", L"Mouse State"},
        {"unicode of string", vtString,
         [](const TValue& v) { return v.GetUnicodeString() == nullptr; }, L"Unicode String",
         L"String"},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        TValue value;
        // The values have a type code but no payload, so the default alone does not prove a
        // refusal; the box checked next does.
        EXPECT_TRUE(c.ReturnsDefault(*OfType(value, c.Type))) << c.Name;
        ExpectBoxes(boxes, {{GetCaption, c.Wanted, c.Actual}}, c.Name);
    }
}

TEST(ValueTest, GetStringOfANullValueIsNullWithoutABox)
{
    // A null value is treated more gently here than by GetInteger, which shows a box for it in the
    // numeric table above.
    const TValue value;
    EXPECT_EQ(nullptr, value.GetString());
}

TEST(ValueTest, StateGettersAnswerTheirState)
{
    TValue mouse;
    TValue event;
    ASSERT_EQ(True, mouse.SetMouseState(3));
    ASSERT_EQ(True, event.SetEventState(4));
    EXPECT_EQ(3, mouse.GetMouseState());
    EXPECT_EQ(4, event.GetEventState());
}

TEST(ValueTest, ConstructorsSetTypeAndPayload)
{
    // Declared before the values because the string value keeps this very address and does not
    // copy the text.
    TVantikString text("abc");
    const TValue null;
    const TValue integer(12);
    const TValue floating(1.5f);
    const TValue string(&text);
    EXPECT_EQ(vtNull, null.GetType());
    EXPECT_EQ(vtInteger, integer.GetType());
    EXPECT_EQ(12, integer.GetInteger());
    EXPECT_EQ(vtFloat, floating.GetType());
    EXPECT_EQ(1.5f, floating.GetFloat());
    EXPECT_EQ(vtString, string.GetType());
    EXPECT_EQ(&text, string.GetString());
}

//
// Setters
//

TEST(ValueTest, SettersAcceptNullTheirOwnTypeAndTheNamedFormerTypes)
{
    struct Case {
        const char* Name;
        int Before;
        std::function<int(TValue&)> Set;
        // Equals Before in the refused rows: a refused setter must leave the type alone.
        int After;
        const wchar_t* Wanted; // null: accepted
        const wchar_t* Actual;
    };
    const auto setInteger = [](TValue& v) { return v.SetInteger(5); };
    const auto setFloat = [](TValue& v) { return v.SetFloat(5.0f); };
    // Which former types a setter takes over is not symmetric. SetInteger accepts discrete,
    // discrete without toggle, PID and null; SetFloat accepts PID but refuses discrete and
    // integer; SetDouble refuses even PID and float. An accepted set replaces the type, so a
    // discrete value becomes a plain integer. Most pointer setters are handed null so that the
    // rows need no blocks.
    const Case cases[] = {
        {"integer on discrete", vtDiscrete, setInteger, vtInteger, nullptr, nullptr},
        {"integer on discrete no toggle", vtDiscreteNoToggle, setInteger, vtInteger, nullptr,
         nullptr},
        {"integer on pid", vtPid, setInteger, vtInteger, nullptr, nullptr},
        {"integer on null", vtNull, setInteger, vtInteger, nullptr, nullptr},
        {"integer on float", vtFloat, setInteger, vtFloat, L"Integer", L"Float"},
        {"integer on double", vtDouble, setInteger, vtDouble, L"Integer", L"Double"},
        {"float on pid", vtPid, setFloat, vtFloat, nullptr, nullptr},
        {"float on float", vtFloat, setFloat, vtFloat, nullptr, nullptr},
        {"float on integer", vtInteger, setFloat, vtInteger, L"Float", L"Integer"},
        {"float on discrete", vtDiscrete, setFloat, vtDiscrete, L"Float", L"Discrete"},
        {"double on null", vtNull, [](TValue& v) { return v.SetDouble(1.0); }, vtDouble, nullptr,
         nullptr},
        {"double on float", vtFloat, [](TValue& v) { return v.SetDouble(1.0); }, vtFloat, L"Double",
         L"Float"},
        {"double on pid", vtPid, [](TValue& v) { return v.SetDouble(1.0); }, vtPid, L"Double",
         L"PID"},
        {"string on integer", vtInteger, [](TValue& v) { return v.SetString(nullptr, false); },
         vtInteger, L"String", L"Integer"},
        {"string table on string", vtString,
         [](TValue& v) { return v.SetStringTable(nullptr, 0, false); }, vtString, L"String Table",
         L"String"},
        {"integer table on float table", vtFloatTable,
         [](TValue& v) { return v.SetIntegerTable(nullptr); }, vtFloatTable, L"Integer Table",
         L"Float Table"},
        {"float table on integer table", vtIntegerTable,
         [](TValue& v) { return v.SetFloatTable(nullptr, false); }, vtIntegerTable, L"Float Table",
         L"Integer Table"},
        {"point on rectangle", vtMathRect,
         [](TValue& v) { return v.SetPoint<CountedObject>(nullptr); }, vtMathRect, L"Point",
         L"Math Rectangle"},
        {"rectangle on rectangle", vtMathRect,
         [](TValue& v) { return v.SetMathRect<CountedObject>(nullptr); }, vtMathRect, nullptr,
         nullptr},
        {"mouse state on event state", vtEventState, [](TValue& v) { return v.SetMouseState(1); },
         vtEventState, L"Mouse State", L"Event State"},
        {"event state on event state", vtEventState, [](TValue& v) { return v.SetEventState(1); },
         vtEventState, nullptr, nullptr},
        {"unicode on string", vtString, [](TValue& v) { return v.SetUnicodeString(L"x"); },
         vtString, L"Unicode String", L"String"},
        {"null on pid", vtPid, [](TValue& v) { return v.SetNull(); }, vtNull, nullptr, nullptr},
        {"null on unicode", vtUnicodeString, [](TValue& v) { return v.SetNull(); }, vtNull, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        TValue value;
        // The return value tells the caller about a refusal as well as the box does: True goes
        // with no box, False with one.
        EXPECT_EQ(c.Wanted == nullptr ? True : False, c.Set(*OfType(value, c.Before))) << c.Name;
        EXPECT_EQ(c.After, value.GetType()) << c.Name;
        std::vector<Box> expected;
        if (c.Wanted != nullptr)
            expected.push_back({SetCaption, c.Wanted, c.Actual});
        ExpectBoxes(boxes, expected, c.Name);
    }
}

TEST(ValueTest, RefusedSetIntegerLeavesTheFloat)
{
    MessageBoxRecorder boxes;
    TValue value(1.25f);
    EXPECT_EQ(False, value.SetInteger(5));
    // The float must survive the refused call; a check made after writing the payload would leave
    // the bits of the integer 5 here.
    EXPECT_EQ(1.25f, value.GetFloat());
    ExpectBoxes(boxes, {{SetCaption, L"Integer", L"Float"}}, "");
}

TEST(ValueTest, SetIntegerTableCopiesCountElementsIntoAZeroedBlock)
{
    TIntegerTable source{};
    source.Lead = 7;
    source.Count = 3;
    // Fills five elements although Count is 3. The held block must read 10, 11, 12, 0, 0, which
    // shows that the copy stops at Count and that the rest is zeroed rather than left as it was.
    for (int i = 0; i < 5; ++i)
        source.Elements[i] = 10 + i;
    TValue value;
    EXPECT_EQ(True, value.SetIntegerTable(&source));
    const TIntegerTable* held = value.GetIntegerTable();
    ASSERT_NE(nullptr, held);
    EXPECT_NE(&source, held);
    EXPECT_EQ(7, held->Lead);
    EXPECT_EQ(3, held->Count);
    const std::vector<int> elements(held->Elements, held->Elements + 5);
    EXPECT_EQ((std::vector<int>{10, 11, 12, 0, 0}), elements);
}

// Unlike a refusal for a wrong type, a bad count shows up in the return value while the value has
// already become an integer table without a block. After False a caller cannot assume that the
// value is unchanged.
TEST(ValueTest, SetIntegerTableRefusesAnOutOfRangeCountSilentlyButTakesTheType)
{
    for (int count : {-1, ValueTableCapacity + 1}) {
        TIntegerTable source{};
        source.Count = count;
        TValue value;
        EXPECT_EQ(False, value.SetIntegerTable(&source)) << count;
        EXPECT_EQ(vtIntegerTable, value.GetType()) << count;
        EXPECT_EQ(nullptr, value.GetIntegerTable()) << count;
    }
}

TEST(ValueTest, SetIntegerTableAcceptsTheFullCapacity)
{
    auto source = std::make_unique<TIntegerTable>();
    // Count may equal the capacity, which makes ValueTableCapacity - 1 the last valid index; one
    // more is refused in the test above.
    source->Count = ValueTableCapacity;
    source->Elements[ValueTableCapacity - 1] = 99;
    TValue value;
    EXPECT_EQ(True, value.SetIntegerTable(source.get()));
    EXPECT_EQ(99, value.GetIntegerTable()->Elements[ValueTableCapacity - 1]);
}

TEST(ValueTest, SetIntegerTableOfNullOnlySetsTheType)
{
    TValue value;
    // Null counts as success, so True does not promise that GetIntegerTable returns a block.
    EXPECT_EQ(True, value.SetIntegerTable(nullptr));
    EXPECT_EQ(vtIntegerTable, value.GetType());
    EXPECT_EQ(nullptr, value.GetIntegerTable());
}

TEST(ValueTest, SetIntegerTableFromItsOwnBlockKeepsTheElements)
{
    TIntegerTable source{};
    source.Count = 2;
    source.Elements[1] = 42;
    TValue value;
    value.SetIntegerTable(&source);
    // The source is the block the value already holds. It has to be copied before it is released,
    // otherwise the 42 would be read from freed memory.
    EXPECT_EQ(True, value.SetIntegerTable(value.GetIntegerTable()));
    EXPECT_EQ(42, value.GetIntegerTable()->Elements[1]);
}

TEST(ValueTest, SetIntegerTableDataHoldsTheGivenBlock)
{
    auto* block = new TIntegerTable();
    TValue value;
    // Holds the block it is given, where SetIntegerTable makes a copy. The test does not delete
    // the block, since the value has taken it over.
    EXPECT_EQ(True, value.SetIntegerTableData(block));
    EXPECT_EQ(block, value.GetIntegerTable());
}

TEST(ValueTest, SetFloatTableCopiesTheWholeBlockOrHoldsIt)
{
    auto source = std::make_unique<TFloatTable>();
    source->Count = 1;
    source->Elements[0] = 1.5f;
    // Lies beyond Count, which is 1, and must still arrive: the float table is copied as a whole
    // block, whereas the integer table is copied up to Count.
    source->Elements[5] = 9.5f;
    TValue copied;
    EXPECT_EQ(True, copied.SetFloatTable(source.get(), true));
    ASSERT_NE(source.get(), copied.GetFloatTable());
    EXPECT_EQ(0, std::memcmp(source.get(), copied.GetFloatTable(), sizeof(TFloatTable)));

    TValue held;
    // With the flag false the value keeps the pointer itself. release() gives up the unique_ptr's
    // claim first, so that the block does not have two owners.
    EXPECT_EQ(True, held.SetFloatTable(source.release(), false));
    EXPECT_EQ(9.5f, held.GetFloatTable()->Elements[5]);
}

TEST(ValueTest, StringOwnershipFollowsTheFlag)
{
    Deletions deleted;
    // Lives outside the inner scope and on the stack, so a value that wrongly deleted it would
    // raise the count to 2 before the check. Its own regular destruction comes after the check.
    CountedString kept("b", deleted);
    {
        TValue owner;
        owner.SetString(new CountedString("a", deleted), true);
        TValue borrower;
        borrower.SetString(&kept, false);
        EXPECT_EQ(&kept, borrower.GetString());
        // The constructor taking a string borrows it, as SetString does with false.
        const TValue constructed(static_cast<TVantikString*>(&kept));
    }
    EXPECT_EQ(1, deleted.Count);
}

TEST(ValueTest, SetStringDeletesTheOwnedStringHeldBefore)
{
    Deletions deleted;
    CountedString second("b", deleted);
    TValue value;
    value.SetString(new CountedString("a", deleted), true);
    value.SetString(&second, false);
    EXPECT_EQ(1, deleted.Count);
    // Setting the same borrowed string again must delete nothing: the count went to 1 when "a" was
    // replaced and stays there.
    value.SetString(&second, false);
    EXPECT_EQ(1, deleted.Count);
}

TEST(ValueTest, SetUnicodeStringHoldsACopy)
{
    wchar_t text[] = L"abc";
    TValue value;
    EXPECT_EQ(True, value.SetUnicodeString(text));
    // Changes the caller's buffer after the call; the value must still read "abc", so the buffer
    // may be reused or freed at once.
    text[0] = L'x';
    EXPECT_STREQ(L"abc", value.GetUnicodeString());
    EXPECT_EQ(True, value.SetUnicodeString(L"de"));
    EXPECT_STREQ(L"de", value.GetUnicodeString());
}

TEST(ValueTest, SetStringTableHoldsTheTableAndItsCount)
{
    // The texts are literals, so the table must be passed with the ownership flag false; freeing
    // them would be undefined.
    char* texts[] = {const_cast<char*>("one"), const_cast<char*>("two")};
    TValue value;
    EXPECT_EQ(True, value.SetStringTable(texts, 2, false));
    EXPECT_EQ(texts, value.GetStringTable());
    EXPECT_EQ(2, value.GetCount());
    value.SetCount(1);
    EXPECT_EQ(1, value.GetCount());
}

TEST(ValueTest, SetTypeCodeStoresAnyCodeUnchecked)
{
    TValue value;
    // 18 and -5 are stored like the named codes, and the call returns the code it was given.
    // vtNull comes last because the check after the loop reads the final type.
    for (int code : {int{vtPid}, 18, -5, int{vtNull}})
        EXPECT_EQ(code, value.SetTypeCode(code));
    EXPECT_EQ(vtNull, value.GetType());
}

//
// Clearing and destruction
//

TEST(ValueTest, PointsAndRectanglesAreDeletedByClearDataOnly)
{
    // ClearData deletes a point or rectangle, but the destructor does not. The count goes to 1
    // with rect, to 2 with point, and stays 2 when both leave the scope. The second block repeats
    // this with a stack object that is still set when its value ends. Code that puts a heap object
    // into a value therefore has to clear the value or delete the object itself.
    Deletions deleted;
    {
        TValue point;
        TValue rect;
        CountedObject* shown = new CountedObject(deleted);
        point.SetPoint(shown);
        EXPECT_EQ(shown, point.GetPoint<CountedObject>());
        rect.SetMathRect(new CountedObject(deleted));
        rect.ClearData();
        EXPECT_EQ(1, deleted.Count);
        EXPECT_EQ(vtMathRect, rect.GetType());
        point.ClearData();
        EXPECT_EQ(2, deleted.Count);
    }
    CountedObject kept(deleted);
    {
        TValue point;
        point.SetPoint(&kept);
    }
    EXPECT_EQ(2, deleted.Count);
}

TEST(ValueTest, ClearDataKeepsTheTypeAndZeroesPayloadAndCount)
{
    char* texts[] = {const_cast<char*>("one")};
    TValue value;
    value.SetStringTable(texts, 1, false);
    value.ClearData();
    // Clearing keeps the type, unlike SetNull, which ends at vtNull. The getter of that type then
    // returns null instead of reporting a mismatch.
    EXPECT_EQ(vtStringTable, value.GetType());
    EXPECT_EQ(nullptr, value.GetStringTable());
    EXPECT_EQ(0, value.GetCount());
}

TEST(ValueTest, ClearDataOfAnOwnedStringDeletesIt)
{
    Deletions deleted;
    TValue value;
    value.SetString(new CountedString("a", deleted), true);
    value.ClearData();
    EXPECT_EQ(1, deleted.Count);
    EXPECT_EQ(nullptr, value.GetString());
}

// An owned String Table is freed as it was handed over: the array and each
// text it was given once, whatever count the caller sets afterwards; texts
// past those given are never touched.
TEST(ValueTest, OwnedStringTableFreesTheTextsItWasGiven)
{
    constexpr int Given = 3;
    for (const bool clear : {true, false}) {
        // The counts lie below, at and above the three texts handed over. Freeing by the current
        // count would miss texts at 0 and 1, and would reach the two texts that were not given at
        // 5.
        for (const int laterCount : {0, 1, Given, 5}) {
            SCOPED_TRACE(std::string(clear ? "ClearData" : "destructor") + ", count "
                         + std::to_string(laterCount));
            char** table = new char*[5];
            for (int i = 0; i < 5; ++i)
                table[i] = new char[2]{static_cast<char>('a' + i), '\0'};
            ArrayDeletionLog log({table, table[0], table[1], table[2], table[3], table[4]});
            // The text pointers are saved here because the array itself is gone when the checks
            // run; reading table[i] then would touch freed memory.
            char* texts[5];
            std::copy_n(table, 5, texts);
            {
                TValue value;
                value.SetStringTable(table, Given, true);
                // Must come after SetStringTable, which sets the count to the number of texts
                // given.
                value.SetCount(laterCount);
                if (clear)
                    value.ClearData();
            }
            EXPECT_EQ(1, log.Deletions(table));
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(i < Given ? 1 : 0, log.Deletions(texts[i])) << "text " << i;
        }
    }
}

// An owned String Table is freed once when another table takes its place,
// and kept while the value holds it again through a copy of itself.
TEST(ValueTest, OwnedStringTableIsFreedOnceWhenReplaced)
{
    char* other[] = {const_cast<char*>("x")};
    struct Case {
        const char* name;
        std::function<void(TValue&)> change;
        // 1 where another table takes the place of the owned one, 0 where the same table comes
        // back. The total after the value's end must be 1 in both situations.
        int deletionsBeforeTheEnd;
    };
    const Case cases[] = {
        {"set another", [&](TValue& v) { v.SetStringTable(other, 1, false); }, 1},
        {"copy another",
         [&](TValue& v) {
             // Ends before the deletions are checked. It borrows the table, so v may go on
             // pointing to other afterwards.
             TValue borrowed;
             borrowed.SetStringTable(other, 1, false);
             v.CopyFrom(&borrowed);
         },
         1},
        {"copy of itself",
         [](TValue& v) {
             // The copy shares the table without owning it. Copying it back must recognise the
             // value's own table; freeing it first would leave v with a dangling pointer and a
             // second deletion at the end.
             const TValue copy(v);
             v.CopyFrom(&copy);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char** table = new char*[1];
        table[0] = new char[2]{'a', '\0'};
        ArrayDeletionLog log({table, table[0]});
        char* text = table[0];
        {
            TValue value;
            value.SetStringTable(table, 1, true);
            c.change(value);
            EXPECT_EQ(c.deletionsBeforeTheEnd, log.Deletions(table));
            EXPECT_EQ(c.deletionsBeforeTheEnd, log.Deletions(text));
        }
        EXPECT_EQ(1, log.Deletions(table));
        EXPECT_EQ(1, log.Deletions(text));
    }
}

// What a value frees follows what it was handed, not a type code set later:
// an owned string is deleted as a string, and a number is never taken for a
// text or a point to free.
TEST(ValueTest, TypeCodeSetLaterDoesNotChangeWhatIsFreed)
{
    Deletions deleted;
    {
        TValue owner;
        owner.SetString(new CountedString("a", deleted), true);
        // Relabels the owned string as an integer table. The count of 1 afterwards shows that its
        // real destructor ran and that it was not freed as a plain block.
        owner.SetTypeCode(vtIntegerTable);
    }
    EXPECT_EQ(1, deleted.Count);
    for (const int type : {int{vtUnicodeString}, int{vtIntegerTable}, int{vtStringTable},
                           int{vtString}, int{vtPoint}, int{vtMathRect}}) {
        SCOPED_TRACE(type);
        // The payload is the number 5. If the type code alone decided what to free, 5 would be
        // taken for an address. Both ways of freeing are run, ClearData and the destructor, and
        // the check is that they get through without a crash.
        TValue cleared(5);
        cleared.SetTypeCode(type);
        cleared.ClearData();
        TValue destroyed(5);
        destroyed.SetTypeCode(type);
    }
}

TEST(ValueTest, ClearDataOfPidAndIoTypesShowsTheBox)
{
    struct Case {
        int Type;
        const wchar_t* Actual;
    };
    for (const Case& c :
         {Case{vtPid, L"PID"}, Case{vtIoPoint, L"I/O Point"}, Case{vtIoUnit, L"I/O Unit"}}) {
        MessageBoxRecorder boxes;
        TValue value;
        // These types cannot be cleared: the box names "null" as the wanted type, and the type
        // code stays as it was.
        OfType(value, c.Type)->ClearData();
        EXPECT_EQ(c.Type, value.GetType());
        ExpectBoxes(boxes, {{ClearCaption, L"null", c.Actual}}, std::to_string(c.Type));
    }
}

//
// Copying
//

TEST(ValueTest, CopyFromFollowsTheCopyMatrix)
{
    struct Case {
        int Source;
        int Target;
        int After;             // the target's type after the copy
        const wchar_t* Wanted; // null: no box
        const wchar_t* Actual;
    };
    // Integer and the two discrete types replace each other, and the target takes the source's
    // code; in their mismatch boxes all three are called "Integer". PID, the I/O types and unknown
    // codes cannot be copied, not even into a null target, and are reported as "null". An unset
    // source behaves like null. The last row shows no box although the type stays 18, because the
    // box is left out for an actual type outside the codes.
    const Case cases[] = {
        {vtNull, vtNull, vtNull, nullptr, nullptr},
        {vtNull, vtInteger, vtInteger, L"null", L"Integer"},
        {vtInteger, vtNull, vtInteger, nullptr, nullptr},
        {vtInteger, vtDiscrete, vtInteger, nullptr, nullptr},
        {vtInteger, vtDiscreteNoToggle, vtInteger, nullptr, nullptr},
        {vtDiscrete, vtInteger, vtDiscrete, nullptr, nullptr},
        {vtDiscreteNoToggle, vtDiscrete, vtDiscreteNoToggle, nullptr, nullptr},
        {vtInteger, vtFloat, vtFloat, L"Integer", L"Float"},
        {vtDiscrete, vtDouble, vtDouble, L"Integer", L"Double"},
        {vtDiscreteNoToggle, vtString, vtString, L"Integer", L"String"},
        {vtFloat, vtFloat, vtFloat, nullptr, nullptr},
        {vtFloat, vtInteger, vtInteger, L"Float", L"Integer"},
        {vtDouble, vtNull, vtDouble, nullptr, nullptr},
        {vtDouble, vtFloat, vtFloat, L"Double", L"Float"},
        {vtPoint, vtPoint, vtPoint, nullptr, nullptr},
        {vtPoint, vtMathRect, vtMathRect, L"Point", L"Math Rectangle"},
        {vtMathRect, vtNull, vtMathRect, nullptr, nullptr},
        {vtMouseState, vtEventState, vtEventState, L"Mouse State", L"Event State"},
        {vtEventState, vtEventState, vtEventState, nullptr, nullptr},
        {vtString, vtString, vtString, nullptr, nullptr},
        {vtString, vtUnicodeString, vtUnicodeString, L"String", L"Unicode String"},
        {vtIntegerTable, vtNull, vtIntegerTable, nullptr, nullptr},
        {vtIntegerTable, vtFloatTable, vtFloatTable, L"Integer Table", L"Float Table"},
        {vtFloatTable, vtFloatTable, vtFloatTable, nullptr, nullptr},
        {vtStringTable, vtNull, vtStringTable, nullptr, nullptr},
        {vtStringTable, vtString, vtString, L"String Table", L"String"},
        {vtUnicodeString, vtUnicodeString, vtUnicodeString, nullptr, nullptr},
        {vtUnicodeString, vtNull, vtUnicodeString, nullptr, nullptr},
        {vtPid, vtNull, vtNull, L"null", L"null"},
        {vtPid, vtPid, vtPid, L"null", L"PID"},
        {vtIoPoint, vtNull, vtNull, L"null", L"null"},
        {vtIoUnit, vtInteger, vtInteger, L"null", L"Integer"},
        {18, vtNull, vtNull, L"null", L"null"},
        {vtNone, vtNull, vtNull, nullptr, nullptr},
        {vtNone, vtInteger, vtInteger, L"null", L"Integer"},
        {vtInteger, 18, 18, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.Source) + " into " + std::to_string(c.Target);
        MessageBoxRecorder boxes;
        TValue source;
        // The count is set to 3 on the source and expected on the target in all rows, refused ones
        // included: a refusal protects type and payload, not the count.
        OfType(source, c.Source)->SetCount(3);
        TValue target;
        OfType(target, c.Target)->CopyFrom(&source);
        EXPECT_EQ(c.After, target.GetType()) << name;
        EXPECT_EQ(3, target.GetCount()) << name;
        std::vector<Box> expected;
        if (c.Wanted != nullptr)
            expected.push_back({CopyCaption, c.Wanted, c.Actual});
        ExpectBoxes(boxes, expected, name);
    }
}

TEST(ValueTest, CopyFromMakesAnUnsetSourceNull)
{
    TValue source;
    source.SetTypeCode(vtNone);
    TValue target;
    target.CopyFrom(&source);
    // The copy writes to its source as well: an unset type code is turned into vtNull there, so
    // the source is not merely read.
    EXPECT_EQ(vtNull, source.GetType());
}

TEST(ValueTest, CopyFromANullSourceChangesNothing)
{
    TValue target(4);
    target.SetCount(2);
    // Returns before anything is taken over, so even the count stays 2, unlike in a refused copy.
    target.CopyFrom(nullptr);
    EXPECT_EQ(4, target.GetInteger());
    EXPECT_EQ(2, target.GetCount());
}

TEST(ValueTest, RefusedCopyLeavesThePayload)
{
    MessageBoxRecorder boxes;
    const TValue source;
    TValue target(9);
    target.CopyFrom(&source);
    EXPECT_EQ(9, target.GetInteger());
    ExpectBoxes(boxes, {{CopyCaption, L"null", L"Integer"}}, "");
}

TEST(ValueTest, CopiesOfNumbersAndStatesCarryThePayload)
{
    TValue dbl;
    // Far beyond the range of a float, so the value can compare equal only if the full double
    // payload is carried over.
    dbl.SetDouble(-1234.5678e100);
    TValue discrete(17);
    discrete.SetTypeCode(vtDiscrete);
    TValue mouse;
    mouse.SetMouseState(2);

    const TValue dblCopy(dbl);
    const TValue discreteCopy(discrete);
    const TValue mouseCopy(mouse);
    EXPECT_EQ(-1234.5678e100, dblCopy.GetDouble());
    EXPECT_EQ(vtDiscrete, discreteCopy.GetType());
    EXPECT_EQ(17, discreteCopy.GetInteger());
    EXPECT_EQ(2, mouseCopy.GetMouseState());
}

TEST(ValueTest, CopyOfAStringIsAnIndependentClone)
{
    TVantikString text("abc");
    const TValue source(&text);
    TValue copy;
    copy.CopyFrom(&source);
    ASSERT_NE(nullptr, copy.GetString());
    EXPECT_NE(&text, copy.GetString());
    // Changing the original after the copy must not show: the copy still reads "abc" because it
    // has a string of its own.
    text.Assign("xyz", 0);
    EXPECT_STREQ("abc", copy.GetString()->GetText());
}

TEST(ValueTest, CopyIntoAnOwningStringValueReplacesItsString)
{
    Deletions deleted;
    TVantikString text("new");
    const TValue source(&text);
    TValue target;
    target.SetString(new CountedString("old", deleted), true);
    target.CopyFrom(&source);
    // The old owned string is deleted once when the clone takes its place.
    EXPECT_EQ(1, deleted.Count);
    EXPECT_STREQ("new", target.GetString()->GetText());
}

TEST(ValueTest, CopyOfATableIsANewBlock)
{
    TIntegerTable block{};
    block.Lead = 3;
    block.Count = 2;
    block.Elements[1] = 8;
    TValue source;
    source.SetIntegerTable(&block);
    const TValue copy(source);
    ASSERT_NE(nullptr, copy.GetIntegerTable());
    EXPECT_NE(source.GetIntegerTable(), copy.GetIntegerTable());
    EXPECT_EQ(0,
              std::memcmp(source.GetIntegerTable(), copy.GetIntegerTable(), sizeof(TIntegerTable)));
}

TEST(ValueTest, CopyOfATableValueWithoutABlockGetsAnEmptyBlock)
{
    TValue source;
    // The source has the type but no block. The copy gets a zeroed block instead of a null
    // pointer, so a copy can differ from its source in this respect.
    source.SetTypeCode(vtFloatTable);
    const TValue copy(source);
    ASSERT_NE(nullptr, copy.GetFloatTable());
    EXPECT_EQ(0, copy.GetFloatTable()->Lead);
    EXPECT_EQ(0, copy.GetFloatTable()->Count);
}

TEST(ValueTest, CopyOfAStringTableSharesItWithoutOwningIt)
{
    char** table = new char*[1];
    table[0] = new char[2]{"a"};
    TValue source;
    // The source owns the table. If the inner copy owned it too, the end of its scope would free
    // it and the read of "a" below would touch freed memory. A copy must therefore not be used
    // after its source has freed the table.
    source.SetStringTable(table, 1, true);
    {
        const TValue copy(source);
        EXPECT_EQ(table, copy.GetStringTable());
        EXPECT_EQ(1, copy.GetCount());
    }
    EXPECT_STREQ("a", source.GetStringTable()[0]);
}

TEST(ValueTest, CopyOfAUnicodeStringIsANewText)
{
    TValue source;
    source.SetUnicodeString(L"wide");
    const TValue copy(source);
    EXPECT_NE(source.GetUnicodeString(), copy.GetUnicodeString());
    EXPECT_STREQ(L"wide", copy.GetUnicodeString());
}

TEST(ValueTest, CopyOfAPointSharesIt)
{
    Deletions deleted;
    // On the stack and held by two values, which is fine because their destructors leave points
    // alone. Calling ClearData on the source would delete an object it must not delete and that
    // the copy still points to.
    CountedObject point(deleted);
    TValue source;
    source.SetPoint(&point);
    const TValue copy(source);
    EXPECT_EQ(&point, copy.GetPoint<CountedObject>());
}

TEST(ValueTest, CopyConstructingAPidValueShowsTheCopyBox)
{
    MessageBoxRecorder boxes;
    TValue pid;
    pid.SetTypeCode(vtPid);
    const TValue copy(pid);
    // The copy constructor takes over the type before copying, as the "PID" in the box shows.
    // CopyFrom into a null target leaves the target null and names "null" instead.
    EXPECT_EQ(vtPid, copy.GetType());
    ExpectBoxes(boxes, {{CopyCaption, L"null", L"PID"}}, "");
}

//
// The type error box
//

TEST(ValueTest, TypeErrorBoxCaptionsByOperation)
{
    struct Case {
        int Operation;
        const wchar_t* Caption;
    };
    // 0 and 5 are no known operations; they get the fallback caption, but the box still appears
    // with its normal text.
    const Case cases[] = {{TValue::opGet, GetCaption},       {TValue::opSet, SetCaption},
                          {TValue::opCopyFrom, CopyCaption}, {TValue::opClearData, ClearCaption},
                          {0, L"Unknown error in TValue"},   {5, L"Unknown error in TValue"}};
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        TValue::ShowTypeError(c.Operation, vtDiscreteNoToggle, vtUnicodeString);
        ExpectBoxes(boxes, {{c.Caption, L"Discrete (no toggle)", L"Unicode String"}},
                    std::to_string(c.Operation));
    }
}

TEST(ValueTest, TypeErrorBoxShowsNothingForAnActualTypeOutsideTheCodes)
{
    MessageBoxRecorder boxes;
    // An unknown actual type suppresses the box altogether, unlike an unknown operation. This is
    // why copying an integer into type 18 stays silent in the copy matrix.
    for (int actual : {18, -1, 1000})
        TValue::ShowTypeError(TValue::opGet, vtInteger, actual);
    EXPECT_TRUE(boxes.Calls().empty());
}

} // namespace
