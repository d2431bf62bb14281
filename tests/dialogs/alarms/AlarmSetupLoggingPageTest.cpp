// The alarming setup's Logging page in a sheet of its own, on a setup of
// the test's, with the machine's printers listed by a port of the test's:
// the printers chosen from the stored names and stored back, the boxes,
// and the log-file and column-format dialogs on copies.

#include "dialogs/alarms/AlarmSetupLoggingPage.h"

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmPrinter.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/SystemChecks.h"
#include "logs/FileAccess.h"
#include "resources/dialogs/alarms/AlarmColumnFormatDialogIds.h"
#include "resources/dialogs/alarms/AlarmSetupLoggingPageIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"

#include "AlarmSetupPageHost.h"
#include "support/DialogDriving.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The machine's printers as the spooler would list them at level 4 or 5:
// the records, then their names. Each enumeration is recorded; the one
// that fills the buffer fails when the test says so. Nothing is printed.
class ListedPrinters : public TAlarmPrinterPort {
  public:
    struct TCall {
        DWORD Flags, Level, Size;
    };

    explicit ListedPrinters(std::vector<std::string> names) : Names(std::move(names))
    {
        SetAlarmPrinterPort(this);
    }
    ~ListedPrinters() override { SetAlarmPrinterPort(nullptr); }
    ListedPrinters(const ListedPrinters&) = delete;
    ListedPrinters& operator=(const ListedPrinters&) = delete;

    HANDLE Open(const char*) override { return Unexpected<HANDLE>(nullptr); }
    bool StartDocument(HANDLE, const DOC_INFO_1A&) override { return Unexpected(false); }
    bool Write(HANDLE, const void*, DWORD) override { return Unexpected(false); }
    void EndDocument(HANDLE) override { Unexpected(0); }
    void Close(HANDLE) override { Unexpected(0); }

    bool Enumerate(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD& needed,
                   DWORD& returned) override
    {
        Calls.push_back({flags, level, size});
        const std::size_t record = level == 4 ? sizeof(PRINTER_INFO_4A) : sizeof(PRINTER_INFO_5A);
        std::size_t bytes = record * Names.size();
        for (const std::string& name : Names)
            bytes += name.size() + 1;
        needed = DWORD(bytes);
        returned = 0;
        if (size < needed || FailFill) {
            SetLastError(size < needed ? ERROR_INSUFFICIENT_BUFFER : ERROR_ACCESS_DENIED);
            return false;
        }
        char* text = reinterpret_cast<char*>(buffer) + record * Names.size();
        for (std::size_t i = 0; i < Names.size(); ++i) {
            std::memcpy(text, Names[i].c_str(), Names[i].size() + 1);
            if (level == 4)
                reinterpret_cast<PRINTER_INFO_4A*>(buffer)[i] = {text, nullptr, 0};
            else
                reinterpret_cast<PRINTER_INFO_5A*>(buffer)[i] = {text, nullptr, 0, 0, 0};
            text += Names[i].size() + 1;
        }
        returned = DWORD(Names.size());
        return true;
    }

    std::vector<std::string> Names;
    bool FailFill = false;
    std::vector<TCall> Calls;

  private:
    template <class T>
    static T Unexpected(T answer)
    {
        ADD_FAILURE() << "the Logging page printed";
        return answer;
    }
};

class AlarmSetupLoggingPageTest : public testing::Test {
  protected:
    void Open() { Host = std::make_unique<TAlarmSetupPageHost<TAlarmSetupLoggingPage>>(Setup); }
    HWND Item(int id) const { return Host->Item(id); }
    std::vector<std::string> Selected() const
    {
        std::vector<std::string> names;
        const HWND list = Item(IDL_ALARM_LOG_PRINTERS);
        const int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (SendMessageA(list, LB_GETSEL, WPARAM(i), 0) > 0)
                names.push_back(ListEntries(list)[std::size_t(i)]);
        return names;
    }
    std::string SelectedPrinters() const { return Setup.SelectedPrinters.GetText(); }
    // The button's dialog, found by its caption among this thread's
    // windows, driven by the action, which ends it.
    void PressWith(int button, const char* caption, const std::function<void(HWND)>& action)
    {
        WhenShown driver(caption, action);
        Press(Host->Page, button);
        EXPECT_TRUE(driver.Done());
    }

    TestProject Project;
    ListedPrinters Printers{{"Plant Printer", "Office Laser", "Label Writer"}};
    TAlarmingSetup Setup;
    std::unique_ptr<TAlarmSetupPageHost<TAlarmSetupLoggingPage>> Host;
};

constexpr DWORD LocalAndConnected = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

} // namespace

// The list holds the printers sorted, sized by a first enumeration at level
// 5 and filled by a second. The stored names select their entries, letter
// case aside, an empty piece and a printer gone selecting nothing; OK
// stores the selected entries only, in list order, each with a comma.
TEST_F(AlarmSetupLoggingPageTest, TheStoredNamesSelectThePrintersAndOkStoresTheSelection)
{
    Setup.SelectedPrinters = TVantikString("plant printer,,Office Laser,Gone Printer,");
    Open();
    const HWND list = Item(IDL_ALARM_LOG_PRINTERS);
    EXPECT_EQ(ListEntries(list),
              (std::vector<std::string>{"Label Writer", "Office Laser", "Plant Printer"}));
    ASSERT_EQ(Printers.Calls.size(), 2u);
    EXPECT_EQ(Printers.Calls[0].Flags, LocalAndConnected);
    EXPECT_EQ(Printers.Calls[0].Level, 5u);
    EXPECT_EQ(Printers.Calls[0].Size, 0u);
    EXPECT_EQ(Printers.Calls[1].Flags, LocalAndConnected);
    EXPECT_EQ(Printers.Calls[1].Level, 5u);
    EXPECT_GT(Printers.Calls[1].Size, 0u);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Office Laser", "Plant Printer"}));
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(SelectedPrinters(), "Office Laser,Plant Printer,");

    Open();
    SendMessageA(Item(IDL_ALARM_LOG_PRINTERS), LB_SETSEL, FALSE, 1);
    SendMessageA(Item(IDL_ALARM_LOG_PRINTERS), LB_SETSEL, TRUE, 0);
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(SelectedPrinters(), "Label Writer,Plant Printer,");
}

// Before Windows XP the printers are listed at level 4.
TEST_F(AlarmSetupLoggingPageTest, OlderWindowsListsThePrintersAtLevel4)
{
    SetWindows5Test([] { return true; });
    Setup.SelectedPrinters = TVantikString("Label Writer,");
    Open();
    SetWindows5Test(nullptr);
    ASSERT_EQ(Printers.Calls.size(), 2u);
    EXPECT_EQ(Printers.Calls[0].Level, 4u);
    EXPECT_EQ(Printers.Calls[1].Level, 4u);
    EXPECT_EQ(ListEntries(Item(IDL_ALARM_LOG_PRINTERS)),
              (std::vector<std::string>{"Label Writer", "Office Laser", "Plant Printer"}));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Label Writer"}));
}

// A failing enumeration, or none to list, leaves the list empty, and OK
// drops the stored names.
TEST_F(AlarmSetupLoggingPageTest, NoPrintersListedLeaveTheListEmpty)
{
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        Printers.FailFill = failing;
        if (!failing)
            Printers.Names.clear();
        Printers.Calls.clear();
        Setup.SelectedPrinters = TVantikString("Plant Printer,");
        Open();
        EXPECT_TRUE(ListEntries(Item(IDL_ALARM_LOG_PRINTERS)).empty());
        EXPECT_EQ(Printers.Calls.size(), failing ? 2u : 1u);
        ASSERT_TRUE(Host->Ok());
        EXPECT_EQ(SelectedPrinters(), "");
    }
}

// The boxes show their fields; "Reload History Alarms" can be changed only
// while file logging is on and keeps its stored value otherwise.
TEST_F(AlarmSetupLoggingPageTest, ReloadHistoryAlarmsFollowsFileLogging)
{
    const struct {
        int Printing, FileLogging, Reload;
    } cases[] = {{1, 0, 1}, {0, 1, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.FileLogging) + std::to_string(c.Reload));
        Setup.Options.PrintingEnabled = c.Printing;
        Setup.Options.FileLoggingEnabled = c.FileLogging;
        Setup.Options.ReloadHistoryAlarms = c.Reload;
        Open();
        EXPECT_EQ(IsItemChecked(Host->Page, IDX_ALARM_LOG_PRINTING_ENABLED), c.Printing != 0);
        EXPECT_EQ(IsItemChecked(Host->Page, IDX_ALARM_LOG_FILE_ENABLED), c.FileLogging != 0);
        EXPECT_EQ(IsItemChecked(Host->Page, IDX_ALARM_LOG_RELOAD_HISTORY), c.Reload != 0);
        EXPECT_EQ(IsWindowEnabled(Item(IDX_ALARM_LOG_RELOAD_HISTORY)) != FALSE, c.FileLogging != 0);
        ASSERT_TRUE(Host->Ok());
        EXPECT_EQ(Setup.Options.PrintingEnabled, c.Printing);
        EXPECT_EQ(Setup.Options.FileLoggingEnabled, c.FileLogging);
        EXPECT_EQ(Setup.Options.ReloadHistoryAlarms, c.Reload);
    }
    Open();
    Click(Item(IDX_ALARM_LOG_FILE_ENABLED));
    EXPECT_TRUE(IsWindowEnabled(Item(IDX_ALARM_LOG_RELOAD_HISTORY)));
    Click(Item(IDX_ALARM_LOG_RELOAD_HISTORY));
    Click(Item(IDX_ALARM_LOG_PRINTING_ENABLED));
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(Setup.Options.PrintingEnabled, 1);
    EXPECT_EQ(Setup.Options.FileLoggingEnabled, 1);
    EXPECT_EQ(Setup.Options.ReloadHistoryAlarms, 1);
}

// "Log To..." opens the log-file dialog on a copy of the alarm log's
// settings, with the file-name source offered and the rollover day
// preselected; only its OK takes the copy over.
TEST_F(AlarmSetupLoggingPageTest, LogToEditsACopyThatOnlyOkTakesOver)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Setup.GetLogFile().SetRolloverWeekDay(3);
        const std::unique_ptr<TFileAccess> before(Setup.GetLogFile().Clone());
        Open();
        EXPECT_EQ(TextOf(Item(IDB_ALARM_LOG_FILE_SETUP)), "Log To...");
        PressWith(IDB_ALARM_LOG_FILE_SETUP, "Alarm Logging File Access", [&](HWND dialog) {
            EXPECT_EQ(ComboSelection(GetDlgItem(dialog, IDC_FILE_WEEKDAY)), "Wednesday");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDX_FILE_SOURCE_FIXED)));
            SetWindowTextA(GetDlgItem(dialog, IDE_FILE_LINES_BUFFERED), "50");
            Press(dialog, button);
        });
        if (button == IDCANCEL) {
            EXPECT_TRUE(Setup.GetLogFile().IsEqual(*before));
        } else {
            EXPECT_EQ(Setup.GetLogFile().linesBuffered, 50);
            EXPECT_EQ(Setup.GetLogFile().GetRolloverWeekDay(), 3);
        }
        Host.reset();
    }
}

// "Column Format..." edits a copy of the setup's column format; only OK
// takes it over.
TEST_F(AlarmSetupLoggingPageTest, ColumnFormatEditsACopyThatOnlyOkTakesOver)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Open();
        PressWith(IDB_ALARM_LOG_COLUMN_FORMAT, "Alarm Format", [&](HWND dialog) {
            Click(GetDlgItem(dialog, IDX_COLUMN_TIME));
            Press(dialog, button);
        });
        EXPECT_EQ(Setup.ColumnFormat.IsShown(TAlarmColumnFormat::Time), button == IDOK ? 0 : 1);
        Host.reset();
    }
}
