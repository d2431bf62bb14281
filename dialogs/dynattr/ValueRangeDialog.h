#pragma once
// TValueRangeDialog: what the colour and the visibility editors share. Both
// edit an attribute that reads its tag either as a discrete (an ON and an
// OFF result) or as a current value (five results between four cut-offs,
// with a deadband), or keeps the alarm kind it has. The radio buttons
// switch the value kind at once, in the attribute too; OK stores the
// cut-off and deadband texts and, for Current Value, checks them.

#include "dialogs/dynattr/CutOffCheck.h"
#include "dialogs/dynattr/EngineAttrDialog.h"
#include "owl/Edit.h"

#include <array>
#include <memory>

class TValueRanges;

class TValueRangeDialog : public TEngineAttrDialog {
  public:
    // The attribute and its ranges are one object, not owned. The deadband
    // edit takes deadbandChars characters.
    TValueRangeDialog(owl::TWindow* parent, const char* templateName, TDynamicAttr& attribute,
                      TValueRanges& ranges, int captionId, int deadbandChars,
                      TCutOffCheckStyle checkStyle);
    ~TValueRangeDialog() override;

  protected:
    // The base's set-up, the alarm kinds' radio buttons hidden, the value
    // kind's radio button selected and applied, the texts in their edits.
    // The editor then fills its own controls and calls ShowTag.
    void SetupWindow() override;
    void StoreTexts() override;
    bool CheckFields() override;
    // For Discrete and Current Value: the kind's group of controls enabled
    // and the other disabled, and the tag value types the kind reads; true
    // then. The alarm kinds leave both as they are.
    bool ShowValueKindGroups();
    // Enables, or disables, the editor's controls of each group.
    virtual void EnableDiscreteGroup(bool enable) = 0;
    virtual void EnableCurrentValueGroup(bool enable) = 0;

    TValueRanges& Ranges;

  private:
    // Switches the base's, and the attribute's, value kind.
    void SwitchValueKind(int kind);
    // Discrete or Current Value chosen by its radio button.
    void ChooseReadKind(int kind);
    void CmDiscrete();
    void CmCurrentValue();
    void CmCurrentAlarm();
    void CmLatchedAlarm();
    void OnCutOffChange() { NotifyOwnerChanged(); }

    TCutOffCheckStyle CheckStyle;
    std::array<std::unique_ptr<owl::TEdit>, 4> CutOffEdits;
    owl::TEdit DeadbandEdit;

    DECLARE_RESPONSE_TABLE(TValueRangeDialog);
};
