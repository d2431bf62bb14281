// The recipe-manager list: ids per kind, the first free slot of each run,
// searches by id and by name, clones and equality, its report, and the
// records of managers and of the list, which must refuse what a damaged
// file overstates.

#include "recipes/RecipeManagerList.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "project/ManagerTestBytes.h"
#include "support/BufferText.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// A manager of the kind with a name, an id, a bound and enabled trigger, a
// bound notification and a file extension of its own.
std::unique_ptr<TRecipeManager> Configured(std::int32_t kind, const wchar_t* name,
                                           std::uint32_t id)
{
    // Fills the parts a record carries, so a value lost in writing, reading or cloning shows up as
    // a difference. The tags come from PlantTag, so callers keep a TagTextEngines object alive
    // around the manager.
    auto manager = std::make_unique<TRecipeManager>();
    manager->SetKind(kind);
    manager->GetName().Assign(name, 0);
    manager->SetId(id);
    // release() gives up the raw tag to the trigger, and nothing in this function deletes it
    // afterwards. The notification tag below is passed on the same way.
    manager->GetTrigger()->SetTag(PlantTag(itInteger, "START").release());
    manager->GetTrigger()->SetValue(5.0F);
    manager->GetTrigger()->Enable();
    manager->GetInterface()
        ->GetOperatorAttr(TRecipeManager::NotificationKind, 0)
        ->SetTag(PlantTag(itInteger, "DONE").release());
    manager->GetUploadAttr().formatExtension->Assign("fmt", 0);
    manager->GetDownloadAttr().extension->Assign("txt", 0);
    return manager;
}

// A manager's record, its parts given: the dynamic-object part (version,
// container, flags), the name, the id, the kind and both attributes.
Bytes ManagerRecord(const TRecipeManager& manager, const Bytes& name)
{
    // The order of the parts is the file layout. Flags, id and kind are taken from the manager
    // itself, so the result describes that very object. The stream prefix is left out, which lets
    // the record stand alone behind Prefix or nest in a slot of a list.
    return NewRecord("TRecipeManager",
                     Concat({Word32(1), PointerBytes(manager.GetInterface()),
                             Word32(manager.GetFlags()), name, Word32(manager.GetId()),
                             Word32(static_cast<std::uint32_t>(manager.GetKind())),
                             PointerBytes(&manager.GetUploadAttr()),
                             PointerBytes(&manager.GetDownloadAttr())}));
}

Bytes ManagerRecord(const TRecipeManager& manager)
{
    // The usual case: the name is a TVantikStringW record holding the wide text. The other
    // overload exists for names stored differently, such as a back reference.
    return ManagerRecord(manager, NewRecord("TVantikStringW", WideText(manager.GetNameText())));
}

// The list's data: both counters, the slot count, then count pointers per
// run, the given slots holding the records.
Bytes ListData(std::uint32_t nextUpload, std::uint32_t nextDownload, std::uint32_t count,
               const std::map<int, Bytes>& uploads = {}, const std::map<int, Bytes>& downloads = {})
{
    // A slot missing from a map is written as a null pointer. With count 2 and uploads {1: r} the
    // data is both counters, 2, null, r, null, null. A key at or above count is silently dropped,
    // so count must cover the highest slot given.
    Bytes data = Concat({Word32(nextUpload), Word32(nextDownload), Word32(count)});
    // The whole upload run comes before the whole download run; the two are not interleaved slot
    // by slot.
    for (const auto* run : {&uploads, &downloads})
        for (std::uint32_t slot = 0; slot < count; ++slot) {
            const auto found = run->find(static_cast<int>(slot));
            const Bytes& pointer = found != run->end() ? found->second : NullPointer;
            data.insert(data.end(), pointer.begin(), pointer.end());
        }
    return data;
}

Bytes ListRecord(const Bytes& data) { return Concat({Prefix, NewRecord("TRecipeManagerList", data)}); }

class RecipeManagerRecord : public CurrentFileVersionFixture {
  protected:
    // As a fixture member it is built before the test body and destroyed after it, so it outlives
    // the managers a test creates. Tests without a fixture that use Configured declare a local one
    // ahead of their lists for the same effect.
    TagTextEngines Engines;
};

TEST_F(RecipeManagerRecord, GoldenBytesOfEachKind)
{
    for (const std::int32_t kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<TRecipeManager> manager = Configured(kind, L"Batch", 9);
        const Bytes whole = Concat({Prefix, ManagerRecord(*manager)});
        // Writing through a pointer to const produces a full object record with its class name,
        // which is what ManagerRecord builds. Comparing hex text makes a mismatch readable in the
        // test output.
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                      os << static_cast<const TRecipeManager*>(manager.get());
                  })),
                  Hex(whole));
        // The bytes read are the hand-built ones, not those just written, so reading is checked on
        // its own against the expected layout.
        const std::unique_ptr<TRecipeManager> read = ReadDamagedPointer<TRecipeManager>(whole);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEqual(*manager));
        EXPECT_EQ(read->GetKind(), kind);
        EXPECT_STREQ(read->GetUploadAttr().formatExtension->GetText(), "fmt");
        EXPECT_STREQ(read->GetDownloadAttr().extension->GetText(), "txt");
        // The cast is not checked at run time; it relies on the trigger's tag having been read
        // back as a TQuelan200Tag.
        EXPECT_STREQ(static_cast<TQuelan200Tag*>(read->GetTrigger()->GetTag())->GetName(), "START");
    }
}

// Before "A8.5o" the name is an 8-bit string, read into a wide name; the
// manager then writes the wide form. Missing parts read as new ones.
TEST_F(RecipeManagerRecord, OlderNamesAndMissingParts)
{
    // Set before the read, because the file version decides whether the name is taken as an 8-bit
    // or a wide string. "A8.5n" falls just before the change at "A8.5o".
    SetFileVersion("A8.5n");
    // In order: version 1, no container, flags 1, the 8-bit name, id 4, kind 1, and null for both
    // attributes.
    const Bytes old = Concat({Prefix, NewRecord("TRecipeManager",
                                                Concat({Word32(1), NullPointer, Word32(1),
                                                        VantikStringPointer("Caf\xe9"), Word32(4),
                                                        Word32(1), NullPointer, NullPointer}))});
    const std::unique_ptr<TRecipeManager> read = ReadDamagedPointer<TRecipeManager>(old);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetNameText(), L"Caf\u00e9");
    EXPECT_EQ(read->GetId(), 4u);
    EXPECT_EQ(read->GetKind(), 1);
    // Moves on to a version with wide names before writing. It stays in force for the partless
    // record further down, whose name is null rather than an 8-bit string.
    SetFileVersion("A8.10a");
    const Bytes rewritten = Written([&](owl::opstream& os) {
        os << static_cast<const TRecipeManager*>(read.get());
    });
    EXPECT_EQ(Hex(rewritten), Hex(Concat({Prefix, ManagerRecord(*read)})));
    // ManagerRecord takes its values from the manager just read, so this search for a literal
    // checks the wide name independently of that helper.
    const Bytes wideName = WideText(L"Caf\u00e9");
    EXPECT_NE(std::search(rewritten.begin(), rewritten.end(), wideName.begin(), wideName.end()),
              rewritten.end());

    // Name, container and both attributes are null here; only version, flags 1, id 2 and kind 0
    // have values.
    const Bytes bare = Concat({Prefix, NewRecord("TRecipeManager",
                                                 Concat({Word32(1), NullPointer, Word32(1),
                                                         NullPointer, Word32(2), Word32(0),
                                                         NullPointer, NullPointer}))});
    const std::unique_ptr<TRecipeManager> partless = ReadDamagedPointer<TRecipeManager>(bare);
    ASSERT_NE(partless, nullptr);
    EXPECT_STREQ(partless->GetNameText(), L"");
    // The missing parts are not treated alike: the interface stays null, while the name becomes
    // empty and both attributes become default objects. Code that uses a manager read from a file
    // has to allow for a null interface.
    EXPECT_EQ(partless->GetInterface(), nullptr);
    EXPECT_TRUE(partless->GetUploadAttr().IsEqual(TDynAttrUploadRecipe()));
    EXPECT_TRUE(partless->GetDownloadAttr().IsEqual(TDynAttrDownloadRecipe()));
    // The rewritten record therefore differs from the one read: the name and the attributes are
    // now real records, and only the container is still a null pointer.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TRecipeManager*>(partless.get());
              })),
              Hex(Concat({Prefix, ManagerRecord(*partless)})));
}

// Cuts, flipped bytes and parts that refer back fail cleanly (the sanitized
// build catches leaks and double frees); a manager that still reads is
// whole enough to copy, compare and report.
TEST_F(RecipeManagerRecord, DamagedRecords)
{
    // A two-letter name keeps the record short, as the checks below work through it cut by cut and
    // byte by byte.
    const std::unique_ptr<TRecipeManager> manager = Configured(0, L"Ab", 3);
    const Bytes whole = Concat({Prefix, ManagerRecord(*manager)});
    ExpectEveryCutFails<TRecipeManager>(whole);
    // The masks touch the lowest and the highest bit of a byte. A flip may simply change a stored
    // value, so the manager that results is compared with its own clone and not with the original.
    ForEachFlippedRead<TRecipeManager>(whole, {0x01, 0x80}, [](TRecipeManager& read, std::size_t) {
        const std::unique_ptr<TRecipeManager> clone(read.Clone());
        EXPECT_TRUE(clone->IsEqual(read));
        EXPECT_FALSE(AppendedReport(read).empty());
    });
    // A back reference where the name's own string belongs makes the whole read return null,
    // instead of giving a manager that shares an object already in the stream.
    const Bytes backName = Concat({Prefix, ManagerRecord(*manager, BackReference(1))});
    EXPECT_EQ(ReadDamagedPointer<TRecipeManager>(backName), nullptr);
}

TEST(RecipeManagerList, IdsCountOnPerKindAndCanBeGivenBack)
{
    // Each kind has its own counter starting at 0, and allocating returns the value before
    // advancing it. Releasing steps back by one: 0, 1, release, then 1 again. The download counter
    // is still at 0 after all this.
    TRecipeManagerList list;
    EXPECT_EQ(list.AllocateUploadId(), 0U);
    EXPECT_EQ(list.AllocateUploadId(), 1U);
    list.ReleaseUploadId();
    EXPECT_EQ(list.AllocateUploadId(), 1U);
    EXPECT_EQ(list.AllocateDownloadId(), 0U);
    EXPECT_EQ(list.IsA(), 10932);
    EXPECT_STREQ(list.NameOf(), "TRecipeManagerList");

    // A deleted manager's id is not handed out again.
    TRecipeManagerList other;
    auto* first = new TRecipeManager;
    first->SetId(other.AllocateUploadId());
    other.AddUpload(first);
    // -1 stands for success and 0 for failure, here and in the add and replace calls. The second
    // delete finds no manager with id 0 left. Deleting does not touch the counter, so the next id
    // is 1.
    EXPECT_EQ(other.DeleteUploadById(0), -1);
    EXPECT_EQ(other.DeleteUploadById(0), 0);
    EXPECT_EQ(other.AllocateUploadId(), 1U);
}

TEST(RecipeManagerList, TheTwoHundredFiftySeventhUploadFailsWhileDownloadSlotsAreFree)
{
    TRecipeManagerList list;
    // Fills upload slots 0 to 255. The assertion stops the test at the first refused manager,
    // since the checks below need a full run.
    for (int i = 0; i < 256; ++i) {
        auto* manager = new TRecipeManager;
        manager->SetId(list.AllocateUploadId());
        ASSERT_EQ(list.AddUpload(manager), -1);
    }
    EXPECT_FALSE(list.HasFreeUploadSlot());
    EXPECT_TRUE(list.HasFreeDownloadSlot());
    // A refused add leaves the manager with the caller, so the unique_ptr keeps it through the
    // failing upload call and releases it only for the download run, which has room.
    auto extra = std::make_unique<TRecipeManager>();
    EXPECT_EQ(list.AddUpload(extra.get()), 0);
    EXPECT_EQ(list.AddDownload(extra.release()), -1);
    EXPECT_FALSE(list.HasFreeUploadSlot());

    // A freed slot is filled first.
    list.DeleteUploadAt(17);
    EXPECT_TRUE(list.HasFreeUploadSlot());
    auto* late = new TRecipeManager;
    // An id far from any slot number shows that the search below returns the slot, 17, and not the
    // id.
    late->SetId(999);
    EXPECT_EQ(list.AddUpload(late), -1);
    EXPECT_EQ(list.IndexOfUploadId(999), 17);
}

// Ids and names per kind; names in any letter case; -32767 for none.
TEST(RecipeManagerList, Searches)
{
    TRecipeManagerList list;
    auto* upload = new TRecipeManager;
    upload->GetName().Assign(L"Morning \u00c9", 0);
    upload->SetId(7);
    // The plain manager takes slot 0, which puts the named upload in slot 1, so a search that
    // merely returned the first slot would fail.
    list.AddUpload(new TRecipeManager);
    list.AddUpload(upload);
    auto* download = new TRecipeManager;
    download->GetName().Assign(L"Evening", 0);
    // The same id as the upload's on purpose: ids are unique only within a kind, so each search
    // must stay in its own run.
    download->SetId(7);
    list.AddDownload(download);

    EXPECT_EQ(list.IndexOfUploadId(7), 1);
    EXPECT_EQ(list.FindUploadById(7), upload);
    EXPECT_EQ(list.FindDownloadById(7), download);
    EXPECT_EQ(list.IndexOfUploadId(8), -32767);
    EXPECT_EQ(list.FindDownloadById(8), nullptr);
    // Upper and lower case are swapped against the stored name in both directions, and the
    // accented letter has to match as well, so folding ASCII letters alone would not be enough.
    EXPECT_EQ(list.IndexOfUploadName(L"MORNING \u00e9"), 1);
    EXPECT_EQ(list.FindUploadByName(L"morning \u00e9"), upload);
    EXPECT_TRUE(list.HasDownloadName(L"EVENING"));
    EXPECT_FALSE(list.HasUploadName(L"Evening"));
    EXPECT_EQ(list.IndexOfDownloadName(L"Morning \u00c9"), -32767);
    EXPECT_EQ(list.FindDownloadByName(nullptr), nullptr);
    // These calls take a manager but compare its id, not its address: the download with id 7
    // counts as present among the uploads because an upload has id 7 too. A null manager gives
    // false.
    EXPECT_TRUE(list.HasUploadId(download));
    EXPECT_FALSE(list.HasDownloadId(list.UploadAt(0)));
    EXPECT_FALSE(list.HasUploadId(nullptr));

    // The replacement lives on the stack, so the list must store a copy of it. The checks below
    // confirm that the copy takes over slot 1 and that the stored pointer is a different one. The
    // old upload pointer is not used after this.
    TRecipeManager replacement;
    replacement.GetName().Assign(L"Noon", 0);
    replacement.SetId(7);
    EXPECT_EQ(list.ReplaceUploadById(7, &replacement), -1);
    EXPECT_EQ(list.IndexOfUploadName(L"Noon"), 1);
    EXPECT_NE(list.UploadAt(1), &replacement);
    // No download has id 9, so nothing is replaced and the result is 0.
    EXPECT_EQ(list.ReplaceDownloadById(9, &replacement), 0);
    EXPECT_EQ(list.DeleteDownloadById(7), -1);
    // Deleting leaves an empty slot behind.
    EXPECT_EQ(list.DownloadAt(0), nullptr);
}

// A clone keeps each manager in its slot with its id; the lists stay equal
// until a counter or a manager differs.
TEST(RecipeManagerList, ClonesAreEqualUntilSomethingMoves)
{
    // Declared before the lists so that it is destroyed after them, as locals go in reverse order.
    const TagTextEngines engines;
    TRecipeManagerList list;
    list.AllocateUploadId();
    list.AddUpload(new TRecipeManager);
    list.AddUpload(Configured(0, L"Up", 1).release());
    // Leaves a gap in slot 0 with a manager in slot 1. A clone that packed its managers together
    // would move it to slot 0 and fail the checks below.
    list.DeleteUploadAt(0);
    list.AddDownload(Configured(1, L"Down", 0).release());
    const std::unique_ptr<TRecipeManagerList> clone(list.Clone());
    EXPECT_TRUE(clone->IsEqual(list));
    EXPECT_TRUE(list.IsEqual(*clone));
    EXPECT_EQ(clone->UploadAt(0), nullptr);
    ASSERT_NE(clone->UploadAt(1), nullptr);
    // The clone holds managers of its own, so changing or deleting one in either list leaves the
    // other list alone.
    EXPECT_NE(clone->UploadAt(1), list.UploadAt(1));
    EXPECT_EQ(clone->UploadAt(1)->GetId(), 1u);
    EXPECT_EQ(clone->IndexOfDownloadName(L"Down"), 0);

    // Only a counter moves here, with every manager unchanged, and that alone makes the lists
    // unequal. Moving the original's counter to the same value makes them equal again.
    clone->AllocateDownloadId();
    EXPECT_FALSE(clone->IsEqual(list));
    EXPECT_FALSE(list.IsEqual(*clone));
    list.AllocateDownloadId();
    EXPECT_TRUE(list.IsEqual(*clone));
    clone->DownloadAt(0)->SetKind(2);
    EXPECT_FALSE(list.IsEqual(*clone));
    // A manager only the other list holds tells them apart either way.
    const std::unique_ptr<TRecipeManagerList> fuller(list.Clone());
    // The new manager lands in slot 0, the first free one, where the original has none. Both
    // directions are checked because a comparison that walked only its own managers would miss it
    // from the original's side.
    fuller->AddUpload(new TRecipeManager);
    EXPECT_FALSE(list.IsEqual(*fuller));
    EXPECT_FALSE(fuller->IsEqual(list));
    // An object of another class is unequal.
    EXPECT_FALSE(list.IsEqual(TVantikStringW()));

    TRecipeManagerList target;
    target.CopyFrom(nullptr);
    EXPECT_TRUE(target.IsEqual(TRecipeManagerList()));
}

// Each kind's managers are compared slot for slot, both ways: a manager
// added or deleted without a counter moving, or moved to another slot,
// tells the lists apart as a changed one does.
TEST(RecipeManagerList, EqualListsHoldEqualManagersInTheSameSlots)
{
    const TagTextEngines engines;
    ExpectEqualities<TRecipeManagerList>(
        [] {
            // The counters end at 2 for uploads and 1 for downloads. The cases below never
            // allocate or release an id, so the counters stay equal and only the comparison of
            // managers can tell the lists apart.
            auto list = std::make_unique<TRecipeManagerList>();
            for (const wchar_t* name : {L"Up", L"Up2"})
                list->AddUpload(Configured(0, name, list->AllocateUploadId()).release());
            list->AddDownload(Configured(1, L"Down", list->AllocateDownloadId()).release());
            return list;
        },
        {
            {"a clone", [](TRecipeManagerList&) {}, true},
            {"one added",
             [](TRecipeManagerList& d) { d.AddDownload(Configured(1, L"More", 1).release()); },
             false},
            {"one removed", [](TRecipeManagerList& d) { d.DeleteDownloadById(0); }, false},
            {"one changed",
             [](TRecipeManagerList& d) { d.UploadAt(1)->GetName().Assign(L"Renamed", 0); }, false},
            {"the order changed",
             [](TRecipeManagerList& d) {
                 // The clones must be taken before the slots are emptied. With slots 0 and 1 both
                 // free, the second manager is added first and lands in slot 0, and the first
                 // follows into slot 1.
                 std::unique_ptr<TRecipeManager> first(d.UploadAt(0)->Clone());
                 std::unique_ptr<TRecipeManager> second(d.UploadAt(1)->Clone());
                 d.DeleteUploadAt(0);
                 d.DeleteUploadAt(1);
                 d.AddUpload(second.release());
                 d.AddUpload(first.release());
             },
             false},
        });
}

TEST(RecipeManagerList, Reports)
{
    EXPECT_EQ(AppendedReport(TRecipeManagerList()),
              L"<\r\n\tUpload Recipe Managers (Total: 0)\r\n\t======================\r\n"
              L"\r\n\tDownload Recipe Managers (Total: 0)\r\n\t========================\r\n");

    const TagTextEngines engines;
    TRecipeManagerList list;
    // This manager is deleted again below, so the upload run has an empty slot ahead of its only
    // manager. The total must be 1, counting managers and not slots used.
    list.AddUpload(new TRecipeManager);
    list.AddUpload(Configured(0, L"Up", 1).release());
    list.DeleteUploadAt(0);
    list.AddDownload(Configured(1, L"Down A", 0).release());
    list.AddDownload(Configured(1, L"Down B", 1).release());
    // AppendedReport puts a "<" in front of the text. It is cut off here because the list's report
    // has it only once, at the very start.
    const std::wstring up = AppendedReport(*list.UploadAt(1)).substr(1);
    const std::wstring downA = AppendedReport(*list.DownloadAt(0)).substr(1);
    const std::wstring downB = AppendedReport(*list.DownloadAt(1)).substr(1);
    EXPECT_EQ(AppendedReport(list),
              L"<\r\n\tUpload Recipe Managers (Total: 1)\r\n\t======================\r\n" + up
                  + L"\r\n\tDownload Recipe Managers (Total: 2)\r\n\t========================\r\n"
                  + downA + downB);
}

class RecipeManagerListStream : public CurrentFileVersionFixture {
  protected:
    TagTextEngines Engines;
};

// Slots 0 and 255 of each run filled: every manager comes back at its
// slot, and the list writes the same bytes again.
TEST_F(RecipeManagerListStream, ManagersKeepTheirSlots)
{
    TRecipeManagerList list;
    // Sets the counters to 3 and 1, values that do not follow from the managers added below, whose
    // ids are their slot numbers.
    for (int i = 0; i < 3; ++i)
        list.AllocateUploadId();
    list.AllocateDownloadId();
    // Adding always takes the first free slot, so slot 255 can be reached only by filling the
    // whole run. The loop after this empties slots 1 to 254 again.
    for (int slot = 0; slot < 256; ++slot) {
        list.AddUpload(Configured(0, (L"U" + std::to_wstring(slot)).c_str(), slot).release());
        list.AddDownload(Configured(1, (L"D" + std::to_wstring(slot)).c_str(), slot).release());
    }
    for (int slot = 1; slot < 255; ++slot) {
        list.DeleteUploadAt(slot);
        list.DeleteDownloadAt(slot);
    }
    // Each run is written with all its 256 slots, the 254 empty ones as null pointers.
    const Bytes data = ListData(3, 1, 256,
                                {{0, ManagerRecord(*list.UploadAt(0))},
                                 {255, ManagerRecord(*list.UploadAt(255))}},
                                {{0, ManagerRecord(*list.DownloadAt(0))},
                                 {255, ManagerRecord(*list.DownloadAt(255))}});
    const Bytes whole = ListRecord(data);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TRecipeManagerList*>(&list);
              })),
              Hex(whole));
    const std::unique_ptr<TRecipeManagerList> read = ReadDamagedPointer<TRecipeManagerList>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(list));
    EXPECT_TRUE(list.IsEqual(*read));
    EXPECT_EQ(read->IndexOfUploadName(L"U255"), 255);
    EXPECT_EQ(read->IndexOfDownloadId(255), 255);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TRecipeManagerList*>(read.get());
              })),
              Hex(whole));
    // Comes last because allocating changes the counters and would upset the comparisons above.
    // The results 3 and 1 are the stored counters, not numbers worked out from the highest id,
    // 255.
    EXPECT_EQ(read->AllocateUploadId(), 3U);
    EXPECT_EQ(read->AllocateDownloadId(), 1U);
    // Uses a two-slot list, which has far fewer places to cut than the full record above, yet
    // still has an empty and a filled slot in each run.
    ExpectEveryCutFails<TRecipeManagerList>(
        ListRecord(ListData(3, 1, 2, {{1, ManagerRecord(*list.UploadAt(0))}},
                            {{0, ManagerRecord(*list.DownloadAt(0))}})));
}

TEST_F(RecipeManagerListStream, ReadingSlots)
{
    // The temporary manager lives until the end of this statement, long enough for its bytes to be
    // copied into the record.
    const Bytes one = ManagerRecord(*Configured(1, L"M", 4));
    const Bytes alien = PointerBytes(std::make_unique<TVantikStringW>(L"M").get());
    // A run may have fewer slots than 256 but not more, so 257 is the smallest count refused. In
    // the run cut short, count 2 calls for four pointers and only three follow. An object of
    // another class leaves its slot empty, while a back reference fails the whole list.
    const struct {
        const char* What;
        Bytes Data;
        bool Reads;
        // Managers expected over both runs together; it is checked only for data that reads.
        int Managers;
    } cases[] = {
        {"no slots", ListData(3, 4, 0), true, 0},
        {"fewer slots", ListData(3, 4, 3, {{2, one}}, {{0, one}}), true, 2},
        {"an object of another class", ListData(3, 4, 1, {{0, alien}}), true, 0},
        {"257 slots", ListData(3, 4, 257), false, 0},
        {"2^31 slots", Concat({Word32(3), Word32(4), Word32(0x80000000U), one}), false, 0},
        {"all bits", Concat({Word32(3), Word32(4), Word32(0xFFFFFFFFU), one}), false, 0},
        {"a run cut short", Concat({Word32(3), Word32(4), Word32(2), one, NullPointer, one}),
         false, 0},
        {"a slot referring back", ListData(3, 4, 2, {{0, one}}, {{1, BackReference(2)}}), false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto read = ReadDamagedPointer<TRecipeManagerList>(ListRecord(c.Data));
        // Stops the test on a mismatch; the refused cases then skip the checks that need a list.
        ASSERT_EQ(read != nullptr, c.Reads);
        if (read == nullptr)
            continue;
        int managers = 0;
        // The lambda captures nothing and reaches the total through the user pointer, so one
        // counter serves both runs. It counts every call, so a total of 2 from the six slots of
        // "fewer slots" shows that empty slots are not visited.
        const auto count = [](TRecipeManager*, void* user) { ++*static_cast<int*>(user); };
        read->ForEachUploadManager(count, &managers);
        read->ForEachDownloadManager(count, &managers);
        EXPECT_EQ(managers, c.Managers);
        // All the cases that read store counters 3 and 4, which must survive whatever the slots
        // hold, even when there are none.
        EXPECT_EQ(read->AllocateUploadId(), 3U);
        EXPECT_EQ(read->AllocateDownloadId(), 4U);
    }
}

} // namespace
