#pragma once
// TCoordDialog: a small floating window, captioned "Coordinates", that
// shows a position (X, Y) and a size (W, H) as four right-aligned numbers
// drawn as text graphics through the window's port. It stands at the top
// right corner inside its parent window.

#include "editor/GWindow.h"

#include <memory>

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
    int GetLastX() const { return LastX; }
    int GetLastY() const { return LastY; }
    int GetLastW() const { return LastW; }
    int GetLastH() const { return LastH; }
    const TMMILabel* GetValueLabel(int index) const;

    static constexpr int Width = 150;
    static constexpr int Height = 70;

  protected:
    // Places and shows the window, then makes its labels.
    void SetupWindow() override;

  private:
    // Sets the value label to the number, invalidating its old and new area,
    // unless it shows that number already.
    void ShowValue(TMMILabel& label, int value, int& last);
    void BlankValue(TMMILabel& label, int& last);
    // Binds the port to the window around the change, then repaints at once.
    template <class TChange>
    void ChangeLabels(TChange change);
    std::unique_ptr<TMMILabel> MakeLabel(int x, int y, const wchar_t* text);

    std::unique_ptr<TMMILabel> ValueX, ValueY, ValueW, ValueH;
    std::unique_ptr<TMMILabel> CaptionX, CaptionY, CaptionW, CaptionH;
    int LastX = -1;
    int LastY = -1;
    int LastW = -1;
    int LastH = -1;
};
