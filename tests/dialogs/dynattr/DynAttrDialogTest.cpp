// The older graphic attribute dialog driven over a rectangle (and a few
// other graphics) of a real draw window, its kinds' real editors run from
// its buttons: the rows and states it opens with, blocked kinds, boxes the
// mouse and Space never change, instance rows, tips and colours, editing
// and clearing every kind, the one-or-all prompt, the operator-edit flag on
// every way out, and the settings OK writes back with the position and
// size, the hint, security and the switch to the newer dialog.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/ButtonGraphic.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrReadClear.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "graphics/label/MMILabel.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "resources/dialogs/dynattr/DlgClearOneOrAllIds.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrIContStatDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPositionDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/owl/OwlRes.h"
#include "shapes/Chosen.h"
#include "shapes/Line.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"

#include "dialogs/dynattr/AttributeDialogFixture.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::Narrow;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

const std::vector<int> DaRectangleEngineKinds = {0, 1, 3, 4, 5, 6, 7, 8, 12, 13};
const std::vector<int> DaRectangleOperatorKinds = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};

// A rectangle that takes no attribute kind at all.
class TBareRectangle : public TRectangle {
  public:
    using TRectangle::TRectangle;
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override { kinds.ClearAll(); }
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override { kinds.ClearAll(); }
};

// The shared draw window and values, engine Mixer with items Speed and
// V01..V03.
class OlderAttributesDialog : public AttributeDialogFixture {
  protected:
    OlderAttributesDialog() : AttributeDialogFixture(3) {}

    void SetUp() override
    {
        WriteMode = false;
        AttributeDialogFixture::SetUp();
    }

    void Open(TGraphic* graphic)
    {
        Shown = std::make_unique<TDynAttrDialog>(nullptr, &Project, graphic, &Beep, &FocusFrame,
                                                 &HotKey, &Modifiers, &Working, Window.get(),
                                                 Window->GetPort());
        ASSERT_TRUE(Shown->Create());
        Engine = Shown->GetDlgItem(IDL_DA_ENGINE);
        Operator = Shown->GetDlgItem(IDL_DA_OPERATOR);
    }

    void Reopen(TGraphic* graphic)
    {
        Shown.reset();
        Open(graphic);
    }

    void ClearWorking()
    {
        const TDynObjInterface none;
        Working.CopyFrom(&none);
    }

    HWND ListOf(int id) const { return id == IDL_DA_ENGINE ? Engine : Operator; }

    int RowOf(int id, int kind, int instance = 0) const
    {
        return RowOfData(ListOf(id), kind, instance);
    }

    int Image(int id, int row) const { return StateImageOf(ListOf(id), row); }

    std::string RowText(int id, int row) const { return TextOfRow(ListOf(id), row); }

    std::vector<std::string> OperatorTexts() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < ListView_GetItemCount(Operator); ++row)
            texts.push_back(RowText(IDL_DA_OPERATOR, row));
        return texts;
    }

    void Select(int id, int row)
    {
        ListView_SetItemState(ListOf(id), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }

    bool Enabled(int id) const { return IsWindowEnabled(Shown->GetDlgItem(id)) != FALSE; }

    // The point of the row's part (LVIR_...), in the list's client area.
    POINT PointOn(int id, int row, UINT area) const
    {
        RECT rect = {};
        ListView_GetItemRect(ListOf(id), row, &rect, area);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // A point on the row's check box, as the list's hit test finds it.
    POINT BoxOf(int id, int row) const
    {
        POINT at = {};
        EXPECT_TRUE(testing_support::ListCheckBoxPoint(ListOf(id), row, at))
            << "no check box on row " << row;
        return at;
    }

    void SendMouse(int id, UINT message, POINT at) const
    {
        SendMessageA(ListOf(id), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                     MAKELPARAM(at.x, at.y));
    }

    void DoubleClick(int id, POINT at) const
    {
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            SendMouse(id, message, at);
    }

    std::string Tip(int id, int row) const
    {
        return TipOfRow(Shown->GetHandle(), ListOf(id), id, row);
    }

    // The editor or prompt the dialog runs: the shown window it owns.
    HWND OwnedWindow() const
    {
        for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId()))
            if (GetWindow(window, GW_OWNER) == Shown->GetHandle() && IsWindowVisible(window))
                return window;
        return nullptr;
    }

    // The editor's tag picked from its inline picker; the first OK returns
    // the tag line to text, the second closes the editor.
    static void PickTagAndConfirm(HWND editor, const char* item,
                                  const std::function<void()>& fill = {})
    {
        SendMessageA(GetDlgItem(editor, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(4, 4));
        const HWND items = GetDlgItem(editor, IDC_PICKER_ITEM);
        SendMessageA(items, CB_SELECTSTRING, WPARAM(-1), LPARAM(item));
        SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_PICKER_ITEM, CBN_SELENDOK), LPARAM(items));
        if (fill)
            fill();
        Press(editor, IDOK);
        if (IsWindow(editor) && IsWindowVisible(editor))
            Press(editor, IDOK);
    }

    // Runs the action on the window the dialog opens while the button's
    // command runs; false when none opened.
    bool WithOwned(int button, const std::function<void(HWND)>& action)
    {
        // A window the action leaves open fails the case instead of hanging.
        const WhenShown owned(
            "the window the attribute dialog opens", [this] { return OwnedWindow(); },
            [&action](HWND window) {
                action(window);
                if (IsWindow(window) && IsWindowVisible(window)) {
                    ADD_FAILURE() << "still open: " << TextOf(window);
                    Press(window, IDCANCEL);
                }
            });
        Press(*Shown, button);
        return owned.Done();
    }

    std::vector<int> EngineKindsHeld() const
    {
        std::vector<int> kinds;
        for (int kind = 0; kind <= ContStatKind; ++kind)
            if (Working.GetEngineAttr(kind) != nullptr)
                kinds.push_back(kind);
        return kinds;
    }

    std::unique_ptr<TDynAttrDialog> Shown;
    HWND Engine = nullptr;
    HWND Operator = nullptr;
};

TEST_F(OlderAttributesDialog, OpensWithTheGraphicsKindsTheirStatesAndItsValues)
{
    Working.SetEngineAttr(Color(FillColorKind));
    Working.AddOperatorAttr(SendValue("Speed"));
    HotKey = 'Q';
    Modifiers = 2;
    Beep = 1;
    Open(Rectangle());

    EXPECT_EQ(TextOf(Shown->GetHandle()), "Graphic Dynamic Attributes");
    for (const auto& [id, context] : {std::pair{IDL_DA_ENGINE, 60422},
                                      {IDB_DA_ENGINE_EDIT, 60422},
                                      {IDB_DA_ENGINE_CLEAR, 60422},
                                      {IDL_DA_OPERATOR, 60423},
                                      {IDB_DA_OPERATOR_EDIT, 60423},
                                      {IDB_DA_OPERATOR_CLEAR, 60423},
                                      {IDB_DA_HINT, 60421},
                                      {IDOK, 60421}})
        EXPECT_EQ(Shown->GetHelpContextId(id), context) << id;
    EXPECT_EQ(TextOf(Shown->GetDlgItem(IDT_DA_TYPE_LABEL)), "Rectangle");
    for (const auto& [id, text] : {std::pair{IDE_DA_X, "10"},
                                   {IDE_DA_Y, "20"},
                                   {IDE_DA_WIDTH, "100"},
                                   {IDE_DA_HEIGHT, "50"}})
        EXPECT_EQ(TextOf(Shown->GetDlgItem(id)), text) << id;
    EXPECT_EQ(SendMessageA(Shown->GetDlgItem(IDC_DA_HOT_KEY), CB_GETCOUNT, 0, 0), 93);
    EXPECT_EQ(testing_support::ComboSelection(Shown->GetDlgItem(IDC_DA_HOT_KEY)), "Q");
    EXPECT_EQ(IsDlgButtonChecked(Shown->GetHandle(), IDX_DA_CTRL), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(Shown->GetHandle(), IDX_DA_SHIFT), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(Shown->GetHandle(), IDX_DA_BEEP), UINT(BST_CHECKED));

    ASSERT_EQ(ListView_GetItemCount(Engine), int(DaRectangleEngineKinds.size()));
    ASSERT_EQ(ListView_GetItemCount(Operator), int(DaRectangleOperatorKinds.size()));
    EXPECT_EQ(RowText(IDL_DA_ENGINE, 0), "Line Color");
    EXPECT_EQ(RowText(IDL_DA_OPERATOR, RowOf(IDL_DA_OPERATOR, ReadClearKind)), "Read and Clear");
    for (const int kind : DaRectangleEngineKinds)
        EXPECT_EQ(Image(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, kind)), kind == FillColorKind ? 2 : 1)
            << kind;
    for (const int kind : DaRectangleOperatorKinds)
        EXPECT_EQ(Image(IDL_DA_OPERATOR, RowOf(IDL_DA_OPERATOR, kind)),
                  kind == SendValueKind ? 2 : 1)
            << kind;
    // The first configured row of each list is selected; its buttons follow.
    EXPECT_EQ(ListView_GetNextItem(Engine, -1, LVNI_SELECTED), RowOf(IDL_DA_ENGINE, FillColorKind));
    EXPECT_EQ(ListView_GetNextItem(Operator, -1, LVNI_SELECTED),
              RowOf(IDL_DA_OPERATOR, SendValueKind));
    for (const int id : {IDB_DA_ENGINE_EDIT, IDB_DA_ENGINE_CLEAR, IDB_DA_OPERATOR_EDIT,
                         IDB_DA_OPERATOR_CLEAR, IDB_DA_SECURITY})
        EXPECT_TRUE(Enabled(id)) << id;

    // The engine rows are navy, the operator rows maroon.
    for (const int id : {IDL_DA_ENGINE, IDL_DA_OPERATOR})
        EXPECT_EQ(ColorOfRow(Shown->GetHandle(), ListOf(id), id, 0),
                  id == IDL_DA_ENGINE ? RGB(0, 0, 128) : RGB(128, 0, 0));
}

// A graphic without operator kinds greys the list, its buttons and
// Security; a button whose caption has no '#' lists no Text In.
TEST_F(OlderAttributesDialog, WhatAGraphicDoesNotTakeIsNotOffered)
{
    Open(Place(new TPolyline(1)));
    EXPECT_EQ(ListView_GetItemCount(Operator), 0);
    for (const int id :
         {IDL_DA_OPERATOR, IDB_DA_OPERATOR_EDIT, IDB_DA_OPERATOR_CLEAR, IDB_DA_SECURITY})
        EXPECT_FALSE(Enabled(id)) << id;

    for (const auto& [caption, listed] : {std::pair{L"Start", false}, {L"Count ###", true}}) {
        auto* button = Place(new TButtonGraphic(Window.get(), 10, 10, 90, 40, 1));
        button->SetText(caption);
        Reopen(button);
        EXPECT_EQ(RowOf(IDL_DA_ENGINE, TextInKind) >= 0, listed);
        EXPECT_FALSE(Enabled(IDB_DA_HINT));
    }
}

// A Control Engine Status whose engines are all gone is dropped as the
// dialog opens (the rule both dialogs share), and its row shows an empty
// box.
TEST_F(OlderAttributesDialog, AStatusOfEnginesThatAreGoneIsDropped)
{
    auto* status = new TDynAttrInputContStat(ContStatKind);
    status->engineIds = {99};
    Working.SetEngineAttr(status);
    Open(Rectangle());
    EXPECT_EQ(Working.GetEngineAttr(ContStatKind), nullptr);
    EXPECT_EQ(Image(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, ContStatKind)), 1);
}

// An enabled slider blocks its Position: the row shows the blocked image,
// its Edit and Clear are greyed and a double click opens nothing. No press
// on a box, no double click on it and no Space ever changes a box.
TEST_F(OlderAttributesDialog, BoxesOnlyShowStates)
{
    Working.SetOperatorAttr(new TDynAttrSlider(HorizontalSliderKind));
    Working.SetEngineAttr(Color(LineColorKind));
    Open(Rectangle());
    const int position = RowOf(IDL_DA_ENGINE, HorizontalPositionKind);
    EXPECT_EQ(Image(IDL_DA_ENGINE, position), 3);
    EXPECT_FALSE(Enabled(IDB_DA_SECURITY));
    SendMouse(IDL_DA_ENGINE, WM_LBUTTONDOWN, PointOn(IDL_DA_ENGINE, position, LVIR_LABEL));
    EXPECT_EQ(ListView_GetNextItem(Engine, -1, LVNI_SELECTED), position);
    EXPECT_FALSE(Enabled(IDB_DA_ENGINE_EDIT));
    EXPECT_FALSE(Enabled(IDB_DA_ENGINE_CLEAR));
    {
        const WhenShown editor(
            "an editor", [this] { return OwnedWindow(); }, [](HWND box) { Press(box, IDCANCEL); });
        DoubleClick(IDL_DA_ENGINE, PointOn(IDL_DA_ENGINE, position, LVIR_LABEL));
        EXPECT_FALSE(editor.Done());
    }

    for (const int id : {IDL_DA_ENGINE, IDL_DA_OPERATOR}) {
        const HWND list = ListOf(id);
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            const int before = Image(id, row);
            SendMouse(id, WM_LBUTTONDOWN, BoxOf(id, row));
            SendMouse(id, WM_LBUTTONUP, BoxOf(id, row));
            SendMouse(id, WM_LBUTTONDBLCLK, BoxOf(id, row));
            ListView_SetItemState(list, row, LVIS_FOCUSED, LVIS_FOCUSED);
            SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
            SendMessageA(list, WM_CHAR, ' ', 0);
            EXPECT_EQ(Image(id, row), before) << id << " row " << row;
        }
    }
    EXPECT_NE(Working.GetEngineAttr(LineColorKind), nullptr);
    EXPECT_EQ(Working.GetEngineAttr(HorizontalPositionKind), nullptr);
}

// Enter edits the selected row of the list that has the focus: its Edit is
// the default button while it has it, OK again after.
TEST_F(OlderAttributesDialog, TheFocusedListsEditIsTheDefaultButton)
{
    Open(Rectangle());
    ShowWindow(Shown->GetHandle(), SW_SHOWNOACTIVATE);
    const auto defaultId = [this] { return LOWORD(Shown->SendMessage(DM_GETDEFID, 0, 0)); };
    EXPECT_EQ(defaultId(), IDOK);
    SendMessageA(Engine, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(defaultId(), IDB_DA_ENGINE_EDIT);
    SendMessageA(Engine, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(defaultId(), IDOK);
    SendMessageA(Operator, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(defaultId(), IDB_DA_OPERATOR_EDIT);
    SendMessageA(Operator, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(defaultId(), IDOK);
}

// Two Send Values: the plus of the kind's row lists the second instance by
// its tag and a place for a new one; the minus takes both away. Tips name
// the instances; the kind row of several instances is bold italic.
TEST_F(OlderAttributesDialog, SendValueInstancesExpandAndCollapse)
{
    Working.AddOperatorAttr(SendValue("V01"));
    Working.AddOperatorAttr(SendValue("V02"));
    Working.SetEngineAttr(Color(LineColorKind));
    Open(Rectangle());
    const int row = RowOf(IDL_DA_OPERATOR, SendValueKind);
    EXPECT_EQ(Tip(IDL_DA_OPERATOR, row), "Mixer:V01\nMixer:V02");
    EXPECT_EQ(Tip(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, LineColorKind)), "Mixer:Speed");
    EXPECT_EQ(Tip(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, FillColorKind)), "");
    const std::size_t rows = OperatorTexts().size();
    SendMouse(IDL_DA_OPERATOR, WM_LBUTTONDOWN, PointOn(IDL_DA_OPERATOR, row, LVIR_ICON));
    std::vector<std::string> texts = OperatorTexts();
    ASSERT_EQ(texts.size(), rows + 2);
    EXPECT_EQ(texts[std::size_t(row) + 1], "Mixer:V02");
    EXPECT_EQ(texts[std::size_t(row) + 2], "<available>");
    EXPECT_EQ(RowOf(IDL_DA_OPERATOR, SendValueKind, 1), row + 1);
    EXPECT_EQ(RowOf(IDL_DA_OPERATOR, SendValueKind, 2), row + 2);
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row + 1), 2);
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row + 2), 1);
    EXPECT_EQ(Tip(IDL_DA_OPERATOR, row), "");
    EXPECT_EQ(Tip(IDL_DA_OPERATOR, row + 1), "Mixer:V02");
    EXPECT_EQ(Tip(IDL_DA_OPERATOR, row + 2), "");

    // A drop off every row's label beeps and moves nothing; a drop on the
    // "<available>" row of the kind moves the instance row there.
    Select(IDL_DA_OPERATOR, row + 1);
    NMLISTVIEW begin = {};
    begin.hdr = {Operator, UINT_PTR(IDL_DA_OPERATOR), UINT(LVN_BEGINDRAG)};
    begin.iItem = row + 1;
    begin.ptAction = PointOn(IDL_DA_OPERATOR, row + 1, LVIR_LABEL);
    SendMessageA(Shown->GetHandle(), WM_NOTIFY, WPARAM(IDL_DA_OPERATOR), LPARAM(&begin));
    EXPECT_EQ(GetCapture(), Shown->GetHandle());
    POINT target = PointOn(IDL_DA_OPERATOR, row + 2, LVIR_LABEL);
    MapWindowPoints(Operator, Shown->GetHandle(), &target, 1);
    SendMessageA(Shown->GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    SendMessageA(Shown->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    EXPECT_NE(GetCapture(), Shown->GetHandle());
    texts = OperatorTexts();
    EXPECT_EQ(texts[std::size_t(row) + 1], "<available>");
    EXPECT_EQ(texts[std::size_t(row) + 2], "Mixer:V02");
    EXPECT_EQ(RowOf(IDL_DA_OPERATOR, SendValueKind, 1), row + 2);
    EXPECT_EQ(SendValueTags(), "Mixer:V01 Mixer:V02");

    SendMouse(IDL_DA_OPERATOR, WM_LBUTTONDOWN, PointOn(IDL_DA_OPERATOR, row, LVIR_ICON));
    EXPECT_EQ(OperatorTexts().size(), rows);
}

// Every kind of a rectangle: Edit opens its editor on a copy, or names a
// kind without one; Cancel leaves the container as it was.
TEST_F(OlderAttributesDialog, CancelInAnyEditorKeepsTheContainer)
{
    TAlarmPointDataBase points;
    const ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>
        published(points);
    Working.SetEngineAttr(Color(LineColorKind));
    Open(Rectangle());
    const std::unique_ptr<TDynObjInterface> before(Working.Clone());
    for (const auto& [id, button, kinds] :
         {std::tuple{IDL_DA_ENGINE, IDB_DA_ENGINE_EDIT, DaRectangleEngineKinds},
          {IDL_DA_OPERATOR, IDB_DA_OPERATOR_EDIT, DaRectangleOperatorKinds}}) {
        for (const int kind : kinds) {
            SCOPED_TRACE(testing::Message() << id << " kind " << kind);
            Select(id, RowOf(id, kind));
            const MessageBoxRecorder boxes;
            const bool opened = WithOwned(button, [](HWND editor) { Press(editor, IDCANCEL); });
            EXPECT_TRUE(opened || boxes.Calls().size() == 1u);
            for (const auto& call : boxes.Calls())
                EXPECT_EQ(Narrow(call.Caption), id == IDL_DA_ENGINE ? "CDDA" : "ODDA");
            EXPECT_TRUE(Working.IsSameAs(*before));
            EXPECT_FALSE(WriteMode);
        }
    }
    EXPECT_EQ(Image(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, LineColorKind)), 2);
}

// OK in an editor puts the enabled copy in: Alarm Point takes the place of
// the colours and Visibility/Blink, Control Engine Status that of every
// other engine-driven attribute.
TEST_F(OlderAttributesDialog, EditorsOkInstallsWithTheKindsItReplaces)
{
    TAlarmPointDataBase points;
    const ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase, SetAlarmPointDataBase>
        published(points);
    testing_support::AddWithItsId(points, new TAlarmPoint(3))->SetWideName(L"Tank Level");
    const struct {
        int Kind;
        std::function<void(HWND)> Edit;
        std::vector<int> KindsAfter;
    } cases[] = {
        {FillColorKind, [](HWND) {}, {0, 1, 3, 7}},
        {AlarmPointKind,
         [](HWND editor) { testing_support::Choose(editor, IDL_ALARMPOINT_POINTS, "Tank Level"); },
         {7, AlarmPointKind}},
        {ContStatKind,
         [](HWND editor) { testing_support::Click(GetDlgItem(editor, IDX_CONTSTAT_SELECT_ALL)); },
         {ContStatKind}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        ClearWorking();
        Working.SetEngineAttr(Color(LineColorKind));
        TDynAttrColor* fill = Color(FillColorKind);
        fill->Disable();
        Working.SetEngineAttr(fill);
        Working.SetEngineAttr(new TDynAttrVisibleBlink);
        Working.SetEngineAttr(new TDynAttrPosition(HorizontalPositionKind));
        Reopen(Rectangle());
        const int row = RowOf(IDL_DA_ENGINE, c.Kind);
        Select(IDL_DA_ENGINE, row);
        const MessageBoxRecorder boxes;
        EXPECT_TRUE(WithOwned(IDB_DA_ENGINE_EDIT, [&](HWND editor) {
            c.Edit(editor);
            Press(editor, IDOK);
        }));
        EXPECT_EQ(EngineKindsHeld(), c.KindsAfter);
        ASSERT_NE(Working.GetEngineAttr(c.Kind), nullptr);
        EXPECT_TRUE(Working.GetEngineAttr(c.Kind)->IsEnabled());
        EXPECT_EQ(Image(IDL_DA_ENGINE, row), 2);
        EXPECT_TRUE(Enabled(IDB_DA_ENGINE_CLEAR));
    }
}

// A slider configured in its editor also installs its position, which it
// then blocks; clearing the slider takes the position along.
TEST_F(OlderAttributesDialog, ASliderAddsItsPositionAndClearingRemovesIt)
{
    Open(Rectangle());
    const int row = RowOf(IDL_DA_OPERATOR, HorizontalSliderKind);
    Select(IDL_DA_OPERATOR, row);
    bool writeModeInEditor = false;
    {
        const MessageBoxRecorder addressNotice;
        EXPECT_TRUE(WithOwned(IDB_DA_OPERATOR_EDIT, [&](HWND editor) {
            writeModeInEditor = WriteMode;
            PickTagAndConfirm(editor, "Speed", [editor] {
                for (const auto& [id, text] : {std::pair{IDE_POSITION_FIRST_VALUE, "0"},
                                               {IDE_POSITION_SECOND_VALUE, "100"},
                                               {IDE_POSITION_FIRST_MOVEMENT, "10"},
                                               {IDE_POSITION_SECOND_MOVEMENT, "20"}})
                    SetWindowTextA(GetDlgItem(editor, id), text);
            });
        }));
    }
    EXPECT_TRUE(writeModeInEditor);
    EXPECT_FALSE(WriteMode);
    ASSERT_NE(Working.GetOperatorAttr(HorizontalSliderKind, 0), nullptr);
    const TDynamicAttr* position = Working.GetEngineAttr(HorizontalPositionKind);
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(position->IsEnabled());
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row), 2);
    EXPECT_EQ(Image(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, HorizontalPositionKind)), 3);

    Select(IDL_DA_OPERATOR, row);
    Press(*Shown, IDB_DA_OPERATOR_CLEAR);
    EXPECT_EQ(Working.GetOperatorAttr(HorizontalSliderKind, 0), nullptr);
    EXPECT_EQ(Working.GetEngineAttr(HorizontalPositionKind), nullptr);
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row), 1);
    EXPECT_EQ(Image(IDL_DA_ENGINE, RowOf(IDL_DA_ENGINE, HorizontalPositionKind)), 1);
}

// The "<available>" row of an expanded Send Value adds an instance, and the
// rows show it by its tag with a new place after it.
TEST_F(OlderAttributesDialog, TheAvailableRowAddsAnInstance)
{
    Working.AddOperatorAttr(SendValue("V01"));
    Open(Rectangle());
    const int row = RowOf(IDL_DA_OPERATOR, SendValueKind);
    SendMouse(IDL_DA_OPERATOR, WM_LBUTTONDOWN, PointOn(IDL_DA_OPERATOR, row, LVIR_ICON));
    ASSERT_EQ(RowText(IDL_DA_OPERATOR, row + 1), "<available>");
    Select(IDL_DA_OPERATOR, row + 1);
    {
        const MessageBoxRecorder addressNotice;
        EXPECT_TRUE(WithOwned(IDB_DA_OPERATOR_EDIT, [](HWND editor) {
            PickTagAndConfirm(editor, "V02", [editor] {
                SetWindowTextA(GetDlgItem(editor, IDE_SENDDATA_VALUE), "3");
            });
        }));
    }
    EXPECT_EQ(SendValueTags(), "Mixer:V01 Mixer:V02");
    EXPECT_EQ(RowText(IDL_DA_OPERATOR, row + 1), "Mixer:V02");
    EXPECT_EQ(RowText(IDL_DA_OPERATOR, row + 2), "<available>");
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row + 1), 2);
    EXPECT_FALSE(WriteMode);
}

// Clearing a kind of several instances on its own row asks: the selected
// one, all, or nothing on Cancel; an instance row clears unasked.
TEST_F(OlderAttributesDialog, ClearingOneOrAllInstances)
{
    const struct {
        const char* What;
        bool InstanceRow;
        int Answer;
        bool Asked;
        const char* TagsAfter;
    } cases[] = {
        {"selected only", false, IDR_CLEAR_SELECTED_ONLY, true, "Mixer:V02 Mixer:V03"},
        {"all", false, IDR_CLEAR_ALL, true, ""},
        {"cancel", false, IDCANCEL, true, "Mixer:V01 Mixer:V02 Mixer:V03"},
        {"instance row", true, 0, false, "Mixer:V01 Mixer:V03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ClearWorking();
        for (const char* item : {"V01", "V02", "V03"})
            Working.AddOperatorAttr(SendValue(item));
        Reopen(Rectangle());
        int row = RowOf(IDL_DA_OPERATOR, SendValueKind);
        SendMouse(IDL_DA_OPERATOR, WM_LBUTTONDOWN, PointOn(IDL_DA_OPERATOR, row, LVIR_ICON));
        if (c.InstanceRow)
            row += 1;
        Select(IDL_DA_OPERATOR, row);
        const bool asked = WithOwned(IDB_DA_OPERATOR_CLEAR, [&](HWND prompt) {
            EXPECT_EQ(TextOf(prompt), "Clear Operator Driven Attribute");
            if (c.Answer == IDCANCEL) {
                Press(prompt, IDCANCEL);
                return;
            }
            testing_support::Click(GetDlgItem(prompt, c.Answer));
            Press(prompt, IDOK);
        });
        EXPECT_EQ(asked, c.Asked);
        EXPECT_EQ(SendValueTags(), c.TagsAfter);
        const int kindRow = RowOf(IDL_DA_OPERATOR, SendValueKind);
        if (std::string(c.What) == "all") {
            EXPECT_EQ(RowOf(IDL_DA_OPERATOR, SendValueKind, 1), -1);
            EXPECT_EQ(Image(IDL_DA_OPERATOR, kindRow), 1);
        } else {
            const int count = Working.CountOperatorAttrs(SendValueKind);
            EXPECT_GE(RowOf(IDL_DA_OPERATOR, SendValueKind, count), 0);
            EXPECT_EQ(RowOf(IDL_DA_OPERATOR, SendValueKind, count + 1), -1);
        }
    }
}

// Read and Clear: No to removing Text In, and a label without a '#', stop
// before any editor; Yes removes Text In with the editor's OK. The
// operator-edit flag is off after every one of them.
TEST_F(OlderAttributesDialog, ReadAndClearChecksAndTheEditFlagOnEveryWayOut)
{
    auto* textIn = new TDynAttrTextIn();
    textIn->SetTag(Mixer.NewTagOf("Speed"));
    Working.SetEngineAttr(textIn);
    Open(Place(new TMMILabel(10, 10, L"Count ####", 1)));
    const int row = RowOf(IDL_DA_OPERATOR, ReadClearKind);
    ASSERT_GE(row, 0);
    Select(IDL_DA_OPERATOR, row);
    {
        const MessageBoxRecorder boxes({IDNO});
        EXPECT_FALSE(WithOwned(IDB_DA_OPERATOR_EDIT, [](HWND editor) { Press(editor, IDCANCEL); }));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Configuring a Read and Clear will clear any configured Text in From Control "
                  "Engine attributes. Do you want to continue?");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
    }
    EXPECT_FALSE(WriteMode);
    EXPECT_NE(Working.GetEngineAttr(TextInKind), nullptr);
    {
        const MessageBoxRecorder boxes({IDYES});
        EXPECT_TRUE(WithOwned(IDB_DA_OPERATOR_EDIT,
                              [](HWND editor) { PickTagAndConfirm(editor, "Speed"); }));
    }
    EXPECT_FALSE(WriteMode);
    EXPECT_FALSE(ReadClearMode);
    EXPECT_EQ(Working.GetEngineAttr(TextInKind), nullptr);
    ASSERT_NE(Working.GetOperatorAttr(ReadClearKind, 0), nullptr);
    EXPECT_EQ(Image(IDL_DA_OPERATOR, row), 2);

    ClearWorking();
    Reopen(Place(new TMMILabel(10, 10, L"Count", 1)));
    Select(IDL_DA_OPERATOR, RowOf(IDL_DA_OPERATOR, ReadClearKind));
    Balloons.Clear();
    EXPECT_FALSE(WithOwned(IDB_DA_OPERATOR_EDIT, [](HWND editor) { Press(editor, IDCANCEL); }));
    Balloons.ExpectOnlyError(Shown->GetDlgItem(IDB_DA_OPERATOR_EDIT), "Read and Clear",
                             "No data placeholder characters ('#') in text.");
    EXPECT_FALSE(WriteMode);
}

// Clear of an engine row deletes its attribute; the row's box empties.
TEST_F(OlderAttributesDialog, ClearingAnEngineAttribute)
{
    Working.SetEngineAttr(Color(LineColorKind));
    Open(Rectangle());
    const int row = RowOf(IDL_DA_ENGINE, LineColorKind);
    Select(IDL_DA_ENGINE, row);
    Press(*Shown, IDB_DA_ENGINE_CLEAR);
    EXPECT_EQ(Working.GetEngineAttr(LineColorKind), nullptr);
    EXPECT_EQ(Image(IDL_DA_ENGINE, row), 1);
    EXPECT_FALSE(Enabled(IDB_DA_ENGINE_CLEAR));
}

// OK writes the options back and applies the typed position and size: a
// field left empty or not a number keeps what it showed, and lines keep the
// direction they are drawn in.
TEST_F(OlderAttributesDialog, OkAppliesTheTypedPositionAndSize)
{
    const struct {
        const char* What;
        std::function<TGraphic*()> Make;
        const char* Width;
        const char* Height;
        TMMIPoint First;
        TMMIPoint Second;
    } cases[] = {
        {"width alone", [this] { return Rectangle(); }, "40", "50", {10, 20}, {50, 70}},
        {"letters in width", [this] { return Rectangle(); }, "abc", "30", {10, 20}, {110, 50}},
        {"empty width", [this] { return Rectangle(); }, "", "30", {10, 20}, {110, 50}},
        {"line drawn up to the right",
         [this] { return Place(new TLine(10, 100, 60, 40, 0)); },
         "20",
         "30",
         {60, 40},
         {40, 70}},
        {"line drawn down to the left",
         [this] { return Place(new TLine(60, 40, 10, 100, 0)); },
         "20",
         "30",
         {10, 100},
         {30, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ClearWorking();
        TGraphic* graphic = c.Make();
        Reopen(graphic);
        SetWindowTextA(Shown->GetDlgItem(IDE_DA_WIDTH), c.Width);
        SetWindowTextA(Shown->GetDlgItem(IDE_DA_HEIGHT), c.Height);
        Press(*Shown, IDOK);
        EXPECT_EQ(Shown->GetReturnValue(), IDOK);
        EXPECT_EQ(graphic->FirstCorner().X, c.First.X);
        EXPECT_EQ(graphic->FirstCorner().Y, c.First.Y);
        EXPECT_EQ(graphic->SecondCorner().X, c.Second.X);
        EXPECT_EQ(graphic->SecondCorner().Y, c.Second.Y);
    }
}

// A locked graphic shows its position read-only and its size greyed; OK
// changes nothing. Buttons keep no focus frame; a graphic without rows no
// hot key; a code the list does not offer is kept.
TEST_F(OlderAttributesDialog, OkWritesTheOptionsBack)
{
    TRectangle* locked = Rectangle();
    locked->SetLocked(1);
    FocusFrame = 1;
    HotKey = 0x5C;
    Modifiers = 4;
    Open(locked);
    EXPECT_NE(GetWindowLongA(Shown->GetDlgItem(IDE_DA_X), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_FALSE(Enabled(IDE_DA_WIDTH));
    EXPECT_EQ(testing_support::ComboSelection(Shown->GetDlgItem(IDC_DA_HOT_KEY)), "");
    testing_support::Click(Shown->GetDlgItem(IDX_DA_BEEP));
    Press(*Shown, IDOK);
    EXPECT_EQ(HotKey, 0x5C);
    EXPECT_EQ(Modifiers, 4);
    EXPECT_EQ(Beep, 1);
    EXPECT_EQ(FocusFrame, 1);
    EXPECT_EQ(locked->FirstCorner().X, 10);
    EXPECT_EQ(locked->SecondCorner().X, 110);

    auto* button = Place(new TButtonGraphic(Window.get(), 10, 10, 90, 40, 1));
    Reopen(button);
    EXPECT_FALSE(Enabled(IDX_DA_FOCUS_FRAME));
    Press(*Shown, IDOK);
    EXPECT_EQ(FocusFrame, 0);

    HotKey = 'Q';
    Modifiers = 6;
    Reopen(Place(new TBareRectangle(10, 10, 40, 40, 0)));
    EXPECT_EQ(testing_support::ComboSelection(Shown->GetDlgItem(IDC_DA_HOT_KEY)), "Q");
    for (const int id : {IDB_DA_ENGINE_EDIT, IDB_DA_ENGINE_CLEAR, IDB_DA_OPERATOR_EDIT,
                         IDB_DA_OPERATOR_CLEAR, IDL_DA_OPERATOR})
        EXPECT_FALSE(Enabled(id)) << id;
    Press(*Shown, IDOK);
    EXPECT_EQ(HotKey, 0);
    EXPECT_EQ(Modifiers, 0);
}

// A hint of two lines shows its line break as "\r" and keeps it through OK.
TEST_F(OlderAttributesDialog, TheHintOfTwoLinesSurvivesThePrompt)
{
    TRectangle* rectangle = Rectangle();
    rectangle->SetHintText("first\rsecond");
    Open(rectangle);
    std::string offered;
    {
        const WhenShown prompt("Hint Text", [&](HWND box) {
            offered = TextOf(GetDlgItem(box, IDE_OWL_INPUT_TEXT));
            Press(box, IDOK);
        });
        Press(*Shown, IDB_DA_HINT);
        EXPECT_TRUE(prompt.Done());
    }
    EXPECT_EQ(offered, "first\\rsecond");
    EXPECT_STREQ(rectangle->GetHintText(), "first\rsecond");
    EXPECT_TRUE(Project.IsModified());
}

// The switch to the newer dialog ends this one as OK does, with its own
// answer.
TEST_F(OlderAttributesDialog, TheSwitchEndsAsOkDoes)
{
    Open(Rectangle());
    testing_support::Click(Shown->GetDlgItem(IDX_DA_BEEP));
    SetWindowTextA(Shown->GetDlgItem(IDE_DA_WIDTH), "30");
    Shown->SendMessage(WM_COMMAND, CM_DA_USE_NEWER_EDITOR, 0);
    EXPECT_FALSE(Shown->IsWindow());
    EXPECT_EQ(Shown->GetReturnValue(), TDynAttrDialog::UseNewerEditorResult);
    EXPECT_EQ(Beep, 1);
    EXPECT_EQ(Window->GetSelection()->At(0)->Width(), 30);
}

} // namespace
