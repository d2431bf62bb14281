// The value prompts, plain and with a keypad: the entry checked against the
// attribute's limits (balloons in the plain prompt, beeps with the keypad),
// the hexadecimal entry, the offered entry, unloaded contents, the keypad's
// keys and the layout over the screen.

#include "dialogs/common/PromptValueDialog.h"

#include "PromptTestWindow.h"
#include "dynattr/DynAttrSendData.h"
#include "resources/dialogs/common/PromptsIds.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testing_support::Press;
using testing_support::TextOf;

namespace {

class PromptValue : public PromptTest {
  protected:
    PromptValue()
    {
        Attribute.minText.Set("0");
        Attribute.maxText.Set("100");
        Attribute.message.Set(L"Set point \u00B0C");
    }

    // The prompt of the kind, made and set up, not yet run.
    std::unique_ptr<TSendValuePrompt> Open(bool keypad, TMMIDrawWindow* window = nullptr)
    {
        if (window == nullptr)
            window = Window.get();
        std::unique_ptr<TSendValuePrompt> prompt;
        if (keypad)
            prompt = std::make_unique<TPromptValueWithKeypadDialog>(window, &Attribute);
        else
            prompt = std::make_unique<TPromptValueDialog>(window, &Attribute);
        EXPECT_TRUE(prompt->Create());
        return prompt;
    }

    std::string LastBalloon() const
    {
        return Balloons.Calls().empty() ? ""
                                        : testing_support::Narrow(Balloons.Calls().back().Text);
    }

    TDynAttrSendData Attribute;
};

// One entry typed and OK pressed, in both prompts: what the prompt says,
// whether it beeps, whether it closes, and what the field and the
// attribute hold then.
TEST_F(PromptValue, ChecksTheEntryAgainstTheLimits)
{
    constexpr const char* Required = "Numeric value required";
    constexpr const char* Expected = "Numeric value expected";
    constexpr const char* Unable = "Unable to validate entry";
    constexpr const char* Below = "Entered value is less than minimum";
    constexpr const char* Above = "Entered value is greater than maximum";
    struct Case {
        const char* Entry;
        bool Keypad;
        const char* Minimum;
        const char* Maximum;
        bool Closes;
        const char* Balloon; // empty: none
        int Beeps;
        const char* Field; // the field's text after OK
        float Value;       // the attribute's value after an accepted entry
    };
    const Case cases[] = {
        {"", false, "0", "100", false, Required, 0, "", 0},
        {"", true, "0", "100", false, Required, 0, "", 0},
        {"abc", false, "0", "100", false, Expected, 0, "abc", 0},
        {"+5", false, "0", "100", false, Expected, 0, "+5", 0},
        {"1e5", true, "0", "100", false, Expected, 0, "1e5", 0},
        {"-.5", false, "-1", "100", true, "", 0, "-.5", -0.5F},
        {"-.5", true, "-1", "100", true, "", 0, "-.5", -0.5F},
        {"100", false, "0", "100", true, "", 0, "100", 100},
        {"0", true, "0", "100", true, "", 0, "0", 0},
        {"100.5", false, "0", "100", false, Above, 1, "100.5", 0},
        {"-1", false, "0", "100", false, Below, 1, "-1", 0},
        {"100.5", true, "0", "100", false, "", 1, "100.5", 0},
        {"-1", true, "0", "100", false, "", 1, "-1", 0},
        {"0x10", false, "0", "100", true, "", 0, "16", 16},
        {"0X1f", false, "0", "100", true, "", 0, "31", 31},
        {"0xFFFFFFFF", false, "-5", "5", true, "", 0, "-1", -1},
        {"0x10", true, "0", "100", false, Expected, 0, "0x10", 0},
        {"10x5", false, "0", "100", false, Expected, 0, "10x5", 0},
        {"0x1G", false, "0", "100", false, Expected, 0, "0x1G", 0},
        {"0x100000000", false, "0", "100", false, Expected, 0, "0x100000000", 0},
        {"5", false, "0", "top", false, Unable, 1, "5", 0},
        {"5", false, "", "100", false, Unable, 1, "5", 0},
        {"5", true, "low", "100", false, "", 1, "5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Keypad ? "keypad " : "plain ") + "\"" + c.Entry + "\" in "
                     + c.Minimum + ".." + c.Maximum);
        Attribute.minText.Set(c.Minimum);
        Attribute.maxText.Set(c.Maximum);
        Attribute.fixedText.Set("");
        Attribute.fixedValue = 0;
        Balloons.Clear();
        Beeps = 0;
        const auto prompt = Open(c.Keypad);
        const HWND field = prompt->GetDlgItem(IDE_PROMPT_VALUE);
        SetWindowTextA(field, c.Entry);
        Press(*prompt, IDOK);
        EXPECT_EQ(prompt->IsWindow(), !c.Closes);
        EXPECT_EQ(LastBalloon(), c.Balloon);
        EXPECT_EQ(Beeps, c.Beeps);
        EXPECT_STREQ(Attribute.fixedText.GetText(), c.Field);
        if (c.Closes) {
            EXPECT_EQ(prompt->GetReturnValue(), IDOK);
            EXPECT_FLOAT_EQ(Attribute.fixedValue, c.Value);
            continue;
        }
        EXPECT_EQ(TextOf(field), c.Field);
        EXPECT_EQ(GetFocus(), field);
        if (c.Entry[0] != '\0') {
            DWORD start = 1;
            DWORD end = 0;
            SendMessageA(field, EM_GETSEL, WPARAM(&start), LPARAM(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, DWORD(std::string(c.Field).size()));
        }
        prompt->Destroy();
    }
}

// The set-up: the message, each limit after its label's text, and the last
// entry offered unless the project clears the prompts' input.
TEST_F(PromptValue, ShowsMessageLimitsAndTheOfferedEntry)
{
    Attribute.fixedText.Set("42");
    for (const bool keypad : {false, true}) {
        for (const bool clear : {false, true}) {
            SCOPED_TRACE(std::string(keypad ? "keypad" : "plain") + (clear ? ", cleared" : ""));
            ClearPromptInput(clear);
            const auto prompt = Open(keypad);
            EXPECT_EQ(TextOf(prompt->GetDlgItem(IDE_PROMPT_VALUE)), clear ? "" : "42");
            EXPECT_EQ(TextOf(prompt->GetDlgItem(IDT_PROMPT_MINIMUM)), "Minimum: 0");
            EXPECT_EQ(TextOf(prompt->GetDlgItem(IDT_PROMPT_MAXIMUM)), "Maximum: 100");
            EXPECT_EQ(testing_support::WideTextOf(prompt->GetDlgItem(IDE_PROMPT_MESSAGE)),
                      L"Set point \u00B0C");
            EXPECT_EQ(prompt->GetHelpContextId(-1), 0);
            prompt->Destroy();
        }
    }
}

// Contents unloaded while the prompt was open: OK closes at once and
// leaves the attribute as it was, whatever was typed.
TEST_F(PromptValue, UnloadedContentsCloseAtOnceWithoutWriting)
{
    Attribute.fixedText.Set("7");
    Attribute.fixedValue = 7;
    for (const bool keypad : {false, true}) {
        SCOPED_TRACE(keypad ? "keypad" : "plain");
        const auto prompt = Open(keypad, UnloadedWindow.get());
        SetWindowTextA(prompt->GetDlgItem(IDE_PROMPT_VALUE), "abc");
        Press(*prompt, IDOK);
        EXPECT_FALSE(prompt->IsWindow());
        EXPECT_EQ(prompt->GetReturnValue(), IDOK);
        EXPECT_STREQ(Attribute.fixedText.GetText(), "7");
        EXPECT_FLOAT_EQ(Attribute.fixedValue, 7);
        EXPECT_TRUE(Balloons.Calls().empty());
    }
}

// Each key types into the entry at the caret as the keyboard would; the
// arrows stop at either end and Delete at the end deletes nothing.
TEST_F(PromptValue, KeypadKeysTypeIntoTheEntry)
{
    const auto prompt = Open(true);
    const HWND field = prompt->GetDlgItem(IDE_PROMPT_VALUE);
    SetWindowTextA(field, "");
    struct Step {
        int Key;
        const char* Text;
        int Caret;
    };
    const Step steps[] = {
        {IDB_KEYPAD_MINUS, "-", 1},  {IDB_KEYPAD_1, "-1", 2},
        {IDB_KEYPAD_2, "-12", 3},    {IDB_KEYPAD_POINT, "-12.", 4},
        {IDB_KEYPAD_9, "-12.9", 5},  {IDB_KEYPAD_BACKSPACE, "-12.", 4},
        {IDB_KEY_DELETE, "-12.", 4}, {IDB_KEY_LEFT, "-12.", 3},
        {IDB_KEY_LEFT, "-12.", 2},   {IDB_KEY_DELETE, "-1.", 2},
        {IDB_KEYPAD_0, "-10.", 3},   {IDB_KEY_RIGHT, "-10.", 4},
        {IDB_KEY_RIGHT, "-10.", 4},  {IDB_KEYPAD_5, "-10.5", 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Key);
        Press(*prompt, step.Key);
        DWORD start = 0;
        SendMessageA(field, EM_GETSEL, WPARAM(&start), 0);
        EXPECT_EQ(TextOf(field), step.Text);
        EXPECT_EQ(int(start), step.Caret);
        EXPECT_EQ(GetFocus(), field);
    }
    // Left at the start stays there.
    SendMessageA(field, EM_SETSEL, 0, 0);
    Press(*prompt, IDB_KEY_LEFT);
    DWORD start = 9;
    SendMessageA(field, EM_GETSEL, WPARAM(&start), 0);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(TextOf(field), "-10.5");
    prompt->Destroy();
}

// The template as the dialog manager makes it, before any scaling: the
// dialog's size, each control's place in it and the font's whole pixels per
// dialog unit.
struct UnscaledPrompt {
    SIZE Size;
    RECT Field;
    RECT Key;
    RECT Message;
    int PixelsX;
    int PixelsY;
};

INT_PTR CALLBACK UnscaledPromptProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

RECT PlaceInParent(HWND control)
{
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

UnscaledPrompt MeasureUnscaledKeypad()
{
    const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), IDD_PROMPT_VALUE_KEYPAD,
                                           nullptr, &UnscaledPromptProc, 0);
    EXPECT_NE(dialog, nullptr);
    UnscaledPrompt measured = {};
    RECT place = {};
    GetWindowRect(dialog, &place);
    measured.Size = {place.right - place.left, place.bottom - place.top};
    measured.Field = PlaceInParent(GetDlgItem(dialog, IDE_PROMPT_VALUE));
    measured.Key = PlaceInParent(GetDlgItem(dialog, IDB_KEYPAD_5));
    GetClientRect(GetDlgItem(dialog, IDE_PROMPT_MESSAGE), &measured.Message);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    RECT units = {0, 0, width, height};
    MapDialogRect(dialog, &units);
    measured.PixelsX = units.right / width;
    measured.PixelsY = units.bottom / height;
    DestroyWindow(dialog);
    return measured;
}

// The keypad prompt takes 60 % of the screen's width and 90 % of its height
// where its font maps two pixels to a dialog unit, centred; its controls
// scale with it, the entry keeping its height, and the message moves to the
// corner.
TEST_F(PromptValue, KeypadPromptScalesToTheScreen)
{
    const UnscaledPrompt unscaled = MeasureUnscaledKeypad();
    ASSERT_GT(unscaled.PixelsX, 0);
    ASSERT_GT(unscaled.PixelsY, 0);
    const float screenWidth = float(GetSystemMetrics(SM_CXSCREEN));
    const float screenHeight = float(GetSystemMetrics(SM_CYSCREEN));
    const float sx = 0.6F * 2 * screenWidth / float(unscaled.Size.cx * unscaled.PixelsX);
    const float sy = 0.9F * 2 * screenHeight / float(unscaled.Size.cy * unscaled.PixelsY);

    const auto prompt = Open(true);
    RECT place = {};
    GetWindowRect(*prompt, &place);
    const float width = float(unscaled.Size.cx) * sx;
    const float height = float(unscaled.Size.cy) * sy;
    EXPECT_EQ(place.left, int((screenWidth - width) / 2));
    EXPECT_EQ(place.top, int((screenHeight - height) / 2));
    EXPECT_EQ(place.right - place.left, int(width));
    EXPECT_EQ(place.bottom - place.top, int(height));

    const auto scaled = [](const RECT& r, float x, float y, bool keepHeight) {
        return RECT{int(float(r.left) * x), int(float(r.top) * y),
                    int(float(r.left) * x) + int(float(r.right - r.left) * x),
                    int(float(r.top) * y)
                        + (keepHeight ? r.bottom - r.top : int(float(r.bottom - r.top) * y))};
    };
    const RECT key = scaled(unscaled.Key, sx, sy, false);
    const RECT field = scaled(unscaled.Field, sx, sy, true);
    const RECT keyNow = PlaceInParent(prompt->GetDlgItem(IDB_KEYPAD_5));
    const RECT fieldNow = PlaceInParent(prompt->GetDlgItem(IDE_PROMPT_VALUE));
    EXPECT_TRUE(EqualRect(&key, &keyNow));
    EXPECT_TRUE(EqualRect(&field, &fieldNow));
    const RECT message = {0, 0, int(float(unscaled.Message.right) * sx),
                          int(float(unscaled.Message.bottom) * sy)};
    const RECT messageNow = PlaceInParent(prompt->GetDlgItem(IDE_PROMPT_MESSAGE));
    EXPECT_EQ(messageNow.left, 0);
    EXPECT_EQ(messageNow.top, 0);
    EXPECT_EQ(messageNow.right - messageNow.left, message.right);
    EXPECT_EQ(messageNow.bottom - messageNow.top, message.bottom);
    prompt->Destroy();
}

} // namespace
