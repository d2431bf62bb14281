// The draw window's selection through the clipboard and symbol files:
// where pasted and duplicated graphics land, what a paste that brings
// nothing says, selecting everything, and the bindings of pasted graphics
// (their tags' control engines) in another window, another project and
// through the window file.
//
// The clipboard is shared by every process on the display: each test that
// uses it holds the tests' shared clipboard lock, and checks that what it
// pasted is what it copied.

#include "editor/ConDrawWindow.h"

#include "ClientSize.h"
#include "DrawWindowTesting.h"
#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmWindow.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "project/WindowProperties.h"
#include "tags/Quelan200Tag.h"

#include "support/AlarmPointTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"
#include "support/SharedStateLock.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using editor_testing::CornersOf;
using editor_testing::EngineTag;
using editor_testing::ScriptedDialogs;
using namespace testing_support;

namespace {

using Graphics = std::vector<TGraphic*>;
using Engine = std::pair<int, std::string>;

// A rectangle with a visibility attribute and a recipe upload (whose file
// names come from two more tags), grouped with a second rectangle with a
// visibility attribute: five tags of the engine.
TPicture* BoundGroup(int engineId, const char* engineName)
{
    auto* first = new TRectangle(10, 10, 30, 20, 1);
    auto* visibility = new TDynAttrVisibleBlink;
    visibility->SetTag(EngineTag(engineId, engineName));
    first->GetOrCreateInterface().SetEngineAttr(visibility);
    auto* upload = new TDynAttrUploadRecipe;
    upload->SetTag(EngineTag(engineId, engineName));
    upload->formatNameTag.reset(EngineTag(engineId, engineName));
    upload->destNameTag.reset(EngineTag(engineId, engineName));
    first->GetOrCreateInterface().SetOperatorAttr(upload);
    auto* second = new TRectangle(40, 10, 60, 20, 1);
    auto* inner = new TDynAttrVisibleBlink;
    inner->SetTag(EngineTag(engineId, engineName));
    second->GetOrCreateInterface().SetEngineAttr(inner);
    auto* group = new TPicture(1);
    group->Add(first);
    group->Add(second);
    return group;
}

// The engine of every tag of the group's attributes, members first to last.
std::vector<Engine> EnginesOf(const TPicture& group)
{
    std::vector<Engine> engines;
    auto add = [&engines](const TTag* tag) {
        if (const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag))
            engines.emplace_back(engineTag->engineId, engineTag->GetEngineName());
    };
    for (const TGraphic* member : MembersOf(group)) {
        const TDynObjInterface* attributes = member->GetInterface();
        if (attributes == nullptr)
            continue;
        std::vector<TDynamicAttr*> found;
        attributes->ForEachObject(
            [](TDynamicAttr* attribute, void* list) {
                static_cast<std::vector<TDynamicAttr*>*>(list)->push_back(attribute);
            },
            &found);
        for (const TDynamicAttr* attribute : found) {
            add(attribute->GetTag());
            if (const auto* upload = dynamic_cast<const TDynAttrUploadRecipe*>(attribute)) {
                add(upload->formatNameTag.get());
                add(upload->destNameTag.get());
            }
        }
    }
    return engines;
}

// Puts one block of the format on the clipboard, owned by the window.
void PutOnClipboard(HWND owner, UINT format, const void* data, std::size_t size)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

class ConDrawWindowSelectionTest : public editor_testing::DrawWindowTest {
  protected:
    // A shown window with the grid of 10 and snapping as told, whose client
    // area is 200 x 100.
    std::unique_ptr<TConDrawWindow> MakeGridWindow(int id, bool snap)
    {
        auto window = MakeWindow(id, [snap](TWindowProperties& p) {
            p.Grid = std::make_unique<TMMIPoint>(10, 10);
            p.SnapToGrid = snap ? 1 : 0;
        });
        SetClientSize(window->GetHandle(), 200, 100);
        return window;
    }
};

} // namespace

// The copy lands 8 units right of and below the duplicated graphic, snapped
// or not, and is the window's new selection; the original stays.
TEST_F(ConDrawWindowSelectionTest, DuplicateLandsEightUnitsRightAndBelow)
{
    const SharedStateLock clipboard("Clipboard");
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap ? "snapped" : "not snapped");
        auto window = MakeGridWindow(1, snap);
        auto* original = new TRectangle(13, 17, 37, 31, 1);
        window->GetContents()->Add(original);
        Select(*window, {original});
        window->DuplicateSelection();

        const Graphics contents = ContentsOf(*window);
        ASSERT_EQ(contents.size(), 2u);
        EXPECT_EQ(contents[0], original);
        EXPECT_EQ(CornersOf(original), (std::vector<int>{13, 17, 37, 31}));
        EXPECT_EQ(SelectionOf(*window), Graphics{contents[1]});
        EXPECT_EQ(CornersOf(contents[1]), (std::vector<int>{21, 25, 45, 39}));
        EXPECT_EQ(window->IsModified(), 1);
        EXPECT_GT(window->GetHandles()->GetCount(), 0);
        EXPECT_EQ(Frame.Activated.back(), 1);
    }
}

// A paste into another window centres the graphic in the client area of
// 200 x 100, and with snap on moves its corner to the grid.
TEST_F(ConDrawWindowSelectionTest, PasteCentresInTheVisibleAreaAndSnaps)
{
    const SharedStateLock clipboard("Clipboard");
    const struct {
        bool Snap;
        std::vector<int> Corners;
    } cases[] = {{false, {88, 43, 112, 57}}, {true, {90, 40, 114, 54}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Snap ? "snapped" : "not snapped");
        auto source = MakeWindow(1);
        auto* original = new TRectangle(3, 3, 27, 17, 1);
        source->GetContents()->Add(original);
        Select(*source, {original});
        source->CopySelection();
        auto target = MakeGridWindow(2, c.Snap);
        target->PasteClipboard(0);

        const Graphics pasted = ContentsOf(*target);
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(pasted[0]->IsA(), TypeId::TRectangle);
        EXPECT_EQ(CornersOf(pasted[0]), c.Corners);
        EXPECT_EQ(SelectionOf(*target), pasted);
        EXPECT_EQ(target->IsModified(), 1);
        EXPECT_EQ(Frame.Activated.back(), 2);
    }
}

// A clipboard without anything this window can paste (an empty text, a
// block of the format that is refused) is said once, and nothing changes.
TEST_F(ConDrawWindowSelectionTest, APasteThatBringsNothingSaysSoOnce)
{
    const SharedStateLock clipboard("Clipboard");
    const wchar_t emptyText[] = L"";
    const std::vector<unsigned char> refused(40, 0);
    const struct {
        const char* What;
        UINT Format;
        const void* Data;
        std::size_t Size;
    } cases[] = {
        {"empty text", CF_UNICODETEXT, emptyText, sizeof emptyText},
        {"refused block", ClipboardObjectFormat(), refused.data(), refused.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto window = MakeWindow(1);
        const Graphics before = AddRectangles(*window, 2);
        Select(*window, {before[0]});
        PutOnClipboard(window->GetHandle(), c.Format, c.Data, c.Size);
        const MessageBoxRecorder boxes;
        window->PasteClipboard(0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Cannot paste objects from VantikDisplay, projects older than PelDisplay "
                  "R6.0a., or other incompatible sources");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_OK));
        EXPECT_EQ(ContentsOf(*window), before);
        EXPECT_EQ(window->IsModified(), 0);
    }
}

// Select All switches to the Select tool and selects every graphic.
TEST_F(ConDrawWindowSelectionTest, SelectAllSwitchesToTheSelectTool)
{
    auto window = MakeWindow(1);
    const Graphics g = AddRectangles(*window, 3);
    Frame.Tool = CM_TOOL_RECTANGLE;
    Select(*window, {g[1]});
    window->SelectAll();
    EXPECT_EQ(Frame.Tool, CM_TOOL_SELECT);
    EXPECT_EQ(SelectionOf(*window), g);
    EXPECT_GT(window->GetHandles()->GetCount(), 0);
    EXPECT_EQ(Frame.Activated.back(), 1);
}

// Pasted tags keep their engine when this project has it by id and name,
// take the id of the engine of that name, or take the engine the user
// picks, asked once for all five tags; a cancelled question keeps the
// engine. The graphics travel from one window to another, and from the
// engine list of one project to that of another.
TEST_F(ConDrawWindowSelectionTest, PastedTagsTakeThisProjectsEnginesAskingOncePerEngine)
{
    const SharedStateLock clipboard("Clipboard");
    using Engines = std::initializer_list<std::pair<int, const char*>>;
    const struct {
        const char* What;
        Engines Target;
        bool Answer;
        std::vector<std::pair<std::string, int>> Questions;
        Engine Expected;
    } cases[] = {
        {"same engine", {{3, "PLC-A"}}, false, {}, {3, "PLC-A"}},
        {"engine of that name", {{8, "PLC-A"}}, false, {}, {8, "PLC-A"}},
        {"no such engine", {{5, "Line5"}}, true, {{"PLC-A", 7400}}, {5, "Line5"}},
        {"id of another engine",
         {{3, "Other"}, {5, "Line5"}},
         true,
         {{"PLC-A", 7401}},
         {5, "Line5"}},
        {"question cancelled", {{5, "Line5"}}, false, {{"PLC-A", 7400}}, {3, "PLC-A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ScriptedDialogs dialogs;
        dialogs.EngineAnswer = c.Answer;
        dialogs.Engine = {5, "Line5"};
        auto source = MakeWindow(1);
        TPicture* group = BoundGroup(3, "PLC-A");
        source->GetContents()->Add(group);
        Select(*source, {group});
        {
            const ProjectEngines sourceProject({{3, "PLC-A"}});
            source->CopySelection();
        }
        const ProjectEngines targetProject(c.Target);
        auto target = MakeWindow(2);
        target->PasteClipboard(0);

        ASSERT_EQ(target->GetSelectionCount(), 1);
        const auto* pasted = dynamic_cast<const TPicture*>(target->GetSelection()->At(0));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(EnginesOf(*pasted), std::vector<Engine>(5, c.Expected));
        EXPECT_EQ(dialogs.EngineQuestions, c.Questions);
        EXPECT_EQ(EnginesOf(*group), std::vector<Engine>(5, Engine{3, "PLC-A"}));
    }
}

// The bindings of a window's graphics come back the same from its window
// file.
TEST_F(ConDrawWindowSelectionTest, BindingsSurviveTheWindowFile)
{
    const TempFolder folder("select-window-file");
    TConProject project;
    CurrentFileVersion->Assign("A8.10a", 0);
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    const ProjectEngines engines({{3, "PLC-A"}});
    auto window = MakeWindow(7);
    TPicture* group = BoundGroup(3, "PLC-A");
    window->GetContents()->Add(group);
    ASSERT_EQ(project.WriteWindowFile(window.get()), -1);

    auto properties = WindowPropertiesFor(L"Screen", 7);
    TConDrawWindow read(&Frame, properties.get());
    read.LoadContents(false);
    ASSERT_EQ(read.GetContents()->GetCount(), 1);
    const auto* readGroup = dynamic_cast<const TPicture*>(read.GetContents()->At(0));
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(EnginesOf(*readGroup), std::vector<Engine>(5, Engine{3, "PLC-A"}));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(readGroup->At(i)->GetInterface()->IsSameAs(*group->At(i)->GetInterface()))
            << "member " << i;
}

// A symbol file's graphics are pasted centred in the client area and
// selected. A stream that cannot be read, or holds no selection group,
// changes nothing and says so.
TEST_F(ConDrawWindowSelectionTest, PasteFromFile)
{
    TConProject project;
    CurrentFileVersion->Assign("A8.10a", 0);
    const ProjectEngines engines({{3, "PLC-A"}});
    auto source = MakeWindow(1);
    TPicture* group = BoundGroup(3, "PLC-A");
    source->GetContents()->Add(group);
    Select(*source, {group});
    const Bytes symbol = Written([&](owl::opstream& os) { source->CopySelectionToFile(os); });
    Select(*source, {});
    EXPECT_EQ(Written([&](owl::opstream& os) { source->CopySelectionToFile(os); }), Prefix)
        << "an empty selection writes nothing";

    auto target = MakeGridWindow(2, false);
    const Graphics before = AddRectangles(*target, 1);
    target->ClearModified();
    for (const Bytes& unusable :
         {Concat({Prefix, NewRecord("TNoSuchGroup", Word32(0))}),
          Bytes(symbol.begin(), symbol.end() - 9),
          Written([](owl::opstream& os) { os << static_cast<const TGraphic*>(nullptr); })}) {
        ReadingStream in(unusable);
        EXPECT_NO_THROW(EXPECT_FALSE(target->PasteFromFile(in.Stream())));
        EXPECT_EQ(ContentsOf(*target), before);
        EXPECT_EQ(target->GetSelectionCount(), 0);
        EXPECT_EQ(target->IsModified(), 0);
    }

    ReadingStream in(symbol);
    ASSERT_TRUE(target->PasteFromFile(in.Stream()));
    const Graphics contents = ContentsOf(*target);
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(SelectionOf(*target), Graphics{contents[1]});
    EXPECT_EQ(CornersOf(contents[1]), (std::vector<int>{75, 45, 125, 55}));
    EXPECT_EQ(EnginesOf(*dynamic_cast<TPicture*>(contents[1])),
              std::vector<Engine>(5, Engine{3, "PLC-A"}));
    EXPECT_EQ(target->IsModified(), 1);
    EXPECT_EQ(Frame.Activated.back(), 2);
}

// A pasted alarm window is attached with an id of its own, the next of the
// project's alarm-window database, and has its list view; its points know
// both windows, the original keeps its id.
TEST_F(ConDrawWindowSelectionTest, APastedAlarmWindowGetsTheNextIdAndItsControls)
{
    const SharedStateLock clipboard("Clipboard");
    editor_testing::AlarmProject project;
    auto* point = AddWithItsId(project.AlarmPoints, new TAlarmPoint(7));
    auto window = MakeWindow(1);
    auto* alarm = new TAlarm(window.get(), 10, 10, 150, 90, 1);
    alarm->AddAlarmPoint(point);
    window->GetContents()->Add(alarm);
    alarm->AttachToWindow(window.get());
    ASSERT_EQ(alarm->GetAlarmWindowId(), 1);
    Select(*window, {alarm});
    window->CopySelection();
    window->PasteClipboard(0);

    const Graphics contents = ContentsOf(*window);
    ASSERT_EQ(contents.size(), 2u);
    auto* copy = dynamic_cast<TAlarm*>(contents[1]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAlarmWindowId(), 2);
    EXPECT_EQ(alarm->GetAlarmWindowId(), 1);
    EXPECT_EQ(copy->AlarmPointIds(), (std::vector<int>{7}));
    EXPECT_EQ(point->GetAlarmWindowIds(), (std::vector<int>{1, 2}));
    EXPECT_NE(copy->GetListView(), nullptr);
    EXPECT_TRUE(project.AlarmWindows.Contains(copy));
}
