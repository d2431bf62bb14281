#pragma once
// The operator's prompts for a Send String attribute: the attribute's
// message and an entry, masked when the attribute hides what is typed; with
// an on-screen keyboard, the dialog fills most of the screen. OK leaves the
// entry in the attribute's value text for the caller; the plain prompt also
// keeps it with the graphic, which offers it the next time. Without an
// attribute the keyboard prompt asks for a password and keeps the entry in
// its result text. No entry is refused.

#include "foundation/text/VantikString.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/GroupBox.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <vector>

class TDynAttrSendString;
class TGraphic;
class TMMIDrawWindow;

// What the two string prompts share: the message, the two entries of which
// one shows, and the entry's way into the attribute.
class TSendStringPrompt : public TMMIDialog {
  public:
    int GetHelpContextId(int controlId) const override;

  protected:
    // The window, when there is one, is also the dialog's parent.
    TSendStringPrompt(TMMIDrawWindow* window, TDynAttrSendString* attribute,
                      const char* templateName);

    // The message control, limited to its 31 characters.
    void LookUpMessage();
    // Both entries show the text.
    void OfferEntry(const char* text);
    // The masked entry shows and the plain one hides, or the reverse.
    void ShowEntryKind(bool masked);
    bool Masks() const;
    // The entry that shows: the masked one without an attribute or when it
    // hides the characters.
    owl::TEdit& VisibleEntry();
    bool ContentsUnloaded() const;
    // The visible entry's text into the attribute's value text.
    std::string TakeEntry();

    TMMIDrawWindow* Window;
    TDynAttrSendString* Attribute;
    owl::TEdit MaskedEntry;
    owl::TEdit PlainEntry;
    HWND MessageHandle = nullptr;
};

class TPromptStringDialog : public TSendStringPrompt {
  public:
    TPromptStringDialog(TMMIDrawWindow* window, TDynAttrSendString* attribute, TGraphic* graphic);

  protected:
    // The message, the graphic's last entry (unless the project clears the
    // prompts' input) and the entry of the attribute's kind.
    void SetupWindow() override;
    // The entry into the attribute and, as a string the value owns, into
    // the graphic's runtime value 4.
    bool CanClose() override;

  private:
    TGraphic* Graphic;
};

class TPromptStringWithKeyboardDialog : public TSendStringPrompt {
  public:
    // A null attribute asks for a password; includeInsert shows the field
    // that types a character by its code.
    TPromptStringWithKeyboardDialog(TMMIDrawWindow* window, TDynAttrSendString* attribute,
                                    int includeInsert);
    ~TPromptStringWithKeyboardDialog() override;

    // The password typed, once OK closed a prompt without an attribute.
    const TVantikString& GetResultText() const { return ResultText; }

    // The character keys' commands and the fixed table.
    owl::TDispatcher Find(const owl::TEventInfo& info) const override;

  protected:
    void SetupWindow() override;
    // The entry into the attribute, or the password into the result text.
    bool CanClose() override;
    // The dialog on 95 % of the screen both ways, its controls scaled with
    // it; the edits keep their height, the message its place.
    void ScaleToScreen();

    void EnCodeFieldFocus();
    void EnEntryFocus();
    // Types the character whose code the code field holds into the entry.
    void CmInsertCode();
    // Switches the letter keys between lower and upper case.
    void CmShift();
    // Every character key and edit key: it types into the edit last
    // focused.
    void CmKeyboardKey();

  private:
    using TResponseClass = TPromptStringWithKeyboardDialog;
    // The fixed entries; the keys are found by the key table.
    static const owl::TResponseTableEntry ResponseTable[];

    std::vector<std::unique_ptr<owl::TButton>> Keys;
    owl::TButton ShiftButton;
    owl::TCheckBox ShiftIndicator;
    std::vector<std::unique_ptr<owl::TButton>> EditKeys;
    owl::TButton OkButton;
    owl::TButton CancelButton;
    owl::TEdit CodeField;
    owl::TButton InsertButton;
    std::vector<std::unique_ptr<owl::TGroupBox>> GroupBoxes;
    // The edit that keys type into; none until an edit had the focus.
    HWND Target = nullptr;
    int IncludeInsert;
    TVantikString ResultText{16};
};
