// The Replace Tag dialog driven as the user drives it: the scope it opens
// on, the controls each search shows, the offset and exact-text options,
// the tag lists, what OK leaves in the request and what it refuses, and
// the Entire Project confirmation.

#include "dialogs/tags/ReplaceTagDialog.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/system/MainFrame.h"
#include "owl/FrameWindow.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"

#include "support/ActiveWindowFrame.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::Press;
using testing_support::TagTextEngines;
using testing_support::Type;

namespace {

// Engine ids, not list positions: AddObject files a tag under one of them, and the last test tells
// the engines apart by GetId().
constexpr int Line1 = 1;
constexpr int Line2 = 2;
// With the "Line1:" prefix this name makes a list entry of 56 characters, so reading the entry at
// a limit of 50 would lose the last six characters of the name.
const std::string LongTag(50, 'T');

// The plain fixture opens the dialog without a draw window, which leaves it on the Entire Project
// scope. Tests about chosen graphics call MakeMainFrame first, then SetChosen, then Open(true),
// because the dialog settles its scope when it opens.
class ReplaceTagDialogTest : public testing::Test {
  protected:
    // Line1 has three integer tags and a float, Line2 one integer. The float is there to be left
    // out when the replacements are filtered by type, and FLOW to be left out when they are
    // filtered by engine.
    ReplaceTagDialogTest()
    {
        Engines.AddEngine("Line1", Line1);
        Engines.AddEngine("Line2", Line2);
        // A braced list needs one element type: the literals decay to const char*, so LongTag has
        // to be passed through c_str() to match them.
        for (const auto& [engine, name, id, type] : {std::tuple{Line1, "TANK_LEVEL", 10, itInteger},
                                                     {Line1, "PUMP", 11, itInteger},
                                                     {Line1, "SPEED_SET", 12, itFloat},
                                                     {Line1, LongTag.c_str(), 13, itInteger},
                                                     {Line2, "FLOW", 20, itInteger}})
            Engines.AddObject(engine, name, id, type);
    }

    // The dialog, opened by the main frame when asked (else by no window).
    std::unique_ptr<TReplaceTagDialog> Open(bool byMainFrame)
    {
        // The parent window is what tells the dialog who opened it. A failed Create is only an
        // EXPECT, since ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        auto dialog = std::make_unique<TReplaceTagDialog>(byMainFrame ? &MainFrame : nullptr);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    // The main frame, registered, with an active draw window holding a
    // rectangle.
    void MakeMainFrame()
    {
        // An ASSERT here leaves this helper only, not the test that called it. The frame also has
        // to exist as a window before its handle is registered and before it becomes the draw
        // window's parent.
        ASSERT_TRUE(MainFrame.Create());
        SetMainFrameHandle(MainFrame.GetHandle());
        const auto properties = testing_support::WindowPropertiesFor(L"Screen", 1);
        Window = std::make_unique<TConDrawWindow>(&MainFrame, properties.get());
        ASSERT_TRUE(Window->Create());
        // Kept in a member so that SetChosen can put this same object into the selection as often
        // as a test asks.
        Rectangle = new TRectangle(5, 5, 25, 15, 1);
        Window->GetContents()->Add(Rectangle);
        // Frame is what the tests register as the editor frame, so this makes the new window the
        // active one, whose selection the dialog looks at.
        Frame.Active = Window.get();
    }
    // The rectangle chosen, or nothing.
    void SetChosen(bool chosen)
    {
        // Emptied first in both cases: a loop that chooses the rectangle again does not add it
        // twice, and false simply leaves the selection empty.
        Window->GetSelection()->ForgetAll();
        if (chosen)
            Window->GetSelection()->Add(Rectangle);
    }

    // The main frame handle is global and would outlive the test. It is cleared only while it is
    // still this fixture's, and the body runs before the members go, so MainFrame can still be
    // asked for its handle.
    ~ReplaceTagDialogTest() override
    {
        if (MainFrameHandle() == MainFrame.GetHandle())
            SetMainFrameHandle(nullptr);
    }

    static bool Checked(const TReplaceTagDialog& d, int id)
    {
        return IsDlgButtonChecked(d.GetHandle(), id) == BST_CHECKED;
    }
    static bool Enabled(const TReplaceTagDialog& d, int id)
    {
        return IsWindowEnabled(d.GetDlgItem(id)) != FALSE;
    }
    // Reads the control's own style bit. IsWindowVisible would also require the parents to be
    // visible, and so would report false for each control of a dialog that is not on screen.
    static bool Shown(const TReplaceTagDialog& d, int id)
    {
        return (GetWindowLongA(d.GetDlgItem(id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    // Replaces the whole text at once instead of typing it. The offset test uses it to empty a
    // field and relies on the dialog noticing that change.
    static void SetText(const TReplaceTagDialog& d, int id, const char* text)
    {
        SetWindowTextA(d.GetDlgItem(id), text);
    }
    // UDM_SETPOS takes the position as a signed 16-bit value in the low word, hence the cast:
    // -32767 travels as 0x8001. Positions beyond the range of a short cannot be set this way.
    static void SetOffset(const TReplaceTagDialog& d, int position)
    {
        SendMessageA(d.GetDlgItem(IDU_REPLACE_OFFSET), UDM_SETPOS, 0,
                     MAKELPARAM(static_cast<short>(position), 0));
    }

    // The order of the members matters, since they are destroyed in reverse: Registered refers to
    // Frame and must go before it, and Window must go before MainFrame, its parent.
    TagTextEngines Engines;
    testing_support::ActiveWindowFrame Frame;
    testing_support::ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame> Registered{Frame};
    owl::TFrameWindow MainFrame{nullptr, "Replace test frame"};
    std::unique_ptr<TConDrawWindow> Window;
    TGraphic* Rectangle = nullptr;
    // Collects the balloons by control, title and text. Tests that loop over cases clear it in
    // each pass, so that a count of one belongs to the current case.
    BalloonRecorder Balloons;
};

// The Chosen Graphics scope takes two conditions together, a selection and the main frame as the
// opener. Each of the other two rows lacks exactly one of them and falls back to Entire Project.
TEST_F(ReplaceTagDialogTest, OpensOnChosenGraphicsOnlyWhenTheMainFramesWindowHasASelection)
{
    const struct {
        const char* What;
        bool Selection;
        bool ByMainFrame;
        bool OnChosen;
    } cases[] = {
        {"selection, opened by the main frame", true, true, true},
        {"no selection", false, true, false},
        {"opened by another window", true, false, false},
    };
    // One window serves all the cases; only its selection and the dialog's parent change from pass
    // to pass.
    MakeMainFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        SetChosen(c.Selection);
        const auto dialog = Open(c.ByMainFrame);
        EXPECT_EQ(Checked(*dialog, IDR_REPLACE_CHOSEN), c.OnChosen);
        EXPECT_EQ(Checked(*dialog, IDR_REPLACE_PROJECT), !c.OnChosen);
        // The scope is stored as a number beside the radio buttons: 1 goes with the chosen
        // graphics button, 2 with the project button.
        EXPECT_EQ(dialog->SearchScope, c.OnChosen ? 1 : 2);
        // Table and bit index searches are open only for chosen graphics, so both buttons follow
        // the scope.
        for (const int id : {IDR_REPLACE_TABLE_INDEX, IDR_REPLACE_BIT_INDEX})
            EXPECT_EQ(Enabled(*dialog, id), c.OnChosen);
        EXPECT_TRUE(Checked(*dialog, IDR_REPLACE_ENGINE));
        // The engine lists, sorted, the first selected; nothing else shown.
        for (const int id : {IDC_REPLACE_FIND_ENGINE, IDC_REPLACE_WITH_ENGINE}) {
            // PLANT is not added by this fixture's constructor; it comes with TagTextEngines, and
            // sorts last.
            EXPECT_EQ(ComboEntries(dialog->GetDlgItem(id)),
                      (std::vector<std::string>{"Line1", "Line2", "PLANT"}));
            EXPECT_EQ(ComboSelection(dialog->GetDlgItem(id)), "Line1");
            EXPECT_TRUE(Shown(*dialog, id));
        }
        // These belong to the number, text, tag and offset searches, so an engine search must hide
        // them all. The id is printed on failure because the loop shares one line.
        for (const int id : {IDE_REPLACE_FIND_NUMBER, IDE_REPLACE_FIND_TEXT, IDC_REPLACE_FIND_TAG,
                             IDT_REPLACE_OFFSET, IDU_REPLACE_OFFSET, IDX_REPLACE_EVERYWHERE})
            EXPECT_FALSE(Shown(*dialog, id)) << id;
        // The tag index was empty, and is rebuilt before the lists fill.
        EXPECT_EQ(Engines.Engines.GetTagIndex().size(), 5u);
        // Emptied again for the next pass. Otherwise the index left by this dialog would satisfy
        // the size check even if the next dialog did not rebuild it.
        Engines.Engines.ClearTagIndex();
    }
}

// A bit index search is valid only within chosen graphics. Moving to either wider scope has to
// change the checked button, the stored search and the visible controls together, or OK would act
// on a search the scope does not offer.
TEST_F(ReplaceTagDialogTest, LeavingChosenGraphicsMovesAnIndexSearchToTheControlEngine)
{
    MakeMainFrame();
    SetChosen(true);
    const auto dialog = Open(true);
    for (const int scope : {IDR_REPLACE_ALL_WINDOWS, IDR_REPLACE_PROJECT}) {
        // The second pass starts from the scope the first one left, in which the bit index button
        // is disabled, so chosen graphics has to be restored first.
        Click(dialog->GetDlgItem(IDR_REPLACE_CHOSEN));
        Click(dialog->GetDlgItem(IDR_REPLACE_BIT_INDEX));
        // Without this the later checks would prove nothing: a dialog that never left the engine
        // search would meet them too.
        ASSERT_EQ(dialog->SearchFor, TReplaceTagRequest::SearchBitIndex);
        EXPECT_TRUE(Shown(*dialog, IDU_REPLACE_OFFSET));
        Click(dialog->GetDlgItem(scope));
        EXPECT_TRUE(Checked(*dialog, IDR_REPLACE_ENGINE)) << scope;
        EXPECT_FALSE(Checked(*dialog, IDR_REPLACE_BIT_INDEX)) << scope;
        EXPECT_EQ(dialog->SearchFor, TReplaceTagRequest::SearchControlEngine);
        EXPECT_FALSE(Enabled(*dialog, IDR_REPLACE_BIT_INDEX));
        EXPECT_FALSE(Shown(*dialog, IDU_REPLACE_OFFSET));
        EXPECT_TRUE(Shown(*dialog, IDC_REPLACE_FIND_ENGINE));
    }
    // The last scope clicked was the project, and the forced change of search has not disturbed
    // it.
    EXPECT_EQ(dialog->SearchScope, TReplaceTagRequest::ScopeEntireProject);
}

// Both number fields empty choose offset mode; numbers are read within
// the search's range, and a refusal keeps the dialog open.
TEST_F(ReplaceTagDialogTest, IndexAndRefreshGroupSearchesReadOffsetsOrNumbers)
{
    MakeMainFrame();
    SetChosen(true);
    // The three searches store their numbers in different members of the dialog. Copying them into
    // this one shape lets a single set of expectations serve every row.
    struct Result {
        int Find;
        int Replace;
        int Offset;
    };
    const struct {
        const char* What;
        int Search;
        const char* FindText;
        const char* ReplaceText;
        int Offset;
        bool Closes;
        // Used only by rows that close. With both number fields empty, the expected find is 0 and
        // the replacement -1 beside the offset: "bit offset down" reads {0, -1, -64}. With numbers
        // typed the offset stays 0, as in {4, 1000000, 0}.
        Result Read;
        const wchar_t* BalloonTitle;
        const wchar_t* BalloonText;
    } cases[] = {
        {"table offset up",
         IDR_REPLACE_TABLE_INDEX,
         "",
         "",
         32767,
         true,
         {0, -1, 32767},
         nullptr,
         nullptr},
        {"table offset down",
         IDR_REPLACE_TABLE_INDEX,
         "",
         "",
         -32767,
         true,
         {0, -1, -32767},
         nullptr,
         nullptr},
        {"bit offset up", IDR_REPLACE_BIT_INDEX, "", "", 64, true, {0, -1, 64}, nullptr, nullptr},
        {"bit offset down",
         IDR_REPLACE_BIT_INDEX,
         "",
         "",
         -64,
         true,
         {0, -1, -64},
         nullptr,
         nullptr},
        {"table numbers",
         IDR_REPLACE_TABLE_INDEX,
         "4",
         "1000000",
         0,
         true,
         {4, 1000000, 0},
         nullptr,
         nullptr},
        {"bit numbers", IDR_REPLACE_BIT_INDEX, "0", "63", 0, true, {0, 63, 0}, nullptr, nullptr},
        {"bit 64",
         IDR_REPLACE_BIT_INDEX,
         "64",
         "3",
         0,
         false,
         {},
         L"Find Bit Index",
         L"Integer not within required range:\n 0 <= value <= 63"},
        {"bit replacement missing",
         IDR_REPLACE_BIT_INDEX,
         "3",
         "",
         0,
         false,
         {},
         L"Replace Bit Index",
         L"Integer required"},
        {"refresh groups",
         IDR_REPLACE_REFRESH_GROUP,
         "0",
         "13",
         0,
         true,
         {0, 13, 0},
         nullptr,
         nullptr},
        {"refresh group 14",
         IDR_REPLACE_REFRESH_GROUP,
         "2",
         "14",
         0,
         false,
         {},
         L"Replace Refresh Group",
         L"Integer not within required range:\n 0 <= value <= 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Balloons.Clear();
        // An accepted OK destroys the window, so each case needs a dialog of its own.
        const auto dialog = Open(true);
        Click(dialog->GetDlgItem(c.Search));
        Type(dialog->GetDlgItem(IDE_REPLACE_FIND_NUMBER), c.FindText);
        Type(dialog->GetDlgItem(IDE_REPLACE_WITH_NUMBER), c.ReplaceText);
        // Sent straight to the up-down control, so it arrives even where typed numbers have
        // disabled the offset. Those rows pass 0.
        SetOffset(*dialog, c.Offset);
        Press(*dialog, IDOK);
        // The closed dialog shows as a null handle. The object itself lives on until the end of
        // the pass, which is why its results can still be read below.
        EXPECT_EQ(dialog->GetHandle() == nullptr, c.Closes);
        if (!c.Closes) {
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            EXPECT_EQ(Balloons.Calls()[0].Title, c.BalloonTitle);
            EXPECT_EQ(Balloons.Calls()[0].Text, c.BalloonText);
            continue;
        }
        const bool table = c.Search == IDR_REPLACE_TABLE_INDEX;
        const bool bit = c.Search == IDR_REPLACE_BIT_INDEX;
        // Picks the members that belong to the search of this row. Refresh groups have no offset,
        // so a constant 0 stands in its place and matches the row's 0.
        const Result read = table
            ? Result{dialog->FindTableIndex, dialog->ReplaceTableIndex, dialog->TableIndexOffset}
            : bit ? Result{dialog->FindBitIndex, dialog->ReplaceBitIndex, dialog->BitIndexOffset}
                  : Result{dialog->FindRefreshGroup, dialog->ReplaceRefreshGroup, 0};
        EXPECT_EQ(read.Find, c.Read.Find);
        EXPECT_EQ(read.Replace, c.Read.Replace);
        EXPECT_EQ(read.Offset, c.Read.Offset);
        EXPECT_TRUE(Balloons.Calls().empty());
    }
}

TEST_F(ReplaceTagDialogTest, TypingANumberDisablesTheOffsetAndClearingItEnablesIt)
{
    MakeMainFrame();
    SetChosen(true);
    const auto dialog = Open(true);
    // The label, the edit and the up-down must agree. The lambda checks the other two against the
    // label and returns the label's state, so each call tests all three.
    const auto offsetEnabled = [&] {
        const bool label = Enabled(*dialog, IDT_REPLACE_OFFSET);
        EXPECT_EQ(Enabled(*dialog, IDE_REPLACE_OFFSET), label);
        EXPECT_EQ(Enabled(*dialog, IDU_REPLACE_OFFSET), label);
        return label;
    };
    // While the offset is hidden, the number fields leave it alone.
    Click(dialog->GetDlgItem(IDR_REPLACE_REFRESH_GROUP));
    // The refresh group search does not show the offset, so a number typed there must not disable
    // it behind the user's back.
    Type(dialog->GetDlgItem(IDE_REPLACE_FIND_NUMBER), "5");
    EXPECT_TRUE(offsetEnabled());
    // Both number fields have to be empty when the table search begins, or the offset would start
    // out disabled.
    SetText(*dialog, IDE_REPLACE_FIND_NUMBER, "");
    Click(dialog->GetDlgItem(IDR_REPLACE_TABLE_INDEX));
    // One filled field is enough to disable the offset, whichever it is. Each is emptied again, so
    // the second pass tests its field alone.
    for (const int field : {IDE_REPLACE_FIND_NUMBER, IDE_REPLACE_WITH_NUMBER}) {
        Type(dialog->GetDlgItem(field), "5");
        EXPECT_FALSE(offsetEnabled()) << field;
        SetText(*dialog, field, "");
        EXPECT_TRUE(offsetEnabled()) << field;
    }
}

// While Everywhere is checked, the two narrower options are unchecked and disabled; unchecking it
// brings back the pair the user had before.
TEST_F(ReplaceTagDialogTest, EverywhereClearsTheOtherOptionsAndGivesThemBack)
{
    const auto dialog = Open(false);
    // Exact text starts with Everywhere checked, which the loop below depends on.
    Click(dialog->GetDlgItem(IDR_REPLACE_EXACT_TEXT));
    EXPECT_TRUE(Checked(*dialog, IDX_REPLACE_EVERYWHERE));
    EXPECT_EQ(dialog->InEverywhere, 1);
    for (const int id : {IDE_REPLACE_FIND_TEXT, IDE_REPLACE_WITH_TEXT, IDT_REPLACE_OFFSET})
        EXPECT_TRUE(Shown(*dialog, id)) << id;
    for (const int id : {IDE_REPLACE_FIND_NUMBER, IDC_REPLACE_FIND_ENGINE, IDE_REPLACE_OFFSET})
        EXPECT_FALSE(Shown(*dialog, id)) << id;
    // The offset's label is used again as a heading for the options, so it stays visible while the
    // offset edit is hidden.
    EXPECT_EQ(testing_support::TextOf(dialog->GetDlgItem(IDT_REPLACE_OFFSET)), "Where:");

    // Each pass checks a different pair, so each restores what it set.
    for (const auto& [tags, objects] : {std::pair{true, false}, {false, true}, {true, true}}) {
        // Everywhere is checked at the top of each pass, so this click unchecks it and opens the
        // other two. In the first pass they are then set to tags on and objects off; the next
        // click clears both, and the one after must bring back on and off.
        Click(dialog->GetDlgItem(IDX_REPLACE_EVERYWHERE));
        // A click toggles the box, so it is sent only when the state differs from the one wanted.
        if (Checked(*dialog, IDX_REPLACE_IN_TAGS) != tags)
            Click(dialog->GetDlgItem(IDX_REPLACE_IN_TAGS));
        if (Checked(*dialog, IDX_REPLACE_IN_OBJECTS) != objects)
            Click(dialog->GetDlgItem(IDX_REPLACE_IN_OBJECTS));
        Click(dialog->GetDlgItem(IDX_REPLACE_EVERYWHERE));
        for (const int id : {IDX_REPLACE_IN_TAGS, IDX_REPLACE_IN_OBJECTS}) {
            EXPECT_FALSE(Checked(*dialog, id)) << id;
            EXPECT_FALSE(Enabled(*dialog, id)) << id;
        }
        Click(dialog->GetDlgItem(IDX_REPLACE_EVERYWHERE));
        EXPECT_EQ(Checked(*dialog, IDX_REPLACE_IN_TAGS), tags);
        EXPECT_EQ(Checked(*dialog, IDX_REPLACE_IN_OBJECTS), objects);
        EXPECT_TRUE(Enabled(*dialog, IDX_REPLACE_IN_TAGS));
        // Checks Everywhere again, the state in which the next pass expects to start.
        Click(dialog->GetDlgItem(IDX_REPLACE_EVERYWHERE));
    }
}

// A refusal leaves the dialog open with one balloon at the control to correct; an accepted OK
// closes it and leaves the texts in UTF-16.
TEST_F(ReplaceTagDialogTest, ExactTextNeedsAnOptionAndBothTexts)
{
    MakeMainFrame();
    SetChosen(true);
    const std::wstring typed(51, L'w');
    const struct {
        const char* What;
        bool Everywhere;
        bool Tags;
        const wchar_t* Find;
        const wchar_t* Replace;
        // Doubles as the outcome: a control id means OK is refused and the balloon points there.
        int BalloonAt; // 0: closes
        const wchar_t* BalloonTitle;
        const wchar_t* BalloonText;
        // Looked at only in rows that close; the refused rows leave it empty.
        std::wstring FindRead;
    } cases[] = {
        {"no option", false, false, L"Pumps", L"Motors", IDX_REPLACE_EVERYWHERE,
         L"No Option Selected", L"Select an option or click Cancel", L""},
        {"no find text", true, false, L"", L"Motors", IDE_REPLACE_FIND_TEXT, L"No Text Entered",
         L"Please enter text to find", L""},
        {"no replacement", false, true, L"Pumps", L"", IDE_REPLACE_WITH_TEXT, L"No Text Entered",
         L"Please enter text to replace", L""},
        {"only spaces", true, false, L"   ", L"Motors", 0, nullptr, nullptr, L"   "},
        {"UTF-16 text", false, true, L"Pumpe\x2116", L"Motor", 0, nullptr, nullptr, L"Pumpe\x2116"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Balloons.Clear();
        const auto dialog = Open(true);
        Click(dialog->GetDlgItem(IDR_REPLACE_EXACT_TEXT));
        // Everywhere has to be unchecked before the narrower options are set, because they are
        // disabled while it is checked.
        if (!c.Everywhere)
            Click(dialog->GetDlgItem(IDX_REPLACE_EVERYWHERE));
        if (Checked(*dialog, IDX_REPLACE_IN_TAGS) != c.Tags)
            Click(dialog->GetDlgItem(IDX_REPLACE_IN_TAGS));
        if (Checked(*dialog, IDX_REPLACE_IN_OBJECTS))
            Click(dialog->GetDlgItem(IDX_REPLACE_IN_OBJECTS));
        // Set as UTF-16, so that U+2116 in the last row reaches the edit without passing through
        // the ANSI code page.
        SetWindowTextW(dialog->GetDlgItem(IDE_REPLACE_FIND_TEXT), c.Find);
        SetWindowTextW(dialog->GetDlgItem(IDE_REPLACE_WITH_TEXT), c.Replace);
        Press(*dialog, IDOK);
        if (c.BalloonAt != 0) {
            ASSERT_NE(dialog->GetHandle(), nullptr);
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            EXPECT_EQ(Balloons.Calls()[0].Control, dialog->GetDlgItem(c.BalloonAt));
            EXPECT_EQ(Balloons.Calls()[0].Title, c.BalloonTitle);
            EXPECT_EQ(Balloons.Calls()[0].Text, c.BalloonText);
            continue;
        }
        ASSERT_EQ(dialog->GetHandle(), nullptr);
        // Spaces count as text: the row of three blanks closes the dialog, and they come back
        // untrimmed.
        EXPECT_EQ(dialog->FindStringW, c.FindRead);
        EXPECT_EQ(dialog->ReplaceStringW, std::wstring(c.Replace));
        EXPECT_EQ(dialog->InEverywhere, c.Everywhere ? 1 : 0);
        EXPECT_EQ(dialog->InTags, c.Tags ? 1 : 0);
        EXPECT_EQ(dialog->InObjectText, 0);
        // The 8-bit texts are filled from these before tags are processed.
        EXPECT_STREQ(dialog->FindString, "");
    }

    // A 51st character typed is refused: the text is never cut.
    const auto dialog = Open(true);
    // No option needs a click here, since Everywhere is already checked.
    Click(dialog->GetDlgItem(IDR_REPLACE_EXACT_TEXT));
    Type(dialog->GetDlgItem(IDE_REPLACE_FIND_TEXT), std::string(typed.begin(), typed.end()));
    // Exactly 50 characters, to show that the limit itself is accepted while the 51st character in
    // the other field is not.
    Type(dialog->GetDlgItem(IDE_REPLACE_WITH_TEXT), std::string(50, 'm'));
    EXPECT_EQ(testing_support::WideTextOf(dialog->GetDlgItem(IDE_REPLACE_FIND_TEXT)),
              typed.substr(0, 50));
    Press(*dialog, IDOK);
    ASSERT_EQ(dialog->GetHandle(), nullptr);
    EXPECT_EQ(dialog->FindStringW, typed.substr(0, 50));
    EXPECT_EQ(dialog->ReplaceStringW, std::wstring(50, L'm'));
}

// The replacement list depends on the tag to find. It stays empty until one is picked, then offers
// the tags of the same engine and the same type, including the tag itself.
TEST_F(ReplaceTagDialogTest, TheReplacementTagsAreThoseOfTheChosenTagsEngineAndType)
{
    MakeMainFrame();
    SetChosen(true);
    const auto dialog = Open(true);
    Click(dialog->GetDlgItem(IDR_REPLACE_ITEM_NAME));
    const HWND finds = dialog->GetDlgItem(IDC_REPLACE_FIND_TAG);
    const HWND replacements = dialog->GetDlgItem(IDC_REPLACE_WITH_TAG);
    EXPECT_TRUE(Shown(*dialog, IDC_REPLACE_FIND_TAG));
    EXPECT_FALSE(Shown(*dialog, IDC_REPLACE_FIND_ENGINE));
    // Engine PLANT has no strategy and lists nothing.
    EXPECT_EQ(ComboEntries(finds),
              (std::vector<std::string>{"Line1:PUMP", "Line1:SPEED_SET", "Line1:TANK_LEVEL",
                                        "Line1:" + LongTag, "Line2:FLOW"}));
    // The first entry is selected on opening, yet the replacement list is still empty: that
    // selection alone does not fill it.
    EXPECT_EQ(ComboSelection(finds), "Line1:PUMP");
    EXPECT_TRUE(ComboEntries(replacements).empty());

    // TANK_LEVEL is an integer on Line1, so the float SPEED_SET and Line2's FLOW drop out of the
    // five tags and three remain.
    Choose(dialog->GetHandle(), IDC_REPLACE_FIND_TAG, "Line1:TANK_LEVEL", true);
    EXPECT_EQ(ComboEntries(replacements),
              (std::vector<std::string>{"Line1:PUMP", "Line1:TANK_LEVEL", "Line1:" + LongTag}));
    Choose(dialog->GetHandle(), IDC_REPLACE_WITH_TAG, ("Line1:" + LongTag).c_str(), true);
    Press(*dialog, IDOK);
    ASSERT_EQ(dialog->GetHandle(), nullptr);
    // The engine prefix serves the list only; the request holds the bare name.
    EXPECT_STREQ(dialog->FindString, "TANK_LEVEL");
    // The whole 50-character name, not the first 50 characters of the entry.
    EXPECT_EQ(dialog->ReplaceString, LongTag);
}

// The lists are filled in their sorted order rather than sorted by the
// control: names that case, digits and punctuation order have to come out as
// the control itself sorts them, each entry still leading to its engine.
TEST_F(ReplaceTagDialogTest, TheTagListsAreInTheOrderTheControlSortsThemIn)
{
    // Nine more tags, seven on Line2 and two on Line1, join the fixture's five to make the 14
    // expected below.
    for (const auto& [engine, name, id] : {std::tuple{Line2, "pump_2", 21},
                                           {Line2, "Pump-1", 22},
                                           {Line2, "PUMP10", 23},
                                           {Line2, "pump9", 24},
                                           {Line2, "O'Neil", 25},
                                           {Line2, "_SPARE", 26},
                                           {Line2, "flow", 27},
                                           {Line1, "Zeta", 14},
                                           {Line1, "alpha", 15}})
        Engines.AddObject(engine, name, id, itInteger);
    MakeMainFrame();
    SetChosen(true);
    const auto dialog = Open(true);
    Click(dialog->GetDlgItem(IDR_REPLACE_ITEM_NAME));
    const std::vector<std::string> listed = ComboEntries(dialog->GetDlgItem(IDC_REPLACE_FIND_TAG));
    ASSERT_EQ(listed.size(), 14u);

    // A bare combo box with CBS_SORT gives the reference order, so the test does not have to spell
    // out the collation of the system it runs on.
    const HWND sorted = CreateWindowA("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 0,
                                      0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(sorted, nullptr);
    // Added from last to first: a control that merely kept the order of insertion would list them
    // reversed and fail the comparison.
    for (auto entry = listed.rbegin(); entry != listed.rend(); ++entry)
        SendMessageA(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->c_str()));
    EXPECT_EQ(ComboEntries(sorted), listed);
    // It has no parent whose destruction would take it along.
    DestroyWindow(sorted);

    // Picking from the middle of the mixed-case names shows that the entry still leads to its own
    // engine after the sort.
    Choose(dialog->GetHandle(), IDC_REPLACE_FIND_TAG, "Line2:pump9", true);
    const std::vector<std::string> replacements =
        ComboEntries(dialog->GetDlgItem(IDC_REPLACE_WITH_TAG));
    // The seven tags added to Line2 and its FLOW, all integers.
    EXPECT_EQ(replacements.size(), 8u);
    // rfind with position 0 tests for a prefix only.
    for (const std::string& entry : replacements)
        EXPECT_EQ(entry.rfind("Line2:", 0), 0u) << entry;
}

// Opened without the main frame, the dialog starts on Entire Project and an engine search, so
// choosing the replacement engine is all it needs before OK asks its question.
TEST_F(ReplaceTagDialogTest, AnEntireProjectRunIsConfirmedAndNoKeepsTheDialogAsItWas)
{
    const auto dialog = Open(false);
    Choose(dialog->GetHandle(), IDC_REPLACE_WITH_ENGINE, "Line2", true);
    {
        // Answers No in place of the user. The block ends this recorder before the one that
        // answers Yes is made.
        const MessageBoxRecorder boxes({IDNO});
        Press(*dialog, IDOK);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"This cannot be undone.\nDo you want to continue?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Replace");
        // The masks leave only the buttons and the icon to compare, so other flags of the box do
        // not matter here.
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    // No returns to the same window with its choices kept, and the second OK below runs on them
    // without setting anything again.
    ASSERT_NE(dialog->GetHandle(), nullptr);
    EXPECT_EQ(ComboSelection(dialog->GetDlgItem(IDC_REPLACE_WITH_ENGINE)), "Line2");
    EXPECT_TRUE(Checked(*dialog, IDR_REPLACE_PROJECT));
    const MessageBoxRecorder boxes({IDYES});
    Press(*dialog, IDOK);
    ASSERT_EQ(dialog->GetHandle(), nullptr);
    EXPECT_EQ(dialog->GetReturnValue(), IDOK);
    ASSERT_NE(dialog->FindEngine, nullptr);
    ASSERT_NE(dialog->ReplaceEngine, nullptr);
    // The engine to find was never picked: Line1 is the first entry, which the list selects on
    // opening.
    EXPECT_EQ(dialog->FindEngine->GetId(), Line1);
    EXPECT_EQ(dialog->ReplaceEngine->GetId(), Line2);
}

} // namespace
