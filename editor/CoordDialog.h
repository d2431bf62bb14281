#pragma once
// TCoordDialog: a small floating window, captioned "Coordinates", that
// shows a position (X, Y) and a size (W, H) as four right-aligned numbers
// drawn as text graphics through the window's port. It stands at the top
// right corner inside its parent window.

#include "editor/GWindow.h"
#include "editor/PositionSizeReadout.h"

class TMMILabel;

class TCoordDialog : public TGWindow {
  public:
    // A light-grey 150 x 70 popup with a caption; nothing shown yet.
    explicit TCoordDialog(owl::TWindow* parent);
    ~TCoordDialog() override;

    // Places the window at the parent's top right, inside the desktop.
    void Reposition();
    // Show the numbers; a number already shown is not drawn again.
    void ShowPosition(const TMMIPoint* point);
    void ShowSize(int width, int height);
    // Blanks W and H.
    void ClearSize();
    void Paint(TPort* port, TMathRect* update) override;

    // The numbers shown; -1 for none.
    int GetLastX() const { return Readout.GetX(); }
    int GetLastY() const { return Readout.GetY(); }
    int GetLastW() const { return Readout.GetWidth(); }
    int GetLastH() const { return Readout.GetHeight(); }
    const TMMILabel* GetValueLabel(int index) const { return Readout.GetValueLabel(index); }

    static constexpr int Width = 150;
    static constexpr int Height = 70;

  protected:
    // Places and shows the window, then makes its labels.
    void SetupWindow() override;

  private:
    TPositionSizeReadout Readout;
};
