// Window export and import through the main frame: the dialogs, the ids a
// cancelled or failing export keeps, the old file a failing export keeps,
// and the import of an exported window: its engines mapped (grouped tags
// too), its graphics attached, and its renaming through Window Properties;
// an import given up leaves no window, no registration and no id taken.

#include "FrameTesting.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/IdMgr.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"
#include "ui/FileDialogs.h"

#include "support/AlarmPointTesting.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int WecSourceId = 3;
constexpr int WecEngineA = 3;
constexpr int WecEngineB = 4;
const char* const WecMappingCaption = "Choose Imported Window Control Engines";

// What a file dialog was shown with.
struct FileNameSeen {
    std::string Title;
    std::string DefaultExtension;
    DWORD Flags = 0;
};

// The frame's Window Properties command as the import runs it: the window
// procedure answers the command before the frame sees it, with what the
// user would have done in the dialog.
class WecPropertiesStandIn {
  public:
    using TAnswer = std::function<void(TConDrawWindow& active)>;

    WecPropertiesStandIn(TConMainWindow& frame, std::vector<TAnswer> answers)
        : Frame(frame), Answers(std::move(answers))
    {
        Current = this;
        Previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            frame.GetHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~WecPropertiesStandIn()
    {
        SetWindowLongPtrA(Frame.GetHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
        Current = nullptr;
    }
    WecPropertiesStandIn(const WecPropertiesStandIn&) = delete;
    WecPropertiesStandIn& operator=(const WecPropertiesStandIn&) = delete;

    int Runs() const { return Ran; }

    // The answers the dialog gives: a new name, Cancel.
    static TAnswer Rename(const wchar_t* name)
    {
        return [name](TConDrawWindow& window) { window.GetProperties()->SetName(name); };
    }
    // The name kept while another property changed: the command records
    // its undo step.
    static TAnswer KeepRecorded(TConMainWindow& frame)
    {
        return [&frame](TConDrawWindow& window) {
            frame.RecordWindowStateUndo(&window, CM_WINDOW_PROPERTIES, "Window Properties");
            window.GetProperties()->Width += 10;
        };
    }
    static TAnswer Cancel()
    {
        return [](TConDrawWindow&) { gWindowPropertiesCancelled = true; };
    }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        WecPropertiesStandIn* self = Current;
        if (message != WM_COMMAND || LOWORD(wParam) != CM_WINDOW_PROPERTIES || self == nullptr)
            return CallWindowProcA(self->Previous, window, message, wParam, lParam);
        gWindowPropertiesCancelled = false;
        TConDrawWindow* active = self->Frame.GetActiveDrawWindow();
        if (active == nullptr || self->Ran >= int(self->Answers.size())) {
            ADD_FAILURE() << "Window Properties run " << self->Ran + 1 << " unexpected";
            gWindowPropertiesCancelled = true;
            return 0;
        }
        self->Answers[std::size_t(self->Ran++)](*active);
        return 0;
    }

    static inline WecPropertiesStandIn* Current = nullptr;
    TConMainWindow& Frame;
    std::vector<TAnswer> Answers;
    WNDPROC Previous = nullptr;
    int Ran = 0;
};

class WindowExportCommands : public FrameTest {
  protected:
    // A project with the engines A and B and one active window "Pumps"
    // (id 3) holding a rectangle bound to engine A, and a group of a
    // button, an alarm window and a rectangle bound to engine A.
    TConDrawWindow& Open()
    {
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({WecSourceId}, {L"Pumps"}).front();
        Frame->Project()->WindowIds->Reserve(WecSourceId);
        for (const auto& [id, name] : {std::pair{WecEngineA, "PLANT-A"}, {WecEngineB, "PLANT-B"}}) {
            auto* engine = new TController;
            engine->SetId(id);
            engine->SetName(name);
            GetControllerList()->ReserveId(id);
            GetControllerList()->Add(engine);
        }
        Frame->ActivateDrawWindow(0, WecSourceId);
        TPicture& contents = *window.GetContents();
        contents.Add(Bound(WecEngineA));
        auto* group = new TPicture(1);
        group->Add(new TButtonGraphic(nullptr, 0, 0, 60, 20, 1));
        group->Add(new TAlarm(nullptr, 0, 30, 150, 90, 1));
        group->Add(Bound(WecEngineA));
        contents.Add(group);
        Point = AddWithItsId(*GetAlarmPointDataBase(), new TAlarmPoint(7));
        auto* alarm = new TAlarm(nullptr, 200, 30, 350, 90, 1);
        alarm->AddAlarmPoint(Point);
        contents.Add(alarm);
        contents.Add(new TSuperTrend(0, 100, 200, 300, 1));
        return window;
    }

    static TRectangle* Bound(int engineId)
    {
        auto* tag = new TQuelan200Tag;
        tag->engineId = engineId;
        tag->itemType = itInteger;
        tag->objectId = 40;
        tag->SetName("Level");
        tag->RefreshEngineName();
        auto* visibility = new TDynAttrVisibleBlink;
        visibility->SetTag(tag);
        auto* rectangle = new TRectangle(0, 0, 10, 10, 1);
        rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
        return rectangle;
    }

    // The engine of the rectangle's tag, at the top or inside the group.
    static int EngineOf(TGraphic* graphic)
    {
        int engine = -1;
        graphic->GetInterface()->ForEachObject(
            [](TDynamicAttr* attribute, void* found) {
                *static_cast<int*>(found) =
                    static_cast<TQuelan200Tag*>(attribute->GetTag())->engineId;
            },
            &engine);
        return engine;
    }

    // The export with its save dialog answered by the path (empty: cancel).
    FileNameSeen Export(const std::string& path)
    {
        FileNameSeen seen;
        CommonDialogRecorder<TFileNameDialogW> dialog([&](TFileNameDataW& data) {
            seen = {Narrow(data.Ofn.lpstrTitle), Narrow(data.Ofn.lpstrDefExt), data.Ofn.Flags};
            std::wcscpy(data.Ofn.lpstrFile, Widen(path).c_str());
            return path.empty() ? IDCANCEL : IDOK;
        });
        Send(CM_EXPORT_WINDOW);
        return seen;
    }

    // The import with its open dialog answered by the path (empty:
    // cancel) and the engine mapping dialog by the script: "A>B" maps the
    // engine A onto B and presses OK, "=" presses OK mapping nothing, ""
    // cancels.
    FileNameSeen Import(const std::string& path, const std::string& mapping)
    {
        FileNameSeen seen;
        CommonDialogRecorder<TFileNameDialogW> dialog([&](TFileNameDataW& data) {
            seen = {Narrow(data.Ofn.lpstrTitle), Narrow(data.Ofn.lpstrDefExt), data.Ofn.Flags};
            std::wcscpy(data.Ofn.lpstrFile, Widen(path).c_str());
            return path.empty() ? IDCANCEL : IDOK;
        });
        WhenShown mappingDialog(WecMappingCaption, [&mapping, this](HWND shown) {
            MappingShown = true;
            if (mapping.empty()) {
                Press(shown, IDCANCEL);
                return;
            }
            if (mapping == "A>B") {
                Choose(GetDlgItem(shown, IDL_IWC_IMPORTED), WecEngineA);
                Choose(GetDlgItem(shown, IDL_IWC_CURRENT), WecEngineB);
            }
            Press(shown, IDOK);
        });
        Send(CM_IMPORT_WINDOW);
        return seen;
    }

    // Selects the line of the engine as a click does.
    static void Choose(HWND list, int engineId)
    {
        char id[8];
        std::snprintf(id, sizeof id, "%02d", engineId);
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            char text[16] = {};
            ListView_GetItemText(list, row, 0, text, sizeof text);
            if (std::strcmp(text, id) == 0) {
                ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                      LVIS_SELECTED | LVIS_FOCUSED);
                return;
            }
        }
        ADD_FAILURE() << "no line " << id;
    }

    std::vector<TConDrawWindow*> Windows() const
    {
        std::vector<TConDrawWindow*> windows;
        const TDrawings& drawings = *Frame->Project()->Drawings;
        for (int i = 0; i < drawings.Count(); ++i)
            windows.push_back(dynamic_cast<TConDrawWindow*>(drawings.At(i)));
        return windows;
    }

    // Whether the project's id manager would hand out the id next.
    bool NextFreeId(int id) const
    {
        TIdMgr copy(0);
        copy.CopyFrom(Frame->Project()->WindowIds.get());
        int next = -1;
        return copy.Allocate(next) != 0 && next == id;
    }

    TempFolder Folder{"window-export-commands"};
    const std::string Path = Folder.In("Pumps.ixw");
    bool MappingShown = false;
    TAlarmPoint* Point = nullptr;
};

} // namespace

// Without an active window the export only says so. A cancelled export
// writes nothing and leaves both ids as they were.
TEST_F(WindowExportCommands, ACancelledExportKeepsBothIds)
{
    TConDrawWindow& window = Open();
    const FileNameSeen seen = Export("");
    EXPECT_EQ(seen.Title, "Export Window As");
    EXPECT_EQ(seen.DefaultExtension, "ixw");
    EXPECT_NE(seen.Flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(window.GetWindowId(), WecSourceId);
    EXPECT_EQ(window.GetProperties()->WindowId, std::uint32_t(WecSourceId));
    EXPECT_TRUE(Folder.Entries().empty());

    Frame->ClearActiveDrawWindow();
    MessageBoxRecorder boxes;
    Send(CM_EXPORT_WINDOW);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"No Window Selected");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Export Window");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

// An export failing at any file operation is told with the file and the
// system's reason; the file it was to replace stays byte for byte, no
// temporary file stays beside it, and both ids are as they were.
TEST_F(WindowExportCommands, AFailingExportKeepsTheOldFileAndTheIds)
{
    TConDrawWindow& window = Open();
    const std::string old = "an earlier export";
    std::vector<TMessageBoxCall> told;
    CutAtEveryStep(
        FileFault{0, ERROR_DISK_FULL},
        [&] {
            WriteWholeFile(Path, old);
            MessageBoxRecorder boxes;
            Export(Path);
            told = boxes.Calls();
        },
        [&](int, bool failed) {
            EXPECT_EQ(window.GetWindowId(), WecSourceId);
            EXPECT_EQ(window.GetProperties()->WindowId, std::uint32_t(WecSourceId));
            EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Pumps.ixw"});
            if (!failed) {
                EXPECT_TRUE(told.empty());
                EXPECT_NE(ReadWholeFile(Path), old);
                return;
            }
            EXPECT_EQ(ReadWholeFile(Path), old);
            ASSERT_EQ(told.size(), 1u);
            const std::string text = Narrow(told[0].Text);
            EXPECT_NE(text.find(Path), std::string::npos) << text;
            EXPECT_NE(text.find(SystemMessageText(ERROR_DISK_FULL)), std::string::npos) << text;
            EXPECT_EQ(told[0].Caption, L"Export Window");
        });
}

// Imported, the window gets the next free id and the name given in Window
// Properties; its tags on engine A, grouped ones too, are on engine B; its
// grouped button has its control in the new window, its grouped alarm
// window stays unattached while the top-level one joins the project. A
// second import gives a second window with an id of its own.
TEST_F(WindowExportCommands, ImportsMapEnginesAttachAndTakeTheirOwnIds)
{
    TConDrawWindow& source = Open();
    Export(Path);
    Frame->Project()->Modified = 0;
    int renamed = 0;
    for (const wchar_t* name : {L"Pumps 2", L"Pumps 4"}) {
        SCOPED_TRACE(Narrow(name));
        WecPropertiesStandIn properties(*Frame, {WecPropertiesStandIn::Rename(name)});
        const FileNameSeen seen = Import(Path, "A>B");
        EXPECT_EQ(seen.Title, "Import Window");
        EXPECT_EQ(seen.DefaultExtension, "ixw");
        EXPECT_TRUE(MappingShown);
        EXPECT_EQ(properties.Runs(), 1);
        renamed += properties.Runs();
    }
    ASSERT_EQ(renamed, 2);
    const std::vector<TConDrawWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0], &source);
    EXPECT_NE(windows[1]->GetWindowId(), WecSourceId);
    EXPECT_NE(windows[2]->GetWindowId(), windows[1]->GetWindowId());
    EXPECT_STREQ(windows[1]->GetProperties()->Name, L"Pumps 2");
    EXPECT_EQ(Frame->GetActiveDrawWindow(), windows[2]);
    EXPECT_EQ(Frame->Project()->Modified, 1);

    TConDrawWindow& imported = *windows[1];
    EXPECT_EQ(imported.GetProperties()->WindowId, std::uint32_t(imported.GetWindowId()));
    TPicture& contents = *imported.GetContents();
    ASSERT_EQ(contents.GetCount(), 4);
    EXPECT_EQ(EngineOf(contents.At(0)), WecEngineB);
    auto& group = dynamic_cast<TPicture&>(*contents.At(1));
    EXPECT_EQ(EngineOf(group.At(2)), WecEngineB);
    const HWND button = dynamic_cast<TButtonGraphic&>(*group.At(0)).GetControlHandle();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetParent(button), imported.GetHandle());
    EXPECT_FALSE(GetAlarmDataBase()->Contains(dynamic_cast<TAlarm*>(group.At(1))));
    auto* alarm = dynamic_cast<TAlarm*>(contents.At(2));
    EXPECT_TRUE(GetAlarmDataBase()->Contains(alarm));
    EXPECT_TRUE(Point->HasAlarmWindowId(alarm->GetAlarmWindowId()));
    auto* trend = dynamic_cast<TSuperTrend*>(contents.At(3));
    EXPECT_EQ(trend->GetWindowId(), imported.GetWindowId());
    EXPECT_TRUE(imported.HoldsAlarmWindow());
    EXPECT_TRUE(imported.HoldsSuperTrend());
    // The source keeps its own engines.
    EXPECT_EQ(EngineOf(source.GetContents()->At(0)), WecEngineA);
}

// The pixels inside the place (inset by 2) that differ from the colour.
int WecPixelsOtherThan(const MemoryCanvas& shot, RECT place, COLORREF colour)
{
    return shot.Count({place.left + 2, place.top + 2, place.right - 2, place.bottom - 2},
                      [colour](COLORREF pixel) { return pixel != colour; });
}

// An imported window draws its trend, its X-Y plot and its SuperTrend as it
// shows, without the project being reopened: each stands in pixels other
// than the window's background.
TEST_F(WindowExportCommands, AnImportedWindowDrawsItsTrendPlotAndSuperTrend)
{
    StartWithoutProject();
    // Shown, so that the windows' pixels can be read.
    ShowWindow(Frame->GetHandle(), SW_SHOWNOACTIVATE);
    TConDrawWindow& source = *GiveProject({WecSourceId}, {L"Charts"}).front();
    Frame->Project()->WindowIds->Reserve(WecSourceId);
    Frame->ActivateDrawWindow(0, WecSourceId);
    struct Chart {
        const char* Name;
        RECT Place;
    };
    const Chart charts[] = {
        {"trend", {10, 10, 190, 120}},
        {"X-Y plot", {200, 10, 380, 150}},
        // The plot area, above the toolbar strip.
        {"SuperTrend", {10, 160, 370, 250}},
    };
    TPicture& contents = *source.GetContents();
    contents.Add(new TTrend(10, 10, 190, 120, 1));
    contents.Add(new TXYPlot(&source, 200, 10, 380, 150, 1));
    contents.Add(new TSuperTrend(&source, WecSourceId, 10, 160, 370, 340, 1));
    Export(Path);
    WecPropertiesStandIn properties(*Frame, {WecPropertiesStandIn::Rename(L"Charts 2")});
    Import(Path, "=");
    ASSERT_EQ(properties.Runs(), 1);
    TConDrawWindow* imported = Frame->GetActiveDrawWindow();
    ASSERT_NE(imported, nullptr);
    ASSERT_NE(imported, &source);

    ShowWindow(source.GetHandle(), SW_HIDE);
    const HWND shown = imported->GetHandle();
    RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const MemoryCanvas shot(400, 400);
    const HDC dc = GetDC(shown);
    BitBlt(shot.Context(), 0, 0, 400, 400, dc, 0, 0, SRCCOPY);
    ReleaseDC(shown, dc);
    const COLORREF background = shot.Pixel(5, 155);
    for (const Chart& chart : charts)
        EXPECT_GT(WecPixelsOtherThan(shot, chart.Place, background), 100) << chart.Name;
}

// Keeping "Imported Window" asks for another name and runs Window
// Properties again; Cancel there leaves no window, no alarm-window or
// SuperTrend registration, no undo step holding the window and the id free;
// the project is not marked.
TEST_F(WindowExportCommands, AnImportGivenUpLeavesNothing)
{
    Open();
    Export(Path);
    Frame->Project()->Modified = 0;
    const std::vector<TConDrawWindow*> before = Windows();
    const int superTrends = GetSuperTrendMgr()->GetCount();
    int freeId = -1;
    {
        TIdMgr copy(0);
        copy.CopyFrom(Frame->Project()->WindowIds.get());
        ASSERT_NE(copy.Allocate(freeId), 0);
    }
    MessageBoxRecorder boxes;
    const std::size_t steps = UndoSteps(*Frame);
    WecPropertiesStandIn properties(
        *Frame, {WecPropertiesStandIn::KeepRecorded(*Frame), WecPropertiesStandIn::Cancel()});
    Import(Path, "A>B");

    EXPECT_EQ(properties.Runs(), 2);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"This window must be renamed");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Import Window");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_FALSE(gWindowPropertiesCancelled);
    EXPECT_EQ(Windows(), before);
    EXPECT_EQ(Frame->Project()->OpenWindows->Count(), 0);
    EXPECT_EQ(Frame->GetActiveDrawWindow(), before.front());
    EXPECT_EQ(GetAlarmDataBase()->Count(), 0);
    EXPECT_TRUE(Point->GetAlarmWindowIds().empty());
    EXPECT_EQ(GetSuperTrendMgr()->GetCount(), superTrends);
    EXPECT_TRUE(NextFreeId(freeId));
    EXPECT_EQ(Frame->Project()->Modified, 0);
    EXPECT_EQ(UndoSteps(*Frame), steps);
}

// Cancelling the engine mapping imports nothing and frees the id;
// cancelling the open dialog still marks the project for a scanner tag
// regeneration.
TEST_F(WindowExportCommands, CancelledDialogsImportNothing)
{
    Open();
    Export(Path);
    const std::vector<TConDrawWindow*> before = Windows();
    int freeId = -1;
    {
        TIdMgr copy(0);
        copy.CopyFrom(Frame->Project()->WindowIds.get());
        ASSERT_NE(copy.Allocate(freeId), 0);
    }
    Frame->Project()->Modified = 0;
    WecPropertiesStandIn properties(*Frame, {});
    Import(Path, "");
    EXPECT_TRUE(MappingShown);
    EXPECT_EQ(Windows(), before);
    EXPECT_TRUE(NextFreeId(freeId));
    EXPECT_EQ(Frame->Project()->Modified, 0);

    Import("", "");
    EXPECT_EQ(Windows(), before);
    EXPECT_EQ(Frame->Project()->Modified, 1);
}

// A damaged file is told, naming it, and imports nothing.
TEST_F(WindowExportCommands, ADamagedFileImportsNothing)
{
    Open();
    Export(Path);
    const std::string whole = ReadWholeFile(Path);
    WriteWholeFile(Path, whole.substr(0, whole.size() - 10));
    const std::vector<TConDrawWindow*> before = Windows();
    Frame->Project()->Modified = 0;
    MessageBoxRecorder boxes;
    WecPropertiesStandIn properties(*Frame, {});
    Import(Path, "A>B");
    EXPECT_FALSE(MappingShown);
    EXPECT_EQ(Windows(), before);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(Narrow(boxes.Calls()[0].Text).find(Path), std::string::npos);
    EXPECT_EQ(Frame->Project()->Modified, 0);
}

// With every window id taken the import says so under the window's name
// and imports nothing.
TEST_F(WindowExportCommands, WithoutAFreeIdNothingIsImported)
{
    Open();
    Export(Path);
    for (int id = 0; Frame->Project()->WindowIds->Reserve(id) != 0; ++id)
        ;
    const std::vector<TConDrawWindow*> before = Windows();
    Frame->Project()->Modified = 0;
    MessageBoxRecorder boxes;
    Import(Path, "A>B");
    EXPECT_FALSE(MappingShown);
    EXPECT_EQ(Windows(), before);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"ERROR: Can't read window. Problem with the Window's Id.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Imported Window");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(Frame->Project()->Modified, 0);
}
