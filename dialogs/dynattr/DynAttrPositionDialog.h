#pragma once
// TDynAttrPositionDialog: the editor of a Horizontal or Vertical Position
// attribute and of a Horizontal or Vertical Slider. The tag, read as a
// current value; the values at either end of the movement, the movement
// towards each end, the point of the graphic the movement refers to, and
// for positions a deadband (a slider keeps its stored one, which OK still
// checks). OK reads the values as numbers, or as 64-bit integers for a tag
// of a 64-bit integer item, and requires them to differ.

#include "dialogs/dynattr/EngineAttrDialog.h"
#include "owl/Edit.h"

#include <string>

class TDynAttrPosition;

class TDynAttrPositionDialog : public TEngineAttrDialog {
  public:
    static constexpr int HelpContext = 98312;

    // The attribute is not owned; the dialog edits it in place. vertical
    // names the texts for the top and bottom ends; the caption comes from
    // captionId; a slider shows no deadband; browserOption goes to the tag
    // browser as its first option.
    TDynAttrPositionDialog(owl::TWindow* parent, TDynAttrPosition& attribute, bool vertical,
                           int captionId, bool slider, int browserOption);

    // The caption id of a position or a slider of the orientation.
    static int CaptionFor(bool slider, bool vertical);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrPositionDialog"; }

  protected:
    void SetupWindow() override;

    bool CheckFields() override;

  private:
    bool CheckMovements();
    // Whether the two values read equal: as 64-bit integers, or when both
    // their integer readings and their floats are.
    bool ValuesEqual(bool int64) const;
    // A label's text, which also titles the balloons of its edit.
    std::string LabelText(int id) const;
    void OnChange() { NotifyOwnerChanged(); }

    TDynAttrPosition& Attribute;
    bool Vertical;
    bool Slider;
    owl::TEdit FirstValueEdit;
    owl::TEdit SecondValueEdit;
    owl::TEdit FirstMovementEdit;
    owl::TEdit SecondMovementEdit;
    owl::TEdit DeadbandEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrPositionDialog);
};
