// The sound list and its items: records at every file version, slots and
// ids, copies, reports, and damaged lists.

#include "alarms/AlarmSound.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikStringW.h"

#include "AlarmRecordBytes.h"
#include "project/ManagerTestBytes.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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
    Bytes data = Ints({count});
    for (const Bytes& entry : entries)
        data = Concat({data, entry});
    return Concat({Prefix, NewRecord("TSoundList", data)});
}

class SoundRecords : public CurrentFileVersionFixture {
  protected:
    template <class T>
    static Bytes WrittenObject(const T* object)
    {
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
    // other kind, where a new item says wave file.
    EXPECT_EQ(read->GetFileKind(), TAlarmSound::OtherFile);
    EXPECT_FALSE(read->IsEqual(*item));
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
    // Defaults again, the id kept: equal to a new item of that id.
    read->SetDefaults();
    const std::unique_ptr<TSoundItem> fresh = NamedSound(L"", 7);
    EXPECT_TRUE(read->IsEqual(*fresh));
    EXPECT_EQ(read->GetTrigger(TSoundItem::StopTriggerKey)->IsEnabled(), 0);
    const std::unique_ptr<TSoundItem> copy(item->Clone());
    EXPECT_TRUE(copy->IsEqual(*item));
    copy->GetTrigger(TSoundItem::StartTriggerKey)->Enable();
    EXPECT_FALSE(copy->IsEqual(*item));
}

// Older files: an 8-bit name before "A8.5o", a bare file name in the
// project directory before "A4.0f", the entered path an object of its own
// from "A8.5o" up to "A8.6a".
TEST_F(SoundRecords, ReadsEveryFileVersion)
{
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
             return Concat({base, narrow("Ring"), Word32(3), narrow("ring.wav"), Ints({2, 0, 1})});
         },
         "ring.wav", 1, ""},
        {"A4.0f",
         [&] {
             return Concat({base, narrow("Ring"), Word32(3), fileBytes, Ints({0, 2, 0, 1})});
         },
         "C:\\Snd\\ring.wav", 0, ""},
        {"A8.5o",
         [&] {
             return Concat({base, wideName, Word32(3), fileBytes, Ints({0, 2, 0, 1, 1}),
                            narrow("Snd\\ring.wav")});
         },
         "C:\\Snd\\ring.wav", 0, "Snd\\ring.wav"},
        {"A8.5o",
         [&] {
             return Concat(
                 {base, wideName, Word32(3), fileBytes, Ints({0, 2, 0, 1, 1}), NullPointer});
         },
         "C:\\Snd\\ring.wav", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const std::unique_ptr<TSoundItem> read =
            ReadDamagedPointer<TSoundItem>(Concat({Prefix, NewRecord("TSoundItem", c.Data())}));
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
    auto list = std::make_unique<TSoundList>();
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
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(read->At(slot), nullptr) << slot;
        EXPECT_EQ(read->At(slot)->GetId(), ids[slot]);
        EXPECT_TRUE(read->At(slot)->IsEqual(*list->FindById(static_cast<int>(ids[slot]))));
    }
    EXPECT_EQ(read->At(3), nullptr);
    std::vector<int> allocated;
    for (int i = 0; i < 8; ++i)
        allocated.push_back(read->AllocateId());
    EXPECT_EQ(allocated, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10}));
    EXPECT_EQ(read->GetPlaying(0), -1);
    EXPECT_EQ(read->GetPlaying(1), -1);
}

TEST(SoundList, ReplaceByIdPutsTheCloneIntoTheFirstEmptySlot)
{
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
    EXPECT_STREQ(list->At(2)->GetNameText(), L"Siren");
}

TEST(SoundList, LooksUpByIdAndNameIgnoringCase)
{
    const std::unique_ptr<TSoundList> list = ListInSlots({0, 1, 2});
    list->DeleteAt(0);
    EXPECT_EQ(list->FindByName(L"sOUND2"), list->At(2));
    EXPECT_EQ(list->IndexOfName(L"SOUND1"), 1);
    EXPECT_TRUE(list->HasName(L"sound1"));
    EXPECT_FALSE(list->HasName(L"Sound0"));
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
    const std::unique_ptr<TSoundList> target = ListInSlots({4});
    target->CopyFrom(source.get());
    EXPECT_EQ(target->At(4), nullptr);
    EXPECT_TRUE(target->IsEqual(*source));
    EXPECT_TRUE(source->IsEqual(*target));
    EXPECT_EQ(target->GetPlaying(1), 42);
    EXPECT_EQ(target->AllocateId(), 4);
    target->At(5)->SetPlayCount(9);
    EXPECT_FALSE(target->IsEqual(*source));
}

TEST(SoundList, PlayingRecordsOfTheTwoFileKinds)
{
    TSoundList list;
    list.SetPlaying(0, 3);
    list.SetPlaying(2, 8); // no such record
    EXPECT_EQ(list.GetPlaying(0), 3);
    EXPECT_EQ(list.GetPlaying(1), -1);
    EXPECT_EQ(list.GetPlaying(5), -1) << "any other kind reads kind 1's";
    SetSoundList(&list);
    TSoundItem item;
    item.GetFile().SetPath("a.WAV");
    item.ClassifyFile();
    item.ReleasePlaying();
    EXPECT_EQ(list.GetPlaying(0), -1);
    SetSoundList(nullptr);
}

TEST(SoundList, FullListTakesNoMoreItemsOrIds)
{
    TSoundList list;
    for (int i = 0; i < TSoundList::SlotCount; ++i) {
        ASSERT_EQ(list.AllocateId(), i);
        ASSERT_TRUE(list.Add(new TSoundItem));
    }
    EXPECT_FALSE(list.HasFreeSlot());
    EXPECT_EQ(list.AllocateId(), TSoundList::NotFound);
    const auto extra = std::make_unique<TSoundItem>();
    EXPECT_FALSE(list.Add(extra.get()));
}

TEST_F(SoundRecords, DamagedListsFailCleanly)
{
    std::vector<Bytes> thousandAndOne;
    for (std::uint32_t id = 0; id <= 1000; ++id)
        thousandAndOne.push_back(PointerBytes(NamedSound(L"", id % 1000).get()));
    const auto one = [](std::uint32_t id) { return PointerBytes(NamedSound(L"", id).get()); };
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
    list.Add(new TSoundItem);
    list.DeleteAt(1);

    THugeBufferW triggers(0x1000, 0.1f);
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

} // namespace
