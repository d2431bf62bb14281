/*
 * Connects the controls of the alarm window's dialog to the TAlarm they edit. Refresh loads the
 * controls from the alarm, at setup and again after Add or Delete; the view buttons pass through
 * ChooseView to EnableForView, and the lock boxes through ApplyLockRule. Rows carry raw pointers
 * into the installed point database, so they must be rebuilt whenever that database may have been
 * replaced. CanClose picks up what until then exists only in the controls.
 */
#include "dialogs/alarms/AlarmDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ControlFont.h"
#include "dialogs/alarms/AlarmColumnFormatDialog.h"
#include "dialogs/alarms/AlarmHotKeyDialog.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/tags/FindListDialogs.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/MMIProject.h"
#include "project/ProjectListGate.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "ui/EditReaders.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The line limit's edit holds at most this many characters.
constexpr int AlarmDialogLinesChars = 20;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmDialog, TMMIDialog)
    EV_COMMAND(IDB_ALARM_WINDOW_ADD, CmAdd),
    EV_COMMAND(IDB_ALARM_WINDOW_DELETE, CmDelete),
    EV_COMMAND(IDR_ALARM_WINDOW_DETAILED, CmDetailed),
    EV_COMMAND(IDR_ALARM_WINDOW_SUMMARY, CmSummary),
    EV_COMMAND(IDR_ALARM_WINDOW_HISTORY, CmHistory),
    EV_COMMAND(IDX_ALARM_WINDOW_LOCK_DESCENDING, ApplyLockRule),
    EV_COMMAND(IDX_ALARM_WINDOW_LOCK_ASCENDING, ApplyLockRule),
    EV_COMMAND(IDB_ALARM_WINDOW_FONT, CmFont),
    EV_COMMAND(IDB_ALARM_WINDOW_COLUMN_FORMAT, CmColumnFormat),
    EV_COMMAND(IDB_ALARM_WINDOW_HOT_KEYS, CmHotKeys),
    EV_COMMAND(IDB_ALARM_WINDOW_ALARM_COLOR, CmAlarmColor),
    EV_COMMAND(IDB_ALARM_WINDOW_ACKED_COLOR, CmAckedColor),
    EV_COMMAND(IDB_ALARM_WINDOW_NORMAL_COLOR, CmNormalColor),
    EV_COMMAND(IDB_ALARM_WINDOW_BACKGROUND_COLOR, CmBackgroundColor),
    EV_COMMAND(IDB_ALARM_WINDOW_SILENCED_COLOR, CmSilencedColor),
    EV_COMMAND(IDB_ALARM_WINDOW_WARNING_COLOR, CmWarningColor),
END_RESPONSE_TABLE;
// clang-format on

TAlarmDialog::TAlarmDialog(owl::TWindow* parent, TAlarm& alarm)
    : TMMIDialog(parent, IDD_ALARM_WINDOW), Alarm(alarm), Points(this, IDC_ALARM_WINDOW_POINTS),
      MaxLinesEdit(this, IDE_ALARM_WINDOW_MAX_LINES),
      AlarmColor(this, IDB_ALARM_WINDOW_ALARM_COLOR, &alarm.AlarmColor),
      AckedColor(this, IDB_ALARM_WINDOW_ACKED_COLOR, &alarm.AckColor),
      NormalColor(this, IDB_ALARM_WINDOW_NORMAL_COLOR, &alarm.NormalColor),
      BackgroundColor(this, IDB_ALARM_WINDOW_BACKGROUND_COLOR, &alarm.BackgroundColor),
      SilencedColor(this, IDB_ALARM_WINDOW_SILENCED_COLOR, &alarm.SilencedColor),
      WarningColor(this, IDB_ALARM_WINDOW_WARNING_COLOR, &alarm.WarningColor)
{}

void TAlarmDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Points.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                            LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    RECT client;
    ::GetClientRect(Points.GetHandle(), &client);
    // The single column takes the whole client width of the list.
    Points.InsertColumn(0, "Name", int(client.right - client.left));
    Refresh();
    // Set here and not in Refresh, so that adding or deleting points does not overwrite a limit
    // the user has typed but not yet confirmed.
    MaxLinesEdit.SetText(std::to_string(Alarm.GetMaxLines()).c_str());
}

void TAlarmDialog::Refresh()
{
    CheckDlgButton(Handle, IDX_ALARM_WINDOW_HEADER_FONT,
                   Alarm.GetUseFontForHeader() != 0 ? BST_CHECKED : BST_UNCHECKED);
    const int view = Alarm.GetView();
    CheckDlgButton(Handle, IDR_ALARM_WINDOW_DETAILED,
                   view == TAlarm::DetailedView ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle, IDR_ALARM_WINDOW_SUMMARY,
                   view == TAlarm::SummaryView ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle, IDR_ALARM_WINDOW_HISTORY,
                   view == TAlarm::HistoryView ? BST_CHECKED : BST_UNCHECKED);
    EnableForView();
    FillRows();
    // Read before ApplyLockRule, which overwrites the stored lock with what the boxes say.
    const int lock = Alarm.GetSortLock();
    CheckDlgButton(Handle, IDX_ALARM_WINDOW_LOCK_DESCENDING,
                   lock == TAlarm::LockDescending ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle, IDX_ALARM_WINDOW_LOCK_ASCENDING,
                   lock == TAlarm::LockAscending ? BST_CHECKED : BST_UNCHECKED);
    // Has to come last: it reads the lock boxes just set and stores their state as the lock, so an
    // earlier call would store the old checks. It also narrows the enabling done by EnableForView,
    // which turns both boxes on in the History view.
    ApplyLockRule();
}

// An id whose point is gone keeps its place in the window's list, without
// a row.
void TAlarmDialog::FillRows()
{
    Points.DeleteAllItems();
    const TAlarmPointDataBase* installed = GetAlarmPointDataBase();
    if (installed == nullptr)
        return;
    // The point itself travels as the row's item data, which is how CmDelete gets from a selected
    // row to its point. The pointer belongs to the installed database and is good only while that
    // database stays installed.
    for (const int id : Alarm.AlarmPointIds())
        if (TAlarmPoint* point = installed->FindById(id))
            Points.InsertItem(Points.GetItemCount(), point->GetWideName(), LPARAM(point));
}

void TAlarmDialog::EnableForView()
{
    const BOOL history = Alarm.GetView() == TAlarm::HistoryView;
    ::EnableWindow(GetDlgItem(IDT_ALARM_WINDOW_MAX_LINES), history);
    ::EnableWindow(GetDlgItem(IDE_ALARM_WINDOW_MAX_LINES), history);
    ::EnableWindow(GetDlgItem(IDB_ALARM_WINDOW_HOT_KEYS), !history);
    ::EnableWindow(GetDlgItem(IDX_ALARM_WINDOW_LOCK_DESCENDING), history);
    ::EnableWindow(GetDlgItem(IDX_ALARM_WINDOW_LOCK_ASCENDING), history);
}

void TAlarmDialog::ApplyLockRule()
{
    // In the other views EnableForView has disabled both boxes, and running on would enable at
    // least one of them again.
    if (Alarm.GetView() != TAlarm::HistoryView)
        return;
    const bool descending = IsChecked(IDX_ALARM_WINDOW_LOCK_DESCENDING);
    // Descending wins if both boxes are checked. With only ascending checked, the descending box
    // is disabled and LockAscending stored; the checked box itself stays enabled, so the user can
    // clear it and get both back.
    const bool ascending = !descending && IsChecked(IDX_ALARM_WINDOW_LOCK_ASCENDING);
    ::EnableWindow(GetDlgItem(IDX_ALARM_WINDOW_LOCK_ASCENDING), !descending);
    ::EnableWindow(GetDlgItem(IDX_ALARM_WINDOW_LOCK_DESCENDING), !ascending);
    Alarm.SetSortLock(descending      ? TAlarm::LockDescending
                          : ascending ? TAlarm::LockAscending
                                      : TAlarm::NotLocked);
}

bool TAlarmDialog::IsChecked(int id) const { return IsDlgButtonChecked(Handle, id) == BST_CHECKED; }

void TAlarmDialog::CmDetailed() { ChooseView(TAlarm::DetailedView); }

void TAlarmDialog::CmSummary() { ChooseView(TAlarm::SummaryView); }

void TAlarmDialog::CmHistory() { ChooseView(TAlarm::HistoryView); }

// The lock boxes keep their checks: back in the History view both are
// enabled until the rule runs again.
void TAlarmDialog::ChooseView(int view)
{
    // The view has to be stored first, because EnableForView asks the alarm for it.
    Alarm.SetView(view);
    EnableForView();
}

// The list edits a copy of the installed points; its OK installs the copy,
// with whatever else was edited there, as any list of the points is
// installed: one undo step, and the graphics' links carried over. The
// chosen points are then linked to this window: those the installed
// database holds, found by id, since a copy equal to the installed one, or
// one whose undo record is refused, is not installed.
void TAlarmDialog::CmAdd()
{
    const TAlarmPointDataBase* installed = GetAlarmPointDataBase();
    if (installed == nullptr || CurrentProject == nullptr
        || !OpenProjectListForChange(TProjectList::AlarmPoints))
        return;
    // The copy is owned here until it is moved into InstallFoundList; if the list ends with
    // anything but OK, it is destroyed on return and the installed points stay as they were.
    std::unique_ptr<TAlarmPointDataBase> copy(installed->Clone());
    TAlarmPointListDialog list(this, copy.get(), &Alarm);
    if (list.Execute() != IDOK)
        return;
    // Ids are noted before the copy is moved away, since from then on this function no longer
    // controls how long the copy and its points live.
    std::vector<int> chosen;
    for (const TAlarmPoint* point : list.GetSelectedPoints())
        chosen.push_back(point->GetId());
    InstallFoundList(TProjectList::AlarmPoints, std::move(copy));
    // Fetched anew, because the installation may have replaced the database that the earlier
    // pointer refers to.
    if (TAlarmPointDataBase* points = GetAlarmPointDataBase())
        for (const int id : chosen)
            if (TAlarmPoint* point = points->FindById(id)) {
                // A link has two ends: the window lists the point and the point records the
                // window's id. Both are set together here and removed together in CmDelete.
                Alarm.AddAlarmPoint(point);
                point->AddAlarmWindowId(Alarm.GetAlarmWindowId());
                CurrentProject->SetModified();
            }
    // Needed even when no point was chosen, since the old rows may point into a database that has
    // been replaced.
    Refresh();
}

void TAlarmDialog::CmDelete()
{
    if (Points.GetSelectedCount() == 0) {
        CXBalloonMsg::Show("Delete Entry", "You must select an entry to delete.",
                           GetDlgItem(IDB_ALARM_WINDOW_DELETE), Handle, owl::TModule::Program(),
                           TTI_ERROR);
        return;
    }
    // The search resumes after the row just handled and ends at a negative result. No row is
    // deleted inside the loop, so row numbers and item data stay valid until Refresh rebuilds the
    // list.
    for (int row = Points.GetNextSelected(); row >= 0; row = Points.GetNextSelected(row)) {
        auto* point = reinterpret_cast<TAlarmPoint*>(Points.GetItemData(row));
        Alarm.RemoveAlarmPoint(point);
        point->RemoveAlarmWindowId(Alarm.GetAlarmWindowId());
    }
    Refresh();
}

void TAlarmDialog::CmFont()
{
    LOGFONTA chosen{};
    // The alarm's font is replaced only if the chooser reports success.
    if (ChooseControlFont(this, Alarm.GetFont(), chosen))
        Alarm.SetFont(chosen);
}

void TAlarmDialog::CmColumnFormat()
{
    // The column dialog works directly on the alarm's own format, so nothing has to be copied back
    // after it closes.
    TAlarmColumnFormatDialog(this, &Alarm.GetColumnFormat()).Execute();
}

void TAlarmDialog::CmHotKeys() { TAlarmHotKeyDialog(this, &Alarm).Execute(); }

// The edit is read in the History view only; any text passes in the others.
bool TAlarmDialog::CanClose()
{
    // The limit is checked before anything is stored, so a refused value leaves the limit, header
    // flag and lock untouched by this call.
    if (Alarm.GetView() == TAlarm::HistoryView) {
        int lines = 0;
        if (ReadField(Handle, MaxLinesEdit, lines,
                      TFieldRead<int>(AlarmDialogLinesChars, "Maximum Lines")
                          .Required()
                          .Range(MinLines, MaxLines))
            == 0)
            return false;
        Alarm.SetMaxLines(lines);
    }
    Alarm.SetUseFontForHeader(IsChecked(IDX_ALARM_WINDOW_HEADER_FONT) ? 1 : 0);
    // Taken from the boxes in every view, including those where ApplyLockRule does nothing.
    // Descending checked under History is still checked after a switch to Summary, and
    // LockDescending is stored.
    Alarm.SetSortLock(IsChecked(IDX_ALARM_WINDOW_LOCK_DESCENDING)      ? TAlarm::LockDescending
                          : IsChecked(IDX_ALARM_WINDOW_LOCK_ASCENDING) ? TAlarm::LockAscending
                                                                       : TAlarm::NotLocked);
    return true;
}
