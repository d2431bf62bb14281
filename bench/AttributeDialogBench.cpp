// Times the graphic dynamic attributes dialog over a rectangle of a real
// draw window whose tags are bound to the shared strategy of 20,000 objects:
//  - opening it (set-up through its first paint) on a rectangle with 500
//    Send Value instances, then expanding them: the kind's page shown by a
//    click on its name, then the click on the kind's icon that lists a row
//    per further instance and the place for a new one, painted. The window
//    system's own share is measured beside it in the same runs: the same
//    two templates made by the kit with nothing filled, the dialog shown and
//    painted, the Send Value page made in it as a child page, shown and
//    painted. The target is a ratio to that floor (at most 1.3);
//  - showing the Fill Color page of a rectangle whose Fill Color tag is an
//    Integer variable of the strategy: the page's set-up fills its item
//    combo with the engine's items;
//  - OK on a rectangle with both attributes, both pages shown and the
//    instances listed, after the hot key, its modifiers, Beep, the focus
//    frame and the position and size were changed: the values written back,
//    the graphic moved and sized in its window, the pages and the dialog
//    closed.
// Each figure is the median of a few runs, the last two counted against
// their 250 ms target; the time to take the 500 instance rows from the list
// again is printed beside them, without a target. The strategy is loaded
// once beforehand, as the strategy manager keeps it. Run by hand on a
// display: daskel_bench.exe attribute_dialog_bench

#include "app/Startup.h"
#include "bench/BenchRun.h"
#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"
#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/TagValueKind.h"
#include "editor/ConDrawWindow.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/Dialog.h"
#include "owl/FrameWindow.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include "support/DialogDriving.h"
#include "support/WindowPropertiesFor.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace attribute_dialog_bench {

using Clock = std::chrono::steady_clock;
using Dialog = GraphicDynamicAttributesDlg;

const int Runs = bench::Repeats(7);
const int SendValues = bench::Sized(500, 2);
constexpr double TargetMilliseconds = 250.0;
constexpr double FloorRatioTarget = 1.3;

// The caller's working container and values, as Edit Dynamic Attributes
// hands them to the dialog.
struct TWorking {
    TDynObjInterface Attributes;
    int Beep = 0;
    int FocusFrame = 0;
    int HotKey = 0;
    int Modifiers = 0;
};

TQuelan200Tag* TagOf(const TTagList& integers, int n)
{
    const std::string name = "Integer" + std::to_string(n);
    return static_cast<TQuelan200Tag*>(integers.TagListFindByName(name.c_str())->Clone());
}

void AddSendValues(TWorking& working, const TTagList& integers)
{
    for (int n = 0; n < SendValues; ++n) {
        auto* send = new TDynAttrSendData();
        send->SetTag(TagOf(integers, n));
        send->fixedText.Set("5");
        working.Attributes.AddOperatorAttr(send);
    }
}

// A Fill Color read as discrete from an Integer variable of the strategy.
void AddFillColor(TWorking& working, const TTagList& integers)
{
    auto* color = new TDynAttrColor(FillColorKind);
    color->SetTag(TagOf(integers, 0));
    color->valueKind.Set(TTagValueKind::Discrete);
    working.Attributes.SetEngineAttr(color);
}

// The rectangle, placed in the window as its selection.
TRectangle* Place(TConDrawWindow& window, int x)
{
    auto* rectangle = new TRectangle(x, 20, x + 100, 70, 0);
    window.GetContents()->Add(rectangle);
    window.GetSelection()->ForgetAll();
    window.GetSelection()->Add(rectangle);
    return rectangle;
}

// The dialog on the graphic, set up, shown and painted; null when it could
// not be created.
std::unique_ptr<Dialog> OpenDialog(TConDrawWindow& window, TGraphic& graphic, TWorking& working)
{
    auto dialog = std::make_unique<Dialog>(nullptr, nullptr, &graphic, &working.Beep,
                                           &working.FocusFrame, &working.HotKey, &working.Modifiers,
                                           &working.Attributes, &window, window.GetPort());
    if (!dialog->Create())
        return nullptr;
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    UpdateWindow(dialog->GetHandle());
    return dialog;
}

int RowOf(HWND list, int kind)
{
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = kind;
    return int(SendMessageA(list, LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)));
}

// A click on a row, within the part of it given: the row is selected, then
// the list tells the dialog of the click; the list is painted after.
void ClickRow(Dialog& dialog, int listId, int row, UINT area)
{
    const HWND list = dialog.GetDlgItem(listId);
    ListView_EnsureVisible(list, row, FALSE);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RECT rect = {};
    ListView_GetItemRect(list, row, &rect, area);
    NMITEMACTIVATE click = {};
    click.hdr = {list, UINT_PTR(listId), UINT(NM_CLICK)};
    click.iItem = row;
    click.ptAction = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    SendMessageA(dialog.GetHandle(), WM_NOTIFY, WPARAM(listId), LPARAM(&click));
    UpdateWindow(dialog.GetHandle());
}

// A click on the Send Value row's name shows its page, one on its icon lists
// its instances or takes them from the list again.
void ClickSendValue(Dialog& dialog, UINT area)
{
    ClickRow(dialog, IDL_GDA_OPERATOR, RowOf(dialog.GetDlgItem(IDL_GDA_OPERATOR), SendValueKind),
             area);
}

int OperatorRows(const Dialog& dialog)
{
    return ListView_GetItemCount(dialog.GetDlgItem(IDL_GDA_OPERATOR));
}

void ShowFillColor(Dialog& dialog)
{
    ClickRow(dialog, IDL_GDA_ENGINE, RowOf(dialog.GetDlgItem(IDL_GDA_ENGINE), FillColorKind),
             LVIR_LABEL);
}

// The page on screen: the dialog's visible child dialog.
HWND ShownPage(const Dialog& dialog)
{
    for (HWND child = GetWindow(dialog.GetHandle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::string(className) == "#32770" && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// The tag line of the page on screen; empty without a page.
std::string ShownTagText(const Dialog& dialog)
{
    const HWND page = ShownPage(dialog);
    char text[128] = {};
    if (page != nullptr)
        GetDlgItemTextA(page, IDE_TAG_LINE, text, sizeof text);
    return text;
}

void TypeGeometry(const Dialog& dialog, const TGeometryFields& typed)
{
    for (const auto& [id, value] : {std::pair{IDE_GDA_X, typed.X},
                                    {IDE_GDA_Y, typed.Y},
                                    {IDE_GDA_WIDTH, typed.Width},
                                    {IDE_GDA_HEIGHT, typed.Height}})
        SetWindowTextA(dialog.GetDlgItem(id), std::to_string(value).c_str());
}

// The floor under opening and the Send Value page: both templates made by
// the kit with nothing filled, shown and painted; -1 when either could not
// be made.
double PlainTemplates()
{
    const auto start = Clock::now();
    owl::TDialog dialog(nullptr, IDD_GRAPHIC_DYNATTR);
    if (!dialog.Create())
        return -1;
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.GetHandle());
    owl::TDialog page(&dialog, IDD_SENDDATA);
    if (!page.CreateWithStyle(Dialog::PageStyle))
        return -1;
    ShowWindow(page.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.GetHandle());
    return Milliseconds(start);
}

int NoDialog()
{
    bench::Check(false, "the dialog could not be created: run on a display");
    return 1;
}

// The median of the runs beside the 250 ms target, counted, and the worst
// run under it; whether the median is within.
bool ReportRuns(const char* what, const std::vector<double>& runs)
{
    const bool met = bench::Report(what, Median(runs), "ms", TargetMilliseconds);
    std::printf("  worst of %d runs: %.1f ms\n", int(runs.size()),
                *std::max_element(runs.begin(), runs.end()));
    return met;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("writing and loading the strategy");
    ConnectProgramServices();
    InitializeComAndPictures();
    OleInitialize(nullptr);
    InitGraphicsGlobals();
    int failures = 0;
    bool met = true;
    {
        bench::BenchProject project("AttributeDialogBench");
        auto start = Clock::now();
        const TStrategyTypeLists* lists =
            GetStrategyMgr()->GetTypeLists(project.Engine().GetId(), nullptr, false, false);
        const double loadMs = Milliseconds(start);
        const TTagList* integers = lists != nullptr ? lists->FindTypeList(itInteger) : nullptr;
        if (!bench::Check(integers != nullptr, "the strategy did not load"))
            return 1;

        owl::TFrameWindow frame(nullptr, "Attribute dialog bench");
        frame.Attr().Style = WS_OVERLAPPEDWINDOW;
        frame.Create();
        const auto properties = testing_support::WindowPropertiesFor(L"Bench", 1);
        TConDrawWindow window(&frame, properties.get());
        window.Create();

        std::vector<double> opens;
        std::vector<double> pages;
        std::vector<double> expands;
        std::vector<double> collapses;
        std::vector<double> openAndExpand;
        std::vector<double> floors;
        std::vector<double> fillColors;
        std::vector<double> oks;
        int expandedRows = 0;
        int collapsedRows = 0;
        int items = 0;
        int wrongPages = 0;
        int wrongExpansions = 0;
        bench::Step("open and expand Send Value");
        for (int run = 0; run < Runs; ++run) {
            TWorking working;
            AddSendValues(working, *integers);
            TRectangle* rectangle = Place(window, 10 + run);
            start = Clock::now();
            const auto dialog = OpenDialog(window, *rectangle, working);
            if (!dialog)
                return NoDialog();
            opens.push_back(Milliseconds(start));
            const int openedRows = OperatorRows(*dialog);
            start = Clock::now();
            ClickSendValue(*dialog, LVIR_LABEL);
            pages.push_back(Milliseconds(start));
            if (!ShownTagText(*dialog).ends_with(":Integer0"))
                ++wrongPages;
            start = Clock::now();
            ClickSendValue(*dialog, LVIR_ICON);
            expands.push_back(Milliseconds(start));
            expandedRows = OperatorRows(*dialog);
            start = Clock::now();
            ClickSendValue(*dialog, LVIR_ICON);
            collapses.push_back(Milliseconds(start));
            collapsedRows = OperatorRows(*dialog);
            // A row per further instance and one for a new instance.
            if (expandedRows != openedRows + SendValues || collapsedRows != openedRows)
                ++wrongExpansions;
            openAndExpand.push_back(opens.back() + pages.back() + expands.back());
            floors.push_back(PlainTemplates());
            if (floors.back() < 0)
                return NoDialog();
        }
        bench::Check(wrongPages == 0, "the Send Value page did not show the first instance's tag");
        bench::Check(wrongExpansions == 0, "the instances were not listed, or not taken away");
        bench::Step("show Fill Color");
        for (int run = 0; run < Runs; ++run) {
            TWorking working;
            AddFillColor(working, *integers);
            TRectangle* rectangle = Place(window, 10 + run);
            const auto dialog = OpenDialog(window, *rectangle, working);
            if (!dialog)
                return NoDialog();
            start = Clock::now();
            ShowFillColor(*dialog);
            fillColors.push_back(Milliseconds(start));
            const HWND page = ShownPage(*dialog);
            items = page != nullptr
                ? int(SendDlgItemMessageA(page, IDC_PICKER_ITEM, CB_GETCOUNT, 0, 0))
                : 0;
        }
        bench::Check(items > 0, "the Fill Color page listed no items");
        bench::Step("OK's write-back");
        for (int run = 0; run < Runs; ++run) {
            TWorking working;
            AddSendValues(working, *integers);
            AddFillColor(working, *integers);
            TRectangle* rectangle = Place(window, 10);
            const auto dialog = OpenDialog(window, *rectangle, working);
            if (!dialog)
                return NoDialog();
            ShowFillColor(*dialog);
            ClickSendValue(*dialog, LVIR_LABEL);
            ClickSendValue(*dialog, LVIR_ICON);
            testing_support::Choose(dialog->GetHandle(), IDC_GDA_HOT_KEY, "F5", true);
            for (const int box : {IDX_GDA_CTRL, IDX_GDA_SHIFT, IDX_GDA_BEEP, IDX_GDA_FOCUS_FRAME})
                testing_support::Click(dialog->GetDlgItem(box));
            const TGeometryFields typed = {40 + run, 60, 150, 90 + run};
            TypeGeometry(*dialog, typed);
            start = Clock::now();
            testing_support::Press(*dialog, IDOK);
            oks.push_back(Milliseconds(start));
            if (dialog->IsWindow() || working.HotKey != VK_F5 || working.Modifiers != 6
                || working.Beep != 1 || working.FocusFrame != 1
                || !(ShownGeometry(*rectangle) == typed))
                ++failures;
        }
        window.GetSelection()->ForgetAll();

        std::printf("strategy of %d objects loaded in %.1f ms\n", bench::ObjectCount, loadMs);
        const double floorRatio = Median(openAndExpand) / Median(floors);
        std::printf("open and expand %d Send Value instances: median %.1f ms, worst %.1f ms\n",
                    SendValues, Median(openAndExpand),
                    *std::max_element(openAndExpand.begin(), openAndExpand.end()));
        std::printf("  of which: open %.1f ms, Send Value page %.1f ms, expand (%d rows listed) "
                    "%.1f ms (medians)\n",
                    Median(opens), Median(pages), expandedRows, Median(expands));
        std::printf("  beside: both templates made, shown and painted with nothing filled "
                    "%.1f ms\n",
                    Median(floors));
        met =
            bench::Report("  open and expand / plain templates", floorRatio, "x", FloorRatioTarget);
        std::printf("collapse again (%d rows left): median %.1f ms\n", collapsedRows,
                    Median(collapses));
        char fillColor[80];
        std::snprintf(fillColor, sizeof fillColor, "show Fill Color (%d items in its combo)",
                      items);
        met = ReportRuns(fillColor, fillColors) && met;
        met = ReportRuns("OK's write-back", oks) && met;
        bench::Check(failures == 0, "OK left other values than those typed");
    }
    OleUninitialize();
    UninitializeComAndPictures();
    return benchRun.End(met);
}

} // namespace attribute_dialog_bench
