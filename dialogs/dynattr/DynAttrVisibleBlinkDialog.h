#pragma once
// TDynAttrVisibleBlinkDialog: the editor of a Visibility/Blink attribute.
// The tag, and how its value is read: Discrete picks the ON or OFF state,
// Current Value one of five band states split by four cut-offs with a
// deadband. Each state is chosen in a combo box whose entry index is the
// state; on a GIF picture, which shows or hides but does not blink, the
// combos offer "Invisible" and "Visible" only. OK stores the chosen states
// and checks the cut-offs and the deadband.

#include "dialogs/dynattr/ValueRangeDialog.h"
#include "owl/ComboBox.h"

#include <array>
#include <memory>

class TDynAttrVisibleBlink;
class TVisibilityState;

class TDynAttrVisibleBlinkDialog : public TValueRangeDialog {
  public:
    static constexpr int HelpContext = 90119;

    // The attribute is not owned; the dialog edits it in place.
    TDynAttrVisibleBlinkDialog(owl::TWindow* parent, TDynAttrVisibleBlink& attribute);
    ~TDynAttrVisibleBlinkDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrVisibleBlinkDialog"; }

    // The tag part, then the value kind's group enabled and the other
    // disabled, and the accepted tag value types.
    void ShowTag() override;

  protected:
    void SetupWindow() override;
    void StoreTexts() override;

  private:
    // The combo of each state the attribute keeps: ON, OFF, bands 1 to 5.
    std::array<std::pair<owl::TComboBox*, TVisibilityState*>, 7> StateCombos();
    void OnEdited() { NotifyOwnerChanged(); }
    void EnableDiscreteGroup(bool enable) override;
    void EnableCurrentValueGroup(bool enable) override;

    TDynAttrVisibleBlink& Attribute;
    owl::TComboBox OnCombo;
    owl::TComboBox OffCombo;
    std::array<std::unique_ptr<owl::TComboBox>, 5> BandCombos;

    DECLARE_RESPONSE_TABLE(TDynAttrVisibleBlinkDialog);
};
