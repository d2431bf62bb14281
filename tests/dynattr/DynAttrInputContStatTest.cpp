// The Control Engine Status attribute: its default colours from the runtime
// options, the colour of each status, the engine text, the kinds it
// excludes, copies and comparisons, the report and the record of every file
// version.

#include "dynattr/DynAttrInputContStat.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/AttrTestBytes.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "project/RunTimeSetup.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Reads the colours in index order, so a test can compare the whole set with a list of plain
// values instead of the pointers that hold them.
std::vector<COLORREF> ColorsOf(const TDynAttrInputContStat& attr)
{
    std::vector<COLORREF> values;
    for (const auto& color : attr.statusColors)
        values.push_back(ValueOf(color.get()));
    return values;
}

// A project whose runtime options hold engine-status colours of their own,
// and engines CE1 (id 4) and Pump (id 3) as the program's list.
class ContStatProject : public CurrentFileVersionFixture {
  protected:
    // The three option colours differ from the ones an attribute has without a project, so a test
    // can tell where a colour came from. CE1 comes first in the list but has the higher id, so
    // code that confuses list position with engine id gives a wrong name.
    ContStatProject()
    {
        Options().DetachedColor.SetRGB(1, 1, 1);
        Options().CommFailureColor.SetRGB(2, 2, 2);
        Options().LastKnownValueColor.SetRGB(3, 3, 3);
        AddEngine("CE1", 4);
        AddEngine("Pump", 3);
        SetControllerList(&Engines);
    }
    // The body of a destructor runs before the members are destroyed, so the program's list is
    // unset while Engines still exists. Without this, later tests would find a pointer to a dead
    // list.
    ~ContStatProject() override { SetControllerList(nullptr); }

    TRunTimeSetup& Options() { return *Project.RunTimeSetup; }

    // The engine is handed to Engines as a raw pointer and is not deleted here. Its id is the
    // number that engineIds and the stream records refer to, not its place in the list.
    void AddEngine(const char* name, int id)
    {
        auto* engine = new TController;
        engine->SetName(name);
        engine->SetId(id);
        Engines.Add(engine);
    }

    TControllerList Engines;
};

// In the order of statusColors: index 0 is a fixed green that the fixture does not set, then come
// the detached, communication failure and last known value colours from the options.
const std::vector<COLORREF> ProjectDefaults = {RGB(0, 255, 0), RGB(1, 1, 1), RGB(2, 2, 2),
                                               RGB(3, 3, 3)};

TEST_F(ContStatProject, ANewAttributeCopiesTheRuntimeOptionsColours)
{
    const TDynAttrInputContStat attr(ContStatKind);
    // The literal pins the number behind ContStatKind. That number is written into stream records,
    // so changing it would change what existing files mean.
    EXPECT_EQ(attr.GetKind(), 13);
    EXPECT_EQ(ColorsOf(attr), ProjectDefaults);
    EXPECT_TRUE(attr.engineIds.empty());
    EXPECT_STREQ(attr.engineText.GetText(), "");
    EXPECT_EQ(attr.IsA(), 10960);
    EXPECT_STREQ(attr.StreamableName(), "TDynAttrInputContStat");
    // Later changes of the options do not reach it.
    Options().CommFailureColor.SetRGB(9, 9, 9);
    EXPECT_EQ(ColorsOf(attr), ProjectDefaults);
}

// A plain TEST without the fixture, so no project or engine list is set up and the constructor has
// to fall back on colours of its own.
TEST(DynAttrInputContStat, WithoutAProjectTheColoursAreANewProjects)
{
    const TDynAttrInputContStat attr(ContStatKind);
    EXPECT_EQ(
        ColorsOf(attr),
        (std::vector<COLORREF>{RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 128, 0)}));
    // A new project's options hold the same colours.
    TMMIProject project;
    // The second attribute is built while the project exists. The fallback colours and the
    // defaults of a new project therefore have to be changed together.
    EXPECT_EQ(ColorsOf(TDynAttrInputContStat(ContStatKind)), ColorsOf(attr));
}

// A status is not an index into statusColors: status 2 takes index 1, while 1 and 6 share index 2.
// The table holds addresses because GetStatusColor hands out the attribute's own colour object,
// not a copy of its value.
TEST(DynAttrInputContStat, EveryStatusFindsItsColourOrLeavesTheCallers)
{
    TDynAttrInputContStat attr(ContStatKind);
    for (int i = 0; i < TDynAttrInputContStat::StatusColorCount; ++i)
        attr.statusColors[static_cast<std::size_t>(i)]->SetRGB(0, i + 1, 0);
    TMMIColor callers(9, 9, 9);
    const struct {
        int Status;
        const TMMIColor* Colour;
    } cases[] = {{0, attr.statusColors[0].get()},
                 {2, attr.statusColors[1].get()},
                 {1, attr.statusColors[2].get()},
                 {6, attr.statusColors[2].get()},
                 {5, attr.statusColors[3].get()},
                 {3, &callers},
                 {4, &callers},
                 {-1, &callers},
                 {7, &callers}};
    for (const auto& c : cases) {
        // The pointer starts at the caller's colour and is redirected only for a status that has a
        // colour. For 3, 4, -1 and 7 it has to come back unchanged. A redirected pointer refers to
        // an object owned by the attribute.
        TMMIColor* color = &callers;
        int found = 0;
        attr.GetStatusColor(c.Status, &color, &found);
        EXPECT_EQ(color, c.Colour) << c.Status;
        // Even a status without a colour reports found as 1, so a caller cannot use this flag to
        // tell whether the pointer was replaced.
        EXPECT_EQ(found, 1) << c.Status;
    }
}

TEST_F(ContStatProject, TheEngineTextJoinsTheKnownEnginesByListPosition)
{
    // A line break goes before a known engine unless it stands first in engineIds; unknown ids add
    // nothing. With {4, 9, 3}, CE1 is at position 0, 9 is skipped and Pump at position 2 gets one
    // break. With {9, 4}, CE1 is at position 1 and so starts with a break.
    const struct {
        std::vector<int> Ids;
        const char* Text;
    } cases[] = {
        {{}, ""},          {{4}, "CE1"}, {{4, 3}, "CE1\nPump"}, {{4, 9, 3}, "CE1\nPump"},
        {{9, 4}, "\nCE1"}, {{9}, ""},
    };
    for (const auto& c : cases) {
        TDynAttrInputContStat attr(ContStatKind);
        // The earlier text shows that BuildEngineText replaces the text rather than appending to
        // it, also when the id list is empty.
        attr.engineText.Assign("old", 0);
        attr.engineIds = c.Ids;
        attr.BuildEngineText();
        EXPECT_STREQ(attr.engineText.GetText(), c.Text) << testing::PrintToString(c.Ids);
    }
}

TEST(DynAttrInputContStat, ExcludesEveryOtherEngineDrivenKindAndNoOperatorKind)
{
    const TDynAttrInputContStat attr(ContStatKind);
    TIndexBitSet engineKinds(EngineAttrKindCount);
    attr.GetLinkedEngineKinds(engineKinds);
    // Kinds 0 to 12 are marked. The attribute's own kind, 13, stays clear, as would a higher one.
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        EXPECT_EQ(engineKinds.IsSet(kind), kind <= 12) << kind;
    TIndexBitSet operatorKinds(OperatorAttrKindLimit);
    // Starting with every bit set proves that the call clears the set; an empty set would pass
    // even if the call did nothing.
    operatorKinds.SetAll();
    attr.GetLinkedOperatorKinds(operatorKinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_FALSE(operatorKinds.IsSet(kind)) << kind;
}

//
// Copies and comparisons
//

TEST(DynAttrInputContStat, SameSettingsTable)
{
    // Builds a fresh attribute with two engines and applies one change, so each row differs from
    // the reference in that one respect only.
    const auto make = [](const std::function<void(TDynAttrInputContStat&)>& change) {
        auto attr = std::make_unique<TDynAttrInputContStat>(ContStatKind);
        attr->engineIds = {4, 3};
        attr->engineText.Assign("CE1\nPump", 0);
        change(*attr);
        return attr;
    };
    const auto reference = make([](TDynAttrInputContStat&) {});
    // The order of the engines counts, so {3, 4} differs from {4, 3}. The row with the missing
    // colour puts a null pointer into statusColors, and the comparison has to cope with it on
    // either side.
    const struct {
        const char* What;
        std::function<void(TDynAttrInputContStat&)> Change;
        bool Same;
    } cases[] = {
        {"same", [](TDynAttrInputContStat&) {}, true},
        {"engine order",
         [](TDynAttrInputContStat& a) {
             a.engineIds = {3, 4};
         },
         false},
        {"one engine more", [](TDynAttrInputContStat& a) { a.engineIds.push_back(5); }, false},
        {"engine text", [](TDynAttrInputContStat& a) { a.engineText.Assign("CE1", 0); }, false},
        {"last colour", [](TDynAttrInputContStat& a) { a.statusColors[3]->SetRGB(1, 0, 0); },
         false},
        {"missing colour", [](TDynAttrInputContStat& a) { a.statusColors[0].reset(); }, false},
        {"base flags", [](TDynAttrInputContStat& a) { a.Disable(); }, false},
    };
    for (const auto& c : cases) {
        const auto attr = make(c.Change);
        EXPECT_EQ(attr->HasSameSettings(reference.get()), c.Same) << c.What;
        EXPECT_EQ(reference->HasSameSettings(attr.get()), c.Same) << c.What;
        // The comparison of the base answers false whatever the fields.
        EXPECT_FALSE(attr->IsEqual(*reference)) << c.What;
    }
    // A null argument is a valid question and is answered with false.
    EXPECT_FALSE(reference->HasSameSettings(nullptr));
}

TEST(DynAttrInputContStat, CloneAndAssignCopyEverythingButShareNoColour)
{
    TDynAttrInputContStat source(ContStatKind);
    source.Disable();
    source.engineIds = {3, 7};
    source.engineText.Assign("A\nB", 0);
    source.statusColors[2]->SetRGB(5, 6, 7);
    const std::unique_ptr<TDynAttrInputContStat> clone(source.Clone());
    // This target is made by the constructor meant for stream reading, without a kind. The kind 13
    // checked below must therefore come from AssignFrom.
    TDynAttrInputContStat assigned(owl::streamableInit);
    // The old id has to disappear: the assignment replaces the list and does not add to it.
    assigned.engineIds = {1};
    EXPECT_TRUE(assigned.AssignFrom(&source));
    for (const TDynAttrInputContStat* copy : {clone.get(), &assigned}) {
        EXPECT_TRUE(copy->HasSameSettings(&source));
        EXPECT_EQ(copy->GetKind(), 13);
        EXPECT_EQ(copy->engineIds, (std::vector<int>{3, 7}));
        // Compares addresses. Each copy needs colour objects of its own, or recolouring one
        // attribute would recolour the other.
        EXPECT_NE(copy->statusColors[2].get(), source.statusColors[2].get());
    }
    // A null source is refused and leaves the target with what the earlier assignment gave it.
    EXPECT_FALSE(assigned.AssignFrom(nullptr));
    EXPECT_EQ(assigned.engineIds, (std::vector<int>{3, 7}));
}

//
// Report
//

TEST_F(ContStatProject, TheReportListsTheEnginesUpToTheFirstUnknownOne)
{
    // The report stops at the first unknown id, whereas BuildEngineText skips it: {3, 9, 4} lists
    // Pump but not CE1. An id of -1 in first place leaves only the header line.
    const struct {
        std::vector<int> Ids;
        const wchar_t* Lines;
    } cases[] = {
        {{}, L""},
        {{4, 3},
         L"Status of                     : CE1\r\n"
         L"Status of                     : Pump\r\n"},
        {{3, 9, 4}, L"Status of                     : Pump\r\n"},
        {{-1}, L""},
    };
    for (const auto& c : cases) {
        TDynAttrInputContStat attr(ContStatKind);
        attr.engineIds = c.Ids;
        EXPECT_EQ(AppendedReport(attr), std::wstring(L"<Control Engine Status:\r\n") + c.Lines)
            << testing::PrintToString(c.Ids);
    }
}

//
// Stream form
//

// The base part of kind 13 without a tag; the permission word from "A8.0c".
Bytes ContStatBasePart(bool permissionWord)
{
    // The kind is the second word and the null pointer stands for the tag. Without the permission
    // word nothing takes its place, so the fields behind it start one word earlier.
    return Concat({Word32(1), Word32(ContStatKind), NullPointer, Word32(1),
                   permissionWord ? Word32(0) : Bytes{}});
}

// The engine text as an embedded record of a 16-byte buffer; files older
// than "A8.6a" count the buffer in one byte.
Bytes EngineText(const std::string& text, bool byteCount)
{
    // The copy does not check the length. The text must stay below 16 characters to fit with a
    // closing zero; "CE1\nPump" takes 8.
    Bytes buffer(16, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    return Record("TVantikString", Concat({byteCount ? Bytes{16} : Word32(16), buffer}));
}

// Colour n of a record is RGB(10n, 10n + 1, 10n + 2).
Bytes ContStatNumbered(int n) { return ColorPointer(10 * n, 10 * n + 1, 10 * n + 2); }
// The value twin of ContStatNumbered; both must keep the same formula. For n = 3 it gives RGB(30,
// 31, 32), and up to n = 25 every part fits in a byte.
COLORREF ContStatNumberedValue(int n) { return RGB(10 * n, 10 * n + 1, 10 * n + 2); }

// The count comes first, then one word for each id. An id of -1 would go out as 0xFFFFFFFF.
Bytes IdList(const std::vector<int>& ids)
{
    Bytes bytes = Word32(static_cast<std::uint32_t>(ids.size()));
    for (int id : ids)
        bytes = Concat({bytes, Word32(static_cast<std::uint32_t>(id))});
    return bytes;
}

Bytes WholeRecord(const Bytes& data)
{
    return Concat({Prefix, NewRecord("TDynAttrInputContStat", data)});
}

using InputContStatStream = ContStatProject;

TEST_F(InputContStatStream, WritesTheTextTheColoursAndTheIds)
{
    TDynAttrInputContStat attr(ContStatKind);
    // Removes the tag so that the bytes match the null pointer in ContStatBasePart.
    attr.SetTag(nullptr);
    attr.engineIds = {4, 3};
    attr.BuildEngineText();
    for (int i = 0; i < TDynAttrInputContStat::StatusColorCount; ++i)
        attr.statusColors[static_cast<std::size_t>(i)]->SetRGB(10 * i, 10 * i + 1, 10 * i + 2);
    // The order of the fields is the file format: base part, engine text, four colours, then the
    // ids. The text is written as well as the ids, although it can be built from them.
    const Bytes expected = WholeRecord(
        Concat({ContStatBasePart(true), EngineText("CE1\nPump", false), ContStatNumbered(0),
                ContStatNumbered(1), ContStatNumbered(2), ContStatNumbered(3), IdList({4, 3})}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &attr; })), Hex(expected));
}

TEST_F(InputContStatStream, ReadsBackWhatItWrote)
{
    TDynAttrInputContStat attr(ContStatKind);
    // The -1 in the middle shows that a negative id survives its trip through a 32-bit word and
    // does not end the list.
    attr.engineIds = {4, -1, 3};
    attr.statusColors[1]->SetRGB(7, 8, 9);
    const Bytes bytes = Written([&](owl::opstream& os) { os << &attr; });
    const auto read = ReadDamagedPointer<TDynAttrInputContStat>(bytes);
    ASSERT_NE(read, nullptr);
    // HasSameSettings is used because IsEqual answers false for this attribute even when nothing
    // differs.
    EXPECT_TRUE(read->HasSameSettings(&attr));
}

// Says which form each field has in a file version: whether the permission word is there, whether
// the text buffer is counted in one byte, and whether the fourth colour and the id list follow.
struct ContStatGate {
    const char* Version;
    bool PermissionWord;
    bool ByteCount;
    bool Listed;
};

// The rows stand on both sides of the changes at "A8.0c" and "A8.6a". Compared as plain text,
// "A8.10a" would sort before "A8.6a", yet it needs the newer form. Other tests pick rows 1 and 4
// by index, so new rows belong at the end.
const ContStatGate Gates[] = {{"A7.0b", false, true, false},
                              {"A8.0b", false, true, false},
                              {"A8.0c", true, true, true},
                              {"A8.6a", true, false, true},
                              {"A8.10a", true, false, true}};

Bytes GateRecord(const ContStatGate& gate, const std::string& text)
{
    Bytes data = Concat({ContStatBasePart(gate.PermissionWord), EngineText(text, gate.ByteCount),
                         ContStatNumbered(0), ContStatNumbered(1), ContStatNumbered(2)});
    if (gate.Listed)
        data = Concat({data, ContStatNumbered(3), IdList({3, 4})});
    return WholeRecord(data);
}

// Older files name their one engine in the engine text and lack the Last
// Known Value colour, which comes from the runtime options.
TEST_F(InputContStatStream, EveryFileVersionReadsItsFields)
{
    for (const ContStatGate& gate : Gates) {
        SCOPED_TRACE(gate.Version);
        // The version must be set before the read, since it decides which fields the reader
        // expects; the record itself is built from the same gate.
        SetFileVersion(gate.Version);
        const auto read = ReadDamagedPointer<TDynAttrInputContStat>(GateRecord(gate, "ce1"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), ContStatKind);
        EXPECT_STREQ(read->engineText.GetText(), "ce1");
        EXPECT_EQ(ColorsOf(*read),
                  (std::vector<COLORREF>{ContStatNumberedValue(0), ContStatNumberedValue(1),
                                         ContStatNumberedValue(2),
                                         gate.Listed ? ContStatNumberedValue(3) : RGB(3, 3, 3)}));
        // Without an id list, "ce1" is looked up among the engines regardless of case and gives id
        // 4. With a list the ids are taken as stored, and the text stays "ce1" although {3, 4}
        // would build another one.
        EXPECT_EQ(read->engineIds, (gate.Listed ? std::vector<int>{3, 4} : std::vector<int>{4}));
    }
}

TEST_F(InputContStatStream, AnOlderFileNamingNoEngineListsMinusOneAndReportsOnlyItsHeader)
{
    // Must match the version of Gates[1], whose layout the records below use.
    SetFileVersion("A8.0b");
    // An unknown name and an empty one both give a single -1, not an empty list. As no engine has
    // that id, the report ends right after its header.
    for (const char* text : {"ce2", ""}) {
        const auto read = ReadDamagedPointer<TDynAttrInputContStat>(GateRecord(Gates[1], text));
        ASSERT_NE(read, nullptr) << text;
        EXPECT_EQ(read->engineIds, (std::vector<int>{-1})) << text;
        EXPECT_EQ(AppendedReport(*read), L"<Control Engine Status:\r\n") << text;
    }
    // With no engine list at all, even a name that was known before ends as -1.
    SetControllerList(nullptr);
    const auto read = ReadDamagedPointer<TDynAttrInputContStat>(GateRecord(Gates[1], "ce1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->engineIds, (std::vector<int>{-1}));
}

TEST_F(InputContStatStream, NullColoursGetTheirDefaults)
{
    // Colours 0, 2 and 3 are null pointers, and each is replaced by the default of its own
    // position. Colour 1 is present and keeps its stored value.
    const Bytes data = Concat({ContStatBasePart(true), EngineText("", false), NullPointer,
                               ContStatNumbered(1), NullPointer, NullPointer, IdList({})});
    const auto read = ReadDamagedPointer<TDynAttrInputContStat>(WholeRecord(data));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ColorsOf(*read),
              (std::vector<COLORREF>{RGB(0, 255, 0), ContStatNumberedValue(1), RGB(2, 2, 2),
                                     RGB(3, 3, 3)}));
    EXPECT_TRUE(read->engineIds.empty());
}

TEST_F(InputContStatStream, DamagedRecordsFail)
{
    // One layout with the engine named only by text and one with the id list, so the cuts fall in
    // both forms of the record.
    for (const ContStatGate& gate : {Gates[1], Gates[4]}) {
        SCOPED_TRACE(gate.Version);
        SetFileVersion(gate.Version);
        ExpectEveryCutFails<TDynAttrInputContStat>(GateRecord(gate, "CE1"));
    }
    const Bytes start = Concat({ContStatBasePart(true), EngineText("", false), ContStatNumbered(0),
                                ContStatNumbered(1), ContStatNumbered(2), ContStatNumbered(3)});
    // As a signed number the first count is -1 and the second is the largest positive int. The
    // last asks for three ids where only two follow. Each must end in a null result, not in a
    // partly filled list.
    for (std::uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 3u}) {
        const Bytes damaged = WholeRecord(Concat({start, Word32(count), Word32(4), Word32(3)}));
        EXPECT_EQ(ReadDamagedPointer<TDynAttrInputContStat>(damaged), nullptr) << count;
    }
}

} // namespace
