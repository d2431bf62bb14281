#pragma once
// The four numbers X, Y, W and H that a small floating window shows of what
// the mouse is over or dragging, each after its caption, drawn as text
// graphics through the window's port. Captions and numbers stand in two
// rows; a number is rewritten only when it changes, and a blanked size
// number is not drawn until the next size.

#include <memory>

class TGWindow;
class TMMILabel;
class TPort;

class TPositionSizeReadout {
  public:
    // Where the window shows the numbers: the left of the X and W
    // captions, the top of the two rows, and the labels' font kind and text
    // height. The height is in the window's pixels, as the window itself is
    // laid out, so that the numbers keep to their places whatever the size
    // of the display's system font.
    struct TLayout {
        int CaptionLeft;
        int TopRow;
        int BottomRow;
        int FontKind;
        int TextHeight;
    };

    TPositionSizeReadout(TGWindow& window, const TLayout& layout);
    ~TPositionSizeReadout();
    TPositionSizeReadout(const TPositionSizeReadout&) = delete;
    TPositionSizeReadout& operator=(const TPositionSizeReadout&) = delete;

    // Makes the eight labels and draws each once; the window must exist.
    // Until then the numbers change nothing.
    void CreateLabels();

    // Each number that differs from the one shown is written with "%4d";
    // then the window is updated.
    void ShowPosition(int x, int y);
    void ShowSize(int width, int height);
    // Blanks W and H.
    void ClearSize();
    // The captions and X and Y always, each size number while it is shown.
    void Paint(TPort* port) const;

    // The numbers shown; -1 for none.
    int GetX() const { return X; }
    int GetY() const { return Y; }
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    // The number labels X, Y, W and H, and their captions, by index 0 to 3;
    // null for others or before CreateLabels.
    const TMMILabel* GetValueLabel(int index) const;
    const TMMILabel* GetCaptionLabel(int index) const;

  private:
    std::unique_ptr<TMMILabel> MakeLabel(int x, int y, const wchar_t* text) const;
    // Sets the label to the number, invalidating its old and new area,
    // unless it shows that number already.
    void ShowValue(TMMILabel& label, int value, int& shown);
    void BlankValue(TMMILabel& label, int& shown);
    // Binds the port to the window around the change, then repaints at once.
    template <class TChange>
    void ChangeLabels(TChange change);

    TGWindow& Window;
    TLayout Layout;
    std::unique_ptr<TMMILabel> ValueX, ValueY, ValueW, ValueH;
    std::unique_ptr<TMMILabel> CaptionX, CaptionY, CaptionW, CaptionH;
    int X = -1;
    int Y = -1;
    int Width = -1;
    int Height = -1;
};
