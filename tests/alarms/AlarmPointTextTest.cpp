// The textual forms of an alarm point: its report block, its CSV record as
// the alarm-point list exports and imports it, and the names of its files.

#include "alarms/AlarmPoint.h"

#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/StringResource.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/BufferText.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"
#include "support/TempFiles.h"
#include "tags/ProjectInFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The only engine ids the fixture's project knows. Tests that need a missing engine use other
// numbers, such as 9 or 77.
constexpr int PlantId = 3;
constexpr int MillId = 4;

// The list file's header, which the records follow.
constexpr std::size_t CsvHeaderBytes = 3318;

// Binds a tag to an object of an engine, as a tag picked in the browser is.
void Bind(TQuelan200Tag& tag, int engineId, const char* engine, const char* name, int objectId,
          int itemType = itFloat)
{
    // Both the id and the name are set, because they serve different readers: the export looks the
    // engine up by id, and an id the project lacks brings up a message.
    tag.engineId = engineId;
    tag.SetEngineName(engine);
    tag.SetName(name);
    tag.objectId = objectId;
    tag.itemType = itemType;
}

// The caller passes the new tag straight to SetTag and does not delete it.
TQuelan200Tag* NewTag(int engineId, const char* engine, const char* name, int objectId,
                      int itemType = itFloat)
{
    auto* tag = new TQuelan200Tag;
    Bind(*tag, engineId, engine, name, objectId, itemType);
    return tag;
}

// Expects the notification to hold a TQuelan200Tag already, as a new point's do; the cast does not
// check it. The tag is always bound to an integer item of the plant.
void BindNotification(TDynAttrNotification& notification, const char* tagName, int objectId,
                      int action, float value)
{
    Bind(*static_cast<TQuelan200Tag*>(notification.GetTag()), PlantId, "PLANT", tagName, objectId,
         itInteger);
    notification.notificationAction = action;
    notification.notificationValue = value;
    // The text must agree with the number: 2.5 is stored as "2.500000", the same form the record
    // carries in its value field.
    std::snprintf(notification.valueText, sizeof notification.valueText, "%f",
                  static_cast<double>(value));
    // Every notification bound here ends up switched on; a test that wants one off must disable it
    // afterwards.
    notification.Enable();
}

// A value point with every field the record carries set, none to its
// default: texts without commas, tags of existing engines.
std::unique_ptr<TAlarmPoint> FullPoint()
{
    // The values differ from field to field wherever possible, so that two fields swapped in the
    // export or the import show up. RecordHoldsItsFieldsInOrder spells these values out again, so
    // a change here has to be made there too.
    auto point = std::make_unique<TAlarmPoint>(12);
    point->SetWideName(L"Tank level");
    point->SetTag(NewTag(PlantId, "PLANT", "Level", 21));
    point->Settings.Deadband = 1.5F;
    BindNotification(point->AckNotification, "AckCount", 30, TDynAttrNotification::naOffset, 2.5F);
    BindNotification(point->AlarmNotification, "Horn", 31, TDynAttrNotification::naSet, 0.0F);
    BindNotification(point->ClearNotification, "Horn", 31, TDynAttrNotification::naClear, 0.0F);
    // Bound but switched off, so the record shows NOT_ENABLED for one notification and ENABLED for
    // the other two.
    point->ClearNotification.Disable();
    TAlarmPoint::TSettings& settings = point->Settings;
    settings.ShowDialogWhenAlarmed = 1;
    settings.ShowWarningState = 1;
    // With 0 here the condition tag below decides whether the point is enabled; the report then
    // prints the tag and its condition instead of "Always".
    settings.AlwaysEnabled = 0;
    Bind(point->ConditionTag, MillId, "MILL", "Running", 40, itInteger);
    settings.ConditionOperator = TAlarmPoint::GreaterOrEqual;
    settings.ConditionValue = 5.0F;
    point->SoundFile = TVantikString("C:\\Sounds\\horn.wav");
    settings.PlaySoundWhenAlarmed = 1;
    settings.AlarmWhen = 1;
    settings.DiscreteAlarmPriority = 700;
    point->DiscreteAlarmComment = TVantikStringW(L"Discrete alarm");
    settings.DiscreteNormalEnabled = 0;
    settings.DiscreteNormalPriority = 701;
    point->DiscreteNormalComment = TVantikStringW(L"Discrete normal");
    // The record carries each time twice, as given and divided by 50 with the rest dropped: 1000
    // gives 20, and the 120 on the next line gives 2.
    point->SetPersistenceTime(1000, TAlarmPoint::InAlarmState);
    point->SetReAlarmTime(120, TAlarmPoint::InAlarmState);
    const float limits[TAlarmPoint::LimitCount] = {95.5F, 90.0F, 10.0F, -5.25F};
    // The state number for each limit, in the order HiHi, Hi, Lo, LoLo. It skips 3, the place of
    // the normal level among the five levels counted from 1, because that level has no limit.
    const int states[TAlarmPoint::LimitCount] = {1, 2, 4, 5};
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit) {
        settings.FloatLimits[limit] = limits[limit];
        // Gives 0, 1, 0, 1, so neighbouring limits differ. The times differ by limit as well:
        // persistence runs 2000, 2050, 2100, 2150 and the re-alarm time 60000 to 60003.
        settings.OperatorAdjustable[limit] = limit % 2;
        point->SetPersistenceTime(static_cast<std::uint32_t>(2000 + limit * 50), states[limit]);
        point->SetReAlarmTime(static_cast<std::uint32_t>(60000 + limit), states[limit]);
    }
    // Only the Hi limit takes its value from a tag. The other three leave their limit tags
    // unbound, and the record must still keep room for them.
    settings.UseLimitTag[TAlarmPoint::HiLimit] = 1;
    Bind(point->GetLimitTag(TAlarmPoint::HiLimit), PlantId, "PLANT", "HiSetpoint", 22);
    // These arrays go by level, not by limit: the normal level sits in the middle, so Lo is limit
    // 2 but level 3. Mixing up the two indexes would enable or label the wrong one.
    settings.LevelEnabled = {1, 0, 1, 1, 0};
    settings.LevelPriorities = {900, 800, 5, 300, 200};
    const wchar_t* comments[TAlarmPoint::LevelCount] = {L"Very high", L"High", L"Fine", L"Low",
                                                        L"Very low"};
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
        point->LevelComments[level] = TVantikStringW(comments[level]);
    // Set although this is a value point, since the record carries the name whatever the type is.
    // ControllerId is not in the record.
    point->ControllerName = TVantikString("MILL");
    settings.LastKnownValuePriority = 501;
    settings.CommFailurePriority = 502;
    return point;
}

std::wstring Reported(const TAlarmPoint& point)
{
    THugeBufferW report(16, 0);
    // The mark put in first proves that DescribeTag appends to the buffer and keeps what it
    // already holds; the expected reports therefore start with "<".
    report.Append(L"<");
    point.DescribeTag(report);
    return TextOf(report);
}

std::wstring Exported(const TAlarmPoint& point)
{
    // Each call starts with an empty buffer, so the result is exactly one record with its line
    // end.
    THugeBufferW line(16, 0);
    point.ExportTag(line);
    return TextOf(line);
}

// The bytes of a list file: its header, then the records as UTF-16.
std::string ListFile(const std::wstring& records)
{
    // The header is single bytes, padded with blanks to its fixed length, and the records after it
    // are two-byte units. The column names are 36 characters and replace 36 blanks, so the length
    // stays at CsvHeaderBytes.
    std::string bytes(CsvHeaderBytes, ' ');
    bytes.replace(0, 36, "Alarm Point Name,Control Engine Name");
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(wchar_t));
    return bytes;
}

// Imports the record at the offset of a file holding the bytes.
int ImportFrom(TAlarmPoint& point, const std::string& bytes, int offset = 0)
{
    // The offset counts bytes from the end of the header, not from the start of the file. The
    // import answers 0 when it fails, -1 when no record follows, and otherwise the offset at which
    // to read next.
    const TempFile file(bytes);
    // Binary mode keeps the runtime from translating line ends, which would shift the UTF-16 bytes
    // and the offsets.
    FILE* stream = std::fopen(file.Name().c_str(), "rb");
    EXPECT_NE(stream, nullptr);
    const int next = point.ImportCsv(stream, offset);
    std::fclose(stream);
    return next;
}

// The record's fields, split at its commas (texts without commas).
std::vector<std::wstring> Fields(const std::wstring& record)
{
    // Empty fields are kept: "a,,b" gives "a", "" and "b", so n commas give n + 1 fields. Quotes
    // mean nothing here; a quoted text that holds a comma would be split.
    std::vector<std::wstring> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = record.find(L',', start)) != std::wstring::npos;
         start = comma + 1)
        fields.push_back(record.substr(start, comma - start));
    // The rest after the last comma is added even when it is empty. For a whole record it includes
    // the line end, unless the caller cut that off first.
    fields.push_back(record.substr(start));
    return fields;
}

// Undoes Fields, line end included, and adds no quotes. Tests use the pair to damage one field and
// leave the others as exported.
std::wstring Joined(const std::vector<std::wstring>& fields)
{
    std::wstring record;
    for (std::size_t i = 0; i < fields.size(); ++i)
        record += (i > 0 ? L"," : L"") + fields[i];
    return record;
}

// What the record does not carry, taken from the point exported, so that
// what is left to compare is what the record carries.
void TakeUncarried(TAlarmPoint& imported, const TAlarmPoint& exported)
{
    // Whatever is copied here is no longer checked by the comparison that follows. A field that
    // the record comes to carry must leave this function, or its loss in the import would go
    // unnoticed.
    imported.SetId(exported.GetId());
    // Ids are added one by one, so the list is emptied first; otherwise ids already in the
    // imported point would remain in front.
    imported.ClearAlarmWindowIds();
    for (const int id : exported.GetAlarmWindowIds())
        imported.AddAlarmWindowId(id);
    // The import does fill the integer limits and the texts, but from the float it read. They need
    // not match the exporting point, which may hold no text for a limit at all.
    imported.Settings.IntLimits = exported.Settings.IntLimits;
    imported.LimitTexts = exported.LimitTexts;
    imported.Settings.PersistenceEnabled = exported.Settings.PersistenceEnabled;
    imported.Settings.ReAlarmEnabled = exported.Settings.ReAlarmEnabled;
    imported.Settings.SoundPathRelative = exported.Settings.SoundPathRelative;
    imported.RelativeSoundPath = exported.RelativeSoundPath;
    imported.ControllerId = exported.ControllerId;
    // These flags tell which discrete action was read. The record has the action's name but not
    // the flags.
    const auto takeFlags = [](TDynAttrNotification& to, const TDynAttrNotification& from) {
        to.discreteSetFlag = from.discreteSetFlag;
        to.clearFlag = from.clearFlag;
        to.toggleFlag = from.toggleFlag;
    };
    takeFlags(imported.AckNotification, exported.AckNotification);
    takeFlags(imported.AlarmNotification, exported.AlarmNotification);
    takeFlags(imported.ClearNotification, exported.ClearNotification);
}

class AlarmPointText : public testing::Test {
  protected:
    // Has to exist while a point is exported or imported, as the engine names are looked up in the
    // project in both directions.
    ProjectEngines Engines{{PlantId, "PLANT"}, {MillId, "MILL"}};
};

//
// Report
//

// The value tag's lines as the tag reports them.
std::wstring TagLines(const TQuelan200Tag& tag)
{
    // Asking the tag for its own lines keeps the point's tests independent of how a tag words
    // them.
    THugeBufferW lines(16, 0);
    tag.AppendReport(lines);
    return TextOf(lines);
}

TEST_F(AlarmPointText, ReportOfADiscretePoint)
{
    TAlarmPoint point(1);
    point.SetWideName(L"Pump 3");
    point.SetTag(NewTag(PlantId, "PLANT", "PumpRun", 50, itDigitalInputPoint));
    point.SetType(TAlarmPoint::DiscreteType);
    // The report rounds the deadband to two decimals: 0.3 appears as 0.30.
    point.Settings.Deadband = 0.3F;
    point.Settings.AlarmWhen = 0;
    point.Settings.DiscreteAlarmPriority = 600;
    point.DiscreteAlarmComment = TVantikStringW(L"Pump stopped");
    point.Settings.DiscreteNormalPriority = 3;
    point.DiscreteNormalComment = TVantikStringW(L"Pump running");
    // The acknowledge notification is left alone, so the expected report has no block for it.
    BindNotification(point.AlarmNotification, "Horn", 31, TDynAttrNotification::naSet, 4.0F);
    // Reported only when one of its discrete actions was read.
    BindNotification(point.ClearNotification, "Horn", 31, TDynAttrNotification::naClear, 0.0F);
    point.Settings.AlwaysEnabled = 0;
    Bind(point.ConditionTag, MillId, "MILL", "Running", 40, itInteger);
    point.Settings.ConditionOperator = TAlarmPoint::GreaterOrEqual;
    point.Settings.ConditionValue = 5.0F;
    point.Settings.ShowDialogWhenAlarmed = 1;
    point.SoundFile = TVantikString("C:\\Sounds\\pump.wav");

    const std::wstring valueTag = TagLines(*static_cast<TQuelan200Tag*>(point.GetTag()));
    const std::wstring hornTag =
        TagLines(*static_cast<TQuelan200Tag*>(point.AlarmNotification.GetTag()));
    // The expected text is built in two halves, because the second check has to fit the clear
    // notification's block between them.
    const std::wstring head = L"<Name                          : Pump 3\r\n"
                              L"Tag                           : "
        + valueTag
        + L"Deadband                      : 0.30\r\n"
          L"Setup By                      : Discrete\r\n"
          L"\r\n\tAlarm Notification\r\n"
        + hornTag + L"Set Value                     : 4.000000\r\n";
    const std::wstring tail = L"\r\nEnabled                       : Condition Tag\r\n"
        + TagLines(point.ConditionTag)
        + L"\r\nCondition                     : >= 5.000000\r\n"
          L"\r\nShow Dialog When Alarmed      : Yes\r\n"
          L"SoundFile                     : C:\\Sounds\\pump.wav\r\n"
          L"Play Sound When Alarmed       : No\r\n"
          L"\r\nAlarm When                    : False/Off\r\n"
          L"Alarm Priority                : 600\r\n"
          L"Comment                       : Pump stopped\r\n"
          L"Normal Priority               : 3\r\n"
          L"Comment                       : Pump running\r\n\r\n";
    EXPECT_EQ(Reported(point), head + tail);

    // The flag alone brings the block in. Both notifications are bound to the same item, so
    // hornTag serves for both, and a clear action prints no value line.
    point.ClearNotification.clearFlag = 1;
    EXPECT_EQ(Reported(point),
              head + L"\r\n\tAlarm Clear Notification\r\n" + hornTag + L"Clear \r\n" + tail);
}

TEST_F(AlarmPointText, ReportOfAValuePointShowsItsEnabledLevels)
{
    TAlarmPoint point(2);
    point.SetWideName(L"Tank");
    // Only the normal level is on. The priorities of the other four are set all the same, to show
    // that a disabled level prints nothing.
    point.Settings.LevelEnabled = {0, 0, 1, 0, 0};
    point.Settings.LevelPriorities = {900, 800, 7, 300, 200};
    point.LevelComments[TAlarmPoint::NormalLevel] = TVantikStringW(L"All fine");
    // The value tag is unbound and adds no text, not even a line end, so "Deadband" follows
    // directly on the "Tag" label.
    const std::wstring head = L"<Name                          : Tank\r\n"
                              L"Tag                           : "
                              L"Deadband                      : 0.00\r\n"
                              L"Setup By                      : Value\r\n"
                              L"\r\nEnabled                       : Always\r\n"
                              L"\r\nShow Dialog When Alarmed      : No\r\n"
                              L"SoundFile                     : Project Default Sound\r\n"
                              L"Play Sound When Alarmed       : No\r\n";
    // The normal level has no limit, hence no value line and no line about runtime adjustment.
    const std::wstring normal = L"\r\nNorm. Priority                : 7\r\n"
                                L"Norm. Comment                 : All fine\r\n";
    const std::wstring end = L"------------------------------\r\n\r\n";
    EXPECT_EQ(Reported(point), head + normal + end);

    // A limit tag replaces the value line; the others show the text entered.
    point.Settings.LevelEnabled = {1, 0, 1, 1, 0};
    // This text must not appear in the report, because the next line makes the limit tag take its
    // place.
    point.LimitTexts[TAlarmPoint::HiHiLimit] = TVantikString("0x10");
    point.Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;
    Bind(point.GetLimitTag(TAlarmPoint::HiHiLimit), PlantId, "PLANT", "HiHiSetpoint", 22);
    // The report prints this text as it stands; the float limit is not set here and is not what is
    // shown.
    point.LimitTexts[TAlarmPoint::LoLimit] = TVantikString("12.5");
    point.Settings.OperatorAdjustable[TAlarmPoint::LoLimit] = 1;
    point.LevelComments[TAlarmPoint::HiHiLevel] = TVantikStringW(L"Overflow");
    EXPECT_EQ(Reported(point),
              head + L"\r\nHiHi Tag                      : "
                  + TagLines(point.GetLimitTag(TAlarmPoint::HiHiLimit))
                  + L"HiHi Priority                 : 900\r\n"
                    L"HiHi Comment                  : Overflow\r\n"
                    L"Runtime Adjust.               : False\r\n"
                  + normal
                  + L"\r\nLo Value                      : 12.5\r\n"
                    L"LoPriority                    : 300\r\n"
                    L"Lo Comment                    : \r\n"
                    L"Runtime Adjust.               : True\r\n"
                  + end);
}

// A controller-status point reports the engine it watches with the two
// priorities it is evaluated with; without that engine its block ends
// after the sound lines.
TEST_F(AlarmPointText, ReportOfAControllerStatusPoint)
{
    TAlarmPoint point(3);
    point.SetWideName(L"Mill link");
    point.SetType(TAlarmPoint::ControllerType);
    point.ControllerName = TVantikString("MILL");
    // No engine has id 9. The name set above does exist in the project, so this shows that the
    // report finds the engine by id and not by name.
    point.ControllerId = 9;
    // Stand clear of the two priorities below: 11 and 22 must not turn up in the report, while
    // 99999 and 99998 must, each beside its own label.
    point.Settings.LevelPriorities = {11, 22, 0, 0, 0};
    point.Settings.CommFailurePriority = 99999;
    point.Settings.LastKnownValuePriority = 99998;
    const std::wstring head = L"<Name                          : Mill link\r\n"
                              L"Tag                           : "
                              L"Deadband                      : 0.00\r\n"
                              L"Setup By                      : Control Engine:\r\n"
                              L"\r\nEnabled                       : Always\r\n"
                              L"\r\nShow Dialog When Alarmed      : No\r\n"
                              L"SoundFile                     : Project Default Sound\r\n"
                              L"Play Sound When Alarmed       : No\r\n";
    EXPECT_EQ(Reported(point), head);

    // Now the id is found, and the block gains the engine's name, both priorities and the closing
    // line.
    point.ControllerId = MillId;
    EXPECT_EQ(Reported(point),
              head
                  + L"\r\nController                    : MILL\r\n"
                    L"Disabled On Error Priority    : 99999\r\n"
                    L"Disabled By User Priority     : 99998\r\n"
                    L"------------------------------\r\n\r\n");
}

//
// CSV record
//

TEST_F(AlarmPointText, RecordHoldsItsFieldsInOrder)
{
    const auto point = FullPoint();
    const std::wstring record = Exported(*point);
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record.substr(record.size() - 2), L"\r\n");
    // The line end is cut off before splitting, so that field 165 compares as a bare number.
    const std::vector<std::wstring> fields = Fields(record.substr(0, record.size() - 2));
    ASSERT_EQ(fields.size(), 165u);
    // Fields are numbered from 1 here and in the table of malformed records, while the vector
    // counts from 0.
    const auto field = [&](int number) { return Narrow(fields[std::size_t(number - 1)]); };
    EXPECT_EQ(field(1), "Tank level");
    EXPECT_EQ(field(2) + "," + field(3) + "," + field(11), "PLANT,Level,2");
    EXPECT_EQ(field(12), "1.500000");
    EXPECT_EQ(field(13), "Current Value");
    // Each notification takes 13 fields: ten for its tag, then action, value and switch. They fill
    // 14 to 26, 27 to 39 and 40 to 52.
    EXPECT_EQ(field(15) + "," + field(24) + "," + field(25) + "," + field(26),
              "AckCount,Offset,2.500000,ENABLED");
    // A notification value of 0 leaves its field empty.
    EXPECT_EQ(field(37) + "," + field(38) + "," + field(39), "Set,,ENABLED");
    EXPECT_EQ(field(50) + "," + field(52), "Clear,NOT_ENABLED");
    EXPECT_EQ(field(53) + field(54) + field(55), "110");
    EXPECT_EQ(field(56) + "," + field(57), "MILL,Running");
    EXPECT_EQ(field(66) + "," + field(67), "3,5.000000");
    EXPECT_EQ(field(68) + "," + field(69), "C:\\Sounds\\horn.wav,1");
    EXPECT_EQ(field(70) + "," + field(71) + "," + field(72), "1,700,Discrete alarm");
    EXPECT_EQ(field(73) + "," + field(74) + "," + field(75), "0,701,Discrete normal");
    EXPECT_EQ(field(76) + "," + field(77) + "," + field(78) + "," + field(79), "1000,20,120,2");
    // Each limit takes 20 fields: enabled, limit, priority, use of the limit tag, ten for that
    // tag, comment, adjustable and four for the times. HiHi starts at 80, Hi at 100, Lo at 123 and
    // LoLo at 143; the normal level's three fields sit between Hi and Lo.
    EXPECT_EQ(field(80) + "," + field(81) + "," + field(82) + "," + field(83), "1,95.500000,900,0");
    // An unbound tag writes its fields empty instead of leaving them out, which keeps the later
    // numbers fixed.
    EXPECT_EQ(field(84) + field(85), "");
    EXPECT_EQ(field(94) + "," + field(95), "Very high,0");
    EXPECT_EQ(field(96) + "," + field(97) + "," + field(98) + "," + field(99),
              "2000,40,60000,1200");
    EXPECT_EQ(field(100) + "," + field(101) + "," + field(103), "0,90.000000,1");
    EXPECT_EQ(field(104) + "," + field(105), "PLANT,HiSetpoint");
    EXPECT_EQ(field(114) + "," + field(115) + "," + field(116), "High,1,2050");
    EXPECT_EQ(field(120) + "," + field(121) + "," + field(122), "1,5,Fine");
    EXPECT_EQ(field(123) + "," + field(124) + "," + field(137), "1,10.000000,Low");
    EXPECT_EQ(field(143) + "," + field(144) + "," + field(157) + "," + field(162),
              "0,-5.250000,Very low,1200");
    EXPECT_EQ(field(163) + "," + field(164) + "," + field(165), "MILL,501,502");
}

// Whatever the point holds, its record keeps its 165 fields: a tag whose
// engine is gone still writes its ten, after saying so.
TEST_F(AlarmPointText, RecordHolds164CommasBeforeItsLineEnd)
{
    const auto count = [](const std::wstring& record) {
        // The first line end found must be the last two characters, so a line break inside the
        // record fails here as well.
        EXPECT_EQ(record.find(L"\r\n"), record.size() - 2) << Narrow(record);
        return std::count(record.begin(), record.end(), L',');
    };
    EXPECT_EQ(count(Exported(TAlarmPoint(0))), 164);
    auto point = FullPoint();
    EXPECT_EQ(count(Exported(*point)), 164);

    // No engine has id 77. The tag also gets a name; the unbound tags of the same point write
    // their empty fields without a message.
    point->GetLimitTag(TAlarmPoint::LoLimit).engineId = 77;
    point->GetLimitTag(TAlarmPoint::LoLimit).SetName("Orphan");
    MessageBoxRecorder boxes;
    const std::wstring record = Exported(*point);
    EXPECT_EQ(count(record), 164);
    // The Lo limit's tag starts at field 127, which is index 126: the engine's name stays empty
    // and the item's name is kept.
    EXPECT_EQ(Narrow(Fields(record)[126]) + "," + Narrow(Fields(record)[127]), ",Orphan");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Unable to obtain Control Engine Name for Item: Orphan");
}

TEST_F(AlarmPointText, ImportReadsBackWhatExportWrote)
{
    for (const int type :
         {TAlarmPoint::ValueType, TAlarmPoint::DiscreteType, TAlarmPoint::ControllerType}) {
        SCOPED_TRACE(type);
        auto point = FullPoint();
        point->SetType(type);
        // From here to PersistenceEnabled the point gets values the record does not carry. They
        // make sure that TakeUncarried really has differences to level out.
        point->AddAlarmWindowId(5);
        point->Settings.IntLimits = {95, 90, 10, -5};
        point->LimitTexts[TAlarmPoint::HiHiLimit] = TVantikString("95.5");
        point->RelativeSoundPath = TVantikString("horn.wav");
        point->Settings.SoundPathRelative = 1;
        point->Settings.PersistenceEnabled = 0;
        TAlarmPoint imported(0);
        EXPECT_EQ(ImportFrom(imported, ListFile(Exported(*point))), -1);
        // Has to come before IsEqual, which would otherwise fail on the ids, limits and flags set
        // above.
        TakeUncarried(imported, *point);
        EXPECT_TRUE(imported.IsEqual(*point));
        // A second check by text: a carried field that the comparison passed over would still
        // differ here.
        EXPECT_EQ(Exported(imported), Exported(*point));
    }
}

// Names, comments, the sound file and the engine name are free texts: one
// that holds a comma or a quote is written quoted and reads back whole, as
// does a text longer than a field buffer.
TEST_F(AlarmPointText, FreeTextsWithCommasQuotesOrAnyLengthReadBackWhole)
{
    auto point = FullPoint();
    // The comma forces quotes around the name, and each quote inside is doubled, which gives the
    // form searched for below. Fields cannot be used on this record, since it would split inside
    // the quotes.
    point->SetWideName(L"Pump, \"east\"");
    point->LevelComments[TAlarmPoint::HiHiLevel] = TVantikStringW(L"Stop, then call");
    point->DiscreteNormalComment = TVantikStringW(std::wstring(300, L'n').c_str());
    point->SoundFile = TVantikString("C:\\Sounds\\a,b.wav");
    point->ControllerName = TVantikString("MILL,2");
    const std::wstring record = Exported(*point);
    // The search runs on into the next field, so it also proves that the comma follows the closing
    // quote directly.
    EXPECT_NE(record.find(L"\"Pump, \"\"east\"\"\",PLANT,"), std::wstring::npos);
    EXPECT_NE(record.find(L",\"Stop, then call\","), std::wstring::npos);

    TAlarmPoint imported(0);
    EXPECT_EQ(ImportFrom(imported, ListFile(record)), -1);
    EXPECT_STREQ(imported.GetWideName(), L"Pump, \"east\"");
    EXPECT_STREQ(imported.LevelComments[TAlarmPoint::HiHiLevel].GetText(), L"Stop, then call");
    EXPECT_EQ(std::wstring(imported.DiscreteNormalComment.GetText()), std::wstring(300, L'n'));
    EXPECT_STREQ(imported.SoundFile.GetText(), "C:\\Sounds\\a,b.wav");
    EXPECT_STREQ(imported.ControllerName.GetText(), "MILL,2");
    TakeUncarried(imported, *point);
    EXPECT_TRUE(imported.IsEqual(*point));
}

// Records follow each other, each read into a point of its own; blank lines
// between them are no records.
TEST_F(AlarmPointText, ImportWalksTheRecordsByTheOffsetsItAnswers)
{
    const auto first = FullPoint();
    TAlarmPoint second(0);
    second.SetWideName(L"Second");
    // The extra line end forms a blank line between the two records.
    const std::string bytes = ListFile(Exported(*first) + L"\r\n" + Exported(second));
    TAlarmPoint readFirst(0);
    const int next = ImportFrom(readFirst, bytes);
    // The answer is in bytes, two per character, and points just behind the first record's line
    // end. The blank line is still ahead and is skipped by the next import.
    EXPECT_EQ(next, int(Exported(*first).size() * 2));
    EXPECT_EQ(Exported(readFirst), Exported(*first));
    TAlarmPoint readSecond(0);
    EXPECT_EQ(ImportFrom(readSecond, bytes, next), -1);
    EXPECT_EQ(Exported(readSecond), Exported(second));
}

// The type is known by its second letter in either case.
TEST_F(AlarmPointText, ImportTakesTheTypeFromItsSecondLetter)
{
    // The letters are i, o and u, as in "Discrete", "Controller" and "Current Value". "xI" shows
    // that the rest of the word does not count.
    const struct {
        const wchar_t* Text;
        int Type;
    } cases[] = {
        {L"discrete", TAlarmPoint::DiscreteType},     {L"CONTROLLER", TAlarmPoint::ControllerType},
        {L"current value", TAlarmPoint::ValueType},   {L"xI", TAlarmPoint::DiscreteType},
        {L"Controller", TAlarmPoint::ControllerType},
    };
    std::vector<std::wstring> fields = Fields(Exported(*FullPoint()));
    for (const auto& c : cases) {
        fields[12] = c.Text;
        TAlarmPoint point(0);
        EXPECT_EQ(ImportFrom(point, ListFile(Joined(fields))), -1) << Narrow(c.Text);
        EXPECT_EQ(point.GetType(), c.Type) << Narrow(c.Text);
    }
}

// A limit read sets its text and its integer limit from the number read, so
// that an integer tag alarms at the limit imported.
TEST_F(AlarmPointText, ImportedLimitsSetTheirTextAndIntegerLimit)
{
    // The number is read as a float, so 3e10 becomes 30000001024, the nearest one. The integer
    // limit drops the fraction towards zero, -99.9 giving -99, and stops at the ends of the int
    // range. The lowest int is written as a difference because 2147483648 does not fit an int.
    const struct {
        const wchar_t* Field;
        const char* Text;
        int IntLimit;
    } cases[] = {
        {L"1234.5", "1234.5", 1234},           {L"-99.900000", "-99.9", -99},
        {L"120000.000000", "120000", 120000},  {L"3e10", "30000001024", 2147483647},
        {L"-3e10", "-3e+10", -2147483647 - 1},
    };
    std::vector<std::wstring> fields = Fields(Exported(*FullPoint()));
    for (const auto& c : cases) {
        // Index 80 is field 81, the HiHi limit.
        fields[80] = c.Field;
        TAlarmPoint point(0);
        // A value none of the cases expects, so an import that leaves the integer limit alone is
        // noticed.
        point.Settings.IntLimits[TAlarmPoint::HiHiLimit] = 77;
        EXPECT_EQ(ImportFrom(point, ListFile(Joined(fields))), -1) << Narrow(c.Field);
        EXPECT_STREQ(point.LimitTexts[TAlarmPoint::HiHiLimit].GetText(), c.Text);
        EXPECT_EQ(point.Settings.IntLimits[TAlarmPoint::HiHiLimit], c.IntLimit) << c.Text;
    }
}

// Each part of a record that cannot be read fails the import with its own
// message: the point's message last, after any of the part's own.
TEST_F(AlarmPointText, ImportOfAMalformedRecordShowsItsMessage)
{
    // Field counts from 1. An empty type gives 8803, but one with a wrong or no second letter
    // gives 8804; the condition's operator and value, fields 66 and 67, share 8812. The text for
    // field 165 brings its own line end, because it replaces the last field, which holds the
    // record's.
    const struct {
        int Field;
        const wchar_t* Text;
        int Message;
    } cases[] = {
        {1, L"", 8801},    {12, L"x", 8802},        {13, L"", 8803},         {13, L"Value", 8804},
        {13, L"C", 8804},  {24, L"Bogus", 8805},    {37, L"Bogus", 8806},    {52, L"MAYBE", 8807},
        {53, L"", 8808},   {54, L"", 8809},         {55, L"", 8810},         {56, L"NOWHERE", 8811},
        {66, L"", 8812},   {67, L"", 8812},         {69, L"", 8813},         {71, L"x", 8814},
        {74, L"", 8815},   {79, L"x", 8816},        {83, L"x", 8817},        {84, L"NOWHERE", 8818},
        {99, L"x", 8819},  {102, L"", 8820},        {104, L"NOWHERE", 8821}, {115, L"-", 8822},
        {121, L"x", 8823}, {126, L"x", 8824},       {127, L"NOWHERE", 8825}, {138, L"x", 8826},
        {144, L"x", 8827}, {147, L"NOWHERE", 8828}, {162, L"x", 8829},       {165, L"x\r\n", 8830},
    };
    const std::vector<std::wstring> good = Fields(Exported(*FullPoint()));
    for (const auto& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.Field));
        // A new copy for each case, so that only one field is bad at a time.
        std::vector<std::wstring> fields = good;
        fields[std::size_t(c.Field - 1)] = c.Text;
        MessageBoxRecorder boxes;
        TAlarmPoint point(0);
        EXPECT_EQ(ImportFrom(point, ListFile(Joined(fields))), 0);
        ASSERT_FALSE(boxes.Calls().empty());
        // A part such as a tag with an unknown engine may show a box of its own first; the point's
        // message is the last.
        const TMessageBoxCall& box = boxes.Calls().back();
        EXPECT_EQ(box.Text, TextOrEmpty(TStringResourceW(c.Message)));
        EXPECT_EQ(Narrow(box.Caption), "Import Failure");
        EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    }
}

// Files too short for a record, cut records and a value tag that cannot be
// read: the import fails (a value tag with its own message only) and never
// reads past the end of the file.
TEST_F(AlarmPointText, ImportOfShortCutOrOddFiles)
{
    const std::wstring record = Exported(*FullPoint());
    const std::string bytes = ListFile(record);
    // LastMessage is null where the import should succeed. The offset past the end lies two bytes
    // behind the record's last byte, and the negative one would point into the header. Offset 1
    // falls inside the first two-byte unit and is taken back to its start; reading on from the odd
    // byte would pair up the wrong halves of every character.
    const struct {
        const char* What;
        std::string Bytes;
        int Offset;
        int Answer;
        const char* LastMessage;
    } cases[] = {
        {"no file data", "", 0, 0, "Unexpected end of file encountered."},
        {"header cut short", bytes.substr(0, CsvHeaderBytes - 1), 0, 0,
         "Unexpected end of file encountered."},
        {"header only", bytes.substr(0, CsvHeaderBytes), 0, 0,
         "Unexpected end of file encountered."},
        {"offset past the end", bytes, int(record.size() * 2 + 2), 0,
         "Unexpected end of file encountered."},
        {"negative offset", bytes, -2, 0, "Unexpected end of file encountered."},
        {"blank lines only", ListFile(L"\r\n\r\n"), 0, 0, "Unexpected end of file encountered."},
        {"name alone", ListFile(L"Tank"), 0, 0, "Unexpected end of file encountered."},
        {"cut in the condition", ListFile(record.substr(0, record.find(L"MILL,Running"))), 0, 0,
         "Error Reading Alarm Point Conditional Tag"},
        {"cut in the HiHi times", ListFile(record.substr(0, record.find(L"2000,40,60000"))), 0, 0,
         "Error Reading Alarm Point HiHi 'Runtime Adjustable' or 'More' Settings"},
        {"no engine", ListFile(L"Tank,NOWHERE," + record.substr(record.find(L"Level,"))), 0, 0,
         "No such control engine in project."},
        {"no line end", ListFile(record.substr(0, record.size() - 2)), 0, -1, nullptr},
        {"odd byte at the end", bytes + "x", 0, -1, nullptr},
        {"line end cut to an odd byte", bytes.substr(0, bytes.size() - 1), 0, -1, nullptr},
        {"odd offset reads from the unit it falls in", ListFile(L"\r\n" + record), 1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MessageBoxRecorder boxes;
        TAlarmPoint point(0);
        EXPECT_EQ(ImportFrom(point, c.Bytes, c.Offset), c.Answer);
        // A success must be silent and must have read the record; the name stands for the rest.
        if (c.LastMessage == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_STREQ(point.GetWideName(), L"Tank level");
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.LastMessage);
    }
    // A new recorder, so the count covers this call alone: a null stream fails with 0 and one box,
    // like a file that ends too soon.
    MessageBoxRecorder boxes;
    TAlarmPoint point(0);
    EXPECT_EQ(point.ImportCsv(nullptr, 0), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
}

//
// File names
//

class AlarmPointFiles : public testing::Test {
  protected:
    // The folder is declared before the project, so it exists when its path is taken and is
    // destroyed after the project.
    AlarmPointFiles() { Project.Folder = Folder.Path(); }

    TempFolder Folder{"AlarmPointFiles"};
    ProjectInFolder Project;
};

TEST_F(AlarmPointFiles, NamesLeaveOutWhatAFileNameMayNotHold)
{
    TAlarmPoint point(0);
    point.SetWideName(L"Tank/1: \"hot\" <a>|b?*\\c.d");
    daskel::TFile file;
    point.GetPersistFileName(file);
    EXPECT_EQ(std::string(file.GetPath()), Folder.In("Tank1 hot abc.d.apm"));
    point.GetExportTextFileName(file);
    EXPECT_EQ(std::string(file.GetPath()), Folder.In("Exported AlarmPoints\\Tank1 hot abc.d.txt"));
    // Checked before GetExportFileName is called, since that one does make the folder.
    EXPECT_TRUE(Folder.Entries().empty()) << "the text file's name makes no folder";
    point.GetExportFileName(file);
    EXPECT_EQ(std::string(file.GetPath()), Folder.In("Exported AlarmPoints\\Tank1 hot abc.d.ape"));
    EXPECT_TRUE(DirectoryExists(Folder.In("Exported AlarmPoints").c_str()));
    // The folder is there by now, and finding it must not count as a failure.
    point.GetExportFileName(file);
    EXPECT_EQ(std::string(file.GetPath()), Folder.In("Exported AlarmPoints\\Tank1 hot abc.d.ape"));
}

// A long name is taken whole as long as the path holds it; a path that a
// path object cannot hold, or no project folder, leaves the file as it was.
TEST_F(AlarmPointFiles, ALongNameIsTakenWholeOrNotAtAll)
{
    // The 5 stands for the backslash and ".apm", so the full path comes to exactly MaxPath
    // characters.
    const std::string fits(daskel::TFile::MaxPath - Folder.Path().size() - 5, 'n');
    TAlarmPoint point(0);
    point.SetWideName(TVantikStringW(fits.c_str()).GetText());
    daskel::TFile file;
    point.GetPersistFileName(file);
    EXPECT_EQ(std::string(file.GetPath()), Folder.In(fits + ".apm"));

    // One character more and the path no longer fits. The export paths are longer still by their
    // subfolder, so they are refused too.
    point.SetWideName(TVantikStringW((fits + "n").c_str()).GetText());
    // Starts with a path of its own, so that a name written in spite of the refusal would show.
    daskel::TFile kept("C:\\kept.apm");
    point.GetPersistFileName(kept);
    point.GetExportFileName(kept);
    point.GetExportTextFileName(kept);
    EXPECT_STREQ(kept.GetPath(), "C:\\kept.apm");

    Project.Folder.clear();
    point.SetWideName(L"Tank");
    point.GetPersistFileName(kept);
    point.GetExportFileName(kept);
    point.GetExportTextFileName(kept);
    EXPECT_STREQ(kept.GetPath(), "C:\\kept.apm");
    // Covers both refusals: neither the path that was too long nor the missing project folder led
    // to an export folder being made.
    EXPECT_TRUE(Folder.Entries().empty());
}

TEST_F(AlarmPointFiles, AnExportFolderThatCannotBeMadeIsNamedInABox)
{
    // Declared before the object that installs it and so destroyed after it; the failing
    // operations stay valid for as long as they are in use.
    FailingFileOperations operations({1, ERROR_ACCESS_DENIED, CreateFolderStep});
    const InstalledFileOperations installed(operations);
    MessageBoxRecorder boxes;
    TAlarmPoint point(0);
    point.SetWideName(L"Tank");
    daskel::TFile file("C:\\kept.ape");
    point.GetExportFileName(file);
    EXPECT_STREQ(file.GetPath(), "C:\\kept.ape");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The box's text is only the folder's path, with its closing backslash; what went wrong stands
    // in the caption.
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), Folder.In("Exported AlarmPoints\\"));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Unable to Create Folder");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
}

} // namespace
