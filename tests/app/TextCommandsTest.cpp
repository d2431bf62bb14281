// The main frame's text commands on the active draw window's one selected
// graphic, their prompts answered for real: a label's text edit is one
// undo step and none without a change, an emptied label taken out comes
// back with one Undo, a URL control's address is no undo step, a button's
// caption is, command 821 acts only on a single label and takes back no
// step it did not make, and the font and height commands reach buttons and
// combo boxes. The in-place entry gives the frame its accelerators back.

#include "FrameTesting.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/URLControl.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "graphics/label/MMILabel.h"
#include "owl/ChooseFontDialog.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/foundation/DialogIds.h"
#include "resources/owl/OwlRes.h"
#include "resources/ui/LabelInputIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Press;
using testing_support::WhenShown;
using testing_support::WideTextOf;

const wchar_t* const EmptyLabelQuestion =
    L"Editing has resulted in a Text object\nwhich has no text string specified.\n\n"
    L"Do you want to delete the Text object?\n\nPress Yes to delete Text object.\n"
    L"Press No  to re-edit text string.\nPress Cancel to abort editing.";

// The text of the label at the place in the window's contents; "-" for
// another graphic and "none" past the end.
std::wstring LabelTextAt(TConDrawWindow& window, int place)
{
    if (place >= window.GetContents()->GetCount())
        return L"none";
    const auto* label = dynamic_cast<const TMMILabel*>(window.GetContents()->At(place));
    if (label == nullptr)
        return L"-";
    return label->GetWideText() != nullptr ? label->GetWideText() : L"";
}

class TextCommandsTest : public FrameTest {
  protected:
    // A project with one active window holding a rectangle (place 0) and
    // the label "Tank" (place 1), which is selected.
    TConDrawWindow& Open()
    {
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        window.GetContents()->Add(new TRectangle(100, 100, 140, 120, 1));
        window.GetContents()->Add(new TMMILabel(20, 30, L"Tank", 0));
        SelectAt(window, {1});
        return window;
    }
    // One step that is not the text commands': the rectangle deleted.
    void DeleteRectangle(TConDrawWindow& window)
    {
        SelectAt(window, {0});
        Send(CM_DELETE);
    }
    // Sends the command while the prompt with the caption is answered: the
    // text entered and OK, or Cancel for null. The prompt's starting text.
    std::wstring SendAnswering(UINT command, const char* caption, int editId, const wchar_t* text)
    {
        std::wstring shown;
        WhenShown prompt(
            caption,
            [&shown, editId, text](HWND box) {
                const HWND edit = GetDlgItem(box, editId);
                shown = WideTextOf(edit);
                if (text == nullptr) {
                    Press(box, IDCANCEL);
                    return;
                }
                SetWindowTextW(edit, text);
                Press(box, IDOK);
            },
            [editId](HWND box) { return GetDlgItem(box, editId) != nullptr; });
        Send(command);
        EXPECT_TRUE(prompt.Done()) << caption << " was not shown";
        return shown;
    }
    std::wstring EditLabel(UINT command, const wchar_t* text)
    {
        return SendAnswering(command, "Edit Text", IDE_MMI_INPUT_TEXT, text);
    }
};

} // namespace

// A change is one "Edit Text" step whose Undo gives the old text back; the
// same text again, or Cancel, leaves no step.
TEST_F(TextCommandsTest, EditTextOnALabelIsOneStepAndNoneWithoutAChange)
{
    TConDrawWindow& window = Open();
    struct Case {
        const char* Name;
        const wchar_t* Answer;
        std::size_t Steps;
        const wchar_t* Text;
    };
    const Case cases[] = {
        {"changed", L"Pump", 1, L"Pump"},
        {"unchanged", L"Tank", 0, L"Tank"},
        {"cancelled", nullptr, 0, L"Tank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Frame->ClearUndoHistory();
        SelectAt(window, {1});
        EXPECT_EQ(EditLabel(CM_EDIT_TEXT, c.Answer), L"Tank");
        EXPECT_EQ(UndoSteps(*Frame), c.Steps);
        EXPECT_EQ(LabelTextAt(window, 1), c.Text);
        if (c.Steps == 1) {
            EXPECT_STREQ(Frame->GetUndoManager()->GetUndoList().back()->GetName(), "Edit Text");
            Send(CM_UNDO);
            EXPECT_EQ(LabelTextAt(window, 1), L"Tank");
        }
    }
}

// An emptied text asks what to do: Cancel leaves the label and no step;
// Yes takes the label out as one step that one Undo takes back, with the
// old text.
TEST_F(TextCommandsTest, EmptiedLabelAnsweredYesComesBackWithOneUndo)
{
    TConDrawWindow& window = Open();
    struct Case {
        int Answer;
        std::size_t Steps;
        const wchar_t* Text;
    };
    for (const Case& c : {Case{IDCANCEL, 0, L"Tank"}, Case{IDYES, 1, L"none"}}) {
        SCOPED_TRACE(c.Answer);
        Frame->ClearUndoHistory();
        SelectAt(window, {1});
        MessageBoxRecorder boxes({c.Answer});
        EditLabel(CM_EDIT_TEXT, L"");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, EmptyLabelQuestion);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Edit Text");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT{MB_YESNOCANCEL});
        EXPECT_EQ(boxes.Calls()[0].Owner, Frame->GetHandle());
        EXPECT_EQ(UndoSteps(*Frame), c.Steps);
        EXPECT_EQ(LabelTextAt(window, 1), c.Text);
    }
    ASSERT_EQ(UndoSteps(*Frame), 1u);
    EXPECT_STREQ(Frame->GetUndoManager()->GetUndoList().back()->GetName(), "Delete Text Object");
    Send(CM_UNDO);
    EXPECT_EQ(LabelTextAt(window, 1), L"Tank");
}

// The address changes and nothing else: no step is made, so Undo takes
// back the step before and leaves the address.
TEST_F(TextCommandsTest, EditTextOnAURLControlChangesOnlyTheAddress)
{
    TConDrawWindow& window = Open();
    DeleteRectangle(window);
    auto* control = new TURLControl(&window, 10, 10, 90, 40, 1);
    window.GetContents()->Add(control);
    SelectAt(window, {1});
    window.ClearModified();

    EXPECT_EQ(SendAnswering(CM_EDIT_TEXT, "URL Control", IDE_OWL_INPUT_TEXT,
                            L"http://daskel.example/plant"),
              L"http://");
    EXPECT_STREQ(control->GetURL(), "http://daskel.example/plant");
    EXPECT_NE(window.IsModified(), 0);
    EXPECT_EQ(UndoSteps(*Frame), 1u);
    Send(CM_UNDO);
    EXPECT_EQ(window.GetContents()->GetCount(), 3) << "the rectangle is back";
    EXPECT_STREQ(control->GetURL(), "http://daskel.example/plant");

    SelectAt(window, {2});
    EXPECT_EQ(SendAnswering(CM_EDIT_TEXT, "URL Control", IDE_OWL_INPUT_TEXT, nullptr),
              L"http://daskel.example/plant");
    EXPECT_STREQ(control->GetURL(), "http://daskel.example/plant");
}

// The prompt starts from the control's caption; OK sets caption and
// control as one "Edit Button Text" step; Cancel keeps the step, whose Undo
// changes nothing.
TEST_F(TextCommandsTest, EditTextOnAButtonEditsItsCaption)
{
    TConDrawWindow& window = Open();
    auto* button = new TButtonGraphic(&window, 30, 40, 110, 70, 1);
    window.GetContents()->Add(button);
    button->SetText(L"Stop");
    ASSERT_NE(button->CreateButtonWindow(), nullptr);
    struct Case {
        const wchar_t* Answer;
        const wchar_t* Caption;
    };
    for (const Case& c : {Case{L"Start", L"Start"}, Case{nullptr, L"Stop"}}) {
        SCOPED_TRACE(c.Caption);
        Frame->ClearUndoHistory();
        auto* current = dynamic_cast<TButtonGraphic*>(window.GetContents()->At(2));
        ASSERT_NE(current, nullptr);
        SelectAt(window, {2});
        EXPECT_EQ(SendAnswering(CM_EDIT_TEXT, "Set Button Text", IDE_MMI_INPUT_TEXT, c.Answer),
                  L"Stop");
        EXPECT_STREQ(current->GetText(), c.Caption);
        EXPECT_EQ(WideTextOf(current->GetControlHandle()), c.Caption);
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        EXPECT_STREQ(Frame->GetUndoManager()->GetUndoList().back()->GetName(), "Edit Button Text");
        Send(CM_UNDO);
        auto* restored = dynamic_cast<TButtonGraphic*>(window.GetContents()->At(2));
        ASSERT_NE(restored, nullptr);
        EXPECT_STREQ(restored->GetText(), L"Stop");
    }
}

// Command 821 sets a new text without a step; a cancelled or emptied edit
// takes the label out as one "Delete Text Object" step, and the step made
// before stays in the history.
TEST_F(TextCommandsTest, NewTextCommandTakesBackNoStepItDidNotMake)
{
    struct Case {
        const char* Name;
        const wchar_t* Answer;
        const wchar_t* Text;
    };
    const Case cases[] = {
        {"new text", L"Pump", L"Pump"},
        {"emptied", L"", L"none"},
        {"cancelled", nullptr, L"none"},
    };
    TConDrawWindow& window = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        while (window.GetContents()->GetCount() > 0)
            window.GetContents()->DeleteAt(0);
        window.GetContents()->Add(new TRectangle(100, 100, 140, 120, 1));
        window.GetContents()->Add(new TMMILabel(20, 30, L"Tank", 0));
        Frame->ClearUndoHistory();
        DeleteRectangle(window);
        SelectAt(window, {0});
        EXPECT_EQ(EditLabel(CM_EDIT_NEW_TEXT, c.Answer), L"Tank");
        EXPECT_EQ(LabelTextAt(window, 0), c.Text);
        const bool removed = std::wstring(c.Text) == L"none";
        ASSERT_EQ(UndoSteps(*Frame), removed ? 2u : 1u);
        EXPECT_STREQ(Frame->GetUndoManager()->GetUndoList().back()->GetName(),
                  removed ? "Delete Text Object" : "Delete");
        if (removed) {
            Send(CM_UNDO);
            EXPECT_EQ(LabelTextAt(window, 0), L"Tank");
            EXPECT_EQ(UndoSteps(*Frame), 1u);
        }
        EXPECT_NE(Frame->AreFrameKeysEnabled(), 0);
    }
}

// Without exactly one graphic of their kind selected, the commands ask
// nothing and change nothing.
TEST_F(TextCommandsTest, CommandsLeaveOtherSelectionsAlone)
{
    TConDrawWindow& window = Open();
    window.GetContents()->Add(new TMMILabel(60, 30, L"Pump", 0));
    std::vector<std::unique_ptr<WhenShown>> prompts;
    for (const char* caption : {"Edit Text", "URL Control", "Set Button Text",
                                "Set Runtime Item Height Multiplier"})
        prompts.push_back(std::make_unique<WhenShown>(
            caption, [](HWND box) { Press(box, IDCANCEL); }));
    struct Case {
        const char* Name;
        std::initializer_list<int> Places;
    };
    for (const Case& c : {Case{"a rectangle", {0}}, Case{"two labels", {1, 2}}, Case{"nothing", {}}}) {
        for (const UINT command :
             {CM_EDIT_TEXT, CM_EDIT_NEW_TEXT, CM_CHANGE_FONT, CM_MULTIPLY_RUNTIME_HEIGHT}) {
            SCOPED_TRACE(testing::Message() << c.Name << " " << command);
            window.ClearModified();
            SelectAt(window, c.Places);
            Send(command);
            EXPECT_EQ(window.IsModified(), 0);
            EXPECT_EQ(window.GetContents()->GetCount(), 3);
            EXPECT_EQ(UndoSteps(*Frame), 0u);
        }
    }
    EXPECT_EQ(LabelTextAt(window, 1), L"Tank");
    for (const auto& prompt : prompts)
        EXPECT_FALSE(prompt->Done());
}

// Change Font reaches a button's and a combo box's font dialog, Multiply
// Runtime Height the combo box's height prompt; each marks the window
// modified and makes no step.
TEST_F(TextCommandsTest, FontAndHeightCommandsReachButtonsAndComboBoxes)
{
    TConDrawWindow& window = Open();
    auto* button = new TButtonGraphic(&window, 30, 40, 110, 70, 1);
    auto* combo = new TDACombo(&window, 10, 80, 110, 104, 1);
    window.GetContents()->Add(button);
    window.GetContents()->Add(combo);
    ASSERT_NE(button->CreateButtonWindow(), nullptr);
    ASSERT_NE(combo->CreateControl(), nullptr);
    CommonDialogRecorder<owl::TChooseFontDialog> fonts([](owl::TChooseFontData& data) {
        std::strcpy(data.LogFont.lfFaceName, "Arial");
        data.LogFont.lfHeight = -15;
        return IDOK;
    });
    for (const int place : {2, 3}) {
        SCOPED_TRACE(place);
        window.ClearModified();
        SelectAt(window, {place});
        Send(CM_CHANGE_FONT);
        EXPECT_NE(window.IsModified(), 0);
    }
    EXPECT_EQ(fonts.Calls().size(), 2u);
    ASSERT_NE(button->GetFont(), nullptr);
    ASSERT_NE(combo->GetFont(), nullptr);

    window.ClearModified();
    SendAnswering(CM_MULTIPLY_RUNTIME_HEIGHT, "Set Runtime Item Height Multiplier",
                  IDE_OWL_INPUT_TEXT, L"3");
    EXPECT_EQ(combo->GetHeightMultiplier(), 3);
    EXPECT_NE(window.IsModified(), 0);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// While the Text tool's box is open the frame translates no accelerators;
// after a Cancel it does again.
TEST_F(TextCommandsTest, AcceleratorsWorkAgainAfterACancelledEntry)
{
    TConDrawWindow& window = Open();
    window.SetTool(CM_TOOL_TEXT);
    int keysWhileOpen = 1;
    WhenShown entry(
        "label input box",
        [] {
            return testing_support::FindThreadWindowWithControl(GetCurrentThreadId(),
                                                                IDE_LABEL_INPUT_TEXT);
        },
        [&](HWND box) {
            keysWhileOpen = Frame->AreFrameKeysEnabled();
            Press(box, IDCANCEL);
        });
    TMMIPoint at(50, 60);
    window.OnMouseDown(&at, 0);
    EXPECT_TRUE(entry.Done());
    EXPECT_EQ(keysWhileOpen, 0);
    EXPECT_NE(Frame->AreFrameKeysEnabled(), 0);
    EXPECT_EQ(window.GetContents()->GetCount(), 2);
}
