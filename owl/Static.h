#pragma once
// TStatic: a static text control.

#include "owl/Control.h"

namespace owl {

class TStatic : public TControl {
  public:
    // textLimit counts the terminating NUL, as the size of a text buffer
    // would: 51 reads at most 50 characters. 0 sets no limit.
    TStatic(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);
    TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            int textLimit = 0, TModule* module = nullptr);

    int GetTextLimit() const { return TextLimit; }
    // The control's text, cut to the text limit.
    std::string GetText() const override;
    void Clear() { SetText(""); }

  protected:
    const char* GetClassName() const override { return "STATIC"; }

  private:
    int TextLimit;
};

} // namespace owl
