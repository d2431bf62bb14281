#pragma once
// TDblClkStatic: a static control that calls a function when double-clicked.
// The template's control needs SS_NOTIFY, without which a static lets the
// mouse through to its parent.

#include "owl/Static.h"

class TDblClkStatic : public owl::TStatic {
  public:
    using TFunction = void (*)();

    // A null function makes double clicks do nothing.
    TDblClkStatic(owl::TWindow* parent, int resourceId, TFunction function);

  protected:
    void EvLButtonDblClk(UINT modKeys, POINT point);

  private:
    TFunction Function;

    DECLARE_RESPONSE_TABLE(TDblClkStatic);
};
