// The discrete prompt: its message and button captions, the choice made
// the attribute's action, and unloaded contents left alone.

#include "dialogs/common/PromptDiscreteDialog.h"

#include "PromptTestWindow.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "resources/dialogs/common/PromptsIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

using testing_support::Press;
using testing_support::WideTextOf;

namespace {

using PromptDiscrete = PromptTest;

// Blank texts keep the template's captions; others replace them.
TEST_F(PromptDiscrete, CaptionsTheButtonsWithTheAttributesTexts)
{
    struct Case {
        const wchar_t* SetText;
        const wchar_t* ClearText;
        const wchar_t* SetCaption;
        const wchar_t* ClearCaption;
    };
    const Case cases[] = {
        {L"", L"  ", L"Set", L"Clear"},
        {L"Start", L"Stop", L"Start", L"Stop"},
        {L"Open", L"", L"Open", L"Clear"},
    };
    for (const Case& c : cases) {
        TDynAttrSendDiscrete attribute;
        attribute.message.Set(L"Pump 1");
        attribute.setText.Set(c.SetText);
        attribute.clearText.Set(c.ClearText);
        TPromptDiscreteDialog prompt(Window.get(), &attribute);
        ASSERT_TRUE(prompt.Create());
        EXPECT_EQ(WideTextOf(prompt.GetDlgItem(IDE_PROMPT_MESSAGE)), L"Pump 1");
        EXPECT_EQ(WideTextOf(prompt.GetDlgItem(IDB_PROMPT_SET)), c.SetCaption);
        EXPECT_EQ(WideTextOf(prompt.GetDlgItem(IDB_PROMPT_CLEAR)), c.ClearCaption);
        EXPECT_EQ(prompt.GetHelpContextId(-1), 0);
        prompt.Destroy();
    }
}

// Either button closes with OK; the action becomes Set or Clear, whatever
// it was, unless the contents were unloaded meanwhile.
TEST_F(PromptDiscrete, TheButtonPressedBecomesTheAction)
{
    struct Case {
        int Button;
        bool Loaded;
        int Action;
    };
    const Case cases[] = {
        {IDB_PROMPT_CLEAR, true, TDynAttrSendDiscrete::Clear},
        {IDB_PROMPT_SET, true, TDynAttrSendDiscrete::Set},
        {IDB_PROMPT_CLEAR, false, TDynAttrSendDiscrete::Toggle},
        {IDB_PROMPT_SET, false, TDynAttrSendDiscrete::Toggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        TDynAttrSendDiscrete attribute;
        attribute.fixedAction = TDynAttrSendDiscrete::Toggle;
        TPromptDiscreteDialog prompt(c.Loaded ? Window.get() : UnloadedWindow.get(), &attribute);
        ASSERT_TRUE(prompt.Create());
        Press(prompt, c.Button);
        EXPECT_FALSE(prompt.IsWindow());
        EXPECT_EQ(prompt.GetReturnValue(), IDOK);
        EXPECT_EQ(attribute.fixedAction, c.Action);
    }
}

} // namespace
