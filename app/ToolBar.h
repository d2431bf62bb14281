#pragma once
// The floating "Tools" palette of the main frame: the eighteen drawing tools
// as bitmap buttons with tips, the current tool's button inverted, and under
// the buttons the position and size of what the mouse is over or dragging in
// the active draw window.

#include "editor/GWindow.h"
#include "editor/PositionSizeReadout.h"

#include <memory>
#include <vector>

namespace owl {
class TTooltip;
}
class TConDrawWindow;
class TMMIBitmap;

class TToolBar : public TGWindow {
  public:
    explicit TToolBar(owl::TWindow* parent);
    ~TToolBar() override;

    // Shows the button of the tool command as the selected one.
    void SelectTool(int commandId);
    // The numbers after "X:" and "Y:", and after "W:" and "H:"; only what
    // changed is rewritten.
    void ShowPosition(const TMMIPoint& point);
    void ShowSize(int width, int height);
    void ClearSize();
    // Places the palette under the frame's menu bar, or where the start-up
    // key remembers it; either way on the screen.
    void PlaceUnderMenu();
    void RestorePosition();
    // Moves the palette to the screen's top left corner, its size kept, when
    // it reaches past the full-screen area's right or bottom.
    void KeepOnScreen();
    // Presses the button of the Resize Tool's open prompt, if one is open.
    void CloseScalePrompt();
    // Whether the window has an in-place text entry open.
    static bool IsTypingText(const TConDrawWindow* window);

    // The buttons in palette order with their tool commands, and the tool of
    // the selected button (0 while none is).
    int GetButtonCount() const { return static_cast<int>(Buttons.size()); }
    const TMMIBitmap* GetButton(int index) const;
    int GetButtonCommand(int index) const;
    int GetSelectedTool() const;
    // The numbers shown and their labels.
    const TPositionSizeReadout& GetReadout() const { return Readout; }

    // The size the palette is made with.
    static int PaletteWidth();
    static int PaletteHeight();

  protected:
    const char* GetClassName() const override { return "DaskelToolBar"; }
    // The base's class with the program's icon.
    void GetWindowClass(WNDCLASSA& windowClass) const override;
    // Labels, icon and tips; then placed by the dialog-centring option.
    void SetupWindow() override;
    // The tips see the mouse first.
    bool PreProcessMsg(MSG& message) override;

    // A press sends the frame the command of the button under it; the
    // release gives the frame the focus back.
    void OnMouseDown(TMMIPoint* point, UINT keys) override;
    void OnMouseUp(TMMIPoint* point, UINT keys) override;
    // The buttons, the selected one's outline inverted, and the numbers.
    void Paint(TPort* port, TMathRect* update) override;

    LRESULT EvSysCommand(WPARAM command, LPARAM position);
    LRESULT EvSysColorChange(WPARAM wParam, LPARAM lParam);

  private:
    struct TButton {
        TMMIBitmap* Picture;
        int Command;
    };

    // The window and the buttons take the system's button face colour of the
    // moment.
    void TakeSystemBackground();
    // Makes the eighteen buttons in the contents with the background
    // colour of the moment, and forgets the selected one.
    void LayOutButtons();
    // Inverts the selected button's outline back, then the new one's; -1
    // or the selected button changes nothing.
    void HighlightButton(int index);
    void InvertOutline(HDC dc, int index) const;
    // The index of the button under the point, or of the tool's; -1 for none.
    int ButtonAt(const TMMIPoint& point) const;
    int ButtonOf(int commandId) const;
    // Whether a press may choose a tool; tells the user when a URL window
    // is active.
    bool TakesPresses() const;

    std::vector<TButton> Buttons;
    int Selected = -1;
    TPositionSizeReadout Readout;
    std::unique_ptr<owl::TTooltip> ToolTip;

    DECLARE_RESPONSE_TABLE(TToolBar);
};

