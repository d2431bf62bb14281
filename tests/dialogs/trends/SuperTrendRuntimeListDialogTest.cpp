// The list of a SuperTrend's log files: the files of its id in its log
// folder with their first and last record times, and the path OK chooses.

#include "dialogs/trends/SuperTrendRuntimeListDialog.h"

#include "foundation/system/File.h"
#include "logs/FileAccessA.h"
#include "resources/dialogs/trends/SuperTrendRuntimeListDialogIds.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include "support/DialogDriving.h"
#include "support/ListViewText.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

using namespace testing_support;

namespace {

// 2021-03-04 05:06:07 and the given seconds after it.
FILETIME StlAt(int seconds)
{
    SYSTEMTIME t{};
    t.wYear = 2021;
    t.wMonth = 3;
    t.wDay = 4;
    t.wHour = 5;
    t.wMinute = 6;
    t.wSecond = WORD(7 + seconds);
    FILETIME time{};
    SystemTimeToFileTime(&t, &time);
    return time;
}

std::string StlRecords(int firstSecond, int lastSecond)
{
    std::string bytes;
    for (const int second : {firstSecond, lastSecond}) {
        SuperTrendLogRecord record;
        InitLogRecord(record);
        record.Set('U', 1, StlAt(second), 1.0f);
        bytes.append(reinterpret_cast<const char*>(record.Bytes), SuperTrendLogRecord::Size);
    }
    return bytes;
}

struct TOpenLogList {
    TOpenLogList() : Dialog(nullptr, &Trend, Chosen, 0, 0, 1)
    {
        WriteWholeFile(Folder.In("first.T3"), StlRecords(0, 10));
        WriteWholeFile(Folder.In("second.T3"), StlRecords(20, 50));
        WriteWholeFile(Folder.In("other.T4"), StlRecords(0, 1));
        Trend.SetSuperTrendId(3);
        const daskel::TFile path(Folder.In("STREND").c_str());
        Trend.GetLogFile()->SetLogPath(&path);
        EXPECT_TRUE(Dialog.Create());
    }
    HWND List() const { return Dialog.GetDlgItem(IDC_SUPERTREND_LOG_LIST); }

    TempFolder Folder{"SuperTrendLogList"};
    TSuperTrend Trend{0, 0, 200, 100, 1};
    std::string Chosen;
    TSuperTrendRuntimeListDialog Dialog;
};

} // namespace

TEST(SuperTrendRuntimeListDialog, ExtensionIsTAndTheIdInBase36)
{
    const struct {
        int Id;
        const char* Extension;
    } cases[] = {{0, "T0"}, {9, "T9"}, {10, "TA"}, {35, "TZ"}, {37, "T11"}, {1295, "TZZ"}};
    for (const auto& c : cases)
        EXPECT_EQ(TSuperTrendRuntimeListDialog::LogExtension(c.Id), c.Extension) << c.Id;
}

// The files of the SuperTrend's id are listed with the times of their first
// and last records; OK needs a selection and takes its path.
TEST(SuperTrendRuntimeListDialog, ListsTheFilesOfItsIdAndChoosesOne)
{
    TOpenLogList open;
    const HWND list = open.List();
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    std::set<std::wstring> names;
    for (int row = 0; row < 2; ++row) {
        const std::wstring name = ListViewCellText(list, row, 0);
        names.insert(name);
        const bool first = name == L"first.T3";
        const bool monthFirst = LogDateMarker() == 'U';
        const std::wstring date = monthFirst ? L"03/04/2021" : L"04/03/2021";
        EXPECT_EQ(ListViewCellText(list, row, 1), date + (first ? L" 05:06:07" : L" 05:06:27"));
        EXPECT_EQ(ListViewCellText(list, row, 2), date + (first ? L" 05:06:17" : L" 05:06:57"));
    }
    EXPECT_EQ(names, (std::set<std::wstring>{L"first.T3", L"second.T3"}));

    Press(open.Dialog, IDOK);
    EXPECT_TRUE(open.Dialog.IsWindow()) << "nothing selected";
    LVITEMA item{};
    item.stateMask = item.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
    const std::string expected = open.Folder.Path() + "\\" + Narrow(ListViewCellText(list, 1, 0));
    Press(open.Dialog, IDOK);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_EQ(open.Chosen, expected);
}

TEST(SuperTrendRuntimeListDialog, CancelChoosesNothing)
{
    TOpenLogList open;
    Press(open.Dialog, IDCANCEL);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_TRUE(open.Chosen.empty());
}
