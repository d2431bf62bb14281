// Control-engine ids through the main frame. The tags of a deleted engine
// keep its id and name no engine, also once the project was saved and
// opened again; an engine added afterwards takes an id that no tag names,
// so those tags stay unbound instead of binding to it. Undo brings the
// deleted engine back with its id, and its tags name it again.

#include "FrameTesting.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/GmlStrategyFixture.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <cwchar>
#include <string>

using namespace testing_support;

namespace {

// PLANT, id 0, the project's one engine, and a rectangle of the window whose
// Fill Color follows PLANT's item nInt2.
void EidGivePlantAndRectangle(TConProject& project, TConDrawWindow& window)
{
    auto* plant = new TController;
    plant->SetId(0);
    plant->SetName("PLANT");
    project.ControllerList->ReserveId(0);
    project.ControllerList->Add(plant);
    auto* tag = new TQuelan200Tag;
    tag->engineId = 0;
    tag->itemType = itInteger;
    tag->objectId = 2;
    tag->SetName("nInt2");
    auto* fill = new TDynAttrColor(FillColorKind);
    fill->SetTag(tag);
    auto* rectangle = new TRectangle(10, 10, 50, 50, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(fill);
    window.GetContents()->Add(rectangle);
}

// The rectangle's Fill Color tag as its dialog shows it, the window's
// contents read from its file when they are not in memory.
std::string EidFillColorText(const TConProject& project)
{
    TMMIDrawWindow* window = project.Drawings->At(0);
    if (window == nullptr)
        return "no window";
    window->LoadContents(false);
    const TGraphic* rectangle =
        window->GetContents() != nullptr ? window->GetContents()->At(0) : nullptr;
    if (rectangle == nullptr || rectangle->GetInterface() == nullptr)
        return "no rectangle";
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(
        rectangle->GetInterface()->GetEngineAttr(FillColorKind)->GetTag());
    char text[TTag::NameBufferSize] = {};
    if (tag != nullptr)
        tag->FormatName(text, sizeof text, 0, nullptr);
    return text;
}

// Configure > Control Engines: PLANT, the first row, deleted (Yes to the
// warning), then an engine added from the strategy when one is given; OK.
void EidConfigureEngines(TConMainWindow& frame, bool deletePlant, const std::string& strategy)
{
    const MessageBoxRecorder boxes({IDYES});
    CommonDialogRecorder<TFileNameDialogA> files([&](TFileNameDataA& data) {
        std::strcpy(data.Ofn.lpstrFile, strategy.c_str());
        return IDOK;
    });
    WhenShown driver("Control Engines", [&](HWND dialog) {
        if (deletePlant) {
            const HWND list = GetDlgItem(dialog, IDC_CONTROLLER_LIST);
            ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            NMHDR click = {list, IDC_CONTROLLER_LIST, UINT(NM_CLICK)};
            SendMessageA(dialog, WM_NOTIFY, IDC_CONTROLLER_LIST, LPARAM(&click));
            Press(dialog, IDB_CONTROLLER_DELETE);
        }
        if (!strategy.empty()) {
            WhenShown properties("Control Engine Properties",
                                 [](HWND engine) { Press(engine, IDOK); });
            Press(dialog, IDB_CONTROLLER_ADD);
            EXPECT_TRUE(properties.Done());
        }
        Press(dialog, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_CONTROL_ENGINES, 0);
    EXPECT_TRUE(driver.Done());
}

class EngineIdsFrameTest : public FrameTest {
  protected:
    // The frame with PLANT and its rectangle in a project "Plant.UUI" of the
    // folder, and BOILER's strategy beside it.
    TConProject& StartWithPlant()
    {
        TTestFrame& frame = StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1})[0];
        frame.ActivateDrawWindow(0, 1);
        TConProject& project = *frame.Project();
        project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        EidGivePlantAndRectangle(project, window);
        GmlStrategyFixture strategy;
        strategy.EngineName("BOILER");
        Boiler = strategy.WriteIn(Folder.Path(), "Boiler");
        return project;
    }

    TempFolder Folder{"engine-ids"};
    std::string Boiler;
    // The save's scanner errors may open their file in Notepad.
    LaunchRecorder Launches;
};

} // namespace

// Delete PLANT, save, open the project again: the rectangle names no engine.
// BOILER, added then, takes id 1, and the rectangle still names none.
TEST_F(EngineIdsFrameTest, AnEngineAddedAfterADeletionLeavesTheDeletedEnginesTagsUnbound)
{
    TConProject* project = &StartWithPlant();
    EXPECT_EQ(EidFillColorText(*project), "PLANT:nInt2");
    EidConfigureEngines(*Frame, true, "");
    {
        const MessageBoxRecorder boxes;
        Send(CM_SAVE_PROJECT);
        EXPECT_FALSE(project->IsModified());
    }
    {
        const std::wstring path = Widen(Folder.In("Plant.UUI"));
        CommonDialogRecorder<TFileNameDialogW> open([&](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, path.c_str());
            return IDOK;
        });
        const MessageBoxRecorder boxes;
        Send(CM_OPEN_PROJECT);
    }
    project = Frame->Project();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ControllerList->Count(), 0);
    EXPECT_EQ(EidFillColorText(*project), "<Undefined>:nInt2");

    EidConfigureEngines(*Frame, false, Boiler);
    const TController* boiler = project->ControllerList->FindByName("BOILER");
    ASSERT_NE(boiler, nullptr);
    EXPECT_EQ(boiler->GetId(), 1);
    EXPECT_EQ(EidFillColorText(*project), "<Undefined>:nInt2");
}

// PLANT deleted and BOILER added in one go: BOILER takes id 1 and the
// rectangle names no engine. Undo brings PLANT back with id 0, and the
// rectangle names it again.
TEST_F(EngineIdsFrameTest, AnEngineBroughtBackByUndoKeepsItsIdAndItsTags)
{
    TConProject& project = StartWithPlant();
    Frame->ClearUndoHistory();
    EidConfigureEngines(*Frame, true, Boiler);
    ASSERT_EQ(project.ControllerList->Count(), 1);
    ASSERT_NE(project.ControllerList->FindByName("BOILER"), nullptr);
    EXPECT_EQ(project.ControllerList->FindByName("BOILER")->GetId(), 1);
    EXPECT_EQ(EidFillColorText(project), "<Undefined>:nInt2");

    ASSERT_EQ(UndoSteps(*Frame), 1u);
    Frame->Undo();
    ASSERT_EQ(project.ControllerList->Count(), 1);
    const TController* plant = project.ControllerList->FindByName("PLANT");
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->GetId(), 0);
    EXPECT_EQ(EidFillColorText(project), "PLANT:nInt2");
}
