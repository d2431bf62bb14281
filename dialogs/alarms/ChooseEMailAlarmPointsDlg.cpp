/*
 * Lets the user tick alarm points in one dialog that serves two purposes, told apart by whether
 * Chosen is null. The constructor settles the form, SetupWindow fills the list to suit it, and
 * CanClose reads the ticks back the same way. The item data of a row is a point's id in one form
 * and a pointer to the point in the other, so the filling method and the matching branch of
 * CanClose must be changed together.
 */
#include "dialogs/alarms/ChooseEMailAlarmPointsDlg.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "resources/dialogs/alarms/ChooseEMailAlarmPointsDlgIds.h"
#include "ui/SortedListOrder.h"

#include <unordered_map>
#include <vector>

namespace {

// The project's points in list order; none without a project.
std::vector<TAlarmPoint*> ChoicePoints()
{
    std::vector<TAlarmPoint*> points;
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return points;
    // First goes before the walk; each Next then yields a point until it returns null.
    database->First();
    while (TAlarmPoint* point = database->Next())
        points.push_back(point);
    return points;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TChooseEMailAlarmPointsDlg, TMMIDialog)
    EV_COMMAND(IDX_CHOOSE_POINTS_SELECT_ALL, SelectAllClicked),
END_RESPONSE_TABLE;
// clang-format on

TChooseEMailAlarmPointsDlg::TChooseEMailAlarmPointsDlg(owl::TWindow* parent, TChosenIds& chosen)
    : TMMIDialog(parent, IDD_CHOOSE_EMAIL_ALARM_POINTS), Chosen(&chosen),
      List(this, IDC_CHOOSE_POINTS_LIST), SelectAll(this, IDX_CHOOSE_POINTS_SELECT_ALL)
{
    // A project's thousands of points are a few messages each to fill.
    List.SetRouted(false);
}

// Leaving Chosen null is what selects this form in SetupWindow and CanClose.
TChooseEMailAlarmPointsDlg::TChooseEMailAlarmPointsDlg(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_CHOOSE_EMAIL_ALARM_POINTS), Chosen(nullptr),
      List(this, IDC_CHOOSE_POINTS_LIST), SelectAll(this, IDX_CHOOSE_POINTS_SELECT_ALL)
{
    List.SetRouted(false);
    SetCaption("Choose Warning States");
}

void TChooseEMailAlarmPointsDlg::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const DWORD styles = LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
    List.SetExtendedStyle(styles, styles);
    RECT client;
    ::GetClientRect(List.GetHandle(), &client);
    // The single column takes the full width of the list's client area.
    List.InsertColumn(0, "Alarm Point Name", int(client.right - client.left));
    // Without redrawing, the list neither repaints nor scrolls per row.
    List.SendMessage(WM_SETREDRAW, FALSE);
    if (Chosen != nullptr)
        FillByPointId();
    else
        FillByPoint();
    List.SendMessage(WM_SETREDRAW, TRUE);
}

void TChooseEMailAlarmPointsDlg::FillByPointId()
{
    std::vector<TAlarmPoint*> points = ChoicePoints();
    OrderForSortedListView(points, [](const TAlarmPoint* point) { return point->GetWideName(); });
    for (const TAlarmPoint* point : points)
        List.InsertItem(List.GetItemCount(), point->GetWideName(), LPARAM(point->GetId()));
    // Rows move as the sorted list places later rows, so they are found by
    // id once the list is full: one pass, not a search of the list per id.
    std::unordered_map<std::int32_t, int> rowOfId;
    const int count = List.GetItemCount();
    rowOfId.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row)
        rowOfId.emplace(std::int32_t(List.GetItemData(row)), row);
    // An id whose point no longer exists has no row and is passed over. As CanClose rebuilds the
    // set from the rows, such an id is gone after OK.
    for (const std::int32_t id : *Chosen) {
        const auto found = rowOfId.find(id);
        if (found != rowOfId.end())
            List.SetStateImage(found->second, CheckedImage);
    }
}

void TChooseEMailAlarmPointsDlg::FillByPoint()
{
    std::vector<TAlarmPoint*> points = ChoicePoints();
    OrderForSortedListView(points, [](const TAlarmPoint* point) { return point->GetWideName(); });
    for (TAlarmPoint* point : points) {
        // The list is sorted, so the row returned may differ from the index asked for. The tick is
        // set at once, while that row number is still right; later insertions move the row
        // together with its state.
        const int row = List.InsertItem(List.GetItemCount(), point->GetWideName(), LPARAM(point));
        List.SetStateImage(row,
                           point->Settings.ShowWarningState != 0 ? CheckedImage : UncheckedImage);
    }
}

void TChooseEMailAlarmPointsDlg::SelectAllClicked()
{
    char text[16] = "";
    ::GetWindowTextA(SelectAll.GetHandle(), text, int(sizeof text));
    // The button's caption is the only record of which way the next click goes: an 'S', as in
    // "Select All", ticks the rows, and "Clear All" unticks them. A changed caption must keep this
    // first letter.
    const bool selectAll = text[0] == 'S';
    // Index -1 applies the state to all rows in one message. The macro shifts the image number
    // into bits 12 to 15, so CheckedImage (2) becomes 0x2000.
    List.SetItemState(-1, INDEXTOSTATEIMAGEMASK(UINT(selectAll ? CheckedImage : UncheckedImage)),
                      LVIS_STATEIMAGEMASK);
    ::SetWindowTextA(SelectAll.GetHandle(), selectAll ? "Clear All" : "Select All");
}

bool TChooseEMailAlarmPointsDlg::CanClose()
{
    const int count = List.GetItemCount();
    if (Chosen != nullptr) {
        // The set is emptied first, so that points unticked in the dialog drop out of it.
        Chosen->clear();
        for (int row = 0; row < count; ++row)
            if (List.GetStateImage(row) != UncheckedImage)
                Chosen->insert(std::int32_t(List.GetItemData(row)));
        return true;
    }
    for (int row = 0; row < count; ++row) {
        // This is the pointer FillByPoint stored, so the project's points must not be deleted
        // while the dialog is open.
        auto* point = reinterpret_cast<TAlarmPoint*>(List.GetItemData(row));
        point->Settings.ShowWarningState = List.GetStateImage(row) == CheckedImage ? 1 : 0;
    }
    return true;
}
