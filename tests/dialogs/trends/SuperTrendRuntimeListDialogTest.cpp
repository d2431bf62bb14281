// The list of a SuperTrend's log files: the files of its id in its log
// folder or a browsed one, with their first and last record times, the one
// path OK gives the historical view (a file, or several merged), and the
// paths it gives a conversion.

#include "dialogs/trends/SuperTrendRuntimeListDialog.h"

#include "resources/dialogs/trends/SuperTrendRuntimeListDialogIds.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogFiles.h"
#include "ui/FolderDialog.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// 2021-03-04 05:06:07 and the seconds given after it.
FILETIME StlAt(int seconds)
{
    const SYSTEMTIME t = {2021, 3, 0, 4, 5, 6, WORD(7 + seconds), 250};
    FILETIME time{};
    SystemTimeToFileTime(&t, &time);
    return time;
}

// A binary log of one record at each of the seconds.
std::string StlBinaryLog(std::initializer_list<int> seconds)
{
    std::string bytes;
    for (const int second : seconds) {
        SuperTrendLogRecord record;
        record.Set('U', 1, StlAt(second), 1.0f);
        bytes.append(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
    }
    return bytes;
}

const char StlTextHeader[] = "//\r\n//U\r\n\r\n";

// A text record of 4 March 2021 at 05:06:10 and the seconds given, dated
// month first unless told otherwise.
std::string StlTextRecord(int pen, int second, bool monthFirst = true)
{
    return std::to_string(pen) + (monthFirst ? " 03/04/2021" : " 04/03/2021") + " 05:06:"
        + std::to_string(10 + second) + ".000 1.000000\r\n";
}

class StlProject : public TestProject {
  public:
    const char* GetFolder() const override { return Folder.c_str(); }
    bool DateFormatMonthFirst() const override { return MonthFirst; }
    std::string Folder;
    bool MonthFirst = true;
};

// The SuperTrend of id 5 with its logs in the project's folder; the dialog
// made on demand, after the test has written its files.
class SuperTrendRuntimeListDialogTest : public ::testing::Test {
  protected:
    SuperTrendRuntimeListDialogTest()
    {
        Project.Folder = Folder.Path();
        Trend.SetSuperTrendId(5);
    }

    void Open(int namesOnly = 0, int convertToCsv = 0)
    {
        Dialog = std::make_unique<TSuperTrendRuntimeListDialog>(nullptr, &Trend, Chosen,
                                                                namesOnly, convertToCsv);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND List() const { return Dialog->GetDlgItem(IDL_SUPERTREND_LOG_LIST); }
    std::string Row(int row) const { return Narrow(ListViewCellText(List(), row, 0)); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const std::wstring& name : ListViewColumnTexts(List()))
            rows.push_back(Narrow(name));
        return rows;
    }
    // Exactly these rows selected.
    void Select(std::initializer_list<int> rows) const
    {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED;
        SendMessageA(List(), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
        item.state = LVIS_SELECTED;
        for (const int row : rows)
            SendMessageA(List(), LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    }

    TempFolder Folder{"stloglist"};
    StlProject Project;
    TSuperTrend Trend{0, 0, 200, 100, 1};
    std::string Chosen;
    std::unique_ptr<TSuperTrendRuntimeListDialog> Dialog;
};

std::string StlColumnTitle(HWND list, int column)
{
    char text[64] = "";
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETCOLUMNA, WPARAM(column), reinterpret_cast<LPARAM>(&info));
    return text;
}

} // namespace

// Its texts, three columns, several rows selectable, headers that do not
// sort, and Help on its one topic.
TEST_F(SuperTrendRuntimeListDialogTest, TemplateColumnsAndHelp)
{
    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "SuperTrend Historical Log Files");
    EXPECT_EQ(ItemText(*Dialog, IDB_SUPERTREND_LOG_BROWSE), "Browse...");
    EXPECT_EQ(ItemText(*Dialog, IDHELP), "Help");
    const struct {
        const char* Title;
        int Width;
    } columns[] = {{"File Name", 100}, {"Start Time", 150}, {"End Time", 150}};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(StlColumnTitle(List(), column), columns[column].Title);
        EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, WPARAM(column), 0),
                  columns[column].Width);
    }
    const LONG_PTR style = GetWindowLongPtrA(List(), GWL_STYLE);
    EXPECT_EQ(style & LVS_SINGLESEL, 0);
    EXPECT_NE(style & LVS_NOSORTHEADER, 0);
    HtmlHelpRecorder help;
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(106800));
}

// The four-digit file on top; each time with its milliseconds, month and
// day in the project's order (text records are written in it); the top row selected and focused. A list of
// names only has one column.
TEST_F(SuperTrendRuntimeListDialogTest, ListsTheFilesWithTheirTimes)
{
    WriteWholeFile(Folder.In("bin.T05"), StlBinaryLog({0, 10}));
    WriteWholeFile(Folder.In("other.T06"), StlBinaryLog({0}));
    for (const bool monthFirst : {true, false}) {
        SCOPED_TRACE(monthFirst);
        Project.MonthFirst = monthFirst;
        WriteWholeFile(Folder.In("text.T0005"), StlTextRecord(1, 1, monthFirst)
                                                    + StlTextRecord(2, 2, monthFirst));
        Open();
        ASSERT_EQ(Rows(), (std::vector<std::string>{"text.T0005", "bin.T05"}));
        const std::wstring date = monthFirst ? L"03/04/2021  " : L"04/03/2021  ";
        EXPECT_EQ(ListViewCellText(List(), 0, 1), date + L"05:06:11.000");
        EXPECT_EQ(ListViewCellText(List(), 0, 2), date + L"05:06:12.000");
        EXPECT_EQ(ListViewCellText(List(), 1, 1), date + L"05:06:07.250");
        EXPECT_EQ(ListViewCellText(List(), 1, 2), date + L"05:06:17.250");
        EXPECT_EQ(SendMessageA(List(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 0);
        EXPECT_EQ(SendMessageA(List(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 0);
        EXPECT_EQ(SendMessageA(List(), LVM_GETSELECTEDCOUNT, 0, 0), 1);
        Dialog->Destroy();
    }
    Open(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"text.T0005", "bin.T05"}));
    EXPECT_EQ(StlColumnTitle(List(), 1), "");
    EXPECT_EQ(ListViewCellText(List(), 0, 1), L"");
}

// One row: its path, and with convertToCsv its CSV table in the project
// folder. No row: OK does nothing.
TEST_F(SuperTrendRuntimeListDialogTest, OneRowGivesItsPath)
{
    WriteWholeFile(Folder.In("bin.T05"), StlBinaryLog({0, 10}));
    for (const int convertToCsv : {0, 1}) {
        SCOPED_TRACE(convertToCsv);
        Chosen.clear();
        Open(0, convertToCsv);
        Select({});
        Press(*Dialog, IDOK);
        EXPECT_TRUE(Dialog->IsWindow()) << "nothing selected";
        EXPECT_TRUE(Chosen.empty());
        Select({0});
        Press(*Dialog, IDOK);
        EXPECT_FALSE(Dialog->IsWindow());
        EXPECT_EQ(Chosen, Folder.In("bin.T05"));
        EXPECT_EQ(FileExists(Folder.In("03_04_2021_05_06_07.csv").c_str()), convertToCsv);
    }
}

// Rows A (top), B and C: C's file whole, then B's and A's records, in
// "SuperTrendTemp" of the folder, whose path OK gives.
TEST_F(SuperTrendRuntimeListDialogTest, SeveralRowsAreMergedBottomUp)
{
    for (const char* name : {"x.T05", "y.T05", "z.T05"})
        WriteWholeFile(Folder.In(name), StlTextHeader + std::string("// ") + name + "\r\n"
                                            + StlTextRecord(name[0] - 'x' + 1, name[0] - 'x'));
    Open();
    ASSERT_EQ(Rows().size(), 3u);
    const std::vector<std::string> rows = Rows();
    Select({0, 1, 2});
    Press(*Dialog, IDOK);
    EXPECT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Chosen, Folder.In("SuperTrendTemp"));
    const auto records = [](const std::string& name) {
        return StlTextRecord(name[0] - 'x' + 1, name[0] - 'x');
    };
    EXPECT_EQ(ReadWholeFile(Chosen),
              ReadWholeFile(Folder.In(rows[2])) + records(rows[1]) + records(rows[0]));
}

// A merge that fails keeps the dialog open and the result as it was.
TEST_F(SuperTrendRuntimeListDialogTest, FailedMergeKeepsTheDialogOpen)
{
    WriteWholeFile(Folder.In("bin.T05"), StlBinaryLog({0, 10}));
    WriteWholeFile(Folder.In("text.T05"), StlTextHeader + StlTextRecord(1, 1));
    Open();
    Select({0, 1});
    MessageBoxRecorder boxes;
    Press(*Dialog, IDOK);
    EXPECT_TRUE(Dialog->IsWindow());
    EXPECT_TRUE(Chosen.empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Append File failure");
    EXPECT_FALSE(FileExists(Folder.In(MergedLogName).c_str()));
}

// Conversion: the caller's caption; OK gives each chosen path on its own,
// the top row's first; Cancel gives nothing.
TEST_F(SuperTrendRuntimeListDialogTest, ConversionGivesEveryChosenPath)
{
    for (const char* name : {"x.T05", "y.T05", "z.T0005"})
        WriteWholeFile(Folder.In(name), StlBinaryLog({0, 10}));
    std::vector<std::string> shown;
    const auto choose = [&](int button, std::vector<std::string>& paths) {
        const WhenShown answer("Select Log File to Convert to Binary", [&](HWND dialog) {
            const HWND list = GetDlgItem(dialog, IDL_SUPERTREND_LOG_LIST);
            shown.clear();
            for (const std::wstring& name : ListViewColumnTexts(list))
                shown.push_back(Narrow(name));
            LVITEMA item{};
            item.stateMask = item.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&item));
            Press(dialog, button);
        });
        const bool chosen = ChooseSuperTrendLogsToConvert(nullptr, Trend,
                                                          "Select Log File to Convert to Binary",
                                                          paths);
        EXPECT_TRUE(answer.Done());
        return chosen;
    };
    std::vector<std::string> paths = {"kept"};
    EXPECT_FALSE(choose(IDCANCEL, paths));
    EXPECT_EQ(paths, std::vector<std::string>{"kept"});
    ASSERT_TRUE(choose(IDOK, paths));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(paths, (std::vector<std::string>{Folder.In(shown[0]), Folder.In(shown[2])}));
    EXPECT_FALSE(FileExists(Folder.In(MergedLogName).c_str())) << "nothing merged";
}

// "Browse..." lists the chosen folder's files only, and rows' paths are
// built in it; a cancelled choice leaves the list.
TEST_F(SuperTrendRuntimeListDialogTest, BrowseListsTheChosenFolder)
{
    WriteWholeFile(Folder.In("here.T05"), StlBinaryLog({0}));
    const TempFolder other("stloglist2");
    WriteWholeFile(other.In("there.T0005"), StlBinaryLog({0}));
    WriteWholeFile(other.In("there.T06"), StlBinaryLog({0}));
    Open();
    {
        CommonDialogRecorder<TFolderDialogW> folders([](TBrowseFolderDataW&) { return IDCANCEL; });
        Press(*Dialog, IDB_SUPERTREND_LOG_BROWSE);
    }
    EXPECT_EQ(Rows(), std::vector<std::string>{"here.T05"});
    std::string title;
    CommonDialogRecorder<TFolderDialogW> folders([&](TBrowseFolderDataW& data) {
        title = Narrow(data.Info.lpszTitle);
        data.Path = std::wstring(other.Path().begin(), other.Path().end()) + L"\\";
        return IDOK;
    });
    Press(*Dialog, IDB_SUPERTREND_LOG_BROWSE);
    EXPECT_EQ(title, "Select Folder");
    EXPECT_EQ(Rows(), std::vector<std::string>{"there.T0005"});
    Press(*Dialog, IDOK);
    EXPECT_EQ(Chosen, other.In("there.T0005"));
}
