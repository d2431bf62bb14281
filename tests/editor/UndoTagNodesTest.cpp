// The undo records of tag runs over whole windows: Undo gives each reached
// window its contents from before the run (tags that held the replacement
// before stay as they were), leaves every other window alone, keeps the
// history pointing at live graphics, reads a hidden window and lets it go
// again; the auto-correct record swaps the project's lists as well.

#include "editor/UndoTagNodes.h"

#include "DrawWindowTesting.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/UndoDynamicAttrNode.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "owl/ObjStream.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/WindowManager.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int EngineA = 6;
constexpr int EngineB = 4;

// A rectangle whose fill colour follows the tag engine:name.
TGraphic* TaggedRectangle(int engineId, const char* name, int objectId)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->itemType = itInteger;
    tag->objectId = objectId;
    tag->SetName(name);
    auto* attribute = new TDynAttrColor(FillColorKind);
    attribute->SetTag(tag);
    auto* rectangle = new TRectangle(10, 10, 30, 20, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(attribute);
    return rectangle;
}

TQuelan200Tag& TagOf(const TGraphic& graphic)
{
    return *static_cast<TQuelan200Tag*>(
        graphic.GetInterface()->GetEngineAttr(FillColorKind)->GetTag());
}

// The engine of each graphic's tag, bottom to top.
std::vector<int> EnginesOf(const TConDrawWindow& window)
{
    std::vector<int> engines;
    for (const TGraphic* graphic : MembersOf(*window.GetContents()))
        engines.push_back(TagOf(*graphic).engineId);
    return engines;
}

class UndoTagNodesTest : public editor_testing::DrawWindowTest {
  protected:
    UndoTagNodesTest()
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        CurrentFileVersion->Assign("A8.10a", 0);
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), EngineA);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), EngineB);
        Lists.AddObject(EngineA, "Speed", 17, itInteger);
        Lists.AddObject(EngineB, "Speed", 70, itInteger);
        Lists.AddObject(EngineB, "Level", 71, itInteger);
        Request.FindEngine = Lists.Engines.FindById(EngineA);
        Request.ReplaceEngine = Lists.Engines.FindById(EngineB);
    }

    // A window in memory with the graphics.
    std::unique_ptr<TConDrawWindow> WindowWith(int id, const std::vector<TGraphic*>& graphics)
    {
        auto window = MakeWindow(id);
        window->MarkContentsLoaded();
        for (TGraphic* graphic : graphics)
            window->GetContents()->Add(graphic);
        return window;
    }

    // The hidden window's file holds the graphic; the window is not read.
    std::unique_ptr<TConDrawWindow> HiddenWindowInFile(int id, TGraphic* graphic)
    {
        TPicture contents(0);
        contents.Add(graphic);
        char name[16];
        std::snprintf(name, sizeof name, "Plant.W%04d", id);
        owl::ofpstream os(Folder.In(name).c_str(), std::ios_base::out | std::ios_base::trunc);
        WriteFileHeader(os, fkWindow);
        const auto properties = WindowPropertiesFor(L"Hidden", id);
        os << static_cast<const TWindowProperties*>(properties.get());
        os << static_cast<const TPicture*>(&contents);
        os.Close();
        EXPECT_TRUE(os.Good());
        return MakeWindow(id, {}, false);
    }

    // The windows' Replace Tags run: every tag on engine A moves to engine
    // B.
    void Run(const std::vector<TConDrawWindow*>& windows) const
    {
        for (TConDrawWindow* window : windows) {
            window->LoadContents(false);
            window->ReplaceSelectionTags(Request);
        }
    }

    TempFolder Folder{"undo-tag-runs"};
    TConProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
    TReplaceTagRequest Request;
};

} // namespace

// Engine A becomes B over two of three windows. Undo: the tag that was on B
// before the run stays on B, the third window keeps its very graphics, and
// an older record of the history refers to the graphic now shown; Redo
// gives the run's result again. A hidden window is read for the record and
// let go of again while unchanged.
TEST_F(UndoTagNodesTest, ReplaceUndoRestoresWhatTheRunChangedAndNothingElse)
{
    editor_testing::TestHistory history;
    const ScopedSingleton<TSelectionUndo, GetSelectionUndo, SetSelectionUndo> installed{history};
    const auto first = WindowWith(
        1, {TaggedRectangle(EngineA, "Speed", 17), TaggedRectangle(EngineB, "Level", 71)});
    const auto hidden = HiddenWindowInFile(2, TaggedRectangle(EngineA, "Speed", 17));
    const auto unreached = WindowWith(3, {TaggedRectangle(EngineA, "Speed", 17)});
    const std::vector<TGraphic*> unreachedContents = ContentsOf(*unreached);
    const std::vector<TConDrawWindow*> reached = {first.get(), hidden.get()};

    auto* attributes =
        history.Add(new UndoDynamicAttrNode(first.get(), first->GetContents()->At(0)));
    auto* record = history.Add(new UndoReplaceTagsNode(reached, "Replace Tags"));
    EXPECT_STREQ(record->GetName(), "Replace Tags");
    EXPECT_EQ(record->GetFlag(), 1);
    EXPECT_FALSE(hidden->IsLoaded());
    Run(reached);
    ASSERT_EQ(EnginesOf(*first), (std::vector<int>{EngineB, EngineB}));
    ASSERT_EQ(EnginesOf(*hidden), std::vector<int>{EngineB});

    for (int round = 0; round < 2; ++round) {
        history.Manager->Undo();
        EXPECT_EQ(EnginesOf(*first), (std::vector<int>{EngineA, EngineB}));
        EXPECT_EQ(EnginesOf(*hidden), std::vector<int>{EngineA});
        EXPECT_EQ(TagOf(*first->GetContents()->At(0)).objectId, 17);
        EXPECT_TRUE(hidden->IsLoaded());
        EXPECT_TRUE(hidden->IsModified());
        EXPECT_EQ(ContentsOf(*unreached), unreachedContents);
        EXPECT_FALSE(unreached->IsModified());
        EXPECT_EQ(attributes->GetGraphic(), first->GetContents()->At(0));

        history.Manager->Redo();
        EXPECT_EQ(EnginesOf(*first), (std::vector<int>{EngineB, EngineB}));
        EXPECT_EQ(EnginesOf(*hidden), std::vector<int>{EngineB});
        EXPECT_EQ(TagOf(*first->GetContents()->At(0)).objectId, 70);
        EXPECT_EQ(attributes->GetGraphic(), first->GetContents()->At(0));
    }
}

// The auto-correct record exchanges each of the seven project objects and
// the windows' contents on every step.
TEST_F(UndoTagNodesTest, AutoCorrectUndoSwapsTheProjectListsAndThePictures)
{
    const auto window = WindowWith(1, {TaggedRectangle(EngineA, "Speed", 17)});
    std::vector<TWindowPictureSwap::TPair> pairs;
    pairs.emplace_back(
        window.get(),
        std::unique_ptr<TPicture>(static_cast<TPicture*>(window->GetContents()->Clone())));
    UndoAutoCorrectTagsNode record(std::move(pairs), "AutoCorrect Tags");
    const int managersBefore = Project.WindowManagers->GetNextId();
    Run({window.get()});
    Project.WindowManagers->TakeId();
    const int managersAfterRun = Project.WindowManagers->GetNextId();

    auto inUse = [this] {
        return std::vector<const void*>{
            Project.HistoricLogs.get(),   Project.ApplicationManagers.get(),
            Project.Sounds.get(),         Project.WindowManagers.get(),
            Project.RecipeManagers.get(), Project.AlarmPoints.get(),
            Project.AlarmingSetup.get()};
    };
    for (int round = 0; round < 2; ++round) {
        const std::vector<const void*> beforeUndo = inUse();
        record.Undo();
        const std::vector<const void*> afterUndo = inUse();
        for (std::size_t i = 0; i < afterUndo.size(); ++i)
            EXPECT_NE(afterUndo[i], beforeUndo[i]) << "project object " << i;
        EXPECT_EQ(Project.WindowManagers->GetNextId(), managersBefore);
        EXPECT_EQ(EnginesOf(*window), std::vector<int>{EngineA});
        record.Redo();
        EXPECT_EQ(Project.WindowManagers->GetNextId(), managersAfterRun);
        EXPECT_EQ(EnginesOf(*window), std::vector<int>{EngineB});
    }
}
