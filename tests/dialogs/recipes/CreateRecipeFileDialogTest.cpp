// The recipe file editor on a project with one engine and its strategy:
// how a new recipe opens, the numeric variables it offers, entries added
// through the sub-dialogs, undo and redo, Save's bytes, a cancelled or
// failing save that keeps the editor open and the old file, an entry
// emptied in place, a file read back with the view set once and saved back
// byte for byte, an edited block that keeps the lines around it, Save As on
// the edited file's name asking before it replaces a file, a file refused
// at some line or that cannot be read not opened; the selection dialog; the
// validator with a report of any length.

#include "dialogs/recipes/CreateRecipeFileDialog.h"
#include "dialogs/recipes/EditRecipeFileDialog.h"
#include "dialogs/recipes/RecipeDataDialog.h"
#include "dialogs/recipes/ValidateRecipeDialog.h"

#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "recipes/RecipeText.h"
#include "resources/dialogs/recipes/CreateRecipeFileDialogIds.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "tags/ItemTypes.h"
#include "ui/FileDialogs.h"

#include "RecipeTableDriving.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace testing_support;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Counts the texts set into a window, the view's WM_SETTEXT, and keeps the
// texts that replace its selection.
struct SetTextCounter {
    static inline int Count = 0;
    static inline std::vector<std::string> Replacements;
    static inline WNDPROC Old = nullptr;
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_SETTEXT)
            ++Count;
        if (msg == EM_REPLACESEL)
            Replacements.push_back(reinterpret_cast<const char*>(lParam));
        return CallWindowProcA(Old, window, msg, wParam, lParam);
    }
};

// Engine «E» (id 7) with the strategy plant.idb: the chart Mixer, the
// integer table Speeds (10 elements), the string table Names (5), the
// integer Count, the float Setpoint, the 64-bit integer Wide, the timer
// Clock and the string Label.
class RecipeEditor : public testing::Test {
  protected:
    RecipeEditor()
    {
        Engines.Engines.DeleteById(TagTextEngines::PlantId);
        StrategyFixture strategy;
        strategy.AddController("E");
        strategy.AddObject(strategy_category::Charts, "Mixer", 1);
        strategy.AddObject(strategy_category::NumericTables, "Speeds", 2);
        strategy.AddObject(strategy_category::StringTables, "Names", 3);
        strategy.AddObject(strategy_category::NumericVariables, "Setpoint", 4);
        strategy.AddObject(strategy_category::NumericVariables, "Count", 5);
        strategy.AddObject(strategy_category::NumericVariables, "Wide", 7);
        strategy.AddObject(strategy_category::NumericVariables, "Clock", 8);
        strategy.AddObject(strategy_category::StringVariables, "Label", 6);
        Engines.AddEngine("E", 7).SetStrategyFile(strategy.WriteIn(Folder.Path(), "plant").c_str());
        Engines.AddObject(7, "Mixer", 1, recipe_text::Chart);
        Engines.AddObject(7, "Speeds", 2, recipe_text::IntegerTable, 10);
        Engines.AddObject(7, "Names", 3, recipe_text::StringTable, 5);
        Engines.AddObject(7, "Setpoint", 4, recipe_text::Float);
        Engines.AddObject(7, "Count", 5, recipe_text::Integer);
        Engines.AddObject(7, "Wide", 7, itInteger64);
        Engines.AddObject(7, "Clock", 8, itDownTimer);
        Engines.AddObject(7, "Label", 6, recipe_text::String);
    }

    void Open(const char* file = nullptr, bool download = true)
    {
        Dialog = std::make_unique<TCreateRecipeFileDialog>(nullptr, file, download);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    std::string View() const { return TextOf(Item(IDE_RECIPE_TEXT)); }

    // The table >> with the values given to rows in the values dialog.
    void AddTable(const char* table, std::vector<std::pair<int, std::string>> values, int answer = IDOK)
    {
        Choose(Dialog->GetHandle(), IDC_RECIPE_TABLE, table, true);
        WhenShown shown("Recipe Table Data", [values, answer](HWND box) {
            for (const auto& [row, value] : values)
                EnterCell(box, IDE_RECIPE_VALUE_CELL, row, TRecipeDataDialog::ValueColumn, value);
            Press(box, answer);
        });
        Press(*Dialog, IDB_RECIPE_ADD_TABLE);
        EXPECT_TRUE(shown.Done());
    }
    void AddVariable(const char* name, const char* value, bool strings = false)
    {
        Press(*Dialog, strings ? CM_CHOOSE_STRING_VARS : CM_CHOOSE_NUMERIC_VARS);
        Choose(Dialog->GetHandle(), IDC_RECIPE_VARIABLE, name, true);
        WhenShown variable(name, [value](HWND box) {
            SetDlgItemTextA(box, IDE_RECIPE_VALUE, value);
            Press(box, IDOK);
        });
        Press(*Dialog, IDB_RECIPE_ADD_VARIABLE);
        EXPECT_TRUE(variable.Done());
    }
    // OK with the save dialog answering the path (cancelled when empty).
    bool Save(const std::string& path)
    {
        CommonDialogRecorder<TFileNameDialogW> files([path](TFileNameDataW& data) {
            if (path.empty())
                return IDCANCEL;
            lstrcpynW(data.Ofn.lpstrFile, Widen(path).c_str(), int(data.Ofn.nMaxFile));
            return IDOK;
        });
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }

    TestProject Project;
    TempFolder Folder{"RecipeEditor"};
    TagTextEngines Engines;
    std::unique_ptr<TCreateRecipeFileDialog> Dialog;
};

const std::string TwoValuesAndAVariable =
    "E:Integer Table.Speeds\r\n0:100\r\n3:-7\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n";

TEST_F(RecipeEditor, ANewRecipeOpensOnTheFirstStrategyAndEngine)
{
    Open();
    EXPECT_EQ("Create Recipe File", TextOf(Dialog->GetHandle()));
    EXPECT_TRUE(IsItemChecked(*Dialog, IDX_RECIPE_DOWNLOAD));
    EXPECT_EQ("plant.idb", ComboSelection(Item(IDC_RECIPE_STRATEGY)));
    EXPECT_EQ("E", ComboSelection(Item(IDC_RECIPE_ENGINE)));
    EXPECT_EQ((std::vector<std::string>{"< None >"}), ComboEntries(Item(IDC_RECIPE_VARIABLE)));
    EXPECT_EQ((std::vector<std::string>{"Names", "Speeds"}), ComboEntries(Item(IDC_RECIPE_TABLE)));
    EXPECT_EQ((std::vector<std::string>{"Mixer"}), ComboEntries(Item(IDC_RECIPE_CHART)));
    EXPECT_TRUE(Enabled(IDX_RECIPE_UPLOAD));
    EXPECT_FALSE(Enabled(IDB_RECIPE_UNDO));
    Press(*Dialog, CM_CHOOSE_STRING_VARS);
    EXPECT_EQ((std::vector<std::string>{"Label"}), ComboEntries(Item(IDC_RECIPE_VARIABLE)));
    Press(*Dialog, IDX_RECIPE_UPLOAD);
    EXPECT_FALSE(IsShown(Item(IDB_RECIPE_ADD_CHART)));
}

// The numeric variables offered are those a recipe can hold: the 64-bit
// integer and the timer the strategy lists with them are left out.
TEST_F(RecipeEditor, NumericVariablesAreTheIntegersAndFloats)
{
    Open();
    Press(*Dialog, CM_CHOOSE_NUMERIC_VARS);
    EXPECT_EQ((std::vector<std::string>{"Count", "Setpoint"}), ComboEntries(Item(IDC_RECIPE_VARIABLE)));
}

TEST_F(RecipeEditor, EntriesUndoRedoAndSave)
{
    Open();
    AddTable("Speeds", {{0, "100"}, {3, "-7"}});
    AddVariable("Count", "5");
    EXPECT_EQ(TwoValuesAndAVariable, View());
    EXPECT_FALSE(Enabled(IDX_RECIPE_UPLOAD));

    Press(*Dialog, IDB_RECIPE_UNDO);
    EXPECT_EQ("E:Integer Table.Speeds\r\n0:100\r\n3:-7\r\n\r\n", View());
    EXPECT_FALSE(Enabled(IDX_RECIPE_UPLOAD));
    Press(*Dialog, IDB_RECIPE_REDO);
    EXPECT_EQ(TwoValuesAndAVariable, View());

    const std::string path = Folder.In("two.rcp");
    EXPECT_TRUE(Save(path));
    EXPECT_EQ(TwoValuesAndAVariable + "/ End of File\r\n\r\n", ReadBytes(path));
}

TEST_F(RecipeEditor, ACancelledOrFailingSaveKeepsTheEditorAndTheOldFile)
{
    Open();
    AddTable("Speeds", {{1, "1"}});
    EXPECT_FALSE(Save(""));
    EXPECT_EQ(1u, Dialog->GetEntries().size());

    const std::string path = Folder.In("old.rcp");
    StrategyFixture::WriteFile(path, {'o', 'l', 'd'});
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        FailingFileOperations operations({step, ERROR_DISK_FULL});
        SetFileOperations(&operations);
        MessageBoxRecorder boxes({IDYES});
        const bool closed = Save(path);
        SetFileOperations(nullptr);
        if (!operations.Failed()) {
            EXPECT_TRUE(closed);
            break;
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ("old", ReadBytes(path));
        ASSERT_EQ(2u, boxes.Calls().size()) << "the overwrite question, then the failure";
        EXPECT_EQ("File Creation Error", Narrow(boxes.Calls()[1].Caption));
        EXPECT_EQ(path + "\n\n" + SystemMessageText(ERROR_DISK_FULL), Narrow(boxes.Calls()[1].Text));
    }
    EXPECT_EQ("E:Integer Table.Speeds\r\n1:1\r\n\r\n/ End of File\r\n\r\n", ReadBytes(path));
}

// Cancel in Save Recipe File As returns to the editor of a file read, with
// no question and nothing written; a read-only file is refused in one box
// naming it, and stays as it was, read-only.
TEST_F(RecipeEditor, CancelWritesNothingAndAReadOnlyFileIsRefused)
{
    const std::string path = Folder.In("kept.rcp");
    const std::string text = "E:INTEGER.Count\r\n5\r\n\r\n";
    StrategyFixture::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
    Open(path.c_str());
    AddVariable("Count", "6");
    {
        MessageBoxRecorder boxes({IDYES});
        EXPECT_FALSE(Save(""));
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(text, ReadBytes(path));
    }
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    MessageBoxRecorder boxes({IDYES});
    const bool closed = Save(path);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(closed);
    EXPECT_EQ(text, ReadBytes(path));
    EXPECT_NE(0u, attributes & FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ("File Creation Error", Narrow(boxes.Calls()[0].Caption));
    EXPECT_EQ(path + "\n\n" + SystemMessageText(ERROR_ACCESS_DENIED), Narrow(boxes.Calls()[0].Text));
}

TEST_F(RecipeEditor, AnEmptiedEntryRendersNothingAndKeepsItsPlace)
{
    Open();
    AddTable("Speeds", {{1, "1"}});
    AddVariable("Count", "5");
    AddTable("Speeds", {{1, ""}});
    ASSERT_EQ(2u, Dialog->GetEntries().size());
    EXPECT_EQ("E:INTEGER.Count\r\n5\r\n\r\n", View());
    AddTable("Speeds", {{2, "9"}});
    EXPECT_EQ("E:Integer Table.Speeds\r\n2:9\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n", View());
    AddTable("Names", {}, IDOK);
    EXPECT_EQ(2u, Dialog->GetEntries().size());
}

// The view is given only the blocks a change touches: an entry edited in
// place, one added at the end and its undo replace that block alone, and
// the view still shows every block.
TEST_F(RecipeEditor, AChangeReplacesOnlyItsBlockInTheView)
{
    Open();
    AddTable("Speeds", {{1, "1"}});
    AddVariable("Count", "5");
    AddVariable("Setpoint", "2.5");
    SetTextCounter::Count = 0;
    SetTextCounter::Replacements.clear();
    SetTextCounter::Old =
        WNDPROC(SetWindowLongPtrA(Item(IDE_RECIPE_TEXT), GWLP_WNDPROC, LONG_PTR(&SetTextCounter::Proc)));
    const auto whole = [this] {
        std::string text;
        for (const std::string& block : Dialog->GetBlockTexts())
            text += block;
        return text;
    };

    AddVariable("Count", "6");
    ASSERT_EQ(3u, Dialog->GetBlockTexts().size());
    const std::string count = Dialog->GetBlockTexts()[1];
    EXPECT_EQ("E:INTEGER.Count\r\n6\r\n\r\n", count);
    EXPECT_EQ(whole(), View());
    AddTable("Names", {{0, "x"}});
    ASSERT_EQ(4u, Dialog->GetBlockTexts().size());
    const std::string names = Dialog->GetBlockTexts()[3];
    EXPECT_EQ(whole(), View());
    Press(*Dialog, IDB_RECIPE_UNDO);
    EXPECT_EQ(whole(), View());
    EXPECT_EQ(0, SetTextCounter::Count);
    EXPECT_EQ((std::vector<std::string>{count, names, ""}), SetTextCounter::Replacements);
}

// A file opened in the editor and saved by OK is the same file, byte for
// byte, whatever its layout: values keep their blanks and tabs, comment
// lines stay where they stand (between a variable's or chart's header and
// its value, after a table's last element, in any form), and so do blank
// lines, line ends and the end marker, or its absence.
TEST_F(RecipeEditor, AFileEditedAndSavedIsTheSameFile)
{
    const std::string end = recipe_text::EndMarker;
    const std::string cases[] = {
        "E:String Table.Names\r\n0:  A\r\n1:B \t\r\n2:\t C \t\r\n\r\nE:Integer Table.Speeds\r\n3: 7\r\n\r\n" + end,
        "E:INTEGER.Count\r\n/ note\r\n5\r\n\r\n\r\nE:Integer Table.Speeds\r\n0:1\r\n\r\n" + end,
        "E:Chart.Mixer\r\n/ why\r\nStop\r\n\r\nE:STRING.Label\r\n  hello \r\n\r\n\r\n" + end,
        "//first\r\n//batch\r\n\r\nE:Integer Table.Speeds\r\n0:1\r\n\r\n" + end,
        "E:Integer Table.Speeds\r\n0:1\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n" + end,
        "//c\nE:Integer Table.Speeds\n0:1\n\nE:FLOAT.Setpoint\n2.5\n\n/ End of File\n\n",
        "E:Integer Table.Speeds\r\n0:1\r\n/ tail\r\n\r\n" + end,
        "E:Integer Table.Speeds\r\n/x\r\n0:1\r\n\r\n" + end,
        "E:Chart.Mixer\r\nrun\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n",
    };
    const std::string path = Folder.In("edited.rcp");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        StrategyFixture::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
        MessageBoxRecorder boxes({IDYES});
        Open(path.c_str());
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_TRUE(Save(path));
        EXPECT_EQ(1u, boxes.Calls().size()) << "the overwrite question";
        EXPECT_EQ(text, ReadBytes(path));
    }
}

// Save Recipe File As starts on the edited file, in its folder (a new
// recipe on no name in the project's folder), and replaces an existing
// file only on Yes to the question; No keeps the editor and the file.
TEST_F(RecipeEditor, SaveAsStartsOnTheEditedFileAndAsksBeforeReplacingOne)
{
    const std::string path = Folder.In("start.rcp");
    const std::string text = "E:INTEGER.Count\r\n5\r\n\r\n";
    StrategyFixture::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
    Open(path.c_str());
    AddVariable("Count", "6");
    // The file had no end marker; an edited variable without a comment
    // gets no comment line.
    const std::string saved = "E:INTEGER.Count\r\n6\r\n\r\n";
    FileNameDialogAnswer answer;
    answer.Answer = path;
    {
        MessageBoxRecorder boxes({IDNO});
        Press(*Dialog, IDOK);
        EXPECT_EQ(path, answer.Seen().File);
        EXPECT_EQ(Folder.Path() + "\\", answer.Seen().Folder);
        EXPECT_EQ("Save Recipe File As", answer.Seen().Title);
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ("Save Recipe File As", Narrow(boxes.Calls()[0].Caption));
        EXPECT_EQ("File already exists.  Overwrite it?", Narrow(boxes.Calls()[0].Text));
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK));
        EXPECT_TRUE(Dialog->IsWindow());
        EXPECT_EQ(text, ReadBytes(path));
    }
    {
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDOK);
        EXPECT_EQ(1u, boxes.Calls().size());
        EXPECT_FALSE(Dialog->IsWindow());
        EXPECT_EQ(saved, ReadBytes(path));
    }

    Open();
    answer.Answer = Folder.In("fresh.rcp");
    MessageBoxRecorder none;
    Press(*Dialog, IDOK);
    EXPECT_EQ("", answer.Seen().File);
    EXPECT_EQ(std::string(Project.GetFolder()), answer.Seen().Folder);
    EXPECT_TRUE(none.Calls().empty()) << "no question for a new file";
    EXPECT_FALSE(Dialog->IsWindow());
}

// A file whose reading is refused at a line of its second block (an engine
// the project lacks, a NUL inside the header; and, in the validator's
// words, what the download refuses: an index no table holds, a header
// straight after the table's last element, an empty value in an Integer
// Table; and an element past the table's end), or that another program
// holds without read sharing, shows the one box naming that line or the
// file, and the editor does not open: nothing can write what was read of
// it over the file.
TEST_F(RecipeEditor, AFileRefusedAtSomeLineIsNotOpened)
{
    using namespace std::string_literals;
    const std::string invalid = "The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file";
    const std::string first = "//c\r\nE:Integer Table.Speeds\r\n0:1\r\n\r\n";
    const std::string path = Folder.In("refused.rcp");
    const struct {
        const char* What;
        std::string Second;
        const char* Caption;
        std::string Text;
        bool Held = false;
    } cases[] = {
        {"an engine the project lacks", "X:Integer Table.Speeds\r\n0:6\r\n\r\n", "Invalid control engine",
         "X"},
        {"a NUL inside the header", "E:Integer Table.Co\0nveyor\r\n6\r\n\r\n"s, "Invalid Recipe File!", invalid},
        {"an index no table holds", "E:Integer Table.Speeds\r\n2147483647:6\r\n\r\n", "Invalid Recipe File!",
         "E:Integer Table.Speeds\n\nLine # 6: Invalid Table Index 2147483647."},
        {"a header straight after the table's last element",
         "E:Integer Table.Speeds\r\n3:6\r\nE:Chart.Mixer\r\nStop\r\n\r\n", "Invalid Recipe File!",
         "E:Integer Table.Speeds\n\nLine # 7: No blank line with Carriage Return/Line Feed before next entry."},
        {"an empty value in an Integer Table", "E:Integer Table.Speeds\r\n3:6\r\n4:\r\n\r\n",
         "Invalid Recipe File!", "E:Integer Table.Speeds\n\nLine # 7: No value specified for Table Index 4."},
        {"an element past the table's end", "E:Integer Table.Speeds\r\n15:6\r\n7\r\n\r\n", "Invalid Recipe File!",
         "E:Integer Table.Speeds\n\nLine # 6: Invalid Table Index 15."},
        {"a file held without read sharing", "", "Unable to open file!",
         path + "\n\n" + SystemMessageText(ERROR_SHARING_VIOLATION), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = first + c.Second + recipe_text::EndMarker;
        StrategyFixture::WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
        const HANDLE held = c.Held ? CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                   : INVALID_HANDLE_VALUE;
        ASSERT_EQ(c.Held, held != INVALID_HANDLE_VALUE);
        MessageBoxRecorder boxes;
        Dialog = std::make_unique<TCreateRecipeFileDialog>(nullptr, path.c_str(), true);
        Dialog->Create();
        if (c.Held)
            CloseHandle(held);
        EXPECT_FALSE(Dialog->IsWindow()) << "the editor opened";
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(c.Caption, Narrow(boxes.Calls()[0].Caption));
        EXPECT_EQ(c.Text, Narrow(boxes.Calls()[0].Text));
        EXPECT_EQ(text, ReadBytes(path));
    }
}

// An edit renders its block again and keeps every line around it as it
// stood: the comment and blank lines before and after it (a line of blanks
// among them, which ends a table), the blank lines that end it, and the
// byte-order mark before the file. A variable without a comment gets no
// comment line.
TEST_F(RecipeEditor, AnEditedBlockKeepsTheLinesAroundIt)
{
    const std::string file = "\xEF\xBB\xBF//batch\r\n\r\nE:Integer Table.Speeds\r\n0:1\r\n1:2\r\n   \r\n\r\n"
                             "//between\r\n\t\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n\r\n//speed\r\n"
                             "E:FLOAT.Setpoint\r\n2.5\r\n \r\n"
        + std::string(recipe_text::EndMarker);
    // Each edit changes these lines of the file and no other byte.
    const struct {
        const char* What;
        std::function<void()> Edit;
        std::string Lines;
        std::string Edited;
    } cases[] = {
        {"the table", [this] { AddTable("Speeds", {{0, "5"}}); }, "0:1\r\n1:2", "0:5\r\n1:2"},
        {"a variable", [this] { AddVariable("Count", "6"); }, "Count\r\n5", "Count\r\n6"},
        {"a variable with its comment", [this] { AddVariable("Setpoint", "3"); }, "Setpoint\r\n2.5",
         "Setpoint\r\n3"},
    };
    const std::string path = Folder.In("kept.rcp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        StrategyFixture::WriteFile(path, std::vector<unsigned char>(file.begin(), file.end()));
        MessageBoxRecorder boxes({IDYES});
        Open(path.c_str());
        ASSERT_TRUE(Dialog->IsWindow()) << "the file was refused";
        c.Edit();
        EXPECT_TRUE(Save(path));
        EXPECT_EQ(1u, boxes.Calls().size()) << "the overwrite question";
        std::string saved = file;
        saved.replace(saved.find(c.Lines), c.Lines.size(), c.Edited);
        EXPECT_EQ(saved, ReadBytes(path));
    }
}

// In a file of LF line ends, an edited block and a new one are written with
// LF too.
TEST_F(RecipeEditor, EditedAndNewBlocksTakeTheFilesLineEnd)
{
    const std::string file =
        "//c\nE:Integer Table.Speeds\n/ low\n0:1\n1:2\n\nE:INTEGER.Count\n5\n\n/ End of File\n\n";
    const std::string path = Folder.In("lf.rcp");
    StrategyFixture::WriteFile(path, std::vector<unsigned char>(file.begin(), file.end()));
    MessageBoxRecorder boxes({IDYES});
    Open(path.c_str());
    ASSERT_TRUE(Dialog->IsWindow()) << "the file was refused";
    AddTable("Speeds", {{0, "5"}});
    AddVariable("Setpoint", "2.5");
    EXPECT_TRUE(Save(path));
    EXPECT_EQ("//c\nE:Integer Table.Speeds\n/ low\n0:5\n1:2\n\nE:INTEGER.Count\n5\n\n"
              "E:FLOAT.Setpoint\n2.5\n\n/ End of File\n\n",
              ReadBytes(path));
}

// A table written in two blocks is edited as the one table it is: the
// values dialog shows each element as the download takes it (the last
// block that sets it), an edit is written where the element stands, a new
// element goes into the last block, and a block nothing changed in keeps
// its lines.
TEST_F(RecipeEditor, ATableInSeveralBlocksIsEditedWhole)
{
    const std::string first = "E:Integer Table.Speeds\r\n0:1\r\n1:2\r\n\r\n//between\r\n";
    const std::string file = first + "E:Integer Table.Speeds\r\n1:20\r\n2:3\r\n\r\n" + recipe_text::EndMarker;
    const std::string path = Folder.In("split.rcp");
    StrategyFixture::WriteFile(path, std::vector<unsigned char>(file.begin(), file.end()));
    MessageBoxRecorder boxes({IDYES});
    Open(path.c_str());
    ASSERT_TRUE(Dialog->IsWindow()) << "the file was refused";
    Choose(Dialog->GetHandle(), IDC_RECIPE_TABLE, "Speeds", true);
    std::vector<std::string> shown;
    WhenShown values("Recipe Table Data", [&shown](HWND box) {
        for (int row = 0; row < 4; ++row)
            shown.push_back(Cell(box, row, TRecipeDataDialog::ValueColumn));
        EnterCell(box, IDE_RECIPE_VALUE_CELL, 1, TRecipeDataDialog::ValueColumn, "21");
        EnterCell(box, IDE_RECIPE_VALUE_CELL, 5, TRecipeDataDialog::ValueColumn, "9");
        Press(box, IDOK);
    });
    Press(*Dialog, IDB_RECIPE_ADD_TABLE);
    EXPECT_TRUE(values.Done());
    EXPECT_EQ((std::vector<std::string>{"1", "20", "3", ""}), shown);
    EXPECT_TRUE(Save(path));
    EXPECT_EQ(first + "E:Integer Table.Speeds\r\n1:21\r\n2:3\r\n5:9\r\n\r\n" + recipe_text::EndMarker,
              ReadBytes(path));
}

TEST_F(RecipeEditor, AFileReadsBackWithTheViewSetOnce)
{
    const std::string path = Folder.In("read.rcp");
    const std::string text = "//batch\r\nE:Integer Table.Speeds\r\n0:100\r\n3:-7\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n"
                             "E:STRING.Label\r\nhello\r\n\r\n";
    std::vector<unsigned char> bytes(text.begin(), text.end());
    StrategyFixture::WriteFile(path, bytes);
    Dialog = std::make_unique<TCreateRecipeFileDialog>(nullptr, path.c_str(), true);
    SetTextCounter::Count = 0;
    SetTextCounter::Old = nullptr;
    // The view is subclassed as soon as it exists: on the dialog's first
    // message after the template's controls are made.
    HHOOK hook = SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* message = reinterpret_cast<CWPSTRUCT*>(lParam);
            if (message->message == WM_INITDIALOG && SetTextCounter::Old == nullptr) {
                HWND view = GetDlgItem(message->hwnd, IDE_RECIPE_TEXT);
                if (view != nullptr)
                    SetTextCounter::Old = WNDPROC(
                        SetWindowLongPtrA(view, GWLP_WNDPROC, LONG_PTR(&SetTextCounter::Proc)));
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_TRUE(Dialog->Create());
    UnhookWindowsHookEx(hook);
    EXPECT_EQ("Edit Recipe File", TextOf(Dialog->GetHandle()));
    EXPECT_EQ(text, View());
    EXPECT_EQ(4u, Dialog->GetEntries().size());
    EXPECT_EQ(1, SetTextCounter::Count);
    EXPECT_EQ("Label", ComboSelection(Item(IDC_RECIPE_VARIABLE)));
}

} // namespace

namespace {

// The selection dialog: Browse fills the path (a cancelled Browse leaves
// it), OK needs a kind, and an empty path passes.
TEST(EditRecipeFileDialog, ChoosesAFileAndAKind)
{
    TestProject project;
    TEditRecipeFileDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("Select Recipe File", TextOf(dialog.GetHandle()));
    EXPECT_EQ(5511, dialog.GetHelpContextId(-1));
    EXPECT_FALSE(IsItemChecked(dialog, IDX_SELECT_RECIPE_DOWNLOAD));
    EXPECT_FALSE(IsItemChecked(dialog, IDX_SELECT_RECIPE_UPLOAD));
    {
        CommonDialogRecorder<TFileNameDialogW> files([](TFileNameDataW& data) {
            EXPECT_STREQ(L"Select Recipe File As", data.Ofn.lpstrTitle);
            lstrcpynW(data.Ofn.lpstrFile, L"C:\\r\\batch.rcp", int(data.Ofn.nMaxFile));
            return IDOK;
        });
        Press(dialog, IDB_SELECT_RECIPE_BROWSE);
    }
    {
        CommonDialogRecorder<TFileNameDialogW> files([](TFileNameDataW&) { return IDCANCEL; });
        Press(dialog, IDB_SELECT_RECIPE_BROWSE);
    }
    EXPECT_EQ("C:\\r\\batch.rcp", ItemText(dialog, IDE_SELECT_RECIPE_FILE));
    BalloonRecorder balloons;
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindow());
    balloons.ExpectOnlyError(dialog.GetDlgItem(IDX_SELECT_RECIPE_DOWNLOAD), "Select Recipe File",
                             "Please select a recipe file type");
    CheckRadioButton(dialog.GetHandle(), IDX_SELECT_RECIPE_DOWNLOAD, IDX_SELECT_RECIPE_UPLOAD,
                     IDX_SELECT_RECIPE_UPLOAD);
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ("C:\\r\\batch.rcp", dialog.GetPath());
    EXPECT_FALSE(dialog.IsDownload());
}

} // namespace

namespace {

// The validator: a kind first, then Browse validates the chosen file; a
// file with problems lists them and may go to Notepad, after which it can
// be tested again.
TEST_F(RecipeEditor, ValidatorChecksAChosenFile)
{
    const std::string good = Folder.In("good.rcp");
    const std::string bad = Folder.In("bad.rcp");
    const std::string goodText = "E:Integer Table.Speeds\r\n0:1\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n";
    StrategyFixture::WriteFile(good, std::vector<unsigned char>(goodText.begin(), goodText.end()));
    const std::string badText = "E:Integer Table.Speeds\r\n12:1\r\n\r\n";
    StrategyFixture::WriteFile(bad, std::vector<unsigned char>(badText.begin(), badText.end()));
    TValidateRecipeDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(5508, dialog.GetHelpContextId(-1));
    EXPECT_FALSE(IsItemChecked(dialog, IDX_VALIDATE_DOWNLOAD));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_BROWSE)));
    Click(dialog.GetDlgItem(IDX_VALIDATE_DOWNLOAD));
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_BROWSE)));
    const auto browse = [&dialog](const std::string& path) {
        CommonDialogRecorder<TFileNameDialogW> files([path](TFileNameDataW& data) {
            EXPECT_STREQ(L"Open Recipe File", data.Ofn.lpstrTitle);
            lstrcpynW(data.Ofn.lpstrFile, Widen(path).c_str(), int(data.Ofn.nMaxFile));
            return IDOK;
        });
        Press(dialog, IDB_VALIDATE_BROWSE);
    };
    browse(good);
    EXPECT_EQ("Recipe File successfully parsed!\r\n\r\n", ItemText(dialog, IDE_VALIDATE_RESULTS));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_EDIT)));

    browse(bad);
    EXPECT_EQ("Line # 2: Invalid Table Index 12.\r\n\r\n", ItemText(dialog, IDE_VALIDATE_RESULTS));
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_EDIT)));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));
    {
        LaunchRecorder launches({false});
        MessageBoxRecorder boxes;
        Press(dialog, IDB_VALIDATE_EDIT);
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(L"Cannot open " + SystemNotepad(), boxes.Calls()[0].Text);
        EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));
    }
    LaunchRecorder launches;
    Press(dialog, IDB_VALIDATE_EDIT);
    ASSERT_EQ(1u, launches.Calls().size());
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));
    // Corrected in Notepad while the validator keeps the file open.
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << goodText;
    Press(dialog, IDB_VALIDATE_RETEST);
    EXPECT_EQ("Recipe File successfully parsed!\r\n\r\n", ItemText(dialog, IDE_VALIDATE_RESULTS));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));
}

} // namespace

namespace {

// A report of any length is shown whole; after a file that cannot be
// opened there is nothing to test again.
TEST_F(RecipeEditor, ValidatorShowsTheWholeReportAndNothingToRetestAfterAFileThatDoesNotOpen)
{
    std::string text = "E:Integer Table.Speeds\r\n";
    std::string report;
    for (int index = 100; index < 400; ++index) {
        text += std::to_string(index) + ":1\r\n";
        report += "Line # " + std::to_string(index - 98) + ": Invalid Table Index " + std::to_string(index)
            + ".\r\n\r\n";
    }
    text += "\r\n";
    const std::string many = Folder.In("many.rcp");
    StrategyFixture::WriteFile(many, std::vector<unsigned char>(text.begin(), text.end()));
    TValidateRecipeDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.GetDlgItem(IDX_VALIDATE_DOWNLOAD));
    const auto browse = [&dialog](const std::string& path) {
        CommonDialogRecorder<TFileNameDialogW> files([path](TFileNameDataW& data) {
            lstrcpynW(data.Ofn.lpstrFile, Widen(path).c_str(), int(data.Ofn.nMaxFile));
            return IDOK;
        });
        Press(dialog, IDB_VALIDATE_BROWSE);
    };
    browse(many);
    ASSERT_GT(report.size(), 8191u);
    const std::string results = ItemText(dialog, IDE_VALIDATE_RESULTS);
    EXPECT_EQ(report.size(), results.size());
    EXPECT_TRUE(results == report) << "every message, the 300th last";
    {
        LaunchRecorder launches;
        Press(dialog, IDB_VALIDATE_EDIT);
    }
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));

    const std::string missing = Folder.In("missing.rcp");
    browse(missing);
    EXPECT_EQ("Cannot open " + missing + "\r\n\r\n", ItemText(dialog, IDE_VALIDATE_RESULTS));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_RETEST)));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDB_VALIDATE_EDIT)));
}

} // namespace
