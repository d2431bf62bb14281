// A draw window's Replace Tags run: which places of which graphics each
// walk reaches, the match, change and resolve rules of its tag steps, the
// failure message and failure report, and the text search's object texts;
// and a refresh-group run over a window and the project's recipe managers.

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "dynattr/Trigger.h"
#include "editor/TagReplaceWalks.h"
#include "graphics/label/MMILabel.h"
#include "project/MMIProject.h"
#include "project/ProjectListReplace.h"
#include "recipes/RecipeManager.h"
#include "recipes/RecipeManagerList.h"
#include "tags/ItemTypes.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "editor/DrawWindowTesting.h"
#include "support/EngineDefinitions.h"
#include "support/LabelTexts.h"
#include "support/LinkingContainer.h"
#include "support/MessageBoxRecorder.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace editor_testing;
using namespace testing_support;

namespace {

// PlantId is the strategy that most test tags start in, and SpareId is the usual replacement.
// OtherId gets no objects and serves as an engine the engine walk must not match.
constexpr int PlantId = 6;
constexpr int SpareId = 4;
constexpr int OtherId = 5;
// Elements 0 to 9 exist, so index 10 is the first one out of bounds.
constexpr int TableLength = 10;
// Fifty characters is the longest item name the tests expect a replace to keep; the 100-character
// result further down is refused.
const std::string Long50(50, 'L');

using TPlaces = std::map<std::string, TQuelan200Tag*>;
using TNames = std::set<std::string>;

// This two-argument GetName writes into the caller's buffer. Failure messages for index and bit
// steps show this form of the name, while item name steps show the text from the plain GetName().
std::string NameOf(const TQuelan200Tag& tag)
{
    char name[TTag::NameBufferSize] = {};
    tag.GetName(name, nullptr);
    return name;
}

// Narrows character by character, which is exact only for ASCII text such as the expected
// messages.
std::string NarrowCast(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The constructor builds three engines whose object lists let tags resolve, and the helpers below
// make tags, bound rectangles and whole windows against those lists. A rename or engine change
// succeeds in a test only if the target object was added here, so removing an object turns a
// success case into a failure case.
class TagReplaceWalks : public DrawWindowTest {
  protected:
    TagReplaceWalks()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareId);
        Lists.AddEngine(Definitions.Define("10.0.0.7", "", 22001, 1, 1000).c_str(), OtherId);
        // Both engines get the same names with the same object ids, so a tag moved from one to the
        // other still resolves, for example "Speed" to 17 in either.
        for (int engine : {PlantId, SpareId}) {
            Lists.AddObject(engine, "Speed", 17, itInteger);
            Lists.AddObject(engine, "Pump1_Pump", 21, itInteger);
            Lists.AddObject(engine, "Pump1", 22, itInteger);
            Lists.AddObject(engine, "Levels", 20, itIntegerTable, TableLength);
            Lists.AddObject(engine, "Wide", 30, itInteger64);
        }
        // The Motor names exist only in PlantId, as targets for renaming the Pump names. No object
        // has a name with "Fan" in it, which makes that rename the failing one.
        Lists.AddObject(PlantId, "Motor1_Motor", 23, itInteger);
        Lists.AddObject(PlantId, "Motor1", 24, itInteger);
        Lists.AddObject(PlantId, Long50.c_str(), 25, itInteger);
        // An M followed by 49 Ls. It lets a 50-character name change its first character and still
        // resolve, whereas a name of 50 Ms is not in the list.
        Lists.AddObject(PlantId, ("M" + Long50.substr(1)).c_str(), 26, itInteger);
        // Each of these two engines also has an object carrying its own name. The ids differ, 1
        // and 99, so a tag that kept its old object id after an engine replace would be noticed.
        Lists.AddObject(PlantId, Engine(PlantId).GetName(), 1, itControlEngine);
        Lists.AddObject(SpareId, Engine(SpareId).GetName(), 99, itControlEngine);
        // The total is shared by all windows and outlives a test, so each test has to start it
        // from zero.
        ResetTagsChangedTotal();
    }

    // The result is dereferenced unchecked, so pass only the ids added in the constructor.
    TController& Engine(int id) const { return *Lists.Engines.FindById(id); }

    // A tag of the engine bound to its strategy's object of that name.
    TQuelan200Tag* Tag(const char* name, int itemType = itInteger, int engine = PlantId) const
    {
        // Engine, item type and name must be set before Resolve(), which takes no arguments and
        // works from the tag itself. The caller owns the result until it hands it to an attribute,
        // pen or axis; tests keep the raw pointer to inspect the tag after the run.
        auto* tag = new TQuelan200Tag;
        tag->engineId = engine;
        tag->itemType = itemType;
        tag->SetName(name);
        tag->objectId = tag->Resolve();
        return tag;
    }

    // A rectangle whose Visibility attribute holds the tag.
    static TRectangle* Bound(TQuelan200Tag* tag)
    {
        auto* rectangle = new TRectangle(0, 0, 10, 10, 1);
        auto* visibility = new TDynAttrVisibleBlink;
        visibility->SetTag(tag);
        rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
        return rectangle;
    }

    // A window holding a copy of the prototype tag in every place a walk
    // may reach; the places by name.
    std::unique_ptr<TConDrawWindow> EveryPlace(const TQuelan200Tag& prototype, TPlaces& places)
    {
        // The order of the Add calls matters, because tests fetch graphics by position: 0 is the
        // rectangle, 1 the group, 2 the super trend, 3 the XY plot, 4 the bare table, 5 the table
        // with its own attribute and 6 the combo. Append new graphics at the end.
        auto window = MakeWindow(1);
        TPicture& contents = *window->GetContents();
        // Each place gets a separate clone, so a change in one place cannot show up in another.
        // The map only points at the tags, so it may be read only while the window lives.
        const auto copy = [&](const std::string& place) {
            auto* tag = static_cast<TQuelan200Tag*>(prototype.Clone());
            places[place] = tag;
            return tag;
        };

        // One rectangle carries an engine attribute and three operator attributes. Each operator
        // attribute has a bound tag plus one or two extra tags held in members of its own, which
        // some walks reach and others leave.
        TRectangle* own = Bound(copy("own"));
        auto* upload = new TDynAttrUploadRecipe;
        upload->SetTag(copy("upload"));
        upload->formatNameTag.reset(copy("upload format"));
        upload->destNameTag.reset(copy("upload destination"));
        auto* download = new TDynAttrDownloadRecipe;
        download->SetTag(copy("download"));
        download->nameTag.reset(copy("download name"));
        auto* application = new TDynAttrApplication;
        application->SetTag(copy("application"));
        application->appendTag.reset(copy("application append"));
        // The casts give the braced list a single element type; with three different pointer types
        // the loop would not compile.
        for (TDynamicAttr* attr : {static_cast<TDynamicAttr*>(upload),
                                   static_cast<TDynamicAttr*>(download),
                                   static_cast<TDynamicAttr*>(application)})
            own->GetOrCreateInterface().SetOperatorAttr(attr);
        contents.Add(own);

        // Two levels of nesting, so a walk that descends only one level misses the member.
        auto* inner = new TPicture(1);
        inner->Add(Bound(copy("group member")));
        auto* outer = new TPicture(1);
        outer->Add(inner);
        contents.Add(outer);

        auto* superTrend = new TSuperTrend(0, 0, 100, 100, 1);
        superTrend->GetPen(3).SetTag(copy("pen"));
        // An unconfigured pen is passed over.
        superTrend->GetPen(4).SetTag(new TQuelan200Tag);
        contents.Add(superTrend);

        // Both axes of the same pen are filled, because the Y tag is changed only together with a
        // matching X tag.
        auto* plot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
        plot->GetPenXValue(0)->SetTag(copy("xy x"));
        plot->GetPenYValue(0)->SetTag(copy("xy y"));
        contents.Add(plot);

        // The entry is a local that ends with the lambda. The map is therefore pointed again at
        // the tag the table itself holds in column 0, and that is the one a walk can change.
        const auto table = [&](const std::string& column) {
            auto* made = new TTable(window.get(), 0, 0, 200, 100, 1);
            TTableDynAttr entry(made);
            // A column shows a range of its table.
            TQuelan200Tag* tag = copy(column);
            tag->rangeStart = 0;
            tag->rangeCount = 5;
            entry.SetTag(tag);
            made->SetColumn(0, &entry);
            places[column] = EngineTagOf(*made->GetTableDynAttr(0));
            contents.Add(made);
            return made;
        };
        // A table read without a dynamic-object container of its own.
        table("bare table column")->DeleteInterface();
        // The second table keeps its interface and gets an attribute in it, so it stands for two
        // places: its column and its own attribute.
        TTable* owning = table("table column");
        auto* tableAttr = new TDynAttrVisibleBlink;
        tableAttr->SetTag(copy("table own"));
        owning->GetOrCreateInterface().SetEngineAttr(tableAttr);

        auto* combo = new TDACombo(window.get(), 0, 0, 100, 20, 1);
        // A combo item is not a graphic but has a dynamic-object interface of its own. Its
        // attribute is set before the item is moved into the combo, since the local pointer is
        // empty afterwards.
        auto item = std::make_unique<TStringDynamicObject>(L"Pumps");
        auto* itemAttr = new TDynAttrVisibleBlink;
        itemAttr->SetTag(copy("combo item"));
        item->GetOrCreateInterface().SetEngineAttr(itemAttr);
        combo->AddItem(std::move(item));
        contents.Add(combo);
        return window;
    }

    // The downcast is unchecked, so use it only for attributes that hold a TQuelan200Tag; a
    // missing tag comes back as null.
    static TQuelan200Tag* EngineTagOf(const TDynamicAttr& attr)
    {
        return static_cast<TQuelan200Tag*>(attr.GetTag());
    }

    // Members are destroyed in reverse order, so Lists goes first, while Definitions and Project
    // still exist.
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
};

// These names must equal the strings passed to copy() and table() in EveryPlace. A place added
// there but not here makes the engine case fail, since that walk is expected to reach them all.
const TNames AllPlaces = {"own",
                          "upload",
                          "upload format",
                          "upload destination",
                          "download",
                          "download name",
                          "application",
                          "application append",
                          "group member",
                          "pen",
                          "xy x",
                          "xy y",
                          "bare table column",
                          "table column",
                          "table own",
                          "combo item"};

// The set is taken by value, so AllPlaces itself stays whole. Erasing a name that is not in the
// set does nothing, so a misspelt name shows only as a failed comparison later.
TNames Without(TNames names, const TNames& left)
{
    for (const std::string& name : left)
        names.erase(name);
    return names;
}

// Prepare shapes the prototype before it is cloned into every place, Ask fills the request, and
// Changed decides from a tag's fields after the run whether the walk got there. Reached is the
// exact set expected, so a place too many fails as well as one too few.
struct PlaceCase {
    const char* What;
    std::function<void(TQuelan200Tag&)> Prepare;
    std::function<void(TReplaceTagRequest&)> Ask;
    std::function<bool(const TQuelan200Tag&)> Changed;
    TNames Reached;
};

// All places hold the same matching tag, apart from the range set on the two table columns. A
// place that stays unchanged therefore shows where a walk does not go or does not accept the tag.
TEST_F(TagReplaceWalks, EachWalkReachesItsPlaces)
{
    // Index and bit runs are expected to leave both table columns alone, including the one in the
    // table that has an interface.
    const TNames noColumns = Without(AllPlaces, {"bare table column", "table column"});
    const PlaceCase cases[] = {
        {"engine", [](TQuelan200Tag&) {},
         [&](TReplaceTagRequest& r) {
             r.SearchFor = r.SearchControlEngine;
             r.FindEngine = &Engine(PlantId);
             r.ReplaceEngine = &Engine(SpareId);
         },
         [](const TQuelan200Tag& t) { return t.engineId == SpareId && t.objectId == 17; },
         AllPlaces},
        {"item name", [](TQuelan200Tag& t) { t.SetName("Pump1_Pump"); },
         [](TReplaceTagRequest& r) {
             // The whole name is searched for, not just "Pump", because XY axes match only
             // complete item names and would otherwise drop out of the expected set.
             r.SearchFor = r.SearchItemName;
             std::strcpy(r.FindString, "Pump1_Pump");
             std::strcpy(r.ReplaceString, "Motor1_Motor");
         },
         [](const TQuelan200Tag& t) { return std::string(t.GetName()) == "Motor1_Motor"; },
         Without(AllPlaces, {"bare table column"})},
        {"table index", [](TQuelan200Tag& t) { t.SetName("Levels"), t.itemType = itIntegerTable, t.elementIndex = 2; },
         [](TReplaceTagRequest& r) {
             // A find index other than 0 asks for a plain replacement: only element 2 matches, and
             // it becomes 5.
             r.SearchFor = r.SearchTableIndex;
             r.FindTableIndex = 2;
             r.ReplaceTableIndex = 5;
         },
         [](const TQuelan200Tag& t) { return t.elementIndex == 5; }, noColumns},
        {"table offset", [](TQuelan200Tag& t) { t.SetName("Levels"), t.itemType = itIntegerTable, t.elementIndex = 2; },
         [](TReplaceTagRequest& r) {
             // A find index of 0 together with an offset shifts whatever element the tag has, here
             // 2 + 2 = 4.
             r.SearchFor = r.SearchTableIndex;
             r.FindTableIndex = 0;
             r.TableIndexOffset = 2;
         },
         [](const TQuelan200Tag& t) { return t.elementIndex == 4; }, noColumns},
        {"bit index", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TReplaceTagRequest& r) {
             r.SearchFor = r.SearchBitIndex;
             r.FindBitIndex = 3;
             r.ReplaceBitIndex = 5;
         },
         [](const TQuelan200Tag& t) { return t.bitIndex == 5; },
         Without(noColumns, {"xy x", "xy y"})},
        {"bit offset", [](TQuelan200Tag& t) { t.bitIndex = 3; },
         [](TReplaceTagRequest& r) {
             // The same convention as for table indexes: find 0 plus an offset shifts the bit, 3 +
             // 2 = 5.
             r.SearchFor = r.SearchBitIndex;
             r.FindBitIndex = 0;
             r.BitIndexOffset = 2;
         },
         [](const TQuelan200Tag& t) { return t.bitIndex == 5; },
         Without(noColumns, {"xy x", "xy y"})},
        {"refresh group", [](TQuelan200Tag& t) { t.refreshGroup = 0; },
         [](TReplaceTagRequest& r) {
             // Group 0 is an ordinary value to search for here, unlike index 0 and bit 0, which
             // select the offset form.
             r.SearchFor = r.SearchRefreshGroup;
             r.FindRefreshGroup = 0;
             r.ReplaceRefreshGroup = 4;
         },
         [](const TQuelan200Tag& t) { return t.refreshGroup == 4; },
         Without(AllPlaces, {"upload format", "upload destination", "download name",
                             "application append", "xy x", "xy y"})},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TQuelan200Tag> prototype(Tag("Speed"));
        c.Prepare(*prototype);
        // Prepare may have changed the name and item type, for example from "Speed" to "Levels",
        // so the object id is looked up again before cloning.
        prototype->objectId = prototype->Resolve();
        TPlaces places;
        auto window = EveryPlace(*prototype, places);
        TReplaceTagRequest request;
        c.Ask(request);
        // The fixture resets the total once per test, but each case here compares its own count,
        // so the earlier cases have to be cleared.
        ResetTagsChangedTotal();
        window->ReplaceSelectionTags(request);

        // The set is read from the tags and compared separately from the total. A tag changed
        // without being counted, or counted twice, makes the two checks disagree.
        TNames reached;
        for (const auto& [place, tag] : places)
            if (c.Changed(*tag))
                reached.insert(place);
        EXPECT_EQ(reached, c.Reached);
        EXPECT_EQ(GetTagsChangedTotal(), int(c.Reached.size()));
        EXPECT_TRUE(window->IsModified());
        EXPECT_FALSE(IsReplaceAborted());
        // Position 2 is where EveryPlace adds the super trend.
        const auto* superTrend = static_cast<TSuperTrend*>(window->GetContents()->At(2));
        // The trend has a refresh group of its own besides that of its pens' tags. A refresh-group
        // run moves it to 4 without adding to the total, which equals the number of tag places
        // alone.
        EXPECT_EQ(superTrend->GetRefreshGroup(),
                  request.SearchFor == request.SearchRefreshGroup ? 4 : 0);
    }
}

// A refresh-group run over the entire project moves the bound tags of a
// button's Upload Recipe attribute and of an upload manager, and the
// file-name tags of neither.
TEST_F(TagReplaceWalks, ARefreshGroupRunOverTheProjectLeavesRecipeFileNameTags)
{
    // Makes a new tag on each call, as every holder needs one of its own.
    const auto inGroup0 = [this] {
        TQuelan200Tag* tag = Tag("Speed");
        tag->refreshGroup = 0;
        return tag;
    };
    auto window = MakeWindow(1);
    auto* button = new TButtonGraphic(window.get(), 0, 0, 50, 20, 1);
    auto* attribute = new TDynAttrUploadRecipe;
    attribute->SetTag(inGroup0());
    attribute->formatNameTag.reset(inGroup0());
    attribute->destNameTag.reset(inGroup0());
    button->GetOrCreateInterface().SetOperatorAttr(attribute);
    window->GetContents()->Add(button);
    auto* manager = new TRecipeManager;
    manager->SetKind(TRecipeManager::Upload);
    manager->GetTrigger()->SetTag(inGroup0());
    manager->GetTrigger()->Enable();
    manager->GetUploadAttr().formatNameTag.reset(inGroup0());
    manager->GetUploadAttr().destNameTag.reset(inGroup0());
    // The list has to accept the manager, shown by -1; otherwise the second half of the test would
    // examine a manager the run cannot find.
    ASSERT_EQ(Project.RecipeManagers->AddUpload(manager), -1);

    TReplaceTagRequest request;
    request.SearchScope = request.ScopeEntireProject;
    request.SearchFor = request.SearchRefreshGroup;
    request.FindRefreshGroup = 0;
    request.ReplaceRefreshGroup = 3;
    // The same request goes through two calls: the window's run covers the button, and the project
    // list run after it covers the recipe manager. Neither call alone reaches both.
    window->ReplaceSelectionTags(request);
    ReplaceProjectListTags(Project, request, ReplaceReachesRefreshGroups(request), [] {});

    const auto group = [](const TTag* tag) { return static_cast<const TQuelan200Tag*>(tag)->refreshGroup; };
    // For the button and the manager alike, only the bound tag goes from 0 to 3. The format and
    // destination tags stay in 0 although they match the search.
    EXPECT_EQ(group(attribute->GetTag()), 3);
    EXPECT_EQ(group(attribute->formatNameTag.get()), 0);
    EXPECT_EQ(group(attribute->destNameTag.get()), 0);
    EXPECT_EQ(group(manager->GetTrigger()->GetTag()), 3);
    EXPECT_EQ(group(manager->GetUploadAttr().formatNameTag.get()), 0);
    EXPECT_EQ(group(manager->GetUploadAttr().destNameTag.get()), 0);
}

TEST_F(TagReplaceWalks, EqualValuesStartNoWalk)
{
    // Each request would turn a value into itself. Two of them do so through the offset form, with
    // find 0 and no offset given, which amounts to shifting by nothing. None may mark the window
    // as modified.
    const std::function<void(TReplaceTagRequest&)> equal[] = {
        [&](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchControlEngine;
            r.FindEngine = r.ReplaceEngine = &Engine(PlantId);
        },
        [](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchItemName;
            std::strcpy(r.FindString, "Speed");
            std::strcpy(r.ReplaceString, "Speed");
        },
        [](TReplaceTagRequest& r) { r.SearchFor = r.SearchTableIndex, r.FindTableIndex = r.ReplaceTableIndex = 3; },
        [](TReplaceTagRequest& r) { r.SearchFor = r.SearchTableIndex, r.FindTableIndex = 0; },
        [](TReplaceTagRequest& r) { r.SearchFor = r.SearchBitIndex, r.FindBitIndex = 0; },
        [](TReplaceTagRequest& r) { r.SearchFor = r.SearchRefreshGroup, r.FindRefreshGroup = r.ReplaceRefreshGroup = 0; },
        [](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchExactText;
            r.InEverywhere = 1;
            std::wcscpy(r.FindStringW, L"Speed");
            std::wcscpy(r.ReplaceStringW, L"Speed");
        },
    };
    for (std::size_t i = 0; i < std::size(equal); ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<TQuelan200Tag> prototype(Tag("Speed"));
        // Matches the 3 in the table index request, so the tag is not passed over merely for
        // having another index.
        prototype->elementIndex = 3;
        TPlaces places;
        auto window = EveryPlace(*prototype, places);
        // Full clones are kept so that IsEqual compares whole tags, not just the one field a
        // request is about.
        std::map<std::string, std::unique_ptr<TTag>> before;
        for (const auto& [place, tag] : places)
            before[place].reset(tag->Clone());
        TReplaceTagRequest request;
        equal[i](request);
        window->ReplaceSelectionTags(request);
        EXPECT_FALSE(window->IsModified());
        EXPECT_EQ(GetTagsChangedTotal(), 0);
        for (const auto& [place, tag] : places)
            EXPECT_TRUE(tag->IsEqual(*before[place])) << place;
    }
}

// One tag, one request and the expected outcome. An Element of -1 means the tag has no element and
// a Bit of 255 means it has no bit; offsets leave both alone without a message. When Failure is
// set, the New fields repeat the starting values, because a refused change must leave the tag as
// it was.
struct TagCase {
    const char* What;
    const char* Name;
    int ItemType;
    int Element;
    int Bit;
    std::function<void(TReplaceTagRequest&)> Ask;
    // The tag after the run: name, element and bit.
    const char* NewName;
    int NewElement;
    int NewBit;
    // The failure message's second text; empty when none is shown.
    std::string Failure;
};

// Each case on a window of one rectangle.
TEST_F(TagReplaceWalks, TagStepsKeepOnlyChangesThatResolve)
{
    // The returned closure copies only the two pointers, so the strings must live until the case
    // has run. That holds for literals, for Long50 and for the local string cut below.
    const auto itemName = [](const char* find, const char* replacement) {
        return [=](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchItemName;
            std::strcpy(r.FindString, find);
            std::strcpy(r.ReplaceString, replacement);
        };
    };
    // Find 0 selects the offset form, in which the result must lie within the table: with ten
    // elements, 2 - 2 = 0 is kept, while 2 - 3 = -1 and 2 + 32767 are refused.
    const auto tableOffset = [](int offset) {
        return [=](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchTableIndex, r.FindTableIndex = 0, r.TableIndexOffset = offset;
        };
    };
    const auto bitOffset = [](int offset) {
        return [=](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchBitIndex, r.FindBitIndex = 0, r.BitIndexOffset = offset;
        };
    };
    // Needs a from value other than 0, because find 0 selects the offset form.
    const auto bitReplace = [](int from, int to) {
        return [=](TReplaceTagRequest& r) {
            r.SearchFor = r.SearchBitIndex, r.FindBitIndex = from, r.ReplaceBitIndex = to;
        };
    };
    // Equals the name of object 26, so this rename resolves.
    const std::string cut = "M" + Long50.substr(1);
    // A step can leave a tag alone in two ways. If the tag does not match or the request does not
    // suit its item type, nothing is shown: an offset of 40 on bit 10 leaves an Integer at 10
    // silently, but takes an Integer 64 to 50. If the step is tried and its result is not usable,
    // the old value stays and a message appears: 10 + 64 = 74 is past bit 63.
    const TagCase cases[] = {
        {"every occurrence", "Pump1_Pump", itInteger, -1, 255, itemName("Pump", "Motor"),
         "Motor1_Motor", -1, 255, ""},
        {"case matters", "Pump1", itInteger, -1, 255, itemName("pump", "motor"), "Pump1", -1, 255,
         ""},
        {"a new name not in the strategy", "Pump1", itInteger, -1, 255, itemName("Pump", "Fan"),
         "Pump1", -1, 255, "Fan1"},
        {"a 50-character result", Long50.c_str(), itInteger, -1, 255, itemName("L", "M"),
         Long50.c_str(), -1, 255, std::string(50, 'M')},
        {"first character of a 50-character name", Long50.c_str(), itInteger, -1, 255,
         itemName(Long50.c_str(), cut.c_str()), cut.c_str(), -1, 255, ""},
        // A cut name could name another item: the result must not pass 50.
        {"a result past 50 characters", Long50.c_str(), itInteger, -1, 255,
         itemName("L", "LL"), Long50.c_str(), -1, 255, std::string(100, 'L')},
        {"offset +2", "Levels", itIntegerTable, 2, 255, tableOffset(2), "Levels", 4, 255, ""},
        {"offset -2 to 0", "Levels", itIntegerTable, 2, 255, tableOffset(-2), "Levels", 0, 255,
         ""},
        {"offset -3 on 2", "Levels", itIntegerTable, 2, 255, tableOffset(-3), "Levels", 2, 255,
         "Table Index Offset -3"},
        {"offset +32767", "Levels", itIntegerTable, 2, 255, tableOffset(32767), "Levels", 2, 255,
         "Table Index Offset 32767"},
        {"offset -32767", "Levels", itIntegerTable, 2, 255, tableOffset(-32767), "Levels", 2,
         255, "Table Index Offset -32767"},
        {"offset on no element", "Levels", itIntegerTable, -1, 255, tableOffset(2), "Levels", -1,
         255, ""},
        {"table replace out of bounds", "Levels", itIntegerTable, 2, 255,
         [](TReplaceTagRequest& r) {
             // Index 10 is one past the last element, 9, so the tag keeps element 2.
             r.SearchFor = r.SearchTableIndex, r.FindTableIndex = 2, r.ReplaceTableIndex = 10;
         },
         "Levels", 2, 255, "Table Index 10"},
        {"bit offset 40 on Integer", "Speed", itInteger, -1, 10, bitOffset(40), "Speed", -1, 10,
         ""},
        {"bit offset 40 on Integer 64", "Wide", itInteger64, -1, 10, bitOffset(40), "Wide", -1,
         50, ""},
        {"bit offset +64 on Integer 64", "Wide", itInteger64, -1, 10, bitOffset(64), "Wide", -1,
         10, "Bit Index Offset 64"},
        {"bit offset -64", "Wide", itInteger64, -1, 10, bitOffset(-64), "Wide", -1, 10,
         "Bit Index Offset -64"},
        {"bit offset on no bit", "Wide", itInteger64, -1, 255, bitOffset(2), "Wide", -1, 255, ""},
        {"bit 3 to 35 on Integer", "Speed", itInteger, -1, 3, bitReplace(3, 35), "Speed", -1, 3,
         ""},
        {"bit 3 to 35 on Integer 64", "Wide", itInteger64, -1, 3, bitReplace(3, 35), "Wide", -1,
         35, ""},
        {"bit 3 to 64 on Integer 64", "Wide", itInteger64, -1, 3, bitReplace(3, 64), "Wide", -1,
         3, "Bit Index  64"},
        {"bit 3 to 300 on Integer 64", "Wide", itInteger64, -1, 3, bitReplace(3, 300), "Wide", -1,
         3, "Bit Index  300"},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new recorder for every case, so that its calls belong to this run alone.
        MessageBoxRecorder boxes;
        auto window = MakeWindow(1);
        TQuelan200Tag* tag = Tag(c.Name, c.ItemType);
        tag->elementIndex = c.Element;
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        // Taken before the run, since the message must name the tag as it was then.
        const std::string before = NameOf(*tag);
        window->GetContents()->Add(Bound(tag));
        TReplaceTagRequest request;
        c.Ask(request);
        ResetTagsChangedTotal();
        window->ReplaceSelectionTags(request);

        EXPECT_EQ(std::string(tag->GetName()), c.NewName);
        EXPECT_EQ(tag->elementIndex, c.NewElement);
        EXPECT_EQ(tag->bitIndex, c.NewBit);
        const bool changed = std::string(c.NewName) != c.Name || c.NewElement != c.Element
                             || c.NewBit != c.Bit;
        EXPECT_EQ(GetTagsChangedTotal(), changed ? 1 : 0);
        // Holds for kept and refused changes alike: the stored object id must belong to the name
        // the tag ends up with, so undoing a name without its id would fail here.
        EXPECT_EQ(tag->objectId, tag->Resolve());
        if (c.Failure.empty()) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        // ASSERT rather than EXPECT, because the next line reads the first call and would go out
        // of range on an empty list.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        const std::string first = request.SearchFor == request.SearchItemName ? c.Name : before;
        EXPECT_EQ(NarrowCast(box.Text),
                  "Could not replace or offset " + first + " with " + c.Failure
                      + "\n\nPossible reasons:\n > Could not find Tag.\n > Tags are different "
                        "Item Types.\n > Tags are from different strategies.\n > No tags "
                        "configured for a specified Item Type.\n > Offset would result in "
                        "negative index.\n > Offset would result in out of bounds index.");
        EXPECT_EQ(box.Caption, L"Replace Tag");
        // The masks keep only the icon and button bits, so other flags in the call do not matter.
        EXPECT_EQ(box.Flags & (MB_ICONMASK | MB_TYPEMASK), UINT(MB_ICONEXCLAMATION | MB_OK));
        // A failed step is not an abort, so a later window in the same run still gets its turn.
        EXPECT_FALSE(IsReplaceAborted());
    }
}

// With an offset of -3 the first window's elements go in order: 5 becomes 2, 2 would become -1 and
// fails, and 7 is no longer visited. The change already made is not rolled back. The second window
// starts afresh and turns its 5 into 2.
TEST_F(TagReplaceWalks, AFailureStopsTheWindowButKeepsEarlierChangesAndTheNextWindowRuns)
{
    MessageBoxRecorder boxes;
    auto first = MakeWindow(1);
    auto second = MakeWindow(2);
    std::vector<TQuelan200Tag*> tags;
    for (int element : {5, 2, 7}) {
        tags.push_back(Tag("Levels", itIntegerTable));
        tags.back()->elementIndex = element;
        first->GetContents()->Add(Bound(tags.back()));
    }
    TQuelan200Tag* next = Tag("Levels", itIntegerTable);
    next->elementIndex = 5;
    second->GetContents()->Add(Bound(next));
    TReplaceTagRequest request;
    request.SearchFor = request.SearchTableIndex;
    request.FindTableIndex = 0;
    request.TableIndexOffset = -3;

    first->ReplaceSelectionTags(request);
    second->ReplaceSelectionTags(request);

    EXPECT_EQ(tags[0]->elementIndex, 2);
    EXPECT_EQ(tags[1]->elementIndex, 2);
    EXPECT_EQ(tags[2]->elementIndex, 7);
    EXPECT_EQ(next->elementIndex, 2);
    // One message for the whole run, as the first window stops at its first failure and the second
    // has none.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(first->IsModified());
    // One change in each window; the total runs on from one window to the next.
    EXPECT_EQ(GetTagsChangedTotal(), 2);
}

TEST_F(TagReplaceWalks, EngineReplaceRenamesControlEngineItemsAndRewritesStatusLists)
{
    auto window = MakeWindow(1);
    TQuelan200Tag* engineItem = Tag(Engine(PlantId).GetName(), itControlEngine);
    window->GetContents()->Add(Bound(engineItem));
    struct StatusCase {
        std::vector<int> Before;
        std::vector<int> After;
    };
    // PlantId is replaced where it stands, so the order is kept. If SpareId is already in the
    // list, PlantId is dropped instead: {6, 4} becomes {4}. Repeated entries are each replaced and
    // not merged, so {5, 6, 6} becomes {5, 4, 4}.
    const StatusCase lists[] = {
        {{PlantId, SpareId}, {SpareId}},
        {{PlantId, OtherId}, {SpareId, OtherId}},
        {{PlantId}, {SpareId}},
        {{OtherId}, {OtherId}},
        {{OtherId, PlantId, PlantId}, {OtherId, SpareId, SpareId}},
    };
    std::vector<TDynAttrInputContStat*> statuses;
    std::vector<TGraphic*> rectangles;
    for (const StatusCase& c : lists) {
        auto* rectangle = new TRectangle(0, 0, 5, 5, 1);
        rectangle->AdoptInterface(testing_support::LinkingContainer(-1, c.Before));
        window->GetContents()->Add(rectangle);
        // The pointer is taken before the run and read after it, so the list has to be rewritten
        // inside the same attribute object. The cast is unchecked and relies on attribute 13 being
        // the status attribute.
        statuses.push_back(
            static_cast<TDynAttrInputContStat*>(rectangle->GetInterface()->GetEngineAttr(13)));
        rectangles.push_back(rectangle);
    }
    TReplaceTagRequest request;
    request.SearchFor = request.SearchControlEngine;
    request.FindEngine = &Engine(PlantId);
    request.ReplaceEngine = &Engine(SpareId);

    window->ReplaceSelectionTags(request);

    // A control engine item is named after its engine, so here the name has to follow the engine
    // id, and the object id has to be looked up again: 1 becomes 99.
    EXPECT_EQ(engineItem->engineId, SpareId);
    EXPECT_STREQ(engineItem->GetName(), Engine(SpareId).GetName());
    EXPECT_EQ(engineItem->objectId, 99);
    for (std::size_t i = 0; i < statuses.size(); ++i)
        EXPECT_EQ(statuses[i]->engineIds, lists[i].After) << i;
    // Each graphic is listed by the engines its rewritten list names, once.
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const std::vector<int>& after = lists[i].After;
        for (int id : {PlantId, SpareId, OtherId}) {
            const std::vector<TGraphic*>* listed = Engine(id).GetDependentGraphics();
            // An engine without dependent graphics may return null, which counts as zero.
            const auto count =
                listed != nullptr ? std::count(listed->begin(), listed->end(), rectangles[i]) : 0;
            // Compares presence, not number: the list {5, 4, 4} names SpareId twice, yet the
            // rectangle must appear only once among that engine's graphics. PlantId must no longer
            // list any of them.
            EXPECT_EQ(count, std::count(after.begin(), after.end(), id) > 0 ? 1 : 0)
                << i << " engine " << id;
        }
    }
    // The status lists are not counted.
    EXPECT_EQ(GetTagsChangedTotal(), 1);
}

// Pen 0 has an X tag in OtherId and a Y tag in PlantId. The Y tag would match by itself, but the X
// tag decides whether the pen is handled. Pen 1 matches on both axes and shows that the walk
// carries on past pen 0.
TEST_F(TagReplaceWalks, AnXYPenWhoseXTagDoesNotMatchKeepsItsYTag)
{
    auto window = MakeWindow(1);
    auto* plot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
    plot->GetPenXValue(0)->SetTag(Tag("Speed", itInteger, OtherId));
    plot->GetPenYValue(0)->SetTag(Tag("Speed"));
    plot->GetPenXValue(1)->SetTag(Tag("Speed"));
    plot->GetPenYValue(1)->SetTag(Tag("Speed"));
    window->GetContents()->Add(plot);
    TReplaceTagRequest request;
    request.SearchFor = request.SearchControlEngine;
    request.FindEngine = &Engine(PlantId);
    request.ReplaceEngine = &Engine(SpareId);

    window->ReplaceSelectionTags(request);

    const auto engineOf = [](const TXYValue* value) {
        return static_cast<TQuelan200Tag*>(value->GetTag())->engineId;
    };
    EXPECT_EQ(engineOf(plot->GetPenYValue(0)), PlantId);
    EXPECT_EQ(engineOf(plot->GetPenXValue(1)), SpareId);
    EXPECT_EQ(engineOf(plot->GetPenYValue(1)), SpareId);
}

// On a rectangle's tag, "Pump" would be replaced inside a longer name. An axis tag changes only
// when the search text is its entire name.
TEST_F(TagReplaceWalks, XYAxisItemNamesMatchWhole)
{
    auto window = MakeWindow(1);
    auto* plot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
    plot->GetPenXValue(0)->SetTag(Tag("Pump1"));
    window->GetContents()->Add(plot);
    // Every call works on the same plot, so the second rename relies on the first having left
    // "Pump1" in place.
    const auto rename = [&](const char* find, const char* replacement) {
        TReplaceTagRequest request;
        request.SearchFor = request.SearchItemName;
        std::strcpy(request.FindString, find);
        std::strcpy(request.ReplaceString, replacement);
        window->ReplaceSelectionTags(request);
        return std::string(static_cast<TQuelan200Tag*>(plot->GetPenXValue(0)->GetTag())->GetName());
    };
    EXPECT_EQ(rename("Pump", "Motor"), "Pump1");
    EXPECT_EQ(rename("Pump1", "Motor1"), "Motor1");
}

TEST_F(TagReplaceWalks, ObjectTextAloneChangesEveryObjectTextAndNoTag)
{
    MessageBoxRecorder boxes;
    std::unique_ptr<TQuelan200Tag> prototype(Tag("Pump1"));
    TPlaces places;
    auto window = EveryPlace(*prototype, places);
    TPicture& contents = *window->GetContents();
    auto* button = new TButtonGraphic(window.get(), 0, 0, 50, 20, 1);
    button->SetText(L"Start Pump");
    auto* label = new TMMILabel(0, 0, L"Pump room", 1);
    auto* trend = new TTrend(0, 0, 100, 100, 1);
    trend->GetTitle() = L"Pump speed";
    for (TGraphic* graphic : {static_cast<TGraphic*>(button), static_cast<TGraphic*>(label),
                              static_cast<TGraphic*>(trend)})
        contents.Add(graphic);
    // Positions 2, 3, 4 and 6 come from the order in which EveryPlace adds its graphics; the three
    // graphics added above follow after them.
    auto* superTrend = static_cast<TSuperTrend*>(contents.At(2));
    superTrend->GetPen(3).GetName() = L"Pump 3";
    auto* plot = static_cast<TXYPlot*>(contents.At(3));
    plot->GetTitle() = L"Pump curve";
    auto* table = static_cast<TTable*>(contents.At(4));
    table->GetTableDynAttr(0)->description = std::make_unique<TVantikStringW>(L"Pump flow");
    auto* combo = static_cast<TDACombo*>(contents.At(6));
    TReplaceTagRequest request;
    request.SearchFor = request.SearchExactText;
    // Only the object text option is switched on. The tags are named "Pump1" and contain the
    // search text too, so searching them would have attempted "Fan1", which no strategy has.
    request.InObjectText = 1;
    std::wcscpy(request.FindStringW, L"Pump");
    std::wcscpy(request.ReplaceStringW, L"Fan");

    window->ReplaceSelectionTags(request);

    EXPECT_STREQ(button->GetText(), L"Start Fan");
    EXPECT_EQ(WideLabelText(*label), L"Fan room");
    EXPECT_STREQ(trend->GetTitle().GetText(), L"Fan speed");
    EXPECT_STREQ(superTrend->GetPen(3).GetName().GetText(), L"Fan 3");
    EXPECT_STREQ(plot->GetTitle().GetText(), L"Fan curve");
    EXPECT_STREQ(table->GetTableDynAttr(0)->description->GetText(), L"Fan flow");
    // The item began as "Pumps", so the match may lie inside a word.
    EXPECT_STREQ(combo->GetItem(0)->GetText(), L"Fans");
    for (const auto& [place, tag] : places)
        EXPECT_STREQ(tag->GetName(), "Pump1") << place;
    // Replaced texts do not add to the tag total, though they do mark the window as modified.
    EXPECT_EQ(GetTagsChangedTotal(), 0);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(window->IsModified());
}

// The replacement contains the search text, so a second visit would show. One visit changes the
// first A only, giving "AA-A"; a label reached again through the outer group would end as "AAA-A".
TEST_F(TagReplaceWalks, TextInAGroupIsReplacedOnce)
{
    auto window = MakeWindow(1);
    auto* label = new TMMILabel(0, 0, L"A-A", 1);
    auto* inner = new TPicture(1);
    inner->Add(label);
    auto* outer = new TPicture(1);
    outer->Add(inner);
    window->GetContents()->Add(outer);
    TReplaceTagRequest request;
    request.SearchFor = request.SearchExactText;
    request.InEverywhere = 1;
    std::wcscpy(request.FindStringW, L"A");
    std::wcscpy(request.ReplaceStringW, L"AA");

    window->ReplaceSelectionTags(request);

    EXPECT_EQ(WideLabelText(*label), L"AA-A");
}

TEST_F(TagReplaceWalks, TextSearchReportsFailedTagsByObjectAndGoesOn)
{
    MessageBoxRecorder boxes;
    auto window = MakeWindow(1);
    TQuelan200Tag* failing = Tag("Pump1_Pump");
    TQuelan200Tag* tooLong = Tag(Long50.c_str());
    TQuelan200Tag* renamed = Tag("Pump1");
    window->GetContents()->Add(Bound(failing));
    window->GetContents()->Add(Bound(tooLong));
    window->GetContents()->Add(Bound(renamed));
    TReplaceTagRequest request;
    request.SearchFor = request.SearchExactText;
    request.InTags = 1;
    std::wcscpy(request.FindStringW, L"Pump");
    std::wcscpy(request.ReplaceStringW, L"Motor");
    // Every L of the long name would turn into "Motor" past 50 characters.
    TReplaceTagRequest longRequest = request;
    std::wcscpy(longRequest.FindStringW, L"L");
    std::wcscpy(longRequest.ReplaceStringW, L"LL");
    // The report must be empty after each run, even one with failures: the entries are shown in a
    // message box and cleared before ReplaceSelectionTags returns.
    const auto run = [&](const TReplaceTagRequest& asked) {
        window->ReplaceSelectionTags(asked);
        EXPECT_TRUE(GetReplaceTagReport()->GetEntries().empty());
    };

    // Pump1_Pump becomes Motor1_Motor (in the strategy); Pump1 becomes Motor1.
    run(request);
    // Both occurrences in the tag name change, unlike in a label, where one visit replaces only
    // the first.
    EXPECT_STREQ(failing->GetName(), "Motor1_Motor");
    EXPECT_STREQ(renamed->GetName(), "Motor1");
    EXPECT_TRUE(boxes.Calls().empty());

    // The other way round: "Pump1_Pump" is in the strategy, "Pump1" too, but
    // the tag whose 50-character name would grow fails into the report.
    run(longRequest);
    // Doubling each of the 50 Ls would give 100 characters, so the tag keeps its whole old name
    // instead of a shortened new one.
    EXPECT_STREQ(tooLong->GetName(), Long50.c_str());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::wstring shown = boxes.Calls()[0].Text;
    // The box names the object that holds the failed tag by its readable kind, without the leading
    // T of the class name.
    EXPECT_NE(shown.find(L"Rectangle"), std::wstring::npos) << NarrowCast(shown);
    EXPECT_EQ(shown.find(L"TRectangle"), std::wstring::npos) << NarrowCast(shown);
    // Both changes come from the first run; the failed one adds nothing.
    EXPECT_EQ(GetTagsChangedTotal(), 2);
}

} // namespace
