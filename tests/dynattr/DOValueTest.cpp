/*
 * Exercises the holders that receive a tag's value and pass it on. A TDO_Value keeps the latest
 * value and hands numbers and texts to the one global sink, which a recording sink replaces here;
 * a TPIDDO_Value sends numbers to a window, which a message-only window records. The recorders
 * fill plain vectors that the tests compare afterwards. The last test covers the use counts kept
 * per key in RefCountMap.
 */
#include "dynattr/DOValue.h"

#include "foundation/text/VantikString.h"
#include "tags/Tag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct QueuedValue {
    TTag* Owner;
    int Slot;
    float FloatValue;
    int IntValue;
    int Integer;
    int PointId;
};

// Records what the holders pass on, in place of the alarm-point database.
class RecordingSink : public TTagValueSink {
  public:
    // Registers itself for its lifetime, so a test only has to declare it before sending values.
    // The destructor sets the sink to null instead of restoring an earlier one, so two recorders
    // must not overlap.
    RecordingSink() { SetTagValueSink(this); }
    ~RecordingSink() override { SetTagValueSink(nullptr); }

    void QueueTagValue(TTag* owner, int slot, float floatValue, int intValue, int integer,
                       int pointId) override
    {
        Values.push_back({owner, slot, floatValue, intValue, integer, pointId});
    }
    void StoreLastText(const char* text) override { Texts.emplace_back(text); }

    std::vector<QueuedValue> Values;
    std::vector<std::string> Texts;
};

// Gives null when the holder has no text, which EXPECT_STREQ reports as a failure instead of
// crashing. The pointer belongs to the holder's text and must not be kept across another value.
const char* HeldText(const TDO_Value& holder)
{
    return holder.GetText() != nullptr ? holder.GetText()->GetText() : nullptr;
}

} // namespace

TEST(DOValue, StartsUnboundWithoutTextOrValue)
{
    TDO_Value holder;
    EXPECT_EQ(holder.GetOwner(), nullptr);
    EXPECT_EQ(holder.GetText(), nullptr);
    EXPECT_EQ(holder.GetSlot(), -1);
    EXPECT_EQ(holder.GetPoint(), 0);
    EXPECT_EQ(holder.GetValue()->GetType(), vtNull);
}

TEST(DOValue, TwoStringsLeaveOneTextHoldingTheSecond)
{
    RecordingSink sink;
    TDO_Value holder;
    holder.OnStringValue("first", 0, -1, nullptr);
    // Kept only to compare addresses: the second string must arrive in a new object. It must not
    // be dereferenced after the next call.
    const TVantikString* first = holder.GetText();
    holder.OnStringValue("second", 0, -1, nullptr);
    ASSERT_NE(holder.GetText(), nullptr);
    EXPECT_NE(holder.GetText(), first);
    EXPECT_STREQ(HeldText(holder), "second");
    ASSERT_EQ(holder.GetValue()->GetType(), vtString);
    EXPECT_STREQ(holder.GetValue()->GetString()->GetText(), "second");
    EXPECT_EQ(sink.Texts, (std::vector<std::string>{"first", "second"}));
}

// Each value replaces the last whatever its type, and numbers go on to the
// sink with the owner, slot and point, the integer flag saying which to use.
TEST(DOValue, KeepsEachValueAndQueuesNumbersForItsPoint)
{
    RecordingSink sink;
    // Declared before the holder and so destroyed after it; the bound holder never points to a
    // dead owner.
    TTag owner;
    TDO_Value holder;
    holder.Bind(&owner, 2);
    holder.SetPoint(40);
    holder.OnStringValue("text", 0, -1, nullptr);
    holder.OnIntValue(7, 0, -1, nullptr);
    ASSERT_EQ(holder.GetValue()->GetType(), vtInteger);
    EXPECT_EQ(holder.GetValue()->GetInteger(), 7);
    holder.OnFloatValue(2.5f, 0, -1, nullptr);
    ASSERT_EQ(holder.GetValue()->GetType(), vtFloat);
    EXPECT_EQ(holder.GetValue()->GetFloat(), 2.5f);

    // Three values went in but only two were queued: the string does not take this path.
    ASSERT_EQ(sink.Values.size(), 2u);
    EXPECT_EQ(sink.Values[0].Owner, &owner);
    EXPECT_EQ(sink.Values[0].Slot, 2);
    // The field not in use is zero, so the Integer flag is what separates a real 0 from an unused
    // one.
    EXPECT_EQ(sink.Values[0].FloatValue, 0.0f);
    EXPECT_EQ(sink.Values[0].IntValue, 7);
    EXPECT_EQ(sink.Values[0].Integer, 1);
    EXPECT_EQ(sink.Values[0].PointId, 40);
    EXPECT_EQ(sink.Values[1].FloatValue, 2.5f);
    EXPECT_EQ(sink.Values[1].IntValue, 0);
    EXPECT_EQ(sink.Values[1].Integer, 0);
    EXPECT_EQ(sink.Values[1].PointId, 40);
}

TEST(DOValue, WithoutASinkOnlyKeepsTheValue)
{
    TDO_Value holder;
    holder.OnIntValue(3, 0, -1, nullptr);
    holder.OnStringValue("kept", 0, -1, nullptr);
    EXPECT_STREQ(HeldText(holder), "kept");
}

TEST(DOValue, AssignmentCopiesTextValuePointAndOwner)
{
    TTag owner;
    TDO_Value source;
    source.Bind(&owner, 1);
    source.SetPoint(12);
    source.OnStringValue("alarm", 0, -1, nullptr);

    TDO_Value target;
    // Gives the target a value of another type first, so the assignment has to replace something
    // and not just fill an empty holder.
    target.OnIntValue(5, 0, -1, nullptr);
    target = source;
    EXPECT_EQ(target.GetOwner(), &owner);
    EXPECT_EQ(target.GetPoint(), 12);
    // The slot is not part of the copy: the source is bound to slot 1, yet the target reads -1.
    EXPECT_EQ(target.GetSlot(), -1);
    ASSERT_NE(target.GetText(), nullptr);
    // The text must be a separate object, so that each holder can replace or free its own.
    EXPECT_NE(target.GetText(), source.GetText());
    EXPECT_STREQ(HeldText(target), "alarm");
    ASSERT_EQ(target.GetValue()->GetType(), vtString);
    EXPECT_STREQ(target.GetValue()->GetString()->GetText(), "alarm");

    const TDO_Value copy(source);
    EXPECT_STREQ(HeldText(copy), "alarm");
    EXPECT_EQ(copy.GetOwner(), &owner);
}

TEST(DOValue, AssigningAHolderWithoutTextOrOwnerClearsThem)
{
    TTag owner;
    TDO_Value target;
    target.Bind(&owner, 0);
    target.OnStringValue("old", 0, -1, nullptr);
    const TDO_Value empty;
    target = empty;
    EXPECT_EQ(target.GetText(), nullptr);
    EXPECT_EQ(target.GetOwner(), nullptr);
    EXPECT_EQ(target.GetValue()->GetType(), vtNull);
    // The former owner is left alone.
    EXPECT_EQ(owner.IsA(), TypeId::TTag);

    target.OnStringValue("kept", 0, -1, nullptr);
    // Assigns the holder to itself through an alias. An assignment that dropped the old text
    // before copying would lose "kept" here.
    const TDO_Value& same = target;
    target = same;
    EXPECT_STREQ(HeldText(target), "kept");
}

namespace {

struct PidMessage {
    WPARAM Index;
    int IntValue;
    float FloatValue;
};

// Shared by the whole file because the window procedure is a plain function with no test object to
// write to. Each new PidWindow empties it.
std::vector<PidMessage> PidMessages;

LRESULT CALLBACK RecordPidMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creation messages also come through here and need the default handling; answering
    // WM_NCCREATE with 0 would make CreateWindowExA fail.
    if (message != TPIDDO_Value::ValueMessage)
        return DefWindowProcA(window, message, wParam, lParam);
    // The index tells how to read lParam: from the offset upward it is the integer itself, below
    // it the address of a float. That address need only be valid during the call, so the value is
    // copied at once.
    if (wParam >= TPIDDO_Value::IntegerIndexOffset)
        PidMessages.push_back({wParam, static_cast<int>(lParam), 0.0f});
    else
        PidMessages.push_back({wParam, 0, *reinterpret_cast<const float*>(lParam)});
    return 0;
}

// A message-only window of this test that records the values it is sent.
class PidWindow {
  public:
    PidWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &RecordPidMessage;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DOValueTestPidWindow";
        RegisterClassA(&windowClass);
        Handle = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, windowClass.hInstance, nullptr);
        PidMessages.clear();
    }
    ~PidWindow() { DestroyWindow(Handle); }
    // A copy would destroy the same window a second time.
    PidWindow(const PidWindow&) = delete;
    PidWindow& operator=(const PidWindow&) = delete;

    HWND Handle;
};

} // namespace

TEST(PIDDOValue, SendsTheControlIndexForFloatsAndIndexPlus100ForIntegers)
{
    PidWindow window;
    ASSERT_NE(window.Handle, nullptr);
    // Control index 5 gives message index 5 for the float and 5 + 100 = 105 for the integer. No
    // message loop runs here, so the checks rely on each message being handled before the holder's
    // call returns.
    TPIDDO_Value holder(window.Handle, 5);
    holder.OnFloatValue(1.5f, 0, -1, nullptr);
    holder.OnIntValue(42, 0, -1, nullptr);
    ASSERT_EQ(PidMessages.size(), 2u);
    EXPECT_EQ(PidMessages[0].Index, 5u);
    EXPECT_EQ(PidMessages[0].FloatValue, 1.5f);
    EXPECT_EQ(PidMessages[1].Index, 105u);
    EXPECT_EQ(PidMessages[1].IntValue, 42);
    EXPECT_EQ(holder.GetValue()->GetInteger(), 42);
}

TEST(PIDDOValue, HoldersCompareByTheirInterfaceObjects)
{
    TPIDDO_Value a(nullptr, 1);
    TPIDDO_Value b(nullptr, 2);
    // Equal despite the different indexes 1 and 2, since neither has an interface object yet.
    // Creating one on a single side breaks the equality, and creating the other restores it.
    EXPECT_TRUE(a == b);
    a.GetOrCreateInterface();
    EXPECT_FALSE(a == b);
    b.GetOrCreateInterface();
    EXPECT_TRUE(a == b);
}

// Adding counts uses, releasing gives the count left and erases the key at
// its last use; removing erases it at once.
TEST(RefCountMap, CountsUsesOfEachKey)
{
    constexpr std::uint32_t key = 0x51A7;
    constexpr std::uint32_t other = 0x51A8;
    RefCountMap::Add(key);
    RefCountMap::Add(key);
    RefCountMap::Add(other);
    EXPECT_EQ(RefCountMap::Release(key), 1);
    EXPECT_EQ(RefCountMap::Release(key), 0);
    // The previous release erased the key, so releasing it again still gives 0 and not a negative
    // count.
    EXPECT_EQ(RefCountMap::Release(key), 0);
    RefCountMap::Add(other);
    // The second key was added twice, so a release would have left 1. Removing ignores the count,
    // and the release that follows finds nothing.
    RefCountMap::Remove(other);
    EXPECT_EQ(RefCountMap::Release(other), 0);
}
