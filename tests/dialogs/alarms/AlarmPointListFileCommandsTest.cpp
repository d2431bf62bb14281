// The alarm-point list dialog's Export to and Import from Comma Delimited
// File, on a project of its own: the file dialogs they ask, the overwrite
// question, the selection a Yes still needs, a failed write told with the
// system's reason, the rows and ids of imported points with their renames,
// the refusals of files that are no list, and a spoilt record told once.

#include "AlarmListFilePoints.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/alarms/AlarmPointListFile.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "project/ConProject.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/ProjectEngines.h"
#include "support/SharedStateLock.h"
#include "support/ShownMenus.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;
using namespace alarm_list_file_testing;

namespace {

// The filter both file commands offer.
const std::vector<std::string> AdlCmdFilter = {"AlarmPoint Delimited File (*.ADL)", "*.ADL",
                                               "All Files (*.*)", "*.*"};

std::wstring AdlCmdHeader()
{
    THugeBufferW header(16, 0);
    AppendAlarmPointListHeader(header);
    return header.GetText();
}

// A project "Plant.UUI" in a folder of the case's own, with an engine; the
// dialog is made modeless on a copy of the installed database, as Configure
// makes it.
class AlarmPointListFileCommands : public testing::Test {
  protected:
    AlarmPointListFileCommands()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        CreateReportBuffer();
    }
    ~AlarmPointListFileCommands() override { DeleteReportBuffer(); }

    TAlarmPointDataBase& Installed() { return *Project.AlarmPoints; }

    void Install(int id, const wchar_t* name)
    {
        AddWithItsId(Installed(), NewListFilePoint(id, name));
    }

    TAlarmPointListDialog& Open()
    {
        Edited.reset(Installed().Clone());
        Dialog = std::make_unique<TAlarmPointListDialog>(nullptr, Edited.get(), nullptr);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    std::vector<std::wstring> Rows() const
    {
        return ListViewColumnTexts(Dialog->GetDlgItem(IDC_ALARM_POINT_LIST));
    }

    // Selects the rows of the names, as clicks with Ctrl do.
    void Select(const std::vector<std::wstring>& names) const
    {
        const HWND list = Dialog->GetDlgItem(IDC_ALARM_POINT_LIST);
        const std::vector<std::wstring> rows = Rows();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const bool chosen = std::find(names.begin(), names.end(), rows[row]) != names.end();
            ListView_SetItemState(list, int(row), chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }

    // The command with its file dialog answered by the path (empty:
    // cancel); what the dialog offered.
    FileNameDialogAnswer::TOffer Run(int command, const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Dialog->SendMessage(WM_COMMAND, command, 0);
        return dialog.Seen();
    }

    std::string Path(const char* name) const { return Folder.In(name); }

    // The command's file dialog: its mode, title, default extension and
    // first filter entry, with room for any path; both commands offer the
    // list files' filter in the project's folder, over the main frame.
    void ExpectOffered(const FileNameDialogAnswer::TOffer& seen, bool save, const char* title,
                       const char* extension, DWORD filterIndex) const
    {
        EXPECT_EQ(seen.Save, save);
        EXPECT_EQ(seen.Title, title);
        EXPECT_EQ(seen.Extension, extension);
        EXPECT_EQ(seen.Filter, AdlCmdFilter);
        EXPECT_EQ(seen.FilterIndex, filterIndex);
        EXPECT_EQ(seen.BufferSize, 32768u);
        EXPECT_EQ(seen.Folder, Folder.Path());
        EXPECT_EQ(seen.Owner, MainFrameHandle());
    }

    SharedStateLock RectLock{"AlistPos"};
    TempFolder Folder{"alarm-list-commands"};
    TConProject Project;
    ProjectEngines Engines{{3, "PLANT"}};
    std::unique_ptr<TAlarmPointDataBase> Edited;
    std::unique_ptr<TAlarmPointListDialog> Dialog;
};

} // namespace

// Both commands are offered on their drop-down buttons.
TEST_F(AlarmPointListFileCommands, TheDropDownMenusOfferBothCommands)
{
    Install(1, L"Pump");
    TAlarmPointListDialog& dialog = Open();
    Select({L"Pump"});
    for (const auto& [button, command] : {std::pair{IDB_ALARM_POINT_EXPORT, CM_EXPORT_CSV},
                                          std::pair{IDB_ALARM_POINT_IMPORT, CM_IMPORT_CSV}}) {
        SCOPED_TRACE(command);
        EnableWindow(dialog.GetDlgItem(button), TRUE);
        std::vector<UINT> states;
        {
            const TShownMenus watch([&states, command = command](HMENU menu) {
                states.push_back(GetMenuState(menu, UINT(command), MF_BYCOMMAND));
            });
            SendMessage(dialog.GetDlgItem(button), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        }
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0] & (MF_GRAYED | MF_DISABLED), 0u);
    }
}

// A new file: the save dialog as asked, the header and the selected points'
// records in row order; the report buffer is renewed empty.
TEST_F(AlarmPointListFileCommands, ExportWritesTheSelectedPointsToANewFile)
{
    Install(1, L"Valve");
    Install(2, L"Pump");
    Install(3, L"Fan");
    Open();
    Select({L"Valve", L"Fan"});
    gReportBuffer->Append(L"an earlier report");
    MessageBoxRecorder none;
    ExpectOffered(Run(CM_EXPORT_CSV, Path("Points.ADL")), true, "Export AlarmPoint", "*.ADL", 1);
    EXPECT_EQ(ReadWholeFile(Path("Points.ADL")),
              "\xFF\xFE"
                  + Utf16Bytes(AdlCmdHeader() + ListFileRecord(L"Fan") + ListFileRecord(L"Valve")));
    EXPECT_TRUE(none.Calls().empty());
    EXPECT_EQ(gReportBuffer->Length(), 0);
    EXPECT_EQ(gReportBuffer->Capacity(), ReportBufferCharacters);

    Run(CM_EXPORT_CSV, "");
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Points.ADL"});
}

// An existing file: Yes writes it afresh, No appends the records, Cancel
// leaves it; with rows but none selected even Yes leaves it, at a balloon.
TEST_F(AlarmPointListFileCommands, AnExistingFileIsOverwrittenAppendedOrKept)
{
    Install(1, L"Pump");
    Install(2, L"Fan");
    Open();
    const std::string old = "\xFF\xFE" + Utf16Bytes(AdlCmdHeader() + ListFileRecord(L"Old"));
    const std::string pump = Utf16Bytes(ListFileRecord(L"Pump"));
    const struct {
        int Answer;
        bool Selected;
        std::string After;
        bool Balloon;
    } cases[] = {
        {IDYES, true, "\xFF\xFE" + Utf16Bytes(AdlCmdHeader()) + pump, false},
        {IDNO, true, old + pump, false},
        {IDCANCEL, true, old, false},
        {IDYES, false, old, true},
        {IDNO, false, old, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Answer) + (c.Selected ? " selected" : " none selected"));
        WriteWholeFile(Path("Kept.ADL"), old);
        Select(c.Selected ? std::vector<std::wstring>{L"Pump"} : std::vector<std::wstring>{});
        MessageBoxRecorder boxes({c.Answer});
        BalloonRecorder balloons;
        Run(CM_EXPORT_CSV, Path("Kept.ADL"));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"File Already Exists. Overwrite?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Export Alarm Point");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNOCANCEL));
        EXPECT_EQ(ReadWholeFile(Path("Kept.ADL")), c.After);
        if (c.Balloon)
            balloons.ExpectOnlyError(Dialog->GetDlgItem(IDB_ALARM_POINT_EXPORT), "Export",
                                     "You must select an entry to export.");
        else
            EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Kept.ADL"});
    }
}

// Whichever file step fails, the old file stays and the failure is told
// with the system's reason.
TEST_F(AlarmPointListFileCommands, AFailedWriteIsToldWithTheSystemsReason)
{
    Install(1, L"Pump");
    Open();
    Select({L"Pump"});
    const std::string old = "an old file";
    const std::wstring told = Widen("The Alarm Points could not be written to " + Path("Kept.ADL")
                                    + ".\n\n" + SystemMessageText(ERROR_DISK_FULL));
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        WriteWholeFile(Path("Kept.ADL"), old);
        std::unique_ptr<MessageBoxRecorder> boxes;
        CutAtEveryStep(
            {},
            [&] {
                boxes = std::make_unique<MessageBoxRecorder>(std::deque<int>{answer});
                Run(CM_EXPORT_CSV, Path("Kept.ADL"));
            },
            [&](int, bool failed) {
                ASSERT_EQ(boxes->Calls().size(), failed ? 2u : 1u);
                if (failed) {
                    EXPECT_EQ(boxes->Calls()[1].Text, told);
                    EXPECT_EQ(boxes->Calls()[1].Caption, L"Export Alarm Point");
                    EXPECT_EQ(boxes->Calls()[1].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
                    EXPECT_EQ(ReadWholeFile(Path("Kept.ADL")), old);
                }
                boxes.reset();
                WriteWholeFile(Path("Kept.ADL"), old);
            });
    }
}

// The open dialog as asked; every point of the file gets a row and a new id
// in the edited database, renamed when its name is taken (by the installed
// points or by one imported just before); their ids are noted for Cancel,
// and the project's scanner tag names are due again.
TEST_F(AlarmPointListFileCommands, ImportAddsEveryPointOfTheFile)
{
    Install(1, L"Pump");
    Open();
    // A point added since the list opened, which only the edited database
    // holds.
    Edited->AddAlarmPoint(NewListFilePoint(0, L"Added"));
    WriteWholeFile(Path("In.ADL"),
                   Utf16Bytes(AdlCmdHeader() + ListFileRecord(L"Fan") + ListFileRecord(L"Pump")
                              + ListFileRecord(L"Pump") + ListFileRecord(L"Added")));
    Project.ScannerTagsCurrent = 1;
    MessageBoxRecorder none;
    ExpectOffered(Run(CM_IMPORT_CSV, Path("In.ADL")), false, "Import Alarm Point", "*.TXT", 0);
    EXPECT_TRUE(none.Calls().empty());
    EXPECT_EQ(Rows(),
              (std::vector<std::wstring>{L"Added - copy", L"Fan", L"Pump", L"Pump - copy",
                                         L"Pump - copy - copy"}));
    std::vector<std::pair<int, std::wstring>> points;
    Edited->First();
    while (const TAlarmPoint* point = Edited->Next())
        points.emplace_back(point->GetId(), point->GetWideName());
    EXPECT_EQ(points,
              (std::vector<std::pair<int, std::wstring>>{{1, L"Pump"},
                                                         {2, L"Added"},
                                                         {3, L"Fan"},
                                                         {4, L"Pump - copy"},
                                                         {5, L"Pump - copy - copy"},
                                                         {6, L"Added - copy"}}));
    EXPECT_EQ(Project.ScannerTagsCurrent, 0);

    // The points' equal limits are asked about first.
    MessageBoxRecorder keep({IDYES, IDYES});
    Press(*Dialog, IDCANCEL);
    ASSERT_EQ(keep.Calls().size(), 2u);
    EXPECT_EQ(keep.Calls()[1].Caption, L"Alarm Points imported");
}

// A file that cannot be opened is named in a box; one without the header is
// refused under its path and left as it was; a spoilt record ends the
// reading after its own message and one "Alarm Point Import Failed", the
// points before it kept.
// A file named outside the ANSI code page is refused by either command
// with the message naming it: nothing is written, and the list its name
// would be fitted to ("O" for "\u03a9") is not read.
TEST_F(AlarmPointListFileCommands, AFileNamedOutsideTheCodePageIsRefused)
{
    Install(1, L"Boiler high");
    Open();
    Select({L"Boiler high"});
    Run(CM_EXPORT_CSV, Path("Points O.ADL"));
    const std::set<std::string> entries = Folder.Entries();
    for (const int command : {CM_EXPORT_CSV, CM_IMPORT_CSV}) {
        SCOPED_TRACE(command);
        Select({L"Boiler high"});
        ExpectChoiceRefused(Widen(Path("Points \u03a9.ADL")),
                            [&] { Dialog->SendMessage(WM_COMMAND, command, 0); });
        EXPECT_EQ(Folder.Entries(), entries);
        EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Boiler high"}));
    }
}

TEST_F(AlarmPointListFileCommands, ImportRefusesWhatIsNoListAndStopsAtASpoiltRecord)
{
    Open();
    const std::string plain = "Name,Engine\r\nPump,PLANT\r\n";
    WriteWholeFile(Path("Plain.txt"), plain);
    const std::string spoilt = Utf16Bytes(AdlCmdHeader() + ListFileRecord(L"Fan") + L"A,B,C\r\n"
                                          + ListFileRecord(L"Pump"));
    WriteWholeFile(Path("Spoilt.ADL"), spoilt);
    {
        MessageBoxRecorder boxes;
        Run(CM_IMPORT_CSV, Path("Missing.ADL"));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, Widen(Path("Missing.ADL")));
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Unable to Open File");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    }
    {
        MessageBoxRecorder boxes;
        Run(CM_IMPORT_CSV, Path("Plain.txt"));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Not a valid Alarm Point Import File");
        EXPECT_EQ(boxes.Calls()[0].Caption, Widen(Path("Plain.txt")));
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        EXPECT_EQ(ReadWholeFile(Path("Plain.txt")), plain);
    }
    EXPECT_TRUE(Rows().empty());
    {
        MessageBoxRecorder boxes;
        Run(CM_IMPORT_CSV, Path("Spoilt.ADL"));
        ASSERT_GE(boxes.Calls().size(), 2u);
        int failed = 0;
        for (const TMessageBoxCall& call : boxes.Calls())
            failed += call.Text == L"Alarm Point Import Failed";
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(boxes.Calls().back().Text, L"Alarm Point Import Failed");
        EXPECT_EQ(boxes.Calls().back().Caption, L"Import");
        EXPECT_EQ(boxes.Calls().back().Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    }
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Fan"});
    EXPECT_EQ(ReadWholeFile(Path("Spoilt.ADL")), spoilt);
}
