#pragma once
// TDynAttrNotificationDialog: the dialog of a notification, the tag write
// an alarm, a recipe, a log or a manager makes when something completes.
// It edits the tag and the write: a discrete Set, Clear or Toggle, or a
// value set into the tag or added to it as an offset. The opener gives the
// caption and a copy of its notification, and keeps the copy on OK.
//
// While it is open the dialog sets the tag pickers' selection modes to
// those of the write chosen (a written tag, discrete or not); it gives the
// modes back as it found them however it is left.

#include "dialogs/dynattr/OperatorAttrDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"

#include <optional>
#include <string>

class TDynAttrNotification;

class TDynAttrNotificationDialog : public TOperatorAttrDialog {
  public:
    static constexpr int HelpContext = 103428;

    TDynAttrNotificationDialog(owl::TWindow* parent, const char* caption,
                               TDynAttrNotification& notification);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrNotificationDialog"; }

    // The base's, then the group of the write chosen.
    void ShowTag() override;
    // Stores the write chosen; the value must be a number. The tag's checks
    // and the value's both run, and either refuses.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // Enables the discrete writes or the value writes, and sets the modes
    // of a discrete write.
    void EnableGroups(bool discrete);
    void CmDiscrete();
    void CmCurrentValue();
    // The opener's modes back as the window goes, whichever way it is left.
    void EvDestroy();

    TDynAttrNotification& Notification;
    std::string Caption;
    // The pickers' modes of the opener, while the dialog has its own.
    std::optional<TWriteModes> OpenerModes;
    owl::TRadioButton DiscreteRadio;
    owl::TRadioButton CurrentValueRadio;
    owl::TRadioButton SetRadio;
    owl::TRadioButton ClearRadio;
    owl::TRadioButton ToggleRadio;
    owl::TRadioButton ValueSetRadio;
    owl::TRadioButton OffsetRadio;
    owl::TEdit ValueEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrNotificationDialog);
};
