// The graphic dynamic attributes dialog driven over a rectangle (and a few
// other graphics) of a real draw window: the rows and states it opens with,
// blocked kinds, the check-box cycle by mouse and Space, pages shown,
// edited, refused and applied, Send Value instances (expanding, the place
// for a new one, moving and clearing rows, marks on late rows), tips, the
// options and geometry OK writes back, the hint, security's button and the
// switch to the older dialog.

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/ButtonGraphic.h"
#include "dialogs/dynattr/DynAttrColorDialog.h"
#include "dialogs/tags/AttributeListOwner.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrReadClear.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrApplicationDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrIContStatDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPositionDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrReadClearDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrRotateDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSendDiscreteDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSendStringDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSizeDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrTextInDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrVisibleBlinkDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/owl/OwlRes.h"
#include "shapes/Chosen.h"
#include "shapes/GIF.h"
#include "shapes/Line.h"
#include "shapes/Picture.h"
#include "shapes/Pie.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"

#include "project/RecordingFrame.h"
#include "shapes/GifFixtures.h"
#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/NestedGroup.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"

#include "dialogs/dynattr/AttributeDialogFixture.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using testing_support::IsShown;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::Pump;
using testing_support::ScopedSingleton;
using testing_support::TextOf;
using testing_support::WhenShown;
using testing_support::WindowPropertiesFor;

namespace {

using Dialog = GraphicDynamicAttributesDlg;

constexpr COLORREF EngineBlue = RGB(0, 0, 160);
constexpr COLORREF OperatorRed = RGB(160, 0, 0);
constexpr COLORREF PendingGreen = RGB(0, 192, 0);
constexpr const char* PendingQuestion =
    "Some attributes (shown in green) have not been fully configured, or their checkmark has "
    "not been checked.\n\nThese will not be saved.\n\nDo you want to continue?";

// A rectangle's rows: every engine-driven kind but Text Color, the Percent
// Fills and Text In; every operator-driven kind but Alarm Ack.
const std::vector<int> RectangleEngineKinds = {0, 1, 3, 4, 5, 6, 7, 8, 12, 13};
const std::vector<int> RectangleOperatorKinds = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};

enum class TStep { Click, Space };

// The shared draw window and values, engine Mixer with items Speed and
// V01..V30.
class GraphicAttributesDialog : public AttributeDialogFixture {
  protected:
    GraphicAttributesDialog() : AttributeDialogFixture(30) {}

    void Open(TGraphic* graphic)
    {
        Shown = std::make_unique<Dialog>(nullptr, &Project, graphic, &Beep, &FocusFrame, &HotKey,
                                         &Modifiers, &Working, Window.get(), Window->GetPort());
        ASSERT_TRUE(Shown->Create());
        Engine = Shown->GetDlgItem(IDL_GDA_ENGINE);
        Operator = Shown->GetDlgItem(IDL_GDA_OPERATOR);
    }

    // Send Value instances bound to V01..Vn, in order.
    void AddSendValues(int count)
    {
        for (int n = 1; n <= count; ++n)
            Working.AddOperatorAttr(SendValue(ItemName(n)));
    }

    HWND ListOf(int id) const { return id == IDL_GDA_ENGINE ? Engine : Operator; }

    int RowOf(int id, int kind, int instance = 0) const
    {
        return RowOfData(ListOf(id), kind, instance);
    }

    int Image(int id, int row) const { return StateImageOf(ListOf(id), row); }

    int SmallImage(int row) const
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_INDENT;
        item.iItem = row;
        ListView_GetItem(Operator, &item);
        return item.iImage;
    }

    int Indent(int row) const
    {
        LVITEMA item = {};
        item.mask = LVIF_INDENT;
        item.iItem = row;
        ListView_GetItem(Operator, &item);
        return item.iIndent;
    }

    std::string RowText(int id, int row) const { return TextOfRow(ListOf(id), row); }

    std::vector<std::string> OperatorTexts() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < ListView_GetItemCount(Operator); ++row)
            texts.push_back(RowText(IDL_GDA_OPERATOR, row));
        return texts;
    }

    // A press on a row's name: the row is selected, then the click is told.
    void ClickName(int id, int row, UINT area = LVIR_LABEL)
    {
        const HWND list = ListOf(id);
        ListView_EnsureVisible(list, row, FALSE);
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        RECT rect = {};
        ListView_GetItemRect(list, row, &rect, area);
        NMITEMACTIVATE click = {};
        click.hdr = {list, UINT_PTR(id), UINT(NM_CLICK)};
        click.iItem = row;
        click.ptAction = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        SendMessageA(Shown->GetHandle(), WM_NOTIFY, WPARAM(id), LPARAM(&click));
    }

    void ClickIcon(int row) { ClickName(IDL_GDA_OPERATOR, row, LVIR_ICON); }

    // A double click on a row's name, as the mouse sends it to the list.
    void DoubleClickName(int id, int row)
    {
        const HWND list = ListOf(id);
        ListView_EnsureVisible(list, row, FALSE);
        RECT rect = {};
        ListView_GetItemRect(list, row, &rect, LVIR_LABEL);
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            SendMessageA(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    }

    // A click on the row's check box, as the mouse sends it.
    void ClickBox(int id, int row)
    {
        EXPECT_TRUE(testing_support::ClickListCheckBox(ListOf(id), row))
            << "no check box on row " << row;
    }

    // Space on the row, focused.
    void PressSpace(int id, int row) { testing_support::PressListSpace(ListOf(id), row); }

    void Step(TStep step, int id, int row)
    {
        if (step == TStep::Click)
            ClickBox(id, row);
        else
            PressSpace(id, row);
    }

    // The colour the row is drawn in.
    COLORREF RowColor(int id, int row) const
    {
        return ColorOfRow(Shown->GetHandle(), ListOf(id), id, row);
    }

    // The pixels of the colour where the list, as it paints itself, shows
    // the row's name.
    int PixelsOfRowName(int id, int row, COLORREF color) const
    {
        const HWND list = ListOf(id);
        RECT client = {};
        GetClientRect(list, &client);
        const testing_support::MemoryCanvas canvas(client.right, client.bottom);
        SendMessageA(list, WM_PRINTCLIENT, WPARAM(canvas.Context()), PRF_CLIENT);
        RECT name = {};
        ListView_GetItemRect(list, row, &name, LVIR_LABEL);
        return canvas.Count(name, color);
    }

    std::string Tip(int id, int row) const
    {
        return TipOfRow(Shown->GetHandle(), ListOf(id), id, row);
    }

    // A rectangle with a Fill Color attribute, its row clicked and its page
    // edited: the row, selected, waits for its tick. The page, null when
    // none showed.
    HWND EditFillColorPage()
    {
        Working.SetEngineAttr(Color(FillColorKind));
        Open(Rectangle());
        ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, FillColorKind));
        const HWND page = ShownPage();
        if (page != nullptr) {
            SetWindowTextA(GetDlgItem(page, IDE_COLOR_CUTOFF_3), "7");
            Pump();
        }
        return page;
    }

    // The page on screen: the dialog's visible child dialog.
    HWND ShownPage() const
    {
        for (HWND child = GetWindow(Shown->GetHandle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char className[16] = {};
            GetClassNameA(child, className, sizeof className);
            if (std::string(className) == "#32770" && IsShown(child))
                return child;
        }
        return nullptr;
    }

    std::string Status() const { return TextOf(Shown->GetDlgItem(IDT_GDA_STATUS)); }

    // The page's tag bound to a Mixer item through its inline picker.
    static void PickTag(HWND page, const std::string& item)
    {
        SendMessageA(GetDlgItem(page, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        const HWND items = GetDlgItem(page, IDC_PICKER_ITEM);
        SendMessageA(items, CB_SELECTSTRING, WPARAM(-1), LPARAM(item.c_str()));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_PICKER_ITEM, CBN_SELENDOK), LPARAM(items));
    }

    std::unique_ptr<Dialog> Shown;
    HWND Engine = nullptr;
    HWND Operator = nullptr;
};

TEST_F(GraphicAttributesDialog, OpensWithTheGraphicsKindsTheirStatesAndItsValues)
{
    Working.SetEngineAttr(Color(FillColorKind));
    TDynAttrColor* line = Color(LineColorKind);
    line->Disable();
    Working.SetEngineAttr(line);
    Working.AddOperatorAttr(SendValue("Speed"));
    HotKey = 'Q';
    Open(Rectangle());

    EXPECT_EQ(TextOf(Shown->GetHandle()), "Graphic Dynamic Attributes");
    EXPECT_EQ(Shown->GetHelpContextId(IDL_GDA_ENGINE), 171207);
    EXPECT_EQ(OpenAttributeList(), Shown.get());
    EXPECT_EQ(TextOf(Shown->GetDlgItem(IDT_GDA_TYPE_LABEL)), "Rectangle");
    for (const auto& [id, text] : {std::pair{IDE_GDA_X, "10"}, {IDE_GDA_Y, "20"},
                                   {IDE_GDA_WIDTH, "100"}, {IDE_GDA_HEIGHT, "50"}})
        EXPECT_EQ(TextOf(Shown->GetDlgItem(id)), text) << id;
    for (const int id : {IDT_GDA_STATUS, IDB_GDA_MODIFY, IDG_GDA_PAGE_FRAME})
        EXPECT_FALSE(IsShown(Shown->GetDlgItem(id))) << id;
    EXPECT_EQ(SendMessageA(Shown->GetDlgItem(IDC_GDA_HOT_KEY), CB_GETCOUNT, 0, 0), 93);
    EXPECT_EQ(testing_support::ComboSelection(Shown->GetDlgItem(IDC_GDA_HOT_KEY)), "Q");

    ASSERT_EQ(ListView_GetItemCount(Engine), int(RectangleEngineKinds.size()));
    ASSERT_EQ(ListView_GetItemCount(Operator), int(RectangleOperatorKinds.size()));
    EXPECT_EQ(RowText(IDL_GDA_ENGINE, 0), "Line Color");
    EXPECT_EQ(RowText(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, ContStatKind)),
              "Control Engine Status");
    EXPECT_EQ(RowText(IDL_GDA_OPERATOR, RowOf(IDL_GDA_OPERATOR, SendValueKind)), "Send Value");
    for (std::size_t row = 0; row < RectangleEngineKinds.size(); ++row) {
        const int kind = RectangleEngineKinds[row];
        EXPECT_EQ(RowOf(IDL_GDA_ENGINE, kind), int(row));
        EXPECT_EQ(Image(IDL_GDA_ENGINE, int(row)), kind == FillColorKind ? 2 : 1) << kind;
        EXPECT_EQ(RowColor(IDL_GDA_ENGINE, int(row)), EngineBlue);
    }
    for (std::size_t row = 0; row < RectangleOperatorKinds.size(); ++row) {
        const int kind = RectangleOperatorKinds[row];
        EXPECT_EQ(RowOf(IDL_GDA_OPERATOR, kind), int(row));
        EXPECT_EQ(Image(IDL_GDA_OPERATOR, int(row)), kind == SendValueKind ? 2 : 1) << kind;
        EXPECT_EQ(SmallImage(int(row)), kind >= SendValueKind && kind <= SendStringKind ? 1 : 0);
        EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, int(row)), OperatorRed);
    }
    // The first configured rows are selected.
    EXPECT_EQ(ListView_GetNextItem(Engine, -1, LVNI_SELECTED), RowOf(IDL_GDA_ENGINE, FillColorKind));
    EXPECT_EQ(ListView_GetNextItem(Operator, -1, LVNI_SELECTED),
              RowOf(IDL_GDA_OPERATOR, SendValueKind));
    EXPECT_TRUE(IsWindowEnabled(Shown->GetDlgItem(IDB_GDA_SECURITY)));

    Shown.reset();
    EXPECT_EQ(OpenAttributeList(), nullptr);
}

// Kinds the enabled attributes exclude show blocked, on either list; a tick
// on a blocked row puts the blocked image back, and clearing the excluding
// attribute frees the kinds.
TEST_F(GraphicAttributesDialog, KindsExcludedByEnabledAttributesAreBlocked)
{
    const struct {
        const char* What;
        std::function<void(TDynObjInterface&)> Configure;
        int ExcludingKind; // engine-driven
        std::vector<int> BlockedEngine;
        std::vector<int> BlockedOperator;
    } cases[] = {
        {"alarm point",
         [](TDynObjInterface& a) { a.SetEngineAttr(new TDynAttrAlarmPoint(AlarmPointKind)); },
         AlarmPointKind,
         {0, 1, 3},
         {}},
        {"horizontal position",
         [](TDynObjInterface& a) { a.SetEngineAttr(new TDynAttrPosition(HorizontalPositionKind)); },
         HorizontalPositionKind,
         {4},
         {0}},
        {"control engine status",
         [](TDynObjInterface& a) {
             auto* status = new TDynAttrInputContStat(ContStatKind);
             status->engineIds = {testing_support::MixerId};
             a.SetEngineAttr(status);
         },
         ContStatKind,
         {0, 1, 3, 4, 5, 6, 7, 8, 12},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Shown.reset();
        const TDynObjInterface none;
        Working.CopyFrom(&none);
        c.Configure(Working);
        Open(Rectangle());
        const auto blocked = [](const std::vector<int>& kinds, int kind) {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        };
        for (const int kind : RectangleEngineKinds)
            EXPECT_EQ(Image(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, kind)),
                      blocked(c.BlockedEngine, kind) ? 3 : kind == c.ExcludingKind ? 2 : 1)
                << kind;
        for (const int kind : RectangleOperatorKinds)
            EXPECT_EQ(Image(IDL_GDA_OPERATOR, RowOf(IDL_GDA_OPERATOR, kind)),
                      blocked(c.BlockedOperator, kind) ? 3 : 1)
                << kind;

        const int blockedRow = RowOf(IDL_GDA_ENGINE, c.BlockedEngine.front());
        for (int step = 0; step < 3; ++step) {
            PressSpace(IDL_GDA_ENGINE, blockedRow);
            EXPECT_EQ(Image(IDL_GDA_ENGINE, blockedRow), 3) << step;
        }
        ClickName(IDL_GDA_ENGINE, blockedRow);
        EXPECT_EQ(Status(), "Attribute is Blocked!");
        EXPECT_EQ(ShownPage(), nullptr);

        PressSpace(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, c.ExcludingKind));
        EXPECT_EQ(Working.GetEngineAttr(c.ExcludingKind), nullptr);
        for (const int kind : c.BlockedEngine)
            EXPECT_EQ(Image(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, kind)), 1) << kind;
        for (const int kind : c.BlockedOperator)
            EXPECT_EQ(Image(IDL_GDA_OPERATOR, RowOf(IDL_GDA_OPERATOR, kind)), 1) << kind;
    }
}

// Control Engine Status goes when none of its engines exists any more,
// Display Control Engine Status when its engine does not.
TEST_F(GraphicAttributesDialog, StatusAttributesOfEnginesThatAreGoneAreDropped)
{
    const struct {
        std::vector<int> StatusEngines;
        int DisplayEngine;
        bool StatusStays;
        bool DisplayStays;
    } cases[] = {
        {{}, testing_support::MixerId, false, true},
        {{99}, 99, false, false},
        {{99, testing_support::MixerId}, 98, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.StatusEngines.size());
        Shown.reset();
        Working.DeleteEngineAttr(ContStatKind);
        Working.DeleteOperatorAttr(DisplayContStatKind, 0);
        auto* status = new TDynAttrInputContStat(ContStatKind);
        status->engineIds = c.StatusEngines;
        Working.SetEngineAttr(status);
        auto* display = new TDynAttrContStat(DisplayContStatKind);
        display->engineId = c.DisplayEngine;
        Working.SetOperatorAttr(display);
        Open(Rectangle());
        EXPECT_EQ(Working.GetEngineAttr(ContStatKind) != nullptr, c.StatusStays);
        EXPECT_EQ(Working.GetOperatorAttr(DisplayContStatKind, 0) != nullptr, c.DisplayStays);
    }
}

// The main frame whose active draw window is the test's.
class ActiveWindowFrame : public testing_support::RecordingFrame {
  public:
    explicit ActiveWindowFrame(TConDrawWindow* window) : Window(window) {}
    TConDrawWindow* GetActiveDrawWindow() const override { return Window; }

  private:
    TConDrawWindow* Window;
};

// The Alarm Point and Control Engine Status pages edit the point or the
// engines; a tick applies them: Alarm Point takes the place of the colours
// and Visibility/Blink, Control Engine Status that of every other
// engine-driven attribute. Alarm Point repaints the active draw window,
// which shows the graphic's new fill.
TEST_F(GraphicAttributesDialog, AlarmPointAndEngineStatusPagesReplaceTheKindsTheyExclude)
{
    const ActiveWindowFrame frame(Window.get());
    ShowWindow(Frame.GetHandle(), SW_SHOWNOACTIVATE);
    ShowWindow(Window->GetHandle(), SW_SHOWNOACTIVATE);
    TAlarmPointDataBase points;
    const ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>
        published(points);
    testing_support::AddWithItsId(points, new TAlarmPoint(3))->SetWideName(L"Tank Level");
    const struct {
        int Kind;
        const char* Status;
        std::function<void(HWND page)> Edit;
        std::vector<int> KindsAfter;
    } cases[] = {
        {AlarmPointKind,
         "Control Engine Driven: Alarm Point",
         [](HWND page) { testing_support::Choose(page, IDL_ALARMPOINT_POINTS, "Tank Level"); },
         {7, AlarmPointKind}},
        {ContStatKind,
         "Control Engine Driven: Control Engine Status",
         [](HWND page) { testing_support::Click(GetDlgItem(page, IDX_CONTSTAT_SELECT_ALL)); },
         {ContStatKind}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        Shown.reset();
        const TDynObjInterface none;
        Working.CopyFrom(&none);
        for (const int kind : {LineColorKind, FillColorKind})
            Working.SetEngineAttr(Color(kind));
        Working.SetEngineAttr(new TDynAttrVisibleBlink);
        Working.SetEngineAttr(new TDynAttrPosition(HorizontalPositionKind));
        Open(Rectangle());
        const int row = RowOf(IDL_GDA_ENGINE, c.Kind);
        ClickName(IDL_GDA_ENGINE, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Status(), c.Status);
        c.Edit(page);
        UpdateWindow(Window->GetHandle());
        ClickBox(IDL_GDA_ENGINE, row);
        EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2);
        EXPECT_EQ(GetUpdateRect(Window->GetHandle(), nullptr, FALSE) != FALSE,
                  c.Kind == AlarmPointKind);
        std::vector<int> kinds;
        for (int kind = 0; kind <= ContStatKind; ++kind)
            if (Working.GetEngineAttr(kind) != nullptr)
                kinds.push_back(kind);
        EXPECT_EQ(kinds, c.KindsAfter);
    }
    EXPECT_EQ(dynamic_cast<TDynAttrInputContStat*>(Working.GetEngineAttr(ContStatKind))->engineIds,
              (std::vector<int>{testing_support::MixerId}));
}

// A tick on an Alarm Point or Control Engine Status page that refuses its
// attribute beeps the row back to an empty box and gives the fills back: a
// group its own colour, and each member at any depth the brush it had
// before the status preview.
TEST_F(GraphicAttributesDialog, ARefusedStatusPageGivesAGroupsMembersTheirBrushesBack)
{
    const TMMIColor red(255, 0, 0);
    const TMMIColor blue(0, 0, 255);
    const TMMIColor yellow(255, 255, 0);
    for (const int kind : {AlarmPointKind, ContStatKind}) {
        SCOPED_TRACE(kind);
        Shown.reset();
        testing_support::NestedGroup nested;
        nested.Deep->SetBrushColor(&red);
        nested.Deep->SetBrushStyle(3);
        nested.Top->SetBrushColor(&blue);
        nested.Group->TShape::SetBrushColor(&yellow);
        // A status shown already blocks Alarm Point.
        auto* status = new TDynAttrInputContStat(ContStatKind);
        status->engineIds = {testing_support::MixerId};
        nested.Group->GetOrCreateInterface().SetEngineAttr(status);
        if (kind == AlarmPointKind)
            nested.Group->GetInterface()->DeleteEngineAttr(ContStatKind);
        Working.CopyFrom(nested.Group->GetInterface());
        TPicture* group = Place(nested.Group.release());
        Open(group);
        const int row = RowOf(IDL_GDA_ENGINE, kind);
        ClickName(IDL_GDA_ENGINE, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        if (kind == ContStatKind) {
            EXPECT_EQ(ColorValue(nested.Top->GetBrush()->GetColor()), RGB(0, 255, 0))
                << "the Attached preview";
            // Select All set and cleared: no engine; the edit empties the box.
            for (int click = 0; click < 2; ++click)
                testing_support::Click(GetDlgItem(page, IDX_CONTSTAT_SELECT_ALL));
            Pump();
            EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
        }
        Balloons.Clear();
        ClickBox(IDL_GDA_ENGINE, row);
        EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(ColorValue(group->GetBrush()->GetColor()), yellow.GetValue());
        EXPECT_EQ(ColorValue(nested.Deep->GetBrush()->GetColor()), red.GetValue());
        EXPECT_EQ(nested.Deep->GetBrush()->GetStyle(), 3);
        EXPECT_EQ(ColorValue(nested.Top->GetBrush()->GetColor()), blue.GetValue());
    }
}

// A button lists Text In only when its caption has a place for the value,
// and a double click on the row shows the Text In page; the button has no
// hint of its own and no focus frame.
TEST_F(GraphicAttributesDialog, AButtonListsTextInOnlyWithAPlaceholder)
{
    FocusFrame = 1;
    for (const auto& [caption, listed] : {std::pair{L"Level ###", true}, {L"Start", false}}) {
        SCOPED_TRACE(listed);
        Shown.reset();
        auto* button = Place(new TButtonGraphic(nullptr, 10, 10, 90, 40, 1));
        button->SetText(caption);
        Open(button);
        const int row = RowOf(IDL_GDA_ENGINE, TextInKind);
        EXPECT_EQ(row >= 0, listed);
        if (listed) {
            DoubleClickName(IDL_GDA_ENGINE, row);
            const HWND page = ShownPage();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(TextOf(page), "Dynamic Attribute - Text In from Control Engine");
            EXPECT_EQ(Status(), "Control Engine Driven: Text In from Control Engine");
        }
        EXPECT_FALSE(IsWindowEnabled(Shown->GetDlgItem(IDB_GDA_HINT)));
        EXPECT_FALSE(IsWindowEnabled(Shown->GetDlgItem(IDX_GDA_FOCUS_FRAME)));
        EXPECT_EQ(IsDlgButtonChecked(Shown->GetHandle(), IDX_GDA_FOCUS_FRAME), BST_UNCHECKED);
        Press(*Shown, IDOK);
        EXPECT_EQ(FocusFrame, 0);
    }
}

// Text In on a label: its page is the Text In editor, kept with its edits
// while another page shows. A tick applies it when its checks pass, and
// refuses it, leaving the box empty, when they do not.
TEST_F(GraphicAttributesDialog, TheTextInPageOfALabelIsCheckedAndApplied)
{
    Mixer.AddItem("Ratio", 12, itFloat);
    Open(Place(new TMMILabel(10, 10, L"Level ###", 1)));
    const int row = RowOf(IDL_GDA_ENGINE, TextInKind);
    ASSERT_GE(row, 0);
    ClickName(IDL_GDA_ENGINE, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page), "Dynamic Attribute - Text In from Control Engine");
    EXPECT_EQ(Status(), "Control Engine Driven: Text In from Control Engine");
    EXPECT_NE(RowColor(IDL_GDA_ENGINE, row), PendingGreen) << "showing the page is no edit";

    testing_support::Click(GetDlgItem(page, IDR_TEXT_IN_CENTER));
    Pump();
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(RowColor(IDL_GDA_ENGINE, row), PendingGreen);
    ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, TextColorKind));
    EXPECT_FALSE(IsShown(page));
    ClickName(IDL_GDA_ENGINE, row);
    EXPECT_EQ(ShownPage(), page);
    EXPECT_EQ(IsDlgButtonChecked(page, IDR_TEXT_IN_CENTER), BST_CHECKED);

    PickTag(page, "Ratio");
    testing_support::Click(GetDlgItem(page, IDR_TEXT_IN_HEXADECIMAL));
    {
        // The engine's address is looked up for the new tag; it has none.
        const MessageBoxRecorder addressNotice;
        ClickBox(IDL_GDA_ENGINE, row);
    }
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(Working.GetEngineAttr(TextInKind), nullptr);
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Balloons.Calls()[0].Control, GetDlgItem(page, IDR_TEXT_IN_HEXADECIMAL));
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Numerical Format");

    testing_support::Click(GetDlgItem(page, IDR_TEXT_IN_EXPONENTIAL));
    ClickBox(IDL_GDA_ENGINE, row);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2);
    const auto* applied = dynamic_cast<const TDynAttrTextIn*>(Working.GetEngineAttr(TextInKind));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->IsEnabled(), 1);
    EXPECT_EQ(applied->justification, TDynAttrTextIn::jCenter);
    EXPECT_EQ(applied->GetNumberFormat(), TDynAttrTextIn::nfExponent);
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(applied->GetTag());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->objectId, 12);
}

// A row's box takes the mouse only once the row's page is shown; the
// keyboard always. Clearing a configured row's tick removes its attribute,
// the next tick applies the page: the attribute comes back as it was.
TEST_F(GraphicAttributesDialog, TheBoxCycleRemovesAndAppliesTheAttribute)
{
    for (const TStep step : {TStep::Click, TStep::Space}) {
        SCOPED_TRACE(step == TStep::Click ? "click" : "space");
        Shown.reset();
        Working.DeleteEngineAttr(FillColorKind);
        Working.SetEngineAttr(Color(FillColorKind));
        const std::unique_ptr<TDynamicAttr> original(Working.GetEngineAttr(FillColorKind)->Clone());
        Open(Rectangle());
        const int row = RowOf(IDL_GDA_ENGINE, FillColorKind);
        if (step == TStep::Click) {
            ClickBox(IDL_GDA_ENGINE, row);
            EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2) << "a row whose page is not shown";
            EXPECT_TRUE(IsShown(Shown->GetDlgItem(IDT_GDA_STATUS)));
        }
        ClickName(IDL_GDA_ENGINE, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Status(), "Control Engine Driven: Fill Color");
        EXPECT_EQ(TextOf(page), "Dynamic Attribute - Fill Color");
        EXPECT_EQ(GetWindowLongA(page, GWL_STYLE) & (WS_CHILD | WS_CAPTION), LONG(WS_CHILD));
        for (const int id : {IDOK, IDCANCEL, 9})
            EXPECT_FALSE(IsShown(GetDlgItem(page, id))) << id;
        // Beside the engine-driven list, below its label, as high as the
        // hidden frame.
        const auto placeOf = [this](HWND window) {
            RECT rect = {};
            GetWindowRect(window, &rect);
            MapWindowPoints(nullptr, Shown->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
            return rect;
        };
        const RECT placed = placeOf(page);
        EXPECT_EQ(placed.left, placeOf(Engine).right + 8);
        EXPECT_EQ(placed.top, placeOf(Shown->GetDlgItem(IDT_GDA_ENGINE_LABEL)).top + 12);
        const RECT frame = placeOf(Shown->GetDlgItem(IDG_GDA_PAGE_FRAME));
        EXPECT_EQ(placed.bottom - placed.top, frame.bottom - frame.top);

        Step(step, IDL_GDA_ENGINE, row);
        EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
        EXPECT_EQ(Working.GetEngineAttr(FillColorKind), nullptr);
        Step(step, IDL_GDA_ENGINE, row);
        EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2);
        const TDynamicAttr* applied = Working.GetEngineAttr(FillColorKind);
        ASSERT_NE(applied, nullptr);
        EXPECT_TRUE(applied->IsEqual(*original));
        Step(step, IDL_GDA_ENGINE, row);
        EXPECT_EQ(Working.GetEngineAttr(FillColorKind), nullptr);
    }
}

// A tick on a page that refuses its attribute leaves the box empty and the
// container as it was.
TEST_F(GraphicAttributesDialog, APageThatRefusesLeavesTheBoxEmpty)
{
    Open(Rectangle());
    const int row = RowOf(IDL_GDA_OPERATOR, SendValueKind);
    ClickName(IDL_GDA_OPERATOR, row);
    ASSERT_NE(ShownPage(), nullptr);
    EXPECT_EQ(Status(), "Operator Driven: Send Value");
    ClickBox(IDL_GDA_OPERATOR, row);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 1);
    EXPECT_EQ(Working.CountOperatorAttrs(SendValueKind), 0);
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), "Control Engine Name is required");
}

// Showing an engine page keeps the graphic's fill colour, which the colour
// editors preview on; a page that refuses its attribute on a tick gives the
// kept colour back to the brush.
TEST_F(GraphicAttributesDialog, AnEnginePageThatRefusesGivesTheFillColourBack)
{
    TRectangle* rectangle = Rectangle();
    const TMMIColor red(255, 0, 0);
    rectangle->SetBrushColor(&red);
    Open(rectangle);
    const int row = RowOf(IDL_GDA_ENGINE, FillColorKind);
    ClickName(IDL_GDA_ENGINE, row);
    ASSERT_NE(ShownPage(), nullptr);
    const TMMIColor previewed(0, 0, 255);
    rectangle->SetBrushColor(&previewed);
    ClickBox(IDL_GDA_ENGINE, row);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(Working.GetEngineAttr(FillColorKind), nullptr);
    EXPECT_EQ(ColorValue(rectangle->GetBrush()->GetColor()), RGB(255, 0, 0));
}

// An edit on a page turns its row green with an empty box; OK then asks
// before it drops the edit. A tick applies the page and the row is itself
// again.
TEST_F(GraphicAttributesDialog, AnEditedPageMarksItsRowUntilItsTickAppliesIt)
{
    const HWND page = EditFillColorPage();
    ASSERT_NE(page, nullptr);
    const int row = RowOf(IDL_GDA_ENGINE, FillColorKind);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(RowColor(IDL_GDA_ENGINE, row), PendingGreen);

    {
        const MessageBoxRecorder boxes({IDNO});
        Press(*Shown, IDOK);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), PendingQuestion);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Dynamic Attributes");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONQUESTION),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_TRUE(Shown->IsWindow());
    }
    // The same page, with the edit, comes back when the row is shown again.
    ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, LineColorKind));
    EXPECT_FALSE(IsShown(page));
    ClickName(IDL_GDA_ENGINE, row);
    EXPECT_EQ(ShownPage(), page);
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_COLOR_CUTOFF_3)), "7");

    ClickBox(IDL_GDA_ENGINE, row);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2);
    EXPECT_EQ(RowColor(IDL_GDA_ENGINE, row), EngineBlue);
    auto* applied = dynamic_cast<TDynAttrColor*>(Working.GetEngineAttr(FillColorKind));
    ASSERT_NE(applied, nullptr);
    EXPECT_STREQ(applied->LimitText(2), "7");
    // Later edits stay on the page until the next tick.
    SetWindowTextA(GetDlgItem(page, IDE_COLOR_CUTOFF_3), "8");
    Pump();
    EXPECT_STREQ(dynamic_cast<TDynAttrColor*>(Working.GetEngineAttr(FillColorKind))->LimitText(2),
                 "7");
    ClickBox(IDL_GDA_ENGINE, row);
    EXPECT_STREQ(dynamic_cast<TDynAttrColor*>(Working.GetEngineAttr(FillColorKind))->LimitText(2),
                 "8");

    const MessageBoxRecorder boxes;
    Press(*Shown, IDOK);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(Shown->IsWindow());
    EXPECT_EQ(Shown->GetReturnValue(), IDOK);
}

// The selected row is the one OK's question points at as "shown in
// green": it stays green on the selection's background, whether its list
// has the focus or not.
TEST_F(GraphicAttributesDialog, ASelectedPendingRowStaysGreen)
{
    ASSERT_NE(EditFillColorPage(), nullptr);
    const int row = RowOf(IDL_GDA_ENGINE, FillColorKind);
    ASSERT_EQ(ListView_GetNextItem(Engine, -1, LVNI_SELECTED), row);
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        SetFocus(focused ? Engine : Shown->GetDlgItem(IDOK));
        const COLORREF selection = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        EXPECT_GT(PixelsOfRowName(IDL_GDA_ENGINE, row, PendingGreen), 0);
        EXPECT_GT(PixelsOfRowName(IDL_GDA_ENGINE, row, selection), 0)
            << "the row still shows as selected";
    }
}

// An attribute of another class stored under a kind (a damaged file) is
// not edited as the kind's own: the page gets a new attribute.
TEST_F(GraphicAttributesDialog, AnAttributeOfAnotherClassUnderAKindIsNotEdited)
{
    auto* foreign = new TDynAttrSendData();
    foreign->SetKind(FillColorKind);
    foreign->SetTag(Mixer.NewTagOf("Speed"));
    Working.SetEngineAttr(foreign);
    Open(Rectangle());
    const int row = RowOf(IDL_GDA_ENGINE, FillColorKind);
    ClickName(IDL_GDA_ENGINE, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(TextOf(GetDlgItem(page, IDE_TAG_LINE)), "Mixer:Speed");
    EXPECT_EQ(Working.GetEngineAttr(FillColorKind), foreign);
}

// OK writes the options back; a key outside the combo's table is kept; a
// graphic without rows has no hot key.
TEST_F(GraphicAttributesDialog, OkWritesBackTheOptions)
{
    const struct {
        const char* What;
        bool Rows;
        int StoredKey;
        const char* Chosen; // null: the combo left alone
        std::vector<int> Ticked;
        int Key;
        int Modifiers;
        int Beep;
        int FocusFrame;
    } cases[] = {
        {"as stored", true, 'A', nullptr, {}, 'A', 0, 0, 0},
        {"another key", true, 'A', "F5", {IDX_GDA_CTRL}, VK_F5, 2, 0, 0},
        {"outside the table", true, 300, nullptr, {IDX_GDA_SHIFT, IDX_GDA_BEEP}, 300, 4, 1, 0},
        {"no key", true, 'A', "<None>", {IDX_GDA_CTRL, IDX_GDA_SHIFT, IDX_GDA_FOCUS_FRAME}, 0, 6,
         0, 1},
        {"no rows", false, 'A', "F5", {IDX_GDA_CTRL, IDX_GDA_SHIFT}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Shown.reset();
        HotKey = c.StoredKey;
        Modifiers = Beep = FocusFrame = 0;
        if (c.Rows)
            Open(Rectangle());
        else
            Open(Place(new TPie(0, 0, 40, 40, 0, 0, 40, 40, 0)));
        EXPECT_EQ(ListView_GetItemCount(Engine) + ListView_GetItemCount(Operator) > 0, c.Rows);
        if (!c.Rows) {
            EXPECT_FALSE(IsWindowEnabled(Operator));
        }
        if (c.Chosen != nullptr)
            testing_support::Choose(Shown->GetHandle(), IDC_GDA_HOT_KEY, c.Chosen, true);
        for (const int box : c.Ticked)
            testing_support::Click(Shown->GetDlgItem(box));
        Press(*Shown, IDOK);
        EXPECT_EQ(HotKey, c.Key);
        EXPECT_EQ(Modifiers, c.Modifiers);
        EXPECT_EQ(Beep, c.Beep);
        EXPECT_EQ(FocusFrame, c.FocusFrame);
    }
}

// Cancel writes nothing back.
TEST_F(GraphicAttributesDialog, CancelLeavesTheValues)
{
    HotKey = 'A';
    Open(Rectangle());
    testing_support::Choose(Shown->GetHandle(), IDC_GDA_HOT_KEY, "F5", true);
    testing_support::Click(Shown->GetDlgItem(IDX_GDA_BEEP));
    Press(*Shown, IDCANCEL);
    EXPECT_EQ(Shown->GetReturnValue(), IDCANCEL);
    EXPECT_EQ(HotKey, 'A');
    EXPECT_EQ(Beep, 0);
}

// OK moves and sizes the graphic to the fields that changed; a field left
// empty or not a number keeps its value. A line drawn backwards has its
// ends swapped when the dialog opens, and keeps its direction.
TEST_F(GraphicAttributesDialog, OkAppliesPositionAndSize)
{
    const struct {
        const char* What;
        bool Line;
        std::vector<std::pair<int, const char*>> Typed;
        std::string Shown; // X, Y, Width, Height
        std::string Corners;
        bool Modified;
    } cases[] = {
        {"unchanged", false, {}, "10 20 100 50", "(10,20)-(110,70)", false},
        {"width", false, {{IDE_GDA_WIDTH, "50"}}, "10 20 100 50", "(10,20)-(60,70)", true},
        {"empty and letters",
         false,
         {{IDE_GDA_X, ""}, {IDE_GDA_Y, "abc"}, {IDE_GDA_HEIGHT, "30"}},
         "10 20 100 50",
         "(10,20)-(110,50)",
         true},
        {"line drawn backwards", true, {}, "20 10 80 70", "(20,10)-(100,80)", false},
        {"line sized", true, {{IDE_GDA_WIDTH, "40"}}, "20 10 80 70", "(20,10)-(60,80)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Shown.reset();
        Window->GetSelection()->ForgetAll();
        Window->ClearModified();
        TGraphic* graphic = c.Line ? static_cast<TGraphic*>(Place(new TLine(100, 80, 20, 10, 0)))
                                   : Rectangle();
        Open(graphic);
        std::string shown;
        for (const int id : {IDE_GDA_X, IDE_GDA_Y, IDE_GDA_WIDTH, IDE_GDA_HEIGHT})
            shown += (shown.empty() ? "" : " ") + TextOf(Shown->GetDlgItem(id));
        EXPECT_EQ(shown, c.Shown);
        for (const auto& [id, text] : c.Typed)
            SetWindowTextA(Shown->GetDlgItem(id), text);
        Press(*Shown, IDOK);
        const TMMIPoint& a = graphic->FirstCorner();
        const TMMIPoint& b = graphic->SecondCorner();
        EXPECT_EQ("(" + std::to_string(a.X) + "," + std::to_string(a.Y) + ")-("
                      + std::to_string(b.X) + "," + std::to_string(b.Y) + ")",
                  c.Corners);
        EXPECT_EQ(Window->IsModified() != 0, c.Modified);
    }
}

// A locked graphic's position and size cannot be typed.
TEST_F(GraphicAttributesDialog, ALockedGraphicShowsItsPositionAndSizeOnly)
{
    TRectangle* rectangle = Rectangle();
    rectangle->SetLocked(1);
    Open(rectangle);
    for (const int id : {IDE_GDA_X, IDE_GDA_Y})
        EXPECT_TRUE(GetWindowLongA(Shown->GetDlgItem(id), GWL_STYLE) & ES_READONLY) << id;
    for (const int id : {IDE_GDA_WIDTH, IDE_GDA_HEIGHT}) {
        EXPECT_TRUE(GetWindowLongA(Shown->GetDlgItem(id), GWL_STYLE) & ES_READONLY) << id;
        EXPECT_FALSE(IsWindowEnabled(Shown->GetDlgItem(id))) << id;
    }
}

// The hint prompt shows a line break as "\r" and gives it back; the graphic
// takes the hint at once, and the project and window are changed even when
// the dialog is cancelled.
TEST_F(GraphicAttributesDialog, TheHintOfTwoLinesIsEditedAtOnce)
{
    TRectangle* rectangle = Rectangle();
    rectangle->SetHintText("first\rsecond");
    Open(rectangle);
    std::string offered;
    {
        const WhenShown prompt("Hint Text", [&](HWND box) {
            offered = TextOf(GetDlgItem(box, IDE_OWL_INPUT_TEXT));
            SetDlgItemTextA(box, IDE_OWL_INPUT_TEXT, "one\\rtwo");
            Press(box, IDOK);
        });
        Press(*Shown, IDB_GDA_HINT);
        EXPECT_TRUE(prompt.Done());
    }
    EXPECT_EQ(offered, "first\\rsecond");
    EXPECT_STREQ(rectangle->GetHintText(), "one\rtwo");
    EXPECT_TRUE(Project.IsModified());
    EXPECT_NE(Window->IsModified(), 0);
    Press(*Shown, IDCANCEL);
    EXPECT_STREQ(rectangle->GetHintText(), "one\rtwo");
}

// Security is for enabled operator-driven attributes, and not while a
// slider is among them.
TEST_F(GraphicAttributesDialog, SecurityIsOfferedForEnabledAttributesWithoutASlider)
{
    const struct {
        const char* What;
        bool SendValue;
        bool SendValueEnabled;
        bool Slider;
        bool Offered;
    } cases[] = {
        {"none", false, false, false, false},
        {"send value", true, true, false, true},
        {"disabled send value", true, false, false, false},
        {"send value and slider", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Shown.reset();
        while (Working.DeleteOperatorAttr(SendValueKind, 0)) {
        }
        Working.DeleteOperatorAttr(HorizontalSliderKind, 0);
        if (c.SendValue) {
            TDynAttrSendData* send = SendValue("Speed");
            if (!c.SendValueEnabled)
                send->Disable();
            Working.AddOperatorAttr(send);
        }
        if (c.Slider)
            Working.AddOperatorAttr(new TDynAttrSlider(HorizontalSliderKind));
        Open(Rectangle());
        EXPECT_EQ(IsWindowEnabled(Shown->GetDlgItem(IDB_GDA_SECURITY)) != FALSE, c.Offered);
    }
}

// Send Value with 0, 1, 2 and 25 instances: the kind's row expands once its
// page has been shown, into a row per further instance named by its tag and
// a place for a new one; the tips name the enabled instances.
TEST_F(GraphicAttributesDialog, SendValueInstancesExpandBelowTheirKind)
{
    for (const int count : {0, 1, 2, 25}) {
        SCOPED_TRACE(count);
        Shown.reset();
        while (Working.DeleteOperatorAttr(SendValueKind, 0)) {
        }
        AddSendValues(count);
        Open(Rectangle());
        const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
        const int rows = ListView_GetItemCount(Operator);
        {
            const MessageBoxRecorder boxes;
            ClickIcon(first);
            EXPECT_EQ(ListView_GetItemCount(Operator), rows);
            if (count > 0) {
                ASSERT_EQ(boxes.Calls().size(), 1u);
                EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                          "Please select the name of the attribute before expanding");
                EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Output Dynamic Attribute");
            } else {
                EXPECT_TRUE(boxes.Calls().empty());
            }
        }
        std::string names;
        for (int n = 1; n <= count; ++n)
            names += (n > 1 ? "\r\n" : "") + std::string("Mixer:") + ItemName(n);
        EXPECT_EQ(Tip(IDL_GDA_OPERATOR, first), names);
        if (count == 0)
            continue;
        ClickName(IDL_GDA_OPERATOR, first);
        ClickIcon(first);
        ASSERT_EQ(ListView_GetItemCount(Operator), rows + count);
        EXPECT_EQ(SmallImage(first), 2);
        for (int n = 1; n <= count; ++n) {
            const int row = first + n;
            EXPECT_EQ(RowOf(IDL_GDA_OPERATOR, SendValueKind, n), row);
            EXPECT_EQ(RowText(IDL_GDA_OPERATOR, row),
                      n < count ? "Mixer:" + ItemName(n + 1) : "<available>");
            EXPECT_EQ(Indent(row), 1);
            EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), n < count ? 2 : 1);
            EXPECT_EQ(Tip(IDL_GDA_OPERATOR, row),
                      n < count ? "Mixer:" + ItemName(n + 1) : std::string());
        }
        EXPECT_EQ(RowText(IDL_GDA_OPERATOR, first + count + 1), "Send Discrete");
        EXPECT_EQ(Tip(IDL_GDA_OPERATOR, first), "");
        ClickIcon(first);
        EXPECT_EQ(ListView_GetItemCount(Operator), rows);
        EXPECT_EQ(SmallImage(first), 1);
    }
}

// The place for a new instance, shown twice, adds one instance when ticked:
// its row takes the tag's name and a new place opens below it.
TEST_F(GraphicAttributesDialog, ThePlaceForANewInstanceAddsOneInstance)
{
    AddSendValues(2);
    Open(Rectangle());
    const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
    ClickName(IDL_GDA_OPERATOR, first);
    ClickIcon(first);
    const int available = first + 2;
    ASSERT_EQ(RowText(IDL_GDA_OPERATOR, available), "<available>");
    ClickName(IDL_GDA_OPERATOR, available);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    ClickName(IDL_GDA_OPERATOR, first + 1);
    ClickName(IDL_GDA_OPERATOR, available);
    EXPECT_EQ(ShownPage(), page);
    PickTag(page, "V09");
    SetWindowTextA(GetDlgItem(page, IDE_SENDDATA_VALUE), "3");
    {
        // The engine's address is looked up for the new tag; it has none.
        const MessageBoxRecorder addressNotice;
        ClickBox(IDL_GDA_OPERATOR, available);
    }

    EXPECT_EQ(SendValueTags(), "Mixer:V01 Mixer:V02 Mixer:V09");
    EXPECT_STREQ(SendValueAt(2)->fixedText.GetText(), "3");
    EXPECT_EQ(RowText(IDL_GDA_OPERATOR, available), "Mixer:V09");
    EXPECT_EQ(RowText(IDL_GDA_OPERATOR, available + 1), "<available>");
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, available), 2);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, available + 1), 1);
}

// A further instance edited on its page replaces the container's instance
// with a copy when ticked; the page's later edits stay on the page. An
// instance's page shows the instance anew each time, dropping edits never
// applied.
TEST_F(GraphicAttributesDialog, AnAppliedInstanceIsACopyOfItsPage)
{
    AddSendValues(3);
    Open(Rectangle());
    const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
    ClickName(IDL_GDA_OPERATOR, first);
    ClickIcon(first);
    const int second = first + 1;
    ClickName(IDL_GDA_OPERATOR, second);
    HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_SENDDATA_VALUE)), "5");
    SetWindowTextA(GetDlgItem(page, IDE_SENDDATA_VALUE), "12");
    Pump();
    EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, second), PendingGreen);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, second), 1);
    ClickBox(IDL_GDA_OPERATOR, second);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, second), 2);
    EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, second), OperatorRed);
    ASSERT_NE(SendValueAt(1), nullptr);
    EXPECT_STREQ(SendValueAt(1)->fixedText.GetText(), "12");
    EXPECT_EQ(SendValueTags(), "Mixer:V01 Mixer:V02 Mixer:V03");

    page = ShownPage();
    ASSERT_NE(page, nullptr);
    SetWindowTextA(GetDlgItem(page, IDE_SENDDATA_VALUE), "13");
    Pump();
    EXPECT_STREQ(SendValueAt(1)->fixedText.GetText(), "12");
    ClickName(IDL_GDA_OPERATOR, second + 1);
    ClickName(IDL_GDA_OPERATOR, second);
    EXPECT_EQ(TextOf(GetDlgItem(ShownPage(), IDE_SENDDATA_VALUE)), "12");
}

// Clearing a further instance's tick deletes that instance; clearing the
// first's deletes the first and makes the next one the first.
TEST_F(GraphicAttributesDialog, ClearingAnInstancesTickDeletesThatInstance)
{
    const struct {
        int Instance;
        std::string Left;
        std::vector<std::string> Rows;
    } cases[] = {
        {0, "Mixer:V02 Mixer:V03", {"Send Value", "Mixer:V03", "<available>", "Send Discrete"}},
        {1, "Mixer:V01 Mixer:V03", {"Send Value", "Mixer:V03", "<available>", "Send Discrete"}},
        {2, "Mixer:V01 Mixer:V02", {"Send Value", "Mixer:V02", "<available>", "Send Discrete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Instance);
        Shown.reset();
        while (Working.DeleteOperatorAttr(SendValueKind, 0)) {
        }
        AddSendValues(3);
        Open(Rectangle());
        const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
        ClickName(IDL_GDA_OPERATOR, first);
        ClickIcon(first);
        const int row = first + c.Instance;
        ClickName(IDL_GDA_OPERATOR, row);
        ClickBox(IDL_GDA_OPERATOR, row);
        EXPECT_EQ(SendValueTags(), c.Left);
        const std::vector<std::string> texts = OperatorTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + first,
                                           texts.begin() + first + std::ptrdiff_t(c.Rows.size())),
                  c.Rows);
        EXPECT_EQ(Image(IDL_GDA_OPERATOR, first), 2);
    }
}

// A further instance's row may be dragged onto another of its kind: only
// the list changes.
TEST_F(GraphicAttributesDialog, AnInstanceRowMovesByDragAndDrop)
{
    AddSendValues(4);
    Open(Rectangle());
    const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
    ClickName(IDL_GDA_OPERATOR, first);
    ClickIcon(first);
    const auto drag = [&](int from, int to) {
        ListView_SetItemState(Operator, from, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        RECT rect = {};
        ListView_GetItemRect(Operator, from, &rect, LVIR_LABEL);
        NMLISTVIEW begin = {};
        begin.hdr = {Operator, UINT_PTR(IDL_GDA_OPERATOR), UINT(LVN_BEGINDRAG)};
        begin.iItem = from;
        begin.ptAction = {rect.left + 4, (rect.top + rect.bottom) / 2};
        SendMessageA(Shown->GetHandle(), WM_NOTIFY, IDL_GDA_OPERATOR, LPARAM(&begin));
        ListView_GetItemRect(Operator, to, &rect, LVIR_LABEL);
        POINT drop = {rect.left + 4, (rect.top + rect.bottom) / 2};
        MapWindowPoints(Operator, Shown->GetHandle(), &drop, 1);
        SendMessageA(Shown->GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
        SendMessageA(Shown->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    };
    drag(first + 1, first + 3);
    std::vector<std::string> texts = OperatorTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + first, texts.begin() + first + 5),
              (std::vector<std::string>{"Send Value", "Mixer:V03", "Mixer:V04", "Mixer:V02",
                                        "<available>"}));
    EXPECT_EQ(RowOf(IDL_GDA_OPERATOR, SendValueKind, 1), first + 3);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, first + 3), 2);
    EXPECT_EQ(GetCapture(), nullptr);
    // Onto the kind's first row, or from the first row, nothing moves.
    drag(first + 2, first);
    drag(first, first + 2);
    EXPECT_EQ(OperatorTexts(), texts);
    EXPECT_EQ(SendValueTags(), "Mixer:V01 Mixer:V02 Mixer:V03 Mixer:V04");
}

// An edit on the page of a late instance marks its row like any other.
TEST_F(GraphicAttributesDialog, RowsPastTheTwentiethAreMarkedToo)
{
    AddSendValues(25);
    Open(Rectangle());
    const int first = RowOf(IDL_GDA_OPERATOR, SendValueKind);
    ClickName(IDL_GDA_OPERATOR, first);
    ClickIcon(first);
    const int row = RowOf(IDL_GDA_OPERATOR, SendValueKind, 22);
    ASSERT_GT(row, 20);
    ClickName(IDL_GDA_OPERATOR, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    SetWindowTextA(GetDlgItem(page, IDE_SENDDATA_VALUE), "9");
    Pump();
    EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, row), PendingGreen);
    const MessageBoxRecorder boxes({IDNO});
    Press(*Shown, IDOK);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(Shown->IsWindow());
}

// The tip of an engine row names the tag of its enabled attribute.
TEST_F(GraphicAttributesDialog, AnEngineRowsTipNamesItsTag)
{
    Working.SetEngineAttr(Color(FillColorKind, "V07"));
    TDynAttrColor* line = Color(LineColorKind);
    line->Disable();
    Working.SetEngineAttr(line);
    Open(Rectangle());
    EXPECT_EQ(Tip(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, FillColorKind)), "Mixer:V07");
    EXPECT_EQ(Tip(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, LineColorKind)), "");
}

// The switch to the older dialog ends the dialog as OK does, once, with its
// own answer; it neither changes the project's option nor opens anything.
TEST_F(GraphicAttributesDialog, TheSwitchToTheOlderDialogEndsAsOk)
{
    Working.SetEngineAttr(Color(FillColorKind));
    Open(Rectangle());
    ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, FillColorKind));
    testing_support::Click(Shown->GetDlgItem(IDX_GDA_BEEP));
    const std::size_t windows = testing_support::ThreadWindows(GetCurrentThreadId()).size();
    SendMessageA(Shown->GetHandle(), WM_COMMAND, CM_GDA_USE_OLDER_DIALOGS, 0);
    EXPECT_FALSE(Shown->IsWindow());
    EXPECT_EQ(Shown->GetReturnValue(), Dialog::UseOlderDialogsResult);
    EXPECT_EQ(Beep, 1);
    EXPECT_LT(testing_support::ThreadWindows(GetCurrentThreadId()).size(), windows);
}

// A page is the editor's template as a child; the same editor still opens
// as a dialog of its own afterwards.
TEST_F(GraphicAttributesDialog, TheEditorStillOpensOnItsOwnAfterBeingAPage)
{
    Working.SetEngineAttr(Color(FillColorKind));
    Open(Rectangle());
    ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, FillColorKind));
    ASSERT_NE(ShownPage(), nullptr);
    Press(*Shown, IDCANCEL);
    Shown.reset();

    testing_support::OwnerRecorder owner;
    TDynAttrColor attribute(FillColorKind);
    TDynAttrColorDialog editor(&owner, attribute, TDynAttrColorDialog::CaptionBase + 1);
    ASSERT_TRUE(editor.Create());
    const LONG style = GetWindowLongA(editor.GetHandle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_CHILD), LONG(WS_POPUP | WS_CAPTION));
    EXPECT_TRUE(IsShown(GetDlgItem(editor.GetHandle(), IDOK)));
}

// A GIF picture's Visibility/Blink page offers the two states the older
// dialog's editor offers there, a rectangle's all five; the flag that tells
// the editor holds only while the page is made, and applying the kind
// clears it.
TEST_F(GraphicAttributesDialog, AGifPicturesVisibilityPageOffersTwoStates)
{
    auto* gif = new TGIF();
    const gif_test::Bytes bytes =
        gif_test::GifBytes(gif_test::Animated({gif_test::Red, gif_test::Green}));
    ASSERT_TRUE(gif->Load(bytes.data(), std::uint32_t(bytes.size())));
    ASSERT_TRUE(gif->IsAnimated());
    const struct {
        TGraphic* Graphic;
        LRESULT States;
    } cases[] = {{Rectangle(), 5}, {Place(gif), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.States);
        Shown.reset();
        Working.DeleteEngineAttr(VisibilityBlinkKind);
        auto* visibility = new TDynAttrVisibleBlink();
        visibility->SetTag(Mixer.NewTagOf("Speed"));
        visibility->valueKind.Set(TTagValueKind::Discrete);
        Working.SetEngineAttr(visibility);
        Open(c.Graphic);
        const int row = RowOf(IDL_GDA_ENGINE, VisibilityBlinkKind);
        ClickName(IDL_GDA_ENGINE, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Status(), "Control Engine Driven: Visibility/Blink");
        EXPECT_EQ(TextOf(page), "Dynamic Attribute - Visibility/Blink");
        for (const int id : {IDC_VISIBILITY_ON, IDC_VISIBILITY_OFF, IDC_VISIBILITY_BAND_5})
            EXPECT_EQ(SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0), c.States) << id;
        EXPECT_FALSE(GifVisibilityMode);

        SendDlgItemMessageA(page, IDC_VISIBILITY_ON, CB_SETCURSEL, 0, 0);
        ClickBox(IDL_GDA_ENGINE, row);
        EXPECT_EQ(Working.GetEngineAttr(VisibilityBlinkKind), nullptr);
        GifVisibilityMode = true;
        ClickBox(IDL_GDA_ENGINE, row);
        EXPECT_FALSE(GifVisibilityMode);
        const auto* applied =
            dynamic_cast<const TDynAttrVisibleBlink*>(Working.GetEngineAttr(VisibilityBlinkKind));
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->onState.Get(), vsInvisible);
    }
}

// The Rotate page: hosted beside the lists; a tick on its new attribute is
// refused (empty box, nothing applied, the fill colour given back); with
// its tag and fields entered the tick applies it.
TEST_F(GraphicAttributesDialog, TheRotatePageIsRefusedUntilFilledThenApplied)
{
    TRectangle* rectangle = Rectangle();
    const TMMIColor red(255, 0, 0);
    rectangle->SetBrushColor(&red);
    Open(rectangle);
    const int row = RowOf(IDL_GDA_ENGINE, RotateKind);
    ClickName(IDL_GDA_ENGINE, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Status(), "Control Engine Driven: Rotate");
    EXPECT_EQ(TextOf(page), "Dynamic Attribute - Rotate");
    EXPECT_FALSE(IsShown(GetDlgItem(page, IDOK)));
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_ROTATE_ANCHOR_H)), "");

    const TMMIColor previewed(0, 0, 255);
    rectangle->SetBrushColor(&previewed);
    ClickBox(IDL_GDA_ENGINE, row);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(Working.GetEngineAttr(RotateKind), nullptr);
    EXPECT_EQ(ColorValue(rectangle->GetBrush()->GetColor()), RGB(255, 0, 0));
    ASSERT_FALSE(Balloons.Calls().empty());

    PickTag(page, "Speed");
    const char* texts[] = {"0", "100", "90", "45", "3", "-4", "0"};
    for (int i = 0; i < 7; ++i)
        SetDlgItemTextA(page, IDE_ROTATE_VALUE_AT_MAX_CCW + i, texts[i]);
    Pump();
    Balloons.Clear();
    {
        // The engine's address is looked up for the new tag; it has none.
        const MessageBoxRecorder addressNotice;
        ClickBox(IDL_GDA_ENGINE, row);
    }
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 2);
    const auto* applied = dynamic_cast<const TDynAttrRotate*>(Working.GetEngineAttr(RotateKind));
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->IsEnabled());
    EXPECT_EQ(applied->valueAtMaxCw, 100.0F);
    EXPECT_EQ(applied->maxCwRotation, 45.0F);
    EXPECT_EQ(applied->vAnchor, -4);
}

// The size and position kinds show their editors as pages; each kind's page
// is made once and keeps its edits while another kind's is shown.
TEST_F(GraphicAttributesDialog, SizeAndPositionPagesKeepTheirEdits)
{
    const struct {
        int Kind;
        const char* Caption;
        const char* Status;
    } pages[] = {
        {HorizontalSizeKind, "Dynamic Attribute - Width",
         "Control Engine Driven: Horizontal Size (width)"},
        {VerticalSizeKind, "Dynamic Attribute - Height",
         "Control Engine Driven: Vertical Size (height)"},
        {HorizontalPositionKind, "Dynamic Attribute - Horizontal Position",
         "Control Engine Driven: Horizontal Position"},
        {VerticalPositionKind, "Dynamic Attribute - Vertical Position",
         "Control Engine Driven: Vertical Position"},
    };
    Open(Rectangle());
    std::vector<HWND> shown;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Caption);
        ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, page.Kind));
        const HWND window = ShownPage();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(window), page.Caption);
        EXPECT_EQ(Status(), page.Status);
        // Edit 110 of either editor: a percent, a movement.
        static_assert(IDE_SIZE_MAX_PERCENT == IDE_POSITION_FIRST_MOVEMENT);
        SetWindowTextA(GetDlgItem(window, IDE_SIZE_MAX_PERCENT),
                       std::to_string(page.Kind * 10).c_str());
        shown.push_back(window);
    }
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        ClickName(IDL_GDA_ENGINE, RowOf(IDL_GDA_ENGINE, pages[i].Kind));
        EXPECT_EQ(ShownPage(), shown[i]);
        EXPECT_EQ(TextOf(GetDlgItem(shown[i], IDE_SIZE_MAX_PERCENT)),
                  std::to_string(pages[i].Kind * 10));
    }
}

// Ticking a slider installs it and a Horizontal Position that copies it,
// which the slider then blocks; clearing the slider's tick removes both.
TEST_F(GraphicAttributesDialog, ASliderInstallsItsPositionAndTakesItAlong)
{
    Open(Rectangle());
    const int row = RowOf(IDL_GDA_OPERATOR, HorizontalSliderKind);
    const int positionRow = RowOf(IDL_GDA_ENGINE, HorizontalPositionKind);
    ClickName(IDL_GDA_OPERATOR, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page), "Dynamic Attribute - Horizontal Slider");
    EXPECT_EQ(Status(), "Operator Driven: Horizontal Slider");
    EXPECT_FALSE(IsShown(GetDlgItem(page, IDE_POSITION_DEADBAND)));
    PickTag(page, "Speed");
    for (const auto& [id, text] : {std::pair{IDE_POSITION_FIRST_VALUE, "0"},
                                   {IDE_POSITION_SECOND_VALUE, "100"},
                                   {IDE_POSITION_FIRST_MOVEMENT, "10"},
                                   {IDE_POSITION_SECOND_MOVEMENT, "20"}})
        SetWindowTextA(GetDlgItem(page, id), text);
    {
        // The engine's address is looked up for the new tag; it has none.
        const MessageBoxRecorder addressNotice;
        ClickBox(IDL_GDA_OPERATOR, row);
    }
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 2);
    const auto* slider =
        dynamic_cast<const TDynAttrSlider*>(Working.GetOperatorAttr(HorizontalSliderKind, 0));
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsEnabled());
    const auto* position =
        dynamic_cast<const TDynAttrPosition*>(Working.GetEngineAttr(HorizontalPositionKind));
    ASSERT_NE(position, nullptr);
    EXPECT_NE(position, slider);
    EXPECT_EQ(position->GetKind(), HorizontalPositionKind);
    EXPECT_TRUE(position->IsEnabled());
    EXPECT_STREQ(position->valueAtRightText, "100");
    EXPECT_EQ(position->movementLeft, 10);
    EXPECT_EQ(position->movementRight, 20);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, positionRow), 3);

    ClickBox(IDL_GDA_OPERATOR, row);
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 1);
    EXPECT_EQ(Working.GetOperatorAttr(HorizontalSliderKind, 0), nullptr);
    EXPECT_EQ(Working.GetEngineAttr(HorizontalPositionKind), nullptr);
    EXPECT_EQ(Image(IDL_GDA_ENGINE, positionRow), 1);
}

// A size page that refuses its attribute on a tick leaves the box empty,
// installs nothing and gives the kept fill colour back.
TEST_F(GraphicAttributesDialog, ARefusedSizePageLeavesTheBoxEmpty)
{
    TRectangle* rectangle = Rectangle();
    const TMMIColor red(255, 0, 0);
    rectangle->SetBrushColor(&red);
    Open(rectangle);
    const int row = RowOf(IDL_GDA_ENGINE, VerticalSizeKind);
    ClickName(IDL_GDA_ENGINE, row);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    PickTag(page, "Speed");
    const TMMIColor previewed(0, 0, 255);
    rectangle->SetBrushColor(&previewed);
    {
        const MessageBoxRecorder addressNotice;
        ClickBox(IDL_GDA_ENGINE, row);
    }
    EXPECT_EQ(Image(IDL_GDA_ENGINE, row), 1);
    EXPECT_EQ(Working.GetEngineAttr(VerticalSizeKind), nullptr);
    EXPECT_EQ(ColorValue(rectangle->GetBrush()->GetColor()), RGB(255, 0, 0));
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Balloons.Calls()[0].Control, GetDlgItem(page, IDE_SIZE_MAX_PERCENT));
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Maximum Percent");
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), "Integer required");
}

// The Send Discrete and Send String pages: shown, the pickers are in the
// write modes of the kind; a tag picked turns the row green, and its tick
// applies the page, after which the discrete mode is off again.
TEST_F(GraphicAttributesDialog, TheSendDiscreteAndSendStringPagesApplyOnTheirTick)
{
    Mixer.AddItem("Label", 12, itString);
    const struct {
        int Kind;
        const char* Caption;
        const char* Status;
        const char* Item;
        bool Discrete;
    } cases[] = {
        {SendDiscreteKind, "Dynamic Attribute - Send Discrete", "Operator Driven: Send Discrete",
         "Speed", true},
        {SendStringKind, "Dynamic Attribute - Send String", "Operator Driven: Send String", "Label",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        Shown.reset();
        Open(Rectangle());
        const int row = RowOf(IDL_GDA_OPERATOR, c.Kind);
        ClickName(IDL_GDA_OPERATOR, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page), c.Caption);
        EXPECT_EQ(Status(), c.Status);
        EXPECT_TRUE(WriteMode);
        EXPECT_EQ(DiscreteWriteMode, c.Discrete);
        EXPECT_NE(RowColor(IDL_GDA_OPERATOR, row), PendingGreen) << "showing the page is no edit";
        PickTag(page, c.Item);
        if (c.Discrete)
            testing_support::Click(GetDlgItem(page, IDR_SENDDISCRETE_CLEAR));
        else
            SetWindowTextA(GetDlgItem(page, IDE_SENDSTRING_FIXED_TEXT), "Batch 7");
        Pump();
        EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 1);
        EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, row), PendingGreen);
        {
            const MessageBoxRecorder addressNotice;
            ClickBox(IDL_GDA_OPERATOR, row);
        }
        EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 2);
        EXPECT_NE(RowColor(IDL_GDA_OPERATOR, row), PendingGreen);
        const TDynamicAttr* applied = Working.GetOperatorAttr(c.Kind, 0);
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->IsEnabled(), 1);
        char name[TTag::NameBufferSize] = {};
        applied->GetTag()->GetName(name, nullptr);
        EXPECT_EQ(std::string(name), std::string("Mixer:") + c.Item);
        if (const auto* discrete = dynamic_cast<const TDynAttrSendDiscrete*>(applied)) {
            EXPECT_EQ(discrete->fixedAction, TDynAttrSendDiscrete::Clear);
        }
        if (const auto* text = dynamic_cast<const TDynAttrSendString*>(applied)) {
            EXPECT_STREQ(text->fixedString.GetText(), "Batch 7");
        }
        EXPECT_FALSE(DiscreteWriteMode);
    }
}

// A further Send Discrete instance shows on its own page, the one its row
// names.
TEST_F(GraphicAttributesDialog, AFurtherSendDiscreteInstanceShowsOnItsOwnPage)
{
    for (const int n : {1, 2}) {
        auto* send = new TDynAttrSendDiscrete();
        send->SetTag(Mixer.NewTagOf(ItemName(n).c_str()));
        Working.AddOperatorAttr(send);
    }
    Open(Rectangle());
    const int first = RowOf(IDL_GDA_OPERATOR, SendDiscreteKind);
    ClickName(IDL_GDA_OPERATOR, first);
    const HWND firstPage = ShownPage();
    ASSERT_NE(firstPage, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(firstPage, IDE_TAG_LINE)), "Mixer:V01");
    ClickIcon(first);
    const int instance = RowOf(IDL_GDA_OPERATOR, SendDiscreteKind, 1);
    ASSERT_EQ(instance, first + 1);
    EXPECT_EQ(RowText(IDL_GDA_OPERATOR, instance), "Mixer:V02");
    ClickName(IDL_GDA_OPERATOR, instance);
    const HWND page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page, firstPage);
    EXPECT_EQ(TextOf(GetDlgItem(page, IDE_TAG_LINE)), "Mixer:V02");
    EXPECT_TRUE(DiscreteWriteMode);
}

// Read and Clear on a label with Text In: No to the question shows no page;
// Yes shows it, and its tick removes Text In. The answer holds for that
// one apply: a later edit of the page applies without asking to remove
// Text In again.
TEST_F(GraphicAttributesDialog, ReadAndClearAsksOnceToRemoveTextIn)
{
    auto* textIn = new TDynAttrTextIn();
    textIn->SetTag(Mixer.NewTagOf("Speed"));
    Working.SetEngineAttr(textIn);
    Open(Place(new TMMILabel(10, 10, L"Count ####", 1)));
    const int row = RowOf(IDL_GDA_OPERATOR, ReadClearKind);
    ASSERT_GE(row, 0);
    const std::string question = "Configuring a Read and Clear will clear any configured Text in "
                                 "From Control Engine attributes. Do you want to continue?";
    {
        const MessageBoxRecorder boxes({IDNO});
        ClickName(IDL_GDA_OPERATOR, row);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), question);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
    }
    EXPECT_EQ(ShownPage(), nullptr);
    EXPECT_FALSE(ReadClearMode);
    HWND page = nullptr;
    {
        const MessageBoxRecorder boxes({IDYES});
        ClickName(IDL_GDA_OPERATOR, row);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        page = ShownPage();
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page), "Dynamic Attribute - Read and Clear");
    EXPECT_EQ(Status(), "Operator Driven: Read and Clear");
    EXPECT_TRUE(ReadClearMode);
    PickTag(page, "Speed");
    {
        const MessageBoxRecorder boxes;
        ClickBox(IDL_GDA_OPERATOR, row);
        for (const auto& call : boxes.Calls())
            EXPECT_NE(Narrow(call.Text).rfind("Failed to remove", 0), 0u);
    }
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 2);
    EXPECT_EQ(Working.GetEngineAttr(TextInKind), nullptr);
    ASSERT_NE(Working.GetOperatorAttr(ReadClearKind, 0), nullptr);
    EXPECT_FALSE(ReadClearMode);

    // The page edited again and ticked: applied, with no attempt to remove
    // the Text In that is gone.
    testing_support::Choose(page, IDC_READCLEAR_PROPERTY, "Latch (ON)", true);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_READCLEAR_PROPERTY, CBN_SELENDOK),
                 LPARAM(GetDlgItem(page, IDC_READCLEAR_PROPERTY)));
    Pump();
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 1);
    {
        const MessageBoxRecorder boxes;
        ClickBox(IDL_GDA_OPERATOR, row);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 2);
    const auto* applied =
        dynamic_cast<const TDynAttrReadClear*>(Working.GetOperatorAttr(ReadClearKind, 0));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->feature, 6);
}

// A label without a place for the value refuses Read and Clear with a
// balloon at the list, and shows no page.
TEST_F(GraphicAttributesDialog, ReadAndClearNeedsAPlaceholderInALabel)
{
    Open(Place(new TMMILabel(10, 10, L"Count", 1)));
    const int row = RowOf(IDL_GDA_OPERATOR, ReadClearKind);
    ASSERT_GE(row, 0);
    ClickName(IDL_GDA_OPERATOR, row);
    EXPECT_EQ(ShownPage(), nullptr);
    Balloons.ExpectOnlyError(Operator, "Read and Clear",
                             "No data placeholder characters ('#') in text.");
    EXPECT_FALSE(ReadClearMode);
}

} // namespace

// The Windows, Launch Application and Execute Menu Item pages: the project's
// windows and folder on their pages, a change turning the row green, the
// tick applying the page. Each case: the kind, the user's change on its
// page, and a check of the applied attribute.
TEST_F(GraphicAttributesDialog, TheWindowsLaunchAndMenuItemPagesApplyTheirEdits)
{
    auto* pumps = new TConDrawWindow(&Frame, WindowPropertiesFor(L"Pumps", 2).get());
    ASSERT_TRUE(pumps->Create());
    Project.Drawings->Add(pumps);
    const struct {
        int Kind;
        std::function<void(HWND)> Change;
        std::function<void(const TDynamicAttr*)> Check;
    } cases[] = {
        {WindowsKind,
         [](HWND page) {
             const HWND windows = GetDlgItem(page, IDL_POPWIN_WINDOWS);
             ASSERT_EQ(testing_support::ListEntries(windows), std::vector<std::string>{"Pumps"});
             SendMessageA(windows, LB_SETSEL, TRUE, 0);
             SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDL_POPWIN_WINDOWS, LBN_SELCHANGE),
                          LPARAM(windows));
             Press(page, IDB_POPWIN_APPEND);
         },
         [](const TDynamicAttr* stored) {
             const auto* attr = dynamic_cast<const TDynAttrPopWindow*>(stored);
             ASSERT_NE(attr, nullptr);
             ASSERT_EQ(attr->GetItemCount(), 1);
             EXPECT_EQ(attr->ItemAt(0)->windowId, 2u);
             EXPECT_EQ(attr->ItemAt(0)->action, 1);
         }},
        {LaunchApplicationKind,
         [](HWND page) { SetWindowTextA(GetDlgItem(page, IDE_APP_COMMAND_LINE), "run.exe"); },
         [](const TDynamicAttr* stored) {
             const auto* attr = dynamic_cast<const TDynAttrApplication*>(stored);
             ASSERT_NE(attr, nullptr);
             EXPECT_STREQ(attr->commandLine->GetText(), "run.exe");
         }},
        {ExecuteMenuItemKind,
         [](HWND page) { testing_support::Choose(page, IDL_SCRIPT_MENU_ITEMS, "View/Event Log"); },
         [](const TDynamicAttr* stored) {
             const auto* attr = dynamic_cast<const TDynAttrScript*>(stored);
             ASSERT_NE(attr, nullptr);
             EXPECT_EQ(attr->menuCommand, 202);
         }},
    };
    Open(Rectangle());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const int row = RowOf(IDL_GDA_OPERATOR, c.Kind);
        ClickName(IDL_GDA_OPERATOR, row);
        const HWND page = ShownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_NE(RowColor(IDL_GDA_OPERATOR, row), PendingGreen) << "showing the page is no edit";
        c.Change(page);
        Pump();
        EXPECT_EQ(RowColor(IDL_GDA_OPERATOR, row), PendingGreen);
        EXPECT_EQ(Working.GetOperatorAttr(c.Kind, 0), nullptr);
        ClickBox(IDL_GDA_OPERATOR, row);
        EXPECT_EQ(Image(IDL_GDA_OPERATOR, row), 2);
        c.Check(Working.GetOperatorAttr(c.Kind, 0));
    }
}
