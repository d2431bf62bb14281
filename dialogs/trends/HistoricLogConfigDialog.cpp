/*
 * Edits a historical log in place: its name, refresh group, points, triggers, stop notification
 * and log file. The list box holds the points' names with their ids as item data, and those ids
 * lead back to the point objects in the log. Adding, changing and deleting points act on the log
 * at once, while moving them touches just the list until CanClose writes its order back. The
 * dialogs for points, the notification and the log file get copies or new objects, taken over
 * after OK. UpdateControls greys the buttons and also passes the start box's state to the start
 * trigger.
 */
#include "dialogs/trends/HistoricLogConfigDialog.h"

#include "dialogs/dynattr/DynAttrNotificationDialog.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dialogs/trends/FileAccessDialog.h"
#include "dialogs/trends/HistoricLogPointDialog.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/ListItemData.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The name limit leaves out the terminator, which the edit's size adds; the two sizes below
// include it. Eleven characters hold the ten digits of 4294967294, the largest sample count
// accepted.
constexpr int LogNameChars = 40;
constexpr int SampleCountChars = 11;
constexpr int SamplesChars = 12;
constexpr const char* ConfigTitle = "Historical Log Configuration";
constexpr const char* FullText = "Historical Log Point array full, can't add another.";
// The stored count that means "no count"; it cannot be typed as a count.
constexpr unsigned long NoSampleCount = 0xFFFFFFFFUL;

// The whole text of a window as wide characters. Room is made for the terminator that
// GetWindowTextW writes, and the string is then cut to the number of characters really copied.
std::wstring WideText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::wstring EntryText(const owl::TListBox& list, int entry)
{
    const auto length = SendMessageW(list.GetHandle(), LB_GETTEXTLEN, WPARAM(entry), 0);
    // The list box answers a bad index with a negative value, which gives an empty text here
    // instead of a huge length.
    if (length < 0)
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    SendMessageW(list.GetHandle(), LB_GETTEXT, WPARAM(entry), LPARAM(text.data()));
    text.resize(std::size_t(length));
    return text;
}

// The entry at index (the end for -1), with the data.
int InsertEntry(owl::TListBox& list, int index, const wchar_t* text, LPARAM data)
{
    // The wide message keeps names in Unicode. LB_INSERTSTRING also leaves the order alone even in
    // a sorted list, which matters because the list's order becomes the order of the points.
    const auto entry = int(SendMessageW(list.GetHandle(), LB_INSERTSTRING, WPARAM(index),
                                        LPARAM(text != nullptr ? text : L"")));
    // A failed insertion returns a negative value, which is passed on to the caller without
    // setting any data.
    if (entry >= 0)
        list.SetItemData(entry, data);
    return entry;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(THistoricLogConfigDialog, TMMIDialog)
    EV_LBN_SELCHANGE(IDL_HLC_POINTS, UpdateControls),
    EV_LBN_DBLCLK(IDL_HLC_POINTS, CmModify),
    EV_CBN_SELCHANGE(IDC_HLC_REFRESH, CbnRefreshChange),
    EV_BN_CLICKED(IDB_HLC_APPEND, CmAppend),
    EV_BN_CLICKED(IDB_HLC_INSERT, CmInsert),
    EV_BN_CLICKED(IDB_HLC_MODIFY, CmModify),
    EV_BN_CLICKED(IDB_HLC_DELETE, CmDelete),
    EV_BN_CLICKED(IDB_HLC_MOVE_UP, CmMoveUp),
    EV_BN_CLICKED(IDB_HLC_MOVE_DOWN, CmMoveDown),
    EV_BN_CLICKED(IDB_HLC_LOG_TO, CmLogTo),
    EV_BN_CLICKED(IDB_HLC_START_TRIGGER, CmStartTrigger),
    EV_BN_CLICKED(IDB_HLC_STOP_TRIGGER, CmStopTrigger),
    EV_BN_CLICKED(IDB_HLC_NOTIFICATION, CmNotification),
    EV_BN_CLICKED(IDX_HLC_START_ENABLED, CmStartEnabled),
    EV_BN_CLICKED(IDX_HLC_STOP_ENABLED, CmStopEnabled),
    EV_BN_CLICKED(IDX_HLC_NOTIFICATION_ENABLED, CmNotificationEnabled),
END_RESPONSE_TABLE;
// clang-format on

THistoricLogConfigDialog::THistoricLogConfigDialog(owl::TWindow* parent, THistoricLogList* logList,
                                                   THistoricLog* log, int mode)
    : TMMIDialog(parent, IDD_HISTORIC_LOG_CONFIG), LogList(*logList), Log(*log),
      PreviousName(mode == 1 && log->GetNameText() != nullptr ? log->GetNameText() : L""),
      Name(this, IDE_HLC_NAME, LogNameChars + 1), Refresh(this, IDC_HLC_REFRESH),
      Samples(this, IDE_HLC_SAMPLES, SamplesChars), Points(this, IDL_HLC_POINTS),
      StartEnabled(this, IDX_HLC_START_ENABLED), StopEnabled(this, IDX_HLC_STOP_ENABLED),
      NotificationEnabled(this, IDX_HLC_NOTIFICATION_ENABLED),
      StopByTrigger(this, IDX_HLC_STOP_BY_TRIGGER), StopByCount(this, IDX_HLC_STOP_BY_COUNT),
      SampleCount(this, IDE_HLC_SAMPLE_COUNT, SampleCountChars)
{
    // Its thousand points are two messages each to fill and four to read.
    Points.SetRouted(false);
}

int THistoricLogConfigDialog::GetHelpContextId(int controlId) const
{
    // This compares by range, so the list's id and those of its buttons up to Move Down must stay
    // together in the resource ids, with no unrelated control between them.
    if (controlId >= IDL_HLC_POINTS && controlId <= IDB_HLC_MOVE_DOWN)
        return 71685;
    switch (controlId) {
        case IDB_HLC_START_TRIGGER:
        case IDX_HLC_START_ENABLED:
            return 71687;
        case IDB_HLC_STOP_TRIGGER:
        case IDX_HLC_STOP_ENABLED:
        case IDE_HLC_SAMPLE_COUNT:
        case IDX_HLC_STOP_BY_TRIGGER:
        case IDX_HLC_STOP_BY_COUNT:
            return 71688;
        case IDB_HLC_NOTIFICATION:
        case IDX_HLC_NOTIFICATION_ENABLED:
            return 71690;
        case IDB_HLC_LOG_TO:
            return 71686;
        case IDE_HLC_NAME:
            return 71682;
        case IDT_HLC_ID:
            return 71683;
        case IDC_HLC_REFRESH:
            return 71691;
        default:
            return 71693;
    }
}

// Ids beyond two digits are shown whole ("100" for 1296) rather than cut.
std::string THistoricLogConfigDialog::FormatLogId(int id)
{
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned value = unsigned(id);
    std::string text;
    // The digits come out lowest first, so each goes in at the front: 50 gives 14, "e", then 1,
    // and reads "1e". Testing at the end lets 0 yield a digit too; padding then makes it "00".
    do {
        text.insert(text.begin(), Digits[value % 36]);
        value /= 36;
    } while (value != 0);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

// Shows the log in the controls. Some of the steps also write to the log, through UpdateControls
// and through the names given to unnamed points.
void THistoricLogConfigDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetWindowTextW(Name.GetHandle(), Log.GetNameText() != nullptr ? Log.GetNameText() : L"");
    SetDlgItemTextA(Handle, IDT_HLC_ID, FormatLogId(Log.GetLogId()).c_str());
    // The start trigger has to come first. UpdateAttrCheckBox ends in UpdateControls, which
    // enables or disables the start trigger by its box; if another box were handled earlier, the
    // still unchecked start box would switch an enabled trigger off.
    if (TTrigger* start = Log.GetTrigger(THistoricLog::StartTriggerKey))
        UpdateAttrCheckBox(StartEnabled, *start);
    if (TTrigger* stop = Log.GetTrigger(THistoricLog::StopTriggerKey))
        UpdateAttrCheckBox(StopEnabled, *stop);
    if (const TDynObjInterface* attributes = Log.GetInterface())
        if (const TDynamicAttr* notification = attributes->GetOperatorAttr(0, 0))
            UpdateAttrCheckBox(NotificationEnabled, *notification);
    (Log.GetStopMode() != 0 ? StopByCount : StopByTrigger).Check();
    // The stored count is signed but stands for an unsigned one, so it is converted before it is
    // compared and shown. The "no count" value leaves the field empty.
    SampleCount.SetText(unsigned(Log.GetStopSampleCount()) == NoSampleCount
                            ? ""
                            : std::to_string(unsigned(Log.GetStopSampleCount())).c_str());
    FillRefreshGroupList(Refresh);
    SelectItemData(Refresh, Log.GetRefreshGroup());
    Samples.SetText(std::to_string(Log.GetSamplesPerRefresh()).c_str());
    if (const TDynObjInterface* attributes = Log.GetInterface()) {
        // The ids are gathered in one pass through the callback, which can reach the vector only
        // by its user pointer. The list is filled afterwards, looking each point up by its id.
        std::vector<int> ids;
        attributes->ForEachEngineAttr(
            [](TDynamicAttr* attr, void* user) {
                static_cast<std::vector<int>*>(user)->push_back(attr->GetKind());
            },
            &ids);
        // Without redrawing, the list neither repaints nor scrolls per entry.
        const owl::TListFill fill(Points);
        for (const int id : ids)
            AddPointToList(id);
    }
    // The redraw guard has ended with the block above, so the list is measured when its filling is
    // complete.
    FitListExtent();
    UpdateControls();
}

// Appends one point to the list; an id with no point behind it is passed over.
void THistoricLogConfigDialog::AddPointToList(int pointId)
{
    THistoricLogPoint* point = Log.GetPoint(pointId);
    if (point == nullptr)
        return;
    const wchar_t* name = point->GetNameText();
    if (name == nullptr || *name == L'\0') {
        char typed[TTag::NameBufferSize] = "";
        if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(point->GetTag()))
            tag->GetTypedName(typed, nullptr);
        // A point without a name takes the typed name of its tag, or an empty one if the tag is of
        // another type. The name is stored in the point itself, not just shown.
        point->SetName(TVantikStringW(typed).GetText());
    }
    InsertEntry(Points, -1, point->GetNameText(), pointId);
}

// Sets how far the list can scroll sideways. It takes the longest entry's character count times
// the font's widest character, an upper bound that avoids measuring each text: 40 characters at 12
// pixels give 480.
void THistoricLogConfigDialog::FitListExtent()
{
    RECT client{};
    GetClientRect(Points.GetHandle(), &client);
    int extent = client.right - 50;
    const HDC dc = GetDC(Points.GetHandle());
    // The device context does not start with the list's font, so that font is selected for the
    // metrics. The previous one goes back before the context is released.
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(Points.SendMessage(WM_GETFONT)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(Points.GetHandle(), dc);
    for (int entry = 0; entry < Points.GetCount(); ++entry)
        extent = std::max(extent, Points.GetStringLen(entry) * int(metrics.tmMaxCharWidth));
    // The starting width less 50 is negative for a very narrow list, so the extent is kept from
    // going below 0.
    Points.SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(std::max(extent, 0)), 0);
}

// Makes a box follow its attribute. It can be ticked only when the attribute has a configured tag;
// otherwise it is greyed and its check mark is left as it is.
void THistoricLogConfigDialog::UpdateAttrCheckBox(owl::TCheckBox& box,
                                                  const TDynamicAttr& attribute)
{
    const bool configured = attribute.GetTag() != nullptr && attribute.GetTag()->IsConfigured();
    EnableWindow(box.GetHandle(), configured ? TRUE : FALSE);
    if (configured)
        box.SetCheck(attribute.IsEnabled() != 0 ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
}

void THistoricLogConfigDialog::UpdateControls()
{
    const int selected = Points.GetSelIndex();
    const int count = Points.GetCount();
    const auto enable = [this](int id, bool on) {
        EnableWindow(GetDlgItem(id), on ? TRUE : FALSE);
    };
    for (const int id : {IDB_HLC_INSERT, IDB_HLC_MODIFY, IDB_HLC_DELETE})
        enable(id, selected >= 0);
    // With three points and the first selected, Up is off and Down is on; with no selection, both
    // are off.
    enable(IDB_HLC_MOVE_UP, selected > 0 && count >= 2);
    enable(IDB_HLC_MOVE_DOWN, selected >= 0 && count >= 2 && selected < count - 1);
    // This is more than display: it writes the start box's state into the start trigger, so the
    // box must be right before UpdateControls is called.
    SetStartEnabled(StartEnabled.IsChecked());
}

void THistoricLogConfigDialog::SetStartEnabled(bool enabled)
{
    if (TTrigger* start = Log.GetTrigger(THistoricLog::StartTriggerKey)) {
        if (enabled)
            start->Enable();
        else
            start->Disable();
    }
    // The sample count matters only once a start trigger is enabled, and CanClose reads it only
    // then, so its controls follow the start box.
    for (const int id : {IDE_HLC_SAMPLE_COUNT, IDX_HLC_STOP_BY_COUNT})
        EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE);
}

// The id is kept with the entry because after moves and deletions the position in the list says
// nothing about it; -1 means that no entry is selected.
int THistoricLogConfigDialog::SelectedPointId() const
{
    const int entry = Points.GetSelIndex();
    return entry < 0 ? -1 : int(Points.GetItemData(entry));
}

int THistoricLogConfigDialog::TableRangeFor(int pointId) const
{
    // The smaller value rules: a point may not exceed the limit of one table, nor what the log
    // still has to give for this id.
    return std::min(THistoricLogPointDialog::TableElementLimit, Log.GetTableRangeBudget(pointId));
}

// Creates a point under a newly allocated id and lets its dialog fill it in. The id is reserved
// before the dialog opens, so each way out that does not add the point must release it again.
void THistoricLogConfigDialog::AddPoint(bool insert)
{
    auto point = std::make_unique<THistoricLogPoint>(0);
    int id = -1;
    if (Log.GetPointIds().Allocate(id) == 0) {
        Refuse(GetDlgItem(IDB_HLC_APPEND), "Add Historical Log Point", FullText);
        return;
    }
    // A free id is not enough: the log must also have units left for the point. The id goes back
    // before the refusal, or it would stay taken with no point using it.
    if (Log.RemainingPointUnits(id) <= 0) {
        Log.GetPointIds().Release(id);
        Refuse(GetDlgItem(IDB_HLC_APPEND), "Add Historical Log Point", FullText);
        return;
    }
    // A point's kind is its id; GetPoint and the list's item data find it by that number.
    point->SetKind(id);
    THistoricLogPointDialog dialog(this, point.get(), Log.GetInterface(), TableRangeFor(id));
    if (dialog.Execute() == IDOK) {
        // The name is copied while the unique pointer still holds the point. The next line
        // releases it to the log's interface, which is created if this is the first point.
        const std::wstring name = point->GetNameText() != nullptr ? point->GetNameText() : L"";
        Log.GetOrCreateInterface().SetEngineAttr(point.release());
        // Insert takes the selected entry's position and pushes that entry down; append passes -1
        // for the end.
        const int at = insert ? Points.GetSelIndex() : -1;
        Points.SetSelIndex(InsertEntry(Points, at, name.c_str(), id));
        UpdateControls();
    } else {
        Log.GetPointIds().Release(id);
    }
    FocusControl(IDOK);
}

// Also runs on a double click in the list, which can come without a selection, so the point is
// checked here and not left to the greyed button.
void THistoricLogConfigDialog::CmModify()
{
    const int entry = Points.GetSelIndex();
    THistoricLogPoint* point = entry < 0 ? nullptr : Log.GetPoint(SelectedPointId());
    if (point == nullptr) {
        Refuse(Points.GetHandle(), "Modify Historical Log Point",
               "You must select an Historical Log Point to modify.");
        return;
    }
    const std::unique_ptr<THistoricLogPoint> clone(point->Clone());
    THistoricLogPointDialog dialog(this, clone.get(), Log.GetInterface(),
                                   TableRangeFor(point->GetKind()));
    if (dialog.Execute() == IDOK) {
        // The changes are copied into the existing point instead of replacing it, so the object in
        // the log's interface and its id stay the same.
        point->CopyFrom(clone.get());
        ShowPointName(entry, point->GetKind());
        UpdateControls();
    }
    FocusControl(IDOK);
}

void THistoricLogConfigDialog::ShowPointName(int entry, int pointId)
{
    const THistoricLogPoint* point = Log.GetPoint(pointId);
    // A list box cannot change an entry's text, so the entry is removed and put back at the same
    // position with the same id. Removing it drops the selection, which is set again.
    Points.DeleteString(entry);
    Points.SetSelIndex(
        InsertEntry(Points, entry, point != nullptr ? point->GetNameText() : L"", pointId));
}

void THistoricLogConfigDialog::CmDelete()
{
    const int entry = Points.GetSelIndex();
    if (entry < 0) {
        Refuse(Points.GetHandle(), "Delete Entry", "You must select an entry to delete.");
        return;
    }
    const std::wstring question = L"Do you want to delete: " + EntryText(Points, entry);
    if (ShowMessageBoxW(Handle, question.c_str(), L"Delete Historical Log Point",
                        MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        // The id must be read before the entry is deleted, as the item data goes with it. It is
        // released only after the attribute has left the interface, so a new point cannot be given
        // an id still in use.
        const int id = int(Points.GetItemData(entry));
        if (TDynObjInterface* attributes = Log.GetInterface())
            attributes->DeleteEngineAttr(id);
        Log.GetPointIds().Release(id);
        Points.DeleteString(entry);
        // The selection moves to the entry above, or stays at the top: deleting entry 3 selects 2,
        // and deleting entry 0 selects the new entry 0.
        if (Points.GetCount() > 0)
            Points.SetSelIndex(entry > 0 ? entry - 1 : 0);
        UpdateControls();
    }
    FocusControl(IDOK);
}

// Moves the selected entry by step, -1 for up or 1 for down. Only the list changes; the log gets
// the new order in CanClose.
void THistoricLogConfigDialog::MovePoint(int step)
{
    const int entry = Points.GetSelIndex();
    const int target = entry + step;
    // The selection needs its own test: with none, -1 plus a step of 1 gives 0, which looks like a
    // valid target.
    if (entry < 0 || target < 0 || target >= Points.GetCount())
        return;
    const std::wstring text = EntryText(Points, entry);
    const LPARAM data = Points.GetItemData(entry);
    Points.DeleteString(entry);
    // The target fits the list as it is after the deletion: with A, B, C, moving A down leaves B,
    // C, and inserting at 1 gives B, A, C.
    Points.SetSelIndex(InsertEntry(Points, target, text.c_str(), data));
    UpdateControls();
    FocusControl(IDOK);
}

void THistoricLogConfigDialog::CbnRefreshChange()
{
    const int entry = Refresh.GetSelIndex();
    if (entry >= 0)
        Log.SetRefreshGroup(int(Refresh.GetItemData(entry)));
}

void THistoricLogConfigDialog::CmLogTo()
{
    // The file dialog writes to its settings while it is open, so it gets a clone; the log's own
    // settings change only after OK.
    const std::unique_ptr<TFileAccess> copy(Log.GetLogFile().Clone());
    TFileAccessDialog dialog(this, IDD_FILE_ACCESS, "Historical Log File Configuration", copy.get(),
                             true, true, false);
    // The day has to be set before Execute, because the dialog selects it while setting itself up.
    dialog.SetRolloverWeekday(copy->GetRolloverWeekDay());
    if (dialog.Execute() == IDOK)
        Log.GetLogFile().CopyFrom(copy.get());
    FocusControl(IDOK);
}

// Shared by both triggers: the key picks the trigger, the caption and the box to update. If the
// log has no such trigger, nothing opens and the focus simply goes to OK.
void THistoricLogConfigDialog::EditTrigger(int key)
{
    TTrigger* trigger = Log.GetTrigger(key);
    const bool start = key == THistoricLog::StartTriggerKey;
    if (trigger != nullptr
        && EditTriggerCopy(this,
                           start ? "Historical Log Start Trigger Configuration"
                                 : "Historical Log Stop Trigger Configuration",
                           *trigger))
        UpdateAttrCheckBox(start ? StartEnabled : StopEnabled, *trigger);
    FocusControl(IDOK);
}

void THistoricLogConfigDialog::CmStartTrigger() { EditTrigger(THistoricLog::StartTriggerKey); }

void THistoricLogConfigDialog::CmStopTrigger() { EditTrigger(THistoricLog::StopTriggerKey); }

// Unlike the triggers, a configured notification is not switched on here.
void THistoricLogConfigDialog::CmNotification()
{
    TDynObjInterface* attributes = Log.GetInterface();
    // The attribute is edited only if it really is a notification; with no interface, or an
    // attribute of another type, the dialog does not open.
    auto* notification = attributes != nullptr
        ? dynamic_cast<TDynAttrNotification*>(attributes->GetOperatorAttr(0, 0))
        : nullptr;
    if (notification != nullptr) {
        const std::unique_ptr<TDynAttrNotification> copy(notification->Clone());
        TDynAttrNotificationDialog dialog(this, "Historical Log Stop Trigger Notification", *copy);
        if (dialog.Execute() == IDOK) {
            notification->CopyFrom(copy.get());
            UpdateAttrCheckBox(NotificationEnabled, *copy);
        }
    }
    FocusControl(IDOK);
}

void THistoricLogConfigDialog::CmStartEnabled() { SetStartEnabled(StartEnabled.IsChecked()); }

void THistoricLogConfigDialog::CmStopEnabled()
{
    // The box acts on the trigger at once. Choosing to stop by count overrides it later, as
    // CanClose then disables the stop trigger.
    if (TTrigger* stop = Log.GetTrigger(THistoricLog::StopTriggerKey)) {
        if (StopEnabled.IsChecked())
            stop->Enable();
        else
            stop->Disable();
    }
}

void THistoricLogConfigDialog::CmNotificationEnabled()
{
    if (TDynObjInterface* attributes = Log.GetInterface())
        if (TDynamicAttr* notification = attributes->GetOperatorAttr(0, 0)) {
            if (NotificationEnabled.IsChecked())
                notification->Enable();
            else
                notification->Disable();
        }
}

// Only shows the balloon. Unlike a refusal in the file dialog, it neither moves the focus nor
// returns a result, so callers see to both.
void THistoricLogConfigDialog::Refuse(HWND control, const char* title, const char* text)
{
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR, true, 0,
                       nullptr, CXBalloonMsg::TrackParent);
}

// Checks from the name down to the samples per refresh and stores along the way, so a refusal can
// leave earlier values already in the log.
bool THistoricLogConfigDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    const std::wstring name = WideText(Name.GetHandle()).substr(0, LogNameChars);
    Log.SetName(name.c_str());
    if (name.empty()) {
        TEditFieldCheck(Handle, Name, ConfigTitle)
            .ShowBalloon(ConfigTitle, "Historical Log File Name Required");
        ::SetFocus(Name.GetHandle());
        return false;
    }
    // When an existing log is edited, its own name is in PreviousName and does not count as a
    // duplicate. In the other modes PreviousName is empty, so every name is looked up.
    if (name != PreviousName && LogList.ContainsName(name.c_str())) {
        const std::wstring text =
            L"An Historical Log has already been assigned the title:\n" + name;
        ShowMessageBoxW(Name.GetHandle(), text.c_str(), L"Historical Log Configuration",
                        MB_OK | MB_ICONERROR);
        ::SetFocus(Name.GetHandle());
        Name.SetSelection(0, -1);
        return false;
    }
    TTrigger* start = Log.GetTrigger(THistoricLog::StartTriggerKey);
    TTrigger* stop = Log.GetTrigger(THistoricLog::StopTriggerKey);
    const bool started = start != nullptr && start->IsEnabled() != 0;
    if (Log.GetLogFile().fileNameSource != lfAutomatic && !started) {
        Refuse(GetDlgItem(IDB_HLC_START_TRIGGER), ConfigTitle,
               "A Start Trigger must be configured and enabled when this File Name Source mode "
               "is configured");
        FocusControl(IDB_HLC_START_TRIGGER);
        return false;
    }
    // Stopping by count disables the stop trigger, so that only one of the two ways to stop stays
    // active. This is settled before the checks below, which read the stop mode back from the log.
    if (StopByCount.IsChecked()) {
        Log.SetStopMode(THistoricLog::StopAfterSamples);
        if (stop != nullptr)
            stop->Disable();
    } else {
        Log.SetStopMode(THistoricLog::StopByTrigger);
    }
    // How the log stops is checked only when its start trigger is enabled; without one, neither a
    // count nor a stop trigger is asked for.
    if (started) {
        if (Log.GetStopMode() == THistoricLog::StopAfterSamples) {
            unsigned long count = 0;
            if (ReadField(Handle, SampleCount, count,
                          TFieldRead<unsigned long>(SampleCountChars,
                                                    "Number of Samples for Stop Trigger")
                              .Required()
                              .Range(0, NoSampleCount - 1))
                == 0)
                return false;
            // Counts above 2147483647 are stored as negative numbers: 4000000000 becomes
            // -294967296, and SetupWindow converts it back. The range ends one below the "no
            // count" value, so a typed count cannot be mistaken for it.
            Log.SetStopSampleCount(int(unsigned(count)));
        } else if (stop == nullptr || stop->IsEnabled() == 0) {
            Refuse(GetDlgItem(IDB_HLC_STOP_TRIGGER), ConfigTitle, "A Stop Trigger is Required");
            FocusControl(IDB_HLC_STOP_TRIGGER);
            return false;
        }
    }
    // This happens before the last check. If that check refuses, the order is already stored, and
    // the next attempt simply applies the list's order again.
    PutPointsInListOrder();
    const std::string typed = TEditFieldCheck(Handle, Samples, ConfigTitle).Text(SamplesChars);
    char* end = nullptr;
    const long samples = std::strtol(typed.c_str(), &end, 10);
    // The conversion must have used the whole text, so "5x" is refused though it begins with a
    // valid number. A value too large for a long is returned as the largest one and fails the
    // upper limit.
    if (typed.empty() || *end != '\0' || samples < 1 || samples > 10) {
        Refuse(Samples.GetHandle(), "Samples per Refresh Time", "Value must be between 1 and 10");
        ::SetFocus(Samples.GetHandle());
        return false;
    }
    Log.SetSamplesPerRefresh(int(samples));
    return true;
}

// The points leave the collection and come back in the list's order,
// keeping their ids.
void THistoricLogConfigDialog::PutPointsInListOrder()
{
    TDynObjInterface* attributes = Log.GetInterface();
    if (attributes == nullptr)
        return;
    // Detached points belong to no collection until the second loop hands them back, so nothing
    // between the loops may return early. An id without an attribute is left out.
    std::vector<TDynamicAttr*> ordered;
    for (int entry = 0; entry < Points.GetCount(); ++entry)
        if (TDynamicAttr* point = attributes->DetachEngineAttr(int(Points.GetItemData(entry))))
            ordered.push_back(point);
    for (TDynamicAttr* point : ordered)
        attributes->SetEngineAttr(point);
}
