// The recipe files in the running configurator, on a project of one engine
// whose strategy holds the integer table «Levels» and the integer
// «Speed»: Tools > Create Recipe File... builds a recipe of two table values
// typed into their cells and a variable, and saves it in the project
// folder; Tools > Validate Recipe File... finds nothing wrong with it;
// Tools > Edit Recipe File... opens it and shows the same text, saves a file
// read whole back byte for byte on its own name after the overwrite
// question, and does not open a file refused at some line or held by
// another without read sharing. The file dialogs stand over the recipe
// dialogs that open them; Cancel there writes nothing. A table written in
// two blocks is edited where the download takes its value from.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "foundation/system/File.h"
#include "recipes/RecipeTransfers.h"
#include "tags/Quelan200Tag.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "foundation/system/SystemMessage.h"
#include "resources/foundation/PopupMenuIds.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

std::string WindowText(HWND window)
{
    std::vector<char> text(65536, '\0');
    SendMessageA(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    return text.data();
}

// A click on the row's value cell of the table values dialog, the value
// typed over the cell's prompt, and Return.
void TypeTableValue(HWND values, int row, const wchar_t* value)
{
    const HWND cell = GetDlgItem(values, IDE_RECIPE_VALUE_CELL);
    ClickReportCell(GetDlgItem(values, IDL_RECIPE_ELEMENTS), row, 1);
    ASSERT_TRUE(ComesTrue([cell] { return IsWindowVisible(cell) != FALSE; })) << "no cell editor on row " << row;
    user_input::TypeText(value);
    user_input::TypeKey(VK_RETURN);
    ASSERT_TRUE(ComesTrue([cell] { return IsWindowVisible(cell) == FALSE; })) << "Return kept the cell editor";
}

// The editor's "Levels" table added, the rows' values typed, and OK in the
// table values dialog.
void TypeLevels(ProgramUser& user, HWND editor,
                std::initializer_list<std::pair<int, const wchar_t*>> rows)
{
    ChooseInCombo(editor, IDC_RECIPE_TABLE, "Levels");
    ClickControl(editor, IDB_RECIPE_ADD_TABLE);
    const HWND values = user.WaitForDialog("Recipe Table Data");
    ASSERT_NE(values, nullptr);
    for (const auto& [row, value] : rows)
        ASSERT_NO_FATAL_FAILURE(TypeTableValue(values, row, value));
    ASSERT_TRUE(ClickToClose(values, IDOK));
}

// Tools > Edit Recipe File... on the download recipe of the path, chosen
// through Browse....
void ChooseRecipeToEdit(ProgramUser& user, const std::string& path)
{
    const HWND choice = user.OpenDialog(CM_EDIT_RECIPE_FILE, "Select Recipe File");
    ASSERT_NE(choice, nullptr);
    ClickControl(choice, IDB_SELECT_RECIPE_BROWSE);
    ASSERT_TRUE(user.AnswerFileDialog("Select Recipe File As", path));
    ASSERT_TRUE(ClickToState(choice, IDX_SELECT_RECIPE_DOWNLOAD));
    ASSERT_TRUE(ClickToClose(choice, IDOK));
}

// The integer each table element of the download recipe at path ends
// with: the value of the last write the download makes to it.
std::map<int, int> DownloadedElements(const std::string& path)
{
    static std::map<int, int> written;
    written.clear();
    static constexpr TRecipeTransfers Recording = {
        [](TQuelan200Tag&, void*, int first, int last, std::vector<VARIANT>& values) {
            for (int index = first; index <= last; ++index)
                written[index] = values[std::size_t(index - first)].lVal;
            values.clear();
            return HRESULT{S_OK};
        },
        [](int, int, SAFEARRAY*, int) { return HRESULT{S_OK}; },
        [](void*, const std::vector<std::string>&) { return HRESULT{S_OK}; },
        [](TQuelan200Tag&, std::string&) { return HRESULT{S_OK}; },
    };
    SetRecipeTransfers(&Recording);
    const daskel::TFile recipe(path.c_str());
    TDownloadFileParser parser(nullptr, &recipe, nullptr, 0);
    std::FILE* file = std::fopen(path.c_str(), "r");
    parser.SetFile(file);
    TQuelan200Tag tag;
    while (parser.ReadBlockHeader(tag) == RecipeOk)
        parser.LoadTableBlock(tag, nullptr);
    std::fclose(file);
    SetRecipeTransfers(nullptr);
    return written;
}

// "Plant.UUI" of the case's folder, of one engine whose strategy holds
// «Levels» and «Speed», written with the engines settled.
class ProgramRunRecipeFiles : public ProgramRunFixture {
  protected:
    void SetUp() override
    {
        ProgramRunFixture::SetUp();
        WriteLevelsStrategy(Folder.Path());
        WriteFillColorProject(Made.Project(), Made.Engine(0));
    }

    const std::string Path = Folder.In("Plant.UUI");
    ProjectWithEngines Made{Path, Folder.Path(), {"Strategy"}};
};

} // namespace

TEST_F(ProgramRunRecipeFiles, CreatesARecipeFileAndEditsItAgain)
{
    const std::string engine = Made.EngineName(0);
    const std::string recipe = engine + ":Integer Table.Levels\r\n0:100\r\n1:150\r\n\r\n" + engine
                             + ":INTEGER.Speed\r\n5\r\n\r\n";
    const std::string recipePath = Folder.In("Batch.rcp");

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND editor = user.OpenDialog(CM_CREATE_RECIPE_FILE, "Create Recipe File");
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeLevels(user, editor, {{0, L"100"}, {1, L"150"}}));

    SendMessageA(editor, WM_COMMAND, CM_CHOOSE_NUMERIC_VARS, 0);
    ChooseInCombo(editor, IDC_RECIPE_VARIABLE, "Speed");
    ClickControl(editor, IDB_RECIPE_ADD_VARIABLE);
    const HWND variable = user.WaitForDialog("Speed");
    ASSERT_NE(variable, nullptr);
    SetDlgItemTextA(variable, IDE_RECIPE_VALUE, "5");
    ASSERT_TRUE(ClickToClose(variable, IDOK));
    EXPECT_EQ(recipe, WindowText(GetDlgItem(editor, IDE_RECIPE_TEXT)));

    ClickControl(editor, IDOK);
    ASSERT_TRUE(user.AnswerFileDialog("Save Recipe File As", recipePath));
    ASSERT_TRUE(Closes(editor));
    EXPECT_EQ(recipe + "/ End of File\r\n\r\n", ReadWholeFile(recipePath));

    const HWND validator = user.OpenDialog(CM_VALIDATE_RECIPE_FILE, "Validate Recipe File");
    ASSERT_NE(validator, nullptr);
    ASSERT_TRUE(ClickToState(validator, IDX_VALIDATE_DOWNLOAD));
    ClickControl(validator, IDB_VALIDATE_BROWSE);
    ASSERT_TRUE(user.AnswerFileDialog("Open Recipe File", recipePath));
    EXPECT_TRUE(ComesTrue([validator] {
        return WindowText(GetDlgItem(validator, IDE_VALIDATE_RESULTS)) == "Recipe File successfully parsed!\r\n\r\n";
    })) << WindowText(GetDlgItem(validator, IDE_VALIDATE_RESULTS));
    ASSERT_TRUE(ClickToClose(validator, IDOK));

    const HWND choice = user.OpenDialog(CM_EDIT_RECIPE_FILE, "Select Recipe File");
    ASSERT_NE(choice, nullptr);
    ClickControl(choice, IDB_SELECT_RECIPE_BROWSE);
    ASSERT_TRUE(user.AnswerFileDialog("Select Recipe File As", recipePath));
    ASSERT_TRUE(ClickToState(choice, IDX_SELECT_RECIPE_DOWNLOAD));
    ASSERT_TRUE(ClickToClose(choice, IDOK));
    const HWND edited = user.WaitForDialog("Edit Recipe File");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(recipe, WindowText(GetDlgItem(edited, IDE_RECIPE_TEXT)));
    ASSERT_TRUE(ClickToClose(edited, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Create Recipe File..., OK: Save Recipe File As stands over the
// editor, whose Cancel takes no click while it is up; cancelled, it gives
// the editor back.
TEST_F(ProgramRunRecipeFiles, SaveAsStandsOverTheRecipeEditor)
{
    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND editor = user.OpenDialog(CM_CREATE_RECIPE_FILE, "Create Recipe File");
    ASSERT_NE(editor, nullptr);
    const HWND saveAs = user.OpenModalOver(editor, IDOK, "Save Recipe File As");
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(user.ControlTakingClick(editor, IDCANCEL), nullptr)
        << "Cancel took a click under Save Recipe File As";
    PostMessageA(saveAs, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(saveAs));
    ASSERT_TRUE(Handled(user.Frame()));
    ASSERT_TRUE(IsWindow(editor)) << "Cancel ended the editor under Save Recipe File As";
    EXPECT_TRUE(IsWindowEnabled(editor));
    ASSERT_TRUE(ClickToClose(editor, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File...: the file dialog of Browse... stands over the
// selection dialog, which holds the frame also once it is answered, so that
// the menu cannot open a second selection dialog; OK then opens the file in
// the editor.
TEST_F(ProgramRunRecipeFiles, BrowseStandsOverTheSelectionDialog)
{
    const std::string recipePath = Folder.In("Batch.rcp");
    const std::string recipe = Made.EngineName(0) + ":INTEGER.Speed\r\n5\r\n\r\n";
    WriteWholeFile(recipePath, recipe + "/ End of File\r\n\r\n");

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND choice = user.OpenDialog(CM_EDIT_RECIPE_FILE, "Select Recipe File");
    ASSERT_NE(choice, nullptr);
    const HWND open = user.OpenModalOver(choice, IDB_SELECT_RECIPE_BROWSE, "Select Recipe File As");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(user.AnswerFileDialog("Select Recipe File As", recipePath));
    ASSERT_TRUE(Closes(open));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowEnabled(choice) != FALSE; }));
    EXPECT_FALSE(IsWindowEnabled(user.Frame())) << "the file dialog gave the frame back";
    EXPECT_FALSE(user.MenuBarTakesClick()) << "Tools > Edit Recipe File is in reach";

    ASSERT_TRUE(ClickToState(choice, IDX_SELECT_RECIPE_DOWNLOAD));
    ASSERT_TRUE(ClickToClose(choice, IDOK));
    const HWND editor = user.WaitForDialog("Edit Recipe File");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(recipe, WindowText(GetDlgItem(editor, IDE_RECIPE_TEXT)));
    ASSERT_TRUE(ClickToClose(editor, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File... > Browse...: the path of an existing recipe,
// 300 characters long, typed into the file dialog and Return. The name is
// refused with its box over the dialog, which stays for another name; its
// Cancel leaves the selection dialog without a file, and the program runs on.
TEST_F(ProgramRunRecipeFiles, BrowseRefusesATypedPathTooLongForTheDialog)
{
    const std::string longPath = Folder.LongPathTo("Batch.rcp", 300);
    WriteWholeFile(longPath,
                   Made.EngineName(0) + ":INTEGER.Speed\r\n5\r\n\r\n/ End of File\r\n\r\n");

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND choice = user.OpenDialog(CM_EDIT_RECIPE_FILE, "Select Recipe File");
    ASSERT_NE(choice, nullptr);
    const HWND open = user.OpenModalOver(choice, IDB_SELECT_RECIPE_BROWSE, "Select Recipe File As");
    ASSERT_NE(open, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypedPathIsRefused(user, open, longPath));
    EXPECT_EQ(WindowText(GetDlgItem(choice, IDE_SELECT_RECIPE_FILE)), "");
    ASSERT_TRUE(ClickToClose(choice, IDCANCEL));
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File..., OK, then OK in Save Recipe File As as it
// starts (on the edited file's name) and Yes to the overwrite question:
// each file, of any layout the reader takes, comes back byte for byte.
TEST_F(ProgramRunRecipeFiles, EditedFilesAreSavedBackByteForByte)
{
    const std::string engine = Made.EngineName(0);
    const std::string end = "/ End of File\r\n\r\n";
    const std::string tableAndVariable =
        engine + ":Integer Table.Levels\r\n0:1\r\n\r\n" + engine + ":INTEGER.Speed\r\n5\r\n\r\n" + end;
    std::string lineFeeds = tableAndVariable;
    std::erase(lineFeeds, '\r');
    const struct {
        const char* What;
        std::string File;
    } cases[] = {
        {"a blank line after the leading comments",
         "//first\r\n//batch\r\n\r\n" + engine + ":Integer Table.Levels\r\n0:100\r\n1:150\r\n\r\n" + end},
        {"one blank line after the last variable", tableAndVariable},
        {"LF line ends", lineFeeds},
        {"a comment after the last element", engine + ":Integer Table.Levels\r\n0:1\r\n/ tail\r\n\r\n"},
        {"an element comment without a blank", engine + ":Integer Table.Levels\r\n/x\r\n0:1\r\n\r\n" + end},
    };
    const std::string recipePath = Folder.In("Batch.rcp");

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteWholeFile(recipePath, c.File);
        ASSERT_NO_FATAL_FAILURE(ChooseRecipeToEdit(user, recipePath));
        const HWND editor = user.WaitForDialog("Edit Recipe File");
        ASSERT_NE(editor, nullptr);
        ClickControl(editor, IDOK);
        const std::optional<std::string> started = user.AcceptFileDialog("Save Recipe File As");
        ASSERT_TRUE(started.has_value()) << "no Save Recipe File As";
        EXPECT_EQ("Batch.rcp", *started);
        EXPECT_EQ(L"File already exists.  Overwrite it?", user.AnswerBox("Save Recipe File As", IDYES));
        ASSERT_TRUE(Closes(editor));
        EXPECT_EQ(c.File, ReadWholeFile(recipePath));
        user.BringToFront();
    }
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File... on a file whose second block is refused, or
// that this test holds open without read sharing: one box names the refused
// line and why, or the file and the system's reason, no box follows it, the
// editor does not open (the frame takes input again at once), and the file
// stays as it was.
TEST_F(ProgramRunRecipeFiles, AFileRefusedAtSomeLineIsNotOpened)
{
    using namespace std::string_literals;
    const std::string engine = Made.EngineName(0);
    const std::string first = "//batch\r\n" + engine + ":Integer Table.Levels\r\n0:1\r\n\r\n";
    const std::wstring invalid =
        L"The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file";
    const std::string recipePath = Folder.In("Refused.rcp");
    const struct {
        const char* What;
        std::string Second;
        const char* Caption;
        std::wstring Text;
        bool Held = false;
    } cases[] = {
        {"an engine the project lacks", "Nope:Integer Table.Levels\r\n0:6\r\n\r\n", "Invalid control engine",
         L"Nope"},
        {"a NUL inside the header", engine + ":Integer Table.Le\0vels\r\n6\r\n\r\n"s, "Invalid Recipe File!",
         invalid},
        {"an index no table holds", engine + ":Integer Table.Levels\r\n2147483647:6\r\n\r\n", "Invalid Recipe File!",
         Widen(engine) + L":Integer Table.Levels\n\nLine # 6: Invalid Table Index 2147483647."},
        {"a header straight after the table's last element",
         engine + ":Integer Table.Levels\r\n3:6\r\n" + engine + ":Integer Table.Levels\r\n4:7\r\n\r\n",
         "Invalid Recipe File!",
         Widen(engine) + L":Integer Table.Levels\n\nLine # 7: No blank line with Carriage Return/Line Feed "
                         L"before next entry."},
        {"an element past the table's end", engine + ":Integer Table.Levels\r\n15:6\r\n7\r\n\r\n",
         "Invalid Recipe File!", Widen(engine) + L":Integer Table.Levels\n\nLine # 6: Invalid Table Index 15."},
        {"a file held without read sharing", "", "Unable to open file!",
         Widen(recipePath + "\n\n" + SystemMessageText(ERROR_SHARING_VIOLATION)), true},
    };

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = first + c.Second + "/ End of File\r\n\r\n";
        WriteWholeFile(recipePath, text);
        // Held as another program holds it: no one else may read it.
        const HANDLE held = c.Held ? CreateFileA(recipePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                   : INVALID_HANDLE_VALUE;
        ASSERT_EQ(c.Held, held != INVALID_HANDLE_VALUE);
        ASSERT_NO_FATAL_FAILURE(ChooseRecipeToEdit(user, recipePath));
        EXPECT_EQ(c.Text, user.AnswerBox(c.Caption, IDOK));
        if (c.Held)
            CloseHandle(held);
        const HWND frame = user.Frame();
        EXPECT_TRUE(ComesTrue([frame] { return IsWindowEnabled(frame) != FALSE; }))
            << "a box or the editor holds the frame";
        EXPECT_EQ(text, ReadWholeFile(recipePath));
        user.BringToFront();
    }
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File..., a value changed, OK, then Cancel in Save
// Recipe File As: the editor is back, with no question, and the file is as
// it was.
TEST_F(ProgramRunRecipeFiles, CancelInSaveAsWritesNothing)
{
    const std::string recipePath = Folder.In("Batch.rcp");
    const std::string text = Made.EngineName(0) + ":Integer Table.Levels\r\n0:1\r\n\r\n/ End of File\r\n\r\n";
    WriteWholeFile(recipePath, text);

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseRecipeToEdit(user, recipePath));
    const HWND editor = user.WaitForDialog("Edit Recipe File");
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeLevels(user, editor, {{0, L"7"}}));
    const HWND saveAs = user.OpenModalOver(editor, IDOK, "Save Recipe File As");
    ASSERT_NE(saveAs, nullptr);
    PostMessageA(saveAs, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(saveAs));
    ASSERT_TRUE(Handled(user.Frame()));
    ASSERT_TRUE(IsWindow(editor));
    EXPECT_TRUE(IsWindowEnabled(editor)) << "a box stands over the editor";
    EXPECT_EQ(text, ReadWholeFile(recipePath));
    ASSERT_TRUE(ClickToClose(editor, IDCANCEL));
    EXPECT_EQ(text, ReadWholeFile(recipePath));
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Tools > Edit Recipe File... on a file whose table stands in two blocks,
// the second setting element 1 again: the value typed for element 1 is
// written into the second block, and the download takes it.
TEST_F(ProgramRunRecipeFiles, ATableInTwoBlocksIsEditedWhereTheDownloadTakesIt)
{
    const std::string engine = Made.EngineName(0);
    const std::string recipePath = Folder.In("Split.rcp");
    const std::string first = engine + ":Integer Table.Levels\r\n0:1\r\n1:2\r\n\r\n";
    const std::string end = "/ End of File\r\n\r\n";
    WriteWholeFile(recipePath, first + engine + ":Integer Table.Levels\r\n1:20\r\n2:3\r\n\r\n" + end);
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 20}, {2, 3}}), DownloadedElements(recipePath));

    ProgramUser user(Path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseRecipeToEdit(user, recipePath));
    const HWND editor = user.WaitForDialog("Edit Recipe File");
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeLevels(user, editor, {{1, L"21"}}));
    ClickControl(editor, IDOK);
    ASSERT_TRUE(user.AcceptFileDialog("Save Recipe File As").has_value());
    EXPECT_EQ(L"File already exists.  Overwrite it?", user.AnswerBox("Save Recipe File As", IDYES));
    ASSERT_TRUE(Closes(editor));
    EXPECT_EQ(first + engine + ":Integer Table.Levels\r\n1:21\r\n2:3\r\n\r\n" + end, ReadWholeFile(recipePath));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 21}, {2, 3}}), DownloadedElements(recipePath));
    EXPECT_FALSE(user.CloseAsksToSave());
}
