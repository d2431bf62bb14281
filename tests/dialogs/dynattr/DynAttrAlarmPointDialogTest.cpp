// The Alarm Point attribute editor driven as the user drives it: it lists
// the project's alarm points by name, opens on the attribute's point with
// the colours of its type, refuses OK without a point, and on OK takes the
// point and fills the graphic with the colour of the point's normal state.
// Its colour buttons edit the attribute's colours in place; every change
// reaches the open attribute list. It also runs modally.

#include "dialogs/dynattr/DynAttrAlarmPointDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "shapes/Rectangle.h"
#include "ui/ColorDialog.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DeletedEntryCounter.h"
#include "support/DialogDriving.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

using testing_support::AddWithItsId;
using testing_support::Choose;
using testing_support::IsShown;
using testing_support::ListEntries;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::TextOf;

namespace {

constexpr int TankLevel = 3;
constexpr int PumpFault = 7;
constexpr int DoorClosed = 9;
constexpr int LinkStatus = 12;
// The standard colours of a new attribute's normal states.
constexpr COLORREF ValueNormal = RGB(0, 128, 0);
constexpr COLORREF DiscreteOn = RGB(255, 255, 255);
constexpr COLORREF DiscreteOff = RGB(0, 0, 0);
// The graphic's fill before OK.
constexpr COLORREF Untouched = RGB(10, 20, 30);

enum class TGroups { Both, Value, Discrete };

// The project's alarm points: a value point, two discrete points (one
// alarming when On, one when Off) and a controller-status point.
class AlarmPointEditor : public testing::Test {
  protected:
    AlarmPointEditor()
    {
        Add(TankLevel, L"Tank Level", TAlarmPointState::ValueType, 0);
        Add(PumpFault, L"Pump Fault", TAlarmPointState::DiscreteType, 1);
        Add(DoorClosed, L"Door Closed", TAlarmPointState::DiscreteType, 0);
        Add(LinkStatus, L"Link Status", TAlarmPointState::ControllerType, 0);
        const TMMIColor untouched(GetRValue(Untouched), GetGValue(Untouched), GetBValue(Untouched));
        Graphic.SetBrushColor(&untouched);
    }

    void Add(int id, const wchar_t* name, int type, int alarmsWhenOn)
    {
        TAlarmPoint* point = AddWithItsId(Points, new TAlarmPoint(id));
        point->SetWideName(name);
        point->SetType(type);
        point->SetAlarmsWhenOn(alarmsWhenOn);
    }

    static HWND Item(const TDynAttrAlarmPointDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    // Which groups show, and whether each is enabled as it shows.
    static TGroups ShownGroups(const TDynAttrAlarmPointDialog& dialog)
    {
        const auto shows = [&](int first, int last) {
            bool all = true;
            for (int id = first; id <= last; ++id)
                all = all && IsShown(Item(dialog, id)) && IsWindowEnabled(Item(dialog, id));
            return all;
        };
        const bool value = shows(IDG_ALARMPOINT_VALUE, IDB_ALARMPOINT_VALUE_SILENCED);
        const bool discrete = shows(IDG_ALARMPOINT_DISCRETE, IDB_ALARMPOINT_DISCRETE_SILENCED);
        EXPECT_TRUE(value || discrete);
        return value && discrete ? TGroups::Both : value ? TGroups::Value : TGroups::Discrete;
    }

    std::string Selected(const TDynAttrAlarmPointDialog& dialog) const
    {
        const HWND list = Item(dialog, IDL_ALARMPOINT_POINTS);
        const LRESULT entry = SendMessageA(list, LB_GETCURSEL, 0, 0);
        return entry >= 0 ? ListEntries(list)[std::size_t(entry)] : std::string();
    }

    COLORREF Fill() const { return ColorValue(Graphic.GetBrush()->GetColor()); }

    TAlarmPointDataBase Points;
    ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase> Published{
        Points};
    BalloonRecorder Balloons;
    OwnerRecorder Owner;
    TRectangle Graphic{0, 0, 40, 20, 1};
    TDynAttrAlarmPoint Attribute{AlarmPointKind};
};

TEST_F(AlarmPointEditor, ListsThePointsByNameWithTheirIds)
{
    TDynAttrAlarmPointDialog dialog(&Owner, Attribute, &Graphic);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute  - Alarm Point");
    EXPECT_EQ(dialog.GetHelpContextId(IDL_ALARMPOINT_POINTS), 20003);
    const HWND list = Item(dialog, IDL_ALARMPOINT_POINTS);
    EXPECT_EQ(ListEntries(list),
              (std::vector<std::string>{"Door Closed", "Link Status", "Pump Fault", "Tank Level"}));
    std::vector<LPARAM> ids;
    for (int entry = 0; entry < 4; ++entry)
        ids.push_back(SendMessageA(list, LB_GETITEMDATA, WPARAM(entry), 0));
    EXPECT_EQ(ids, (std::vector<LPARAM>{DoorClosed, LinkStatus, PumpFault, TankLevel}));
}

// Each case: the attribute's point id and the database as it stands, the
// point the user chooses (none for null); what opens and what OK does.
TEST_F(AlarmPointEditor, OpensOnItsPointAndOkTakesTheChosenOne)
{
    const struct {
        const char* What;
        int StoredId;
        bool EmptyDatabase;
        const char* Chosen;
        std::string OpenSelection;
        TGroups OpenGroups;
        TGroups ChosenGroups;
        bool Accepted;
        int IdAfter;
        COLORREF FillAfter;
    } cases[] = {
        {"new attribute", -1, false, nullptr, "", TGroups::Both, TGroups::Both, false, -1,
         Untouched},
        {"no alarm points", -1, true, nullptr, "", TGroups::Both, TGroups::Both, false, -1,
         Untouched},
        {"point deleted since", 44, false, nullptr, "", TGroups::Both, TGroups::Both, false, 44,
         Untouched},
        {"id of no point ever", -2147483647 - 1, false, nullptr, "", TGroups::Both, TGroups::Both,
         false, -2147483647 - 1, Untouched},
        {"value point kept", TankLevel, false, nullptr, "Tank Level", TGroups::Value,
         TGroups::Value, true, TankLevel, ValueNormal},
        {"discrete point alarming when On", -1, false, "Pump Fault", "", TGroups::Both,
         TGroups::Discrete, true, PumpFault, DiscreteOff},
        {"discrete point alarming when Off", TankLevel, false, "Door Closed", "Tank Level",
         TGroups::Value, TGroups::Discrete, true, DoorClosed, DiscreteOn},
        {"controller point coloured as a value point", PumpFault, false, "Link Status",
         "Pump Fault", TGroups::Discrete, TGroups::Value, true, LinkStatus, ValueNormal},
        {"deleted point replaced", 44, false, "Tank Level", "", TGroups::Both, TGroups::Value, true,
         TankLevel, ValueNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TAlarmPointDataBase empty;
        std::optional<
            ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>>
            none;
        if (c.EmptyDatabase)
            none.emplace(empty);
        Balloons.Clear();
        TDynAttrAlarmPoint attribute(AlarmPointKind);
        attribute.alarmPointId = c.StoredId;
        const TMMIColor hihi(1, 2, 3);
        attribute.valueColors[0]->Assign(&hihi);
        const TMMIColor untouched(GetRValue(Untouched), GetGValue(Untouched), GetBValue(Untouched));
        Graphic.SetBrushColor(&untouched);

        TDynAttrAlarmPointDialog dialog(&Owner, attribute, &Graphic);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Selected(dialog), c.OpenSelection);
        EXPECT_EQ(ShownGroups(dialog), c.OpenGroups);
        if (c.Chosen != nullptr)
            Choose(dialog.GetHandle(), IDL_ALARMPOINT_POINTS, c.Chosen);
        EXPECT_EQ(ShownGroups(dialog), c.ChosenGroups);
        Press(dialog, IDOK);

        EXPECT_EQ(dialog.IsWindow(), !c.Accepted);
        if (c.Accepted) {
            EXPECT_TRUE(Balloons.Calls().empty());
        } else {
            Balloons.ExpectOnlyError(Item(dialog, IDL_ALARMPOINT_POINTS),
                                     "Alarm Point Dynamic Attribute",
                                     "An Alarm Point must be selected");
        }
        EXPECT_EQ(attribute.alarmPointId, c.IdAfter);
        EXPECT_EQ(Fill(), c.FillAfter);
        EXPECT_EQ(attribute.valueColors[0]->GetValue(), RGB(1, 2, 3));
        EXPECT_EQ(Graphic.GetBrush()->GetStyle(), TMMIBrush(nullptr).GetStyle());
        // The point's linked graphics are not the editor's to change.
        if (const TAlarmPoint* point = Points.FindById(c.IdAfter)) {
            EXPECT_EQ(point->DependentGraphics(), nullptr);
        }
        if (dialog.IsWindow())
            dialog.Destroy(IDCANCEL);
    }
}

// Each colour button edits its colour of the attribute in place; a colour
// that changed, and a point chosen, reach the open list. Filling the dialog
// tells it nothing.
TEST_F(AlarmPointEditor, ColourButtonsEditTheAttributeAndTellTheOpenList)
{
    OwnerRecorder list{3};
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    const std::pair<int, TMMIColor*> buttons[] = {
        {IDB_ALARMPOINT_HIHI, Attribute.valueColors[0].get()},
        {IDB_ALARMPOINT_NORMAL, Attribute.valueColors[2].get()},
        {IDB_ALARMPOINT_VALUE_SILENCED, Attribute.valueColors[6].get()},
        {IDB_ALARMPOINT_ON, Attribute.discreteColors[0].get()},
        {IDB_ALARMPOINT_OFF, Attribute.discreteColors[1].get()},
        {IDB_ALARMPOINT_DISCRETE_SILENCED, Attribute.discreteColors[3].get()},
    };
    COLORREF answer = 0;
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        data.Choice.rgbResult = answer;
        return IDOK;
    });
    Attribute.alarmPointId = TankLevel;
    TDynAttrAlarmPointDialog dialog(&Owner, Attribute, &Graphic);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(list.Modified, 0);
    for (const auto& [id, color] : buttons) {
        SCOPED_TRACE(id);
        answer = color->GetValue();
        const int before = list.Modified;
        Press(dialog, id);
        EXPECT_EQ(list.Modified, before) << "the same colour again";
        answer = RGB(5, 6, id);
        Press(dialog, id);
        EXPECT_EQ(color->GetValue(), RGB(5, 6, id));
        EXPECT_EQ(list.Modified, before + 1);
    }
    EXPECT_EQ(Attribute.valueColors[1]->GetValue(), RGB(255, 255, 0));
    const int before = list.Modified;
    Choose(dialog.GetHandle(), IDL_ALARMPOINT_POINTS, "Pump Fault");
    EXPECT_EQ(list.Modified, before + 1);
    EXPECT_EQ(list.Refreshed.back(), 3);
}

// Opened modally, as the older attribute list opens it, the editor is a
// dialog of its own that OK ends.
TEST_F(AlarmPointEditor, RunsModally)
{
    testing_support::WhenShown user("Dynamic Attribute  - Alarm Point", [](HWND dialog) {
        Choose(dialog, IDL_ALARMPOINT_POINTS, "Door Closed");
        Press(dialog, IDOK);
    });
    TDynAttrAlarmPointDialog dialog(nullptr, Attribute, &Graphic);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(Attribute.alarmPointId, DoorClosed);
    EXPECT_EQ(Fill(), DiscreteOn);
}

// Closing clears the entries' point ids first: the list has no entry to
// tell the dialog of as it goes.
TEST_F(AlarmPointEditor, ClosingLeavesTheListNoEntryToTell)
{
    TDynAttrAlarmPointDialog dialog(&Owner, Attribute, &Graphic);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(ListEntries(Item(dialog, IDL_ALARMPOINT_POINTS)).size(), 4u);
    const testing_support::DeletedEntryCounter deleted(dialog.GetHandle());
    dialog.Destroy();
    EXPECT_EQ(deleted.Entries(), 0);
}

} // namespace
