// The recipe editor's sub-dialogs driven as the user drives them: cells
// edited in place (prompts, Return, Escape, refused values), several rows
// given one value, upload elements ticked, chart actions and variable
// values stored, and what each OK or Cancel leaves in the entry.

#include "dialogs/recipes/MultipleSelectionDialog.h"
#include "dialogs/recipes/RecipeChartActionDialog.h"
#include "dialogs/recipes/RecipeDataDialog.h"
#include "dialogs/recipes/RecipeUploadElementsDialog.h"
#include "dialogs/recipes/VariableActionDialog.h"

#include "recipes/RecipeEntries.h"
#include "recipes/RecipeText.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include "RecipeTableDriving.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Flattens an entry's elements into index, value and comment, so one EXPECT_EQ compares the whole
// entry: an element that should have been dropped fails the test just as a missing one does.
std::map<int, std::pair<std::string, std::string>> ElementsOf(const TableRecipeNode& entry)
{
    std::map<int, std::pair<std::string, std::string>> elements;
    for (const auto& [index, element] : entry.elements)
        elements[index] = {element.value, element.comment};
    return elements;
}

// A data dialog opened on an entry whose one element is index 2 with value "20" and comment "two".
// Tests use row 2 where they need a cell already filled and the other rows where they need empty
// ones.
struct OpenValues {
    // lastIndex is the highest index, not a count: the default 9 gives the ten rows 0 to 9.
    explicit OpenValues(int typeCode, int lastIndex = 9) : Dialog(nullptr, typeCode, lastIndex, Entry)
    {
        // The element is added after Dialog is constructed but before Create, so the rows can show
        // it only if the dialog reads the entry on Create or later.
        Entry.elements.try_emplace(2, 2, "20", "two");
        EXPECT_TRUE(Dialog.Create());
    }
    HWND Editor() const { return Dialog.GetDlgItem(IDE_RECIPE_VALUE_CELL); }
    // Types over the cell editor's text and takes it with Return.
    void Enter(int row, int column, const std::string& text)
    {
        EnterCell(Dialog, IDE_RECIPE_VALUE_CELL, row, column, text);
    }

    // The order of these members matters: the project and the entry are built before the dialog,
    // which is bound to Entry, and are destroyed after it.
    TestProject Project;
    TableRecipeNode Entry{0, 0, 0};
    TRecipeDataDialog Dialog;
};

TEST(RecipeDataDialog, ShowsOneRowPerIndexWithTheElements)
{
    OpenValues open(recipe_text::IntegerTable);
    HWND list = open.Dialog.GetDlgItem(IDL_RECIPE_ELEMENTS);
    EXPECT_EQ(10, ListView_GetItemCount(list));
    EXPECT_EQ("9", Cell(open.Dialog, 9, 0));
    // Column 0 holds the index, column 1 the value and column 2 the comment.
    EXPECT_EQ("20", Cell(open.Dialog, 2, 1));
    EXPECT_EQ("two", Cell(open.Dialog, 2, 2));
    // No row is selected yet, so there is nothing for the button to act on.
    EXPECT_FALSE(IsWindowEnabled(open.Dialog.GetDlgItem(IDB_RECIPE_CONFIGURE_MULTIPLE)));
    EXPECT_FALSE(IsShown(open.Editor()));
    EXPECT_EQ(5506, open.Dialog.GetHelpContextId(-1));
    EXPECT_EQ("Recipe Table Data", TextOf(open.Dialog.GetHandle()));
}

TEST(RecipeDataDialog, CellsEditInPlace)
{
    const struct {
        int TypeCode;
        const char* Prompt;
    } prompts[] = {{recipe_text::IntegerTable, "Enter Integer Value"},
                   {recipe_text::Integer64Table, "Enter Integer Value"},
                   {recipe_text::FloatTable, "Enter Float Value"},
                   {recipe_text::StringTable, "Enter String Value"}};
    for (const auto& c : prompts) {
        SCOPED_TRACE(c.Prompt);
        OpenValues open(c.TypeCode);
        // Row 4 has no element, which is why its value cell opens on a prompt; a filled cell opens
        // on its own text.
        ClickCell(open.Dialog, 4, TRecipeDataDialog::ValueColumn);
        ASSERT_TRUE(IsShown(open.Editor()));
        EXPECT_EQ(c.Prompt, TextOf(open.Editor()));
        DWORD start = 0;
        DWORD end = 0;
        // EM_GETSEL writes both ends through the pointers. The range must run from 0 to the
        // prompt's length (17 for "Enter Float Value"), so that the user's first key replaces the
        // whole prompt.
        SendMessageA(open.Editor(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(0u, start);
        EXPECT_EQ(std::string(c.Prompt).size(), end);
        // Return reaches the dialog as IDOK. While a cell is being edited it ends that edit and
        // leaves the window open, and a prompt left as it was counts as no value, so the cell
        // stays empty.
        Press(open.Dialog, IDOK);
        EXPECT_TRUE(open.Dialog.IsWindow());
        EXPECT_FALSE(IsShown(open.Editor()));
        EXPECT_EQ("", Cell(open.Dialog, 4, 1));
        // "7" is valid for all four table types, so the same text serves every round.
        open.Enter(4, TRecipeDataDialog::ValueColumn, "7");
        EXPECT_EQ("7", Cell(open.Dialog, 4, 1));
        // Comments have no prompt: the same edit control opens on the cell's own text, here empty.
        ClickCell(open.Dialog, 4, TRecipeDataDialog::CommentColumn);
        EXPECT_EQ("", TextOf(open.Editor()));
    }
}

TEST(RecipeDataDialog, RefusedValuesKeepTheCell)
{
    // A null Balloon marks a text that is dropped silently. The string case still contains the
    // prompt's words, and the cell keeps its old value without any message.
    const struct {
        int TypeCode;
        const char* Text;
        const char* Balloon;
    } cases[] = {
        {recipe_text::IntegerTable, "1,5", "The number was either not an integer, or contained commas"},
        {recipe_text::IntegerTable, "1-2", "The number was either not an integer, or contained commas"},
        {recipe_text::Integer64Table, "--", "The number was either not an integer, or contained commas"},
        {recipe_text::FloatTable, "1.2.3", "The number was either not a floating point number, or contained commas"},
        {recipe_text::StringTable, "x Enter String Value", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        OpenValues open(c.TypeCode);
        BalloonRecorder balloons;
        // Row 2 already holds "20", so a refused value that emptied the cell would show up here;
        // on an empty row it would not.
        open.Enter(2, TRecipeDataDialog::ValueColumn, c.Text);
        EXPECT_EQ("20", Cell(open.Dialog, 2, 1));
        if (c.Balloon != nullptr)
            balloons.ExpectOnlyError(open.Editor(), "Invalid Entry", c.Balloon);
        else
            EXPECT_TRUE(balloons.Calls().empty());
    }
}

TEST(RecipeDataDialog, EscapeAbandonsTheCellThenCloses)
{
    OpenValues open(recipe_text::IntegerTable);
    ClickCell(open.Dialog, 2, TRecipeDataDialog::ValueColumn);
    // The text is only in the editor at this point; without Return nothing has reached the cell.
    SetWindowTextA(open.Editor(), "99");
    // Escape arrives as IDCANCEL. The first one closes the cell editor and throws "99" away; only
    // the second, with no edit in progress, closes the dialog.
    Press(open.Dialog, IDCANCEL);
    EXPECT_TRUE(open.Dialog.IsWindow());
    EXPECT_FALSE(IsShown(open.Editor()));
    EXPECT_EQ("20", Cell(open.Dialog, 2, 1));
    Press(open.Dialog, IDCANCEL);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{{2, {"20", "two"}}}), ElementsOf(open.Entry));
}

TEST(RecipeDataDialog, AnotherClickCommitsTheCellInProgress)
{
    OpenValues open(recipe_text::FloatTable);
    ClickCell(open.Dialog, 1, TRecipeDataDialog::ValueColumn);
    // "2.5" is left pending on purpose, so the click on another cell is what has to commit it.
    SetWindowTextA(open.Editor(), "2.5");
    ClickCell(open.Dialog, 3, TRecipeDataDialog::CommentColumn);
    EXPECT_EQ("2.5", Cell(open.Dialog, 1, 1));
    // Both columns use the same edit control, so it is still shown: it has moved from row 1's
    // value to row 3's comment.
    EXPECT_TRUE(IsShown(open.Editor()));
}

TEST(RecipeDataDialog, ConfigureMultipleGivesTheSelectedRowsOneValue)
{
    OpenValues open(recipe_text::IntegerTable);
    // A click in the index column selects a row without opening the editor; the last argument of
    // the later clicks adds a row to those already selected.
    ClickCell(open.Dialog, 3, 0);
    ClickCell(open.Dialog, 5, 0, true);
    ClickCell(open.Dialog, 9, 0, true);
    EXPECT_TRUE(IsWindowEnabled(open.Dialog.GetDlgItem(IDB_RECIPE_CONFIGURE_MULTIPLE)));
    EXPECT_FALSE(IsShown(open.Editor()));
    // The handler has to be set up before the button is pressed, because the box has been answered
    // and closed by the time Press returns.
    WhenShown multiple("Multiple Recipe Download Entry", [](HWND box) {
        SetDlgItemTextA(box, IDE_RECIPE_MULTIPLE_VALUE, "7");
        SetDlgItemTextA(box, IDE_RECIPE_COMMENT, "start");
        Press(box, IDOK);
    });
    Press(open.Dialog, IDB_RECIPE_CONFIGURE_MULTIPLE);
    EXPECT_TRUE(multiple.Done());
    Press(open.Dialog, IDOK);
    // All three selected rows take the value "7", but only the first of them, row 3, takes the
    // comment. Row 2 was not selected and keeps its element.
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{
                  {2, {"20", "two"}}, {3, {"7", "start"}}, {5, {"7", ""}}, {9, {"7", ""}}}),
              ElementsOf(open.Entry));
}

TEST(RecipeDataDialog, ConfigureMultipleRefusesAValueTheTypeCannotHold)
{
    OpenValues open(recipe_text::IntegerTable);
    ClickCell(open.Dialog, 3, 0);
    ClickCell(open.Dialog, 5, 0, true);
    BalloonRecorder balloons;
    WhenShown multiple("Multiple Recipe Download Entry", [](HWND box) {
        SetDlgItemTextA(box, IDE_RECIPE_MULTIPLE_VALUE, "1|2|x-");
        Press(box, IDOK);
    });
    Press(open.Dialog, IDB_RECIPE_CONFIGURE_MULTIPLE);
    EXPECT_EQ("1|2|x-", Cell(open.Dialog, 3, 1));
    // A refused value keeps the dialog open on its text, with the balloon
    // at its value box.
    WhenShown refused("Multiple Recipe Download Entry", [&](HWND box) {
        SetDlgItemTextA(box, IDE_RECIPE_MULTIPLE_VALUE, "x|1");
        Press(box, IDOK);
        // These checks run inside the handler because the box is there only until it is answered.
        // The Cancel that ends the handler closes the box, since its text would be refused again.
        EXPECT_TRUE(IsWindowVisible(box));
        balloons.ExpectOnlyError(GetDlgItem(box, IDE_RECIPE_MULTIPLE_VALUE), "Invalid Entry",
                                 "The number was either not an integer, or contained commas");
        EXPECT_EQ("x|1", TextOf(GetDlgItem(box, IDE_RECIPE_MULTIPLE_VALUE)));
        Press(box, IDCANCEL);
    });
    Press(open.Dialog, IDB_RECIPE_CONFIGURE_MULTIPLE);
    EXPECT_TRUE(refused.Done());
    // The cancelled second box leaves the rows with the value the first one gave them.
    EXPECT_EQ("1|2|x-", Cell(open.Dialog, 5, 1));
    // One balloon over both boxes: the first box's value raised none.
    EXPECT_EQ(1u, balloons.Calls().size());
}

// A value is refused, with the limit named, where its line as the editor
// writes it would be longer than the download reads: a variable's value
// stands alone on its line, an element's after "<index>:", and a value for
// several rows is judged at the highest. A value at the limit is taken; one
// past it stays where it was typed and changes nothing. Comments have no
// limit.
TEST(RecipeValueLines, AValuePastTheDownloadsLineLimitIsRefused)
{
    const std::size_t limit = recipe_text::MaxLineLength;
    // Builds the expected balloon text; room is the line limit less whatever the line puts before
    // the value.
    const auto tooLong = [&](std::size_t room) {
        return "The value is too long: a line of a recipe file holds at most " + std::to_string(limit)
            + " characters, which leaves " + std::to_string(room) + " for this value.";
    };
    // Put beside values at and past the limit to show that a comment's length is not counted with
    // the value's.
    const std::string comment(3000, 'c');
    {
        SCOPED_TRACE("variable");
        TestProject project;
        VarRecipeNode entry(0, 0, "Speed", "old", "1");
        TVariableActionDialog dialog(nullptr, entry, true);
        ASSERT_TRUE(dialog.Create());
        // One character too many; past.substr(1) below drops one and so lands exactly on the
        // limit.
        const std::string past(limit + 1, '7');
        SetItemText(dialog, IDE_RECIPE_VALUE, past);
        SetItemText(dialog, IDE_RECIPE_COMMENT, comment);
        BalloonRecorder balloons;
        Press(dialog, IDOK);
        balloons.ExpectOnlyError(dialog.GetDlgItem(IDE_RECIPE_VALUE), "Invalid Entry",
                                 tooLong(limit).c_str());
        // The rest of the block types into this window, so there is no point in going on if the
        // refusal closed it.
        ASSERT_TRUE(dialog.IsWindow());
        EXPECT_EQ(past, ItemText(dialog, IDE_RECIPE_VALUE));
        // The refused OK must not have stored the comment either, although the comment by itself
        // was acceptable: both fields are written or neither is.
        EXPECT_EQ("1", entry.value);
        EXPECT_EQ("old", entry.comment);
        SetItemText(dialog, IDE_RECIPE_VALUE, past.substr(1));
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(past.substr(1), entry.value);
        EXPECT_EQ(comment, entry.comment);
    }
    {
        SCOPED_TRACE("cell");
        // The last index is raised to 120 so that row 100 exists; its three digits and the colon
        // take four characters from the line.
        OpenValues open(recipe_text::StringTable, 120);
        const std::string atLimit(limit - 4, 's'); // "100:" and the value
        BalloonRecorder balloons;
        open.Enter(100, TRecipeDataDialog::ValueColumn, atLimit + "s");
        balloons.ExpectOnlyError(open.Editor(), "Invalid Entry", tooLong(limit - 4).c_str());
        // Row 100 had no element, so after the refusal its cell is still empty.
        EXPECT_EQ("", Cell(open.Dialog, 100, 1));
        open.Enter(100, TRecipeDataDialog::ValueColumn, atLimit);
        open.Enter(100, TRecipeDataDialog::CommentColumn, comment);
        // The count is still the one from the refusal: neither the value at the limit nor the
        // 3000-character comment raised a balloon.
        EXPECT_EQ(1u, balloons.Calls().size());
        // Cleared so that ExpectOnlyError in the box below sees that box's balloon alone.
        balloons.Clear();
        // Rows 3 and 100 at once: row 100's line is the longer.
        ClickCell(open.Dialog, 3, 0);
        ClickCell(open.Dialog, 100, 0, true);
        WhenShown multiple("Multiple Recipe Download Entry", [&](HWND box) {
            HWND value = GetDlgItem(box, IDE_RECIPE_MULTIPLE_VALUE);
            // This text is limit - 3 characters long. Row 3 could hold it, since "3:" leaves limit
            // - 2, but row 100 has room for limit - 4 only, so it is refused for both rows.
            SetWindowTextA(value, (atLimit + "s").c_str());
            Press(box, IDOK);
            EXPECT_TRUE(IsWindowVisible(box));
            balloons.ExpectOnlyError(value, "Invalid Entry", tooLong(limit - 4).c_str());
            EXPECT_EQ(atLimit + "s", TextOf(value));
            SetWindowTextA(value, atLimit.c_str());
            Press(box, IDOK);
        });
        Press(open.Dialog, IDB_RECIPE_CONFIGURE_MULTIPLE);
        EXPECT_TRUE(multiple.Done());
        Press(open.Dialog, IDOK);
        // Row 3, first of the selection, takes the box's empty comment; row 100 takes the value
        // only, so the long comment typed into its cell survives.
        EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{
                      {2, {"20", "two"}}, {3, {atLimit, ""}}, {100, {atLimit, comment}}}),
                  ElementsOf(open.Entry));
    }
}

TEST(RecipeDataDialog, OkKeepsRowsWithValuesAndDropsLoneComments)
{
    OpenValues open(recipe_text::StringTable);
    open.Enter(0, TRecipeDataDialog::ValueColumn, "a TABLE");
    open.Enter(1, TRecipeDataDialog::CommentColumn, "no value");
    // Emptying row 2's value leaves its comment "two" alone, and so OK drops an element that was
    // in the entry before, not only the new comment of row 1.
    open.Enter(2, TRecipeDataDialog::ValueColumn, "");
    Press(open.Dialog, IDOK);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{{0, {"a TABLE", ""}}}), ElementsOf(open.Entry));
}

// Values and comments of any length go through the table dialogs whole: a
// long element kept on OK untouched, a long cell edited in place from its
// whole text, a long text typed in a cell or given to several rows.
TEST(RecipeDataDialog, LongTextsAreKeptWhole)
{
    TestProject project;
    // The texts differ in length and letter, so a cut or swapped one fails the comparison; the "!"
    // that ends the comment is the first thing a shortened copy would lose.
    const std::string stored(1200, 'v');
    const std::string comment = std::string(301, 'c') + "!";
    const std::string typed(700, 't');
    TableRecipeNode entry(0, 0, 0);
    entry.elements.try_emplace(1, 1, stored, comment);
    entry.elements.try_emplace(2, 2, stored, comment);
    TRecipeDataDialog dialog(nullptr, recipe_text::StringTable, 9, entry);
    ASSERT_TRUE(dialog.Create());
    ClickCell(dialog, 2, TRecipeDataDialog::ValueColumn);
    EXPECT_EQ(stored, TextOf(dialog.GetDlgItem(IDE_RECIPE_VALUE_CELL)));
    // Ends the cell edit with its text unchanged, which takes all 1200 characters through the
    // editor and back into row 2. Row 1 is never opened and covers the path without an edit.
    Press(dialog, IDOK);
    EnterCell(dialog, IDE_RECIPE_VALUE_CELL, 3, TRecipeDataDialog::ValueColumn, typed);
    EnterCell(dialog, IDE_RECIPE_VALUE_CELL, 3, TRecipeDataDialog::CommentColumn, comment);
    ClickCell(dialog, 4, 0);
    ClickCell(dialog, 5, 0, true);
    WhenShown multiple("Multiple Recipe Download Entry", [&](HWND box) {
        SetDlgItemTextA(box, IDE_RECIPE_MULTIPLE_VALUE, typed.c_str());
        SetDlgItemTextA(box, IDE_RECIPE_COMMENT, comment.c_str());
        Press(box, IDOK);
    });
    Press(dialog, IDB_RECIPE_CONFIGURE_MULTIPLE);
    EXPECT_TRUE(multiple.Done());
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    // Rows 4 and 5 were filled together: both have the typed value, but the comment went to row 4,
    // the first selected.
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{{1, {stored, comment}},
                                                                  {2, {stored, comment}},
                                                                  {3, {typed, comment}},
                                                                  {4, {typed, comment}},
                                                                  {5, {typed, ""}}}),
              ElementsOf(entry));
}

// An upload dialog with rows 0 to 5 on an entry that has elements 2 and 4. In an upload entry an
// element's presence is its tick; its value stays empty.
struct OpenElements {
    OpenElements() : Dialog(nullptr, 5, Entry)
    {
        Entry.elements.try_emplace(2, 2, "", "second");
        // An element with neither value nor comment: its row must still open ticked.
        Entry.elements.try_emplace(4, 4, "", "");
        EXPECT_TRUE(Dialog.Create());
    }
    HWND List() const { return Dialog.GetDlgItem(IDL_RECIPE_ELEMENTS); }
    // The box as the list draws it.
    bool Checked(int row) const { return ListView_GetCheckState(List(), row) != 0; }
    // Takes the ticks of all rows in row order, so a comparison also catches a box that changed
    // when it should not have.
    std::vector<bool> AllChecked() const
    {
        std::vector<bool> checked;
        for (int row = 0; row < ListView_GetItemCount(List()); ++row)
            checked.push_back(Checked(row));
        return checked;
    }

    // As in OpenValues, Dialog comes last because it is built on Entry.
    TestProject Project;
    TableRecipeNode Entry{0, 0, 0};
    TRecipeUploadElementsDialog Dialog;
};

TEST(RecipeUploadElementsDialog, TicksCommentsAndSelectAll)
{
    OpenElements open;
    // Rows 2 and 4 are ticked because the entry has those elements, even though element 4 holds no
    // text.
    EXPECT_EQ((std::vector<bool>{false, false, true, false, true, false}), open.AllChecked());
    EXPECT_EQ("second", Cell(open.Dialog, 2, 1));
    EXPECT_FALSE(IsShown(open.Dialog.GetDlgItem(IDB_RECIPE_SELECT_RANGE)));

    // The comment goes to a row that is not ticked, to see whether it lasts until the row is
    // ticked further down.
    ClickCell(open.Dialog, 3, TRecipeUploadElementsDialog::CommentColumn);
    HWND editor = open.Dialog.GetDlgItem(IDE_RECIPE_COMMENT_CELL);
    ASSERT_TRUE(IsShown(editor));
    SetWindowTextA(editor, "third");
    // As in the value table, this first OK only ends the cell edit.
    Press(open.Dialog, IDOK);
    EXPECT_EQ("third", Cell(open.Dialog, 3, 1));

    // The button does what its caption says and then changes it: the first press ticks all rows
    // and turns it to "Clear All", the second clears them and turns it back.
    Press(open.Dialog, IDB_RECIPE_SELECT_ALL);
    EXPECT_EQ("Clear All", ItemText(open.Dialog, IDB_RECIPE_SELECT_ALL));
    for (int row = 0; row <= 5; ++row)
        EXPECT_TRUE(open.Checked(row)) << row;
    Press(open.Dialog, IDB_RECIPE_SELECT_ALL);
    EXPECT_EQ("Select All", ItemText(open.Dialog, IDB_RECIPE_SELECT_ALL));
    for (int row = 0; row <= 5; ++row)
        EXPECT_FALSE(open.Checked(row)) << row;

    ASSERT_TRUE(ClickListCheckBox(open.List(), 1));
    PressListSpace(open.List(), 3);
    Press(open.Dialog, IDOK);
    // Element 2 is gone together with its comment, because its row ended up unticked. Row 3
    // carries "third", typed while it was unticked and kept through Select All and Clear All.
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{{1, {"", ""}}, {3, {"", "third"}}}),
              ElementsOf(open.Entry));
}

// The list keeps no boxes of its own: a click on a box, or Space on a row,
// turns that row's box over and no other, with any number of rows selected,
// while a click elsewhere on a row leaves the boxes be. Cancel (after the
// one that abandons the comment being edited) leaves the entry as it was.
TEST(RecipeUploadElementsDialog, BoxesTurnOverByClickAndSpace)
{
    OpenElements open;
    // With LVS_OWNERDATA the control asks its parent for each row's data, so the ticks have to be
    // held by the dialog. The rest of the test is about that, hence ASSERT.
    ASSERT_NE(0, GetWindowLongA(open.List(), GWL_STYLE) & LVS_OWNERDATA);
    ASSERT_TRUE(ClickListCheckBox(open.List(), 2));
    ASSERT_TRUE(ClickListCheckBox(open.List(), 5));
    // Rows 2 and 4 were ticked at the start; the clicks turned 2 off and 5 on, which leaves 4 and
    // 5.
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true}), open.AllChecked());
    // Selects rows 0 and 1 and leaves a comment edit open, without touching their boxes.
    ClickCell(open.Dialog, 0, TRecipeUploadElementsDialog::CommentColumn);
    ClickCell(open.Dialog, 1, TRecipeUploadElementsDialog::CommentColumn, true);
    ASSERT_TRUE(ClickListCheckBox(open.List(), 4));
    PressListSpace(open.List(), 0);
    // The click turned row 4 off and Space turned row 0 on. Row 1 is selected as well but stays
    // unticked, so Space did not act on the selection.
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, true}), open.AllChecked());
    Press(open.Dialog, IDCANCEL);
    Press(open.Dialog, IDCANCEL);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_EQ((std::map<int, std::pair<std::string, std::string>>{{2, {"", "second"}}, {4, {"", ""}}}),
              ElementsOf(open.Entry));
}

// Typing a number in the list finds the row of that index, as a list that
// keeps its rows finds the row its label begins with.
TEST(RecipeDataDialog, TypingAnIndexFindsItsRow)
{
    OpenValues open(recipe_text::IntegerTable, 30);
    HWND list = open.Dialog.GetDlgItem(IDL_RECIPE_ELEMENTS);
    ASSERT_NE(0, GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDATA);
    SetFocus(list);
    // The character is sent straight to the list, with a repeat count of 1. Rows 2 and 20 to 29
    // all begin with "2", and the search must stop at the first, row 2.
    SendMessageA(list, WM_CHAR, '2', 1);
    EXPECT_EQ(2, ListView_GetNextItem(list, -1, LVNI_FOCUSED));
    EXPECT_EQ("29", Cell(open.Dialog, 29, 0));
    EXPECT_EQ("", Cell(open.Dialog, 29, TRecipeDataDialog::ValueColumn));
}

TEST(RecipeChartActionDialog, ChecksAndStoresTheAction)
{
    TestProject project;
    // Action is what the entry holds on opening, Choice the radio button to pick (0 picks none)
    // and Stored what OK must leave in the entry.
    const struct {
        std::int32_t Action;
        int Choice;
        std::int32_t Stored;
    } cases[] = {
        {ChartRecipeNode::Start, IDX_RECIPE_CHART_STOP, ChartRecipeNode::Stop},
        {ChartRecipeNode::Suspend, IDX_RECIPE_CHART_CONTINUE, ChartRecipeNode::Continue},
        {ChartRecipeNode::Continue, 0, ChartRecipeNode::Continue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        ChartRecipeNode entry(0, 0, 0);
        entry.action = c.Action;
        TRecipeChartActionDialog dialog(nullptr, entry);
        ASSERT_TRUE(dialog.Create());
        // The button's id is worked out as action plus base, so the buttons' ids must run in the
        // same order as the action codes; renumbering either side alone breaks this.
        EXPECT_TRUE(IsItemChecked(dialog, c.Action + RECIPE_CHART_ACTION_BASE));
        if (c.Choice != 0)
            CheckRadioButton(dialog.GetHandle(), IDX_RECIPE_CHART_STOP, IDX_RECIPE_CHART_CONTINUE, c.Choice);
        Press(dialog, IDOK);
        EXPECT_EQ(c.Stored, entry.action);
    }
}

TEST(VariableActionDialog, StoresAValueABlockCanHold)
{
    TestProject project;
    // Spaces alone count as no value, but spaces around one are kept: " 12 " is stored with both
    // of them.
    const struct {
        const char* Value;
        const char* Balloon;
    } cases[] = {
        {"", "A value must be specified."},
        {"   ", "A value must be specified."},
        {"/5", "A value cannot begin with '/': it would be read as a comment."},
        {" 12 ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        VarRecipeNode entry(0, 0, "Speed", "old", "1");
        TVariableActionDialog dialog(nullptr, entry, true);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ("Speed", TextOf(dialog.GetHandle()));
        EXPECT_EQ("1", ItemText(dialog, IDE_RECIPE_VALUE));
        EXPECT_EQ("old", ItemText(dialog, IDE_RECIPE_COMMENT));
        SetItemText(dialog, IDE_RECIPE_VALUE, c.Value);
        // The comment is changed in every case, so the refused ones also prove that OK stores
        // nothing when the value fails.
        SetItemText(dialog, IDE_RECIPE_COMMENT, "new");
        BalloonRecorder balloons;
        Press(dialog, IDOK);
        if (c.Balloon != nullptr) {
            balloons.ExpectOnlyError(dialog.GetDlgItem(IDE_RECIPE_VALUE), "Invalid Entry", c.Balloon);
            EXPECT_TRUE(dialog.IsWindow());
            EXPECT_EQ("1", entry.value);
            EXPECT_EQ("old", entry.comment);
        } else {
            EXPECT_FALSE(dialog.IsWindow());
            EXPECT_EQ(" 12 ", entry.value);
            EXPECT_EQ("new", entry.comment);
        }
    }
}

// A long comment stays whole when only the value is edited, and a long
// value is taken whole.
TEST(VariableActionDialog, LongTextsAreKeptWhole)
{
    TestProject project;
    // A leading '/' is refused in a value but is allowed in a comment, and this one must come back
    // with it.
    const std::string comment = "/" + std::string(300, 'c') + "!";
    const std::string value(400, '7');
    VarRecipeNode entry(0, 0, "Speed", comment, "1");
    TVariableActionDialog dialog(nullptr, entry, true);
    ASSERT_TRUE(dialog.Create());
    SetItemText(dialog, IDE_RECIPE_VALUE, value.c_str());
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(comment, entry.comment);
    EXPECT_EQ(value, entry.value);
}

TEST(VariableActionDialog, AnUploadNeedsNoValue)
{
    TestProject project;
    VarRecipeNode entry(0, 0, "Speed", "", "");
    // The last argument is false for an upload: the value box and its label are disabled and OK
    // does not ask for a value. The other tests pass true.
    TVariableActionDialog dialog(nullptr, entry, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDE_RECIPE_VALUE)));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDS_RECIPE_VALUE_LABEL)));
    SetItemText(dialog, IDE_RECIPE_COMMENT, "why");
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ("", entry.value);
    EXPECT_EQ("why", entry.comment);
}

} // namespace
