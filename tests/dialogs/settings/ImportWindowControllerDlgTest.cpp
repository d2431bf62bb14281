// The import-window engine mapping dialog over the project's engines 05
// Boiler, 06 Press and 100 Line: the lines both lists show and their order,
// the choices made by selecting lines as the user does, the warning of a
// choice made too early, and what OK and Cancel leave in the entries.

#include "dialogs/settings/ImportWindowControllerDlg.h"

#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <sstream>
#include <string>
#include <vector>

using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ProjectEngines;

namespace {

// Compared in full with the text of each box recorded while a script of selections runs; the
// refusal that OK gives has another text.
constexpr const char* IwcTestWarning =
    "First select a control engine from the \"Imported Window Control Engines\" list.";

class ImportWindowControllerDlgTest : public testing::Test {
  protected:
    // The imported side as the dialog receives it. The -1 in each entry is the value the cases
    // read back from NewEngineId when the dialog has written nothing.
    static EngineMapEntries EntriesOf(std::initializer_list<std::pair<int, const char*>> engines)
    {
        EngineMapEntries entries;
        for (const auto& [id, name] : engines)
            entries.push_back({id, TVantikString(name), -1});
        return entries;
    }

    static HWND List(const TImportWindowControllerDlg& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }
    // Reads one cell through a fixed buffer, so at most 255 characters come back. The buffer
    // starts empty, so a cell that yields nothing gives "".
    static std::string Cell(HWND list, int row, int column)
    {
        char text[256] = "";
        ListView_GetItemText(list, row, column, text, sizeof text);
        return text;
    }
    // Each line's cells joined by "|", lines in list order.
    static std::vector<std::string> Lines(HWND list, int columns)
    {
        std::vector<std::string> lines;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            // The first cell goes in before the loop so that bars stand only between cells: three
            // columns with the last two empty give "11||".
            std::string line = Cell(list, row, 0);
            for (int column = 1; column < columns; ++column)
                line += "|" + Cell(list, row, column);
            lines.push_back(line);
        }
        return lines;
    }
    // Matches the first column as exact text, so an id must be written as the list shows it, "05"
    // and not "5". Returns -1 when no line has it.
    static int RowOf(HWND list, const std::string& id)
    {
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            if (Cell(list, row, 0) == id)
                return row;
        return -1;
    }
    // A script of selections as a click makes them: "I01" the imported
    // line 01, "C05" the current line 05.
    static void Run(const TImportWindowControllerDlg& dialog, const std::string& script)
    {
        std::istringstream steps(script);
        // Steps are split at white space and run from left to right; an empty script makes no
        // selection at all.
        for (std::string step; steps >> step;) {
            // Only a leading 'I' means the imported list; a step with another first letter goes to
            // the current list.
            const HWND list = List(dialog, step[0] == 'I' ? IDL_IWC_IMPORTED : IDL_IWC_CURRENT);
            const int row = RowOf(list, step.substr(1));
            // A fatal assertion leaves Run only, so the calling test goes on with the steps made
            // so far and reports its own mismatches too.
            ASSERT_GE(row, 0) << step;
            // The control notifies the dialog within this call, so the dialog has reacted before
            // the next step. A line already selected and focused changes no state, so repeating a
            // step such as C05 reaches the dialog only if the selection was cleared in between.
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    // The search starts before the first row, hence -1. With nothing selected the result is "",
    // which is what the cases expect after a choice made too early.
    static std::string SelectedId(HWND list)
    {
        const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
        return row >= 0 ? Cell(list, row, 0) : "";
    }

    ProjectEngines Engines{{5, "Boiler"}, {6, "Press"}, {100, "Line"}};
    OwnerRecorder Owner;
};

TEST_F(ImportWindowControllerDlgTest, ListsBothSidesSortedAsText)
{
    // The ids come in numeric order, 5, 11, 100, while the lines are expected as "05", "100",
    // "11": as text "100" sorts before "11" because '0' is less than '1'. The empty name checks
    // that such an engine still gets its line.
    EngineMapEntries entries = EntriesOf({{5, "Old Boiler"}, {11, ""}, {100, "Old Line"}});
    TImportWindowControllerDlg dialog(&Owner, entries);
    ASSERT_TRUE(dialog.Create());
    char caption[64] = "";
    GetWindowTextA(dialog.GetHandle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Choose Imported Window Control Engines");
    EXPECT_EQ(dialog.GetHelpContextId(IDL_IWC_IMPORTED), 91005);
    const HWND imported = List(dialog, IDL_IWC_IMPORTED);
    const HWND current = List(dialog, IDL_IWC_CURRENT);
    EXPECT_EQ(Lines(imported, 3),
              (std::vector<std::string>{"05|Old Boiler|", "100|Old Line|", "11||"}));
    EXPECT_EQ(Lines(current, 2), (std::vector<std::string>{"05|Boiler", "06|Press", "100|Line"}));
    for (int row = 0; row < 3; ++row) {
        // Zeroed first, so a failed read would leave lParam at 0 and not pass for the expected -1.
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        ListView_GetItem(imported, &item);
        EXPECT_EQ(item.lParam, -1) << row;
    }
    // Both bits are masked out and compared together, so each must be set, while other extended
    // styles are left open.
    for (const HWND list : {imported, current})
        EXPECT_EQ(ListView_GetExtendedListViewStyle(list)
                      & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
                  DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));

    // The columns share each list's client width.
    const struct {
        HWND List;
        int Parts;
        std::vector<int> Shares;
    } widths[] = {{imported, 7, {1, 3, 3}}, {current, 5, {1, 4}}};
    for (const auto& w : widths) {
        RECT client{};
        GetClientRect(w.List, &client);
        // Divides before multiplying, and the order matters for the rounding: a client width of
        // 200 in 7 parts gives 28, so columns of 28, 84 and 84 with 4 pixels left over, whereas
        // 200 * 3 / 7 would give 85.
        const int part = client.right / w.Parts;
        for (std::size_t column = 0; column < w.Shares.size(); ++column)
            EXPECT_EQ(ListView_GetColumnWidth(w.List, int(column)), part * w.Shares[column])
                << column;
    }
    dialog.Destroy(IDCANCEL);
}

// Each case: the imported engines, the selections made; the lines of the
// imported list, the current line selected at the end, the warnings shown,
// whether OK closes, and the new engine ids OK writes (-1: untouched).
TEST_F(ImportWindowControllerDlgTest, SelectionsChooseTheProjectEngines)
{
    const struct {
        const char* What;
        std::string Script;
        std::vector<std::string> ImportedLines;
        const char* CurrentSelected;
        // Counts the boxes shown during the script only; the refusal by OK is checked separately
        // as one more.
        std::size_t Warnings;
        bool Closes;
        std::vector<int> NewIds;
    } cases[] = {
        {"nothing chosen", "", {"01|A|", "03|B|"}, "", 0, false, {-1, -1}},
        {"one of two chosen", "I01 C05", {"01|A|Boiler", "03|B|"}, "05", 0, false, {-1, -1}},
        {"both chosen", "I01 C05 I03 C06", {"01|A|Boiler", "03|B|Press"}, "06", 0, true, {5, 6}},
        {"a chosen line shows its engine again",
         "I01 C05 I03 C06 I01",
         {"01|A|Boiler", "03|B|Press"},
         "05",
         0,
         true,
         {5, 6}},
        {"a choice changed",
         "I01 C05 C100 I03 C06",
         {"01|A|Line", "03|B|Press"},
         "06",
         0,
         true,
         {100, 6}},
        {"both on one engine",
         "I01 C05 I03 C05",
         {"01|A|Boiler", "03|B|Boiler"},
         "05",
         0,
         true,
         {5, 5}},
        {"the current list first warns once",
         "C05 C06",
         {"01|A|", "03|B|"},
         "",
         1,
         false,
         {-1, -1}},
        {"no warning once an engine was selected",
         "C05 I01 C05 I03 C06",
         {"01|A|Boiler", "03|B|Press"},
         "06",
         1,
         true,
         {5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Built anew for each case so that no id written by an earlier OK carries over. It is
        // declared before the dialog, which writes into it, and so outlives it.
        EngineMapEntries entries = EntriesOf({{1, "A"}, {3, "B"}});
        MessageBoxRecorder boxes;
        TImportWindowControllerDlg dialog(&Owner, entries);
        ASSERT_TRUE(dialog.Create());
        Run(dialog, c.Script);
        EXPECT_EQ(Lines(List(dialog, IDL_IWC_IMPORTED), 3), c.ImportedLines);
        EXPECT_EQ(SelectedId(List(dialog, IDL_IWC_CURRENT)), c.CurrentSelected);
        // Checked before OK is pressed, because a refused OK adds a box with a different text,
        // caption and icon to the same record.
        ASSERT_EQ(boxes.Calls().size(), c.Warnings);
        for (const auto& box : boxes.Calls()) {
            EXPECT_EQ(Narrow(box.Text), IwcTestWarning);
            EXPECT_EQ(Narrow(box.Caption), "Import Window");
            EXPECT_EQ(box.Owner, dialog.GetHandle());
            EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.IsWindow(), !c.Closes);
        if (!c.Closes) {
            // Fatal, because the lines below read the last box and would otherwise look at a
            // selection warning or at an empty record.
            ASSERT_EQ(boxes.Calls().size(), c.Warnings + 1);
            EXPECT_EQ(Narrow(boxes.Calls().back().Text),
                      "Please assign all control engines to the imported window");
            EXPECT_EQ(Narrow(boxes.Calls().back().Caption), "Not all control engines assigned");
            EXPECT_EQ(boxes.Calls().back().Owner, dialog.GetHandle());
            EXPECT_EQ(boxes.Calls().back().Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        }
        ASSERT_EQ(entries.size(), c.NewIds.size());
        for (std::size_t index = 0; index < entries.size(); ++index)
            EXPECT_EQ(entries[index].NewEngineId, c.NewIds[index]) << index;
        // A refused OK leaves the window open, so it is closed here before the next case creates
        // its own.
        if (dialog.IsWindow())
            dialog.Destroy(IDCANCEL);
    }
}

TEST_F(ImportWindowControllerDlgTest, CancelLeavesTheEntries)
{
    EngineMapEntries entries = EntriesOf({{1, "A"}});
    TImportWindowControllerDlg dialog(&Owner, entries);
    ASSERT_TRUE(dialog.Create());
    // The only entry gets an engine, so the choice is complete and there is something for Cancel
    // to discard; a 6 in the entry would mean it was written too early.
    Run(dialog, "I01 C06");
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(entries[0].NewEngineId, -1);
}

} // namespace
