#pragma once
// The main frame as the draw windows know it, and the window they are
// children of: it records what the windows ask of it. Registered as the
// editor's frame for the life of a FrameRegistration.

#include "editor/EditorFrame.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "owl/FrameWindow.h"
#include "resources/app/MenuCommandIds.h"

#include "support/ScopedSingleton.h"

#include <memory>
#include <utility>
#include <vector>

namespace editor_testing {

using TSize = std::pair<int, int>;

class DrawTestFrame : public owl::TFrameWindow, public TEditorFrame {
  public:
    DrawTestFrame();

    int GetCurrentTool() const override { return Tool; }
    void CmSelectTool(int toolId) override { Tool = toolId; }
    TMMIPen* GetDefaultPen() const override { return Pen.get(); }
    TMMIBrush* GetDefaultBrush() const override { return Brush.get(); }
    TTextPen* GetDefaultTextPen() const override { return TextPen.get(); }
    TConDrawWindow* GetActiveDrawWindow() const override { return nullptr; }
    void ActivateDrawWindow(int, int windowId) override { Activated.push_back(windowId); }
    bool IsToolPaletteVisible() const override { return PaletteVisible; }
    void ShowPaletteSize(int width, int height) override { PaletteSizes.push_back({width, height}); }
    void ShowPalettePosition(int x, int y) override { PalettePositions.push_back({x, y}); }
    void ClearPaletteSize() override { PaletteSizes.push_back({-1, -1}); }
    void KeepToolboxOnScreen() override {}
    bool IsProjectUpdatedOnOpen() const override { return false; }
    void MarkAllWindowsModified() override {}
    void InstallAlternateMenu() override {}

    int Tool = CM_TOOL_SELECT;
    std::unique_ptr<TMMIPen> Pen = std::make_unique<TMMIPen>(nullptr);
    std::unique_ptr<TMMIBrush> Brush = std::make_unique<TMMIBrush>(nullptr);
    std::unique_ptr<TTextPen> TextPen = std::make_unique<TTextPen>(nullptr, nullptr);
    bool PaletteVisible = false;
    std::vector<int> Activated;
    // The sizes shown; a cleared size display is {-1, -1}.
    std::vector<TSize> PaletteSizes;
    std::vector<TSize> PalettePositions;
    int AttributeEditorCommands = 0;

  private:
    void CmEditDynamicAttributes() { ++AttributeEditorCommands; }

    DECLARE_RESPONSE_TABLE(DrawTestFrame);
};

using FrameRegistration =
    testing_support::ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame>;

} // namespace editor_testing
