#pragma once
// TColorButton: an owner-drawn push button that shows a swatch of a model
// colour and edits that colour in place through the colour chooser. The
// swatch is the colour as it was when the button last read it: a colour
// changed elsewhere shows once SetColor is called again.

#include "owl/Button.h"

#include <windows.h>

class TMMIColor;

class TColorButton : public owl::TButton {
  public:
    // The colour is not owned; null shows a black swatch and chooses nothing.
    TColorButton(owl::TWindow* parent, int resourceId, TMMIColor* color);
    ~TColorButton() override;

    // Points the button at another colour and re-reads the swatch from it.
    void SetColor(TMMIColor* color);
    // Opens the colour chooser on the colour, owned by the parent window,
    // with the project's custom colours; an accepted choice is now the
    // colour's and the swatch repaints. The owning dialog calls it when the
    // button is clicked.
    void CmChooseColor();

  protected:
    void ODADrawEntire(DRAWITEMSTRUCT& item) override;
    void ODAFocus(DRAWITEMSTRUCT& item) override;
    void ODASelect(DRAWITEMSTRUCT& item) override;

  private:
    // Re-reads the swatch colour and makes its brush.
    void ReadColor();
    // The swatch framed with the given pen (null: the device context's).
    void Paint(const DRAWITEMSTRUCT& item, HPEN framePen) const;

    TMMIColor* Color;
    COLORREF ColorRef = 0;
    HBRUSH Brush = nullptr;
};
