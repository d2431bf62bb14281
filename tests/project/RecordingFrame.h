/*
 * Stands in for the editor's main frame with a real window and canned answers. The constructor
 * creates and shows the window, then registers the object through SetEditorFrame; the destructor
 * clears that registration. Four of the overrides append a short word to Calls, while the rest
 * return constants or do nothing and leave no trace there.
 */
#pragma once
// The main frame as the project knows it, registered while it lives and
// recording what an open or a save asks of it.

#include "editor/EditorFrame.h"
#include "owl/FrameWindow.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

class RecordingFrame : public owl::TFrameWindow, public TEditorFrame {
  public:
    // The frame window owns the project's draw windows, as the main frame
    // does.
    explicit RecordingFrame(bool projectUpdated = false)
        : owl::TFrameWindow(nullptr, "Recording frame"), ProjectUpdated(projectUpdated)
    {
        Create();
        ShowWindow(GetHandle(), SW_SHOWNOACTIVATE);
        // Comes last, so whoever looks up the editor frame finds one whose window already exists.
        SetEditorFrame(this);
    }
    // Runs before the base destructors, so the frame is unregistered while its window part is
    // still whole. It clears the registration unconditionally, so two of these must not overlap.
    ~RecordingFrame() override { SetEditorFrame(nullptr); }
    RecordingFrame(const RecordingFrame&) = delete;
    RecordingFrame& operator=(const RecordingFrame&) = delete;

    int GetCurrentTool() const override { return 301; }
    void CmSelectTool(int) override {}
    TMMIPen* GetDefaultPen() const override { return nullptr; }
    TMMIBrush* GetDefaultBrush() const override { return nullptr; }
    TTextPen* GetDefaultTextPen() const override { return nullptr; }
    TConDrawWindow* GetActiveDrawWindow() const override { return nullptr; }
    void ActivateDrawWindow(int, int) override {}
    bool IsToolPaletteVisible() const override { return false; }
    void ShowPaletteSize(int, int) override {}
    void ShowPalettePosition(int, int) override {}
    void ClearPaletteSize() override {}
    void KeepToolboxOnScreen() override { Calls.emplace_back("toolbox"); }
    bool IsProjectUpdatedOnOpen() const override { return ProjectUpdated; }
    void MarkAllWindowsModified() override { Calls.emplace_back("mark"); }
    void InstallAlternateMenu() override { Calls.emplace_back("menu"); }
    void ClearUndoHistory() override { Calls.emplace_back("clear undo"); }
    void RecordInsertUndo(TConDrawWindow*, TChosen*, int, const char*) override {}
    // Reports true although nothing is kept, and Calls stays unchanged.
    bool RecordMoveUndo(TConDrawWindow*, TChosen*, int, const char*) override { return true; }
    bool RecordAttributeChangeUndo(TConDrawWindow*, TChosen*, int, const char*, int) override
    {
        return true;
    }

    // In call order with repeats kept: marking twice, then the menu, gives "mark", "mark", "menu".
    std::vector<std::string> Calls;

  private:
    bool ProjectUpdated;
};

} // namespace testing_support
