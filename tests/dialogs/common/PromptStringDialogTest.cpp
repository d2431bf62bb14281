// The string prompts, plain and with a keyboard: the masked or plain entry,
// the password mode, the keyboard's keys with Shift, the code field and
// Insert, the entry limit, the last entry kept with the graphic and offered
// again, and that the graphic's value owns what it keeps.

#include "dialogs/common/PromptStringDialog.h"

#include "PromptTestWindow.h"
#include "dynattr/DynAttrSendString.h"
#include "graphics/model/Graphic.h"
#include "resources/dialogs/common/PromptsIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>
#include <string>

using testing_support::IsShown;
using testing_support::Press;
using testing_support::Pump;
using testing_support::TextOf;

namespace {

class PromptString : public PromptTest {
  protected:
    PromptString() { Attribute.message.Set(L"Batch name"); }

    std::unique_ptr<TPromptStringWithKeyboardDialog> OpenKeyboard(TDynAttrSendString* attribute,
                                                                  int includeInsert = 1)
    {
        auto prompt = std::make_unique<TPromptStringWithKeyboardDialog>(Window.get(), attribute,
                                                                        includeInsert);
        EXPECT_TRUE(prompt->Create());
        return prompt;
    }

    TDynAttrSendString Attribute;
    TGraphic Graphic{0, 0, 10, 10};
};

// Bytes in use on the C runtime's heap.
std::size_t PromptHeapInUse()
{
    std::size_t used = 0;
    _HEAPINFO entry = {};
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used;
}

// Hide Characters shows the masked entry and hides the plain one (and the
// reverse); OK stores the visible entry's text in the attribute, and the
// plain prompt also in the graphic's value 4.
TEST_F(PromptString, StoresTheVisibleEntry)
{
    for (const bool keyboard : {false, true}) {
        for (const int hide : {0, 1}) {
            SCOPED_TRACE(std::string(keyboard ? "keyboard" : "plain") + (hide ? ", hidden" : ""));
            Attribute.hideCharacters = hide;
            Attribute.fixedString.Set("");
            std::unique_ptr<TSendStringPrompt> prompt;
            if (keyboard)
                prompt = OpenKeyboard(&Attribute);
            else
                prompt = std::make_unique<TPromptStringDialog>(Window.get(), &Attribute, &Graphic);
            ASSERT_TRUE(prompt->Create());
            const HWND masked = prompt->GetDlgItem(IDE_PROMPT_STRING_MASKED);
            const HWND plain = prompt->GetDlgItem(IDE_PROMPT_STRING_PLAIN);
            EXPECT_EQ(IsShown(masked), hide != 0);
            EXPECT_EQ(IsShown(plain), hide == 0);
            EXPECT_EQ(testing_support::WideTextOf(prompt->GetDlgItem(IDE_PROMPT_STRING_MESSAGE)),
                      L"Batch name");
            SetWindowTextA(masked, "typed hidden");
            SetWindowTextA(plain, "typed shown");
            Press(*prompt, IDOK);
            EXPECT_FALSE(prompt->IsWindow());
            const char* stored = hide ? "typed hidden" : "typed shown";
            EXPECT_STREQ(Attribute.fixedString.GetText(), stored);
            if (!keyboard) {
                const TVantikString* kept = Graphic.GetRuntimeValue(4).GetString();
                ASSERT_NE(kept, nullptr);
                EXPECT_STREQ(kept->GetText(), stored);
            }
        }
    }
}

// The plain prompt offers the graphic's last entry, even after the
// attribute's text changed elsewhere; the keyboard prompt the attribute's
// text; neither when the project clears the prompts' input. An empty entry
// is accepted.
TEST_F(PromptString, OffersTheLastEntry)
{
    {
        TPromptStringDialog first(Window.get(), &Attribute, &Graphic);
        ASSERT_TRUE(first.Create());
        EXPECT_EQ(TextOf(first.GetDlgItem(IDE_PROMPT_STRING_PLAIN)), "");
        SetWindowTextA(first.GetDlgItem(IDE_PROMPT_STRING_PLAIN), "Lot 7");
        Press(first, IDOK);
    }
    Attribute.fixedString.Set("changed elsewhere");
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "offered");
        ClearPromptInput(clear);
        TPromptStringDialog plain(Window.get(), &Attribute, &Graphic);
        ASSERT_TRUE(plain.Create());
        EXPECT_EQ(TextOf(plain.GetDlgItem(IDE_PROMPT_STRING_PLAIN)), clear ? "" : "Lot 7");
        EXPECT_EQ(TextOf(plain.GetDlgItem(IDE_PROMPT_STRING_MASKED)), clear ? "" : "Lot 7");
        plain.Destroy();
        const auto keyboard = OpenKeyboard(&Attribute);
        EXPECT_EQ(TextOf(keyboard->GetDlgItem(IDE_PROMPT_STRING_PLAIN)),
                  clear ? "" : "changed elsewhere");
        keyboard->Destroy();
    }
    ClearPromptInput(false);
    TPromptStringDialog emptied(Window.get(), &Attribute, &Graphic);
    ASSERT_TRUE(emptied.Create());
    SetWindowTextA(emptied.GetDlgItem(IDE_PROMPT_STRING_PLAIN), "");
    Press(emptied, IDOK);
    EXPECT_FALSE(emptied.IsWindow());
    EXPECT_STREQ(Attribute.fixedString.GetText(), "");
}

// Contents unloaded meanwhile: OK closes without writing anything.
TEST_F(PromptString, UnloadedContentsCloseWithoutWriting)
{
    Attribute.fixedString.Set("before");
    TPromptStringDialog plain(UnloadedWindow.get(), &Attribute, &Graphic);
    ASSERT_TRUE(plain.Create());
    SetWindowTextA(plain.GetDlgItem(IDE_PROMPT_STRING_PLAIN), "after");
    Press(plain, IDOK);
    EXPECT_FALSE(plain.IsWindow());
    EXPECT_STREQ(Attribute.fixedString.GetText(), "before");
    EXPECT_EQ(Graphic.GetRuntimeValue(4).GetString(), nullptr);

    TPromptStringWithKeyboardDialog keyboard(UnloadedWindow.get(), &Attribute, 1);
    ASSERT_TRUE(keyboard.Create());
    SetWindowTextA(keyboard.GetDlgItem(IDE_PROMPT_STRING_PLAIN), "after");
    Press(keyboard, IDOK);
    EXPECT_FALSE(keyboard.IsWindow());
    EXPECT_STREQ(Attribute.fixedString.GetText(), "before");
}

// Without an attribute the keyboard prompt asks for a password: the masked
// entry, no Insert group even when asked for, and the text in its result.
TEST_F(PromptString, PasswordModeReturnsItsText)
{
    const auto prompt = OpenKeyboard(nullptr, 1);
    EXPECT_EQ(TextOf(prompt->GetDlgItem(IDE_PROMPT_STRING_MESSAGE)), "Enter Password");
    EXPECT_TRUE(IsShown(prompt->GetDlgItem(IDE_PROMPT_STRING_MASKED)));
    for (const int id : {IDE_KEYBOARD_CODE, IDB_KEYBOARD_INSERT, IDG_KEYBOARD_INSERT})
        EXPECT_FALSE(IsShown(prompt->GetDlgItem(id))) << id;
    SetWindowTextA(prompt->GetDlgItem(IDE_PROMPT_STRING_MASKED), "s3cret");
    Press(*prompt, IDOK);
    EXPECT_FALSE(prompt->IsWindow());
    EXPECT_STREQ(prompt->GetResultText().GetText(), "s3cret");
}

// The keys type into the entry last focused: letters in the case Shift
// chose, digits alike in both; a text typed into the entry keeps its case.
// The edit keys move and delete as the keyboard's would.
TEST_F(PromptString, KeyboardTypesWithShift)
{
    const auto prompt = OpenKeyboard(&Attribute);
    const HWND entry = prompt->GetDlgItem(IDE_PROMPT_STRING_PLAIN);
    const HWND shift = prompt->GetDlgItem(IDX_KEYBOARD_SHIFT);
    SetFocus(entry);
    struct Step {
        int Key;
        const char* Text;
    };
    const Step steps[] = {
        {'a', "a"},
        {IDB_KEYBOARD_SHIFT, "a"},
        {'a', "aA"},
        {'1', "aA1"},
        {IDB_KEYBOARD_SHIFT, "aA1"},
        {'b', "aA1b"},
        {'1', "aA1b1"},
        {176, "aA1b1\xB0"},
        {IDB_KEY_BACKSPACE, "aA1b1"},
        {IDB_KEY_LEFT, "aA1b1"},
        {IDB_KEY_DELETE, "aA1b"},
        {' ', "aA1b "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Key);
        Press(*prompt, step.Key);
        Pump();
        EXPECT_EQ(TextOf(entry), step.Text);
    }
    EXPECT_EQ(SendMessageA(shift, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SetWindowTextA(entry, "a");
    Press(*prompt, IDB_KEYBOARD_SHIFT);
    EXPECT_EQ(SendMessageA(shift, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(prompt->GetDlgItem('a')), "A");
    EXPECT_EQ(TextOf(prompt->GetDlgItem('1')), "1");
    EXPECT_EQ(TextOf(entry), "a") << "the entry's own text keeps its case";
    EXPECT_EQ(GetFocus(), entry);
    Press(*prompt, IDB_KEYBOARD_SHIFT);
    EXPECT_EQ(TextOf(prompt->GetDlgItem('a')), "a");
    prompt->Destroy();
}

// The code field takes digits from the keys and nothing else; Insert types
// the character of the code into the entry, and beeps for a code that is
// not one.
TEST_F(PromptString, InsertTypesTheCodedCharacter)
{
    const auto prompt = OpenKeyboard(&Attribute);
    const HWND entry = prompt->GetDlgItem(IDE_PROMPT_STRING_PLAIN);
    const HWND code = prompt->GetDlgItem(IDE_KEYBOARD_CODE);
    SetFocus(code);
    for (const int key : {'a', '5', '0'})
        Press(*prompt, key);
    Pump();
    EXPECT_EQ(TextOf(code), "50");
    Press(*prompt, IDB_KEYBOARD_INSERT);
    EXPECT_EQ(TextOf(entry), "2");
    EXPECT_EQ(TextOf(code), "50");
    EXPECT_EQ(GetFocus(), entry);
    EXPECT_EQ(Beeps, 0);
    for (const char* refused : {"256", "-1", "", "x"}) {
        SCOPED_TRACE(refused);
        Beeps = 0;
        SetWindowTextA(code, refused);
        Press(*prompt, IDB_KEYBOARD_INSERT);
        EXPECT_EQ(Beeps, 1);
        EXPECT_EQ(TextOf(entry), "2");
    }
    prompt->Destroy();

    const auto without = OpenKeyboard(&Attribute, 0);
    for (const int id : {IDE_KEYBOARD_CODE, IDB_KEYBOARD_INSERT, IDG_KEYBOARD_INSERT})
        EXPECT_FALSE(IsShown(without->GetDlgItem(id))) << id;
    without->Destroy();
}

// Each entry holds 127 characters at most.
TEST_F(PromptString, EntriesTake127Characters)
{
    const auto prompt = OpenKeyboard(&Attribute);
    for (const int id : {IDE_PROMPT_STRING_MASKED, IDE_PROMPT_STRING_PLAIN}) {
        const std::string typed(130, 'k');
        SendDlgItemMessageA(*prompt, id, EM_REPLACESEL, FALSE, LPARAM(typed.c_str()));
        EXPECT_EQ(TextOf(prompt->GetDlgItem(id)), std::string(127, 'k')) << id;
    }
    Press(*prompt, IDOK);
    EXPECT_STREQ(Attribute.fixedString.GetText(), std::string(127, 'k').c_str());
}

// The graphic's value owns the copy each OK keeps and frees the one before:
// a thousand entries of 127 characters leave no more than one behind.
TEST_F(PromptString, KeepsNoEntryBeyondTheLast)
{
    TPromptStringDialog prompt(Window.get(), &Attribute, &Graphic);
    ASSERT_TRUE(prompt.Create());
    SetWindowTextA(prompt.GetDlgItem(IDE_PROMPT_STRING_PLAIN), std::string(127, 'z').c_str());
    owl::TWindow& window = prompt;
    ASSERT_TRUE(window.CanClose());
    const std::size_t before = PromptHeapInUse();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(window.CanClose());
    const std::size_t after = PromptHeapInUse();
    EXPECT_LT(after, before + 16 * 1024) << "1,000 entries would hold over 128 KB";
    prompt.Destroy();
}

} // namespace
