// The historic-log list dialog on a list of its own: the entries and the
// buttons that follow the selection, Add, Modify, Delete and Duplicate with
// the ids they take, the files of both exports and what each import takes
// from them, the refusals of a full list, the engine check, the rectangle
// kept in the registry and Find Tag's use.

#include "dialogs/trends/HistoricLogListDialog.h"

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "logs/FileAccess.h"
#include "project/ConProject.h"
#include "project/ObjectStreamFile.h"
#include "project/RunTimeSetup.h"
#include "project/SingleObjectFile.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FileNameDialogAnswer.h"
#include "support/HeapUse.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"
#include "support/SharedStateLock.h"
#include "support/StoredWindowRect.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int EngineId = 4;

// A log of the name with one point bound to an item of the engine, or to
// no tag for an engine id below 0 (the CSV import then asks no strategy
// for the item).
std::unique_ptr<THistoricLog> OnePointLog(const wchar_t* name, int engineId = EngineId)
{
    auto log = std::make_unique<THistoricLog>();
    log->SetName(name);
    log->SetRefreshGroup(2);
    auto point = std::make_unique<THistoricLogPoint>(0);
    point->SetName(L"Level");
    if (engineId >= 0) {
        auto* tag = new TQuelan200Tag;
        tag->engineId = engineId;
        tag->objectId = 17;
        tag->SetName("Tank.Level");
        point->SetTag(tag);
        point->Enable();
    }
    log->AddPoint(std::move(point));
    return log;
}

std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes;
    for (const wchar_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

std::wstring CsvRecord(const THistoricLog& log)
{
    THugeBufferW out(1024, 0.05f);
    log.ExportCsv(out);
    return std::wstring(out.GetText(), std::size_t(out.Length()));
}

// A project "Plant.UUI" in a folder of the case's own, and the dialog made
// modeless on a list of the case's own.
class HistoricLogListDialogTest : public testing::Test {
  protected:
    HistoricLogListDialogTest()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        THistoricLog::SetImportPause([](unsigned) {});
    }
    ~HistoricLogListDialogTest() override
    {
        if (Dialog && Dialog->IsWindow())
            Dialog->Destroy(IDCANCEL);
        THistoricLog::SetImportPause(nullptr);
    }

    THistoricLog& Give(std::unique_ptr<THistoricLog> log)
    {
        log->SetLogId(List.NextId());
        THistoricLog& given = *log;
        EXPECT_TRUE(List.Add(log.release()));
        return given;
    }
    THistoricLog& Give(const wchar_t* name) { return Give(OnePointLog(name)); }
    // Every slot taken.
    void Fill()
    {
        for (int i = List.GetCount(); i < THistoricLogList::SlotCount; ++i) {
            auto log = std::make_unique<THistoricLog>();
            log->SetName((L"Log " + std::to_wstring(i)).c_str());
            Give(std::move(log));
        }
    }
    void Open()
    {
        Dialog = std::make_unique<THistoricLogListDialog>(nullptr, &List);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    int Selected() const { return int(SendMessageA(Item(IDL_HLL_NAMES), LB_GETCURSEL, 0, 0)); }
    std::vector<std::string> Entries() const { return ListEntries(Item(IDL_HLL_NAMES)); }
    void Select(const char* name) const { Choose(Dialog->GetHandle(), IDL_HLL_NAMES, name); }
    // Modify, Delete, Duplicate and Export all enabled, or all disabled.
    void ExpectSelectionButtons(bool enabled) const
    {
        for (const int id : {IDB_HLL_MODIFY, IDB_HLL_DELETE, IDB_HLL_DUPLICATE, IDB_HLL_EXPORT})
            EXPECT_EQ(Enabled(id), enabled) << id;
    }
    // The configuration dialog of Add or Modify answered: the name typed,
    // then OK (or Cancel for an empty name).
    void Configure(int command, const char* name)
    {
        WhenShown answer("Historical Log Configuration", [name](HWND dialog) {
            if (name == nullptr) {
                Press(dialog, IDCANCEL);
                return;
            }
            SetDlgItemTextA(dialog, IDE_HLC_NAME, name);
            Press(dialog, IDOK);
        });
        Press(*Dialog, command);
        EXPECT_TRUE(answer.Done());
    }
    std::string Exported(const std::string& name) const
    {
        return Folder.In("Exported Historical Logs\\" + name);
    }
    // The import of the ".hle" file, its open dialog answered by the path.
    FileNameDialogAnswer::TOffer ImportFile(const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Press(*Dialog, CM_IMPORT_SUBFOLDER);
        EXPECT_EQ(dialog.Calls().size(), 1u);
        return dialog.Seen();
    }
    // The comma-delimited import of the files chosen together in the
    // export folder.
    FileNameDialogAnswer::TOffer ImportCsv(const std::vector<std::wstring>& names)
    {
        FileNameDialogAnswer dialog;
        dialog.WideAnswer = daskel::detail::AnsiToWide(Exported("").c_str());
        if (names.size() == 1)
            dialog.WideAnswer += names.front();
        else
            for (const std::wstring& name : names)
                dialog.WideAnswer += std::wstring(1, L'\0') + name;
        Press(*Dialog, CM_IMPORT_CSV);
        EXPECT_EQ(dialog.Calls().size(), 1u);
        return dialog.Seen();
    }

    // Every case's dialog writes "HdlPos" as it closes.
    SharedStateLock RectLock{"HdlPos"};
    TempFolder Folder{"historic-log-list"};
    TConProject Project;
    ProjectEngines Engines{{EngineId, "Mixer"}};
    THistoricLogList List;
    std::unique_ptr<THistoricLogListDialog> Dialog;
    BalloonRecorder Balloons;
};

} // namespace

TEST_F(HistoricLogListDialogTest, ListsTheLogsSortedWithTheirIds)
{
    Give(L"Pumps");
    Give(L"Boilers");
    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Historical Logs");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Boilers", "Pumps"}));
    EXPECT_EQ(SendMessageA(Item(IDL_HLL_NAMES), LB_GETITEMDATA, 0, 0), 1);
    EXPECT_EQ(Dialog->GetHelpContextId(IDB_HLL_ADD), 70659);
    ExpectSelectionButtons(false);
    Select("Pumps");
    ExpectSelectionButtons(true);
}

// A new log takes the next id; Cancel gives it back, so the next new log
// takes the same one.
TEST_F(HistoricLogListDialogTest, AddTakesAnIdAndCancelGivesItBack)
{
    Give(L"Pumps");
    Open();
    Configure(IDB_HLL_ADD, nullptr);
    EXPECT_EQ(List.GetCount(), 1);
    Configure(IDB_HLL_ADD, "Boilers");
    ASSERT_NE(List.FindByName(L"Boilers"), nullptr);
    EXPECT_EQ(List.FindByName(L"Boilers")->GetLogId(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Boilers", "Pumps"}));
    EXPECT_EQ(Selected(), 0);
    ExpectSelectionButtons(true);
}

TEST_F(HistoricLogListDialogTest, AddOnAFullListShowsABalloon)
{
    Fill();
    Open();
    Press(*Dialog, IDB_HLL_ADD);
    Balloons.ExpectOnlyError(Item(IDB_HLL_ADD), "Add Entry", "List is full, cannot add another.");
    EXPECT_EQ(List.GetCount(), THistoricLogList::SlotCount);
}

// The edited clone takes the log's place and its entry sorts into place
// under the same id.
TEST_F(HistoricLogListDialogTest, ModifyReplacesTheLog)
{
    Give(L"Alpha");
    const int id = Give(L"Beta").GetLogId();
    Open();
    Select("Beta");
    Configure(IDB_HLL_MODIFY, "Aardvark");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Aardvark", "Alpha"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(SendMessageA(Item(IDL_HLL_NAMES), LB_GETITEMDATA, 0, 0), id);
    ASSERT_NE(List.FindById(id), nullptr);
    EXPECT_STREQ(List.FindById(id)->GetNameText(), L"Aardvark");
    Configure(IDB_HLL_MODIFY, nullptr);
    EXPECT_STREQ(List.FindById(id)->GetNameText(), L"Aardvark");
}

// Delete asks nothing; the entry before the deleted one is selected, the
// first when the first went, none when the list is empty.
TEST_F(HistoricLogListDialogTest, DeleteSelectsTheEntryBefore)
{
    const struct {
        const char* Deleted;
        int Remaining;
        int Selected;
    } cases[] = {{"A", 2, 0}, {"B", 2, 0}, {"C", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Deleted);
        for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
            List.DeleteAt(slot);
        Give(L"A");
        Give(L"B");
        Give(L"C");
        Open();
        Select(c.Deleted);
        Press(*Dialog, IDB_HLL_DELETE);
        EXPECT_EQ(List.GetCount(), c.Remaining);
        EXPECT_EQ(int(Entries().size()), c.Remaining);
        EXPECT_EQ(Selected(), c.Selected);
        ExpectSelectionButtons(true);
        Dialog->Destroy(IDCANCEL);
    }
    for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
        List.DeleteAt(slot);
    Give(L"Only");
    Open();
    Select("Only");
    Press(*Dialog, IDB_HLL_DELETE);
    EXPECT_EQ(List.GetCount(), 0);
    EXPECT_TRUE(Entries().empty());
    ExpectSelectionButtons(false);
}

// A copy takes the next id and " - copy"; a name taken already gets the
// program's next number, and the numbers add up.
TEST_F(HistoricLogListDialogTest, DuplicateNamesTheCopy)
{
    Give(L"Pumps");
    Open();
    Select("Pumps");
    Press(*Dialog, IDB_HLL_DUPLICATE);
    const THistoricLog* copy = List.FindByName(L"Pumps - copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLogId(), 1);
    EXPECT_TRUE(copy->GetPoint(0) != nullptr);
    EXPECT_EQ(Entries()[std::size_t(Selected())], "Pumps - copy");
    Select("Pumps");
    Press(*Dialog, IDB_HLL_DUPLICATE);
    ASSERT_EQ(List.GetCount(), 3);
    const std::wstring second = List.At(2)->GetNameText();
    ASSERT_EQ(second.rfind(L"Pumps - copy ", 0), 0u);
    const int number = std::stoi(second.substr(13));
    Give(L"Tanks");
    Give(L"Tanks - copy");
    Dialog->Destroy(IDCANCEL);
    Open();
    Select("Tanks");
    Press(*Dialog, IDB_HLL_DUPLICATE);
    EXPECT_NE(List.FindByName((L"Tanks - copy " + std::to_wstring(number + 1)).c_str()), nullptr);
}

// The exported ".hle" file holds the stream's version marker and the log as
// one object pointer, with no file header, and reads back equal; a second
// export replaces it.
TEST_F(HistoricLogListDialogTest, GoldenLogFile)
{
    const THistoricLog& log = Give(L"Line 3");
    Open();
    Select("Line 3");
    for (int run = 0; run < 2; ++run) {
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_SUBFOLDER);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Historical Logs have been exported to the 'Exported "
                  L"Historical Logs' subfolder of the current project.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Export Historical Logs");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, 0u);
    }
    const std::string bytes = ReadWholeFile(Exported("Line 3.hle"));
    std::string streamed;
    ASSERT_TRUE(StreamObjectFile([&log](owl::opstream& os) { os << &log; }, streamed));
    EXPECT_EQ(bytes, streamed);
    EXPECT_EQ(bytes.substr(0, 5), std::string(":\x01\x01\x00\x00", 5));
    EXPECT_EQ(bytes.find("MMI File"), std::string::npos);
    EXPECT_NE(bytes.find("THistoricLog"), std::string::npos);
    std::unique_ptr<THistoricLog> read;
    ASSERT_EQ(ReadSingleObjectFile(Exported("Line 3.hle").c_str(), read), TSingleObjectRead::Read);
    EXPECT_TRUE(read->IsEqual(log));
}

// The ".csv" file is the log's record alone: UTF-16 behind its mark, or
// 8-bit text when the project saves its logs as ASCII. A second export
// replaces the first, so that an import reads the newer record.
TEST_F(HistoricLogListDialogTest, GoldenCsvFileHoldsOneRecord)
{
    THistoricLog& log = Give(L"Line 3");
    Open();
    Select("Line 3");
    const std::string path = Exported("Line 3.csv");
    {
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_CSV);
        log.SetRefreshGroup(5);
        Press(*Dialog, CM_EXPORT_CSV);
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(boxes.Calls()[1].Caption, L"Export Historical Logs");
    }
    EXPECT_EQ(ReadWholeFile(path), "\xFF\xFE" + Utf16Bytes(CsvRecord(log)));
    Project.RunTimeSetup->SaveLogFilesAsAscii = 1;
    {
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_CSV);
    }
    EXPECT_EQ(ReadWholeFile(path), Narrow(CsvRecord(log)));
}

// A name that cannot name a file of the folder fails both exports with the
// message naming the log, and nothing is written.
TEST_F(HistoricLogListDialogTest, NamesThatCannotNameAFileWriteNothing)
{
    const wchar_t* names[] = {L"A/B", L"..\\Up", L"C:Drive", L"Why?",      L"CON",
                              L"nul", L"COM1",   L"lpt9.x",  L"\u03a9mega"};
    for (const wchar_t* name : names) {
        SCOPED_TRACE(Narrow(name));
        for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
            List.DeleteAt(slot);
        Give(name);
        Open();
        SendMessageA(Item(IDL_HLL_NAMES), LB_SETCURSEL, 0, 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_HLL_NAMES, LBN_SELCHANGE),
                     LPARAM(Item(IDL_HLL_NAMES)));
        for (const int command : {CM_EXPORT_SUBFOLDER, CM_EXPORT_CSV}) {
            MessageBoxRecorder boxes;
            Press(*Dialog, command);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text,
                      L"The following Historical Logs could not be exported:\n" + std::wstring(name)
                          + L"\nPossible Reasons:\nUnable to write to folder.\nPre-existing "
                            L"exported file could not be deleted.");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(Folder.Entries(), (std::set<std::string>{})) << "nothing written";
        Dialog->Destroy(IDCANCEL);
    }
}

// The ".hle" import: its dialog, a name in use refused until the stored log
// is renamed, the new log stored with the next id and the selection kept.
TEST_F(HistoricLogListDialogTest, ImportsAnExportedLogFile)
{
    Give(L"Line 3");
    Open();
    Select("Line 3");
    {
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_SUBFOLDER);
    }
    MessageBoxRecorder boxes;
    const auto offer = ImportFile(Exported("Line 3.hle"));
    EXPECT_EQ(offer.Title, "Import Historical Log");
    EXPECT_EQ(offer.Extension, "hle");
    EXPECT_EQ(offer.Folder, Exported(""));
    EXPECT_EQ(offer.Filter,
              (std::vector<std::string>{"Display Exported Historical Log (*.hle)", "*.hle"}));
    EXPECT_EQ(offer.Flags & (OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT), 0u);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"Could not import 'Line 3'.\nAn Historical Log with that name already exists");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Historical Log import error");
    EXPECT_EQ(List.GetCount(), 1);
    List.At(0)->SetName(L"Line 3 old");
    ImportFile(Exported("Line 3.hle"));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    ASSERT_NE(List.FindByName(L"Line 3"), nullptr);
    EXPECT_EQ(List.FindByName(L"Line 3")->GetLogId(), 1);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(int(SendMessageA(Item(IDL_HLL_NAMES), LB_GETITEMDATA, WPARAM(Selected()), 0)), 0)
        << "the selection stays on its log";
    // Into an empty list: the buttons wait for a selection.
    Dialog->Destroy(IDCANCEL);
    List.DeleteAt(0);
    List.DeleteAt(1);
    Open();
    Project.ScannerTagsNeedRegeneration = 0;
    ImportFile(Exported("Line 3.hle"));
    EXPECT_EQ(List.GetCount(), 1);
    EXPECT_EQ(Selected(), -1);
    ExpectSelectionButtons(false);
    EXPECT_EQ(Project.ScannerTagsNeedRegeneration, 1);
}

// Empty, every cut, another class and lying counts: each fails with its
// message, stores nothing and leaves nothing behind.
TEST_F(HistoricLogListDialogTest, HostileLogFilesFailCleanly)
{
    const std::unique_ptr<THistoricLog> log = OnePointLog(L"Line 3");
    std::string whole;
    ASSERT_TRUE(StreamObjectFile([&log](owl::opstream& os) { os << log.get(); }, whole));
    TQuelan200Tag tag;
    std::string otherClass;
    ASSERT_TRUE(StreamObjectFile([&tag](owl::opstream& os) { os << &tag; }, otherClass));
    const std::string path = Folder.In("Hostile.hle");
    for (std::size_t size = 5; size < whole.size(); ++size) {
        WriteWholeFile(path, whole.substr(0, size));
        std::unique_ptr<THistoricLog> read;
        EXPECT_EQ(ReadSingleObjectFile(path.c_str(), read), TSingleObjectRead::NoObject) << size;
    }
    // Every 32-bit word of the record made huge in turn: a count that lies
    // fails the read or reads a log, never more.
    for (std::size_t at = 6; at + 4 <= whole.size(); ++at) {
        std::string lying = whole;
        lying.replace(at, 4, "\xFF\xFF\xFF\x7F");
        WriteWholeFile(path, lying);
        std::unique_ptr<THistoricLog> read;
        ReadSingleObjectFile(path.c_str(), read);
    }
    WriteWholeFile(path, whole.substr(0, whole.size() - 1));
    EXPECT_LT(HeapGrowthOver(10,
                             [&path] {
                                 std::unique_ptr<THistoricLog> read;
                                 ReadSingleObjectFile(path.c_str(), read);
                             }),
              16 * 1024);
    Open();
    const struct {
        const char* What;
        std::optional<std::string> Bytes;
        const char* Message;
    } cases[] = {
        {"missing", std::nullopt, "The file %s could not be opened for reading."},
        {"empty", "", "The file %s could not be opened for reading."},
        {"cut", whole.substr(0, whole.size() / 2),
         "Could not construct Historical Log from file %s."},
        {"another class", otherClass, "Could not construct Historical Log from file %s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        DeleteFileA(path.c_str());
        if (c.Bytes)
            WriteWholeFile(path, *c.Bytes);
        MessageBoxRecorder boxes;
        ImportFile(path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        std::string expected = c.Message;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), expected);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Historical Log import error");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
        EXPECT_EQ(List.GetCount(), 0);
        EXPECT_TRUE(Entries().empty());
    }
}

// Points and notification with a strategy object, and triggers whatever
// their object, must name an engine of the project; disabled ones pass.
TEST_F(HistoricLogListDialogTest, EngineCheckOfTheImport)
{
    enum Part { Point, Trigger, Notification };
    const struct {
        const char* What;
        Part Where;
        int Engine;
        int Object;
        bool Enabled;
        bool Valid;
    } cases[] = {
        {"point of the project's engine", Point, EngineId, 17, true, true},
        {"point of another engine", Point, 9, 17, true, false},
        {"point without a strategy object", Point, 9, -1, true, true},
        {"disabled point", Point, 9, 17, false, true},
        {"trigger of another engine", Trigger, 9, 17, true, false},
        {"trigger without a strategy object", Trigger, 9, -1, true, false},
        {"disabled trigger", Trigger, 9, 17, false, true},
        {"notification of another engine", Notification, 9, 17, true, false},
        {"notification without a strategy object", Notification, 9, -1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto log = std::make_unique<THistoricLog>();
        auto* tag = new TQuelan200Tag;
        tag->engineId = c.Engine;
        tag->objectId = c.Object;
        tag->SetName("Item");
        TDynamicAttr* attribute = nullptr;
        switch (c.Where) {
            case Point: {
                auto point = std::make_unique<THistoricLogPoint>(0);
                attribute = point.get();
                log->AddPoint(std::move(point));
                break;
            }
            case Trigger:
                attribute = log->GetTrigger(THistoricLog::StartTriggerKey);
                break;
            case Notification:
                attribute = log->GetInterface()->GetOperatorAttr(0, 0);
                break;
        }
        ASSERT_NE(attribute, nullptr);
        attribute->SetTag(tag);
        if (c.Enabled)
            attribute->Enable();
        else
            attribute->Disable();
        EXPECT_EQ(THistoricLogListDialog::HasValidEngineIds(*log), c.Valid);
    }
}

// A log naming an unknown engine is imported only on Yes.
TEST_F(HistoricLogListDialogTest, ImportAsksAboutUnknownEngines)
{
    const std::unique_ptr<THistoricLog> log = OnePointLog(L"Far", 9);
    const std::string path = Folder.In("Far.hle");
    ASSERT_TRUE(WriteSingleObjectFile(*log, path.c_str()));
    Open();
    for (const int answer : {IDNO, IDYES}) {
        MessageBoxRecorder boxes({answer});
        ImportFile(path);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Some or all of the tags in Historical Log 'Far' refer to invalid Control "
                  L"Engine Ids.\nDo you want to import this Historical Log anyway?");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(List.GetCount(), answer == IDYES ? 1 : 0);
    }
}

// Several files chosen together are read in turn: each stored, or refused
// with its message while the others are still read.
TEST_F(HistoricLogListDialogTest, ImportsSeveralCsvFiles)
{
    Give(OnePointLog(L"Line 1", -1));
    Give(OnePointLog(L"Line 2", -1));
    Open();
    for (const char* name : {"Line 1", "Line 2"}) {
        Select(name);
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_CSV);
    }
    WriteWholeFile(Exported("Broken.csv"), "no record");
    List.At(0)->SetName(L"Line 1 old");
    MessageBoxRecorder boxes;
    const auto offer = ImportCsv({L"Line 1.csv", L"Broken.csv", L"Line 2.csv"});
    EXPECT_EQ(offer.Title, "Import Historical Log");
    EXPECT_EQ(offer.Extension, "csv");
    EXPECT_EQ(offer.FilterIndex, 1u);
    EXPECT_EQ(offer.Filter,
              (std::vector<std::string>{"Historical Log Delimited File (*.CSV)", "*.CSV",
                                        "All Files (*.*)", "*.*"}));
    EXPECT_EQ(offer.Flags & (OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT),
              DWORD(OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT));
    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_EQ(boxes.Calls()[1].Text, L"Historical Log Import Failed");
    EXPECT_EQ(boxes.Calls()[2].Text,
              L"Could not import 'Line 2'.\nAn Historical Log with that name already exists");
    ASSERT_NE(List.FindByName(L"Line 1"), nullptr);
    EXPECT_EQ(List.FindByName(L"Line 1")->GetLogId(), 2);
    EXPECT_EQ(List.GetCount(), 3);
    EXPECT_EQ(Entries().size(), 3u);
    ImportCsv({L"Line 1.csv"});
    EXPECT_EQ(boxes.Calls().size(), 4u) << "a single choice is the whole path";
}

// Duplicate and both imports on a full list: the refusal under the
// command's caption, the id given back, the log nowhere.
TEST_F(HistoricLogListDialogTest, AFullListRefusesNewLogs)
{
    Give(OnePointLog(L"Line 3", -1));
    Open();
    Select("Line 3");
    for (const int command : {CM_EXPORT_SUBFOLDER, CM_EXPORT_CSV}) {
        MessageBoxRecorder boxes;
        Press(*Dialog, command);
    }
    List.At(0)->SetName(L"Line 3 old");
    Dialog->Destroy(IDCANCEL);
    Fill();
    Open();
    Select("Line 3 old");
    const struct {
        const char* What;
        std::function<void()> Run;
        const wchar_t* Caption;
    } cases[] = {
        {"duplicate", [this] { Press(*Dialog, IDB_HLL_DUPLICATE); }, L"Duplicate Error"},
        {"log file", [this] { ImportFile(Exported("Line 3.hle")); },
         L"Historical Log import error"},
        {"CSV file", [this] { ImportCsv({L"Line 3.csv"}); }, L"Historical Log import error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MessageBoxRecorder boxes;
        c.Run();
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"List is full, cannot add another.");
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        EXPECT_EQ(List.GetCount(), THistoricLogList::SlotCount);
        EXPECT_EQ(int(Entries().size()), THistoricLogList::SlotCount);
        EXPECT_EQ(List.FindByName(L"Line 3"), nullptr);
    }
    EXPECT_EQ(List.NextId(), THistoricLogList::SlotCount) << "every id given back";
}

TEST_F(HistoricLogListDialogTest, KeepsItsRectangleAsItCloses)
{
    Open();
    SetWindowPos(Dialog->GetHandle(), nullptr, 30, 40, 500, 420, SWP_NOZORDER);
    RECT window;
    GetWindowRect(Dialog->GetHandle(), &window);
    Press(*Dialog, IDOK);
    EXPECT_FALSE(Dialog->IsWindow());
    ExpectStoredWindowRect(IDS_REG_HDL_POS, window);
}

// Find Tag's dialog for historic logs: made on its copy of the list, it
// shows the log of the slot found selected.
TEST_F(HistoricLogListDialogTest, FindTagOpensItOnTheFoundLog)
{
    const int pumps = Give(L"Pumps").GetLogId();
    Give(L"Boilers");
    THistoricLogListDialog::RegisterWithFindTag();
    const TFindListDialogFactory& make = FindListDialogFactory(TFindListKind::HistoricLogs);
    ASSERT_TRUE(make);
    const std::unique_ptr<TFindListDialog> found = make(nullptr, List);
    ASSERT_NE(found, nullptr);
    found->SelectItem(pumps);
    auto& dialog = dynamic_cast<THistoricLogListDialog&>(*found);
    const HWND names = dialog.GetDlgItem(IDL_HLL_NAMES);
    EXPECT_EQ(ListEntries(names)[std::size_t(SendMessageA(names, LB_GETCURSEL, 0, 0))], "Pumps");
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_HLL_MODIFY)));
    EXPECT_EQ(GetFocus(), names);
    EXPECT_TRUE(found->IsOpen());
    bool accepted = false;
    found->OnAccepted([&accepted] { accepted = true; });
    Press(dialog, IDOK);
    EXPECT_FALSE(found->IsOpen());
    EXPECT_TRUE(accepted);
    SetFindListDialogFactory(TFindListKind::HistoricLogs, nullptr);
}

// A log exported, deleted and imported writes to the folder it wrote to:
// the folder the log-file dialog stores as the log path, one of its own or
// the project's.
TEST_F(HistoricLogListDialogTest, AnExportDeletedAndImportedKeepsTheLogsFolder)
{
    const struct {
        const char* Name;
        std::string Folder;
    } cases[] = {{"own folder", Folder.In("logs\\plant")}, {"project folder", Folder.Path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THistoricLog& log = Give(OnePointLog(L"Line 3", -1));
        log.GetLogFile().logPath->SetPath(c.Folder.c_str());
        Open();
        Select("Line 3");
        MessageBoxRecorder boxes;
        Press(*Dialog, CM_EXPORT_CSV);
        Press(*Dialog, IDB_HLL_DELETE);
        ASSERT_EQ(List.FindByName(L"Line 3"), nullptr);

        ImportCsv({L"Line 3.csv"});

        const THistoricLog* imported = List.FindByName(L"Line 3");
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(std::string(imported->GetLogFile().logPath->GetPath()), c.Folder);
        Dialog->Destroy(IDCANCEL);
        for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
            List.DeleteAt(slot);
    }
}
