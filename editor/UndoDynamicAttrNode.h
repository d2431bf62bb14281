#pragma once
// The undo record of editing the dynamic attributes of one graphic. It keeps
// the window that holds the graphic, the graphic, and a complete copy of the
// graphic as it was; Undo and Redo exchange the graphic's state with the
// copy's in that window, whichever window is active then.
//
// Trends and XY plots are replaced by a fresh copy at their place in the
// window; SuperTrends, alarm windows and tables are kept and copied into,
// their child windows made anew; any other graphic exchanges only its
// attribute container, its beep and focus-frame flags and its hot key, and
// its fill brush follows the attributes in force.

#include "editor/UndoManager.h"

#include <memory>

class TConDrawWindow;
class TGraphic;
class TPort;

class UndoDynamicAttrNode : public UndoNode {
  public:
    // Recorded before the attribute editor runs; out of memory raises
    // owl::TXOutOfMemory.
    UndoDynamicAttrNode(TConDrawWindow* window, TGraphic* graphic);
    ~UndoDynamicAttrNode() override;

    void Undo() override { Exchange(); }
    void Redo() override { Exchange(); }
    void ReplaceObjectReference(TGraphic* old, TGraphic* replacement) override;

    TGraphic* GetGraphic() const { return Graphic; }
    const TGraphic* GetStored() const { return Stored.get(); }
    TConDrawWindow* GetWindow() const { return Window; }

  private:
    // Undo and Redo are this one step.
    void Exchange();
    // A fresh copy of the stored graphic takes the live one's place.
    void ReplaceGraphic(TPort* port);
    // The stored state copied into the live graphic, its child windows made
    // again.
    void CopyIntoGraphic(TPort* port);
    // Only the attribute part exchanged.
    void ExchangeAttributes();

    TConDrawWindow* Window;
    std::unique_ptr<TGraphic> Stored;
    TGraphic* Graphic;
};
