#pragma once
// An editor frame for tests that only need the frame's active draw window:
// every other request is answered with nothing done (the current tool 301,
// the select tool, and a shown palette).

#include "editor/EditorFrame.h"

namespace testing_support {

class ActiveWindowFrame : public TEditorFrame {
  public:
    int GetCurrentTool() const override { return 301; }
    void CmSelectTool(int) override {}
    TMMIPen* GetDefaultPen() const override { return nullptr; }
    TMMIBrush* GetDefaultBrush() const override { return nullptr; }
    TTextPen* GetDefaultTextPen() const override { return nullptr; }
    TConDrawWindow* GetActiveDrawWindow() const override { return Active; }
    void ActivateDrawWindow(int, int) override {}
    bool IsToolPaletteVisible() const override { return true; }
    void ShowPaletteSize(int, int) override {}
    void ShowPalettePosition(int, int) override {}
    void ClearPaletteSize() override {}
    void KeepToolboxOnScreen() override {}
    bool IsProjectUpdatedOnOpen() const override { return false; }
    void MarkAllWindowsModified() override {}
    void InstallAlternateMenu() override {}
    void ClearUndoHistory() override {}
    void RecordInsertUndo(TConDrawWindow*, TChosen*, int, const char*) override {}
    bool RecordMoveUndo(TConDrawWindow*, TChosen*, int, const char*) override { return true; }
    bool RecordAttributeChangeUndo(TConDrawWindow*, TChosen*, int, const char*, int) override
    {
        return true;
    }

    TConDrawWindow* Active = nullptr;
};

} // namespace testing_support
