// The records of the project's trend-side lists: the historic-log list and
// the snapshot manager. Each holds a few fields and then its entries, real
// historic logs and snapshots, as object pointers. A damaged entry must fail
// the read without leaving anything behind. (The trend and SuperTrend
// managers hold real records: TrendRecordTest, SuperTrendRecordTest.)

#include "StreamedItems.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace testing_support;

namespace {

// What differs between the lists: names, type id, the limit of entries, the
// fields before the entries, the record of an entry of a mark, the count of
// entries alive and the file versions its entries read back the same from.
struct HistoricLogListForm {
    using List = THistoricLogList;
    static constexpr const char* Name = "THistoricLogList";
    static constexpr const char* EntryName = "THistoricLog";
    static constexpr int TypeId = 10924;
    static constexpr int Limit = 1000;
    // The number of logs, then the id counter.
    static Bytes Head(std::uint32_t count, std::uint32_t counter)
    {
        return Concat({Word32(count), Word32(counter)});
    }
    static Bytes EntryRecord(std::uint32_t mark) { return CountedLogRecord(mark); }
    static int Alive() { return TestCountedAttr::Alive; }
    // A log's own fields follow the file version: its gates are tested with
    // the log.
    static constexpr const char* Versions[] = {"A8.10a"};
};

struct SnapshotDOMgrForm {
    using List = TSnapshotDOMgr;
    static constexpr const char* Name = "TSnapshotDOMgr";
    static constexpr const char* EntryName = "TSnapshotDO";
    static constexpr int TypeId = 11069;
    static constexpr int Limit = 10;
    // The number of snapshots; the manager streams no counter.
    static Bytes Head(std::uint32_t count, std::uint32_t) { return Word32(count); }
    static Bytes EntryRecord(std::uint32_t mark) { return CountedSnapshotRecord(mark); }
    static int Alive() { return TestCountedAttr::Alive; }
    static constexpr const char* Versions[] = {"A8.10a"};
};

template <class Form>
class ProjectListStream : public CurrentFileVersionFixture {
  protected:
    using List = typename Form::List;

    ~ProjectListStream() override { EXPECT_EQ(Form::Alive(), 0) << "an entry outlived its list"; }

    static Bytes EntryRecord(std::uint32_t mark) { return Form::EntryRecord(mark); }

    // The whole stream of a list record holding the data.
    static Bytes ListBytes(const Bytes& data)
    {
        return Concat({Prefix, NewRecord(Form::Name, data)});
    }

    // Two entries, marked 11 and 12, behind a counter or next id of 7.
    static Bytes TwoEntries()
    {
        return ListBytes(Concat({Form::Head(2, 7), EntryRecord(11), EntryRecord(12)}));
    }

    static Bytes WrittenList(const List& list)
    {
        return Written([&](owl::opstream& os) { os << &list; });
    }
};

using Forms = testing::Types<HistoricLogListForm, SnapshotDOMgrForm>;
TYPED_TEST_SUITE(ProjectListStream, Forms);

TYPED_TEST(ProjectListStream, Identity)
{
    const typename TypeParam::List list;
    EXPECT_EQ(list.IsA(), TypeParam::TypeId);
    EXPECT_STREQ(list.NameOf(), TypeParam::Name);
    EXPECT_EQ(list.GetCount(), 0);
}

// A new list holds no entries and zero in its other fields; its record reads
// back into a list that writes the same bytes.
TYPED_TEST(ProjectListStream, NewListRecord)
{
    const typename TypeParam::List list;
    const Bytes golden = this->ListBytes(TypeParam::Head(0, 0));
    EXPECT_EQ(Hex(this->WrittenList(list)), Hex(golden));

    const auto read = ReadDamagedPointer<typename TypeParam::List>(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 0);
    EXPECT_EQ(Hex(this->WrittenList(*read)), Hex(golden));
}

// The list records have no version gates of their own: their entries read
// and write back the same at every version the entries allow.
TYPED_TEST(ProjectListStream, EntriesReadAndWriteBackAtEveryVersion)
{
    for (const char* version : TypeParam::Versions) {
        SCOPED_TRACE(version);
        this->SetFileVersion(version);
        const Bytes bytes = this->TwoEntries();
        const auto read = ReadDamagedPointer<typename TypeParam::List>(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetCount(), 2);
        EXPECT_EQ(TypeParam::Alive(), 2);
        EXPECT_EQ(Hex(this->WrittenList(*read)), Hex(bytes));
    }
}

TYPED_TEST(ProjectListStream, NullEntriesAreDropped)
{
    const auto read = ReadDamagedPointer<typename TypeParam::List>(
        this->ListBytes(Concat({TypeParam::Head(2, 7), NullPointer, this->EntryRecord(12)})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 1);
    EXPECT_EQ(Hex(this->WrittenList(*read)),
              Hex(this->ListBytes(Concat({TypeParam::Head(1, 7), this->EntryRecord(12)}))));
}

// An entry of the entry class with an empty record, an entry that refers
// back to one read before it, and counts beyond the limit or the data: each
// fails the read, and the entries read before are freed (the fixture
// checks).
TYPED_TEST(ProjectListStream, DamagedEntriesAndCountsFailTheRead)
{
    const Bytes first = this->EntryRecord(11);
    std::vector<Bytes> damaged = {
        Concat({TypeParam::Head(2, 7), first, NewRecord(TypeParam::EntryName, {})}),
        // The list is object 0 of the stream, its first entry object 1.
        Concat({TypeParam::Head(2, 7), first, BackReference(1)}),
        Concat({TypeParam::Head(3, 7), first, first}),
        Concat({TypeParam::Head(0xFFFFFFFF, 7), first}),
        Concat({TypeParam::Head(0x80000000, 7), first}),
    };
    // Room for one entry more than the limit, so only the limit refuses.
    Bytes entries = TypeParam::Head(TypeParam::Limit + 1, 7);
    for (int i = 0; i <= TypeParam::Limit; ++i)
        entries.push_back(owl::ptNull);
    damaged.push_back(entries);
    for (const Bytes& data : damaged) {
        SCOPED_TRACE(Hex(data));
        EXPECT_EQ(ReadDamagedPointer<typename TypeParam::List>(this->ListBytes(data)), nullptr);
        EXPECT_EQ(TypeParam::Alive(), 0);
    }
}

TYPED_TEST(ProjectListStream, EveryCutFails)
{
    ExpectEveryCutFails<typename TypeParam::List>(this->TwoEntries());
}

} // namespace
