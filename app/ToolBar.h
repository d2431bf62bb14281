#pragma once
// The floating "Tools" palette of the main frame: the eighteen drawing tools
// as bitmap buttons with tips, the current tool's button inverted, and under
// the buttons the position and size of what the mouse is over or dragging in
// the active draw window.

#include "editor/GWindow.h"

class TGraphic;
class TConDrawWindow;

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
    // Presses the button of the Resize Tool's open prompt, if one is open.
    void CloseScalePrompt();
    // Whether the window has an in-place text entry open.
    static bool IsTypingText(const TConDrawWindow* window);
};

// Whether the graphic is a URL control.
bool IsUrlControl(const TGraphic* graphic);
