/*
 * Asks the operator for a number and takes it only within the attribute's limits, through a plain
 * entry or one with on-screen keys. Set-up finds the message control, then fills the entry and
 * completes the limit labels. OK checks in a fixed order: the number check stores the entry's text
 * in the attribute, and the range check reads that stored text back. The plain prompt first turns
 * hexadecimal into decimal; the keypad prompt sends its keys to the entry as window messages.
 */
#include "dialogs/common/PromptValueDialog.h"

#include "dialogs/common/PromptOptions.h"
#include "dialogs/common/PromptScale.h"
#include "dynattr/DynAttrSendData.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/text/HexEntry.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/SimpleBeep.h"
#include "owl/Window.h"
#include "resources/dialogs/common/PromptsIds.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdio>
#include <iterator>

namespace {

// The entry takes 21 characters; its text is read with room to spare.
constexpr int PromptEntrySize = 22;
constexpr int PromptEntryReadSize = 38;
constexpr int PromptMessageChars = 51;
constexpr int PromptLabelSize = 51;

constexpr const char* SendDataTitle = "Send Data";
constexpr const char* UnableToValidate = "Unable to validate entry";
constexpr const char* BelowMinimumText = "Entered value is less than minimum";
constexpr const char* AboveMaximumText = "Entered value is greater than maximum";

// The list both creates the keypad's button objects and decides which commands CmKeypadKey accepts
// as characters. A new key needs an entry here and one in the response table, and a character
// key's id must be the code of the character it types.
constexpr int KeypadKeyIds[] = {
    IDB_KEYPAD_0,         IDB_KEYPAD_1,   IDB_KEYPAD_2,     IDB_KEYPAD_3,
    IDB_KEYPAD_4,         IDB_KEYPAD_5,   IDB_KEYPAD_6,     IDB_KEYPAD_7,
    IDB_KEYPAD_8,         IDB_KEYPAD_9,   IDB_KEYPAD_POINT, IDB_KEYPAD_MINUS,
    IDB_KEYPAD_BACKSPACE, IDB_KEY_DELETE, IDB_KEY_LEFT,     IDB_KEY_RIGHT};

// Only the start of the text has to be a number: "12abc" reads as 12. An empty text makes sscanf
// return EOF, not 1, so it fails and leaves value unchanged.
bool ReadsAsNumber(const char* text, double& value)
{
    return std::sscanf(text, "%lf", &value) == 1;
}

} // namespace

TSendValuePrompt::TSendValuePrompt(TMMIDrawWindow* window, TDynAttrSendData* attribute,
                                   const char* templateName)
    : TMMIDialog(window, templateName), Window(window), Attribute(attribute),
      ValueField(this, IDE_PROMPT_VALUE, PromptEntrySize),
      MinimumLabel(this, IDT_PROMPT_MINIMUM, PromptLabelSize),
      MaximumLabel(this, IDT_PROMPT_MAXIMUM, PromptLabelSize)
{}

int TSendValuePrompt::GetHelpContextId(int) const { return 0; }

// Must run after the base SetupWindow, when the control exists, and before ShowEntryAndLimits and
// ScaleToScreen, which use MessageHandle.
void TSendValuePrompt::LookUpMessage()
{
    MessageHandle = GetDlgItem(IDE_PROMPT_MESSAGE);
    SendMessageW(MessageHandle, EM_LIMITTEXT, PromptMessageChars, 0);
}

void TSendValuePrompt::ShowEntryAndLimits()
{
    const char* offered = Attribute->fixedText.GetText();
    ValueField.SetText(offered[0] != '\0' && !ProjectClearsPromptInput() ? offered : "");
    SetWindowTextW(MessageHandle, Attribute->message.GetText());
    ShowLimit(MinimumLabel, Attribute->minText.GetText());
    ShowLimit(MaximumLabel, Attribute->maxText.GetText());
}

void TSendValuePrompt::ShowLimit(owl::TStatic& label, const char* limit)
{
    // The limit is added to the caption the label already has, so "Min:" with limit "10" becomes
    // "Min: 10". A second call would append the limit again; call it once per label.
    const std::string caption = TrimmedText(label.GetText()) + " " + limit;
    label.SetText(caption.c_str());
}

// A null Window counts as loaded, so the checks still run.
bool TSendValuePrompt::ContentsUnloaded() const { return Window != nullptr && !Window->IsLoaded(); }

bool TSendValuePrompt::PassesNumberCheck()
{
    TVantikString text(PromptEntrySize);
    const int passed = ReadField(Handle, ValueField, Attribute->fixedValue,
                                 TFieldRead<float>(PromptEntrySize, IDS_SENDDATA_VALUE_FIELD)
                                     .Required()
                                     .TextTo(text)
                                     .NoExponent());
    // The text is stored even when the check failed, with a null text stored as an empty one.
    // CheckRange depends on this line, because it parses fixedText and not the field.
    Attribute->fixedText.Set(text.GetText() != nullptr ? text.GetText() : "");
    return passed != 0;
}

// A limit that does not read as a number refuses the entry as an
// unreadable value would: no unset number is compared.
TSendValuePrompt::TRangeCheck TSendValuePrompt::CheckRange(const std::string& entry) const
{
    // An empty entry, or one such as "-.", stops here. The cast is needed because isdigit is
    // undefined for negative char values.
    if (std::none_of(entry.begin(), entry.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return TRangeCheck::NoDigit;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    // The value is parsed again as a double, so the comparison does not use the float that the
    // number check produced.
    if (!ReadsAsNumber(Attribute->fixedText.GetText(), value)
        || !ReadsAsNumber(Attribute->minText.GetText(), minimum)
        || !ReadsAsNumber(Attribute->maxText.GetText(), maximum))
        return TRangeCheck::Unreadable;
    // Both limits are inclusive: with 5 and 10, the values 5 and 10 pass and 4.9 is below the
    // minimum. The minimum is tested first, so if it exceeds the maximum, a value between them is
    // reported as too small.
    if (minimum > value)
        return TRangeCheck::BelowMinimum;
    if (value > maximum)
        return TRangeCheck::AboveMaximum;
    return TRangeCheck::Passes;
}

void TSendValuePrompt::SelectEntry()
{
    SetFocus(ValueField.GetHandle());
    // The range covers the longest entry, 21 characters, so what is typed next replaces it all.
    ValueField.SetSelection(0, PromptEntrySize);
}

std::string TSendValuePrompt::EntryText() const
{
    char text[PromptEntryReadSize] = {};
    GetWindowTextA(ValueField.GetHandle(), text, PromptEntryReadSize);
    return text;
}

TPromptValueDialog::TPromptValueDialog(TMMIDrawWindow* window, TDynAttrSendData* attribute)
    : TSendValuePrompt(window, attribute, IDD_PROMPT_VALUE)
{}

void TPromptValueDialog::SetupWindow()
{
    TSendValuePrompt::SetupWindow();
    LookUpMessage();
    ShowEntryAndLimits();
}

// Only a text that is wholly "0x" and one to eight hex digits is read as
// hexadecimal, as the attribute's editor reads it; anything else goes to the
// checks as typed, so that a mistyped number is refused, not sent as
// another.
bool TPromptValueDialog::CanClose()
{
    if (ContentsUnloaded())
        return true;
    std::string entry = EntryText();
    // The field itself is rewritten, because PassesNumberCheck reads the field and not this
    // string: "0x10" must already stand there as "16". After a refusal the operator therefore sees
    // the decimal form.
    if (const auto hex = HexEntryToInt32(entry)) {
        entry = std::to_string(*hex);
        ValueField.SetText(entry.c_str());
    }
    if (!PassesNumberCheck())
        return false;
    const TRangeCheck check = CheckRange(entry);
    if (check == TRangeCheck::Passes)
        return true;
    // An entry without a digit gets the balloon but no beep.
    if (check != TRangeCheck::NoDigit)
        SimpleBeep();
    const char* reason = check == TRangeCheck::BelowMinimum ? BelowMinimumText
        : check == TRangeCheck::AboveMaximum                ? AboveMaximumText
                                                            : UnableToValidate;
    TEditFieldCheck(Handle, ValueField, SendDataTitle).ShowBalloon(SendDataTitle, reason);
    SelectEntry();
    return false;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TPromptValueWithKeypadDialog, TSendValuePrompt)
    EV_COMMAND(IDB_KEYPAD_0, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_1, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_2, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_3, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_4, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_5, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_6, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_7, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_8, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_9, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_POINT, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_MINUS, CmKeypadKey),
    EV_COMMAND(IDB_KEYPAD_BACKSPACE, CmKeypadKey),
    EV_COMMAND(IDB_KEY_DELETE, CmKeypadKey),
    EV_COMMAND(IDB_KEY_LEFT, CmKeypadKey),
    EV_COMMAND(IDB_KEY_RIGHT, CmKeypadKey),
END_RESPONSE_TABLE;
// clang-format on

TPromptValueWithKeypadDialog::TPromptValueWithKeypadDialog(TMMIDrawWindow* window,
                                                           TDynAttrSendData* attribute)
    : TSendValuePrompt(window, attribute, IDD_PROMPT_VALUE_KEYPAD), OkButton(this, IDOK),
      CancelButton(this, IDCANCEL), KeysBox(this, IDG_KEYPAD_KEYS), EntryBox(this, IDG_KEYPAD_ENTRY)
{
    // The button objects give ScaleToScreen a handle for each key.
    for (const int id : KeypadKeyIds)
        Keys.push_back(std::make_unique<owl::TButton>(this, id));
}

TPromptValueWithKeypadDialog::~TPromptValueWithKeypadDialog() = default;

void TPromptValueWithKeypadDialog::SetupWindow()
{
    TSendValuePrompt::SetupWindow();
    LookUpMessage();
    ScaleToScreen();
    ShowEntryAndLimits();
}

void TPromptValueWithKeypadDialog::ScaleToScreen()
{
    const TPromptScale scale = ScalePromptToScreen(Handle, 0.6F, 0.9F);
    ScalePromptControl(ValueField.GetHandle(), scale, TPromptHeight::Kept);
    for (const auto& key : Keys)
        ScalePromptControl(key->GetHandle(), scale, TPromptHeight::Scaled);
    for (owl::TWindow* control : std::initializer_list<owl::TWindow*>{
             &MinimumLabel, &MaximumLabel, &OkButton, &CancelButton, &KeysBox, &EntryBox})
        ScalePromptControl(control->GetHandle(), scale, TPromptHeight::Scaled);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. The message
    // goes to the dialog's top left corner at the scaled size: a width of 200 at a factor of 2.5
    // becomes 500.
    RECT client = {};
    GetClientRect(MessageHandle, &client);
    ::MoveWindow(MessageHandle, 0, 0, int(float(client.right) * scale.X),
                 int(float(client.bottom) * scale.Y), TRUE);
}

bool TPromptValueWithKeypadDialog::CanClose()
{
    if (ContentsUnloaded())
        return true;
    // There is no hexadecimal step here; the entry is checked as typed.
    if (!PassesNumberCheck())
        return false;
    if (CheckRange(EntryText()) == TRangeCheck::Passes)
        return true;
    SimpleBeep();
    SelectEntry();
    return false;
}

// Characters are typed; the arrows and Delete are pressed and let go, as
// the keyboard sends them.
void TPromptValueWithKeypadDialog::CmKeypadKey()
{
    // All keys share this handler, so the key is known only from the message. For a click the
    // notification code in the high word is 0, which makes wParam equal to the button's id.
    const auto id = static_cast<int>(owl::GetCurrentEventMessage(*this).wParam);
    const HWND field = ValueField.GetHandle();
    constexpr int KeyCodeOffset = 1000;
    // These three ids must be the virtual-key code plus 1000, since the difference is sent as
    // wParam; the left arrow, code 37, needs 1037. The release's lParam has bits 30 and 31 set:
    // the key was down and is now going up.
    if (id == IDB_KEY_LEFT || id == IDB_KEY_RIGHT || id == IDB_KEY_DELETE) {
        SetFocus(field);
        ::SendMessageA(field, WM_KEYDOWN, WPARAM(id - KeyCodeOffset), 1);
        ::SendMessageA(field, WM_KEYUP, WPARAM(id - KeyCodeOffset), LPARAM(0xC0000001));
    } else if (std::find(std::begin(KeypadKeyIds), std::end(KeypadKeyIds), id)
               != std::end(KeypadKeyIds)) {
        // The click moved the focus to the button; it goes back to the entry so that the caret
        // shows where the character lands.
        SetFocus(field);
        ::SendMessageA(field, WM_CHAR, WPARAM(id), 1);
    }
}
