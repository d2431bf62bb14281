/*
 * Lets the user pick an alarm point and the colours a graphic shows for its states. Set-up fills
 * the list, selects the attribute's point and shows either the value or the discrete colour group,
 * as the point's type asks; choosing another point switches the group. List entries carry point
 * ids as their data, and each lookup goes from entry to id to the alarm point database. The chosen
 * id reaches the attribute only in CanClose, which also gives the graphic the point's normal
 * colour and redraws the drawing.
 */
#include "dialogs/dynattr/DynAttrAlarmPointDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"

namespace {

constexpr const char* NoPointTitle = "Alarm Point Dynamic Attribute";
constexpr const char* NoPointText = "An Alarm Point must be selected";

// The colour buttons of a group stand at every second id.
constexpr int AlarmPointButtonStep = 2;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrAlarmPointDialog, TStateColorsDialog)
    EV_LBN_SELCHANGE(IDL_ALARMPOINT_POINTS, EvPointChosen),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_HIHI, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_HI, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_NORMAL, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_LO, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_LOLO, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_VALUE_ACKED, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_VALUE_SILENCED, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_ON, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_OFF, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_DISCRETE_ACKED, CmPickColor),
    EV_COMMAND_AND_ID(IDB_ALARMPOINT_DISCRETE_SILENCED, CmPickColor),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrAlarmPointDialog::TDynAttrAlarmPointDialog(owl::TWindow* parent,
                                                   TDynAttrAlarmPoint& attribute, TGraphic* graphic)
    : TStateColorsDialog(parent, IDD_DYNATTR_ALARM_POINT), Attribute(attribute), Graphic(graphic),
      Points(this, IDL_ALARMPOINT_POINTS)
{
    // Thousands of points: the list's messages bypass the kit's subclass.
    Points.SetRouted(false);
    // Button i gets the id i * 2 above the group's first, so the order of valueColors must match
    // the order of the ids; the third button, i = 2, stands at IDB_ALARMPOINT_HIHI + 4. ButtonOf
    // and ColorOf reverse this sum.
    for (std::size_t i = 0; i < ValueButtons.size(); ++i)
        ValueButtons[i] = std::make_unique<TColorButton>(
            this, IDB_ALARMPOINT_HIHI + int(i) * AlarmPointButtonStep,
            attribute.valueColors[i].get());
    for (std::size_t i = 0; i < DiscreteButtons.size(); ++i)
        DiscreteButtons[i] =
            std::make_unique<TColorButton>(this, IDB_ALARMPOINT_ON + int(i) * AlarmPointButtonStep,
                                           attribute.discreteColors[i].get());
}

TDynAttrAlarmPointDialog::~TDynAttrAlarmPointDialog() = default;

int TDynAttrAlarmPointDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrAlarmPointDialog::CleanupWindow()
{
    // Done before the base's clean-up, because it works through the list's window handle.
    ForgetEntryData(Points.GetHandle());
    TStateColorsDialog::CleanupWindow();
}

void TDynAttrAlarmPointDialog::SetupWindow()
{
    // Set before the base's set-up and cleared as the last step, so the flag covers the filling
    // and the first selection.
    SuppressNotices = true;
    TStateColorsDialog::SetupWindow();
    FillPoints();
    // An id of -1 means that no point was chosen yet. Otherwise the id is looked up among the
    // entries, which needs the list filled first; an id not found leaves the list without a
    // selection made here.
    if (Attribute.alarmPointId != -1) {
        const auto entries = EntriesByData(Points.GetHandle());
        if (const auto found = entries.find(Attribute.alarmPointId); found != entries.end())
            Points.SetSelIndex(found->second);
    }
    // A point deleted since leaves both groups as the template has them.
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (const TAlarmPoint* point =
            database != nullptr ? database->FindById(Attribute.alarmPointId) : nullptr)
        ShowColorsOf(*point);
    SuppressNotices = false;
}

void TDynAttrAlarmPointDialog::FillPoints()
{
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    const HWND list = Points.GetHandle();
    BeginFill(list, database->GetCount());
    // The lambda captures nothing, so the list's handle travels through the user pointer. Each
    // entry keeps the point's id rather than its place in the database, so the order of the list
    // does not matter to the lookups.
    database->ForEach(
        [](TAlarmPoint* point, void* user) {
            AddEntry(static_cast<HWND>(user), point->GetWideName(), LPARAM(point->GetId()));
        },
        list);
    EndFill(list);
}

void TDynAttrAlarmPointDialog::ShowColorsOf(const TAlarmPoint& point)
{
    // Any type but the discrete one is shown with the value group.
    const bool discrete = point.GetType() == TAlarmPointState::DiscreteType;
    ShowControls(IDG_ALARMPOINT_VALUE, IDB_ALARMPOINT_VALUE_SILENCED, !discrete);
    ShowControls(IDG_ALARMPOINT_DISCRETE, IDB_ALARMPOINT_DISCRETE_SILENCED, discrete);
}

void TDynAttrAlarmPointDialog::ShowControls(int firstId, int lastId, bool show)
{
    // Takes every id from first to last, so the controls of a group must keep one unbroken block
    // of ids with no foreign control in it. Hidden controls are disabled too, because hiding alone
    // leaves their access keys working.
    for (int id = firstId; id <= lastId; ++id) {
        const HWND control = GetDlgItem(id);
        ::EnableWindow(control, show ? TRUE : FALSE);
        ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    }
}

TAlarmPoint* TDynAttrAlarmPointDialog::PointOf(int entry) const
{
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    // The test for a negative entry comes before the item data is read, so a list without a
    // selection answers null.
    return database != nullptr && entry >= 0 ? database->FindById(int(Points.GetItemData(entry)))
                                             : nullptr;
}

void TDynAttrAlarmPointDialog::EvPointChosen()
{
    // Only the visible group follows the choice here; the attribute keeps its old point id until
    // CanClose. A point no longer found leaves the shown group as it is.
    if (const TAlarmPoint* point = PointOf(Points.GetSelIndex()))
        ShowColorsOf(*point);
    NotifyAlarmPointChanged();
}

TColorButton& TDynAttrAlarmPointDialog::ButtonOf(UINT buttonId)
{
    // Relies on the value buttons' ids all lying below the discrete ones. An id of
    // IDB_ALARMPOINT_HIHI + 6 gives index 3. There is no range check, so only ids of colour
    // buttons may be passed, as the response table does.
    if (buttonId <= IDB_ALARMPOINT_VALUE_SILENCED)
        return *ValueButtons[(buttonId - IDB_ALARMPOINT_HIHI) / AlarmPointButtonStep];
    return *DiscreteButtons[(buttonId - IDB_ALARMPOINT_ON) / AlarmPointButtonStep];
}

TMMIColor* TDynAttrAlarmPointDialog::ColorOf(UINT buttonId) const
{
    // Must split and divide the ids exactly as ButtonOf does, or a button would show one colour
    // and change another. The colour stays owned by the attribute.
    if (buttonId <= IDB_ALARMPOINT_VALUE_SILENCED)
        return Attribute.valueColors[(buttonId - IDB_ALARMPOINT_HIHI) / AlarmPointButtonStep].get();
    return Attribute.discreteColors[(buttonId - IDB_ALARMPOINT_ON) / AlarmPointButtonStep].get();
}

void TDynAttrAlarmPointDialog::CmPickColor(UINT buttonId)
{
    PickColor(ButtonOf(buttonId), ColorOf(buttonId));
}

// A discrete point is normal while its value is not the one it alarms on.
TMMIColor* TDynAttrAlarmPointDialog::NormalColorOf(const TAlarmPoint& point) const
{
    if (point.GetType() != TAlarmPointState::DiscreteType)
        return Attribute.valueColors[TDynAttrAlarmPoint::NormalValueColor].get();
    // A point that alarms when on is normal when off and yields the off colour; one that alarms
    // when off yields the on colour.
    return Attribute
        .discreteColors[point.AlarmsWhenOn() != 0 ? TDynAttrAlarmPoint::OffColor
                                                  : TDynAttrAlarmPoint::OnColor]
        .get();
}

// The attribute links nothing: the graphic joins the point's linked
// graphics when its attributes are installed, not while they are edited.
bool TDynAttrAlarmPointDialog::CanClose()
{
    const int entry = Points.GetSelIndex();
    // Without a selection the dialog stays open, and neither the attribute nor the graphic has
    // been touched yet.
    if (entry < 0) {
        CXBalloonMsg::Show(NoPointTitle, NoPointText, Points.GetHandle(), Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return false;
    }
    Attribute.alarmPointId = int(Points.GetItemData(entry));
    // The id is already stored at this point; a point missing from the database, or a dialog
    // without a graphic, only skips the fill.
    if (const TAlarmPoint* point = PointOf(entry); point != nullptr && Graphic != nullptr) {
        TMMIBrush fill(NormalColorOf(*point));
        Graphic->SetBrush(&fill);
    }
    // Comes after the brush is set, so the repaint shows the new fill. The frame and its active
    // window are both tested, as either may be absent.
    if (TEditorFrame* frame = EditorFrame())
        if (TConDrawWindow* window = frame->GetActiveDrawWindow())
            window->InvalidateAll();
    return true;
}
