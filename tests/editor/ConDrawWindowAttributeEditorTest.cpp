// The draw window's editor of a graphic's dynamic attributes, opened as the
// user opens it (a click on the graphic, then Edit > Edit Dynamic
// Attributes from the frame's menu; or a double click on the graphic) and
// driven through a dialog double: which selections it refuses, when its
// one undo step stays, what OK, Cancel and the switch to the older dialogs
// leave on the graphic; the controls' dialogs on clones; and deleting the
// selection's attributes.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "project/MMIProject.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "support/MessageBoxRecorder.h"
#include "support/NestedGroup.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using editor_testing::DrawWindowTest;
using editor_testing::NoKeys;
using editor_testing::ScriptedDialogs;

namespace {

constexpr int BeepFlag = 0x2000;
constexpr int FocusFrameFlag = 0x1000;

// A rectangle whose colour editor keeps the fill colour it had before a
// preview.
class PreviewedRectangle : public TRectangle {
  public:
    explicit PreviewedRectangle(const TLogColor& kept) : TRectangle(10, 10, 60, 40, 1)
    {
        SubstituteFillColor = CloneColor(&kept);
    }
};

// The values as the flags and option words of a graphic hold them.
std::vector<int> ValuesOf(const TGraphic& graphic)
{
    return {graphic.TestFlags(BeepFlag), graphic.TestFlags(FocusFrameFlag),
            graphic.GetOptionWord1(), graphic.GetOptionWord2()};
}

// How the user opens the editor on a graphic: a click chooses it and Edit >
// Edit Dynamic Attributes follows from the frame's menu, or a double click
// on it.
enum class TOpening { Menu, DoubleClick };
constexpr TOpening Openings[] = {TOpening::Menu, TOpening::DoubleClick};

const char* NameOf(TOpening opening) { return opening == TOpening::Menu ? "menu" : "double click"; }

// The middle of the graphic's bounds.
TMMIPoint MiddleOf(const TGraphic& graphic)
{
    return TMMIPoint((graphic.Left() + graphic.Right()) / 2,
                     (graphic.Top() + graphic.Bottom()) / 2);
}

class ConDrawWindowAttributeEditorTest : public DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
        Frame.Active = Window.get();
    }

    // The graphic on top of the window, the window not modified.
    template <class T>
    T* AddNew(T* graphic)
    {
        Window->GetContents()->Add(graphic);
        Window->ClearModified();
        return graphic;
    }

    // A click at the logical point, with the keys held.
    void Click(const TMMIPoint& at, UINT keys = NoKeys) { Mouse(at, keys, false); }
    // The editor opened at the point the way given: the click, then the
    // command 234 as the frame's menu sends it; or the double click.
    void OpenEditor(TOpening opening, const TMMIPoint& at, UINT keys = NoKeys)
    {
        if (opening == TOpening::DoubleClick) {
            Mouse(at, keys, true);
            return;
        }
        Click(at, keys);
        SendMessageA(Frame.GetHandle(), WM_COMMAND, MAKEWPARAM(CM_EDIT_DYNAMIC_ATTRIBUTES, 0), 0);
    }
    void OpenEditorOn(TOpening opening, const TGraphic& graphic)
    {
        OpenEditor(opening, MiddleOf(graphic));
    }

    // The undo steps left: those recorded less those withdrawn.
    int StepsLeft() const { return int(Frame.Recorded.size()) - Frame.DroppedSteps; }

    // An empty window, nothing recorded and no dialog run, for the next
    // case.
    void StartCase()
    {
        Window->GetSelection()->ForgetAll();
        Window->GetContents()->DeleteAll();
        Frame.Recorded.clear();
        Frame.DroppedSteps = 0;
        Dialogs.AttributeRuns.clear();
        Dialogs.ControlRuns.clear();
    }

    ScriptedDialogs Dialogs;
    std::unique_ptr<TConDrawWindow> Window;

  private:
    // The mouse's messages to the window at the logical point, with the
    // keys held: a press and its release, then, for a double click, the
    // second press and its release as the system sends them. The press is
    // sent with what follows it posted first: a window that scrolls while
    // the button is held reads them in its own loop, any other from the
    // queue after the press.
    void Mouse(const TMMIPoint& at, UINT keys, bool doubleClick)
    {
        const HWND handle = Window->GetHandle();
        TMMIPoint pixel;
        Window->GetGraphSpace()->LogicalToDevice(&at, pixel);
        const LPARAM where = MAKELPARAM(pixel.X, pixel.Y);
        PostMessageA(handle, WM_LBUTTONUP, keys, where);
        if (doubleClick) {
            PostMessageA(handle, WM_LBUTTONDBLCLK, keys | MK_LBUTTON, where);
            PostMessageA(handle, WM_LBUTTONUP, keys, where);
        }
        SendMessageA(handle, WM_LBUTTONDOWN, keys | MK_LBUTTON, where);
        MSG message;
        while (PeekMessageA(&message, handle, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
};

} // namespace

// None selected opens nothing; two selected (the second chosen with Shift),
// and a group that holds a graphic that is not primary, are refused with a
// box and record nothing.
TEST_F(ConDrawWindowAttributeEditorTest, RefusesAllButOneGraphicAndGroupsOfPrimaries)
{
    const struct {
        const char* Name;
        std::function<std::vector<TGraphic*>()> Graphics;
        // The points clicked in turn, those after the first with Shift; the
        // editor is opened at the last.
        std::vector<TMMIPoint> Clicks;
        const wchar_t* Refusal;
    } cases[] = {
        {"none", [] { return std::vector<TGraphic*>{}; }, {TMMIPoint(200, 150)}, nullptr},
        {"two",
         [] {
             return std::vector<TGraphic*>{new TRectangle(0, 0, 10, 10, 1),
                                           new TRectangle(20, 0, 30, 10, 1)};
         },
         {TMMIPoint(5, 5), TMMIPoint(25, 5)},
         L"Can only apply Dynamic Attributes to one graphic at a time."},
        {"group with a trend",
         [] {
             auto* group = new TPicture(1);
             group->Add(new TRectangle(0, 0, 10, 10, 1));
             group->Add(new TTrend(20, 0, 80, 50, 1));
             return std::vector<TGraphic*>{group};
         },
         {TMMIPoint(50, 25)},
         L"Group must only contain Primary Graphics."},
    };
    for (const TOpening opening : Openings)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", " + NameOf(opening));
            StartCase();
            const std::vector<TGraphic*> graphics = c.Graphics();
            for (TGraphic* graphic : graphics)
                Window->GetContents()->Add(graphic);
            MessageBoxRecorder boxes;
            for (std::size_t i = 0; i + 1 < c.Clicks.size(); ++i)
                Click(c.Clicks[i], i > 0 ? MK_SHIFT : NoKeys);
            OpenEditor(opening, c.Clicks.back(), c.Clicks.size() > 1 ? MK_SHIFT : NoKeys);

            EXPECT_EQ(SelectionOf(*Window), graphics);
            EXPECT_TRUE(Dialogs.AttributeRuns.empty());
            EXPECT_TRUE(Frame.Recorded.empty());
            if (c.Refusal == nullptr) {
                EXPECT_TRUE(boxes.Calls().empty());
                continue;
            }
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text, c.Refusal);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Edit Dynamic Attributes Aborted");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
}

// The dialog is given the graphic's four values; an OK that changes one of
// them, or the attributes, keeps the one step, installs the change and
// marks the window modified. An OK that changes nothing withdraws the step
// and leaves a graphic without attributes without a container.
TEST_F(ConDrawWindowAttributeEditorTest, OkKeepsItsStepOnlyWhenSomethingChanged)
{
    using TEdit = std::function<void(TDynAttrValues&, TDynObjInterface&)>;
    const struct {
        const char* Name;
        TEdit Edit;
        std::vector<int> Values;
        bool Container;
    } cases[] = {
        {"nothing", [](TDynAttrValues&, TDynObjInterface&) {}, {1, 1, 65, 2}, false},
        {"beep", [](TDynAttrValues& v, TDynObjInterface&) { v.Beep = 0; }, {0, 1, 65, 2}, true},
        {"focus frame",
         [](TDynAttrValues& v, TDynObjInterface&) { v.FocusFrame = 0; },
         {1, 0, 65, 2},
         true},
        {"hot key",
         [](TDynAttrValues& v, TDynObjInterface&) { v.HotKeyCode = 112; },
         {1, 1, 112, 2},
         true},
        {"modifiers",
         [](TDynAttrValues& v, TDynObjInterface&) { v.HotKeyModifiers = 6; },
         {1, 1, 65, 6},
         true},
        {"attribute",
         [](TDynAttrValues&, TDynObjInterface& working) {
             working.SetEngineAttr(new TDynAttrVisibleBlink);
         },
         {1, 1, 65, 2},
         true},
    };
    for (const TOpening opening : Openings)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", " + NameOf(opening));
            StartCase();
            TGraphic* graphic = AddNew(new TRectangle(10, 10, 60, 40, 1));
            graphic->SetOptionWords(65, 2);
            Dialogs.EditAttributes = [&](TGraphic&, TDynAttrValues& values,
                                         TDynObjInterface& working) {
                c.Edit(values, working);
                return TAttrDialogEnd::Ok;
            };
            OpenEditorOn(opening, *graphic);

            ASSERT_EQ(Dialogs.AttributeRuns.size(), 1u);
            EXPECT_EQ(Dialogs.AttributeRuns[0].Graphic, graphic);
            EXPECT_EQ(Dialogs.AttributeRuns[0].Values, (TDynAttrValues{1, 1, 65, 2}));
            EXPECT_EQ(Frame.Recorded, std::vector<std::string>{"Edit Dynamic Attributes"});
            EXPECT_EQ(StepsLeft(), c.Container ? 1 : 0);
            EXPECT_EQ(Window->IsModified() != 0, c.Container);
            EXPECT_EQ(graphic->GetInterface() != nullptr, c.Container);
            EXPECT_EQ(ValuesOf(*graphic), c.Values);
        }
}

// Cancel withdraws the step and changes nothing, and a colour the editor
// previewed on the graphic gives way to the fill colour it kept.
TEST_F(ConDrawWindowAttributeEditorTest, CancelWithdrawsTheStepAndTheColourPreview)
{
    const TMMIColor kept(0, 0, 255);
    const TMMIColor preview(255, 0, 0);
    for (const TOpening opening : Openings) {
        SCOPED_TRACE(NameOf(opening));
        StartCase();
        TGraphic* graphic = AddNew(new PreviewedRectangle(kept));
        Dialogs.EditAttributes = [&](TGraphic& edited, TDynAttrValues& values,
                                     TDynObjInterface& working) {
            edited.SetBrushColor(&preview);
            values.Beep = 0;
            working.SetEngineAttr(new TDynAttrVisibleBlink);
            return TAttrDialogEnd::Cancel;
        };
        OpenEditorOn(opening, *graphic);

        ASSERT_EQ(Dialogs.AttributeRuns.size(), 1u);
        EXPECT_EQ(StepsLeft(), 0);
        EXPECT_EQ(graphic->GetBrush()->GetColor()->GetValue(), kept.GetValue());
        EXPECT_EQ(graphic->GetInterface(), nullptr);
        EXPECT_EQ(ValuesOf(*graphic), (std::vector<int>{1, 1, 0, 0}));
        EXPECT_EQ(Window->IsModified(), 0);
    }
}

// A status editor previews on a group by giving the group and every member
// a brush of the status colour; Cancel gives each member, at any depth, the
// brush it had, and the group its own fill colour, which does not spread to
// the members.
TEST_F(ConDrawWindowAttributeEditorTest, CancelGivesAGroupsMembersTheirBrushesBack)
{
    const TMMIColor red(255, 0, 0);
    const TMMIColor blue(0, 0, 255);
    const TMMIColor yellow(255, 255, 0);
    for (const TOpening opening : Openings) {
        SCOPED_TRACE(NameOf(opening));
        StartCase();
        testing_support::NestedGroup nested;
        TRectangle* hatched = nested.Deep;
        TRectangle* plain = nested.Top;
        hatched->SetBrushColor(&red);
        hatched->SetBrushStyle(3);
        plain->SetBrushColor(&blue);
        nested.Group->TShape::SetBrushColor(&yellow);
        TPicture* group = AddNew(nested.Group.release());
        Dialogs.EditAttributes = [&](TGraphic& edited, TDynAttrValues&, TDynObjInterface&) {
            edited.SaveFillColor();
            const TMMIColor green(0, 128, 0);
            TMMIBrush preview(&green);
            for (TGraphic* graphic : nested.Members())
                graphic->SetBrush(&preview);
            edited.SetBrush(&preview);
            return TAttrDialogEnd::Cancel;
        };
        // The group's members leave its middle empty: the deep rectangle's.
        OpenEditor(opening, MiddleOf(*hatched));

        ASSERT_EQ(Dialogs.AttributeRuns.size(), 1u);
        EXPECT_EQ(Dialogs.AttributeRuns[0].Graphic, group);
        EXPECT_EQ(ColorValue(group->GetBrush()->GetColor()), yellow.GetValue());
        EXPECT_EQ(ColorValue(hatched->GetBrush()->GetColor()), red.GetValue());
        EXPECT_EQ(hatched->GetBrush()->GetStyle(), 3);
        EXPECT_EQ(ColorValue(plain->GetBrush()->GetColor()), blue.GetValue());
    }
}

// A switch to the other dialog confirms the edit like OK, sets the
// project's option for that dialog and opens the editor once more, on the
// graphic as the run before left it, as often as the user switches. One
// step in all, withdrawn only when no run changed anything.
TEST_F(ConDrawWindowAttributeEditorTest, SwitchBetweenDialogsAppliesAndReopens)
{
    using End = TAttrDialogEnd;
    const struct {
        const char* Name;
        std::vector<End> Ends;
        // Whether each run turns the beep off.
        std::vector<bool> Changes;
        // The option each run finds.
        std::vector<int> Styles;
        int Steps;
        int Beep;
        int Style;
    } cases[] = {
        {"older then OK", {End::UseOlderDialogs, End::Ok}, {true, false}, {0, 1}, 1, 0, 1},
        {"older then Cancel", {End::UseOlderDialogs, End::Cancel}, {true, false}, {0, 1}, 1, 0, 1},
        {"unchanged switch then change",
         {End::UseOlderDialogs, End::Ok},
         {false, true},
         {0, 1},
         1,
         0,
         1},
        {"older, newer, unchanged",
         {End::UseOlderDialogs, End::UseNewerDialogs, End::Ok},
         {false, false, false},
         {0, 1, 0},
         0,
         1,
         0},
        {"newer then change", {End::UseNewerDialogs, End::Ok}, {false, true}, {0, 0}, 1, 0, 0},
    };
    for (const TOpening opening : Openings)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", " + NameOf(opening));
            TMMIProject project;
            StartCase();
            TGraphic* graphic = AddNew(new TRectangle(10, 10, 60, 40, 1));
            Dialogs.EditAttributes = [&](TGraphic&, TDynAttrValues& values, TDynObjInterface&) {
                const std::size_t run = Dialogs.AttributeRuns.size() - 1;
                EXPECT_EQ(project.GetDAEditorStyle(), c.Styles.at(run)) << "run " << run;
                if (c.Changes.at(run))
                    values.Beep = 0;
                return c.Ends.at(run);
            };
            OpenEditorOn(opening, *graphic);

            ASSERT_EQ(Dialogs.AttributeRuns.size(), c.Ends.size());
            EXPECT_EQ(Dialogs.AttributeRuns[1].Values.Beep, c.Changes[0] ? 0 : 1);
            EXPECT_EQ(project.GetDAEditorStyle(), c.Style);
            EXPECT_EQ(Frame.Recorded.size(), 1u);
            EXPECT_EQ(StepsLeft(), c.Steps);
            EXPECT_EQ(graphic->TestFlags(BeepFlag), c.Beep);
        }
}

// A combo box, PID button, table, alarm window, trend and XY plot get
// their dialog on a clone; a changed clone is taken over, an unchanged one withdraws the
// step, Cancel too. The table's edit records no step.
TEST_F(ConDrawWindowAttributeEditorTest, ControlsEditAClone)
{
    editor_testing::AlarmProject project;
    const struct {
        const char* Name;
        std::function<TGraphic*(owl::TWindow*)> Make;
        const char* Dialog;
        bool Recorded;
        std::function<void(TGraphic&)> Change;
        std::function<bool(const TGraphic&)> Changed;
    } kinds[] = {
        {"combo", [](owl::TWindow* w) { return new TDACombo(w, 10, 10, 90, 30, 1); }, "combo", true,
         [](TGraphic& g) {
             static_cast<TDACombo&>(g).AddItem(std::make_unique<TStringDynamicObject>(L"Pump"));
         },
         [](const TGraphic& g) { return static_cast<const TDACombo&>(g).GetItemCount() == 1; }},
        {"PID", [](owl::TWindow* w) { return new TDAPIDButton(w, 10, 10, 90, 40); }, "PID", true,
         [](TGraphic& g) { static_cast<TDAPIDButton&>(g).SetTrendTimeSpan(15); },
         [](const TGraphic& g) {
             return static_cast<const TDAPIDButton&>(g).GetTrendTimeSpan() == 15;
         }},
        {"table", [](owl::TWindow* w) { return new TTable(w, 10, 10, 200, 120, 1); }, "table",
         false, [](TGraphic& g) { static_cast<TTable&>(g).SetIndexTitle(L"Row"); },
         [](const TGraphic& g) {
             return std::wstring(static_cast<const TTable&>(g).GetIndexTitle().GetText()) == L"Row";
         }},
        {"alarm", [](owl::TWindow* w) { return new TAlarm(w, 10, 10, 200, 120, 1); }, "alarm", true,
         [](TGraphic& g) { static_cast<TAlarm&>(g).SetMaxLines(77); },
         [](const TGraphic& g) { return static_cast<const TAlarm&>(g).GetMaxLines() == 77; }},
        {"trend", [](owl::TWindow*) { return new TTrend(10, 10, 200, 120, 1); }, "trend", true,
         [](TGraphic& g) { static_cast<TTrend&>(g).EditSettings().TimeSpan = 90; },
         [](const TGraphic& g) {
             return static_cast<const TTrend&>(g).GetSettings().TimeSpan == 90;
         }},
        {"XY plot", [](owl::TWindow*) { return new TXYPlot(nullptr, 10, 10, 200, 120, 1); },
         "XY plot", true, [](TGraphic& g) { static_cast<TXYPlot&>(g).EditSettings().XMaximum = 9; },
         [](const TGraphic& g) {
             return static_cast<const TXYPlot&>(g).GetSettings().XMaximum == 9;
         }},
    };
    enum TAnswer { Changed, Unchanged, Cancelled };
    for (const TOpening opening : Openings)
        for (const auto& kind : kinds)
            for (const TAnswer answer : {Changed, Unchanged, Cancelled}) {
                SCOPED_TRACE(std::string(kind.Name) + " " + std::to_string(answer) + ", "
                             + NameOf(opening));
                StartCase();
                TGraphic* control = AddNew(kind.Make(Window.get()));
                const TGraphic* edited = nullptr;
                Dialogs.EditControl = [&](TGraphic& working) {
                    edited = &working;
                    EXPECT_EQ(working.IsA(), control->IsA());
                    if (answer == Changed)
                        kind.Change(working);
                    return answer != Cancelled;
                };
                OpenEditorOn(opening, *control);

                EXPECT_EQ(Dialogs.ControlRuns, std::vector<std::string>{kind.Dialog});
                EXPECT_NE(edited, control);
                EXPECT_TRUE(Dialogs.AttributeRuns.empty());
                EXPECT_EQ(Frame.Recorded.size(), kind.Recorded ? 1u : 0u);
                EXPECT_EQ(StepsLeft(), kind.Recorded && answer == Changed ? 1 : 0);
                EXPECT_EQ(kind.Changed(*control), answer == Changed);
                EXPECT_EQ(Window->IsModified() != 0, answer == Changed);
                EXPECT_EQ(Window->GetContents()->At(0), control);
            }
}

// A SuperTrend's sheet runs on a copy under one step. An unchanged OK and
// Cancel drop the step. A change is installed: the frame member takes the
// new corners, the toolbar is built anew (which shows the normal span
// again), a new id moves the SuperTrend in the project's register, and the
// window is modified.
TEST_F(ConDrawWindowAttributeEditorTest, SuperTrendSheetInstallsTheCopy)
{
    editor_testing::AlarmProject project;
    TSuperTrendMgr manager;
    const testing_support::ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr>
        installed(manager);
    enum TAnswer { Changed, Unchanged, Cancelled };
    for (const TOpening opening : Openings)
        for (const TAnswer answer : {Changed, Unchanged, Cancelled}) {
            SCOPED_TRACE(std::to_string(answer) + ", " + NameOf(opening));
            StartCase();
            auto* trend = AddNew(new TSuperTrend(Window.get(), 1, 10, 10, 310, 210, 1));
            trend->SetSuperTrendId(manager.Register(*trend)->GetSuperTrendId());
            const int id = trend->GetSuperTrendId();
            trend->GetCurrentSpan().SpanCount = 2;
            Dialogs.EditControl = [&](TGraphic& graphic) {
                auto& working = static_cast<TSuperTrend&>(graphic);
                EXPECT_NE(&working, trend);
                if (answer == Changed) {
                    const TMMIPoint first(40, 50);
                    const TMMIPoint second(440, 350);
                    working.SetCornerPoints(&first, &second);
                    working.GetNormalSpan().SpanCount = 10;
                    working.SetSuperTrendId(id + 7);
                }
                return answer != Cancelled;
            };
            OpenEditorOn(opening, *trend);

            EXPECT_EQ(Dialogs.ControlRuns, std::vector<std::string>{"SuperTrend"});
            EXPECT_EQ(Frame.Recorded.size(), 1u);
            EXPECT_EQ(StepsLeft(), answer == Changed ? 1 : 0);
            EXPECT_EQ(Window->IsModified() != 0, answer == Changed);
            EXPECT_EQ(Window->GetContents()->At(0), trend);
            EXPECT_EQ(trend->GetCurrentSpan().SpanCount, answer == Changed ? 10 : 2);
            const int expectedId = answer == Changed ? id + 7 : id;
            EXPECT_EQ(trend->GetSuperTrendId(), expectedId);
            EXPECT_NE(manager.FindById(expectedId), nullptr);
            EXPECT_EQ(manager.GetCount(), 1);
            const TGraphic* frame = trend->GetFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->FirstCorner().X, answer == Changed ? 40 : 10);
            EXPECT_EQ(frame->SecondCorner().Y, answer == Changed ? 350 : 210);
            EXPECT_NE(trend->GetToolbarControls()[TSuperTrend::RealTimeControl], nullptr);
            manager.Unregister(*trend);
        }
}

// A configured trend or XY plot keeps its corners and is laid out again
// from its new settings; a cancelled dialog leaves its record as it was,
// byte for byte.
TEST_F(ConDrawWindowAttributeEditorTest, ChartsKeepCornersAndRecords)
{
    const auto record = [](const TGraphic& graphic) {
        return testing_support::Written([&](owl::opstream& os) { os << &graphic; });
    };
    const auto corners = [](const TGraphic& graphic) {
        return std::vector<int>{graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
    };
    for (const TOpening opening : Openings) {
        SCOPED_TRACE(NameOf(opening));
        {
            StartCase();
            TTrend* trend = AddNew(new TTrend(20, 30, 320, 230, 1));
            const std::vector<int> placed = corners(*trend);
            const int majorLines = trend->GetVerticalMajorLines()->GetCount();
            const testing_support::Bytes before = record(*trend);
            Dialogs.EditControl = [](TGraphic& working) {
                static_cast<TTrend&>(working).EditSettings().XMajorDivisions = 8;
                return false;
            };
            OpenEditorOn(opening, *trend);
            EXPECT_EQ(record(*trend), before);
            Dialogs.EditControl = [](TGraphic& working) {
                static_cast<TTrend&>(working).EditSettings().XMajorDivisions = 8;
                return true;
            };
            OpenEditorOn(opening, *trend);
            EXPECT_EQ(Dialogs.ControlRuns, (std::vector<std::string>{"trend", "trend"}));
            EXPECT_EQ(corners(*trend), placed);
            EXPECT_EQ(trend->GetSettings().XMajorDivisions, 8);
            EXPECT_GT(trend->GetVerticalMajorLines()->GetCount(), majorLines);
            EXPECT_EQ(StepsLeft(), 1);
        }
        StartCase();
        TXYPlot* plot = AddNew(new TXYPlot(nullptr, 20, 30, 320, 230, 1));
        const std::vector<int> placed = corners(*plot);
        // A new plot takes its object id when it is first written.
        record(*plot);
        const testing_support::Bytes before = record(*plot);
        Dialogs.EditControl = [](TGraphic& working) {
            static_cast<TXYPlot&>(working).GetTitle() = TVantikStringW(L"Flow Map");
            return false;
        };
        OpenEditorOn(opening, *plot);
        EXPECT_EQ(record(*plot), before);
        Dialogs.EditControl = [](TGraphic& working) {
            static_cast<TXYPlot&>(working).GetTitle() = TVantikStringW(L"Flow Map");
            return true;
        };
        OpenEditorOn(opening, *plot);
        EXPECT_EQ(Dialogs.ControlRuns, (std::vector<std::string>{"XY plot", "XY plot"}));
        EXPECT_EQ(corners(*plot), placed);
        EXPECT_EQ(std::wstring(plot->GetTitle().GetText()), L"Flow Map");
        EXPECT_EQ(StepsLeft(), 1);
    }
}

// Deleting the attributes of a selection of primary graphics empties each
// and marks the window modified; a selection that holds a graphic that is
// not primary is refused and keeps its attributes.
TEST_F(ConDrawWindowAttributeEditorTest, DeleteAttributesOfPrimaryGraphicsOnly)
{
    const struct {
        const char* Name;
        bool WithPlot;
    } cases[] = {{"rectangles", false}, {"rectangles and an XY plot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartCase();
        std::vector<TGraphic*> selection = AddRectangles(*Window, 2);
        if (c.WithPlot) {
            selection.push_back(new TXYPlot(nullptr, 100, 10, 200, 90, 1));
            Window->GetContents()->Add(selection.back());
        }
        for (TGraphic* graphic : selection)
            graphic->GetOrCreateInterface().SetEngineAttr(new TDynAttrVisibleBlink);
        Select(*Window, selection);
        Window->ClearModified();
        MessageBoxRecorder boxes;
        Window->DeleteSelectionDynamicAttributes();

        for (TGraphic* graphic : selection)
            EXPECT_EQ(graphic->GetInterface() != nullptr, c.WithPlot);
        EXPECT_EQ(Window->IsModified() != 0, !c.WithPlot);
        ASSERT_EQ(boxes.Calls().size(), c.WithPlot ? 1u : 0u);
        if (c.WithPlot) {
            EXPECT_EQ(boxes.Calls()[0].Text,
                      L"The chosen graphic(s) must only be Primary Graphic(s).");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Dynamic Attributes Aborted");
        }
    }
}
