/*
 * Keeps a list box in step with the log list it is given: entries carry a log's id as item data,
 * and commands go from the selected entry through that id to the stored log. Adding and modifying
 * run the config dialog on a log held here, and the list is touched only after IDOK. Duplicates
 * and both imports meet in StoreNewLog, which assigns the id, stores the log and shows it. Exports
 * share one routine that takes the writing function as an argument. SetupWindow must have filled
 * the list and measured the client area before a resize is followed.
 */
#include "dialogs/trends/HistoricLogListDialog.h"

#include "dialogs/trends/HistoricLogConfigDialog.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/system/AnsiPath.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/Registry.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/ConProject.h"
#include "project/ResourceText.h"
#include "project/SingleObjectFile.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "resources/foundation/StringIds.h"
#include "resources/trends/HistoricLogCsvStringIds.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "ui/DialogLayout.h"
#include "ui/FileDialogs.h"
#include "ui/SelectedFileNames.h"

#include <string>
#include <vector>

namespace {

// These act on a selected log, so they are enabled and disabled together as the selection comes
// and goes.
constexpr int HistoricLogSelectionButtons[] = {IDB_HLL_MODIFY, IDB_HLL_DELETE, IDB_HLL_DUPLICATE,
                                               IDB_HLL_EXPORT};
constexpr int HistoricLogRightButtons[] = {IDB_HLL_ADD,       IDB_HLL_MODIFY, IDB_HLL_DELETE,
                                           IDB_HLL_DUPLICATE, IDB_HLL_IMPORT, IDB_HLL_EXPORT};

constexpr const char* HllListFullText = "List is full, cannot add another.";
constexpr const char* HllDuplicateCaption = "Duplicate Error";
constexpr const wchar_t* HllExportCaption = L"Export Historical Logs";
constexpr const char* HllImportTitle = "Import Historical Log";
// The open dialogs' result buffer, in characters.
constexpr int HllImportPathSize = 5200;

// The number a duplicate's name takes when its name is taken already: one
// counter for the whole run of the program, whichever log is duplicated.
int HllDuplicateNameNumber = 2;

// Yields an empty string, not null, when no project is open, so callers can build a std::string
// from it directly.
const char* LogListProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// Ends in a backslash, unlike ExportFolder, because it is used only as the starting folder of the
// open dialogs.
std::string HllImportFolder()
{
    return std::string(LogListProjectFolder()) + "\\Exported Historical Logs\\";
}

// Returned as a string of its own because the TStringResource is a temporary that ends with this
// statement. Callers may pass c_str() of the result straight into a call, since it lives until
// that call returns.
std::string HllImportErrorCaption() { return TStringResource(IDS_HISTLOG_IMPORT_ERROR).GetText(); }

// A control-engine tag that names an engine the project does not hold.
bool HllNamesUnknownEngine(const TTag* tag, bool exemptWithoutObject)
{
    // A null tag or a tag of another type fails the cast and counts as no problem. The exemption
    // lets a tag with objectId -1 pass as well, but only when the caller asks for it.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    if (engineTag == nullptr || (exemptWithoutObject && engineTag->objectId == -1))
        return false;
    const TControllerList* engines = GetControllerList();
    // Without a controller list no engine can be found, so a control-engine tag that reaches this
    // point is reported as unknown.
    return engines == nullptr || engines->FindById(engineTag->engineId) == nullptr;
}

// Travels through the attribute walks as their void* argument: the caller sets the exemption, the
// callback sets Failed, and the caller reads it after the walk.
struct THllEngineCheck {
    bool ExemptWithoutObject;
    bool Failed = false;
};

void HllCheckAttributeEngine(TDynamicAttr* attribute, void* user)
{
    auto& check = *static_cast<THllEngineCheck*>(user);
    // The callback returns nothing and so cannot end the walk. Testing Failed first keeps a later
    // good attribute from overwriting an earlier failure. Attributes that are not enabled are
    // passed over, whatever tag they hold.
    if (!check.Failed && attribute != nullptr && attribute->IsEnabled() != 0)
        check.Failed = HllNamesUnknownEngine(attribute->GetTag(), check.ExemptWithoutObject);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(THistoricLogListDialog, TMMIDialog)
    EV_LBN_SELCHANGE(IDL_HLL_NAMES, LbnSelChange),
    EV_LBN_DBLCLK(IDL_HLL_NAMES, CmModify),
    EV_COMMAND(IDB_HLL_ADD, CmAdd),
    EV_COMMAND(IDB_HLL_MODIFY, CmModify),
    EV_COMMAND(IDB_HLL_DELETE, CmDelete),
    EV_COMMAND(IDB_HLL_DUPLICATE, CmDuplicate),
    EV_COMMAND(CM_EXPORT_SUBFOLDER, CmExportSubfolder),
    EV_COMMAND(CM_EXPORT_CSV, CmExportCsv),
    EV_COMMAND(CM_IMPORT_SUBFOLDER, CmImportSubfolder),
    EV_COMMAND(CM_IMPORT_CSV, CmImportCsv),
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

THistoricLogListDialog::THistoricLogListDialog(owl::TWindow* parent, THistoricLogList* logList)
    : TFindListDialogWindow(parent, IDD_HISTORIC_LOG_LIST), LogList(logList),
      List(this, IDL_HLL_NAMES), ImportButton(this, IDB_HLL_IMPORT, "POPUPMENUIMPORT"),
      ExportButton(this, IDB_HLL_EXPORT, "POPUPMENUEXPORT")
{
    // A thousand logs are two messages each to fill.
    List.SetRouted(false);
}

// A modeless dialog its owner deletes while it is open loses its window
// here, while the object is still this dialog, so the rectangle is written
// as on any other close.
THistoricLogListDialog::~THistoricLogListDialog() { Destroy(); }

void THistoricLogListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    {
        // The fill object lives just for this block, so it is gone before the buttons and the
        // layout are dealt with. Slots may be empty, hence the null test on each one.
        const owl::TListFill fill(List);
        for (int slot = 0; slot < THistoricLogList::SlotCount; ++slot)
            if (const THistoricLog* log = LogList->At(slot))
                AddLogToList(*log);
    }
    EnableSelectionButtons(false);
    ::GetClientRect(Handle, &LaidOut);
    // Set last, because WM_SIZE can arrive while the window is still being created, when LaidOut
    // holds no measured rectangle yet. EvSize ignores sizes until this is true.
    SetUp = true;
}

// Returns the entry's index, or a negative value when the list box refuses the string. The id goes
// into the item data because an entry's position says nothing about the log's slot.
int THistoricLogListDialog::AddLogToList(const THistoricLog& log)
{
    const int entry = List.AddString(log.GetNameText());
    if (entry >= 0)
        List.SetItemData(entry, LPARAM(log.GetLogId()));
    return entry;
}

// Gives -1 without a selection. Callers that act on the log test the selection themselves before
// using the id.
int THistoricLogListDialog::SelectedId() const
{
    const int entry = List.GetSelIndex();
    return entry >= 0 ? int(List.GetItemData(entry)) : -1;
}

// Setting the selection from code sends no LBN_SELCHANGE, so the buttons have to be updated here
// as well. A negative entry clears the selection and disables them.
void THistoricLogListDialog::SelectEntry(int entry)
{
    List.SetSelIndex(entry);
    EnableSelectionButtons(entry >= 0);
}

void THistoricLogListDialog::EnableSelectionButtons(bool enabled)
{
    for (const int id : HistoricLogSelectionButtons)
        ::EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE);
}

// Accepts null so that SelectItem can pass on a failed lookup; the current selection then stays as
// it is. The same happens when no entry carries the id.
void THistoricLogListDialog::SelectLogById(const THistoricLog* log)
{
    if (log == nullptr)
        return;
    for (int entry = 0; entry < List.GetCount(); ++entry)
        if (int(List.GetItemData(entry)) == log->GetLogId()) {
            SelectEntry(entry);
            return;
        }
}

void THistoricLogListDialog::SelectItem(int logId)
{
    SelectLogById(LogList->FindById(logId));
    ShowSelectionIn(List);
}

// Registers how to open this dialog on a log list for the historic-log kind. The lambda captures
// nothing, and the dialog it makes keeps a pointer to the list, which must therefore outlive it.
void THistoricLogListDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<THistoricLogList>(
        TFindListKind::HistoricLogs, [](owl::TWindow* parent, THistoricLogList& list) {
            return std::make_unique<THistoricLogListDialog>(parent, &list);
        });
}

void THistoricLogListDialog::LbnSelChange() { EnableSelectionButtons(List.GetSelIndex() >= 0); }

void THistoricLogListDialog::CmAdd()
{
    // Tested before the config dialog opens, so the user does not fill in a log that has no place
    // to go.
    if (!LogList->HasFreeSlot()) {
        CXBalloonMsg::Show("Add Entry", HllListFullText, GetDlgItem(IDB_HLL_ADD), Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return;
    }
    auto log = std::make_unique<THistoricLog>();
    // NextId advances the list's counter, so each path that does not store the log has to step it
    // back with DecrementIdCounter before another id is drawn.
    log->SetLogId(LogList->NextId());
    if (THistoricLogConfigDialog(this, LogList, log.get(), 0).Execute() == IDOK) {
        // The reference is taken before release() empties the pointer; the log is still needed
        // afterwards for its name and id.
        const THistoricLog& added = *log;
        LogList->Add(log.release());
        SelectEntry(AddLogToList(added));
    } else {
        LogList->DecrementIdCounter();
    }
    FocusControl(IDOK);
}

void THistoricLogListDialog::CmModify()
{
    const int entry = List.GetSelIndex();
    // A double click also leads here and does not depend on the Modify button being enabled, so a
    // missing selection or an id no longer in the list simply ends the command.
    const THistoricLog* stored = entry >= 0 ? LogList->FindById(SelectedId()) : nullptr;
    if (stored == nullptr)
        return;
    // The config dialog writes into the log as the user acts. Working on a clone means a cancel
    // leaves the stored log as it was.
    const std::unique_ptr<THistoricLog> clone(stored->Clone());
    if (THistoricLogConfigDialog(this, LogList, clone.get(), 1).Execute() == IDOK) {
        LogList->ReplaceById(clone->GetLogId(), clone.get());
        // The name may have changed, so the entry is removed and added again, and the index
        // AddLogToList returns is selected instead of the old one.
        List.DeleteString(entry);
        SelectEntry(AddLogToList(*clone));
    }
    FocusControl(IDOK);
}

void THistoricLogListDialog::CmDelete()
{
    const int entry = List.GetSelIndex();
    if (entry < 0)
        return;
    // The id is read from the selected entry, so the log must be removed before the entry is
    // deleted.
    LogList->RemoveById(SelectedId());
    List.DeleteString(entry);
    // Selection moves to the entry above: deleting entry 3 selects 2, while deleting entry 0
    // selects the new entry 0. An emptied list has nothing to select, so its buttons are disabled.
    if (List.GetCount() > 0)
        SelectEntry(entry > 0 ? entry - 1 : 0);
    else
        EnableSelectionButtons(false);
    FocusControl(IDOK);
}

// Takes ownership of the log and gives it a fresh id, replacing whatever id it came with. Returns
// the new entry's index; when the list is full it shows the message under the given caption and
// returns -1.
int THistoricLogListDialog::StoreNewLog(std::unique_ptr<THistoricLog> log, const char* caption)
{
    log->SetLogId(LogList->NextId());
    const THistoricLog& stored = *log;
    // The unique_ptr still owns the log during Add, so a refusal frees it on return. Ownership is
    // let go only after Add has succeeded.
    if (!LogList->Add(log.get())) {
        LogList->DecrementIdCounter();
        ShowMessageBox(Handle, HllListFullText, caption, MB_OK | MB_ICONERROR);
        return -1;
    }
    log.release();
    return AddLogToList(stored);
}

void THistoricLogListDialog::CmDuplicate()
{
    const THistoricLog* original =
        List.GetSelIndex() >= 0 ? LogList->FindById(SelectedId()) : nullptr;
    if (original == nullptr) {
        ShowMessageBox(Handle, "Failed to get ID for this Historical Log. Cannot Duplicate",
                       HllDuplicateCaption, MB_OK | MB_ICONERROR);
        return;
    }
    std::unique_ptr<THistoricLog> copy(original->Clone());
    std::wstring name = std::wstring(copy->GetNameText()) + L" - copy";
    // The number is appended to the name built so far. With the counter at 2 and "Pump - copy"
    // taken, "Pump - copy 2" is tried, and if that is taken too, "Pump - copy 2 3". The counter is
    // not reset, so the next clash starts at 4.
    while (LogList->ContainsName(name.c_str()))
        name += L" " + std::to_wstring(HllDuplicateNameNumber++);
    copy->SetName(name.c_str());
    const int entry = StoreNewLog(std::move(copy), HllDuplicateCaption);
    if (entry >= 0)
        SelectEntry(entry);
}

// Walks three groups of attributes and skips the later ones once one has failed. The first and
// last groups exempt tags with objectId -1; the middle group does not. A log without an interface
// has nothing to check and is valid.
bool THistoricLogListDialog::HasValidEngineIds(const THistoricLog& log)
{
    const TDynObjInterface* attributes = log.GetInterface();
    if (attributes == nullptr)
        return true;
    THllEngineCheck points{true};
    attributes->ForEachEngineAttr(&HllCheckAttributeEngine, &points);
    THllEngineCheck triggers{false};
    if (!points.Failed)
        attributes->ForEachOtherObject(&HllCheckAttributeEngine, &triggers);
    THllEngineCheck notification{true};
    if (!points.Failed && !triggers.Failed)
        attributes->ForEachFirstOperatorAttr(&HllCheckAttributeEngine, &notification);
    return !points.Failed && !triggers.Failed && !notification.Failed;
}

std::string THistoricLogListDialog::ExportFolder()
{
    // No trailing separator: the same text is given to CreateFolder, and ExportPath adds the
    // backslash. A log named Boiler exported with ".csv" becomes Boiler.csv in this folder.
    return std::string(LogListProjectFolder()) + "\\Exported Historical Logs";
}

// The name becomes a file name of the folder only as it is: in the code
// page exactly (a look-alike would let two names share a file), with no
// character that would leave the folder or a file name cannot hold, and
// naming no device.
bool THistoricLogListDialog::ExportPath(const THistoricLog& log, const char* extension,
                                        std::string& path)
{
    std::string name;
    if (!ExactAnsiText(log.GetNameText(), name) || IsValidFileNameChars(name.c_str()) == 0
        || IsDeviceFileName(name.c_str()))
        return false;
    path = ExportFolder() + "\\" + name + extension;
    return true;
}

bool THistoricLogListDialog::ExportLogFile(const THistoricLog& log)
{
    std::string path;
    // The order matters: a name that cannot be a file name fails before a folder is created, and
    // the folder must exist before the file is written.
    return ExportPath(log, ".hle", path) && FileOperations().CreateFolder(ExportFolder().c_str())
        && WriteSingleObjectFile(log, path.c_str());
}

// The file takes the one record in place of whatever it held, as the
// ".hle" file does: an import reads the first record of a file.
bool THistoricLogListDialog::ExportLogCsv(const THistoricLog& log)
{
    std::string path;
    if (!ExportPath(log, ".csv", path) || !FileOperations().CreateFolder(ExportFolder().c_str()))
        return false;
    // The report buffer is global and may not exist yet, so it is created on first use.
    if (!gReportBuffer)
        CreateReportBuffer();
    log.ExportCsv(*gReportBuffer);
    const THugeBufferW::TFileEncoding encoding = THugeBufferW::LogFileEncoding();
    // The text is copied out in its final encoding, so the bytes written do not depend on the
    // buffer any more.
    const std::string text = gReportBuffer->EncodedText(encoding);
    static constexpr unsigned char ByteOrderMark[] = {0xFF, 0xFE};
    // The mark FF FE is written only for UTF-16, and only if the buffer says an empty file gets
    // one. Otherwise its block has length 0 and the file begins with the text.
    const bool marked =
        encoding == THugeBufferW::TFileEncoding::Utf16 && gReportBuffer->MarksEmptyFile();
    const bool written =
        ReplaceFileContents(path.c_str(),
                            {{ByteOrderMark, marked ? DWORD(sizeof ByteOrderMark) : 0},
                             {text.data(), DWORD(text.size())}});
    // Done whether or not the write succeeded, so both outcomes leave the shared buffer newly
    // created.
    CreateReportBuffer();
    return written;
}

// The two export commands differ only in the function they pass. Selection lookup, wait cursor and
// messages are shared, and the writer reports failure just by returning false.
void THistoricLogListDialog::Export(bool (*write)(const THistoricLog&))
{
    const THistoricLog* log = nullptr;
    bool exported = true;
    {
        // Confined to this block so that the wait cursor has ended before a message box opens.
        const TWaitCursor wait;
        if (List.GetCount() > 0 && List.GetSelIndex() >= 0)
            log = LogList->FindById(SelectedId());
        if (log != nullptr)
            exported = write(*log);
    }
    if (exported) {
        ShowMessageBoxW(Handle,
                        L"Historical Logs have been exported to the 'Exported Historical Logs' "
                        L"subfolder of the current project.",
                        HllExportCaption, MB_OK);
        return;
    }
    // The log cannot be null here, since exported turns false only through a write of an existing
    // log.
    const std::wstring text = L"The following Historical Logs could not be exported:\n"
        + std::wstring(log->GetNameText())
        + L"\nPossible Reasons:\nUnable to write to folder.\nPre-existing exported file could "
          L"not be deleted.";
    ShowMessageBoxW(Handle, text.c_str(), HllExportCaption, MB_OK | MB_ICONEXCLAMATION);
}

void THistoricLogListDialog::CmExportSubfolder() { Export(&ExportLogFile); }

void THistoricLogListDialog::CmExportCsv() { Export(&ExportLogCsv); }

void THistoricLogListDialog::ReportImportError(const std::wstring& text)
{
    ShowMessageBoxWCaptionId(Handle, text.c_str(), IDS_HISTLOG_IMPORT_ERROR, MB_OK | MB_ICONERROR);
}

void THistoricLogListDialog::RequestScannerTagRegeneration()
{
    // The cast gives null both when there is no current project and when it is of another type;
    // the request is then dropped silently.
    if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
        project->RequestScannerTagRegeneration();
}

// A null result means the import is over and the user already knows why: an error was shown, or
// the user answered the engine question with something other than Yes. The caller needs no message
// of its own.
std::unique_ptr<THistoricLog> THistoricLogListDialog::ReadLogFile(const char* path)
{
    std::unique_ptr<THistoricLog> log;
    const std::wstring widePath = daskel::detail::AnsiToWide(path);
    switch (ReadSingleObjectFile(path, log)) {
        case TSingleObjectRead::NotOpened:
            ShowMessageBoxCaptionId(Handle,
                                    FormatStringResource(IDS_HISTLOG_OPEN_FAILED, path).c_str(),
                                    IDS_HISTLOG_IMPORT_ERROR, MB_OK | MB_ICONERROR);
            return nullptr;
        case TSingleObjectRead::NoObject:
            ReportImportError(L"Could not construct Historical Log from file " + widePath + L".");
            return nullptr;
        case TSingleObjectRead::Read:
            break;
    }
    // A name already in use is a flat refusal and is tested first, so the user is not asked about
    // engine ids for a log that could not be imported anyway.
    if (LogList->ContainsName(log->GetNameText())) {
        ReportImportError(L"Could not import '" + std::wstring(log->GetNameText())
                          + L"'.\nAn Historical Log with that name already exists");
        return nullptr;
    }
    if (!HasValidEngineIds(*log)) {
        const std::wstring question = L"Some or all of the tags in Historical Log '"
            + std::wstring(log->GetNameText())
            + L"' refer to invalid Control Engine Ids.\nDo you want to import this Historical "
              L"Log anyway?";
        if (ShowMessageBoxWCaptionId(Handle, question.c_str(), IDS_HISTLOG_IMPORT_ERROR,
                                     MB_YESNO | MB_ICONEXCLAMATION)
            != IDYES)
            return nullptr;
    }
    return log;
}

// The file is chosen in the wide dialog and taken only when the code page
// holds its path, so that no look-alike of the name opens another file.
void THistoricLogListDialog::CmImportSubfolder()
{
    TVantikString path(HllImportPathSize);
    TVantikString filter("Display Exported Historical Log (*.hle)@*.hle@@");
    // The dialog expects strings separated by null characters with an empty one at the end. A
    // literal holding real nulls would be cut at the first when read as a C string, so '@' stands
    // in until the text is inside the object.
    filter.ReplaceChar('@', '\0');
    TVantikString folder(HllImportFolder().c_str());
    if (ShowOpenFileDialog(path, filter, 0, TVantikString(HllImportTitle), TVantikString("hle"),
                           folder, Handle, false)
        == 0)
        return;
    if (std::unique_ptr<THistoricLog> log = ReadLogFile(path.GetText()))
        StoreNewLog(std::move(log), HllImportErrorCaption().c_str());
    RequestScannerTagRegeneration();
}

// Handles one file completely, with its own messages, so a failure does not stop the rest of a
// multiple selection. Logs are stored one by one, so if two chosen files hold the same name, the
// second is refused because the first is already in the list.
void THistoricLogListDialog::ImportCsvFile(const std::wstring& path)
{
    auto log = std::make_unique<THistoricLog>();
    if (!log->ImportCsv(path.c_str())) {
        ReportImportError(L"Historical Log Import Failed");
        return;
    }
    if (LogList->ContainsName(log->GetNameText())) {
        ReportImportError(L"Could not import '" + std::wstring(log->GetNameText())
                          + L"'.\nAn Historical Log with that name already exists");
        return;
    }
    if (StoreNewLog(std::move(log), HllImportErrorCaption().c_str()) >= 0)
        RequestScannerTagRegeneration();
}

void THistoricLogListDialog::CmImportCsv()
{
    // The buffer receives the whole selection, which can be several file names;
    // SplitSelectedFileNames later turns it into separate paths.
    TVantikStringW buffer(HllImportPathSize);
    TVantikStringW filter(L"Historical Log Delimited File (*.CSV)@*.CSV@All Files (*.*)@*.*@@");
    filter.ReplaceChar(L'@', L'\0');
    TVantikStringW folder(daskel::detail::AnsiToWide(HllImportFolder().c_str()).c_str());
    if (ShowOpenFileDialogW(buffer, filter, 1, TVantikStringW(L"Import Historical Log"),
                            TVantikStringW(L"csv"), folder, Handle, true, true)
        == 0)
        return;
    for (const std::wstring& path : SplitSelectedFileNames(buffer.GetText()))
        ImportCsvFile(path);
}

void THistoricLogListDialog::EvSize(UINT, int width, int height)
{
    if (SetUp)
        FollowListDialogResize(Handle, LaidOut, width, height, IDL_HLL_NAMES,
                               HistoricLogRightButtons);
}

LRESULT THistoricLogListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    // For WM_GETMINMAXINFO, lParam is the address of the system's own structure. The limits are
    // written into it in place, and returning 0 says the message was handled.
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}

// The rectangle is known only while the window exists, so it is written as
// the window goes.
void THistoricLogListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_HDL_POS, Handle);
}
