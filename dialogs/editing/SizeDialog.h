#pragma once
// TSizeDialog: how the selected graphics are sized, separately for width
// and height: unchanged, to the smallest or largest of them, to the window's
// client size, or to a value typed in, which must lie within the screen's
// full-screen client area. The results go to the caller's variables when
// the dialog ends with OK; a size is written only with its mode 4.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/GroupBox.h"
#include "ui/MMIDialog.h"

// The choice of each group, the same for width and height.
enum TSizeMode : int {
    SizeNoChange = 0,
    SizeShrinkToSmallest = 1,
    SizeGrowToLargest = 2,
    SizeOfWindow = 3,
    SizeEnterValue = 4,
};

struct TSizeDirection;

class TSizeDialog : public TMMIDialog {
  public:
    // The four variables stay the caller's.
    TSizeDialog(owl::TWindow* parent, int* horizontalMode, int* verticalMode, int* width,
                int* height);

    // The width's controls, the height's, and the rest each have a topic.
    int GetHelpContextId(int controlId) const override;
    // The value of a group on "Enter value" must be an integer within the
    // screen; a refused one keeps the dialog open with its balloon.
    bool CanClose() override;
    const char* NameOf() const override { return "TSizeDialog"; }

  protected:
    // The base's set-up, then "No Change" in both groups. Both edits stay
    // enabled until their group's selection first changes.
    void SetupWindow() override;
    // The dialog shows none of the caller's values: there is nothing to
    // fill.
    virtual void FillControls() {}

  private:
    // One group: its five buttons in the order of the modes, and the edit
    // of its value.
    class TSizeChoice {
      public:
        TSizeChoice(TSizeDialog* dialog, const TSizeDirection& direction);

        const TSizeDirection& Direction;
        owl::TGroupBox Group;
        owl::TRadioButton Buttons[5];
        owl::TEdit Value;

        // The mode of the selected button; No Change when none is.
        TSizeMode Mode() const;
    };

    // The selection of a group changed: its edit is enabled exactly while
    // "Enter value" is selected.
    void EvSelectionChanged(UINT groupId);
    // The value of a group on "Enter value", read into value; false after
    // the reader's balloon.
    bool ReadValue(TSizeChoice& choice, int& value);

    int* HorizontalMode;
    int* VerticalMode;
    int* Width;
    int* Height;
    TSizeChoice Horizontal;
    TSizeChoice Vertical;

    DECLARE_RESPONSE_TABLE(TSizeDialog);
};
