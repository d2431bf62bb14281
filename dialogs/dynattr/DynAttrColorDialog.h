#pragma once
// TDynAttrColorDialog: the editor of a Line, Fill or Text Color attribute.
// The tag, and how its value is read: Discrete picks the ON or OFF colour,
// Current Value one of five band colours split by four cut-offs with a
// hysteresis; Current Alarm and Latched Alarm are kept when an attribute
// has them. The radio buttons and the colour buttons change the attribute
// at once; OK stores and checks the cut-offs and the hysteresis.

#include "dialogs/dynattr/ValueRangeDialog.h"
#include "ui/ColorButton.h"

#include <array>
#include <memory>

class TDynAttrColor;
class TMMIColor;

class TDynAttrColorDialog : public TValueRangeDialog {
  public:
    static constexpr int HelpContext = 99334;
    // The opener passes this plus the attribute's kind as the caption id.
    static constexpr int CaptionBase = 650;

    // The attribute is not owned; the dialog edits it in place.
    TDynAttrColorDialog(owl::TWindow* parent, TDynAttrColor& attribute, int captionId);
    ~TDynAttrColorDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrColorDialog"; }

    // The tag part, then the value kind's group enabled and the other
    // disabled, and the accepted tag value types.
    void ShowTag() override;

  protected:
    void SetupWindow() override;

  private:
    // A colour button's click: its chooser on the attribute's colour.
    void CmPickColor(UINT buttonId);
    // The button of a colour button id (ON, OFF or a band), and the
    // attribute's colour it edits.
    TColorButton* ColorButton(UINT id);
    TMMIColor* AttributeColor(UINT id) const;

    // Enables and shows a group's labels, edits and colour buttons, or
    // disables them and hides its colour buttons.
    void EnableDiscreteGroup(bool enable) override;
    void EnableCurrentValueGroup(bool enable) override;

    TDynAttrColor& Attribute;
    TColorButton OnButton;
    TColorButton OffButton;
    std::array<std::unique_ptr<TColorButton>, 5> BandButtons;

    DECLARE_RESPONSE_TABLE(TDynAttrColorDialog);
};
