#pragma once
// The operator's prompts for a Send Value attribute: the attribute's
// message, an entry and its limits; with a keypad, the dialog fills most of
// the screen. OK leaves the accepted text and number in the attribute's
// value text and value for the caller. When the draw window's contents were
// unloaded meanwhile, OK closes at once and leaves the attribute alone.

#include "owl/Button.h"
#include "owl/Edit.h"
#include "owl/GroupBox.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>
#include <vector>

class TDynAttrSendData;
class TMMIDrawWindow;

// What the two value prompts share: the set-up and the checks of the entry.
class TSendValuePrompt : public TMMIDialog {
  public:
    int GetHelpContextId(int controlId) const override;

  protected:
    // The window is also the dialog's parent.
    TSendValuePrompt(TMMIDrawWindow* window, TDynAttrSendData* attribute, const char* templateName);

    // The message control, limited to its 51 characters.
    void LookUpMessage();
    // The first entry (the attribute's value text unless the project clears
    // the prompts' input), the message, and each limit after its label.
    void ShowEntryAndLimits();
    bool ContentsUnloaded() const;
    // The shared required-number check of the entry; it writes the entry's
    // text and, for a number, its value into the attribute.
    bool PassesNumberCheck();

    enum class TRangeCheck { Passes, NoDigit, Unreadable, BelowMinimum, AboveMaximum };
    // The entry against the attribute's limits: it must hold a digit, and
    // the value text and both limit texts must read as numbers.
    TRangeCheck CheckRange(const std::string& entry) const;
    // The focus to the entry with all of it selected, after a refusal.
    void SelectEntry();
    std::string EntryText() const;

    TMMIDrawWindow* Window;
    TDynAttrSendData* Attribute;
    HWND MessageHandle = nullptr;
    owl::TEdit ValueField;
    owl::TStatic MinimumLabel;
    owl::TStatic MaximumLabel;

  private:
    void ShowLimit(owl::TStatic& label, const char* limit);
};

class TPromptValueDialog : public TSendValuePrompt {
  public:
    TPromptValueDialog(TMMIDrawWindow* window, TDynAttrSendData* attribute);

  protected:
    void SetupWindow() override;
    // A hexadecimal entry is turned into decimal first; each refusal shows
    // why in a balloon at the entry.
    bool CanClose() override;
};

class TPromptValueWithKeypadDialog : public TSendValuePrompt {
  public:
    TPromptValueWithKeypadDialog(TMMIDrawWindow* window, TDynAttrSendData* attribute);
    ~TPromptValueWithKeypadDialog() override;

  protected:
    void SetupWindow() override;
    // Refusals past the shared check only beep.
    bool CanClose() override;
    // The dialog on 60 % of the screen's width and 90 % of its height, its
    // controls scaled with it; the entry keeps its height.
    void ScaleToScreen();
    // Every key: it types into the entry as the keyboard would.
    void CmKeypadKey();

  private:
    std::vector<std::unique_ptr<owl::TButton>> Keys;
    owl::TButton OkButton;
    owl::TButton CancelButton;
    owl::TGroupBox KeysBox;
    owl::TGroupBox EntryBox;

    DECLARE_RESPONSE_TABLE(TPromptValueWithKeypadDialog);
};
