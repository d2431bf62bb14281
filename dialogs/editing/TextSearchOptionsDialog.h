#pragma once
// TTextSearchOptionsDialog: where a text search and replace applies: in the
// tags of dynamic attributes, in the texts of the window's objects, or
// everywhere. The three choices travel through the caller's transfer
// buffer. "Everything" takes in the other two, which it clears and greys
// while it is ticked; their ticks are remembered for the whole program and
// come back when it is unticked.

#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

#include <cstdint>

// The caller's transfer buffer: a 16-bit check state per box, 1 ticked.
struct TTextSearchOptions {
    std::uint16_t DynamicAttributes;
    std::uint16_t ObjectTexts;
    std::uint16_t Everything;
};
static_assert(sizeof(TTextSearchOptions) == 6, "the three boxes transfer 6 bytes");

class TTextSearchOptionsDialog : public TMMIDialog {
  public:
    // The buffer stays the caller's; the boxes show it at set-up, and it
    // takes their states when the dialog ends with OK.
    TTextSearchOptionsDialog(owl::TWindow* parent, TTextSearchOptions& options);

    int GetHelpContextId(int controlId) const override;
    // At least one box must be ticked; otherwise a stop box asks for a
    // choice and the dialog stays open.
    bool CanClose() override;
    const char* NameOf() const override { return "TTextSearchOptionsDialog"; }

  protected:
    // The base's set-up, which fills the boxes, then the everything rule.
    void SetupWindow() override;

  private:
    // "Everything" ticked: the other two boxes' ticks are remembered, and
    // they are cleared and greyed; unticked: they get the remembered ticks
    // back and are enabled.
    void ApplyEverything();

    owl::TCheckBox DynamicAttributes;
    owl::TCheckBox ObjectTexts;
    owl::TCheckBox Everything;

    DECLARE_RESPONSE_TABLE(TTextSearchOptionsDialog);
};
