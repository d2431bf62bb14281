/*
 * Adds a control engine to a project, backed by a strategy file that declares one integer
 * variable, and hands out tags and windows bound to it. The constructor writes the file, points
 * the engine at it and keeps the engine's id. StaleTag and TaggedWindow look the variable up again
 * through the project by that id, so the project must outlive this object.
 */
#include "support/ScannerEngine.h"

#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/StrategyMgr.h"

#include "support/StrategyFixture.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// The variable kind word of an integer in the database records.
constexpr std::int32_t IntegerKind = 8;
constexpr std::int32_t SpeedObjectId = 10;

} // namespace

ScannerEngine::ScannerEngine(TMMIProject& project, const std::string& folder,
                             const std::string& baseName)
    : Project(project)
{
    StrategyFixture strategy;
    strategy.AddObject(strategy_category::NumericVariables, "Speed", SpeedObjectId)
        .Int32(strategy_record::VariableKind, IntegerKind);
    const std::string name = Definitions.Define("10.0.0.5", "", 22001, 0, 0);
    TController* engine = project.ControllerList->AddNew(name.c_str());
    EXPECT_NE(engine, nullptr);
    // The expectation above does not stop the constructor; the id then stays -1.
    if (engine == nullptr)
        return;
    engine->GetStrategyFile()->SetPath(strategy.WriteIn(folder, baseName).c_str());
    EngineId = engine->GetId();
}

std::unique_ptr<TQuelan200Tag> ScannerEngine::StaleTag() const
{
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->Assign(Project.StrategyManager->FindObjectByName(EngineId, "Speed"));
    tag->engineId = EngineId;
    // Differs from SpeedAddress, so a rebuilt address can be told from an untouched one.
    tag->SetItemAddress("stale");
    return tag;
}

TConDrawWindow* ScannerEngine::TaggedWindow(const wchar_t* name, int id) const
{
    auto* window = new TConDrawWindow(nullptr, WindowPropertiesFor(name, id).get());
    window->MarkContentsLoaded();
    auto* rectangle = new TRectangle(10, 10, 40, 30, 1);
    auto* attr = new TDynAttrVisibleBlink;
    // The unique_ptr gives up the tag here; the attribute is handed the bare pointer.
    attr->SetTag(StaleTag().release());
    rectangle->GetOrCreateInterface().SetEngineAttr(attr);
    window->GetContents()->Add(rectangle);
    return window;
}

} // namespace testing_support
