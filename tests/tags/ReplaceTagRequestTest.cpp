// A Replace Tags request applied to one tag reference of a project-wide list
// and to one name: which tags each search changes, which it leaves, what it
// counts and what it records as failed; the lists' step for one attribute;
// and the request with find and replace swapped taking a run back.

#include "tags/ReplaceTagRequest.h"

#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/TimerTag.h"

#include "support/EngineDefinitions.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace testing_support;

namespace {

// Applies replace requests to single tags, attributes and names, and checks what changed, what was
// counted and what was recorded as failed. The fixture fills two engines with known items, so it
// is settled beforehand whether a new name or engine resolves. Case rows carry a Prepare function
// that fills the request and, where needed, sets the tag member the search compares. A test binds
// a tag, prepares it, applies the request and compares the tag with its expected state or with a
// clone taken before. The replaced-tag count is static and the report outlives a single case, so
// results of one case would show in the next unless they are reset.
constexpr int TankPlantId = 6;
constexpr int SpareId = 4;
// 47 characters: TANK_LEVEL with TANK so replaced is 53 long.
const std::string LongText(47, 'X');
// 50 and 49 characters.
const std::string LongFind = LongText + "LEV";
// If the 50-character find text were cut to 49, it would equal this text, and replacing it would
// leave LongTarget plus "V", a name the strategy does not have.
const std::string LongTarget = LongText + "LE";

// Copies at most MaxText characters and never writes the last element. A text of full length
// therefore gets its terminator only from a request whose field was already zero there.
void SetText(char (&field)[TReplaceTagRequest::MaxText + 1], const std::string& text)
{
    std::strncpy(field, text.c_str(), TReplaceTagRequest::MaxText);
}

// Fills the wide fields that ReplaceNameText searches with. The limit counts characters, not
// bytes.
void SetText(wchar_t (&field)[TReplaceTagRequest::MaxText + 1], const std::wstring& text)
{
    std::wcsncpy(field, text.c_str(), TReplaceTagRequest::MaxText);
}

// The request as the undo of a run would make it: find and replace swapped.
TReplaceTagRequest Inverted(const TReplaceTagRequest& request)
{
    // Works on a copy, so the request of the run stays as it was. The offsets and the wide texts
    // are carried over unswapped, so this reverses replaces of a fixed value or a narrow text, not
    // those in offset mode.
    TReplaceTagRequest inverted = request;
    std::swap(inverted.FindEngine, inverted.ReplaceEngine);
    std::swap(inverted.FindTableIndex, inverted.ReplaceTableIndex);
    std::swap(inverted.FindBitIndex, inverted.ReplaceBitIndex);
    std::swap(inverted.FindRefreshGroup, inverted.ReplaceRefreshGroup);
    std::swap(inverted.FindString, inverted.ReplaceString);
    return inverted;
}

class ReplaceTagRequest : public testing::Test {
  protected:
    ReplaceTagRequest()
    {
        // The plant has the items of the cases, the spare only TANK_LEVEL. Moving TANK_LEVEL to
        // the spare therefore resolves, and moving PUMP there fails.
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), TankPlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareId);
        // VAT_TANK_LEVEL is here so that one exact-text replace resolves. VESSEL_LEVEL and
        // VAT_LEVEL are left out so that others fail.
        for (const auto& [name, id] : {std::pair{"TANK_TANK_LEVEL", 10},
                                       {"VAT_TANK_LEVEL", 11},
                                       {"TANK_LEVEL", 12},
                                       {"PUMP", 13},
                                       {"PUMP_1", 14},
                                       {"MOTOR", 15},
                                       {"Speed", 17}})
            Lists.AddObject(TankPlantId, name, id, itInteger);
        // Levels has elements 0 to 9, so 9 is the highest index a replace can set. Short ends at
        // element 2.
        Lists.AddObject(TankPlantId, "Levels", 20, itIntegerTable, 10);
        Lists.AddObject(TankPlantId, "Short", 21, itIntegerTable, 3);
        // What a too long replacement gives, and its first 50 characters.
        Lists.AddObject(TankPlantId, (LongText + "_LEVEL").c_str(), 22, itInteger);
        // This is LongText plus "_LE". Without it a name cut to 50 characters would fail as
        // unknown, and the test could not tell a length check from a failed lookup.
        Lists.AddObject(TankPlantId, (LongText + "_LEVEL").substr(0, 50).c_str(), 24, itInteger);
        Lists.AddObject(TankPlantId, LongTarget.c_str(), 23, itInteger);
        Lists.AddObject(SpareId, "TANK_LEVEL", 40, itInteger);
        TQuelan200Tag::ResetReplacedTagCount();
        // Sets the walk's kind and name as a project-wide run would; the failures recorded through
        // the tag searches must come back with both.
        Report().SetKind(TReplaceTagReport::AlarmPoint);
        Report().SetCurrentName("AP1");
    }

    // A tag of the plant engine bound to its item, with its item addresses.
    static std::unique_ptr<TQuelan200Tag> Tag(int itemType, const char* name, int objectId)
    {
        // An object id of -1 gives the unbound tag of the cases.
        auto tag = BoundTag(TankPlantId, itemType, name, objectId);
        tag->BuildItemAddress();
        return tag;
    }

    const TController* Engine(int id) const { return Lists.Engines.FindById(id); }
    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // Declared first and so destroyed last: the report stays published while the engines and lists
    // go.
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
};

using TagChange = std::function<void(TReplaceTagRequest&, TQuelan200Tag&)>;

// One row gives the tag to bind, the request and the outcome. Counted and Failed are separate
// because a tag the search leaves alone is neither; no row sets both.
struct TagCase {
    const char* What;
    int ItemType;
    const char* Name;
    int ObjectId;
    // Fills the request and sets the tag's member the search looks at.
    TagChange Prepare;
    // What the tag then holds, whether it counts, whether it failed.
    const char* NewName;
    int NewEngine;
    int NewObjectId;
    bool Counted;
    bool Failed;
};

// Turns on the search in tags. Rows that test another scope change the flags after calling this,
// as it would set InTags again.
void ExactText(TReplaceTagRequest& r, const char* find, const std::string& replace)
{
    r.SearchFor = TReplaceTagRequest::SearchExactText;
    r.InTags = 1;
    SetText(r.FindString, find);
    SetText(r.ReplaceString, replace);
}

// The searches of the tables below: the request's fields, and the tag's
// index or group that the search looks at.
TagChange Engines(const TController* find, const TController* replace)
{
    // The lambda copies the arguments because it runs long after this function has returned;
    // references to them would dangle.
    return [=](TReplaceTagRequest& r, TQuelan200Tag&) {
        r.SearchFor = TReplaceTagRequest::SearchControlEngine;
        r.FindEngine = find;
        r.ReplaceEngine = replace;
    };
}

TagChange ItemName(const char* find, const char* replace)
{
    // Only the pointers are copied, not the texts, so the callers pass string literals.
    return [=](TReplaceTagRequest& r, TQuelan200Tag&) {
        r.SearchFor = TReplaceTagRequest::SearchItemName;
        SetText(r.FindString, find);
        SetText(r.ReplaceString, replace);
    };
}

// find 0 and replace -1 are offset mode, with the offset given.
TagChange TableIndex(int tagIndex, int find, int replace, int offset = 0)
{
    // Sets both sides of the comparison: the index the tag has and the index the request looks
    // for. Equal values make the tag a match.
    return [=](TReplaceTagRequest& r, TQuelan200Tag& t) {
        t.elementIndex = tagIndex;
        r.SearchFor = TReplaceTagRequest::SearchTableIndex;
        r.FindTableIndex = find;
        r.ReplaceTableIndex = replace;
        r.TableIndexOffset = offset;
    };
}

TagChange BitIndex(int tagBit, int find, int replace, int offset = 0)
{
    return [=](TReplaceTagRequest& r, TQuelan200Tag& t) {
        // The tag keeps its bit in one byte, while the request's fields are int and can also hold
        // the -1 of offset mode.
        t.bitIndex = static_cast<std::uint8_t>(tagBit);
        r.SearchFor = TReplaceTagRequest::SearchBitIndex;
        r.FindBitIndex = find;
        r.ReplaceBitIndex = replace;
        r.BitIndexOffset = offset;
    };
}

TagChange RefreshGroup(int tagGroup, int find, int replace)
{
    return [=](TReplaceTagRequest& r, TQuelan200Tag& t) {
        // The group is set directly on the tag, without a lookup in the strategy; the rows move it
        // from 2 to 13 or leave it at 2.
        t.refreshGroup = tagGroup;
        r.SearchFor = TReplaceTagRequest::SearchRefreshGroup;
        r.FindRefreshGroup = find;
        r.ReplaceRefreshGroup = replace;
    };
}

TEST_F(ReplaceTagRequest, EachSearchChangesTheTagsItFindsCountsThemAndRecordsFailures)
{
    const TController* plant = Engine(TankPlantId);
    const TController* spare = Engine(SpareId);
    // A tag is left alone when nothing matches, the scope excludes it, it is unbound, the new
    // value equals the old one, or an offset leads out of range, as 0 + 32767 for the index and 0
    // - 64 for the bit. It fails when the search matches but the new name is too long or the
    // engine has no such item.
    const TagCase cases[] = {
        {"exact text, first occurrence only", itInteger, "TANK_TANK_LEVEL", 10,
         [](auto& r, auto&) { ExactText(r, "TANK", "VAT"); }, "VAT_TANK_LEVEL", TankPlantId, 11,
         true, false},
        {"exact text, case matters", itInteger, "TANK_LEVEL", 12,
         [](auto& r, auto&) { ExactText(r, "tank", "VAT"); }, "TANK_LEVEL", TankPlantId, 12, false,
         false},
        {"exact text, new name not in the strategy", itInteger, "TANK_LEVEL", 12,
         [](auto& r, auto&) { ExactText(r, "TANK", "VESSEL"); }, "TANK_LEVEL", TankPlantId, 12,
         false, true},
        {"exact text, unbound tag", itInteger, "TANK_TANK_LEVEL", -1,
         [](auto& r, auto&) { ExactText(r, "TANK", "VAT"); }, "TANK_TANK_LEVEL", TankPlantId, -1,
         false, false},
        {"exact text, object texts only", itInteger, "TANK_TANK_LEVEL", 10,
         [](auto& r, auto&) {
             // Must come before the flags, because it sets InTags to 1.
             ExactText(r, "TANK", "VAT");
             r.InTags = 0;
             r.InObjectText = 1;
         },
         "TANK_TANK_LEVEL", TankPlantId, 10, false, false},
        {"exact text, everywhere", itInteger, "TANK_TANK_LEVEL", 10,
         [](auto& r, auto&) {
             // InEverywhere alone is enough to reach tag names, even with InTags at 0.
             ExactText(r, "TANK", "VAT");
             r.InTags = 0;
             r.InEverywhere = 1;
         },
         "VAT_TANK_LEVEL", TankPlantId, 11, true, false},
        // The result would be 53 characters: too long for a tag, though the
        // strategy has it, and cut to 50 it would name another item.
        {"exact text, result past 50 characters", itInteger, "TANK_LEVEL", 12,
         [](auto& r, auto&) { ExactText(r, "TANK", LongText); }, "TANK_LEVEL", TankPlantId, 12,
         false, true},
        {"exact text, 50-character find and replacement", itInteger, "Speed", 17,
         [](auto& r, auto& t) {
             // Renames the tag to the full 50 characters so that the find text covers its whole
             // name. Object id 17 stays until the replace resolves the new name to 23.
             t.SetName(LongFind.c_str());
             ExactText(r, LongFind.c_str(), LongTarget);
         },
         LongTarget.c_str(), TankPlantId, 23, true, false},
        {"item name, whole name only", itInteger, "PUMP_1", 14, ItemName("PUMP", "MOTOR"), "PUMP_1",
         TankPlantId, 14, false, false},
        {"item name", itInteger, "PUMP", 13, ItemName("PUMP", "MOTOR"), "MOTOR", TankPlantId, 15,
         true, false},
        {"engine", itInteger, "TANK_LEVEL", 12, Engines(plant, spare), "TANK_LEVEL", SpareId, 40,
         true, false},
        {"engine, item missing in the new one", itInteger, "PUMP", 13, Engines(plant, spare),
         "PUMP", TankPlantId, 13, false, true},
        {"table index", itIntegerTable, "Levels", 20, TableIndex(4, 4, 9), "Levels", TankPlantId,
         20, true, false},
        // Element 3 lies outside the table: a replace would fail and be
        // recorded, so none is made.
        {"table index 3 for 3", itIntegerTable, "Short", 21, TableIndex(3, 3, 3), "Short",
         TankPlantId, 21, false, false},
        {"table offset", itIntegerTable, "Levels", 20, TableIndex(0, 0, -1, 32767), "Levels",
         TankPlantId, 20, false, false},
        {"bit index", itInteger, "Speed", 17, BitIndex(3, 3, 12), "Speed", TankPlantId, 17, true,
         false},
        {"bit offset", itInteger, "Speed", 17, BitIndex(0, 0, -1, -64), "Speed", TankPlantId, 17,
         false, false},
        {"refresh group, not checked", itInteger, "TANK_LEVEL", 12, RefreshGroup(2, 2, 13),
         "TANK_LEVEL", TankPlantId, 12, true, false},
        {"refresh group 2 for 2", itInteger, "TANK_LEVEL", 12, RefreshGroup(2, 2, 2), "TANK_LEVEL",
         TankPlantId, 12, false, false},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto tag = Tag(c.ItemType, c.Name, c.ObjectId);
        TReplaceTagRequest request;
        // Prepare may alter the tag, so it runs before the clone; otherwise its changes would look
        // like effects of the request.
        c.Prepare(request, *tag);
        const std::unique_ptr<TTag> before(tag->Clone());
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        ReplaceTagByRequest(request, *tag);
        EXPECT_STREQ(tag->GetName(), c.NewName);
        EXPECT_EQ(tag->engineId, c.NewEngine);
        EXPECT_EQ(tag->objectId, c.NewObjectId);
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted ? 1 : 0);
        // A tag that was not counted must equal the clone in full, so a failed replace has to put
        // back everything it tried.
        if (!c.Counted) {
            EXPECT_TRUE(tag->IsEqual(*before));
        }
        ASSERT_EQ(Report().GetEntries().size(), c.Failed ? 1u : 0u);
        if (c.Failed) {
            const TReplaceTagReport::TEntry& entry = *Report().GetEntries()[0];
            EXPECT_EQ(entry.KindLabel, "AlarmPoint         : ");
            EXPECT_EQ(entry.ObjectName, "AP1");
            // The entry carries the old name, which is also the one the tag still has.
            EXPECT_EQ(entry.TagName, c.Name);
        }
    }
}

// The lists' step for one attribute: only an enabled attribute's
// control-engine tag is replaced; a text the strategy does not know is
// recorded as one of a historical log, whatever kind the walk set.
TEST_F(ReplaceTagRequest, TheAttributeStepReplacesOnlyAnEnabledAttributesEngineTag)
{
    const TController* plant = Engine(TankPlantId);
    const TController* spare = Engine(SpareId);
    // The exact-text cases would give VAT_LEVEL, which the strategy lacks:
    // the name stays in every case.
    const struct {
        const char* What;
        bool Enabled;
        TagChange Prepare;
        int NewEngine;
        bool Counted;
        bool Failed;
    } cases[] = {
        {"engine", true, Engines(plant, spare), SpareId, true, false},
        {"engine, attribute disabled", false, Engines(plant, spare), TankPlantId, false, false},
        {"refresh group", true, RefreshGroup(2, 2, 13), TankPlantId, true, false},
        {"exact text", true, [](auto& r, auto&) { ExactText(r, "TANK", "VAT"); }, TankPlantId,
         false, true},
        {"exact text, attribute disabled", false,
         [](auto& r, auto&) { ExactText(r, "TANK", "VAT"); }, TankPlantId, false, false},
        {"exact text, object texts only", true,
         [](auto& r, auto&) {
             ExactText(r, "TANK", "VAT");
             r.InTags = 0;
             r.InObjectText = 1;
         },
         TankPlantId, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynamicAttr attribute;
        // release() hands the tag over to the attribute, which holds it from here on.
        attribute.SetTag(Tag(itInteger, "TANK_LEVEL", 12).release());
        if (!c.Enabled)
            attribute.Disable();
        // The tag is read again after the replace through this reference, so the step has to
        // change it in place and not swap in another one. The cast holds because Tag() made it.
        auto& tag = static_cast<TQuelan200Tag&>(*attribute.GetTag());
        TReplaceTagRequest request;
        c.Prepare(request, tag);
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
        ReplaceTagInAttribute(attribute, request);
        EXPECT_EQ(tag.engineId, c.NewEngine);
        EXPECT_STREQ(tag.GetName(), "TANK_LEVEL");
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted ? 1 : 0);
        ASSERT_EQ(Report().GetEntries().size(), c.Failed ? 1u : 0u);
        if (c.Failed) {
            // The fixture set the kind to AlarmPoint, so this label can only come from the step
            // itself.
            EXPECT_EQ(Report().GetEntries()[0]->KindLabel, "Historical Log     : ");
            EXPECT_EQ(Report().GetEntries()[0]->TagName, "TANK_LEVEL");
        }
    }

    // Only control-engine tags are replaced.
    TDynamicAttr timed;
    // The request would search tag names, yet a timer tag is passed over without a failure, and
    // ReplaceableTag answers null for it.
    timed.SetTag(new TTimerTag(5));
    TReplaceTagRequest request;
    ExactText(request, "TANK", "VAT");
    Report().Clear();
    ReplaceTagInAttribute(timed, request);
    EXPECT_TRUE(Report().GetEntries().empty());
    EXPECT_EQ(ReplaceableTag(timed), nullptr);
}

// The undo of a run that resolved every change may run it again swapped.
TEST_F(ReplaceTagRequest, TheInvertedRequestTakesARunBack)
{
    const TController* plant = Engine(TankPlantId);
    const TController* spare = Engine(SpareId);
    // The rows use fixed values only. TableIndex(0, 0, 9) is a plain replace of 0 by 9, since
    // offset mode also needs a replace value of -1.
    const struct {
        const char* What;
        int ItemType;
        const char* Name;
        int ObjectId;
        TagChange Prepare;
    } cases[] = {
        {"engine", itInteger, "TANK_LEVEL", 12, Engines(plant, spare)},
        {"item name", itInteger, "PUMP", 13, ItemName("PUMP", "MOTOR")},
        {"table index", itIntegerTable, "Levels", 20, TableIndex(0, 0, 9)},
        {"bit index", itInteger, "Speed", 17, BitIndex(31, 31, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto tag = Tag(c.ItemType, c.Name, c.ObjectId);
        TReplaceTagRequest request;
        c.Prepare(request, *tag);
        // Prepare may have set another element or bit after Tag() built the addresses. Building
        // them again before the clone gives the state that the two runs have to come back to.
        tag->BuildItemAddress();
        const std::unique_ptr<TTag> before(tag->Clone());
        TQuelan200Tag::ResetReplacedTagCount();
        ReplaceTagByRequest(request, *tag);
        // Shows that the first run did something; a request without effect would pass the
        // comparison after the second run too.
        EXPECT_FALSE(tag->IsEqual(*before));
        ReplaceTagByRequest(Inverted(request), *tag);
        EXPECT_TRUE(tag->IsEqual(*before));
        // The way back counts like the way there, one each.
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 2);
        EXPECT_TRUE(Report().GetEntries().empty());
    }
}

TEST_F(ReplaceTagRequest, ANameChangesAtItsFirstOccurrenceUncountedAndNeverFails)
{
    const struct {
        const wchar_t* Name;
        const wchar_t* Find;
        // A std::wstring because some rows build their text. The last row's result has 7 + 50 = 57
        // characters, more than an item name may have.
        std::wstring Replace;
        std::wstring Result;
    } cases[] = {
        {L"Line 2 Pumps", L"Pumps", L"Motors", L"Line 2 Motors"},
        {L"Pumps and Pumps", L"Pumps", L"Motors", L"Motors and Pumps"},
        {L"Line 2 Pumps", L"pumps", L"Motors", L"Line 2 Pumps"},
        {L"", L"Pumps", L"Motors", L""},
        // Names are not bound by the 50 characters of item names.
        {L"Pumps", L"Pumps", std::wstring(50, L'M'), std::wstring(50, L'M')},
        {L"Line 2 Pumps", L"Pumps", std::wstring(50, L'M'), L"Line 2 " + std::wstring(50, L'M')},
    };
    for (const auto& c : cases) {
        TReplaceTagRequest request;
        request.SearchFor = TReplaceTagRequest::SearchExactText;
        request.InObjectText = 1;
        // Names are searched with the wide texts; the narrow fields stay unset here.
        SetText(request.FindStringW, c.Find);
        SetText(request.ReplaceStringW, c.Replace);
        TVantikStringW name;
        name.Assign(c.Name, -1);
        ReplaceNameText(request, name);
        // A null text is read as empty, since a std::wstring cannot be built from null.
        EXPECT_EQ(std::wstring(name.GetText() != nullptr ? name.GetText() : L""), c.Result)
            << c.Name;
    }
    // Checked once after the loop: nothing resets the count or the report in between, so a slip in
    // any row would still show.
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
    EXPECT_TRUE(Report().GetEntries().empty());
}

// A request whose find text is empty matches nothing, instead of matching
// at the start of every name.
TEST_F(ReplaceTagRequest, AnEmptyFindTextChangesNothing)
{
    TReplaceTagRequest request;
    // A plain substring search finds an empty text at position 0, which would turn TANK_LEVEL into
    // VATTANK_LEVEL.
    ExactText(request, "", "VAT");
    SetText(request.ReplaceStringW, L"VAT");
    auto tag = Tag(itInteger, "TANK_LEVEL", 12);
    // True means that nothing failed, not that something was replaced.
    EXPECT_TRUE(ReplaceTagNameText(request, *tag));
    EXPECT_STREQ(tag->GetName(), "TANK_LEVEL");
    TVantikStringW name;
    name.Assign(L"Tank", -1);
    ReplaceNameText(request, name);
    EXPECT_STREQ(name.GetText(), L"Tank");
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 0);
}

} // namespace
