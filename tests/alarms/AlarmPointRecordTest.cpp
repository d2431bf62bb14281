// The alarm point's stream record: the bytes of a new and of a fully set
// point, what older files give the fields they predate, and damaged records.

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/ProjectContext.h"
#include "tags/Quelan200Tag.h"

#include "AlarmRecordBytes.h"
#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/ProjectEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace alarm_point_record_test {

// Points and tags that count how many of them live, so that a test sees
// whether a damaged read freed everything it built.
class CountedPoint : public TAlarmPoint {
  public:
    // Each constructor raises the count and the destructor lowers it, so Live returns to 0 only
    // when each counted point has been destroyed. A constructor added later has to count as well,
    // or the balance goes wrong.
    explicit CountedPoint(int id) : TAlarmPoint(id) { ++Live; }
    explicit CountedPoint(owl::streamable_init init) : TAlarmPoint(init) { ++Live; }
    ~CountedPoint() override { --Live; }
    static inline int Live = 0;
};

class CountedTag : public TQuelan200Tag {
  public:
    // Counted in the same way as the points. The tag has its own counter, so a tag left behind by
    // a freed point still shows.
    CountedTag() { ++Live; }
    explicit CountedTag(owl::streamable_init init) : TQuelan200Tag(init) { ++Live; }
    ~CountedTag() override { --Live; }
    static inline int Live = 0;
};

// The stream builds an object from the class its record names, so both counting classes are
// registered here for the damaged reads to construct them.
const owl::TStreamRegistration<CountedPoint> CountedPointRegistration;
const owl::TStreamRegistration<CountedTag> CountedTagRegistration;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.

bool FileHas(const char* version) { return CompareFileVersion(version) != fvOlder; }

// The item type of a chart.
constexpr std::uint32_t ChartItemType = 36;

// The room a string made from the text has: 16 for an empty text.
std::uint32_t RoomOf(const std::string& text)
{
    // One more than the length, for the terminating zero: "HH" gives 3 and "LEVEL" gives 6, the
    // sizes the null-pointer test passes by hand.
    return text.empty() ? 16 : static_cast<std::uint32_t>(text.size() + 1);
}

// The texts of these tests are Latin-1, which the ANSI code page 1252 holds
// as the same bytes.
std::string Ansi(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Drops the one leading byte that the pointer form puts before its record. What remains is the
// form used where the record holds the object itself, so the argument must not be empty.
Bytes Embedded(const Bytes& pointer) { return Bytes(pointer.begin() + 1, pointer.end()); }

// An 8-bit string pointer and record as a string of the text writes them.
Bytes TextPointer(const std::string& text) { return VantikStringPointer(text, RoomOf(text)); }
Bytes Text(const std::string& text) { return Embedded(TextPointer(text)); }

// The part that the point and its notifications share at the front of their records. From A8.0c on
// it ends in one more word, which is zero here, so a notification nested in a point grows along
// with the point.
Bytes BaseBytes(std::uint32_t kind, std::uint32_t flags, const Bytes& tag)
{
    return Concat(
        {Word32(1), Word32(kind), tag, Word32(flags), FileHas("A8.0c") ? Word32(0) : Bytes{}});
}

// Filled by position in EveryFieldBytes, so the order of the members matters: {1, ChartItemType,
// "CHART1", "", 0.0F, 2, {0, 1, 0}} is flags 1, action 2 and the clear mark. A member inserted in
// the middle would shift those values.
struct TNotificationBytes {
    std::uint32_t Flags = 0;
    std::uint32_t ItemType = 0;
    std::string ItemName;
    std::string ValueText;
    float Value = 0.0F;
    std::uint32_t Action = 0;
    std::array<std::uint32_t, 3> Marks{}; // discrete set, clear, toggle

    Bytes Record() const
    {
        Bytes data = Concat(
            {BaseBytes(0xFFFFFFFF, Flags, EngineTagRecord(ItemType, ItemName, RoomOf(ItemName))),
             StringBytes(ValueText), FloatBytes(Value), Word32(Action)});
        // Ack and Alarm records of files before A4.0p end at the action. The Clear record is
        // stored only from A4.0q on, so it has the marks whenever it is written.
        if (FileHas("A4.0p"))
            data = Concat({data, Words({Marks[0], Marks[1], Marks[2]})});
        // The qualification is needed: inside this struct the plain name finds the member function
        // and hides the helper that wraps the data.
        return testing_support::Record("TDynAttrNotification", data);
    }
};

// A point's record field by field, as a new point writes it; a test changes
// the fields it sets. The fields a file's version predates are left out.
struct TPointBytes {
    std::string ValueTagName;
    // Kept together here but not in the record. Ack follows the base part, Alarm comes next from
    // A4.0j on, and Clear is written only after the limit tags, from A4.0q on.
    TNotificationBytes Ack, Alarm, Clear;
    std::int32_t Type = 1;
    std::wstring Name;
    std::int32_t Id = 0;
    std::int32_t AlarmWhen = 0;
    std::int32_t DiscreteAlarmPriority = 0;
    std::wstring DiscreteAlarmComment;
    std::int32_t DiscreteNormalPriority = 0;
    std::wstring DiscreteNormalComment;
    std::int32_t DiscreteNormalEnabled = 1;
    // HiHi, Hi, Lo, LoLo.
    std::array<float, 4> FloatLimits{};
    std::array<std::int32_t, 4> IntLimits{};
    std::array<std::string, 4> LimitTexts{"0", "0", "0", "0"};
    // HiHi, Hi, Normal, Lo, LoLo.
    std::array<std::int32_t, 5> Priorities{};
    std::array<std::wstring, 5> Comments;
    std::array<std::int32_t, 5> Enabled{1, 1, 1, 1, 1};
    std::vector<std::int32_t> WindowIds;
    std::int32_t AlwaysEnabled = 1;
    std::string ConditionTagName;
    std::int32_t ConditionOperator = 0;
    float ConditionValue = 0.0F;
    float Deadband = 0.0F;
    // Indexed like FloatLimits, as are the two arrays after it: {1, 0, 0, 1} turns the tag on for
    // HiHi and LoLo.
    std::array<std::int32_t, 4> UseLimitTag{};
    std::array<std::int32_t, 4> Adjustable{};
    std::array<std::string, 4> LimitTagNames;
    std::string ControllerName;
    std::int32_t LastKnownValuePriority = 99998;
    std::int32_t CommFailurePriority = 99999;
    // Persistence and re-alarm time of each state 0..7.
    std::array<std::uint32_t, 16> Times{};
    // Stays 0 in the fully set bytes too, as does ShowWarning. The test of older files therefore
    // sets the project's options to 1 to tell a stored value from a default.
    std::int32_t ShowDialog = 0;
    std::string SoundFile;
    std::int32_t PlaySound = 0;
    std::int32_t PersistenceEnabled = 1;
    std::int32_t ReAlarmEnabled = 1;
    std::int32_t ShowWarning = 0;
    std::int32_t SoundPathRelative = 0;
    std::string RelativeSoundPath;

    // Comments are embedded strings in both forms, wide from A8.5o on and 8-bit before. Unlike the
    // point's name they have no pointer form, so the test of null pointers leaves them alone.
    Bytes Comment(const std::wstring& text) const
    {
        return FileHas("A8.5o") ? Embedded(WidePointer(text)) : Text(Ansi(text));
    }

    // Levels count HiHi, Hi, Normal, Lo, LoLo and limits skip Normal, so the two indexes part
    // after Hi: Lo is level 3 with limit 2, and LoLo is level 4 with limit 3.
    Bytes Level(int level, int limit) const
    {
        Bytes bytes;
        // Normal passes -1 and gets no limit fields; its part of the record starts at the
        // priority. Without the check the arrays would be indexed with -1.
        if (limit >= 0)
            bytes = Concat({FloatBytes(FloatLimits[limit]), Ints({IntLimits[limit]}),
                            Text(LimitTexts[limit])});
        return Concat(
            {bytes, Ints({Priorities[level]}), Comment(Comments[level]), Ints({Enabled[level]})});
    }

    // The layout follows the file version in force at the time of the call, so a test has to set
    // the version before it asks for the bytes. The blocks are appended in record order, and
    // moving one breaks the comparison with the written point.
    Bytes Data() const
    {
        Bytes data = Concat(
            {BaseBytes(0xFFFFFFFF, 1, EngineTagRecord(0, ValueTagName, RoomOf(ValueTagName))),
             Ack.Record()});
        if (FileHas("A4.0j"))
            data = Concat({data, Alarm.Record()});
        // The name is a pointer and can be null in a file, while the comments around it are
        // embedded. The block ends with the number of window ids, which has to stand directly
        // before the ids themselves.
        data = Concat({data, Ints({Type}),
                       FileHas("A8.5o") ? WidePointer(Name) : TextPointer(Ansi(Name)),
                       Ints({Id, AlarmWhen, DiscreteAlarmPriority}), Comment(DiscreteAlarmComment),
                       Ints({DiscreteNormalPriority}), Comment(DiscreteNormalComment),
                       Ints({DiscreteNormalEnabled}), Level(0, 0), Level(1, 1), Level(2, -1),
                       Level(3, 2), Level(4, 3), Ints({std::int32_t(WindowIds.size())})});
        for (const std::int32_t id : WindowIds)
            data = Concat({data, Ints({id})});
        // The condition tag is embedded and so loses its leading byte, whereas the four limit tags
        // keep the pointer form. The uses, the adjustable flags and the names are each written as
        // a run of four, not interleaved by limit.
        if (FileHas("A4.0p")) {
            data = Concat({data, Ints({AlwaysEnabled}),
                           Embedded(EngineTagRecord(0, ConditionTagName, RoomOf(ConditionTagName))),
                           Ints({ConditionOperator}), FloatBytes(ConditionValue),
                           FloatBytes(Deadband)});
            for (const std::int32_t use : UseLimitTag)
                data = Concat({data, Ints({use})});
            for (const std::int32_t adjustable : Adjustable)
                data = Concat({data, Ints({adjustable})});
            for (const std::string& name : LimitTagNames)
                data = Concat({data, EngineTagRecord(0, name, RoomOf(name))});
        }
        if (FileHas("A4.0q"))
            data = Concat({data, Clear.Record(), TextPointer(ControllerName)});
        if (FileHas("A4.0s"))
            data = Concat({data, Ints({LastKnownValuePriority, CommFailurePriority})});
        if (FileHas("A8.0c"))
            for (const std::uint32_t time : Times)
                data = Concat({data, Word32(time)});
        if (FileHas("A8.2a"))
            data = Concat({data, Ints({ShowDialog}), TextPointer(SoundFile), Ints({PlaySound})});
        if (FileHas("A8.3n"))
            data = Concat({data, Ints({PersistenceEnabled, ReAlarmEnabled, ShowWarning})});
        // The newer version is asked first because a file that has A8.6a also has A8.5o. The two
        // differ only in the path's form: embedded from A8.6a on, a pointer before that.
        if (FileHas("A8.6a"))
            data = Concat({data, Ints({SoundPathRelative}), Text(RelativeSoundPath)});
        else if (FileHas("A8.5o"))
            data = Concat({data, Ints({SoundPathRelative}), TextPointer(RelativeSoundPath)});
        return data;
    }
};

// Returns a new tag with no owner yet. Its callers hand it straight to SetTag of a point or
// notification.
TQuelan200Tag* NamedTag(const char* name, int itemType = 0)
{
    auto* tag = new TQuelan200Tag;
    tag->SetName(name);
    tag->itemType = itemType;
    return tag;
}

void SetNotification(TDynAttrNotification& notification, const char* tagName, int itemType,
                     const char* valueText, float value, int action)
{
    notification.SetTag(NamedTag(tagName, itemType));
    notification.Enable();
    // Bounded by the size of the field: a longer text is cut and still ends in a zero.
    std::snprintf(notification.valueText, sizeof notification.valueText, "%s", valueText);
    notification.notificationValue = value;
    notification.notificationAction = action;
    // The flag follows the action, so the clear mark in the expected bytes is 1 for CHART1 alone;
    // the other two notifications have all three marks at 0.
    notification.clearFlag = action == TDynAttrNotification::naClear ? 1 : 0;
}

// A point with every stored field away from a new point's, and its bytes.
void SetEveryField(TAlarmPoint& point)
{
    point.SetTag(NamedTag("LEVEL"));
    // A clearing action on a chart item is what raises the chart state warning that the test of
    // older files counts under the name CHART1. Changing the item type or the action here would
    // take that check away.
    SetNotification(point.AckNotification, "CHART1", ChartItemType, "", 0.0F,
                    TDynAttrNotification::naClear);
    SetNotification(point.AlarmNotification, "HORN", 0, "2.5", 2.5F,
                    TDynAttrNotification::naOffset);
    SetNotification(point.ClearNotification, "LAMP", 0, "1", 1.0F, TDynAttrNotification::naSet);
    point.SetType(TAlarmPointState::DiscreteType);
    // The last letter lies outside ASCII but inside Latin-1, so it is one byte in the 8-bit name
    // of older files and one wide character from A8.5o on. Both forms have to give the same name
    // back.
    point.SetWideName(L"Tank \u00C4");
    point.SetId(42);
    TAlarmPoint::TSettings& s = point.Settings;
    s.AlarmWhen = 1;
    s.DiscreteAlarmPriority = 700;
    point.DiscreteAlarmComment = TVantikStringW(L"Pump on");
    s.DiscreteNormalPriority = 100;
    point.DiscreteNormalComment = TVantikStringW(L"Pump off");
    s.DiscreteNormalEnabled = 0;
    // Halves are exact in binary, so the float checks can compare for equality. The whole-number
    // limits differ from these, so a reader that mixed up the two would be noticed.
    s.FloatLimits = {90.5F, 80.5F, 20.5F, 10.5F};
    s.IntLimits = {90, 80, 20, 10};
    point.LimitTexts = {TVantikString("90.5"), TVantikString("80.5"), TVantikString("20.5"),
                        TVantikString("10.5")};
    s.LevelPriorities = {900, 800, 300, 200, 100};
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
        point.LevelComments[level] = TVantikStringW((L"Level " + std::to_wstring(level)).c_str());
    s.LevelEnabled = {0, 1, 0, 1, 0};
    point.ClearAlarmWindowIds();
    point.AddAlarmWindowId(4);
    point.AddAlarmWindowId(9);
    s.AlwaysEnabled = 0;
    point.ConditionTag.SetName("RUNNING");
    s.ConditionOperator = TAlarmPoint::GreaterOrEqual;
    s.ConditionValue = 1.5F;
    s.Deadband = 2.5F;
    s.UseLimitTag = {1, 0, 0, 1};
    s.OperatorAdjustable = {0, 1, 1, 0};
    // Only the outer two limits get a name. Hi and Lo keep empty tags, which are still written as
    // full records.
    point.GetLimitTag(TAlarmPoint::HiHiLimit).SetName("HH");
    point.GetLimitTag(TAlarmPoint::LoLoLimit).SetName("LL");
    point.ControllerName = TVantikString("PLANT");
    s.LastKnownValuePriority = 11;
    s.CommFailurePriority = 12;
    point.SetPersistenceTime(1000, TAlarmPointState::HiHiState);
    // Not a multiple of 50 on purpose of the check: the record has to keep 120, although the ticks
    // made from it are only 2, which is 100 ms.
    point.SetReAlarmTime(120, TAlarmPointState::HiHiState);
    point.SetReAlarmTime(60000, TAlarmPointState::InAlarmState);
    s.ShowDialogWhenAlarmed = 0;
    point.SoundFile = TVantikString("ring.wav");
    s.PlaySoundWhenAlarmed = 1;
    s.PersistenceEnabled = 0;
    s.ReAlarmEnabled = 0;
    s.ShowWarningState = 0;
    s.SoundPathRelative = 1;
    point.RelativeSoundPath = TVantikString("snd\\ring.wav");
}

// The counterpart of SetEveryField; a value changed in one has to change in the other. Type,
// action and operator are plain numbers here and enumerators there, so renumbering an enumerator
// fails the comparison instead of silently changing what files mean.
TPointBytes EveryFieldBytes()
{
    TPointBytes b;
    b.ValueTagName = "LEVEL";
    b.Ack = {1, ChartItemType, "CHART1", "", 0.0F, 2, {0, 1, 0}};
    b.Alarm = {1, 0, "HORN", "2.5", 2.5F, 1, {0, 0, 0}};
    b.Clear = {1, 0, "LAMP", "1", 1.0F, 0, {0, 0, 0}};
    b.Type = 0;
    b.Name = L"Tank \u00C4";
    b.Id = 42;
    b.AlarmWhen = 1;
    b.DiscreteAlarmPriority = 700;
    b.DiscreteAlarmComment = L"Pump on";
    b.DiscreteNormalPriority = 100;
    b.DiscreteNormalComment = L"Pump off";
    b.DiscreteNormalEnabled = 0;
    b.FloatLimits = {90.5F, 80.5F, 20.5F, 10.5F};
    b.IntLimits = {90, 80, 20, 10};
    b.LimitTexts = {"90.5", "80.5", "20.5", "10.5"};
    b.Priorities = {900, 800, 300, 200, 100};
    b.Comments = {L"Level 0", L"Level 1", L"Level 2", L"Level 3", L"Level 4"};
    b.Enabled = {0, 1, 0, 1, 0};
    b.WindowIds = {4, 9};
    b.AlwaysEnabled = 0;
    b.ConditionTagName = "RUNNING";
    b.ConditionOperator = 3;
    b.ConditionValue = 1.5F;
    b.Deadband = 2.5F;
    b.UseLimitTag = {1, 0, 0, 1};
    b.Adjustable = {0, 1, 1, 0};
    b.LimitTagNames = {"HH", "", "", "LL"};
    b.ControllerName = "PLANT";
    b.LastKnownValuePriority = 11;
    b.CommFailurePriority = 12;
    // The times of state s stand at 2s and 2s + 1. HiHi is state 1 and takes 2 and 3; In Alarm is
    // state 7, so its re-alarm time is at 15.
    b.Times[2] = 1000;   // HiHi persistence
    b.Times[3] = 120;    // HiHi re-alarm
    b.Times[15] = 60000; // In Alarm re-alarm
    b.SoundFile = "ring.wav";
    b.PlaySound = 1;
    b.PersistenceEnabled = 0;
    b.ReAlarmEnabled = 0;
    b.SoundPathRelative = 1;
    b.RelativeSoundPath = "snd\\ring.wav";
    return b;
}

// A null text and an empty one both come out as "", so checks through this helper do not tell them
// apart.
std::string Narrow(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// The chart state warnings outlive a single test, so they are cleared before and after each one;
// otherwise a warning from one test could be counted in the next.
class AlarmPointRecord : public CurrentFileVersionFixture {
  protected:
    AlarmPointRecord() { ClearChartStateWarnings(); }
    ~AlarmPointRecord() override { ClearChartStateWarnings(); }

    // Writes the object itself, not a pointer to it, so the result compares with Record. Read goes
    // through a pointer and needs the NewRecord form around the same data.
    static Bytes Write(const TAlarmPoint& point)
    {
        return Written([&](owl::opstream& os) { os << point; });
    }

    static std::unique_ptr<TAlarmPoint> Read(const Bytes& data, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TAlarmPoint", data)}));
        // Starts as null so that a read that sets nothing returns an empty pointer; callers check
        // for that before they use the point.
        TAlarmPoint* point = nullptr;
        stream.Stream() >> point;
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        // The point still reaches its owner when the check fails.
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<TAlarmPoint>(point);
    }
};

TEST_F(AlarmPointRecord, NewPointRecord)
{
    const TAlarmPoint point(0);
    // Compared as hex text, so a mismatch shows the differing bytes in the failure message.
    EXPECT_EQ(Hex(Write(point)),
              Hex(Concat({Prefix, Record("TAlarmPoint", TPointBytes().Data())})));

    const auto read = Read(TPointBytes().Data());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(point));
    EXPECT_EQ(read->IsA(), 11044);
    EXPECT_STREQ(read->NameOf(), "TAlarmPoint");
}

TEST_F(AlarmPointRecord, FullySetPointRecord)
{
    TAlarmPoint point(0);
    SetEveryField(point);
    const Bytes data = EveryFieldBytes().Data();
    EXPECT_EQ(Hex(Write(point)), Hex(Concat({Prefix, Record("TAlarmPoint", data)})));

    const auto read = Read(data);
    ASSERT_NE(read, nullptr);
    // Asked from both sides, since a comparison that overlooks a field in one direction could
    // still pass in the other.
    EXPECT_TRUE(read->IsEqual(point));
    EXPECT_TRUE(point.IsEqual(*read));
    EXPECT_STREQ(read->GetWideName(), L"Tank \u00C4");
    EXPECT_EQ(read->GetAlarmWindowIds(), (std::vector<int>{4, 9}));
    EXPECT_STREQ(read->GetLimitTag(TAlarmPoint::LoLoLimit).GetName(), "LL");
    EXPECT_EQ(Narrow(read->RelativeSoundPath), "snd\\ring.wav");
    // No engine of the project has the name.
    EXPECT_EQ(read->ControllerId, -1);
}

// The ticks of a time are whole 50 ms passes, set with the time and again
// by the reader, which never reads them.
TEST_F(AlarmPointRecord, TicksAreTheTimesInFiftyMillisecondPasses)
{
    const auto read = Read(EveryFieldBytes().Data());
    ASSERT_NE(read, nullptr);
    const TAlarmPoint::TRuntime& r = read->Runtime;
    EXPECT_EQ(read->GetPersistenceTime(TAlarmPointState::HiHiState), 1000u);
    EXPECT_EQ(r.PersistenceTicks[TAlarmPointState::HiHiState], 20u);
    EXPECT_EQ(read->GetReAlarmTime(TAlarmPointState::HiHiState), 120u);
    EXPECT_EQ(r.ReAlarmTicks[TAlarmPointState::HiHiState], 2u);
    EXPECT_EQ(r.ReAlarmTicks[TAlarmPointState::InAlarmState], 1200u);
    EXPECT_EQ(r.PersistenceTicks[TAlarmPointState::HiState], 0u);

    TAlarmPoint point(1);
    // The division rounds down: 49 ms give no tick, 120 give 2, and the largest time gives
    // 85899345 where the exact quotient is 85899345.9.
    const struct {
        std::uint32_t Milliseconds;
        std::uint32_t Ticks;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {120, 2}, {1000, 20}, {0xFFFFFFFF, 85899345}};
    for (const auto& c : cases) {
        point.SetPersistenceTime(c.Milliseconds, TAlarmPointState::LoState);
        point.SetReAlarmTime(c.Milliseconds, TAlarmPointState::NormalState);
        EXPECT_EQ(point.Runtime.PersistenceTicks[TAlarmPointState::LoState], c.Ticks);
        EXPECT_EQ(point.Runtime.ReAlarmTicks[TAlarmPointState::NormalState], c.Ticks);
    }
    // Codes outside 0..7 have no times.
    point.SetPersistenceTime(1000, TAlarmPointState::SilencedState);
    // Setting a time for such a code must change nothing, and asking for it gives 0 instead of
    // reaching outside the eight entries.
    point.SetReAlarmTime(1000, -1);
    EXPECT_EQ(point.GetPersistenceTime(TAlarmPointState::SilencedState), 0u);
    EXPECT_EQ(point.GetReAlarmTime(-1), 0u);
}

// A list read is kept as the file holds it, duplicates included; adding a
// window adds it once.
TEST_F(AlarmPointRecord, WindowIdsComeBackInFileOrderDuplicatesIncluded)
{
    TPointBytes bytes;
    bytes.WindowIds = {7, 3, 7, 7, 1};
    const auto read = Read(bytes.Data());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAlarmWindowIds(), (std::vector<int>{7, 3, 7, 7, 1}));
    EXPECT_EQ(Hex(Write(*read)), Hex(Concat({Prefix, Record("TAlarmPoint", bytes.Data())})));
    // 3 is already in the list and changes nothing, while 8 goes to the end. Removing 7 then takes
    // out all three copies and keeps the order of the rest, which leaves 3, 1, 8.
    read->AddAlarmWindowId(3);
    read->AddAlarmWindowId(8);
    EXPECT_EQ(read->GetAlarmWindowIds(), (std::vector<int>{7, 3, 7, 7, 1, 8}));
    read->RemoveAlarmWindowId(7);
    EXPECT_EQ(read->GetAlarmWindowIds(), (std::vector<int>{3, 1, 8}));

    bytes.WindowIds.clear();
    const auto empty = Read(bytes.Data());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetAlarmWindowIds().empty());
}

// Each older file gives the defaults of the fields it predates; the number
// of version gates a file passes grows with each row.
TEST_F(AlarmPointRecord, OlderFilesReadTheDefaultsOfTheFieldsTheyPredate)
{
    // The record stores 0 for both fields, so with the options at 1 the result shows its source: 0
    // came from the file, 1 from the project's setup.
    GetProjectAlarmingSetup()->Options.MessageBoxForAlarms = 1;
    GetProjectAlarmingSetup()->Options.ShowWarningState = 1;
    const struct {
        const char* Version;
        int Gates;
    } cases[] = {{"A4.0i", 0}, {"A4.0j", 1}, {"A4.0p", 2}, {"A4.0q", 3}, {"A4.0s", 4}, {"A8.0c", 5},
                 {"A8.2a", 6}, {"A8.3n", 7}, {"A8.5o", 8}, {"A8.6a", 9}, {"A9.2a", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        // Has to come before the bytes are built, because the builder and the reader both follow
        // this version.
        SetFileVersion(c.Version);
        // Cleared for each row; a warning left from an earlier row would make the A9.2a row, which
        // expects none, fail.
        ClearChartStateWarnings();
        const auto read = Read(EveryFieldBytes().Data());
        ASSERT_NE(read, nullptr);
        const TAlarmPoint& p = *read;
        const TAlarmPoint::TSettings& s = p.Settings;
        // True when the row's file is new enough for the numbered gate. A8.0c has 5 gates, so
        // has(5) holds and the times come from the file, while has(6) does not and the sound
        // fields keep their defaults.
        const auto has = [&](int gate) { return c.Gates >= gate; };

        // Fields of every version.
        EXPECT_EQ(p.GetType(), TAlarmPointState::DiscreteType);
        EXPECT_STREQ(p.GetWideName(), L"Tank \u00C4");
        EXPECT_EQ(p.GetId(), 42);
        EXPECT_STREQ(TextOrEmpty(p.DiscreteNormalComment), L"Pump off");
        EXPECT_STREQ(TextOrEmpty(p.LevelComments[TAlarmPoint::LoLoLevel]), L"Level 4");
        EXPECT_EQ(s.IntLimits[TAlarmPoint::LoLimit], 20);
        EXPECT_EQ(s.FloatLimits[TAlarmPoint::HiLimit], 80.5F);
        EXPECT_EQ(p.GetAlarmWindowIds(), (std::vector<int>{4, 9}));
        EXPECT_EQ(p.AckNotification.IsEnabled(), 1);

        EXPECT_EQ(p.AlarmNotification.IsEnabled(), has(1) ? 1 : 0);

        // The stored values differ from the defaults, so each line tells a field that was read
        // from one that was left out.
        EXPECT_EQ(s.AlwaysEnabled, has(2) ? 0 : 1);
        EXPECT_STREQ(p.ConditionTag.GetName(), has(2) ? "RUNNING" : "");
        EXPECT_EQ(s.ConditionOperator, has(2) ? 3 : 0);
        EXPECT_EQ(s.Deadband, has(2) ? 2.5F : 0.0F);
        EXPECT_EQ(s.UseLimitTag[TAlarmPoint::HiHiLimit], has(2) ? 1 : 0);
        EXPECT_EQ(s.OperatorAdjustable[TAlarmPoint::HiLimit], has(2) ? 1 : 0);
        EXPECT_STREQ(p.GetLimitTag(TAlarmPoint::HiHiLimit).GetName(), has(2) ? "HH" : "");

        EXPECT_EQ(p.ClearNotification.IsEnabled(), has(3) ? 1 : 0);
        EXPECT_EQ(Narrow(p.ControllerName), has(3) ? "PLANT" : "");
        EXPECT_EQ(p.ControllerId, -1);

        EXPECT_EQ(s.LastKnownValuePriority, has(4) ? 11 : 99998);
        EXPECT_EQ(s.CommFailurePriority, has(4) ? 12 : 99999);

        // Without stored times the ticks have to be 0 as well, since they are worked out from the
        // times.
        EXPECT_EQ(p.GetPersistenceTime(TAlarmPointState::HiHiState), has(5) ? 1000u : 0u);
        EXPECT_EQ(p.Runtime.PersistenceTicks[TAlarmPointState::HiHiState], has(5) ? 20u : 0u);
        EXPECT_EQ(p.Runtime.ReAlarmTicks[TAlarmPointState::HiHiState], has(5) ? 2u : 0u);

        EXPECT_EQ(s.ShowDialogWhenAlarmed, has(6) ? 0 : 1) << "the setup's, when older";
        EXPECT_EQ(Narrow(p.SoundFile), has(6) ? "ring.wav" : "");
        EXPECT_EQ(s.PlaySoundWhenAlarmed, has(6) ? 1 : 0);

        EXPECT_EQ(s.PersistenceEnabled, has(7) ? 0 : 1);
        EXPECT_EQ(s.ReAlarmEnabled, has(7) ? 0 : 1);
        EXPECT_EQ(s.ShowWarningState, has(7) ? 0 : 1) << "the setup's, when older";

        // Gate 9, at A8.6a, has no check of its own: it changes only the form in which the path is
        // stored, and both forms have to read as the same text.
        EXPECT_EQ(s.SoundPathRelative, has(8) ? 1 : 0);
        EXPECT_EQ(Narrow(p.RelativeSoundPath), has(8) ? "snd\\ring.wav" : "");

        // The enabled Clear notification of a chart warns in files before
        // charts kept their own state.
        EXPECT_EQ(ChartStateWarnings().count("CHART1"), has(10) ? 0u : 1u);
    }
}

// Whatever the file holds, what the run time recorded starts afresh: no
// recorded or acknowledged state, no value kind and no kept value.
TEST_F(AlarmPointRecord, ReadingClearsTheRecordedStates)
{
    TAlarmPoint point(0);
    point.Runtime.Recorded[TAlarmPointState::HiState] = 1;
    point.Runtime.StateAcknowledged[TAlarmPointState::HiState] = 1;
    point.Runtime.ValueKind = 2;
    point.Runtime.NotifyInt = 5;
    // Reads into the existing point, so the data is in the plain Record form. A newly built point
    // would have nothing recorded and could not show that reading clears it.
    ReadingStream stream(Concat({Prefix, Record("TAlarmPoint", TPointBytes().Data())}));
    stream.Stream() >> point;
    ASSERT_TRUE(stream.Stream().Good());
    EXPECT_EQ(point.Runtime.Recorded[TAlarmPointState::HiState], 0);
    EXPECT_EQ(point.Runtime.StateAcknowledged[TAlarmPointState::HiState], 0);
    EXPECT_EQ(point.Runtime.ValueKind, -1);
    // The largest 32-bit int. The float beside it is 2147483648 because a float cannot hold
    // 2147483647 and the nearest value it has is 2 to the power 31.
    EXPECT_EQ(point.Runtime.NotifyInt, 2147483647);
    EXPECT_EQ(point.Runtime.NotifyFloat, 2147483648.0F);
}

// Null pointers where the record holds names, texts and tags read as empty
// ones; nothing reaches through them.
TEST_F(AlarmPointRecord, NullNamesTextsAndTagsReadAsEmptyOnes)
{
    // The three versions cover the three layouts: an 8-bit name without a relative path, a wide
    // name with the path as a pointer, and a wide name with the path embedded, where it cannot be
    // null.
    for (const char* version : {"A8.3n", "A8.5o", "A8.10a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const Bytes full = EveryFieldBytes().Data();
        // Rebuild the record with null pointers in every pointer field.
        TPointBytes bytes = EveryFieldBytes();
        const Bytes valueTag = EngineTagRecord(0, "LEVEL", 6);
        const Bytes name =
            FileHas("A8.5o") ? WidePointer(bytes.Name) : TextPointer(Ansi(bytes.Name));
        Bytes data = full;
        // Swaps the first match only. The assertion inside leaves just this lambda, so a record
        // that is not found marks the test as failed while the remaining steps still run.
        const auto replace = [&data](const Bytes& what, const Bytes& with) {
            const auto at = std::search(data.begin(), data.end(), what.begin(), what.end());
            ASSERT_NE(at, data.end());
            // Taken as a number before the erase, which makes the iterator invalid; the insert
            // then starts from a fresh begin().
            const auto offset = at - data.begin();
            data.erase(at, at + static_cast<std::ptrdiff_t>(what.size()));
            data.insert(data.begin() + offset, with.begin(), with.end());
        };
        replace(valueTag, NullPointer);
        replace(name, NullPointer);
        replace(EngineTagRecord(0, "HH", 3), NullPointer);
        replace(EngineTagRecord(0, "LL", 3), NullPointer);
        replace(TextPointer("PLANT"), NullPointer);
        replace(TextPointer("ring.wav"), NullPointer);
        if (FileHas("A8.5o") && !FileHas("A8.6a"))
            replace(TextPointer("snd\\ring.wav"), NullPointer);

        const auto read = Read(data);
        ASSERT_NE(read, nullptr);
        // A null value tag stays null. The limit tags differ: the point hands them out by
        // reference, so a null in the file has to become a tag with an empty name.
        EXPECT_EQ(read->GetTag(), nullptr);
        EXPECT_STREQ(read->GetWideName(), L"");
        for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
            EXPECT_STREQ(read->GetLimitTag(limit).GetName(), "");
        EXPECT_EQ(Narrow(read->ControllerName), "");
        EXPECT_EQ(read->ControllerId, -1);
        EXPECT_EQ(Narrow(read->SoundFile), "");
        EXPECT_TRUE(read->BuildTagAddresses().empty());
        // The point writes again as a point of empty texts and tags.
        const std::unique_ptr<TAlarmPoint> copy(read->Clone());
        EXPECT_TRUE(copy->IsEqual(*read));
        EXPECT_FALSE(Write(*read).empty());
    }
}

// A name a stored tag gives the engine resolves the controller id.
TEST_F(AlarmPointRecord, TheControllerNameResolvesItsEngine)
{
    // The engines have to exist before the read, because the record holds only the name and the
    // reader looks up the id. "PLANT" finds "Plant", so case does not matter in the match.
    const ProjectEngines engines{{17, "Plant"}};
    TPointBytes bytes;
    bytes.ControllerName = "PLANT";
    const auto read = Read(bytes.Data());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ControllerId, 17);
}

//
// Damaged records
//

// A fully set point that counts itself, as does its value tag.
Bytes CountedRecord()
{
    CountedPoint point(0);
    SetEveryField(point);
    // Must follow SetEveryField, which puts a plain tag in this place. The point takes over the
    // new tag, and the tests rely on it being freed with the point.
    point.SetTag(new CountedTag);
    // Written through a pointer, so the record names the class and a reader builds a new object
    // from it, which is what the damaged reads have to free.
    return Written([&](owl::opstream& os) { os << static_cast<const TAlarmPoint*>(&point); });
}

TEST_F(AlarmPointRecord, EveryCutFailsAndFreesWhatItBuilt)
{
    const Bytes whole = CountedRecord();
    // The point that was written is gone by now, so any count left after the cuts comes from the
    // reads.
    ASSERT_EQ(CountedPoint::Live, 0);
    ExpectEveryCutFails<TAlarmPoint>(whole);
    EXPECT_EQ(CountedPoint::Live, 0);
    EXPECT_EQ(CountedTag::Live, 0);
}

TEST_F(AlarmPointRecord, ByteFlipsNeverCrashOrLeak)
{
    const Bytes whole = CountedRecord();
    // What still reads is a whole point: it copies and writes again.
    ForEachFlippedRead<TAlarmPoint>(whole, {0x01, 0x80, 0xFF}, [](TAlarmPoint& point, std::size_t) {
        // Copying and writing go through the point's fields, so a flip that left one of them
        // unusable would show here and not only in later use.
        const std::unique_ptr<TAlarmPoint> copy(point.Clone());
        EXPECT_EQ(copy->GetAlarmWindowIds(), point.GetAlarmWindowIds());
        EXPECT_GT(Written([&](owl::opstream& os) { os << point; }).size(), Prefix.size());
    });
    EXPECT_EQ(CountedPoint::Live, 0);
    EXPECT_EQ(CountedTag::Live, 0);
}

// A database holding a damaged point fails whole and keeps nothing.
TEST_F(AlarmPointRecord, ADataBaseHoldingADamagedPointFailsWhole)
{
    const Bytes point = CountedRecord();
    // The stream prefix may stand only once, at the very start, so it is taken off the point
    // before the point goes inside the database's record.
    const Bytes record =
        Bytes(point.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), point.end());
    const Bytes whole =
        Concat({Prefix, NewRecord("TAlarmPointDataBase", Concat({Ints({1, 1}), record}))});
    {
        // Shows first that the hand-built database reads when it is whole; otherwise the cuts
        // below could fail for the wrong reason. The inner scope frees it before the counts are
        // checked.
        const auto good = ReadDamagedPointer<TAlarmPointDataBase>(whole);
        ASSERT_NE(good, nullptr);
        EXPECT_NE(good->FindById(42), nullptr);
    }
    ExpectEveryCutFails<TAlarmPointDataBase>(whole);
    // The callback does nothing because the read itself and the freeing afterwards are what is
    // tested, through the two counts below.
    ForEachFlippedRead<TAlarmPointDataBase>(whole, {0x80},
                                            [](TAlarmPointDataBase&, std::size_t) {});
    EXPECT_EQ(CountedPoint::Live, 0);
    EXPECT_EQ(CountedTag::Live, 0);
}

} // namespace alarm_point_record_test
