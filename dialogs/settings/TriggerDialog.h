#pragma once
// TTriggerDialog: the one dialog in which every trigger of a project is
// edited, with a caption its owner gives. Over the tag part it edits how the
// trigger reads its control-engine tag: on the tag's ON or Off transition
// (Discrete), or when the tag's value starts to satisfy a comparison with a
// value (Current Value). The mode buttons, the transition buttons and the
// operator list change the trigger at once; the tag and the value are
// stored by OK. Owners therefore hand it a copy: EditTriggerCopy.

#include "dialogs/tags/DynAttrTagDialog.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"

#include <string>

class TTrigger;

class TTriggerDialog : public TDynAttrTagDialog {
  public:
    // The help topics: the alarm point's conditional enabling, and every
    // other owner's trigger.
    static constexpr int AlarmPointHelp = 17003;
    static constexpr int TriggerHelp = 74756;

    // The trigger and the caption stay the caller's.
    TTriggerDialog(owl::TWindow* parent, const char* caption, TTrigger* trigger);

    // The alarm point's topic when the caption names an "Alarm Point",
    // else the triggers' topic.
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TTriggerDialog"; }

    // The tag part's display, then the controls of the trigger's mode.
    void ShowTag() override;
    // The tag part's checks, the tag's value type, then in Current Value
    // mode the value (within the tag's range on an integer tag: 64 bits on
    // a 64-bit item, else 32);
    // the first refusal keeps the dialog open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The trigger reads its tag in the kind given; the controls follow.
    void SetMode(int valueKind);
    void CmDiscrete();
    void CmCurrentValue();
    void CmOn();
    void CmOff();
    void CmOperatorChanged();
    void EnableControls(std::initializer_list<int> ids, bool enable);

    TTrigger& Trigger;
    std::string Caption;
    owl::TRadioButton DiscreteRadio;
    owl::TRadioButton CurrentValueRadio;
    owl::TRadioButton OnRadio;
    owl::TRadioButton OffRadio;
    owl::TComboBox Operators;
    owl::TEdit ValueEdit;

    DECLARE_RESPONSE_TABLE(TTriggerDialog);
};

// The owners' protocol around the dialog: the dialog runs on a copy of the
// trigger under the caption; on OK the copy is enabled when its tag is
// configured (unless enableConfigured is false, as for the window manager)
// and goes back into the trigger. The trigger is untouched on Cancel. True
// on OK, when owners that show the trigger as text describe it again.
bool EditTriggerCopy(owl::TWindow* owner, const char* caption, TTrigger& trigger,
                     bool enableConfigured = true);
