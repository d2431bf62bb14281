#pragma once
// TLinkTextButton: an owner-drawn push button that looks like a hyperlink:
// its caption in dark blue, or underlined and in bright blue while the mouse
// hovers over it or it has the keyboard focus, and the hand cursor over it.
// It sends its click like any button.

#include "owl/Button.h"
#include "owl/Font.h"

#include <memory>

class TLinkTextButton : public owl::TButton {
  public:
    TLinkTextButton(owl::TWindow* parent, int resourceId);

  protected:
    // Makes the two fonts, 8 points in the window's resolution.
    void SetupWindow() override;
    void ODADrawEntire(DRAWITEMSTRUCT& item) override;
    void ODAFocus(DRAWITEMSTRUCT& item) override;

    LRESULT EvMouseMove(WPARAM keys, LPARAM point);
    LRESULT EvMouseHover(WPARAM keys, LPARAM point);
    LRESULT EvMouseLeave(WPARAM, LPARAM);
    LRESULT EvSetCursor(WPARAM window, LPARAM hitTest);

  private:
    void RedrawNow();

    std::unique_ptr<owl::TFont> NormalFont;
    std::unique_ptr<owl::TFont> HoverFont;
    bool Hover = false;
    // A hover and leave request is pending.
    bool Tracking = false;

    DECLARE_RESPONSE_TABLE(TLinkTextButton);
};
