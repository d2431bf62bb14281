// The sound list and its items: records at every file version, slots and
// ids, copies, reports, damaged lists, and the Replace Tags walk of the
// items' names and triggers.

#include "alarms/AlarmSound.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include "AlarmRecordBytes.h"
#include "project/ManagerTestBytes.h"
#include "support/EngineDefinitions.h"
#include "support/EqualityCases.h"
#include "support/ExactTextRequest.h"
#include "support/FileVersionFixtures.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// An item named and numbered, its file stamp fixed so that its record is the
// same every run.
std::unique_ptr<TSoundItem> NamedSound(const wchar_t* name, std::uint32_t id)
{
    // The kind stays that of a new item, wave file, until the caller runs ClassifyFile, and both
    // triggers stay disabled.
    auto item = std::make_unique<TSoundItem>();
    item->SetName(name);
    item->SetId(id);
    TTimeDate stamp;
    stamp.SetJulianDay(2459000);
    stamp.SetMillisecondsOfDay(3600000);
    item->GetFile().SetTimeDate(stamp);
    return item;
}

// The item's record at the current version: its own fields around the
// bytes of its interface and file objects.
Bytes CurrentSoundRecord(const TSoundItem& item, const std::wstring& name, std::uint32_t id,
                         std::initializer_list<std::int32_t> settings, const std::string& entered)
{
    // The interface and file bytes and the capacity of the entered path are taken from the item
    // itself. The comparison therefore checks the order and framing of the item's own fields, not
    // the inner layout of those two objects.
    return NewRecord(
        "TSoundItem",
        Concat(
            {Word32(1),                                    // the dynamic-object part's version
             PointerBytes(item.GetInterface()), Word32(1), // flags: enabled
             NewRecord("TVantikStringW", WideText(name)), Word32(id), PointerBytes(&item.GetFile()),
             Ints(settings),
             TextRecord(entered, static_cast<std::uint32_t>(item.GetEnteredPath().Capacity()))}));
}

// A list record of the given entries.
Bytes SoundListRecord(std::int32_t count, const std::vector<Bytes>& entries)
{
    // The count is passed apart from the entries, so that a test can build a list whose count does
    // not match what follows it.
    Bytes data = Ints({count});
    for (const Bytes& entry : entries)
        data = Concat({data, entry});
    return Concat({Prefix, NewRecord("TSoundList", data)});
}

// Base of the tests that compare or read stored bytes, since these depend on the file version in
// force. ReadsEveryFileVersion sets older versions itself.
class SoundRecords : public CurrentFileVersionFixture {
  protected:
    template <class T>
    static Bytes WrittenObject(const T* object)
    {
        // Inserting the pointer, not the object, writes the form that ReadDamagedPointer takes, so
        // the same expected bytes serve for writing and for reading.
        return Written([&](owl::opstream& os) { os << object; });
    }
};

TEST_F(SoundRecords, NewItemGoldenBytes)
{
    const std::unique_ptr<TSoundItem> item = NamedSound(L"", 0);
    const TTrigger* start = item->GetTrigger(TSoundItem::StartTriggerKey);
    const TTrigger* stop = item->GetTrigger(TSoundItem::StopTriggerKey);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(start->IsEnabled(), 0);
    EXPECT_EQ(stop->IsEnabled(), 0);
    EXPECT_EQ(item->GetFileKind(), TAlarmSound::WaveFile);

    // use project directory, play count, reserved, stop mode, relative
    const Bytes whole = Concat({Prefix, CurrentSoundRecord(*item, L"", 0, {1, 1, 0, 1, 0}, "")});
    EXPECT_EQ(Hex(WrittenObject(item.get())), Hex(whole));
    const std::unique_ptr<TSoundItem> read = ReadDamagedPointer<TSoundItem>(whole);
    ASSERT_NE(read, nullptr);
    // The reader classifies the file: without an extension it is of the
    // other kind, where a new item says wave file. The kind is not stored,
    // so it takes no part in equality.
    EXPECT_EQ(read->GetFileKind(), TAlarmSound::OtherFile);
    EXPECT_TRUE(read->IsEqual(*item));
    // Now both items are of the other kind. Equality has to hold when the kinds differ, as just
    // above, and when they agree.
    item->ClassifyFile();
    EXPECT_TRUE(read->IsEqual(*item));
}

TEST_F(SoundRecords, FullySetItemGoldenBytes)
{
    const std::unique_ptr<TSoundItem> item = NamedSound(L"Bell", 7);
    item->GetFile().SetPath("C:\\Snd\\bell.mid");
    item->ClassifyFile();
    item->SetUseProjectDirectory(0);
    item->SetPlayCount(3);
    item->SetStopMode(TSoundItem::StopOnTrigger);
    item->SetMakePathRelative(1);
    item->GetEnteredPath() = TVantikString("Snd\\bell.mid");
    // The enabled state is not among the five settings. It travels in the interface's bytes, which
    // is why it is checked separately on the item read back.
    item->GetTrigger(TSoundItem::StopTriggerKey)->Enable();

    const Bytes whole =
        Concat({Prefix, CurrentSoundRecord(*item, L"Bell", 7, {0, 3, 0, 0, 1}, "Snd\\bell.mid")});
    EXPECT_EQ(Hex(WrittenObject(item.get())), Hex(whole));
    const std::unique_ptr<TSoundItem> read = ReadDamagedPointer<TSoundItem>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*item));
    EXPECT_EQ(read->GetFileKind(), TAlarmSound::MidiFile);
    EXPECT_EQ(read->GetTrigger(TSoundItem::StopTriggerKey)->IsEnabled(), 1);
    ExpectEveryCutFails<TSoundItem>(whole);

    // Every stored field counts for equality.
    read->SetPlayCount(4);
    EXPECT_FALSE(read->IsEqual(*item));
    // Defaults again, the id kept: equal to a new item of that id. The
    // file's time stamp is stored and a new file takes the present time, so
    // the two first share one.
    read->SetDefaults();
    const std::unique_ptr<TSoundItem> fresh = NamedSound(L"", 7);
    EXPECT_FALSE(read->IsEqual(*fresh));
    read->GetFile().SetTimeDate(*fresh->GetFile().GetTimeDate());
    EXPECT_TRUE(read->IsEqual(*fresh));
    EXPECT_EQ(read->GetTrigger(TSoundItem::StopTriggerKey)->IsEnabled(), 0);
    const std::unique_ptr<TSoundItem> copy(item->Clone());
    EXPECT_TRUE(copy->IsEqual(*item));
    // The clone has triggers of its own. If it shared them with the item, enabling one here would
    // change both and the two would still be equal.
    copy->GetTrigger(TSoundItem::StartTriggerKey)->Enable();
    EXPECT_FALSE(copy->IsEqual(*item));
}

// Older files: an 8-bit name before "A8.5o", a bare file name in the
// project directory before "A4.0f", the entered path an object of its own
// from "A8.5o" up to "A8.6a".
TEST_F(SoundRecords, ReadsEveryFileVersion)
{
    // The part common to all cases, in the order CurrentSoundRecord uses: dynamic-object version
    // 1, an interface pointer that is null here, and the flags with the item enabled.
    const Bytes base = Concat({Word32(1), NullPointer, Word32(1)});
    const daskel::TFile file("C:\\Snd\\ring.wav");
    const Bytes fileBytes = PointerBytes(&file);
    // The 8-bit string records take the form of the version being read,
    // so each record is built once its version is set.
    const auto narrow = [](const char* text) { return VantikStringPointer(text); };
    const Bytes wideName = NewRecord("TVantikStringW", WideText(L"Ring"));
    const struct {
        const char* Version;
        std::function<Bytes()> Data;
        const char* Path;
        int UseProjectDirectory;
        const char* Entered;
    } cases[] = {
        {"A4.0e",
         [&] {
             // The three numbers are play count 2, the reserved 0 and stop mode 1. This version
             // stores no project directory setting, and the reader has to come up with 1 for it,
             // as the bare file name is relative to that directory.
             return Concat({base, narrow("Ring"), Word32(3), narrow("ring.wav"), Ints({2, 0, 1})});
         },
         "ring.wav", 1, ""},
        {"A4.0f",
         [&] {
             // From this version on a whole file object is stored, and the project directory
             // setting, 0 here, comes before the play count.
             return Concat({base, narrow("Ring"), Word32(3), fileBytes, Ints({0, 2, 0, 1})});
         },
         "C:\\Snd\\ring.wav", 0, ""},
        {"A8.5o",
         [&] {
             // The fifth number is the setting that makes the path relative; the two older layouts
             // end before it.
             return Concat({base, wideName, Word32(3), fileBytes, Ints({0, 2, 0, 1, 1}),
                            narrow("Snd\\ring.wav")});
         },
         "C:\\Snd\\ring.wav", 0, "Snd\\ring.wav"},
        {"A8.5o",
         [&] {
             // The same layout with a null pointer for the entered path, which must read as an
             // empty path and not as a failure.
             return Concat(
                 {base, wideName, Word32(3), fileBytes, Ints({0, 2, 0, 1, 1}), NullPointer});
         },
         "C:\\Snd\\ring.wav", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        // This has to come before c.Data() runs, because the 8-bit strings are built, and the
        // record is then read, under the version set here.
        SetFileVersion(c.Version);
        const std::unique_ptr<TSoundItem> read =
            ReadDamagedPointer<TSoundItem>(Concat({Prefix, NewRecord("TSoundItem", c.Data())}));
        // A fatal assertion would leave the whole test at the first version that fails; this way
        // the remaining versions are still tried.
        if (read == nullptr) {
            ADD_FAILURE() << "not read";
            continue;
        }
        EXPECT_STREQ(read->GetNameText(), L"Ring");
        EXPECT_EQ(read->GetId(), 3u);
        EXPECT_STREQ(read->GetFile().GetPath(), c.Path);
        EXPECT_EQ(read->GetUseProjectDirectory(), c.UseProjectDirectory);
        EXPECT_EQ(read->GetFileKind(), TAlarmSound::WaveFile);
        EXPECT_EQ(read->GetPlayCount(), 2u);
        EXPECT_EQ(read->GetStopMode(), 1);
        const bool relativeStored = std::string(c.Version) == "A8.5o";
        EXPECT_EQ(read->GetMakePathRelative(), relativeStored ? 1 : 0);
        // An entered path without a buffer gives null text, which counts as empty here.
        const char* entered = read->GetEnteredPath().GetText();
        EXPECT_STREQ(entered != nullptr ? entered : "", c.Entered);
    }
}

//
// The list
//

// A list with the given slots occupied by items whose ids are their slots.
std::unique_ptr<TSoundList> ListInSlots(std::initializer_list<int> slots)
{
    // Items go in one after another and the unwanted ones are deleted afterwards, because Add
    // fills the first empty slot and cannot be told which to use. For {0, 5, 9}, ten items are
    // added and slots 1 to 4 and 6 to 8 are emptied again, which leaves ids 0, 5 and 9 in the
    // slots of the same number.
    auto list = std::make_unique<TSoundList>();
    // The list of slots must not be empty, since std::max needs at least one element.
    const int last = std::max(slots);
    for (int i = 0; i <= last; ++i) {
        const int id = list->AllocateId();
        EXPECT_EQ(id, i);
        const std::wstring name = L"Sound" + std::to_wstring(i);
        std::unique_ptr<TSoundItem> item = NamedSound(name.c_str(), static_cast<std::uint32_t>(id));
        item->ClassifyFile();
        EXPECT_TRUE(list->Add(item.release()));
    }
    for (int i = 0; i <= last; ++i)
        if (std::find(slots.begin(), slots.end(), i) == slots.end())
            list->DeleteAt(i);
    return list;
}

TEST_F(SoundRecords, StoredSoundsFillTheFirstSlotsWithTheirIdsReserved)
{
    const std::unique_ptr<TSoundList> list = ListInSlots({0, 5, 9});
    EXPECT_EQ(list->GetCount(), 3);
    const Bytes whole = SoundListRecord(
        3, {PointerBytes(list->At(0)), PointerBytes(list->At(5)), PointerBytes(list->At(9))});
    EXPECT_EQ(Hex(WrittenObject(list.get())), Hex(whole));

    const std::unique_ptr<TSoundList> read = ReadDamagedPointer<TSoundList>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 3);
    const std::uint32_t ids[] = {0, 5, 9};
    // The gaps are not stored: the items from slots 0, 5 and 9 come back in slots 0, 1 and 2. From
    // then on an item's id and its slot can differ, so the original is looked up by id and not by
    // slot.
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(read->At(slot), nullptr) << slot;
        EXPECT_EQ(read->At(slot)->GetId(), ids[slot]);
        EXPECT_TRUE(read->At(slot)->IsEqual(*list->FindById(static_cast<int>(ids[slot]))));
    }
    EXPECT_EQ(read->At(3), nullptr);
    std::vector<int> allocated;
    // Reading must reserve the stored ids 0, 5 and 9. Eight allocations then give the lowest free
    // ones, stepping over 5 and 9 and ending at 10. Without the reservation the first would be 0,
    // which an item already has.
    for (int i = 0; i < 8; ++i)
        allocated.push_back(read->AllocateId());
    EXPECT_EQ(allocated, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10}));
    EXPECT_EQ(read->GetPlaying(0), -1);
    EXPECT_EQ(read->GetPlaying(1), -1);
}

TEST(SoundList, ReplaceByIdPutsTheCloneIntoTheFirstEmptySlot)
{
    // Slot 2 is the only gap below the item with id 7. The replacement goes there, slot 7 becomes
    // empty and the count stays at 7, so the item keeps its id but not its slot.
    const std::unique_ptr<TSoundList> list = ListInSlots({0, 1, 3, 4, 5, 6, 7});
    const std::unique_ptr<TSoundItem> edited(list->At(7)->Clone());
    edited->SetName(L"Siren");
    EXPECT_TRUE(list->ReplaceById(7, *edited));
    ASSERT_NE(list->At(2), nullptr);
    EXPECT_TRUE(list->At(2)->IsEqual(*edited));
    EXPECT_NE(list->At(2), edited.get());
    EXPECT_EQ(list->At(7), nullptr);
    EXPECT_EQ(list->GetCount(), 7);
    EXPECT_EQ(list->IndexOfId(7), 2);
    EXPECT_FALSE(list->ReplaceById(2, *edited)) << "no item has id 2";

    // Replacing an item by itself keeps it whole.
    EXPECT_TRUE(list->ReplaceById(7, *list->At(2)));
    // The argument was the very item being replaced, so its name survives only if the clone is
    // made before the old item is deleted. It is also still in slot 2, though slot 7 is empty too:
    // the old slot is given up before the first empty one is sought.
    EXPECT_STREQ(list->At(2)->GetNameText(), L"Siren");
}

TEST(SoundList, LooksUpByIdAndNameIgnoringCase)
{
    const std::unique_ptr<TSoundList> list = ListInSlots({0, 1, 2});
    // With this item gone, neither its name nor its id 0 may be found by the lookups below.
    list->DeleteAt(0);
    EXPECT_EQ(list->FindByName(L"sOUND2"), list->At(2));
    EXPECT_EQ(list->IndexOfName(L"SOUND1"), 1);
    EXPECT_TRUE(list->HasName(L"sound1"));
    EXPECT_FALSE(list->HasName(L"Sound0"));
    EXPECT_FALSE(list->NameTakenByAnother(L"SOUND1", 1)) << "its own name in capitals";
    EXPECT_TRUE(list->NameTakenByAnother(L"SOUND1", 2));
    EXPECT_FALSE(list->NameTakenByAnother(L"Sound0", 2)) << "the deleted item's name";
    EXPECT_EQ(list->FindById(TSoundList::NotFound), nullptr);
    EXPECT_EQ(list->IndexOfId(0), TSoundList::NotFound);
    EXPECT_TRUE(list->ContainsId(*list->At(1)));
    EXPECT_FALSE(list->DeleteById(0));
    EXPECT_TRUE(list->DeleteById(1));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->AllocateId(), 0) << "a deleted item's id is free again";
}

TEST(SoundList, CopyLeavesTheSourcesEmptySlotsEmpty)
{
    const std::unique_ptr<TSoundList> source = ListInSlots({0, 1, 2, 3, 5});
    source->SetPlaying(1, 42);
    // The target's only item sits in slot 4, which is empty in the source. The copy has to remove
    // it, not just overwrite the slots that the source fills.
    const std::unique_ptr<TSoundList> target = ListInSlots({4});
    target->CopyFrom(source.get());
    EXPECT_EQ(target->At(4), nullptr);
    EXPECT_TRUE(target->IsEqual(*source));
    EXPECT_TRUE(source->IsEqual(*target));
    EXPECT_EQ(target->GetPlaying(1), 42);
    // The copy takes over the reserved ids as well. 0, 1, 2, 3 and 5 are in use, so 4 comes next,
    // although the target's former item had held it.
    EXPECT_EQ(target->AllocateId(), 4);
    // A change to the target's item must not reach the source; if both lists held the same object,
    // they would still be equal.
    target->At(5)->SetPlayCount(9);
    EXPECT_FALSE(target->IsEqual(*source));
}

// The file keeps the sounds in slot order: the same sounds in other slots
// differ, as an added, a deleted or a changed sound does.
TEST(SoundList, EqualListsHoldEqualSoundsInTheSameSlots)
{
    ExpectEqualities<TSoundList>(
        [] {
            return ListInSlots({0, 1});
        },
        {
            {"a clone", [](TSoundList&) {}, true},
            {"one added",
             [](TSoundList& d) {
                 // Ids 0 and 1 are in use, so this yields 2, which fits the name given to the new
                 // sound.
                 const auto id = static_cast<std::uint32_t>(d.AllocateId());
                 d.Add(NamedSound(L"Sound2", id).release());
             },
             false},
            {"one removed", [](TSoundList& d) { d.DeleteById(1); }, false},
            {"one changed", [](TSoundList& d) { d.At(1)->SetPlayCount(9); }, false},
            {"the order changed",
             [](TSoundList& d) {
                 // Swaps the two sounds using only the list's own operations. Once id 0 is
                 // deleted, replacing item 1 by itself moves it to the empty slot 0 and frees slot
                 // 1, where Add then puts the clone. The list ends with ids 1, 0 instead of 0, 1.
                 std::unique_ptr<TSoundItem> first(d.At(0)->Clone());
                 d.DeleteById(0);
                 d.ReplaceById(1, *d.At(1));
                 // Deleting the first sound freed its id 0. This reserves it again for the clone,
                 // which still carries it, so the result can be ignored.
                 d.AllocateId();
                 d.Add(first.release());
             },
             false},
        });
}

TEST(SoundList, PlayingRecordsOfTheTwoFileKinds)
{
    TSoundList list;
    list.SetPlaying(0, 3);
    list.SetPlaying(2, 8); // no such record
    EXPECT_EQ(list.GetPlaying(0), 3);
    EXPECT_EQ(list.GetPlaying(1), -1);
    EXPECT_EQ(list.GetPlaying(5), -1) << "any other kind reads kind 1's";
    // The item below is never added to the list. ReleasePlaying finds the list through this global
    // pointer and resets the record that belongs to the item's file kind, here record 0 for a wave
    // file.
    SetSoundList(&list);
    TSoundItem item;
    // The capital extension also has to be recognised as a wave file; classified as the other
    // kind, the item would not release record 0.
    item.GetFile().SetPath("a.WAV");
    item.ClassifyFile();
    item.ReleasePlaying();
    EXPECT_EQ(list.GetPlaying(0), -1);
    // The list is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetSoundList(nullptr);
}

TEST(SoundList, FullListTakesNoMoreItemsOrIds)
{
    TSoundList list;
    for (int i = 0; i < TSoundList::SlotCount; ++i) {
        // Ids and slots are used up side by side but independently: the allocated id is not given
        // to the item, and Add does not ask for it.
        ASSERT_EQ(list.AllocateId(), i);
        ASSERT_TRUE(list.Add(new TSoundItem));
    }
    EXPECT_FALSE(list.HasFreeSlot());
    EXPECT_EQ(list.AllocateId(), TSoundList::NotFound);
    // A list that refuses an item does not take ownership of it, so the test keeps the item in a
    // unique_ptr and passes only the raw pointer.
    const auto extra = std::make_unique<TSoundItem>();
    EXPECT_FALSE(list.Add(extra.get()));
}

TEST_F(SoundRecords, DamagedListsFailCleanly)
{
    std::vector<Bytes> thousandAndOne;
    // The ids run from 0 to 999 and then start again at 0. Each stays below 1000, so this case
    // does not fail through an id out of range, which has its own case.
    for (std::uint32_t id = 0; id <= 1000; ++id)
        thousandAndOne.push_back(PointerBytes(NamedSound(L"", id % 1000).get()));
    const auto one = [](std::uint32_t id) { return PointerBytes(NamedSound(L"", id).get()); };
    // INT_MIN has the bits 0x80000000: 2^31 if read as unsigned, negative if read as signed, and
    // unusable as a count either way. Likewise 0xFFFFFFFF is -1 when signed, so an id check
    // against the upper bound alone would let it through. The repeated id 4 has another entry in
    // between, so comparing neighbours would not find it.
    const struct {
        const char* Name;
        Bytes Whole;
    } cases[] = {
        {"a count of 2^31", SoundListRecord(INT_MIN, {})},
        {"1001 sounds", SoundListRecord(1001, thousandAndOne)},
        {"id 1000", SoundListRecord(1, {one(1000)})},
        {"id 4 twice", SoundListRecord(3, {one(4), one(3), one(4)})},
        {"id 2^32 - 1", SoundListRecord(1, {one(0xFFFFFFFFu)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadDamagedPointer<TSoundList>(c.Whole), nullptr);
    }
    ExpectEveryCutFails<TSoundList>(SoundListRecord(2, {one(4), one(3)}));
}

TEST(SoundReport, NewItemAndList)
{
    TSoundList list;
    auto* item = new TSoundItem;
    item->SetName(L"Bell");
    item->GetFile().SetPath("C:\\Snd\\bell.wav");
    list.Add(item);
    // A second item is added and deleted again, so that the total in the report must count the
    // items present and not the slots used so far.
    list.Add(new TSoundItem);
    list.DeleteAt(1);

    THugeBufferW triggers(0x1000, 0.1f);
    // The expected trigger texts come from the triggers themselves. The test thus fixes the
    // headings and lines around them and does not depend on how a trigger words its own report.
    item->GetTrigger(TSoundItem::StartTriggerKey)->DescribeTag(triggers);
    const std::wstring start = triggers.GetText();
    THugeBufferW stopReport(0x1000, 0.1f);
    item->GetTrigger(TSoundItem::StopTriggerKey)->DescribeTag(stopReport);
    const std::wstring stop = stopReport.GetText();

    const std::wstring itemReport = L"Name                          : Bell\r\n"
                                    L"Sound File                    : C:\\Snd\\bell.wav\r\n"
                                    L"Use Project Directory         : Yes\r\n"
                                    L"\r\nTriggers\r\n--------\r\n"
                                    L"\r\nStart Trigger\r\n"
        + start + L"\r\nStop Trigger\r\n" + stop + L"Play Sound                    : 1 Times\r\n";
    THugeBufferW report(0x1000, 0.1f);
    list.Describe(report);
    EXPECT_EQ(std::wstring(report.GetText()),
              L"\r\n\tSound Manager (Total: 1)\r\n\t=============\r\n" + itemReport);

    // Stopped by its trigger, the item has no Play Sound line.
    item->SetStopMode(TSoundItem::StopOnTrigger);
    item->SetUseProjectDirectory(0);
    THugeBufferW second(0x1000, 0.1f);
    item->Describe(second);
    const std::wstring text = second.GetText();
    EXPECT_EQ(text.find(L"Play Sound"), std::wstring::npos);
    EXPECT_NE(text.find(L"Use Project Directory         : No\r\n"), std::wstring::npos);
}

//
// Replace Tags
//

// Two engines with definitions, so that changed tags get item addresses,
// and the items of their strategies that the sounds' triggers name.
class SoundReplace : public testing::Test {
  protected:
    static constexpr int PlantId = 6;
    static constexpr int SpareId = 4;
    struct PlantItem {
        const char* Name;
        int Id;
    };
    // Each BELL name has a GONG partner except BELL_RING. Renaming BELL to GONG therefore succeeds
    // for the start and stop items and fails for that one, which the report test relies on.
    static constexpr PlantItem PlantItems[] = {
        {"BELL_START", 10}, {"BELL_STOP", 11}, {"GONG_START", 12},
        {"GONG_STOP", 13},  {"BELL_RING", 14},
    };

    SoundReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareId);
        for (const PlantItem& item : PlantItems)
            Lists.AddObject(PlantId, item.Name, item.Id, itInteger);
        // The spare engine has items of the same names under other ids, so a tag moved to it must
        // get a new object id, for example 40 in place of 10 for BELL_START.
        Lists.AddObject(SpareId, "BELL_START", 40, itInteger);
        Lists.AddObject(SpareId, "BELL_STOP", 41, itInteger);
        // The count is static and outlives each test, so it has to start from zero here.
        TQuelan200Tag::ResetReplacedTagCount();
    }

    // An item of the list whose triggers are bound to the plant's items
    // named (null: unbound); the start trigger is enabled, the stop trigger
    // as the stop mode says.
    TSoundItem& AddSound(const wchar_t* name, const char* start, const char* stop, int stopMode)
    {
        // The list owns the item once it is added. The returned reference is valid only until the
        // item is deleted or the list is reset.
        auto* item = new TSoundItem;
        item->SetName(name);
        item->SetId(static_cast<std::uint32_t>(List.AllocateId()));
        item->SetStopMode(stopMode);
        const auto bind = [&](int key, const char* tagName, bool enabled) {
            TTrigger* trigger = item->GetTrigger(key);
            if (tagName != nullptr) {
                auto tag = BoundTag(PlantId, itInteger, tagName, ObjectIdOf(tagName));
                tag->BuildItemAddress();
                trigger->SetTag(tag.release());
            }
            if (enabled)
                trigger->Enable();
        };
        bind(TSoundItem::StartTriggerKey, start, true);
        // The stop trigger is enabled only if the item stops on it. With any other stop mode it
        // keeps its tag but stays disabled, which gives the tests a bound trigger that the walk
        // must pass over.
        bind(TSoundItem::StopTriggerKey, stop, stopMode == TSoundItem::StopOnTrigger);
        EXPECT_TRUE(List.Add(item));
        return *item;
    }

    static int ObjectIdOf(const char* name)
    {
        for (const PlantItem& item : PlantItems)
            if (std::strcmp(name, item.Name) == 0)
                return item.Id;
        return TQuelan200Tag::NoIndex;
    }

    static const TQuelan200Tag& TriggerTag(const TSoundItem& item, int key)
    {
        // The trigger must have a tag, as neither the null case nor the cast is checked. The stop
        // trigger of a sound added with a null stop name must not be passed here.
        return static_cast<const TQuelan200Tag&>(*item.GetTrigger(key)->GetTag());
    }

    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // After the walk the report names no kind and no object: a failure
    // recorded under the current kind says so.
    static void ExpectReportKindCleared()
    {
        // This adds an entry to the report, so it must run after a test's own checks of the
        // entries, and the report must be cleared before the next case.
        const auto stray = BoundTag(PlantId, itInteger, "STRAY");
        const std::size_t before = Report().GetEntries().size();
        ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, stray.get(), nullptr);
        ASSERT_EQ(Report().GetEntries().size(), before + 1);
        EXPECT_EQ(Report().GetEntries().back()->KindLabel, "Unknown            : ");
        EXPECT_EQ(Report().GetEntries().back()->ObjectName, "");
    }

    // Members are destroyed in reverse order, so the list and the tags in it go before the engines
    // and the project.
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
    TSoundList List;
};

// An engine rename reaches the start trigger and the stop trigger the item
// stops on, each change counted; a disabled trigger keeps its tag.
TEST_F(SoundReplace, AnEngineRenameReachesTheEnabledTriggersAndIsCounted)
{
    TSoundItem& bell = AddSound(L"Bell", "BELL_START", "BELL_STOP", TSoundItem::StopOnTrigger);
    TSoundItem& horn = AddSound(L"Horn", "BELL_START", "BELL_STOP", TSoundItem::StopAfterCount);
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchControlEngine;
    request.FindEngine = Lists.Engines.FindById(PlantId);
    request.ReplaceEngine = Lists.Engines.FindById(SpareId);

    List.ReplaceTags(request);

    // The tags are fetched only after the walk, so the checks hold whether it changes a tag in
    // place or puts another in its trigger.
    const struct {
        const char* What;
        const TQuelan200Tag& Tag;
        int Engine;
        int ObjectId;
    } expected[] = {
        {"Bell start", TriggerTag(bell, TSoundItem::StartTriggerKey), SpareId, 40},
        {"Bell stop", TriggerTag(bell, TSoundItem::StopTriggerKey), SpareId, 41},
        {"Horn start", TriggerTag(horn, TSoundItem::StartTriggerKey), SpareId, 40},
        {"Horn stop, disabled", TriggerTag(horn, TSoundItem::StopTriggerKey), PlantId, 11},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.Tag.engineId, e.Engine) << e.What;
        EXPECT_EQ(e.Tag.objectId, e.ObjectId) << e.What;
    }
    EXPECT_STREQ(TriggerTag(bell, TSoundItem::StopTriggerKey).GetItemAddress(),
                 "[CONT|ip|tcp:10.0.0.9:22001]I32;Value;BELL_STOP");
    // Three changes: both of Bell's triggers and Horn's start trigger. Horn's disabled stop
    // trigger adds nothing.
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 3);
    EXPECT_TRUE(Report().GetEntries().empty());
    ExpectReportKindCleared();
}

// The text search by its scope: item names when it changes object texts,
// the enabled triggers' item names when it changes tag names. A name the
// strategy lacks goes to the report under the sound manager kind and the
// item's name, as the walk has just made it; names are not counted.
TEST_F(SoundReplace, TheTextSearchRenamesItemsAndTriggerTagsAndReportsWhatFails)
{
    // The count of 3 comes from the start and stop tags of the first sound and the start tag of
    // Quiet. BELL_RING would become GONG_RING, which the strategy lacks, so it is reported instead
    // of counted. With everywhere in scope the sound is renamed before its triggers are walked, so
    // that failure stands under "Old GONG" and not "Old BELL".
    const struct {
        const char* Scope;
        int InTags, InObjectText, InEverywhere;
        const wchar_t* BellName;
        const char* BellStart;
        const char* BellStop;
        int Counted;
        const char* FailedUnder;
    } cases[] = {
        {"tags", 1, 0, 0, L"BELL 1", "GONG_START", "GONG_STOP", 3, "Old BELL"},
        {"object texts", 0, 1, 0, L"GONG 1", "BELL_START", "BELL_STOP", 0, nullptr},
        {"everywhere", 0, 0, 1, L"GONG 1", "GONG_START", "GONG_STOP", 3, "Old GONG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scope);
        // The list, the static count and the report all carry over from the previous case, the
        // report with the entry that ExpectReportKindCleared added. Without these resets the
        // counts and the single expected entry would be wrong from the second case on.
        List.Reset();
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        TSoundItem& bell =
            AddSound(L"BELL 1", "BELL_START", "BELL_STOP", TSoundItem::StopOnTrigger);
        TSoundItem& old = AddSound(L"Old BELL", "BELL_RING", nullptr, TSoundItem::StopAfterCount);
        TSoundItem& quiet =
            AddSound(L"Quiet", "BELL_START", "BELL_STOP", TSoundItem::StopAfterCount);
        TReplaceTagRequest request;
        SetExactText(request, "BELL", "GONG");
        request.InTags = c.InTags;
        request.InObjectText = c.InObjectText;
        request.InEverywhere = c.InEverywhere;

        List.ReplaceTags(request);

        EXPECT_STREQ(bell.GetNameText(), c.BellName);
        EXPECT_STREQ(TriggerTag(bell, TSoundItem::StartTriggerKey).GetName(), c.BellStart);
        EXPECT_STREQ(TriggerTag(bell, TSoundItem::StopTriggerKey).GetName(), c.BellStop);
        // The failed rename must leave the tag under its old name in every scope.
        EXPECT_STREQ(TriggerTag(old, TSoundItem::StartTriggerKey).GetName(), "BELL_RING");
        EXPECT_STREQ(TriggerTag(quiet, TSoundItem::StartTriggerKey).GetName(), c.BellStart);
        EXPECT_STREQ(TriggerTag(quiet, TSoundItem::StopTriggerKey).GetName(), "BELL_STOP")
            << "a disabled trigger keeps its tag";
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
        if (c.FailedUnder != nullptr) {
            ASSERT_EQ(Report().GetEntries().size(), 1u);
            const TReplaceTagReport::TEntry& entry = *Report().GetEntries()[0];
            EXPECT_EQ(entry.KindLabel, "Sound Manager      : ");
            EXPECT_EQ(entry.ObjectName, c.FailedUnder);
            // The entry gives the name the tag still has, not the one that was looked for.
            EXPECT_EQ(entry.TagName, "BELL_RING");
        } else {
            EXPECT_TRUE(Report().GetEntries().empty());
        }
        ExpectReportKindCleared();
    }
}

} // namespace
