/*
 * Moves the general settings of a SuperTrend between its working copy and the controls of the
 * Setup page. SetupWindow fills the controls from the copy; the trend type, log-file settings and
 * id are written back by their own handlers, while CanClose collects the lists, the record format
 * and the position. A change of record format goes through CmRecordFormat, which compares the
 * clicked button with both the stored format and the one the files held at the start, and records
 * the files to convert through NoteChosenLogs. The file chooser and the key test are replaceable
 * function pointers.
 */
#include "dialogs/trends/SuperTrendSetupPage.h"

#include "dialogs/trends/FileAccessDialog.h"
#include "dialogs/trends/SuperTrendRuntimeListDialog.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccessA.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "resources/trends/TrendStringIds.h"
#include "tags/RefreshTime.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/SuperTrendLogFiles.h"
#include "ui/MMIInputDialog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* SetupTitle = "Setup";
constexpr const char* IdCaption = "Set SuperTrend ID";
constexpr int ComputerChars = 127;
constexpr int RefreshGroupCount = 14;
constexpr int DisableModeCount = 4;
constexpr int IdBufferSize = 8;

// GetKeyState sets the high bit while a key is down, which makes its signed result negative.
bool ShiftAndCtrlHeld() { return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0; }

// These two pointers are shared by all pages of the process, so a replacement stays in force for
// pages opened later until it is set again.
TSuperTrendSetupPage::TLogChooser CurrentLogChooser = &ChooseSuperTrendLogsToConvert;
TSuperTrendSetupPage::TKeyStateReader CurrentKeyStateReader = &ShiftAndCtrlHeld;

// The id as the log files' extension shows it after the letter: two base-36
// digits with lower-case letters, or four decimal digits beyond them.
std::string IdExtensionText(int id)
{
    // The file name is only a carrier: TFile builds the numbered extension, and the text is taken
    // from there so that the page need not repeat the numbering rule.
    daskel::TFile file("x");
    file.SetNumberedExt36('T', id);
    const std::string ext = file.GetExt() != nullptr ? file.GetExt() : "";
    // Drops the leading letter, so "T1a" becomes "1a".
    return ext.size() > 1 ? ext.substr(1) : ext;
}

// The edit's text as a signed integer; false when it does not read as one.
bool ReadSignedInt(HWND page, int id, int& value)
{
    // GetDlgItemInt returns 0 both for a typed 0 and for text it cannot read, so only this flag
    // tells them apart.
    BOOL read = FALSE;
    value = int(GetDlgItemInt(page, id, &read, TRUE));
    return read != FALSE;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendSetupPage, TSuperTrendPage)
    EV_BN_CLICKED(IDR_STS_REAL_TIME, CmRealTime),
    EV_BN_CLICKED(IDR_STS_HISTORICAL, CmHistorical),
    EV_BN_CLICKED(IDR_STS_COMBINED, CmCombined),
    EV_BN_CLICKED(IDB_STS_LOG_FILE, CmLogFile),
    EV_BN_CLICKED(IDR_STS_TEXT, CmRecordFormat),
    EV_BN_CLICKED(IDR_STS_BINARY, CmRecordFormat),
    EV_BN_CLICKED(IDB_STS_BACKGROUND, CmBackgroundColor),
    EV_WM_LBUTTONDBLCLK,
END_RESPONSE_TABLE;
// clang-format on

void TSuperTrendSetupPage::SetLogChooser(TLogChooser chooser)
{
    CurrentLogChooser = chooser != nullptr ? chooser : &ChooseSuperTrendLogsToConvert;
}

void TSuperTrendSetupPage::SetKeyStateReader(TKeyStateReader reader)
{
    CurrentKeyStateReader = reader != nullptr ? reader : &ShiftAndCtrlHeld;
}

// The trend must not be null, since the initialisers read it. LogsAsText and RegisteredId are
// taken once, here, and keep the starting values while the working copy changes.
TSuperTrendSetupPage::TSuperTrendSetupPage(owl::TPropertySheet* sheet, TSuperTrend* trend,
                                           TSuperTrendSheet::TShowPosition showPosition,
                                           TSuperTrendLogSet* chosenLogs)
    : TSuperTrendPage(sheet, trend, IDD_ST_SETUP, "Setup", HelpTopic, false),
      ShowPosition(std::move(showPosition)), ChosenLogs(chosenLogs),
      LogsAsText(trend->GetSaveAsText() != 0), RegisteredId(trend->GetSuperTrendId()),
      RealTimeRadio(this, IDR_STS_REAL_TIME), HistoricalRadio(this, IDR_STS_HISTORICAL),
      CombinedRadio(this, IDR_STS_COMBINED), TextRadio(this, IDR_STS_TEXT),
      BinaryRadio(this, IDR_STS_BINARY), LogFileButton(this, IDB_STS_LOG_FILE),
      IdText(this, IDT_STS_ID), Computer(this, IDE_STS_COMPUTER), XEdit(this, IDE_STS_X),
      YEdit(this, IDE_STS_Y), WEdit(this, IDE_STS_W), HEdit(this, IDE_STS_H),
      RefreshList(this, IDC_STS_REFRESH), DisableList(this, IDC_STS_DISABLE),
      BackgroundButton(this, IDB_STS_BACKGROUND, &trend->GetColor(TSuperTrend::BackgroundColor))
{}

void TSuperTrendSetupPage::SetupWindow()
{
    TSuperTrendPage::SetupWindow();
    LogFileButton.SetCaption("Log To...");
    const int type = Trend->GetDisplayMode();
    RealTimeRadio.SetCheck(type == TSuperTrend::RealTime ? BST_CHECKED : BST_UNCHECKED);
    HistoricalRadio.SetCheck(type == TSuperTrend::Historical ? BST_CHECKED : BST_UNCHECKED);
    CombinedRadio.SetCheck(type == TSuperTrend::Combined ? BST_CHECKED : BST_UNCHECKED);
    owl::EnableControl(LogFileButton,
                       type == TSuperTrend::Historical || type == TSuperTrend::Combined);
    if (const TRefreshTimeList* groups = GetRefreshTimeList())
        for (int group = 0; group < RefreshGroupCount; ++group) {
            TVantikStringW label(64);
            groups->FormatGroupLabel(group, &label);
            const int entry =
                RefreshList.AddString(label.GetText() != nullptr ? label.GetText() : L"");
            // The group number travels as item data, so CanClose reads the right group whatever
            // position the list gives the entry.
            RefreshList.SetItemData(entry, group);
            if (group == Trend->GetRefreshGroup())
                RefreshList.SetSelIndex(entry);
        }
    for (int mode = 0; mode < DisableModeCount; ++mode) {
        const int entry =
            DisableList.AddString(TStringResource(IDS_TREND_DISABLE + mode).GetText());
        DisableList.SetItemData(entry, mode);
        if (mode == Trend->GetDisableScanning())
            DisableList.SetSelIndex(entry);
    }
    char id[16];
    std::snprintf(id, sizeof id, "%04ld", long(Trend->GetSuperTrendId()));
    IdText.SetText(id);
    ShowStoredFormat();
    const TProjectContext* project = OpenProject();
    // Without an open project the name is empty, and the field then shows the local computer. A
    // longer name is cut to 127 characters.
    const std::string computer = project != nullptr ? project->SuperTrendLoggingComputer() : "";
    Computer.SetText(computer.empty() ? "Local computer"
                                      : computer.substr(0, ComputerChars).c_str());
    const TMMIPoint& first = Trend->FirstCorner();
    const TMMIPoint& second = Trend->SecondCorner();
    SetDlgItemInt(Handle, IDE_STS_X, UINT(first.X), TRUE);
    SetDlgItemInt(Handle, IDE_STS_Y, UINT(first.Y), TRUE);
    // The copy stores two corners but the page shows a size: corners (10, 20) and (110, 70) appear
    // as W 100 and H 50. CanClose does the reverse.
    SetDlgItemInt(Handle, IDE_STS_W, UINT(second.X - first.X), TRUE);
    SetDlgItemInt(Handle, IDE_STS_H, UINT(second.Y - first.Y), TRUE);
}

void TSuperTrendSetupPage::CmRealTime() { SetTrendType(TSuperTrend::RealTime); }
void TSuperTrendSetupPage::CmHistorical() { SetTrendType(TSuperTrend::Historical); }
void TSuperTrendSetupPage::CmCombined() { SetTrendType(TSuperTrend::Combined); }

void TSuperTrendSetupPage::SetTrendType(int type)
{
    Trend->SetDisplayMode(type);
    owl::EnableControl(LogFileButton, type != TSuperTrend::RealTime);
}

void TSuperTrendSetupPage::CmLogFile()
{
    TFileAccessA* logFile = Trend->GetLogFile();
    if (logFile == nullptr)
        return;
    // The dialog edits a clone, so Cancel leaves the log settings of the working copy as they
    // were. The clone is freed on return, after CopyFrom has taken its values.
    const std::unique_ptr<TFileAccess> edited(logFile->Clone());
    TFileAccessDialog dialog(this, IDD_FILE_ACCESS,
                             TStringResource(IDS_ST_LOG_FILE_CAPTION).GetText(), edited.get(),
                             false, false, true);
    dialog.SetRolloverWeekday(edited->GetRolloverWeekDay());
    if (dialog.Execute() == IDOK)
        logFile->CopyFrom(edited.get());
}

void TSuperTrendSetupPage::ShowStoredFormat()
{
    const bool text = Trend->GetSaveAsText() != 0;
    TextRadio.SetCheck(text ? BST_CHECKED : BST_UNCHECKED);
    BinaryRadio.SetCheck(text ? BST_UNCHECKED : BST_CHECKED);
}

void TSuperTrendSetupPage::NoteChosenLogs(bool toText, std::vector<std::string> paths)
{
    // The whole set is replaced each time, so files noted at an earlier change do not survive a
    // later one.
    if (ChosenLogs != nullptr)
        *ChosenLogs = {std::move(paths), toText, {}};
}

// The files chosen are converted only when the working copy is installed,
// so that Cancel leaves them as they are. A change back to the format the
// files hold converts none and asks nothing. Without log files the radio
// button stays as clicked, and CanClose stores it.
void TSuperTrendSetupPage::CmRecordFormat()
{
    const bool toText = TextRadio.IsChecked();
    // A click on the button that already matches the stored format changes nothing and must not
    // open the chooser.
    if (toText == (Trend->GetSaveAsText() != 0))
        return;
    // If the files are binary and the user went to text and now returns to binary, the empty list
    // noted here cancels the conversion chosen before.
    if (toText == LogsAsText) {
        Trend->SetSaveAsText(toText ? 1 : 0);
        NoteChosenLogs(toText, {});
        return;
    }
    if (!HasSuperTrendLogs(*Trend)) {
        NoteChosenLogs(toText, {});
        return;
    }
    char caption[64];
    std::snprintf(caption, sizeof caption, "Select Log File to Convert to %s",
                  toText ? "Text" : "Binary");
    std::vector<std::string> paths;
    // The format and the files are stored together, and only on OK. After Cancel the clicked
    // button no longer matches the copy, so the buttons are set back below and the focus follows
    // the checked one.
    if (CurrentLogChooser(this, *Trend, caption, paths)) {
        Trend->SetSaveAsText(toText ? 1 : 0);
        NoteChosenLogs(toText, std::move(paths));
        return;
    }
    ShowStoredFormat();
    ::SetFocus(Trend->GetSaveAsText() != 0 ? TextRadio.GetHandle() : BinaryRadio.GetHandle());
}

void TSuperTrendSetupPage::EvLButtonDblClk(UINT, POINT point)
{
    // In real-time mode the double click is ignored, so the id prompt cannot be reached from here.
    if (RealTimeRadio.IsChecked())
        return;
    // The point arrives in client coordinates while GetWindowRect answers in screen coordinates,
    // so it is converted before the comparison. The right and bottom edges lie outside the
    // rectangle.
    ClientToScreen(Handle, &point);
    RECT idRect{};
    GetWindowRect(IdText.GetHandle(), &idRect);
    const bool inside = idRect.left <= point.x && point.x < idRect.right && idRect.top <= point.y
        && point.y < idRect.bottom;
    if (inside && CurrentKeyStateReader())
        SetSuperTrendId();
}

void TSuperTrendSetupPage::SetSuperTrendId()
{
    char buffer[IdBufferSize];
    std::snprintf(buffer, sizeof buffer, "%04d", Trend->GetSuperTrendId());
    TMMIInputDialog prompt(this, IdCaption, "Enter desired SuperTrend ID:", buffer, IdBufferSize);
    if (prompt.Execute() != IDOK)
        return;
    // atoi reads leading digits and gives 0 for text without a number, so "12ab" counts as 12. A
    // negative id ends the command without a change.
    int id = std::atoi(buffer);
    if (id < 0)
        return;
    const TSuperTrendMgr* manager = GetSuperTrendMgr();
    // The register is asked with the starting id, not the one now in the copy: after a change from
    // 5 to 9, the user can still go back to 5. Without a manager the typed id is taken as it is.
    const int free = manager != nullptr ? manager->FreeIdFor(RegisteredId, id) : id;
    // A different answer means the typed id is not available. If 7 is typed and 8 comes back, the
    // user is offered 8, and any reply but Yes keeps the present id.
    if (free != id) {
        char question[96];
        std::snprintf(question, sizeof question,
                      "Could not change ID. Suggested New ID = %d.\nDo you want to use this ID?",
                      free);
        if (ShowMessageBox(Handle, question, IdCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        id = free;
    }
    Trend->SetSuperTrendId(id);
    IdText.SetText(IdExtensionText(id).c_str());
}

bool TSuperTrendSetupPage::CanClose()
{
    const int group = RefreshList.GetSelIndex();
    // With no entry selected, group 0 is stored; the scan mode below follows the same rule.
    Trend->SetRefreshGroup(group >= 0 ? int(RefreshList.GetItemData(group)) : 0);
    const int mode = DisableList.GetSelIndex();
    Trend->SetDisableScanning(mode >= 0 ? int(DisableList.GetItemData(mode)) : 0);
    Trend->SetSaveAsText(TextRadio.IsChecked() ? 1 : 0);
    int place[4] = {};
    owl::TEdit* edits[4] = {&XEdit, &YEdit, &WEdit, &HEdit};
    // The corners are set only after all four fields have been read, so a bad entry never leaves
    // half a position. The lists and the record format above are already stored by then, even when
    // the page refuses.
    for (int i = 0; i < 4; ++i)
        if (!ReadSignedInt(Handle, edits[i]->GetId(), place[i]))
            return Refuse(*edits[i], SetupTitle, "Invalid Entry");
    const TMMIPoint first(place[0], place[1]);
    // X 10, Y 20, W 100 and H 50 give the second corner (110, 70).
    const TMMIPoint second(place[0] + place[2], place[1] + place[3]);
    Trend->SetCornerPoints(&first, &second);
    // The function may be empty, and calling an empty std::function would throw. It runs after
    // SetCornerPoints so that it sees the new position.
    if (ShowPosition)
        ShowPosition(*Trend);
    return true;
}
