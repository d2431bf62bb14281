/*
 * Builds small projects in memory, writes them to files for the program to open, and reads saved
 * projects back to see what they hold. The writers put a window into the project's drawings, write
 * its window file and, where they finish the project, the project file last. The readers go
 * through ReadSavedProject, which opens the file into a project of its own that dies on return, so
 * an action must copy out what it wants to keep. Several of them hold a MessageBoxRecorder while
 * they work.
 */
#include "ProgramProjects.h"

#include "alarms/AlarmPoint.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "graphics/label/MMILabel.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "shapes/Chosen.h"
#include "shapes/Ellipse.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "support/AlarmPointTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScannerEngine.h"
#include "support/StrategyFixture.h"
#include "support/WindowPropertiesFor.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <array>

using testing_support::WindowPropertiesFor;

// The unturned rectangle is 50 by 30 with its top left corner at the given point: (100, 100)
// reaches to (150, 130). Turning it about its own centre leaves that centre where it was, whatever
// the angle.
std::unique_ptr<TRectangle> ProjectRectangle(int degrees, POINT at)
{
    auto rectangle = std::make_unique<TRectangle>(at.x, at.y, at.x + 50, at.y + 30, 1);
    if (degrees != 0) {
        TMMIPoint centre;
        rectangle->GetCenter(centre);
        rectangle->Rotate(degrees, &centre);
    }
    return rectangle;
}

// Writes three windows with the ids 0, 1 and 2, one rectangle in each. A failed ASSERT leaves this
// function alone, so the caller goes on unless it checks for the failure itself.
void WriteProject(const std::string& path, int degrees, bool olderDialogs)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    project.SetDAEditorStyle(olderDialogs ? 1 : 0);
    struct Shown {
        const wchar_t* Name;
        DWORD Style;
    };
    const Shown windows[] = {
        {L"Boiler", WS_VISIBLE}, {L"Pumps", WS_VISIBLE | WS_MINIMIZE}, {L"Alarms", 0}};
    int id = 0;
    for (const Shown& shown : windows) {
        auto properties = WindowPropertiesFor(shown.Name, id++);
        // Both bits are cleared first, so that "Alarms", whose style here is 0, ends up neither
        // visible nor minimized whatever the properties started with.
        properties->Style = (properties->Style & ~(WS_VISIBLE | WS_MINIMIZE)) | shown.Style;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        contents.Add(ProjectRectangle(degrees).release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        // The two writers report differently: -1 is success for a window file, any value but 0 for
        // the project file.
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// Changes the project in memory and writes nothing; the window returned is the one now in the
// project's drawings, for the caller to write. Its id is 0, the one ReadSavedRectangle asks for.
TMMIDrawWindow* AddBoilerWith(TConProject& project, TGraphic* graphic)
{
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    TPicture contents(0);
    contents.Add(graphic);
    window->SetContents(&contents);
    project.Drawings->Add(window);
    return window;
}

// Writes the window file but not the project file, which is left to the caller. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
std::unique_ptr<TConProject> ProjectOfBoilerWith(const std::string& path, TGraphic* graphic)
{
    auto project = std::make_unique<TConProject>();
    project->ProjectFile->SetPath(path.c_str());
    EXPECT_EQ(project->WriteWindowFile(AddBoilerWith(*project, graphic)), -1);
    return project;
}

// Boxes raised by the two steps go to the recorder and are not examined, so a complaint about an
// engine does not fail the test here.
void SettleEngines(TConProject& project)
{
    MessageBoxRecorder boxes;
    project.ControllerList->RefreshLastAddresses();
    project.CheckStrategyFiles(nullptr, true);
}

// The integer variable bears the name "Speed" that TriggerOnSpeed picks in the trigger dialog;
// "Levels" is an integer table of length 10.
void WriteLevelsStrategy(const std::string& folder)
{
    using namespace testing_support;
    StrategyFixture strategy;
    strategy.AddObject(strategy_category::NumericVariables, "Speed", 10)
        .Int32(strategy_record::VariableKind, strategy_kind::Integer);
    strategy.AddObject(strategy_category::NumericTables, "Levels", 11)
        .Int32(strategy_record::VariableKind, strategy_kind::IntegerTable)
        .Int32(strategy_record::WidthOrLength, 10);
    strategy.WriteIn(folder, "Strategy");
}

// Binds the rectangle's fill colour to a tag of the engine and saves the project. SettleEngines
// runs once the window is in the project and before either file is written, so that what it
// changes is saved too.
void WriteFillColorProject(TConProject& project, const testing_support::ScannerEngine& engine)
{
    constexpr std::array<int, 4> CutOffs = {10, 20, 30, 40};
    auto* rectangle = new TRectangle(FillRectangle.left, FillRectangle.top, FillRectangle.right,
                                     FillRectangle.bottom, 1);
    auto* fill = new TDynAttrColor(FillColorKind);
    std::unique_ptr<TQuelan200Tag> tag = engine.StaleTag();
    tag->BuildItemAddress();
    fill->SetTag(tag.release());
    fill->valueKind.Set(TTagValueKind::CurrentValue);
    // A cut-off is kept in three forms that must agree: the first is 10.0, 10 and "10". CutOffs
    // has four entries, so CutoffCount must not exceed four.
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        const int cutOff = CutOffs[std::size_t(i)];
        fill->limits[i] = static_cast<float>(cutOff);
        fill->intLimits[i] = cutOff;
        fill->limitTexts[i] = std::make_unique<TVantikString>(std::to_string(cutOff).c_str());
    }
    fill->Enable();
    rectangle->GetOrCreateInterface().SetEngineAttr(fill);
    // A new graphic beeps; this one does not, so that a tick in the
    // attributes dialog is what makes it.
    rectangle->ClearFlags(BeepFlag);
    TMMIDrawWindow* window = AddBoilerWith(project, rectangle);
    SettleEngines(project);
    ASSERT_EQ(project.WriteWindowFile(window), -1);
    ASSERT_NE(project.WriteProjectFile(), 0);
}

ProjectWithEngines::ProjectWithEngines(const std::string& path, const std::string& folder,
                                       std::initializer_list<const char*> strategies)
    : Made(std::make_unique<TConProject>())
{
    Made->ProjectFile->SetPath(path.c_str());
    // Engines are made in the order of the strategies, so the index EngineName takes is the
    // strategy's place in the list given.
    for (const char* strategy : strategies)
        Engines.push_back(
            std::make_unique<testing_support::ScannerEngine>(*Made, folder, strategy));
}

// Defaulted here, where the types held by unique_ptr are complete, as their deletion requires.
ProjectWithEngines::~ProjectWithEngines() = default;

// Looks the engine up by id at each call, so the name is the list's present one, and empty once
// the list no longer has the engine. The index is not checked and must be below the number of
// strategies.
std::string ProjectWithEngines::EngineName(std::size_t index) const
{
    const TController* engine = Made->ControllerList->FindById(Engines[index]->Id());
    return engine != nullptr ? engine->GetName() : std::string();
}

// The point's name is the one SavedTankHighTag searches for, so the two must change together. As
// with the fill colour's cut-offs, a limit is set as integer, float and text alike.
TAlarmPoint* NewTankHighPoint(const std::array<int, 4>& limits)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itInteger;
    tag->SetName("TANK_LEVEL");
    TAlarmPoint* point = testing_support::NewAlarmPoint(0, tag);
    point->SetWideName(L"Tank high");
    for (std::size_t level = 0; level < limits.size(); ++level) {
        point->Settings.IntLimits[level] = limits[level];
        point->Settings.FloatLimits[level] = static_cast<float>(limits[level]);
        point->LimitTexts[level] = TVantikString(std::to_string(limits[level]).c_str());
    }
    return point;
}

// Open answers -1 on success. The result tells whether the project opened, not what the action
// found.
bool ReadSavedProject(const std::string& path, const std::function<void(TConProject&)>& action)
{
    TConProject project;
    if (project.Open(path.c_str(), nullptr) != -1)
        return false;
    action(project);
    return true;
}

// False stands for three cases alike: the project did not open, no window has the id, or the
// window has no contents after loading.
bool ReadSavedWindow(const std::string& path, int windowId,
                     const std::function<void(TPicture&)>& action)
{
    bool read = false;
    ReadSavedProject(path, [&](TConProject& project) {
        for (int i = 0; i < project.Drawings->Count(); ++i) {
            TMMIDrawWindow* window = project.Drawings->At(i);
            if (window->GetWindowId() != windowId)
                continue;
            window->LoadContents(true);
            read = window->GetContents() != nullptr;
            if (read)
                action(*window->GetContents());
            // Leaves the lambda, not the function: the search ends at the first window with the
            // id.
            return;
        }
    });
    return read;
}

// The recorder is in place before the project is opened, so a box shown at any point of the
// reading fails the test. If the count is not 1, the ASSERT leaves the lambda before the action
// runs.
void ReadSavedRectangle(const std::string& path, const std::function<void(const TGraphic&)>& action)
{
    MessageBoxRecorder boxes;
    EXPECT_TRUE(ReadSavedWindow(path, 0, [&action](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        action(*contents.At(0));
    })) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
}

std::vector<std::string> SavedGraphics(const std::string& path, int windowId)
{
    std::vector<std::string> kinds;
    const bool read = ReadSavedWindow(path, windowId, [&kinds](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents)) {
            if (const auto* label = dynamic_cast<const TMMILabel*>(graphic)) {
                const std::wstring text =
                    label->GetWideText() != nullptr ? label->GetWideText() : L"";
                // Cuts each wide character to a single char, so the text comes through unchanged
                // for plain ASCII labels.
                kinds.push_back("label " + std::string(text.begin(), text.end()));
            } else if (dynamic_cast<const TEllipse*>(graphic) != nullptr) {
                kinds.emplace_back("ellipse");
            } else if (dynamic_cast<const TRectangle*>(graphic) != nullptr) {
                kinds.emplace_back("rectangle");
            } else {
                kinds.emplace_back("other");
            }
        }
    });
    // The marker keeps a window that could not be read apart from an empty one, which gives an
    // empty list.
    return read ? kinds : std::vector<std::string>{"<not readable>"};
}

// Looks at the window's first graphic, which must exist. The answer stays -2 when the window
// cannot be read, or when there is no fill colour attribute with a TQuelan200Tag.
int SavedFillColorEngine(const std::string& path, int windowId)
{
    int engine = -2;
    MessageBoxRecorder boxes;
    ReadSavedWindow(path, windowId, [&engine](TPicture& contents) {
        const TDynObjInterface* attributes = contents.At(0)->GetInterface();
        const TDynamicAttr* fill =
            attributes != nullptr ? attributes->GetEngineAttr(FillColorKind) : nullptr;
        if (fill == nullptr)
            return;
        if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(fill->GetTag()))
            engine = tag->engineId;
    });
    return engine;
}

// Empty when the project does not open, has no point of that name, or the point's tag is of
// another class.
std::optional<SavedTag> SavedTankHighTag(const std::string& path)
{
    MessageBoxRecorder boxes;
    std::optional<SavedTag> saved;
    ReadSavedProject(path, [&saved](const TConProject& project) {
        const TAlarmPoint* point = project.AlarmPoints->FindByName(L"Tank high");
        const auto* tag =
            point != nullptr ? dynamic_cast<const TQuelan200Tag*>(point->GetTag()) : nullptr;
        if (tag != nullptr)
            saved = SavedTag{tag->engineId, tag->GetItemAddress()};
    });
    return saved;
}

// Has the selection build its handles around the graphic and returns the centre of the one whose
// object id equals the kind. With no such handle the test fails and the point is (0, 0).
POINT HandleCentre(TGraphic& graphic, int kind)
{
    TPolymark::InitHandlePrototypes(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    TChosen selection(1);
    selection.Add(&graphic);
    TPolymark handles(0);
    selection.BuildSelectionHandles(&handles);
    // The graphic stays the caller's, so the selection lets go of it before being destroyed.
    selection.ForgetAll();
    for (int i = 0; i < handles.GetCount(); ++i)
        if (static_cast<int>(handles.At(i)->GetObjectId()) == kind) {
            TMMIPoint centre;
            handles.At(i)->GetCenter(centre);
            return {centre.X, centre.Y};
        }
    ADD_FAILURE() << "no handle " << kind;
    return {};
}

std::vector<GraphicPlaces> SavedGraphicPlaces(const std::string& path, int windowId)
{
    std::vector<GraphicPlaces> places;
    ReadSavedWindow(path, windowId, [&places](TPicture& contents) {
        for (int i = 0; i < contents.GetCount(); ++i) {
            TGraphic* graphic = contents.At(i);
            // Comes before both points are taken, so that the middle and the centre of handle 4
            // are measured in the same state of the graphic.
            graphic->UpdateRotation();
            TMMIPoint middle;
            graphic->GetCenter(middle);
            places.push_back({{middle.X, middle.Y}, HandleCentre(*graphic, 4)});
        }
    });
    return places;
}
