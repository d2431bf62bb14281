// The Display Control Engine Status attribute: the kinds it excludes,
// copies and comparisons, the report and the record with its engine looked
// up by name.

#include "dynattr/DynAttrContStat.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Engine CE1 of id 4 in the program's list.
class DisplayContStat : public CurrentFileVersionFixture {
  protected:
    // Makes a list with one known engine the one the program looks in, so that names and ids can
    // be resolved both ways: CE1 to 4 on reading, 4 to CE1 in the report.
    DisplayContStat()
    {
        auto* engine = new TController;
        engine->SetName("CE1");
        engine->SetId(4);
        Engines.Add(engine);
        SetControllerList(&Engines);
    }
    // The program's list pointer refers to a member of this fixture. It has to be cleared before
    // that member is destroyed, or later code would follow a dangling pointer.
    ~DisplayContStat() override { SetControllerList(nullptr); }

    TControllerList Engines;
};

TEST(DynAttrContStat, ANewAttributeNamesNoEngineAndExcludesEveryOtherOperatorKind)
{
    const TDynAttrContStat attr(DisplayContStatKind);
    EXPECT_EQ(attr.GetKind(), 12);
    EXPECT_EQ(attr.engineId, -1);
    EXPECT_STREQ(attr.engineName.GetText(), "");
    EXPECT_EQ(attr.IsA(), 10959);
    EXPECT_STREQ(attr.StreamableName(), "TDynAttrContStat");

    TIndexBitSet operatorKinds(OperatorAttrKindLimit);
    attr.GetLinkedOperatorKinds(operatorKinds);
    // Kinds 0 to 11 are marked as excluded, while 12, the attribute's own kind, and any above it
    // stay open.
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind <= 11) << kind;
    TIndexBitSet engineKinds(EngineAttrKindCount);
    // Filled beforehand, so that the loop passes only if the call clears every engine kind.
    engineKinds.SetAll();
    attr.GetLinkedEngineKinds(engineKinds);
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        EXPECT_FALSE(engineKinds.IsSet(kind)) << kind;
}

TEST(DynAttrContStat, CopiesCarryTheEngineAndCompareByName)
{
    TDynAttrContStat source(DisplayContStatKind);
    source.Disable();
    source.engineName.Assign("CE1", 0);
    source.engineId = 4;
    const std::unique_ptr<TDynAttrContStat> clone(source.Clone());
    // Built by the constructor meant for streaming, so the kind, the disabled state and the engine
    // it shows below must all come from AssignFrom.
    TDynAttrContStat assigned(owl::streamableInit);
    EXPECT_TRUE(assigned.AssignFrom(&source));
    for (const TDynAttrContStat* copy : {clone.get(), &assigned}) {
        EXPECT_EQ(copy->GetKind(), 12);
        EXPECT_EQ(copy->IsEnabled(), 0);
        EXPECT_EQ(copy->engineId, 4);
        EXPECT_TRUE(copy->HasSameEngine(&source));
    }
    EXPECT_FALSE(assigned.AssignFrom(nullptr));

    // Its id stays -1 while the source has 4, so the later match rests on the name alone. Here
    // letter case counts, unlike in the lookup on reading.
    TDynAttrContStat other(DisplayContStatKind);
    other.engineName.Assign("ce1", 0);
    EXPECT_FALSE(other.HasSameEngine(&source));
    other.engineName.Assign("CE1", 0);
    EXPECT_TRUE(other.HasSameEngine(&source));
    EXPECT_FALSE(other.HasSameEngine(nullptr));
}

TEST_F(DisplayContStat, TheReportNamesTheEngineWhileTheListKnowsIt)
{
    TDynAttrContStat attr(DisplayContStatKind);
    // The attribute's own name is left empty, so the CE1 in the report was found in the list
    // through id 4. For id 5 the list has no engine and the whole line is dropped.
    attr.engineId = 4;
    EXPECT_EQ(AppendedReport(attr),
              L"<Display Control Engine Status:\r\nDisplay Status of             : CE1\r\n");
    attr.engineId = 5;
    EXPECT_EQ(AppendedReport(attr), L"<Display Control Engine Status:\r\n");
}

// The record of a file version: the permission word from "A8.0c", the
// text's 32-bit buffer count from "A8.6a".
Bytes ContStatRecord(const std::string& name, bool permissionWord = true, bool byteCount = false)
{
    // The text takes a fixed 16 bytes padded with zeros, so a name may have at most 15 characters
    // if a terminator is to remain.
    Bytes buffer(16, 0);
    std::copy(name.begin(), name.end(), buffer.begin());
    const Bytes base = Concat({Word32(1), Word32(DisplayContStatKind), NullPointer, Word32(1),
                               permissionWord ? Word32(0) : Bytes{}});
    // The same count of 16 is stored as a single byte in older files and as a 32-bit word in newer
    // ones.
    const Bytes text =
        Record("TVantikString", Concat({byteCount ? Bytes{16} : Word32(16), buffer}));
    return Concat({Prefix, NewRecord("TDynAttrContStat", Concat({base, text}))});
}

TEST_F(DisplayContStat, WritesTheBaseAndTheName)
{
    TDynAttrContStat attr(DisplayContStatKind);
    // Matches the null pointer in the base part of the expected record. The id 4 set below has no
    // place in that record.
    attr.SetTag(nullptr);
    attr.engineName.Assign("CE1", 0);
    attr.engineId = 4;
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &attr; })), Hex(ContStatRecord("CE1")));
}

// The id is looked up by name, letter case ignored; never read.
TEST_F(DisplayContStat, TheIdComesFromTheNamedEngine)
{
    const struct {
        const char* Name;
        int Id;
    } cases[] = {{"CE1", 4}, {"ce1", 4}, {"CE2", -1}, {"", -1}};
    for (const auto& c : cases) {
        const auto read = ReadDamagedPointer<TDynAttrContStat>(ContStatRecord(c.Name));
        ASSERT_NE(read, nullptr) << c.Name;
        // The name keeps the spelling of the file, ce1 included, even where the lookup finds the
        // engine as CE1.
        EXPECT_STREQ(read->engineName.GetText(), c.Name);
        EXPECT_EQ(read->engineId, c.Id) << c.Name;
    }
    // With no list at all the lookup gives -1, the same as for an unknown name.
    SetControllerList(nullptr);
    const auto read = ReadDamagedPointer<TDynAttrContStat>(ContStatRecord("CE1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->engineId, -1);
    // A deleted engine leaves the header only.
    EXPECT_EQ(AppendedReport(*read), L"<Display Control Engine Status:\r\n");
}

TEST_F(DisplayContStat, EveryFileVersionReadsTheNameAndFailsWhenCut)
{
    // The versions lie on both sides of the two gates. A8.10a is newer than A8.6a only if the 10
    // is compared as a number; compared as text it would sort before the 6.
    const struct {
        const char* Version;
        bool PermissionWord;
        bool ByteCount;
    } cases[] = {{"A8.0b", false, true}, {"A8.0c", true, true}, {"A8.10a", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // The name is spelt unlike the CE1 of the list, so the id 4 below also shows that letter
        // case is ignored in each version.
        const Bytes record = ContStatRecord("Ce1", c.PermissionWord, c.ByteCount);
        const auto read = ReadDamagedPointer<TDynAttrContStat>(record);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), DisplayContStatKind);
        EXPECT_STREQ(read->engineName.GetText(), "Ce1");
        EXPECT_EQ(read->engineId, 4);
        ExpectEveryCutFails<TDynAttrContStat>(record);
    }
}

} // namespace
