#pragma once
// What the draw-window tests share: a main frame as the draw windows know
// it, a fixture whose draw windows are children of it, and an alarm project
// (its alarm-window and alarm-point databases).

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/UndoManager.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "owl/FrameWindow.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "shapes/SelectionUndo.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrendMgr.h"

#include "support/ScopedSingleton.h"
#include "support/ScriptedEditingDialogs.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editor_testing {

using TSize = std::pair<int, int>;

// The key state of a mouse message sent with no key or button held.
inline constexpr UINT NoKeys = 0;

// A graphic's edges: left, top, right, bottom.
inline std::vector<int> CornersOf(const TGraphic* graphic)
{
    return {graphic->Left(), graphic->Top(), graphic->Right(), graphic->Bottom()};
}

// The frame records what the windows ask of it. It is the editor's frame
// for the life of a FrameRegistration.
class DrawTestFrame : public owl::TFrameWindow, public TEditorFrame {
  public:
    DrawTestFrame();

    int GetCurrentTool() const override { return Tool; }
    void CmSelectTool(int toolId) override { Tool = toolId; }
    TMMIPen* GetDefaultPen() const override { return Pen.get(); }
    TMMIBrush* GetDefaultBrush() const override { return Brush.get(); }
    TTextPen* GetDefaultTextPen() const override { return TextPen.get(); }
    TConDrawWindow* GetActiveDrawWindow() const override { return Active; }
    void ActivateDrawWindow(int, int windowId) override { Activated.push_back(windowId); }
    bool IsToolPaletteVisible() const override { return PaletteVisible; }
    void ShowPaletteSize(int width, int height) override
    {
        PaletteSizes.push_back({width, height});
    }
    void ShowPalettePosition(int x, int y) override { PalettePositions.push_back({x, y}); }
    void ClearPaletteSize() override { PaletteSizes.push_back({-1, -1}); }
    void KeepToolboxOnScreen() override {}
    bool IsProjectUpdatedOnOpen() const override { return false; }
    const char* GetChosenBitmap() const override
    {
        return ChosenBitmap.empty() ? nullptr : ChosenBitmap.c_str();
    }
    void MarkAllWindowsModified() override {}
    void InstallAlternateMenu() override {}
    void ClearUndoHistory() override {}
    void SetAcceleratorsEnabled(bool enabled) override { AcceleratorsEnabled = enabled; }
    // The labels recorded, in order; the recorders made before a change
    // answer RecordAnswer.
    void RecordInsertUndo(TConDrawWindow*, TChosen*, int, const char* label) override
    {
        Recorded.emplace_back(label);
    }
    bool RecordMoveUndo(TConDrawWindow*, TChosen*, int, const char* label) override
    {
        Recorded.emplace_back(label);
        return RecordAnswer;
    }
    bool RecordAttributeChangeUndo(TConDrawWindow*, TChosen*, int, const char* label, int) override
    {
        Recorded.emplace_back(label);
        return RecordAnswer;
    }

    // The step of the attribute editor, by the label its record has.
    bool RecordDynamicAttrUndo(TConDrawWindow*, TGraphic*) override
    {
        Recorded.emplace_back("Edit Dynamic Attributes");
        return RecordAnswer;
    }

    void DropLastUndo() override { ++DroppedSteps; }

    int Tool = CM_TOOL_SELECT;
    // The active draw window, none unless a test sets it: Edit Dynamic
    // Attributes goes to it, as the main frame hands the command on.
    TConDrawWindow* Active = nullptr;
    int DroppedSteps = 0;
    std::unique_ptr<TMMIPen> Pen = std::make_unique<TMMIPen>(nullptr);
    std::unique_ptr<TMMIBrush> Brush = std::make_unique<TMMIBrush>(nullptr);
    std::unique_ptr<TTextPen> TextPen = std::make_unique<TTextPen>(nullptr, nullptr);
    bool PaletteVisible = false;
    std::vector<int> Activated;
    // The sizes shown; a cleared size display is {-1, -1}.
    std::vector<TSize> PaletteSizes;
    std::vector<TSize> PalettePositions;
    int AttributeEditorCommands = 0;
    int AttributeViewerCommands = 0;
    std::vector<std::string> Recorded;
    bool RecordAnswer = true;
    bool AcceleratorsEnabled = true;
    // The file the Bitmap tool places; empty for none chosen.
    std::string ChosenBitmap;

  private:
    void CmEditDynamicAttributes()
    {
        ++AttributeEditorCommands;
        if (Active != nullptr)
            Active->EditSelectionDynamicAttributes();
    }
    void CmViewDynamicAttributes() { ++AttributeViewerCommands; }

    DECLARE_RESPONSE_TABLE(DrawTestFrame);
};

using FrameRegistration =
    testing_support::ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame>;

// A shown frame, registered as the editor's, whose draw windows the tests
// make.
class DrawWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { TPolymark::InitHandlePrototypes(12, 12); }

    void SetUp() override
    {
        ASSERT_TRUE(Frame.Create());
        ShowWindow(Frame.GetHandle(), SW_SHOWNOACTIVATE);
    }

    // A created window of the frame, shown unless told otherwise.
    std::unique_ptr<TConDrawWindow>
    MakeWindow(int id, const std::function<void(TWindowProperties&)>& adjust = {}, bool show = true)
    {
        auto properties = testing_support::WindowPropertiesFor(L"Screen", id);
        properties->X = 20 * id;
        properties->Y = 10 * id;
        if (adjust)
            adjust(*properties);
        auto window = std::make_unique<TConDrawWindow>(&Frame, properties.get());
        EXPECT_TRUE(window->Create());
        if (show)
            ShowWindow(window->GetHandle(), SW_SHOWNOACTIVATE);
        return window;
    }

    // The window's contents, bottom to top, and its selection in order.
    static std::vector<TGraphic*> ContentsOf(const TConDrawWindow& window)
    {
        return MembersOf(*window.GetContents());
    }
    static std::vector<TGraphic*> SelectionOf(const TConDrawWindow& window)
    {
        return MembersOf(*window.GetSelection());
    }
    // Rectangles of 20 x 10 on top of the window's contents, each 5 units
    // right of and below the one before.
    static std::vector<TGraphic*> AddRectangles(TConDrawWindow& window, int count)
    {
        std::vector<TGraphic*> added;
        for (int i = 0; i < count; ++i) {
            const int at = 5 * (window.GetContents()->GetCount() + 1);
            added.push_back(new TRectangle(at, at, at + 20, at + 10, 1));
            window.GetContents()->Add(added.back());
        }
        return added;
    }
    // Five rectangles, a group of three more above them and the given
    // number of rectangles on top.
    struct GroupAtFive {
        std::vector<TGraphic*> Below;
        std::vector<TGraphic*> Members;
        std::vector<TGraphic*> Above;
        TPicture* Group;
        // The contents with the members in place of the group.
        std::vector<TGraphic*> Ungrouped() const
        {
            std::vector<TGraphic*> contents = Below;
            contents.insert(contents.end(), Members.begin(), Members.end());
            contents.insert(contents.end(), Above.begin(), Above.end());
            return contents;
        }
    };
    static GroupAtFive AddGroupAtFive(TConDrawWindow& window, int above)
    {
        GroupAtFive layout;
        layout.Below = AddRectangles(window, 5);
        layout.Members = {new TRectangle(0, 0, 5, 5, 1), new TRectangle(5, 5, 9, 9, 1),
                          new TRectangle(9, 9, 20, 20, 1)};
        layout.Group = new TPicture(1);
        for (TGraphic* member : layout.Members)
            layout.Group->Add(member);
        window.GetContents()->Add(layout.Group);
        layout.Above = AddRectangles(window, above);
        return layout;
    }
    // The graphics, in order, become the window's selection.
    static void Select(TConDrawWindow& window, const std::vector<TGraphic*>& graphics)
    {
        window.GetSelection()->ForgetAll();
        for (TGraphic* graphic : graphics)
            window.GetSelection()->Add(graphic);
    }

    DrawTestFrame Frame;
    FrameRegistration Registered{Frame};
};

// A control-engine tag of the engine, named by its id and name, for the
// caller to hand to an attribute.
inline TQuelan200Tag* EngineTag(int engineId, const char* engineName)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->SetEngineName(engineName);
    tag->SetName("Tank1");
    return tag;
}

// The project's alarm-window and alarm-point databases for the life of the
// object.
// The project-wide registers that alarm windows and SuperTrends join.
struct AlarmProject {
    TAlarmDataBase AlarmWindows;
    TAlarmPointDataBase AlarmPoints;
    testing_support::ScopedSingleton<TAlarmDataBase, GetAlarmDataBase, SetAlarmDataBase>
        AlarmWindowsSet{AlarmWindows};
    testing_support::ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase,
                                     SetAlarmPointDataBase>
        AlarmPointsSet{AlarmPoints};
    TSuperTrendMgr SuperTrends;
    testing_support::ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr>
        SuperTrendsSet{SuperTrends};
};

using testing_support::ScriptedDialogs;

// The history the main frame would keep, installed as the program's for
// the replacements the records make.
class TestHistory : public TSelectionUndo {
  public:
    // No test here changes the selection through the recorder.
    bool RecordAttributeChangeUndo(TChosen*, int, const char*, int) override { return true; }
    void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement) override
    {
        if (Manager != nullptr)
            Manager->ReplaceObject(old, replacement);
    }

    // The newest record, after adding it.
    template <class TRecord>
    TRecord* Add(TRecord* record)
    {
        Manager->Add(record);
        return record;
    }

    std::unique_ptr<TUndoManager> Manager = std::make_unique<TUndoManager>(50);
};

} // namespace editor_testing
