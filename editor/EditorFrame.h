#pragma once
// The main frame as the draw windows and the project know it: the current
// drawing tool and the defaults new graphics take, the active draw window,
// the tool palette's position and size display, and what opening a project
// asks of the frame. The frame registers itself when it is made and clears
// the registration when it goes; while none is registered, draw windows use
// their own defaults and tell nobody.

#include <memory>

class TChosen;
class TConDrawWindow;
class TGraphic;
class TMMIBrush;
class TMMIPen;
class TTextPen;
struct TSuperTrendLogSet;

class TEditorFrame {
  public:
    virtual ~TEditorFrame() = default;

    // The command id of the current drawing tool (301 to 322).
    virtual int GetCurrentTool() const = 0;
    // Makes the tool current in the palette and every draw window.
    virtual void CmSelectTool(int toolId) = 0;
    virtual TMMIPen* GetDefaultPen() const = 0;
    virtual TMMIBrush* GetDefaultBrush() const = 0;
    virtual TTextPen* GetDefaultTextPen() const = 0;

    // The draw window that editing commands act on; null when none.
    virtual TConDrawWindow* GetActiveDrawWindow() const = 0;
    // Makes the window with the id the active one; -1 asks for any
    // suitable window. The first argument is not used.
    virtual void ActivateDrawWindow(int ignored, int windowId) = 0;
    // No draw window is the active one; a window leaving the project
    // stops being it before another is chosen.
    virtual void ClearActiveDrawWindow() {}

    // The tool palette: whether it is shown, and the numbers under its
    // buttons.
    virtual bool IsToolPaletteVisible() const = 0;
    virtual void ShowPaletteSize(int width, int height) = 0;
    virtual void ShowPalettePosition(int x, int y) = 0;
    // Blanks the size numbers.
    virtual void ClearPaletteSize() = 0;

    // What opening a project asks: the palette put back on the screen,
    // whether the project being opened was accepted for updating from an
    // older file version (it is then backed up), every window marked
    // modified, and the full menu of an open project.
    virtual void KeepToolboxOnScreen() = 0;
    virtual bool IsProjectUpdatedOnOpen() const = 0;
    // The bitmap file the Bitmap tool places; null while none is chosen.
    virtual const char* GetChosenBitmap() const { return nullptr; }
    virtual void MarkAllWindowsModified() = 0;
    virtual void InstallAlternateMenu() = 0;
    // What saving asks: the undo history discarded.
    virtual void ClearUndoHistory() = 0;
    // Whether the frame translates its accelerators: off while a draw
    // window's in-place text entry takes the keys, so that typed letters do
    // not fire single-letter commands. A frame without accelerators has
    // nothing to switch.
    virtual void SetAcceleratorsEnabled(bool) {}

    // The undo steps of the draw window's own operations, for its
    // selection: an insertion recorded after it (a lack of memory is
    // reported and the insertion stays), a move or a change recorded before
    // it. The recorders made before the change say whether it may go on.
    virtual void RecordInsertUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                  const char* label) = 0;
    virtual bool RecordMoveUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                const char* label) = 0;
    virtual bool RecordAttributeChangeUndo(TConDrawWindow* window, TChosen* selection,
                                           int groupFlag, const char* label, int ask) = 0;
    // The undo step of a SuperTrend's configuration, recorded before its
    // sheet runs, as an attribute change's: its Undo and Redo also bring
    // the log files that the change converted (the set, which the caller
    // fills once the change is installed) into the format the SuperTrend
    // then logs in. A frame without SuperTrend steps of its own records an
    // attribute change.
    virtual bool RecordSuperTrendChangeUndo(TConDrawWindow* window, TChosen* selection,
                                            const char* label,
                                            std::shared_ptr<TSuperTrendLogSet>)
    {
        return RecordAttributeChangeUndo(window, selection, 1, label, 1);
    }
    // The undo step of a window made, copied, deleted or given new
    // properties (the command's menu id), recorded before the deletion or
    // change; false when the user abandons the action for want of memory.
    // A frame without an undo history records nothing and lets it go on.
    virtual bool RecordWindowStateUndo(TConDrawWindow*, int, const char*) { return true; }
    // The undo step "Edit Dynamic Attributes" of the window's graphic,
    // recorded before its attribute editor runs, whether or not the window
    // is the active one; false when the user abandons the edit for want of
    // memory. A frame without an undo history records nothing.
    virtual bool RecordDynamicAttrUndo(TConDrawWindow*, TGraphic*) { return true; }
    // Withdraws the last undo step, which turned out to change nothing; a
    // frame without an undo history has none to withdraw.
    virtual void DropLastUndo() {}
};

// The registered main frame, null while there is none.
TEditorFrame* EditorFrame();
void SetEditorFrame(TEditorFrame* frame);
