#include "dialogs/common/PromptStringDialog.h"

#include "dialogs/common/PromptOptions.h"
#include "dialogs/common/PromptScale.h"
#include "dynattr/DynAttrSendString.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/text/Value.h"
#include "foundation/ui/SimpleBeep.h"
#include "graphics/model/Graphic.h"
#include "owl/Window.h"
#include "resources/dialogs/common/PromptsIds.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace {

// The entries hold 127 characters and the terminator; the code field three
// digits.
constexpr int StringEntrySize = 128;
constexpr int StringMessageChars = 31;
constexpr int CodeFieldSize = 4;
// The graphic's runtime value that keeps the plain prompt's last entry.
constexpr int LastEntryValue = 4;
constexpr int StringKeyCodeOffset = 1000;

// The character keys, each id the code of the character it types (letters
// by their lower case).
constexpr int CharacterKeyIds[] = {
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  97,  98,  99,  100, 101, 102, 103, 104,
    105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,
    39,  45,  61,  91,  93,  92,  59,  96,  44,  46,  47,  32,  126, 33,  64,  35,  36,  37,
    94,  38,  42,  40,  41,  95,  43,  34,  176, 177, 182, 123, 125, 124, 58,  60,  62,  63};
static_assert(std::size(CharacterKeyIds) == 72);

constexpr int EditKeyIds[] = {IDB_KEY_BACKSPACE, IDB_KEY_DELETE, IDB_KEY_LEFT, IDB_KEY_RIGHT};
constexpr int KeyboardGroupIds[] = {IDG_KEYBOARD_ENTRY, IDG_KEYBOARD_INSERT, IDG_KEYBOARD_EDIT_KEYS,
                                    IDG_KEYBOARD_KEYS};

template <std::size_t N>
bool ListsId(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

std::string EditText(HWND edit)
{
    char text[StringEntrySize] = {};
    GetWindowTextA(edit, text, StringEntrySize);
    return text;
}

} // namespace

TSendStringPrompt::TSendStringPrompt(TMMIDrawWindow* window, TDynAttrSendString* attribute,
                                     const char* templateName)
    : TMMIDialog(window, templateName), Window(window), Attribute(attribute),
      MaskedEntry(this, IDE_PROMPT_STRING_MASKED, StringEntrySize),
      PlainEntry(this, IDE_PROMPT_STRING_PLAIN, StringEntrySize)
{}

int TSendStringPrompt::GetHelpContextId(int) const { return 0; }

void TSendStringPrompt::LookUpMessage()
{
    MessageHandle = GetDlgItem(IDE_PROMPT_STRING_MESSAGE);
    SendMessageW(MessageHandle, EM_LIMITTEXT, StringMessageChars, 0);
}

void TSendStringPrompt::OfferEntry(const char* text)
{
    MaskedEntry.SetText(text);
    PlainEntry.SetText(text);
}

void TSendStringPrompt::ShowEntryKind(bool masked)
{
    ShowWindow(MaskedEntry.GetHandle(), masked ? SW_SHOW : SW_HIDE);
    ShowWindow(PlainEntry.GetHandle(), masked ? SW_HIDE : SW_SHOW);
}

bool TSendStringPrompt::Masks() const
{
    return Attribute == nullptr || Attribute->hideCharacters != 0;
}

owl::TEdit& TSendStringPrompt::VisibleEntry() { return Masks() ? MaskedEntry : PlainEntry; }

bool TSendStringPrompt::ContentsUnloaded() const
{
    return Window != nullptr && !Window->IsLoaded();
}

std::string TSendStringPrompt::TakeEntry()
{
    const std::string text = EditText(VisibleEntry().GetHandle());
    Attribute->fixedString.Set(text.c_str());
    return text;
}

TPromptStringDialog::TPromptStringDialog(TMMIDrawWindow* window, TDynAttrSendString* attribute,
                                         TGraphic* graphic)
    : TSendStringPrompt(window, attribute, IDD_PROMPT_STRING), Graphic(graphic)
{}

// A value of another type than String is not offered: its getter reports
// the mismatch and answers nothing.
void TPromptStringDialog::SetupWindow()
{
    TSendStringPrompt::SetupWindow();
    LookUpMessage();
    SetWindowTextW(MessageHandle, Attribute->message.GetText());
    if (!ProjectClearsPromptInput() && Graphic != nullptr) {
        const TVantikString* last = Graphic->GetRuntimeValue(LastEntryValue).GetString();
        if (last != nullptr && last->GetText() != nullptr)
            OfferEntry(last->GetText());
    }
    ShowEntryKind(Masks());
}

// The value owns the copy it keeps, and frees the one it kept before.
bool TPromptStringDialog::CanClose()
{
    if (ContentsUnloaded())
        return true;
    const std::string entry = TakeEntry();
    if (Graphic != nullptr) {
        auto copy = std::make_unique<TVantikString>(entry.c_str());
        if (Graphic->GetRuntimeValue(LastEntryValue).SetString(copy.get(), true) != 0)
            copy.release();
    }
    return true;
}

// clang-format off
const owl::TResponseTableEntry TPromptStringWithKeyboardDialog::ResponseTable[] = {
    EV_CHILD_NOTIFY(IDE_KEYBOARD_CODE, EN_SETFOCUS, EnCodeFieldFocus),
    EV_CHILD_NOTIFY(IDE_PROMPT_STRING_MASKED, EN_SETFOCUS, EnEntryFocus),
    EV_CHILD_NOTIFY(IDE_PROMPT_STRING_PLAIN, EN_SETFOCUS, EnEntryFocus),
    EV_COMMAND(IDB_KEYBOARD_INSERT, CmInsertCode),
    EV_COMMAND(IDB_KEYBOARD_SHIFT, CmShift),
END_RESPONSE_TABLE;
// clang-format on

owl::TDispatcher TPromptStringWithKeyboardDialog::Find(const owl::TEventInfo& info) const
{
    const auto id = static_cast<int>(info.Id);
    if (info.Message == WM_COMMAND && info.Msg == 0
        && (ListsId(CharacterKeyIds, id) || ListsId(EditKeyIds, id)))
        return &owl::dispatch::Void<TResponseClass, &TResponseClass::CmKeyboardKey>;
    if (const owl::TDispatcher found = SearchEntries(ResponseTable, info))
        return found;
    return TSendStringPrompt::Find(info);
}

TPromptStringWithKeyboardDialog::TPromptStringWithKeyboardDialog(TMMIDrawWindow* window,
                                                                 TDynAttrSendString* attribute,
                                                                 int includeInsert)
    : TSendStringPrompt(window, attribute, IDD_PROMPT_STRING_KEYBOARD),
      ShiftButton(this, IDB_KEYBOARD_SHIFT), ShiftIndicator(this, IDX_KEYBOARD_SHIFT),
      OkButton(this, IDOK), CancelButton(this, IDCANCEL),
      CodeField(this, IDE_KEYBOARD_CODE, CodeFieldSize), InsertButton(this, IDB_KEYBOARD_INSERT),
      IncludeInsert(includeInsert)
{
    for (const int id : CharacterKeyIds)
        Keys.push_back(std::make_unique<owl::TButton>(this, id));
    for (const int id : EditKeyIds)
        EditKeys.push_back(std::make_unique<owl::TButton>(this, id));
    for (const int id : KeyboardGroupIds)
        GroupBoxes.push_back(std::make_unique<owl::TGroupBox>(this, id));
}

TPromptStringWithKeyboardDialog::~TPromptStringWithKeyboardDialog() = default;

// In password mode the plain entry keeps the visibility its template gives
// it; what is typed there is not used.
void TPromptStringWithKeyboardDialog::SetupWindow()
{
    TSendStringPrompt::SetupWindow();
    LookUpMessage();
    ScaleToScreen();
    if (Attribute != nullptr) {
        SetWindowTextW(MessageHandle, Attribute->message.GetText());
        const char* offered = Attribute->fixedString.GetText();
        if (offered[0] != '\0' && !ProjectClearsPromptInput())
            OfferEntry(offered);
        ShowEntryKind(Masks());
    } else {
        IncludeInsert = 0;
        ShowWindow(MaskedEntry.GetHandle(), SW_SHOW);
        SetWindowTextA(MessageHandle, "Enter Password");
    }
    if (IncludeInsert == 0) {
        for (const int id : {IDE_KEYBOARD_CODE, IDB_KEYBOARD_INSERT, IDG_KEYBOARD_INSERT})
            ShowWindow(GetDlgItem(id), SW_HIDE);
    }
}

bool TPromptStringWithKeyboardDialog::CanClose()
{
    if (Attribute == nullptr) {
        ResultText.Assign(EditText(MaskedEntry.GetHandle()).c_str(), 0);
        return true;
    }
    if (!ContentsUnloaded())
        TakeEntry();
    return true;
}

void TPromptStringWithKeyboardDialog::ScaleToScreen()
{
    const TPromptScale scale = ScalePromptToScreen(Handle, 0.95F, 0.95F);
    for (const auto* keys : {&Keys, &EditKeys})
        for (const auto& key : *keys)
            ScalePromptControl(key->GetHandle(), scale, TPromptHeight::Scaled);
    for (const auto& box : GroupBoxes)
        ScalePromptControl(box->GetHandle(), scale, TPromptHeight::Scaled);
    for (owl::TWindow* control : std::initializer_list<owl::TWindow*>{
             &ShiftButton, &ShiftIndicator, &OkButton, &CancelButton, &InsertButton})
        ScalePromptControl(control->GetHandle(), scale, TPromptHeight::Scaled);
    for (owl::TEdit* edit : {&MaskedEntry, &PlainEntry, &CodeField})
        ScalePromptControl(edit->GetHandle(), scale, TPromptHeight::ScaledBack);
}

void TPromptStringWithKeyboardDialog::EnCodeFieldFocus() { Target = CodeField.GetHandle(); }

void TPromptStringWithKeyboardDialog::EnEntryFocus() { Target = VisibleEntry().GetHandle(); }

// The field is read as an unsigned number; an empty field, one that is no
// number and a code above 255 only beep.
void TPromptStringWithKeyboardDialog::CmInsertCode()
{
    BOOL read = FALSE;
    const UINT code = GetDlgItemInt(Handle, IDE_KEYBOARD_CODE, &read, FALSE);
    constexpr UINT HighestCode = 255;
    if (read == FALSE || code > HighestCode) {
        SimpleBeep();
        return;
    }
    const HWND entry = VisibleEntry().GetHandle();
    SetFocus(entry);
    ::SendMessageA(entry, WM_CHAR, WPARAM(code), 1);
}

// Only the character keys change case: a one-character text typed into an
// edit stays as it was typed.
void TPromptStringWithKeyboardDialog::CmShift()
{
    const bool upper = !ShiftIndicator.IsChecked();
    ShiftIndicator.SetCheck(upper ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& key : Keys) {
        char caption[3] = {};
        if (GetWindowTextA(key->GetHandle(), caption, sizeof caption) != 1)
            continue;
        if (upper)
            CharUpperBuffA(caption, 1);
        else
            CharLowerBuffA(caption, 1);
        SetWindowTextA(key->GetHandle(), caption);
    }
    if (Target != nullptr)
        SetFocus(Target);
}

// Keys post to the entries, so the characters arrive once the command is
// done, and send to the code field, which takes digits only. A key with no
// edit to type into does nothing.
void TPromptStringWithKeyboardDialog::CmKeyboardKey()
{
    const MSG event = owl::GetCurrentEventMessage(*this);
    const auto id = static_cast<int>(event.wParam);
    if (Target == nullptr)
        return;
    if (id == IDB_KEY_BACKSPACE) {
        SetFocus(Target);
        PostMessageA(Target, WM_CHAR, VK_BACK, 1);
        return;
    }
    if (ListsId(EditKeyIds, id)) {
        SetFocus(Target);
        PostMessageA(Target, WM_KEYDOWN, WPARAM(id - StringKeyCodeOffset), 1);
        PostMessageA(Target, WM_KEYUP, WPARAM(id - StringKeyCodeOffset), LPARAM(0xC0000001));
        return;
    }
    HWND key = reinterpret_cast<HWND>(event.lParam);
    if (key == nullptr)
        key = GetDlgItem(id);
    char caption[2] = {};
    GetWindowTextA(key, caption, sizeof caption);
    const auto character = static_cast<unsigned char>(caption[0]);
    if (Target == CodeField.GetHandle()) {
        SetFocus(Target);
        if (std::isdigit(character))
            ::SendMessageA(Target, WM_CHAR, character, 1);
        return;
    }
    SetFocus(Target);
    PostMessageA(Target, WM_CHAR, character, 1);
}
