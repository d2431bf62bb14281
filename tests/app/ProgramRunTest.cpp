// The configurator as a user meets it: the real program started as its own
// process, driven through its menu commands, the file dialog among its own
// windows, the mouse and the keyboard as a user works them, and its files
// and start-up key checked afterwards; damaged and unusable projects on its
// command line. The suite runs alone (the program finds its running instance
// by window class, and real input goes to whatever window is on top under
// the mouse or has the focus).

#include "RunningProgram.h"
#include "UserInput.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "app/ToolBar.h"
#include "controls/DACombo.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/Trigger.h"
#include "editor/MMIDrawWindow.h"
#include "editor/WindowExport.h"
#include "foundation/system/File.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/label/MMILabel.h"
#include "logs/FileAccess.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/LoginUserFiles.h"
#include "project/ProjectIniFile.h"
#include "project/RunTimeSetup.h"
#include "project/WindowFiles.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "resources/dialogs/alarms/AlarmEMailPageIds.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/dialogs/alarms/ConfigureEMailDialogIds.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "resources/dialogs/controls/DAComboConfigDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrRotateDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "resources/dialogs/editing/EditingDialogIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/engines/ControllerPropertiesIds.h"
#include "resources/dialogs/security/AddLoginUserDialogIds.h"
#include "resources/dialogs/security/GetLoginUsersDlgIds.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/dialogs/settings/ApplicationManagerDialogIds.h"
#include "resources/dialogs/settings/ConfiguratorOptionsDialogIds.h"
#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/settings/RuntimeSetupPage2Ids.h"
#include "resources/dialogs/settings/ShowProjectPathDialogIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "resources/owl/OwlRes.h"
#include "security/AccountResolver.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"
#include "shapes/Chosen.h"
#include "shapes/Ellipse.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "support/AlarmPointTesting.h"
#include "support/EngineDefinitions.h"
#include "support/MailHelperTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PermissionKinds.h"
#include "support/ScannerEngine.h"
#include "support/StrategyFixture.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <htmlhelp.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::Widen;
using testing_support::WindowPropertiesFor;

namespace {

const char* const StartupKeyPath = "Software\\Vantik\\Daskel\\Configurator\\Basic\\Start up";
const char* const FrameClass = "TolvinMMIConfigurator";
const char* const DrawWindowClass = "DaskelMMIDrawWindow";
const char* const PaletteClass = "DaskelToolBar";
// The common file dialog's file-name box: the combo box of the explorer
// style, the edit of the old style.
constexpr int FileNameCombo = 0x47C;
constexpr int FileNameEdit = 0x480;

void SetStartupDword(const char* name, DWORD value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, StartupKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

std::string StartupText(const char* name)
{
    char text[MAX_PATH] = "";
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, StartupKeyPath, name, RRF_RT_REG_SZ, nullptr, text, &size)
        != ERROR_SUCCESS)
        return "<none>";
    return text;
}

std::string Caption(HWND window)
{
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Whether the caption comes to show the text within ten seconds.
bool CaptionShows(HWND window, const std::string& text)
{
    for (int tries = 0; tries < 500; ++tries) {
        if (Caption(window).find(text) != std::string::npos)
            return true;
        Sleep(20);
    }
    return false;
}

// The draw windows of the frame, in z-order.
std::vector<HWND> DrawWindows(HWND frame)
{
    std::vector<HWND> found;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM list) {
            char name[64] = "";
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == DrawWindowClass)
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND DrawWindowTitled(HWND frame, const std::string& title)
{
    for (HWND window : DrawWindows(frame))
        if (Caption(window) == title)
            return window;
    return nullptr;
}

// The draw window of that title once the program has made it; null after
// ten seconds without.
HWND WaitForDrawWindow(HWND frame, const std::string& title)
{
    HWND window = nullptr;
    for (int tries = 0; tries < 500 && window == nullptr; ++tries) {
        window = DrawWindowTitled(frame, title);
        Sleep(20);
    }
    return window;
}

// The rectangle of each window of a written project, 50 by 30 with its top
// left corner at the point, turned by the degrees round its centre.
std::unique_ptr<TRectangle> ProjectRectangle(int degrees, POINT at = {250, 200})
{
    auto rectangle = std::make_unique<TRectangle>(at.x, at.y, at.x + 50, at.y + 30, 1);
    if (degrees != 0) {
        TMMIPoint centre;
        rectangle->GetCenter(centre);
        rectangle->Rotate(degrees, &centre);
    }
    return rectangle;
}

// A project of three windows: shown, shown minimised and hidden, each with
// one rectangle, turned by the degrees; with the older attribute dialogs
// when asked.
void WriteProject(const std::string& path, int degrees = 0, bool olderDialogs = false)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    project.SetDAEditorStyle(olderDialogs ? 1 : 0);
    struct Shown {
        const wchar_t* Name;
        DWORD Style;
    };
    const Shown windows[] = {
        {L"Boiler", WS_VISIBLE}, {L"Pumps", WS_VISIBLE | WS_MINIMIZE}, {L"Alarms", 0}};
    int id = 0;
    for (const Shown& shown : windows) {
        auto properties = WindowPropertiesFor(shown.Name, id++);
        properties->Style = (properties->Style & ~(WS_VISIBLE | WS_MINIMIZE)) | shown.Style;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        contents.Add(ProjectRectangle(degrees).release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// Closes the program's frame: a save question that comes is answered
// with the answer; whether one came. The program is then expected to end.
bool CloseAnswering(RunningProgram& program, HWND frame, int answer)
{
    PostMessageA(frame, WM_CLOSE, 0, 0);
    for (int tries = 0; tries < 500; ++tries) {
        if (program.WaitForExit(20) == 0)
            return false;
        if (const HWND question = program.WaitForWindow("#32770", "Save Project", 1)) {
            PostMessageA(question, WM_COMMAND, WPARAM(answer), 0);
            EXPECT_EQ(program.WaitForExit(), 0);
            return true;
        }
    }
    ADD_FAILURE() << "the program neither ended nor asked";
    return false;
}

// The path typed into the program's file dialog as the file name, then OK;
// false without the dialog or its name field.
bool ChooseInFileDialog(HWND dialog, const std::string& path)
{
    if (dialog == nullptr)
        return false;
    HWND name = GetDlgItem(dialog, FileNameCombo);
    if (name == nullptr)
        name = GetDlgItem(dialog, FileNameEdit);
    if (name == nullptr)
        return false;
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

// New Project through the program's file dialog, the control engines it
// then offers left as they are; the project's first window, null when it
// did not come.
HWND MakeNewProject(const RunningProgram& program, HWND frame, const std::string& path)
{
    PostMessageA(frame, WM_COMMAND, CM_NEW_PROJECT, 0);
    if (!ChooseInFileDialog(program.WaitForWindow("#32770", "New Project"), path))
        return nullptr;
    const HWND window = WaitForDrawWindow(frame, "(Untitled)");
    // The window exists, titled, a moment before the program shows it.
    for (int tries = 0; tries < 500 && window != nullptr && !IsWindowVisible(window); ++tries)
        Sleep(20);
    const HWND engines = program.WaitForWindow("#32770", "Control Engines");
    if (engines == nullptr)
        return nullptr;
    PostMessageA(engines, WM_COMMAND, IDCANCEL, 0);
    for (int tries = 0; tries < 500 && IsWindow(engines); ++tries)
        Sleep(20);
    return window;
}

// Whether upper comes before lower in the z-order of the top-level windows.
bool IsAbove(HWND upper, HWND lower)
{
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper)
            return true;
        if (window == lower)
            return false;
    }
    return false;
}

// Whether upper stands before lower in the z-order within ten seconds. An
// activation the program has not finished may have lower on top a moment.
bool ComesAbove(HWND upper, HWND lower)
{
    for (int tries = 0; tries < 500 && !IsAbove(upper, lower); ++tries)
        Sleep(20);
    return IsAbove(upper, lower);
}

// Runs the action on the contents of the saved project's window of the id;
// false when the project or the window cannot be read.
bool ReadSavedWindow(const std::string& path, int windowId,
                     const std::function<void(TPicture&)>& action)
{
    TConProject project;
    if (project.Open(path.c_str(), nullptr) != -1)
        return false;
    for (int i = 0; i < project.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = project.Drawings->At(i);
        if (window->GetWindowId() != windowId)
            continue;
        window->LoadContents(true);
        if (window->GetContents() == nullptr)
            return false;
        action(*window->GetContents());
        return true;
    }
    return false;
}

// The window that holds the mouse capture of the thread.
HWND CaptureOf(DWORD thread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndCapture : nullptr;
}

// Moves the mouse pointer to the screen point. The program follows the
// pointer also through the display's own events, and one it has not taken
// yet (a window of it shown or raised under the pointer) would put the
// pointer back: a message the program answers makes sure that it has taken
// them, and the pointer is moved again until it stays. Whether it stays.
bool MovePointerTo(HWND program, POINT point)
{
    for (int tries = 0; tries < 50; ++tries) {
        SetCursorPos(point.x, point.y);
        SendMessageTimeoutA(program, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
        POINT at = {};
        GetCursorPos(&at);
        if (at.x == point.x && at.y == point.y)
            return true;
    }
    return false;
}

// A click at the screen point through the system's input, as a user's
// mouse makes it: the system hands it to the window it finds on top there.
// The program's windows take the press with the capture and free it at the
// release; the window that took the press, null when none did within ten
// seconds.
HWND WindowTakingClickAt(HWND program, POINT point)
{
    const DWORD thread = GetWindowThreadProcessId(program, nullptr);
    if (!MovePointerTo(program, point))
        return nullptr;
    user_input::PressHere();
    HWND pressed = nullptr;
    for (int tries = 0; tries < 500 && pressed == nullptr; ++tries) {
        pressed = CaptureOf(thread);
        if (pressed == nullptr)
            Sleep(20);
    }
    user_input::ReleaseHere();
    for (int tries = 0; tries < 500 && CaptureOf(thread) != nullptr; ++tries)
        Sleep(20);
    return pressed;
}

// The middle of the palette's button of the tool, on the screen.
POINT ToolButtonOnScreen(HWND palette, int toolCommand)
{
    const TToolBar layout(nullptr);
    POINT middle = {};
    for (int index = 0; index < layout.GetButtonCount(); ++index)
        if (layout.GetButtonCommand(index) == toolCommand) {
            const TMMIBitmap* button = layout.GetButton(index);
            middle = {(button->Left() + button->Right()) / 2,
                      (button->Top() + button->Bottom()) / 2};
        }
    ClientToScreen(palette, &middle);
    return middle;
}

// What the saved project's window of the id holds, bottom to top: "label"
// with the label's text, "ellipse", "rectangle" or "other".
std::vector<std::string> SavedGraphics(const std::string& path, int windowId)
{
    std::vector<std::string> kinds;
    const bool read = ReadSavedWindow(path, windowId, [&kinds](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents)) {
            if (const auto* label = dynamic_cast<const TMMILabel*>(graphic)) {
                const std::wstring text =
                    label->GetWideText() != nullptr ? label->GetWideText() : L"";
                kinds.push_back("label " + std::string(text.begin(), text.end()));
            } else if (dynamic_cast<const TEllipse*>(graphic) != nullptr) {
                kinds.emplace_back("ellipse");
            } else if (dynamic_cast<const TRectangle*>(graphic) != nullptr) {
                kinds.emplace_back("rectangle");
            } else {
                kinds.emplace_back("other");
            }
        }
    });
    return read ? kinds : std::vector<std::string>{"<not readable>"};
}

// Whether a click at the point of the window's client area reaches the
// window: the tool palette stands at the frame's top left.
bool Exposed(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    return WindowFromPoint(screen) == window;
}

// Whether the screen comes to show the colour at the point of the window's
// client area within ten seconds.
bool ComesToShow(HWND window, POINT client, COLORREF colour)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    const HDC display = GetDC(nullptr);
    bool shown = false;
    for (int tries = 0; tries < 500 && !shown; ++tries) {
        shown = GetPixel(display, screen.x, screen.y) == colour;
        if (!shown)
            Sleep(20);
    }
    ReleaseDC(nullptr, display);
    return shown;
}

// Whether the window is gone within ten seconds.
bool Closes(HWND window)
{
    for (int tries = 0; tries < 500 && IsWindow(window); ++tries)
        Sleep(20);
    return !IsWindow(window);
}

// The frame becomes the foreground window, as a click on its caption
// makes it, and the program has handled what that brought. Without a window
// manager on the display, nothing else gives it the foreground back once a
// box of its own has gone.
void BringToFront(const RunningProgram& program, HWND frame)
{
    SetForegroundWindow(frame);
    program.WaitForIdle();
}

// A new project at the path, drawn in its window by the action, then
// saved: the project file, the window file and the INI file are on disk and
// nothing is left unsaved.
void SaveNewProjectDrawnWith(const TempFolder& folder, const std::string& path,
                             const std::function<void(HWND frame, HWND window)>& draw)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    const HWND window = MakeNewProject(program, frame, path);
    ASSERT_NE(window, nullptr);
    draw(frame, window);
    PostMessageA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0);
    const std::set<std::string> saved = {"Plant.INI", "Plant.UUI", "Plant.W0000"};
    for (int tries = 0; tries < 500 && folder.Entries() != saved; ++tries)
        Sleep(20);
    EXPECT_EQ(folder.Entries(), saved);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

// The rectangle tool, then a drag from (20, 20) to (80, 60) in the window,
// posted as the mouse sends it.
void DrawRectangleWithTheMouse(HWND frame, HWND window)
{
    PostMessageA(frame, WM_COMMAND, CM_TOOL_RECTANGLE, 0);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 40));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 60));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(80, 60));
}

// The program opens the saved project on its command line with its
// untitled window, and finds nothing to save.
void ExpectReopensInTheProgram(const std::string& path)
{
    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(WaitForDrawWindow(frame, "(Untitled)"), nullptr);
    EXPECT_TRUE(CaptionShows(frame, path)) << Caption(frame);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO));
}

// The program has opened the project on its command line: its frame shows
// the path, the window "Boiler" is there, and the frame is the foreground
// window.
void WaitForBoiler(const RunningProgram& program, const std::string& path, HWND& frame,
                   HWND& window)
{
    ASSERT_TRUE(program.Started());
    frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    window = WaitForDrawWindow(frame, "Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(CaptionShows(frame, path)) << "the project is open";
    BringToFront(program, frame);
}

// The started program has made a new project of the path through its file
// dialog: its frame is the foreground window, and its first window shows
// every point a test works at.
void StartNewProjectInFront(const RunningProgram& program, const std::string& path,
                            std::initializer_list<POINT> points, HWND& frame, HWND& window)
{
    ASSERT_TRUE(program.Started());
    frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    window = MakeNewProject(program, frame, path);
    ASSERT_NE(window, nullptr);
    BringToFront(program, frame);
    for (const POINT& point : points)
        ASSERT_TRUE(Exposed(window, point));
}

// A click on the button of the box; the box closes and the frame is the
// foreground window again.
void AnswerWithAClick(const RunningProgram& program, HWND frame, HWND box, int button)
{
    const HWND control = GetDlgItem(box, button);
    ASSERT_NE(control, nullptr);
    RECT area = {};
    GetClientRect(control, &area);
    user_input::ClickAt(control, {area.right / 2, area.bottom / 2});
    ASSERT_TRUE(Closes(box)) << "the box did not take the click";
    BringToFront(program, frame);
}

// The centre of the selection handle of the kind that a selection of the
// graphic shows, in the graphic's units.
POINT HandleCentre(TGraphic& graphic, int kind)
{
    TPolymark::InitHandlePrototypes(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    TChosen selection(1);
    selection.Add(&graphic);
    TPolymark handles(0);
    selection.BuildSelectionHandles(&handles);
    selection.ForgetAll();
    for (int i = 0; i < handles.GetCount(); ++i)
        if (static_cast<int>(handles.At(i)->GetObjectId()) == kind) {
            TMMIPoint centre;
            handles.At(i)->GetCenter(centre);
            return {centre.X, centre.Y};
        }
    ADD_FAILURE() << "no handle " << kind;
    return {};
}

class ProgramRun : public testing::Test {
  protected:
    void SetUp() override { SetStartupDword("Reload Previous", 0); }

    TempFolder Folder{"ProgramRun"};
};

} // namespace

// New Project asks for the file among the program's own windows, makes the
// project with its first window and the full menu; closing the frame
// remembers the project in the start-up key and writes nothing unasked.
TEST_F(ProgramRun, MakesANewProjectThroughTheFileDialog)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(DrawWindows(frame).empty());

    const std::string path = Folder.In("Plant.UUI");
    const HWND window = MakeNewProject(program, frame, path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(CaptionShows(frame, path)) << Caption(frame);

    EXPECT_TRUE(CloseAnswering(program, frame, IDNO)) << "the new window is not saved yet";
    EXPECT_EQ(StartupText("Project Name"), path);
    EXPECT_TRUE(Folder.Entries().empty()) << "nothing is written before the project is saved";
}

// A project named on the command line opens with its windows in their show
// states; a second start hands over to the running program, restoring it.
TEST_F(ProgramRun, OpensTheProjectOnItsCommandLineAndStaysSingle)
{
    const std::string path = Folder.In("Line 1.UUI");
    WriteProject(path);

    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    const HWND hidden = WaitForDrawWindow(frame, "Alarms");
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(CaptionShows(frame, path)) << Caption(frame);
    ASSERT_EQ(DrawWindows(frame).size(), 3u);
    const HWND shown = DrawWindowTitled(frame, "Boiler");
    const HWND minimised = DrawWindowTitled(frame, "Pumps");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(minimised, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown) && !IsIconic(shown));
    EXPECT_TRUE(IsWindowVisible(minimised) && IsIconic(minimised));
    EXPECT_FALSE(IsWindowVisible(hidden));

    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(frame));
    RunningProgram second;
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_FALSE(IsIconic(frame)) << "the running program is restored";

    // Restoring the frame may have moved the minimised window: a question
    // is answered No.
    CloseAnswering(program, frame, IDNO);
}

// A new project, a rectangle drawn in its window with the mouse, then Save:
// the project file, the window file and the INI file are on disk, nothing
// is left unsaved, and the project opens again, in this process and in the
// program, with its window and the rectangle.
TEST_F(ProgramRun, SavesARectangleDrawnWithTheMouseAndOpensItAgain)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, DrawRectangleWithTheMouse);

    const std::string iniFile = Folder.In("Plant.INI");
    const std::wstring iniPath(iniFile.begin(), iniFile.end());
    const auto ini = [&](const wchar_t* section, const wchar_t* key) {
        wchar_t text[128] = L"";
        GetPrivateProfileStringW(section, key, L"<none>", text, 128, iniPath.c_str());
        return std::wstring(text);
    };
    EXPECT_EQ(ini(L"About This File:", L"Title"), L"Vantik Daskel Project Initialization File");
    EXPECT_EQ(ini(L"About This File:", L"Project Name"), L"Plant.UUI");
    // A window's sections are named with its id in base 36.
    EXPECT_EQ(ini(L"W00-CON", L"Name"), L"(Untitled)");
    EXPECT_EQ(ini(L"W00-RT", L"Name"), L"(Untitled)");

    {
        TConProject project;
        ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
        ASSERT_EQ(project.Drawings->Count(), 1);
        TMMIDrawWindow* window = project.Drawings->First();
        EXPECT_EQ(window->GetWindowId(), 0);
        window->LoadContents(true);
        ASSERT_NE(window->GetContents(), nullptr);
        ASSERT_EQ(window->GetContents()->GetCount(), 1);
        const TGraphic* rectangle = window->GetContents()->At(0);
        EXPECT_NE(dynamic_cast<const TRectangle*>(rectangle), nullptr);
        int rect[4] = {};
        rectangle->GetRect(rect);
        EXPECT_EQ(rect[2] - rect[0], 60);
        EXPECT_EQ(rect[3] - rect[1], 40);
    }

    ExpectReopensInTheProgram(path);
}

namespace {

// The text of a message box of the program.
std::wstring BoxText(HWND box)
{
    wchar_t text[2048] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 2048);
    return text;
}

// The program's message box once it shows; its text, and OK pressed. Empty
// when none showed.
std::wstring AnswerBox(const RunningProgram& program)
{
    const HWND box = program.WaitForWindow("#32770", "Daskel");
    if (box == nullptr)
        return {};
    const std::wstring text = BoxText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

} // namespace

// A project on the command line that cannot be opened is named, and the
// program stays without a project: an empty project file, and a path the
// ANSI code page cannot hold (in a folder named "Ω"), which the 8-bit
// command line gives fitted to "O".
TEST_F(ProgramRun, NamesAProjectOnItsCommandLineThatCannotBeOpened)
{
    Folder.AddFile("Empty.UUI");
    const std::wstring empty = Widen(Folder.In("Empty.UUI"));
    const std::wstring unheld = Widen(Folder.In("")) + L"\u03a9\\Plant.UUI";
    const struct {
        const char* Name;
        std::wstring Path;
        std::wstring Named;
    } cases[] = {
        {"an empty project file", empty, L"The project file cannot be read:\n" + empty + L"\n"},
        {"a path the code page cannot hold", unheld, L"\n" + unheld + L"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RunningProgram program(L"\"" + c.Path + L"\"");
        ASSERT_TRUE(program.Started());
        const std::wstring text = AnswerBox(program);
        EXPECT_NE(text.find(c.Named), std::wstring::npos) << testing::PrintToString(text);
        const HWND frame = program.WaitForWindow(FrameClass);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(DrawWindows(frame).empty());
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "there is no project to save";
    }
}

// A window file cut short (2,000 bytes of a longer file) is named and its
// window left out when the project opens; the other windows open, and Save
// leaves the cut file as it was, its window listed in the project.
TEST_F(ProgramRun, LeavesOutAWindowWhoseFileIsCutAndSaveKeepsTheFile)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    {
        auto properties = WindowPropertiesFor(L"Boiler", 0);
        properties->Style |= WS_VISIBLE;
        TMMIDrawWindow boiler(nullptr, properties.get());
        TPicture contents(0);
        for (int i = 0; i < 100; ++i)
            contents.Add(new TRectangle(i, i, i + 50, i + 30, 1));
        boiler.SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(&boiler), -1);
    }
    const std::string boilerFile = WindowFilePath(*project.ProjectFile, 0);
    const std::string whole = testing_support::ReadWholeFile(boilerFile);
    ASSERT_GT(whole.size(), 2000u);
    const std::string cut = whole.substr(0, 2000);
    testing_support::WriteWholeFile(boilerFile, cut);

    {
        RunningProgram program("\"" + path + "\"");
        ASSERT_TRUE(program.Started());
        const std::wstring text = AnswerBox(program);
        EXPECT_NE(text.find(L"The following windows could not be read."), std::wstring::npos)
            << testing::PrintToString(text);
        EXPECT_NE(text.find(L"Boiler  (" + Widen(boilerFile) + L")"), std::wstring::npos);
        const HWND frame = program.WaitForWindow(FrameClass);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(WaitForDrawWindow(frame, "Alarms"), nullptr);
        EXPECT_NE(DrawWindowTitled(frame, "Pumps"), nullptr);
        EXPECT_EQ(DrawWindowTitled(frame, "Boiler"), nullptr);
        DWORD_PTR result = 0;
        ASSERT_NE(
            SendMessageTimeoutA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0, SMTO_NORMAL, 20000, &result),
            0);
        EXPECT_NE(GetFileAttributesA(Folder.In("Plant.INI").c_str()), INVALID_FILE_ATTRIBUTES)
            << "the project was saved";
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO));
    }
    EXPECT_EQ(testing_support::ReadWholeFile(boilerFile), cut);
    MessageBoxRecorder boxes;
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.UnreadWindows.size(), 1u);
    EXPECT_EQ(reopened.UnreadWindows[0].Record.Id, 0);
    EXPECT_EQ(reopened.UnreadWindows[0].Position, 0);
}

// The palette stays above the frame that owns it: after a click into a draw
// window a click on a tool button reaches the palette and chooses the tool,
// which then draws in the window.
TEST_F(ProgramRun, KeepsThePaletteAboveTheFrameForClicksOnItsButtons)
{
    const std::string path = Folder.In("Line 1.UUI");
    WriteProject(path);
    {
        RunningProgram program("\"" + path + "\"");
        ASSERT_TRUE(program.Started());
        const HWND frame = program.WaitForWindow(FrameClass);
        ASSERT_NE(frame, nullptr);
        const HWND palette = program.WaitForWindow(PaletteClass);
        ASSERT_NE(palette, nullptr);
        const HWND window = WaitForDrawWindow(frame, "Boiler");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(CaptionShows(frame, path)) << "the project is open";

        POINT inWindow = {200, 200};
        ClientToScreen(window, &inWindow);
        ASSERT_EQ(WindowTakingClickAt(frame, inWindow), window);
        EXPECT_TRUE(ComesAbove(palette, frame));

        EXPECT_EQ(WindowTakingClickAt(frame, ToolButtonOnScreen(palette, CM_TOOL_ELLIPSE)),
                  palette);
        // The release gives the frame the focus back; its activation stacks
        // the frame on top first and the palette over it after.
        EXPECT_TRUE(ComesAbove(palette, frame));
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
        PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 170));
        PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(210, 190));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(210, 190));
        PostMessageA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0);
        CloseAnswering(program, frame, IDNO);
    }

    TConProject project;
    ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
    TMMIDrawWindow* window = project.Drawings->First();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetWindowId(), 0) << "Boiler";
    window->LoadContents(true);
    ASSERT_NE(window->GetContents(), nullptr);
    ASSERT_EQ(window->GetContents()->GetCount(), 2) << "the rectangle and what was drawn";
    EXPECT_NE(dynamic_cast<const TEllipse*>(window->GetContents()->At(1)), nullptr);
}

// A text entry ended with Return or with Escape leaves the program as it
// was: the tool letter E and a drag draw an ellipse, and Ctrl+S saves the
// project with what was made.
TEST_F(ProgramRun, ShortcutsAndDragsWorkAfterTheTextBox)
{
    const struct {
        const char* Name;
        WORD EndKey;
        std::vector<std::string> Saved;
    } cases[] = {
        {"Return", VK_RETURN, {"label A1", "ellipse"}},
        {"Escape", VK_ESCAPE, {"ellipse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Folder.In(std::string(c.Name) + ".UUI");
        const POINT click = {250, 150};
        const POINT from = {260, 200};
        const POINT to = {340, 260};
        RunningProgram program;
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            StartNewProjectInFront(program, path, {click, from, to}, frame, window));

        user_input::TypeKey('T');
        user_input::ClickAt(window, click);
        const HWND box = program.WaitForWindow("#32770");
        ASSERT_NE(box, nullptr) << "the text box did not open";
        user_input::TypeText(L"A1");
        user_input::TypeKey(c.EndKey);
        ASSERT_TRUE(Closes(box));
        BringToFront(program, frame);

        user_input::TypeKey('E');
        user_input::DragFromTo(window, from, to);
        user_input::TypeKey('S', true);
        const std::set<std::string> saved = {std::string(c.Name) + ".INI",
                                             std::string(c.Name) + ".UUI",
                                             std::string(c.Name) + ".W0000"};
        std::set<std::string> written;
        for (int tries = 0; tries < 500; ++tries) {
            written = Folder.Entries();
            if (std::includes(written.begin(), written.end(), saved.begin(), saved.end()))
                break;
            Sleep(20);
        }
        ASSERT_TRUE(std::includes(written.begin(), written.end(), saved.begin(), saved.end()))
            << "Ctrl+S saved nothing";
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
        EXPECT_EQ(SavedGraphics(path, 0), c.Saved);
    }
}

// Grabbing a handle of a turned rectangle shows the message that it cannot
// be scaled; once the message is answered, a click on the rectangle selects
// it, so that the Delete key removes it, and Ctrl+S saves the window
// without it.
TEST_F(ProgramRun, AClickAfterTheScaleMessageSelects)
{
    const std::string path = Folder.In("Turned.UUI");
    WriteProject(path, 30);
    // The rectangle's centre and the handle on the right edge of its bounds,
    // as the program reads and draws the rectangle (in pixels, unscrolled):
    // drawing it turned makes its bounds those of the turned shape.
    POINT centre = {};
    POINT handle = {};
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        TGraphic* rectangle = contents.At(0);
        rectangle->UpdateRotation();
        TMMIPoint middle;
        rectangle->GetCenter(middle);
        centre = {middle.X, middle.Y};
        handle = HandleCentre(*rectangle, 4);
    }));

    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(WaitForDrawWindow(frame, "Alarms"), nullptr);
    const HWND window = DrawWindowTitled(frame, "Boiler");
    ASSERT_NE(window, nullptr);
    BringToFront(program, frame);
    ASSERT_TRUE(Exposed(window, centre));
    ASSERT_TRUE(Exposed(window, handle));

    user_input::ClickAt(window, centre);
    ASSERT_TRUE(ComesToShow(window, handle, RGB(0, 0, 0))) << "the click did not select";
    user_input::MoveTo(window, handle);
    user_input::PressAt(window, handle);
    const HWND message = program.WaitForWindow("#32770", "Unable to scale graphic(s)");
    ASSERT_NE(message, nullptr) << "the handle was not grabbed";
    user_input::ReleaseAt(window, handle);
    AnswerWithAClick(program, frame, message, IDOK);

    const std::string windowFile = Folder.In("Turned.W0000");
    const std::string before = ReadWholeFile(windowFile);
    user_input::ClickAt(window, centre);
    user_input::TypeKey(VK_DELETE);
    user_input::TypeKey('S', true);
    for (int tries = 0; tries < 500 && ReadWholeFile(windowFile) == before; ++tries)
        Sleep(20);
    EXPECT_NE(ReadWholeFile(windowFile), before) << "the window was not saved";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    EXPECT_EQ(SavedGraphics(path, 0), std::vector<std::string>{});
}

namespace {

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Entries())
        files[name] = ReadWholeFile(folder.In(name));
    return files;
}

// A project of the path with one shown window, "Boiler", that holds the
// graphic; the window's file is written.
std::unique_ptr<TConProject> ProjectOfBoilerWith(const std::string& path, TGraphic* graphic)
{
    auto project = std::make_unique<TConProject>();
    project->ProjectFile->SetPath(path.c_str());
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    TPicture contents(0);
    contents.Add(graphic);
    window->SetContents(&contents);
    project->Drawings->Add(window);
    EXPECT_EQ(project->WriteWindowFile(window), -1);
    return project;
}

// A project of one window, an alarm point on an integer tag whose HiHi and
// Hi levels are both at 90 (enabled, compared with their constants), a
// sound and an alarming setup changed from its defaults, written as the
// program writes a project; the project, to compare with.
std::unique_ptr<TConProject> WriteAlarmProject(const std::string& path)
{
    auto project = ProjectOfBoilerWith(path, new TRectangle(10, 10, 60, 40, 1));

    auto* tag = new TQuelan200Tag;
    tag->itemType = itInteger;
    tag->SetName("TANK_LEVEL");
    TAlarmPoint* point = testing_support::NewAlarmPoint(0, tag);
    point->SetWideName(L"Tank high");
    point->Settings.IntLimits = {90, 90, 10, 5};
    point->Settings.FloatLimits = {90.0F, 90.0F, 10.0F, 5.0F};
    for (std::size_t limit = 0; limit < point->LimitTexts.size(); ++limit)
        point->LimitTexts[limit] =
            TVantikString(std::to_string(point->Settings.IntLimits[limit]).c_str());
    point->Settings.LevelPriorities = {900, 800, 0, 200, 100};
    project->AlarmPoints->AddAlarmPoint(point);

    auto* sound = new TSoundItem;
    sound->SetName(L"Horn");
    sound->SetId(static_cast<std::uint32_t>(project->Sounds->AllocateId()));
    sound->GetFile().SetPath("C:\\Sounds\\horn.wav");
    sound->ClassifyFile();
    sound->SetPlayCount(3);
    EXPECT_TRUE(project->Sounds->Add(sound));

    TAlarmingSetup& setup = *project->AlarmingSetup;
    setup.Options.MessageBoxForAlarms = 1;
    setup.Options.PrintingEnabled = 1;
    setup.Options.ShowWarningState = 1;
    setup.AlarmSound.SetFileName("C:\\Sounds\\siren.wav");
    setup.AlarmSound.ClassifyFile();
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayContinuously);
    EXPECT_NE(project->WriteProjectFile(), 0);
    return project;
}

// The save question about alarm levels at one value, once the program
// shows it; null when it did not.
HWND EqualLimitsQuestion(const RunningProgram& program)
{
    const HWND box = program.WaitForWindow("#32770", "Save");
    if (box != nullptr) {
        EXPECT_EQ(BoxText(box),
                  L"There are alarm points with the same value for different alarm "
                  L"levels.\nThis may cause unpredictable behavior in Runtime.\n\n"
                  L"Do you want to continue saving?");
    }
    return box;
}

} // namespace

// A project whose alarm point uses 90 for both HiHi and Hi opens from the
// command line; Ctrl+S asks before it writes anything. No leaves every file
// as it was; Yes saves, and the project reads back with its alarm points,
// sounds and alarming setup as they were made.
TEST_F(ProgramRun, AsksBeforeSavingAnAlarmPointThatUsesOneValueForTwoLevels)
{
    const std::string path = Folder.In("Plant.UUI");
    const std::unique_ptr<TConProject> made = WriteAlarmProject(path);
    const auto before = FilesIn(Folder);
    ASSERT_EQ(before.size(), 2u) << "the project file and the window file";
    {
        RunningProgram program("\"" + path + "\"");
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));

        user_input::TypeKey('S', true);
        HWND question = EqualLimitsQuestion(program);
        ASSERT_NE(question, nullptr) << "Ctrl+S did not ask";
        AnswerWithAClick(program, frame, question, IDNO);
        EXPECT_EQ(FilesIn(Folder), before) << "No wrote a file";

        user_input::TypeKey('S', true);
        question = EqualLimitsQuestion(program);
        ASSERT_NE(question, nullptr) << "the second Ctrl+S did not ask";
        AnswerWithAClick(program, frame, question, IDYES);
        const std::string ini = Folder.In("Plant.INI");
        for (int tries = 0;
             tries < 500 && GetFileAttributesA(ini.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries)
            Sleep(20);
        EXPECT_NE(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES) << "Yes saved nothing";
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }

    TConProject read;
    ASSERT_EQ(read.Open(path.c_str(), nullptr), -1);
    EXPECT_TRUE(read.AlarmPoints->IsEqual(*made->AlarmPoints));
    EXPECT_TRUE(made->AlarmPoints->IsEqual(*read.AlarmPoints));
    EXPECT_EQ(read.AlarmPoints->GetCount(), 1);
    EXPECT_FALSE(read.AlarmPoints->LimitsAreDistinct());
    EXPECT_TRUE(read.Sounds->IsEqual(*made->Sounds));
    EXPECT_EQ(read.Sounds->GetCount(), 1);
    EXPECT_TRUE(read.AlarmingSetup->IsEqual(*made->AlarmingSetup));
    EXPECT_EQ(read.AlarmingSetup->Options.PrintingEnabled, 1);
}

namespace {

constexpr const char* AttributesCaption = "Graphic Dynamic Attributes";
// Where the rectangle of the attribute project stands in its window.
constexpr RECT FillRectangle = {100, 80, 220, 160};
// The cut-offs of its Fill Color attribute, lowest first.
constexpr std::array<int, 4> CutOffs = {10, 20, 30, 40};
// The graphic's flag of its beep option.
constexpr std::uint32_t BeepFlag = 0x2000;

// The project's engines take in their addresses and their strategy files'
// time stamps, the notice of a new stamp answered here.
void SettleEngines(TConProject& project)
{
    MessageBoxRecorder boxes;
    project.ControllerList->RefreshLastAddresses();
    project.CheckStrategyFiles(nullptr, true);
}

// A project of one window, "Boiler", whose rectangle's Fill Color follows
// the engine's integer variable by Current Value (the cut-offs above),
// written as the program writes a project, its engine's strategy file
// beside it. The engine's address and the strategy file's time stamp are
// taken in first (SettleEngines), so that the program finds nothing changed
// when it opens or saves the project.
void WriteFillColorProject(TConProject& project, const testing_support::ScannerEngine& engine)
{
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    auto* rectangle = new TRectangle(FillRectangle.left, FillRectangle.top, FillRectangle.right,
                                     FillRectangle.bottom, 1);
    auto* fill = new TDynAttrColor(FillColorKind);
    std::unique_ptr<TQuelan200Tag> tag = engine.StaleTag();
    tag->BuildItemAddress();
    fill->SetTag(tag.release());
    fill->valueKind.Set(TTagValueKind::CurrentValue);
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        const int cutOff = CutOffs[std::size_t(i)];
        fill->limits[i] = static_cast<float>(cutOff);
        fill->intLimits[i] = cutOff;
        fill->limitTexts[i] = std::make_unique<TVantikString>(std::to_string(cutOff).c_str());
    }
    fill->Enable();
    rectangle->GetOrCreateInterface().SetEngineAttr(fill);
    // A new graphic beeps; this one does not, so that the dialog's tick is
    // what makes it.
    rectangle->ClearFlags(BeepFlag);
    TPicture contents(0);
    contents.Add(rectangle);
    window->SetContents(&contents);
    project.Drawings->Add(window);
    SettleEngines(project);
    ASSERT_EQ(project.WriteWindowFile(window), -1);
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// Whether the condition comes true within twenty seconds.
bool ComesTrue(const std::function<bool()>& condition)
{
    for (int tries = 0; tries < 1000; ++tries) {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

// The started program has opened the project of the path: its frame shows
// the path and is the foreground window.
void WaitForOpenProject(const RunningProgram& program, const std::string& path, HWND& frame)
{
    ASSERT_TRUE(program.Started());
    frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ComesTrue([&] { return CaptionShows(frame, path); })) << "the project is open";
    BringToFront(program, frame);
}

// The text of a control of another process's dialog (asked with
// WM_GETTEXT, which carries the text across).
std::string ControlText(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A click in the middle of the control.
void ClickControl(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    RECT area = {};
    GetClientRect(control, &area);
    user_input::ClickAt(control, {area.right / 2, area.bottom / 2});
}

// The visible child dialog of the dialog: the page it shows; null for none.
HWND ShownPage(HWND dialog)
{
    HWND found = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr && found == nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == "#32770" && IsWindowVisible(child))
            found = child;
    }
    return found;
}

// The state image of the list's selected row (1 an empty box, 2 a ticked
// box, 3 blocked); -1 when no row is selected.
int SelectedRowStateImage(HWND list)
{
    const auto row =
        static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    if (row < 0)
        return -1;
    const LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEIMAGEMASK);
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

// Whether the window's thread has come back for its messages within twenty
// seconds: what it was handling before is done.
bool Handled(HWND window)
{
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr) != 0;
}

// The window that has the keyboard focus in the window's thread.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

// The height of a row of the report list: what the list takes for two rows
// and for one differ by it (asked without a pointer, which a message to
// another process could not carry).
int RowHeight(HWND list)
{
    const auto height = [list](int rows) {
        return static_cast<int>(
            HIWORD(SendMessageA(list, LVM_APPROXIMATEVIEWRECT, WPARAM(rows), MAKELPARAM(-1, -1))));
    };
    return height(2) - height(1);
}

// A click on the row of the report list, below its header.
void ClickReportRow(HWND list, int row)
{
    const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT headerRect = {};
    if (header != nullptr && IsWindowVisible(header))
        GetWindowRect(header, &headerRect);
    const int rowHeight = RowHeight(list);
    ASSERT_GT(rowHeight, 0);
    user_input::ClickAt(
        list, {20, int(headerRect.bottom - headerRect.top) + row * rowHeight + rowHeight / 2});
}

// The row of the engine-driven (operator-driven) kind in the attributes
// dialog's list of a rectangle: one row per kind the rectangle takes, in the
// kinds' order.
int RectangleRowOf(int kind, bool engine)
{
    TIndexBitSet kinds(engine ? EngineAttrKindCount : OperatorAttrKindCount());
    if (engine)
        TRectangle(0, 0, 1, 1, 1).GetEngineAttributeKinds(kinds);
    else
        TRectangle(0, 0, 1, 1, 1).GetOperatorAttributeKinds(kinds);
    EXPECT_TRUE(kinds.IsSet(kind)) << "a rectangle takes no kind " << kind;
    int row = 0;
    for (int before = 0; before < kind; ++before)
        row += kinds.IsSet(before) ? 1 : 0;
    return row;
}

int EngineRowOf(int kind) { return RectangleRowOf(kind, true); }

// The place of the key in the hot-key list.
int HotKeyIndex(int code)
{
    const auto table = HotKeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Code == code)
            return static_cast<int>(i);
    ADD_FAILURE() << "no hot key " << code;
    return -1;
}

// What the saved rectangle holds of what the attributes dialog edits.
struct SavedAttributes {
    std::string Hint;
    bool Beep = false;
    int HotKeyCode = 0;
    int HotKeyModifiers = 0;
    bool FillColor = false;
    std::vector<std::string> CutOffTexts;
    std::vector<float> CutOffs;
    std::string TagName;
};

SavedAttributes ReadSavedAttributes(const std::string& path)
{
    SavedAttributes saved;
    MessageBoxRecorder boxes;
    const bool read = ReadSavedWindow(path, 0, [&saved](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        const TGraphic& rectangle = *contents.At(0);
        saved.Hint = rectangle.GetHintText() != nullptr ? rectangle.GetHintText() : "";
        saved.Beep = rectangle.TestFlags(BeepFlag) != 0;
        saved.HotKeyCode = rectangle.GetOptionWord1();
        saved.HotKeyModifiers = rectangle.GetOptionWord2();
        const TDynObjInterface* attributes = rectangle.GetInterface();
        const auto* fill = attributes != nullptr
            ? dynamic_cast<const TDynAttrColor*>(attributes->GetEngineAttr(FillColorKind))
            : nullptr;
        if (fill == nullptr)
            return;
        saved.FillColor = fill->IsEnabled() != 0;
        for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
            saved.CutOffTexts.emplace_back(fill->LimitText(i));
            saved.CutOffs.push_back(fill->limits[i]);
        }
        if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(fill->GetTag()))
            saved.TagName = tag->GetName();
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
    return saved;
}

// The program has opened the project on its command line, and a double
// click on the rectangle of the attribute projects has opened its dynamic
// attributes dialog.
void OpenRectangleAttributes(const RunningProgram& program, const std::string& path, HWND& frame,
                             HWND& dialog, const RECT& rectangle = FillRectangle)
{
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    const POINT centre = {(rectangle.left + rectangle.right) / 2,
                          (rectangle.top + rectangle.bottom) / 2};
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); }));
    user_input::DoubleClickAt(window, centre);
    dialog = program.WaitForWindow("#32770", AttributesCaption);
    ASSERT_NE(dialog, nullptr) << "the double click opened no dialog";
}

// Sends the frame the command and waits until the program has carried it
// out; false when it did not answer within twenty seconds.
bool Carry(HWND frame, int command)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(frame, WM_COMMAND, WPARAM(command), 0, SMTO_NORMAL, 20000, &result)
        != 0;
}

} // namespace

// A double click on a rectangle opens its dynamic attributes: a two-line
// hint typed into the hint prompt, Beep, Ctrl+F5, and a changed cut-off of
// the Fill Color page applied by ticking the row again; after OK, Undo and
// Redo, Save writes it all. Edit Dynamic Attributes opens the dialog again:
// an OK there is one step that Undo takes back, and a Cancel leaves nothing
// to save.
TEST_F(ProgramRun, EditsARectanglesDynamicAttributesInTheDialogAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engine(made, Folder.Path(), "Strategy");
    WriteFillColorProject(made, engine);
    if (HasFatalFailure())
        return;

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRectangleAttributes(program, path, frame, dialog));

    // The hint as the prompt shows a line break: a backslash and an "r".
    ClickControl(dialog, IDB_GDA_HINT);
    const HWND prompt = program.WaitForWindow("#32770", "Hint Text");
    ASSERT_NE(prompt, nullptr) << "Hint... opened no prompt";
    const HWND hintEdit = GetDlgItem(prompt, IDE_OWL_INPUT_TEXT);
    ASSERT_TRUE(ComesTrue([&] { return FocusOf(prompt) == hintEdit; }));
    user_input::TypeText(L"Pump\\rRunning");
    ASSERT_TRUE(ComesTrue([&] {
        return ControlText(prompt, IDE_OWL_INPUT_TEXT) == "Pump\\rRunning";
    })) << ControlText(prompt, IDE_OWL_INPUT_TEXT);
    ClickControl(prompt, IDOK);
    ASSERT_TRUE(Closes(prompt));

    for (const int box : {IDX_GDA_BEEP, IDX_GDA_CTRL}) {
        ASSERT_EQ(SendMessageA(GetDlgItem(dialog, box), BM_GETCHECK, 0, 0), BST_UNCHECKED)
            << "box " << box;
        ClickControl(dialog, box);
        EXPECT_TRUE(ComesTrue([&] {
            return SendMessageA(GetDlgItem(dialog, box), BM_GETCHECK, 0, 0) == BST_CHECKED;
        })) << "box "
            << box;
    }
    const int f5 = HotKeyIndex(VK_F5);
    SendMessageA(GetDlgItem(dialog, IDC_GDA_HOT_KEY), CB_SETCURSEL, WPARAM(f5), 0);
    ASSERT_EQ(SendMessageA(GetDlgItem(dialog, IDC_GDA_HOT_KEY), CB_GETCURSEL, 0, 0), f5);

    // A click on the Fill Color row's name, right of its check box, shows
    // its page.
    const HWND engineList = GetDlgItem(dialog, IDL_GDA_ENGINE);
    ASSERT_NE(engineList, nullptr);
    const int rowHeight = RowHeight(engineList);
    ASSERT_GT(rowHeight, 0);
    const std::string fillStatus = "Control Engine Driven: Fill Color";
    user_input::ClickAt(engineList, {48, EngineRowOf(FillColorKind) * rowHeight + rowHeight / 2});
    ASSERT_TRUE(ComesTrue([&] { return ControlText(dialog, IDT_GDA_STATUS) == fillStatus; }))
        << "the status reads \"" << ControlText(dialog, IDT_GDA_STATUS) << "\"";
    EXPECT_EQ(SelectedRowStateImage(engineList), 2) << "the attribute is set";
    const HWND page = ShownPage(dialog);
    ASSERT_NE(page, nullptr) << "the Fill Color page is not shown";
    ASSERT_EQ(ControlText(page, IDE_COLOR_CUTOFF_1), "10");

    // A change empties the row's box; a tick applies the page.
    SendMessageA(GetDlgItem(page, IDE_COLOR_CUTOFF_1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("15"));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(engineList) == 1; }))
        << "the change left the row ticked";
    ASSERT_TRUE(ComesTrue([&] { return FocusOf(dialog) == engineList; }))
        << "the list does not have the focus";
    user_input::TypeKey(VK_SPACE);
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(engineList) == 2; }))
        << "Space did not tick the row";
    ASSERT_TRUE(Handled(dialog));
    ASSERT_EQ(SelectedRowStateImage(engineList), 2) << "the page was refused";

    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);

    // Saving ends the history: Undo and Redo come first.
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    ASSERT_TRUE(Carry(frame, CM_REDO));
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    const SavedAttributes saved = ReadSavedAttributes(path);
    EXPECT_EQ(saved.Hint, "Pump\rRunning");
    EXPECT_TRUE(saved.Beep);
    EXPECT_EQ(saved.HotKeyCode, VK_F5);
    EXPECT_EQ(saved.HotKeyModifiers, 2) << "Ctrl";
    EXPECT_TRUE(saved.FillColor);
    EXPECT_EQ(saved.CutOffTexts, (std::vector<std::string>{"15", "20", "30", "40"}));
    EXPECT_EQ(saved.CutOffs, (std::vector<float>{15.0F, 20.0F, 30.0F, 40.0F}));
    EXPECT_EQ(saved.TagName, "Speed");

    // Edit Dynamic Attributes on the rectangle still selected: Beep cleared
    // and OK, which Undo takes back.
    PostMessageA(frame, WM_COMMAND, CM_EDIT_DYNAMIC_ATTRIBUTES, 0);
    const HWND second = program.WaitForWindow("#32770", AttributesCaption);
    ASSERT_NE(second, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ASSERT_EQ(SendMessageA(GetDlgItem(second, IDX_GDA_BEEP), BM_GETCHECK, 0, 0), BST_CHECKED);
    ClickControl(second, IDX_GDA_BEEP);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(second, IDX_GDA_BEEP), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    }));
    ClickControl(second, IDOK);
    ASSERT_TRUE(Closes(second)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_TRUE(ReadSavedAttributes(path).Beep) << "Undo left the beep cleared";

    // Opened again and cancelled, the dialog leaves nothing to save.
    PostMessageA(frame, WM_COMMAND, CM_EDIT_DYNAMIC_ATTRIBUTES, 0);
    const HWND cancelled = program.WaitForWindow("#32770", AttributesCaption);
    ASSERT_NE(cancelled, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ClickControl(cancelled, IDCANCEL);
    ASSERT_TRUE(Closes(cancelled)) << "Cancel did not close the dialog";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// A project of one window, "Boiler", whose rectangle carries a Rotate
// attribute bound to the engine's integer variable but switched off, its
// anchor not set, and one alarm point on an integer tag, its levels apart;
// the point's id.
int WriteAlarmPointProject(TConProject& project, const testing_support::ScannerEngine& engine)
{
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    auto* rectangle = new TRectangle(FillRectangle.left, FillRectangle.top, FillRectangle.right,
                                     FillRectangle.bottom, 1);
    auto* rotate = new TDynAttrRotate;
    std::unique_ptr<TQuelan200Tag> tag = engine.StaleTag();
    tag->BuildItemAddress();
    rotate->SetTag(tag.release());
    std::snprintf(rotate->valueAtMaxCcwText, sizeof rotate->valueAtMaxCcwText, "0");
    std::snprintf(rotate->valueAtMaxCwText, sizeof rotate->valueAtMaxCwText, "100");
    std::snprintf(rotate->maxCcwRotationText, sizeof rotate->maxCcwRotationText, "0");
    std::snprintf(rotate->maxCwRotationText, sizeof rotate->maxCwRotationText, "90");
    rotate->Disable();
    rectangle->GetOrCreateInterface().SetEngineAttr(rotate);
    rectangle->ClearFlags(BeepFlag);
    TPicture contents(0);
    contents.Add(rectangle);
    window->SetContents(&contents);
    project.Drawings->Add(window);

    auto* pointTag = new TQuelan200Tag;
    pointTag->itemType = itInteger;
    pointTag->SetName("TANK_LEVEL");
    TAlarmPoint* point = testing_support::NewAlarmPoint(0, pointTag);
    point->SetWideName(L"Tank high");
    point->Settings.IntLimits = {90, 80, 20, 10};
    point->Settings.FloatLimits = {90.0F, 80.0F, 20.0F, 10.0F};
    for (std::size_t limit = 0; limit < point->LimitTexts.size(); ++limit)
        point->LimitTexts[limit] =
            TVantikString(std::to_string(point->Settings.IntLimits[limit]).c_str());
    project.AlarmPoints->AddAlarmPoint(point);
    {
        MessageBoxRecorder boxes;
        project.ControllerList->RefreshLastAddresses();
        project.CheckStrategyFiles(nullptr, true);
    }
    EXPECT_EQ(project.WriteWindowFile(window), -1);
    EXPECT_NE(project.WriteProjectFile(), 0);
    return point->GetId();
}

// What the saved rectangle holds of the Alarm Point and Rotate attributes.
struct SavedAlarmPointAndRotate {
    int PointId = -2;
    bool AlarmPointOn = false;
    bool FillColorKept = true;
    bool RotateOn = false;
    int HorizontalAnchor = -2;
    int VerticalAnchor = -2;
    COLORREF Fill = CLR_INVALID;
};

SavedAlarmPointAndRotate ReadSavedAlarmPointAndRotate(const std::string& path)
{
    SavedAlarmPointAndRotate saved;
    MessageBoxRecorder boxes;
    const bool read = ReadSavedWindow(path, 0, [&saved](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        const TGraphic& rectangle = *contents.At(0);
        if (rectangle.GetBrush() != nullptr)
            saved.Fill = ColorValue(rectangle.GetBrush()->GetColor());
        const TDynObjInterface* attributes = rectangle.GetInterface();
        ASSERT_NE(attributes, nullptr);
        saved.FillColorKept = attributes->GetEngineAttr(FillColorKind) != nullptr;
        if (const auto* point = dynamic_cast<const TDynAttrAlarmPoint*>(
                attributes->GetEngineAttr(AlarmPointKind))) {
            saved.PointId = point->alarmPointId;
            saved.AlarmPointOn = point->IsEnabled() != 0;
        }
        if (const auto* rotate =
                dynamic_cast<const TDynAttrRotate*>(attributes->GetEngineAttr(RotateKind))) {
            saved.RotateOn = rotate->IsEnabled() != 0;
            saved.HorizontalAnchor = rotate->hAnchor;
            saved.VerticalAnchor = rotate->vAnchor;
        }
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
    return saved;
}

// A click on the name of the engine-driven kind's row shows its page; the
// page once the status line names it.
HWND ShowEngineRow(HWND dialog, int kind, const std::string& name)
{
    const HWND engineList = GetDlgItem(dialog, IDL_GDA_ENGINE);
    const int rowHeight = RowHeight(engineList);
    EXPECT_GT(rowHeight, 0);
    user_input::ClickAt(engineList, {48, EngineRowOf(kind) * rowHeight + rowHeight / 2});
    const std::string status = "Control Engine Driven: " + name;
    EXPECT_TRUE(ComesTrue([&] { return ControlText(dialog, IDT_GDA_STATUS) == status; }))
        << "the status reads \"" << ControlText(dialog, IDT_GDA_STATUS) << "\"";
    return ShownPage(dialog);
}

// Space on the selected row of the focused engine list (or the list named)
// ticks it, which applies the shown page; whether the page took it.
bool TickSelectedEngineRow(HWND dialog, int listId = IDL_GDA_ENGINE)
{
    const HWND list = GetDlgItem(dialog, listId);
    if (!ComesTrue([&] { return FocusOf(dialog) == list; }))
        return false;
    user_input::TypeKey(VK_SPACE);
    return Handled(dialog) && ComesTrue([&] { return SelectedRowStateImage(list) == 2; });
}

} // namespace

// A double click on a rectangle opens its dynamic attributes: the Alarm
// Point page takes the project's point, the Rotate page the anchor it
// lacked; each applied by its tick, then OK and Save. The window file holds
// both attributes on, and the rectangle filled with the point's Normal
// colour.
TEST_F(ProgramRun, AppliesAnAlarmPointAndARotatePageAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engine(made, Folder.Path(), "Strategy");
    const int pointId = WriteAlarmPointProject(made, engine);
    if (HasFailure())
        return;

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRectangleAttributes(program, path, frame, dialog));

    const HWND pointPage = ShowEngineRow(dialog, AlarmPointKind, "Alarm Point");
    ASSERT_NE(pointPage, nullptr) << "the Alarm Point page is not shown";
    const HWND points = GetDlgItem(pointPage, IDL_ALARMPOINT_POINTS);
    ASSERT_EQ(SendMessageA(points, LB_GETCOUNT, 0, 0), 1);
    ASSERT_EQ(SendMessageA(points, LB_SETCURSEL, 0, 0), 0);
    ASSERT_TRUE(TickSelectedEngineRow(dialog)) << "the Alarm Point page was refused";

    const HWND rotatePage = ShowEngineRow(dialog, RotateKind, "Rotate");
    ASSERT_NE(rotatePage, nullptr) << "the Rotate page is not shown";
    ASSERT_NE(rotatePage, pointPage);
    EXPECT_EQ(ControlText(rotatePage, IDE_ROTATE_VALUE_AT_MAX_CW), "100");
    EXPECT_EQ(ControlText(rotatePage, IDE_ROTATE_ANCHOR_H), "");
    for (const int anchor : {IDE_ROTATE_ANCHOR_H, IDE_ROTATE_ANCHOR_V})
        SendMessageA(GetDlgItem(rotatePage, anchor), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(anchor == IDE_ROTATE_ANCHOR_H ? "5" : "-7"));
    ASSERT_TRUE(Handled(dialog));
    ASSERT_TRUE(TickSelectedEngineRow(dialog)) << "the Rotate page was refused";

    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    const SavedAlarmPointAndRotate saved = ReadSavedAlarmPointAndRotate(path);
    EXPECT_EQ(saved.PointId, pointId);
    EXPECT_TRUE(saved.AlarmPointOn);
    EXPECT_FALSE(saved.FillColorKept);
    EXPECT_TRUE(saved.RotateOn);
    EXPECT_EQ(saved.HorizontalAnchor, 5);
    EXPECT_EQ(saved.VerticalAnchor, -7);
    EXPECT_EQ(saved.Fill, RGB(0, 128, 0)) << "the fill is not the point's Normal colour";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The top left corners of the permission project's two rectangles, far
// enough apart that neither's handles reach the other.
constexpr std::array<POINT, 2> OperatedAt = {{{150, 150}, {330, 150}}};
// The runtime user the permission project keeps, and the id of one that it
// no longer has.
constexpr std::int32_t KeptUserId = 1;
constexpr std::int32_t StaleUserId = 7;

// The system's account lookups, and beside them "corp\bob", an account of a
// domain this machine is not in: a list made while this is installed names
// an account that the program cannot resolve. Installed for the life of the
// object.
class WithDomainAccount : public TAccountResolver {
  public:
    WithDomainAccount() { SetAccountResolver(this); }
    ~WithDomainAccount() override { SetAccountResolver(nullptr); }
    WithDomainAccount(const WithDomainAccount&) = delete;
    WithDomainAccount& operator=(const WithDomainAccount&) = delete;

    bool LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const override
    {
        if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, fullName, -1, L"corp\\bob", -1)
            != CSTR_EQUAL)
            return TAccountResolver::LookupName(fullName, sid);
        sid = BobSid;
        return true;
    }

    bool LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                   std::wstring& name) const override
    {
        if (sid != BobSid)
            return TAccountResolver::LookupSid(sid, domain, name);
        domain = L"corp";
        name = L"bob";
        return true;
    }

  private:
    static std::vector<BYTE> SidOf(const wchar_t* text)
    {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(text, &sid))
            return {};
        const auto* bytes = static_cast<const BYTE*>(sid);
        std::vector<BYTE> copy(bytes, bytes + GetLengthSid(sid));
        LocalFree(sid);
        return copy;
    }

    const std::vector<BYTE> BobSid = SidOf(L"S-1-5-21-1001-2002-3003-1104");
};

// The account running the tests and the program, as "computer\user".
std::string CurrentUserAccount()
{
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    return std::string(computer) + "\\" + testing_support::CurrentUserName();
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

// A rectangle with an enabled Upload Recipe attribute, added on top of the
// contents; the attribute's permission list. The rectangle is turned, so
// that the handles of its bounds stand off its outline.
TPermissionList* AddOperatedRectangle(TPicture& contents, POINT at)
{
    std::unique_ptr<TRectangle> rectangle = ProjectRectangle(30, at);
    auto* attribute = new TDynAttrUploadRecipe;
    rectangle->GetOrCreateInterface().SetOperatorAttr(attribute);
    contents.Add(rectangle.release());
    return attribute->GetPermissions();
}

// A project of one window, "Boiler", written as the program writes one. Its
// first rectangle's list grants BUILTIN\Administrators, the current user
// and runtime user 1, and denies NT AUTHORITY\SYSTEM, "corp\bob" and
// runtime user 7; its second denies BUILTIN\Users. The project keeps user 1
// only: user 7 is removed after the window is written.
void WritePermissionProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    std::vector<std::unique_ptr<TLoginUser>>& users = project.RunTimeSetup->AllowedUsers;
    for (const std::int32_t id : {KeptUserId, StaleUserId}) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName(id == KeptUserId ? L"Operator" : L"Visitor");
        users.push_back(std::move(user));
    }
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    project.Drawings->Add(window);
    {
        const WithDomainAccount lookups;
        TPicture contents(0);
        TPermissionList* source = AddOperatedRectangle(contents, OperatedAt[0]);
        TPermissionList* target = AddOperatedRectangle(contents, OperatedAt[1]);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        const struct {
            std::string Name;
            int Grant;
        } accounts[] = {{"BUILTIN\\Administrators", 1},
                        {CurrentUserAccount(), 1},
                        {"NT AUTHORITY\\SYSTEM", 0},
                        {"corp\\bob", 0}};
        for (const auto& account : accounts)
            ASSERT_EQ(source->AddAccount(account.Name.c_str(), TPermissionList::AddedMask,
                                         account.Grant, 0),
                      1)
                << account.Name;
        source->AddRuntimeUser(users[0].get(), 1);
        source->AddRuntimeUser(users[1].get(), 0);
        ASSERT_EQ(target->AddAccount("BUILTIN\\Users", TPermissionList::AddedMask, 0, 0), 1);
        // The window takes a copy of the contents.
        window->SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    users.pop_back();
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// A permission list as text: each access entry in order, "+" granted or
// "-" denied, with its account as the system names it ("domain\name" in
// lower case); then each account kept unresolved, "?" before its kind and
// text; then "user +id" and "user -id" for its runtime users.
std::vector<std::string> Accounts(const TPermissionList& list)
{
    std::vector<std::string> text;
    const auto sign = [](BYTE kind) { return kind == TPermissionList::Denied ? "-" : "+"; };
    for (const TPermissionList::TAccessEntry& entry : list.GetEntries()) {
        wchar_t name[256] = L"";
        wchar_t domain[256] = L"";
        DWORD nameSize = 256;
        DWORD domainSize = 256;
        SID_NAME_USE use = SidTypeUnknown;
        std::vector<BYTE> sid = entry.Sid;
        const bool named =
            LookupAccountSidW(nullptr, sid.data(), name, &nameSize, domain, &domainSize, &use)
            != FALSE;
        text.push_back(
            sign(entry.Kind)
            + (named ? LowerCase(testing_support::Narrow(std::wstring(domain) + L"\\" + name))
                     : "<unnamed>"));
    }
    for (const TPermissionList::TUnresolvedAccount& account : list.GetUnresolvedAccounts())
        text.push_back("?" + std::string(sign(account.Kind)) + account.Text);
    for (const std::uint32_t id : list.GetGrantedUsers())
        text.push_back("user +" + std::to_string(id));
    for (const std::uint32_t id : list.GetDeniedUsers())
        text.push_back("user -" + std::to_string(id));
    return text;
}

// The permission lists of the saved window's graphics (Boiler's unless
// another window id is given), bottom to top, as text; "<none>" for a graphic without the attribute
// or its list.
std::vector<std::vector<std::string>> SavedPermissions(const std::string& path, int windowId = 0)
{
    std::vector<std::vector<std::string>> lists;
    MessageBoxRecorder boxes;
    const bool read = ReadSavedWindow(path, windowId, [&lists](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents)) {
            const TDynObjInterface* attributes = graphic->GetInterface();
            const TDynamicAttr* attribute =
                attributes != nullptr ? attributes->GetOperatorAttr(UploadRecipeKind, 0) : nullptr;
            const TPermissionList* list =
                attribute != nullptr ? attribute->FindPermissions() : nullptr;
            lists.push_back(list != nullptr ? Accounts(*list) : std::vector<std::string>{"<none>"});
        }
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved window showed a box";
    return lists;
}

} // namespace

// Copy takes the permissions of a rectangle, sent as its context menu sends
// it, and Edit > Security Permissions > Paste... gives them to another
// rectangle chosen in the paste dialog. Save writes both lists whole: the
// Windows accounts granted and denied, "corp\bob", which does not resolve
// here and is kept by its text, and the runtime user the project has; the id
// of a user it no longer has is gone, and the second rectangle's own deny is
// replaced.
TEST_F(ProgramRun, PastesCopiedPermissionsOntoAChosenGraphicAndSavesEveryAccount)
{
    const std::string path = Folder.In("Plant.UUI");
    WritePermissionProject(path);
    if (HasFatalFailure())
        return;
    const std::vector<std::string> pasted = {"-nt authority\\system",
                                             "+\\everyone",
                                             "+builtin\\administrators",
                                             "+" + LowerCase(CurrentUserAccount()),
                                             "?-corp\\bob",
                                             "user +" + std::to_string(KeptUserId)};
    std::vector<std::string> made = pasted;
    made.push_back("user -" + std::to_string(StaleUserId));
    ASSERT_EQ(SavedPermissions(path),
              (std::vector<std::vector<std::string>>{made, {"-builtin\\users", "+\\everyone"}}))
        << "the project as made";

    // The rectangles' centres and the handles on the right edges of their
    // bounds, as the program reads and draws them.
    std::array<POINT, 2> centres = {};
    std::array<POINT, 2> handles = {};
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 2);
        for (std::size_t i = 0; i < 2; ++i) {
            TGraphic* rectangle = contents.At(static_cast<int>(i));
            rectangle->UpdateRotation();
            TMMIPoint middle;
            rectangle->GetCenter(middle);
            centres[i] = {middle.X, middle.Y};
            handles[i] = HandleCentre(*rectangle, 4);
        }
    }));

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    ASSERT_TRUE(ComesTrue([&] {
        return IsWindowVisible(window)
            && std::all_of(centres.begin(), centres.end(),
                           [&](POINT point) { return Exposed(window, point); })
            && std::all_of(handles.begin(), handles.end(),
                           [&](POINT point) { return Exposed(window, point); });
    }));
    // A click on a rectangle chooses it; its handles show that the program
    // has taken the click.
    const auto choose = [&](std::size_t i) {
        user_input::ClickAt(window, centres[i]);
        return ComesToShow(window, handles[i], RGB(0, 0, 0));
    };

    ASSERT_TRUE(choose(0)) << "the click did not choose the first rectangle";
    ASSERT_TRUE(Carry(GetParent(window), CM_COPY_SECURITY));
    ASSERT_TRUE(choose(1)) << "the click did not choose the second rectangle";
    PostMessageA(frame, WM_COMMAND, CM_PASTE_SECURITY, 0);
    const HWND dialog = program.WaitForWindow("#32770", "Paste Security Attributes");
    ASSERT_NE(dialog, nullptr) << "Paste... opened no dialog";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDR_PASTE_SECURITY_ALL_WINDOWS)))
        << "the project has one window";
    ClickControl(dialog, IDR_PASTE_SECURITY_CHOSEN);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(dialog, IDR_PASTE_SECURITY_CHOSEN), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
    })) << "the chosen graphics cannot be chosen";
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    EXPECT_EQ(SavedPermissions(path), (std::vector<std::vector<std::string>>{pasted, pasted}));
}

namespace {

// The window's child windows of the class, in z-order.
std::vector<HWND> ChildWindowsOfClass(HWND window, const char* className)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == className)
            found.push_back(child);
    }
    return found;
}

std::wstring WindowTextOf(HWND window)
{
    wchar_t text[128] = L"";
    GetWindowTextW(window, text, 128);
    return text;
}

// The alarm windows of the saved project's window 0: their window ids and
// sizes, and whether they show the Summary view with the default line
// limit and no points.
struct SavedAlarmWindow {
    int Id;
    int Width;
    int Height;
    bool Defaults;
    bool operator==(const SavedAlarmWindow&) const = default;
};

// A click in the window gives it the keyboard; the tool's key chooses the
// tool, and a drag from one point to the other places its graphic.
void PlaceWithToolKey(const RunningProgram& program, HWND frame, HWND window, WORD key, POINT from,
                      POINT to)
{
    POINT inWindow = to;
    ClientToScreen(window, &inWindow);
    ASSERT_EQ(WindowTakingClickAt(frame, inWindow), window);
    user_input::TypeKey(key);
    ASSERT_TRUE(program.WaitForIdle());
    user_input::DragFromTo(window, from, to);
}

// The select tool and a click at the point select the graphic drawn where
// the program placed one, which its handle on the right edge shows; then
// Copy and Paste.
void CopyAndPasteWithAClick(HWND frame, HWND window, TGraphic& drawn, POINT at)
{
    ASSERT_TRUE(Carry(frame, CM_TOOL_SELECT));
    user_input::ClickAt(window, at);
    ASSERT_TRUE(ComesToShow(window, HandleCentre(drawn, 4), RGB(0, 0, 0)))
        << "the click did not select the " << drawn.GetTypeLabel();
    ASSERT_TRUE(Carry(frame, CM_COPY));
    ASSERT_TRUE(Carry(frame, CM_PASTE));
}

std::vector<SavedAlarmWindow> SavedAlarmWindows(const std::string& path)
{
    std::vector<SavedAlarmWindow> found;
    const bool read = ReadSavedWindow(path, 0, [&found](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* alarm = dynamic_cast<const TAlarm*>(graphic))
                found.push_back({alarm->GetAlarmWindowId(), alarm->Width(), alarm->Height(),
                                 alarm->GetView() == TAlarm::SummaryView
                                     && alarm->GetMaxLines() == TAlarm::DefaultMaxLines
                                     && alarm->AlarmPointIds().empty()});
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    return found;
}

} // namespace

// The alarm tool, chosen with its key, draws an alarm window with its list
// view of seven columns and its two buttons; a click on its list selects
// it, and Copy and Paste give the copy the next alarm-window id. Saved, both
// keep their ids and fields, and the program opens them again with their
// controls.
TEST_F(ProgramRun, DrawsAnAlarmWindowWhoseCopyGetsTheNextIdAndSavesBoth)
{
    const std::string path = Folder.In("Alarms.UUI");
    {
        const POINT from = {60, 60};
        const POINT to = {360, 260};
        const POINT inList = {200, 120};
        RunningProgram program;
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            StartNewProjectInFront(program, path, {from, to, inList}, frame, window));

        ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(program, frame, window, 'A', from, to));
        ASSERT_TRUE(ComesTrue([&] {
            return ChildWindowsOfClass(window, "SysListView32").size() == 1;
        })) << "the alarm tool drew no alarm window";
        const HWND list = ChildWindowsOfClass(window, "SysListView32").front();
        const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 7);
        std::vector<std::wstring> buttons;
        for (const HWND button : ChildWindowsOfClass(window, "Button"))
            buttons.push_back(WindowTextOf(button));
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Acknowledge", L"Acknowledge All"}));

        TAlarm drawn(nullptr, from.x, from.y, to.x, to.y, 1);
        ASSERT_NO_FATAL_FAILURE(CopyAndPasteWithAClick(frame, window, drawn, inList));
        EXPECT_TRUE(ComesTrue([&] {
            return ChildWindowsOfClass(window, "SysListView32").size() == 2;
        })) << "the copy has no list";
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }
    EXPECT_EQ(SavedAlarmWindows(path),
              (std::vector<SavedAlarmWindow>{{1, 300, 200, true}, {2, 300, 200, true}}));

    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    const HWND window = WaitForDrawWindow(frame, "(Untitled)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ComesTrue([&] { return ChildWindowsOfClass(window, "SysListView32").size() == 2; }))
        << "the alarm windows did not come back with their lists";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO));
    EXPECT_EQ(SavedAlarmWindows(path),
              (std::vector<SavedAlarmWindow>{{1, 300, 200, true}, {2, 300, 200, true}}));
}

namespace {

// A click on the name of the operator-driven kind's row shows its page
// (also again, with the edits it holds, which gives the list the focus); the
// page once the status line names it.
HWND ShowOperatorRowOfPopWin(HWND dialog, int kind, const std::string& name)
{
    const HWND operatorList = GetDlgItem(dialog, IDL_GDA_OPERATOR);
    const int rowHeight = RowHeight(operatorList);
    EXPECT_GT(rowHeight, 0);
    SetWindowTextA(GetDlgItem(dialog, IDT_GDA_STATUS), "");
    // The list shows fewer rows than a rectangle's operator kinds.
    const int row = RectangleRowOf(kind, false);
    SendMessageA(operatorList, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    const auto top = static_cast<int>(SendMessageA(operatorList, LVM_GETTOPINDEX, 0, 0));
    user_input::ClickAt(operatorList, {48, (row - top) * rowHeight + rowHeight / 2});
    const std::string status = "Operator Driven: " + name;
    EXPECT_TRUE(ComesTrue([&] { return ControlText(dialog, IDT_GDA_STATUS) == status; }))
        << "the status reads \"" << ControlText(dialog, IDT_GDA_STATUS) << "\"";
    return ShownPage(dialog);
}

// What the saved project's first window's rectangle holds of the Execute
// Menu Item and Windows attributes.
struct SavedOperatorPages {
    int MenuCommand = 0;
    std::vector<std::pair<std::uint32_t, int>> Windows;
};

SavedOperatorPages ReadSavedOperatorPages(const std::string& path)
{
    SavedOperatorPages saved;
    MessageBoxRecorder boxes;
    EXPECT_TRUE(ReadSavedWindow(path, 0, [&saved](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        const TDynObjInterface* attributes = contents.At(0)->GetInterface();
        ASSERT_NE(attributes, nullptr);
        if (const auto* script = dynamic_cast<const TDynAttrScript*>(
                attributes->GetOperatorAttr(ExecuteMenuItemKind, 0)))
            saved.MenuCommand = script->menuCommand;
        if (const auto* windows =
                dynamic_cast<const TDynAttrPopWindow*>(attributes->GetOperatorAttr(WindowsKind, 0)))
            for (int i = 0; i < windows->GetItemCount(); ++i)
                saved.Windows.emplace_back(windows->ItemAt(i)->windowId,
                                           windows->ItemAt(i)->action);
    })) << "the saved window cannot be read";
    EXPECT_TRUE(boxes.Calls().empty()) << "reading the saved project showed a box";
    return saved;
}

// Pumps chosen in the window list of a Windows editor (a page or a dialog)
// and appended; whether the list of windows to open took it.
bool AppendPumpsToOpen(HWND editor)
{
    const HWND windows = GetDlgItem(editor, IDL_POPWIN_WINDOWS);
    const LRESULT pumps = SendMessageA(windows, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Pumps"));
    if (pumps < 0)
        return false;
    SendMessageA(windows, LB_SETSEL, TRUE, pumps);
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDL_POPWIN_WINDOWS, LBN_SELCHANGE),
                 LPARAM(windows));
    ClickControl(editor, IDB_POPWIN_APPEND);
    return ComesTrue([&] {
        return SendMessageA(GetDlgItem(editor, IDL_POPWIN_AFFECTED), LB_GETCOUNT, 0, 0) == 1;
    });
}

} // namespace

// A double click on the rectangle of a three-window project opens its
// dynamic attributes: Execute Menu Item "View/Event Log" and Windows with
// Pumps to open are set on their pages, each applied by its tick, then OK
// and Save; the window file holds both.
TEST_F(ProgramRun, SetsAMenuItemAndAWindowToOpenOnTheirPagesAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    if (HasFatalFailure())
        return;
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND dialog = nullptr;
    const RECT rectangle = {250, 200, 300, 230};
    ASSERT_NO_FATAL_FAILURE(OpenRectangleAttributes(program, path, frame, dialog, rectangle));

    const HWND menuPage = ShowOperatorRowOfPopWin(dialog, ExecuteMenuItemKind, "Execute Menu Item");
    ASSERT_NE(menuPage, nullptr) << "the Execute Menu Item page is not shown";
    const HWND items = GetDlgItem(menuPage, IDL_SCRIPT_MENU_ITEMS);
    ASSERT_EQ(SendMessageA(items, LB_GETCOUNT, 0, 0), 40);
    ASSERT_GE(SendMessageA(items, LB_SELECTSTRING, WPARAM(-1), LPARAM("View/Event Log")), 0);
    SendMessageA(menuPage, WM_COMMAND, MAKEWPARAM(IDL_SCRIPT_MENU_ITEMS, LBN_SELCHANGE),
                 LPARAM(items));
    const HWND operatorList = GetDlgItem(dialog, IDL_GDA_OPERATOR);
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 1; }))
        << "the choice left the row as it was";
    ASSERT_TRUE(TickSelectedEngineRow(dialog, IDL_GDA_OPERATOR))
        << "the Execute Menu Item page was refused";

    const HWND windowsPage = ShowOperatorRowOfPopWin(dialog, WindowsKind, "Windows");
    ASSERT_NE(windowsPage, nullptr) << "the Windows page is not shown";
    ASSERT_EQ(SendMessageA(GetDlgItem(windowsPage, IDL_POPWIN_WINDOWS), LB_GETCOUNT, 0, 0), 3);
    ASSERT_TRUE(AppendPumpsToOpen(windowsPage)) << "Append moved nothing";
    ASSERT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 1; }));
    // The page moved the focus to its list: the row's name takes it back.
    ASSERT_EQ(ShowOperatorRowOfPopWin(dialog, WindowsKind, "Windows"), windowsPage);
    ASSERT_TRUE(TickSelectedEngineRow(dialog, IDL_GDA_OPERATOR)) << "the Windows page was refused";

    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    const SavedOperatorPages saved = ReadSavedOperatorPages(path);
    EXPECT_EQ(saved.MenuCommand, 202);
    EXPECT_EQ(saved.Windows, (std::vector<std::pair<std::uint32_t, int>>{{1, WindowOpen}}));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The runtime users of the merge project: the one the copied list grants
// and the one the target's own list grants.
constexpr std::int32_t MergeCopiedUserId = 2;
constexpr std::int32_t MergeOwnUserId = 3;

// A project of two windows side by side, "Boiler" (id 0) and "Pumps" (id
// 1), each with one operated rectangle at the same place. Boiler's list
// grants the current user and runtime user 2; Pumps' denies BUILTIN\Users
// and grants BUILTIN\Administrators and runtime user 3.
void WriteMergeProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    std::vector<std::unique_ptr<TLoginUser>>& users = project.RunTimeSetup->AllowedUsers;
    for (const std::int32_t id : {MergeCopiedUserId, MergeOwnUserId}) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName(id == MergeCopiedUserId ? L"Operator" : L"Fitter");
        users.push_back(std::move(user));
    }
    const struct {
        const wchar_t* Name;
        int X;
        std::vector<std::pair<std::string, int>> Accounts;
        std::size_t User;
    } windows[] = {
        {L"Boiler", 0, {{CurrentUserAccount(), 1}}, 0},
        {L"Pumps", 420, {{"BUILTIN\\Users", 0}, {"BUILTIN\\Administrators", 1}}, 1},
    };
    int id = 0;
    for (const auto& made : windows) {
        auto properties = WindowPropertiesFor(made.Name, id++);
        properties->Style |= WS_VISIBLE;
        properties->X = made.X;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        project.Drawings->Add(window);
        TPicture contents(0);
        TPermissionList* list = AddOperatedRectangle(contents, OperatedAt[0]);
        ASSERT_NE(list, nullptr);
        for (const auto& [account, grant] : made.Accounts)
            ASSERT_EQ(list->AddAccount(account.c_str(), TPermissionList::AddedMask, grant, 0), 1)
                << account;
        list->AddRuntimeUser(users[made.User].get(), 1);
        window->SetContents(&contents);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// The access entries of a list as SavedPermissions gives it, runtime users
// left out.
std::vector<std::string> MergeAccessEntries(const std::vector<std::string>& list)
{
    std::vector<std::string> entries;
    for (const std::string& entry : list)
        if (!entry.starts_with("user "))
            entries.push_back(entry);
    return entries;
}

} // namespace

// Copy takes the permissions of Boiler's rectangle; Edit > Security
// Permissions > Merge... merges them into the rectangle chosen in Pumps.
// Saved, Pumps' list holds the copied entries first, then its own, and
// grants both runtime users; Boiler's list is as it was.
TEST_F(ProgramRun, MergesCopiedPermissionsIntoAGraphicOfAnotherWindow)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteMergeProject(path);
    if (HasFatalFailure())
        return;
    const std::vector<std::vector<std::string>> copied = SavedPermissions(path, 0);
    const std::vector<std::vector<std::string>> own = SavedPermissions(path, 1);
    ASSERT_EQ(copied.size(), 1U);
    ASSERT_EQ(own.size(), 1U);
    ASSERT_NE(std::find(copied[0].begin(), copied[0].end(), "+" + LowerCase(CurrentUserAccount())),
              copied[0].end())
        << "the project as made";
    // The copied entries, then the own ones, as the system keeps an access
    // list: each entry once, denials before grants.
    std::vector<std::string> merged = MergeAccessEntries(copied[0]);
    for (const std::string& entry : MergeAccessEntries(own[0]))
        if (std::find(merged.begin(), merged.end(), entry) == merged.end())
            merged.push_back(entry);
    std::stable_partition(merged.begin(), merged.end(),
                          [](const std::string& entry) { return entry.starts_with("-"); });
    merged.push_back("user +" + std::to_string(MergeCopiedUserId));
    merged.push_back("user +" + std::to_string(MergeOwnUserId));

    // The rectangle's centre and the handle on the right edge of its
    // bounds, the same in both windows.
    POINT centre = {};
    POINT handle = {};
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 1);
        TGraphic* rectangle = contents.At(0);
        rectangle->UpdateRotation();
        TMMIPoint middle;
        rectangle->GetCenter(middle);
        centre = {middle.X, middle.Y};
        handle = HandleCentre(*rectangle, 4);
    }));

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND boiler = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, boiler));
    const HWND pumps = WaitForDrawWindow(frame, "Pumps");
    ASSERT_NE(pumps, nullptr);
    for (const HWND window : {boiler, pumps})
        ASSERT_TRUE(ComesTrue([&] {
            return IsWindowVisible(window) && Exposed(window, centre) && Exposed(window, handle);
        })) << Caption(window);
    // A click chooses the window's rectangle; its handle shows that the
    // program has taken the click. A window that is not active may take the
    // first click as its activation.
    const auto choose = [&](HWND window) {
        user_input::ClickAt(window, centre);
        if (ComesToShow(window, handle, RGB(0, 0, 0)))
            return true;
        user_input::ClickAt(window, centre);
        return ComesToShow(window, handle, RGB(0, 0, 0));
    };

    ASSERT_TRUE(choose(boiler)) << "the click did not choose Boiler's rectangle";
    ASSERT_TRUE(Carry(GetParent(boiler), CM_COPY_SECURITY));
    ASSERT_TRUE(choose(pumps)) << "the click did not choose Pumps' rectangle";
    PostMessageA(frame, WM_COMMAND, CM_MERGE_SECURITY, 0);
    const HWND dialog = program.WaitForWindow("#32770", "Merge Security Attributes");
    ASSERT_NE(dialog, nullptr) << "Merge... opened no dialog";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDR_PASTE_SECURITY_ALL_WINDOWS)))
        << "the project has two windows";
    ClickControl(dialog, IDR_PASTE_SECURITY_CHOSEN);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(dialog, IDR_PASTE_SECURITY_CHOSEN), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
    })) << "the chosen graphics cannot be chosen";
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    EXPECT_EQ(SavedPermissions(path, 1), std::vector<std::vector<std::string>>{merged});
    EXPECT_EQ(SavedPermissions(path, 0), copied);
}

namespace {

// The runtime user that the combo box's entry is granted to.
constexpr std::int32_t ComboGrantedUserId = 2;
constexpr RECT ComboBounds = {100, 100, 260, 124};

// A project of one window, "Boiler", with a combo box of one entry, "Start",
// that carries an Upload Recipe attribute; the runtime options keep user 2,
// "Operator".
void WriteComboProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    auto user = std::make_unique<TLoginUser>();
    user->SetId(ComboGrantedUserId);
    user->SetName(L"Operator");
    project.RunTimeSetup->AllowedUsers.push_back(std::move(user));
    auto properties = WindowPropertiesFor(L"Boiler", 0);
    properties->Style |= WS_VISIBLE;
    auto* window = new TMMIDrawWindow(nullptr, properties.get());
    project.Drawings->Add(window);
    TPicture contents(0);
    auto combo = std::make_unique<TDACombo>(nullptr, ComboBounds.left, ComboBounds.top,
                                            ComboBounds.right, ComboBounds.bottom, 1);
    auto entry = std::make_unique<TStringDynamicObject>(L"Start");
    entry->GetOrCreateInterface().SetOperatorAttr(new TDynAttrUploadRecipe);
    combo->AddItem(std::move(entry));
    contents.Add(combo.release());
    window->SetContents(&contents);
    ASSERT_EQ(project.WriteWindowFile(window), -1);
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// The permission lists of the saved combo box's entries' attributes, as
// text; "<none>" for an attribute without a list.
std::vector<std::vector<std::string>> SavedComboPermissions(const std::string& path)
{
    std::vector<std::vector<std::string>> lists;
    const bool read = ReadSavedWindow(path, 0, [&lists](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* combo = dynamic_cast<const TDACombo*>(graphic))
                combo->VisitItemAttributes(
                    [](TDynamicAttr* attr, void* user) {
                        const TPermissionList* list = attr->FindPermissions();
                        static_cast<std::vector<std::vector<std::string>>*>(user)->push_back(
                            list != nullptr ? Accounts(*list) : std::vector<std::string>{"<none>"});
                    },
                    &lists);
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    return lists;
}

// Chooses the text in the dialog's drop-down list as a choice from the
// list does: the list tells the end of the choice.
void ChooseInCombo(HWND dialog, int id, const char* text)
{
    const HWND combo = GetDlgItem(dialog, id);
    ASSERT_NE(SendMessageA(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM(text)), CB_ERR) << text;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(combo));
}

} // namespace

// A double click on a combo box opens its dialog; with its entry chosen,
// Security... opens the permissions, where the runtime user chosen among
// "Runtime Users / Groups" is granted. OK, OK and Save: the window file
// grants the user's id to the entry's attribute.
TEST_F(ProgramRun, GrantsARuntimeUserToAComboBoxEntryAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteComboProject(path);
    if (HasFatalFailure())
        return;
    const std::string granted = "user +" + std::to_string(ComboGrantedUserId);
    const std::vector<std::vector<std::string>> made = SavedComboPermissions(path);
    ASSERT_EQ(made.size(), 1U) << "the project as made";
    ASSERT_EQ(std::find(made[0].begin(), made[0].end(), granted), made[0].end());

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    HWND control = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        const std::vector<HWND> combos = ChildWindowsOfClass(window, "ComboBox");
        control = combos.size() == 1 ? combos.front() : nullptr;
        return control != nullptr && IsWindowVisible(control);
    })) << "the combo box shows no control";
    RECT client = {};
    GetClientRect(control, &client);
    user_input::DoubleClickAt(control, {client.right / 2, client.bottom / 2});
    const HWND comboDialog = program.WaitForWindow("#32770", "ComboBox Dynamic Attributes");
    ASSERT_NE(comboDialog, nullptr) << "the double click opened no dialog";

    const HWND entries = GetDlgItem(comboDialog, IDC_DACOMBO_ENTRIES);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(entries, 0));
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(entries, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 0;
    })) << "the click did not choose the entry";
    ClickControl(comboDialog, IDB_DACOMBO_SECURITY);
    const HWND security = program.WaitForWindow("#32770", "Define Security Permissions");
    ASSERT_NE(security, nullptr) << "Security... opened no dialog";
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(security, IDC_SECURITY_SOURCE, "Runtime Users / Groups"));
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(security, IDC_SECURITY_ACCOUNTS), CB_FINDSTRINGEXACT,
                            WPARAM(-1), LPARAM("Operator"))
            != CB_ERR;
    })) << "the runtime users are not offered";
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(security, IDC_SECURITY_ACCOUNTS, "Operator"));
    ClickControl(security, IDR_SECURITY_GRANT);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(security, IDR_SECURITY_GRANT), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
    }));
    ClickControl(security, IDOK);
    ASSERT_TRUE(Closes(security)) << "OK did not close the permissions";
    ClickControl(comboDialog, IDOK);
    ASSERT_TRUE(Closes(comboDialog)) << "OK did not close the combo box dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    const std::vector<std::vector<std::string>> saved = SavedComboPermissions(path);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_NE(std::find(saved[0].begin(), saved[0].end(), granted), saved[0].end());
}

namespace {

// The program's help requests recorded: the tests' help control is
// registered in the system's place while the object lives, and the
// program started meanwhile writes each request to a file of the folder.
class ProgramHelpRecorder {
  public:
    explicit ProgramHelpRecorder(const TempFolder& folder) : Record(folder.In("help.txt"))
    {
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, ServerKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &Key, nullptr);
        char saved[MAX_PATH] = "";
        DWORD size = sizeof saved;
        HadValue =
            RegQueryValueExA(Key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(saved), &size)
            == ERROR_SUCCESS;
        Saved = saved;
        SetValue(DASKEL_HELP_RECORDER);
        SetEnvironmentVariableA("DASKEL_HELP_RECORD", Record.c_str());
    }
    ~ProgramHelpRecorder()
    {
        SetEnvironmentVariableA("DASKEL_HELP_RECORD", nullptr);
        if (HadValue)
            SetValue(Saved);
        else
            RegDeleteValueA(Key, nullptr);
        RegCloseKey(Key);
    }
    ProgramHelpRecorder(const ProgramHelpRecorder&) = delete;
    ProgramHelpRecorder& operator=(const ProgramHelpRecorder&) = delete;

    // The requests so far, one "command data" a line.
    std::string Requests() const { return ReadWholeFile(Record); }

  private:
    static constexpr const char* ServerKey =
        "Software\\Classes\\CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

    void SetValue(const std::string& value)
    {
        RegSetValueExA(Key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD(value.size() + 1));
    }

    std::string Record;
    HKEY Key = nullptr;
    bool HadValue = false;
    std::string Saved;
};

// Help > About as the user opens it: the box names the configurator, its
// version and build date; F1 asks for its help topic; OK closes it.
void CheckAboutBox(const RunningProgram& program, HWND frame, const ProgramHelpRecorder& help)
{
    PostMessageA(frame, WM_COMMAND, CM_ABOUT, 0);
    const HWND box = program.WaitForWindow("#32770", "About Daskel Configurator Basic");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), frame);
    EXPECT_EQ(ControlText(box, 101), "Daskel Configurator Basic");
    EXPECT_EQ(ControlText(box, 102), "R10.5c  Build 0021");
    EXPECT_EQ(ControlText(box, 112).rfind("Build Date: ", 0), 0u) << ControlText(box, 112);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 111)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, 110)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 109)));

    const std::string before = help.Requests();
    PostMessageA(box, WM_KEYDOWN, VK_F1, 0);
    EXPECT_TRUE(ComesTrue([&] {
        return help.Requests() == before + std::to_string(HH_HELP_CONTEXT) + " 49153\n";
    })) << help.Requests();
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Closes(box));
    BringToFront(program, frame);
}

// A project of twelve shown windows, "Window 1" to "Window 12", each with
// one rectangle.
void WriteTwelveWindowProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    for (int id = 0; id < 12; ++id) {
        auto properties = WindowPropertiesFor((L"Window " + std::to_wstring(id + 1)).c_str(), id);
        properties->Style |= WS_VISIBLE;
        properties->X = 20 * id;
        properties->Y = 15 * id;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        contents.Add(ProjectRectangle(0).release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

// The list holds wide names: they are read as such across the processes.
std::string ListEntryText(HWND list, int entry)
{
    wchar_t text[256] = L"";
    if (SendMessageW(list, LB_GETTEXTLEN, WPARAM(entry), 0) < LRESULT(std::size(text)))
        SendMessageW(list, LB_GETTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(text));
    return testing_support::Narrow(text);
}

} // namespace

// Help > About opens the About box from the short menu without a project
// and from the full menu with one.
TEST_F(ProgramRun, ShowsTheAboutBoxWithoutAndWithAProject)
{
    const ProgramHelpRecorder help(Folder);
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    BringToFront(program, frame);
    ASSERT_NO_FATAL_FAILURE(CheckAboutBox(program, frame, help));

    const HWND window = MakeNewProject(program, frame, Folder.In("Plant.UUI"));
    ASSERT_NE(window, nullptr);
    BringToFront(program, frame);
    ASSERT_NO_FATAL_FAILURE(CheckAboutBox(program, frame, help));
    EXPECT_TRUE(CloseAnswering(program, frame, IDNO));
}

// With twelve windows open, "More Windows..." lists them all; the window
// chosen eleventh in the list comes to the top.
TEST_F(ProgramRun, BringsTheWindowChosenFromMoreWindowsToTheFront)
{
    const std::string path = Folder.In("Twelve.UUI");
    WriteTwelveWindowProject(path);
    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(WaitForDrawWindow(frame, "Window 12"), nullptr);
    ASSERT_TRUE(CaptionShows(frame, path));
    ASSERT_TRUE(ComesTrue([&] { return DrawWindows(frame).size() == 12u; }));
    BringToFront(program, frame);

    PostMessageA(frame, WM_COMMAND, CM_MORE_WINDOWS, 0);
    const HWND list = program.WaitForWindow("#32770", "Bring Window To Front");
    ASSERT_NE(list, nullptr);
    const HWND names = GetDlgItem(list, 101);
    ASSERT_EQ(SendMessageA(names, LB_GETCOUNT, 0, 0), 12);
    const std::string chosen = ListEntryText(names, 10);
    ASSERT_FALSE(chosen.empty());
    const HWND window = DrawWindowTitled(frame, chosen);
    ASSERT_NE(window, nullptr) << chosen;
    ASSERT_NE(DrawWindows(frame).front(), window);
    SendMessageA(names, LB_SETCURSEL, 10, 0);
    PostMessageA(list, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(list));

    EXPECT_TRUE(ComesTrue([&] { return DrawWindows(frame).front() == window; }))
        << "the chosen window is on top";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    BringToFront(program, frame);
    CloseAnswering(program, frame, IDNO);
}

namespace {

// A project of two windows, Boiler and Pumps, each with one rectangle;
// Boiler's carries a Windows attribute that opens Pumps.
void WriteViewReportProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    int id = 0;
    for (const wchar_t* name : {L"Boiler", L"Pumps"}) {
        auto properties = WindowPropertiesFor(name, id);
        properties->Style |= WS_VISIBLE;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        auto rectangle = ProjectRectangle(0);
        if (id == 0) {
            auto* windows = new TDynAttrPopWindow;
            windows->AddItem(new TPopWindowItem(1, WindowOpen));
            rectangle->GetOrCreateInterface().SetOperatorAttr(windows);
        }
        contents.Add(rectangle.release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
        ++id;
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

std::vector<std::string> ViewReportLines(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, 101);
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry)
        lines.push_back(ListEntryText(list, entry));
    return lines;
}

} // namespace

// A click selects Boiler's rectangle and Ctrl+A lists its Windows attribute:
// the heading, the window it opens and the closing dashes; OK closes the
// list and nothing is left to save.
TEST_F(ProgramRun, ListsTheSelectedRectanglesAttributesOnCtrlA)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteViewReportProject(path);
    if (HasFatalFailure())
        return;
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    const POINT centre = {275, 215};
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); }));
    user_input::ClickAt(window, centre);
    user_input::TypeKey('A', true);
    const HWND dialog = program.WaitForWindow("#32770", "Dynamic Attributes");
    ASSERT_NE(dialog, nullptr) << "Ctrl+A opened no list";

    const std::vector<std::string> lines = ViewReportLines(dialog);
    const auto has = [&lines](const std::function<bool(const std::string&)>& match) {
        return std::any_of(lines.begin(), lines.end(), match);
    };
    EXPECT_TRUE(
        has([](const std::string& line) { return line.rfind("Rectangle X = 250", 0) == 0; }));
    EXPECT_TRUE(has([](const std::string& line) {
        return line == "      Operator-Driven Dynamic Attribute:  ";
    }));
    EXPECT_TRUE(has([](const std::string& line) {
        return line.rfind("Pumps ", 0) == 0 && line.find(": Open") != std::string::npos;
    }));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], std::string(40, '-'));

    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the list";
    BringToFront(program, frame);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// Opens Configure > Runtime... and answers with the sheet once its first
// page shows; null when it did not come.
HWND OpenRuntimeSheet(const RunningProgram& program, HWND frame)
{
    PostMessageA(frame, WM_COMMAND, CM_CONFIGURE_RUNTIME, 0);
    const HWND sheet = program.WaitForWindow("#32770", "Runtime Setup");
    if (sheet == nullptr || !ComesTrue([&] { return ShownPage(sheet) != nullptr; }))
        return nullptr;
    return sheet;
}

// Shows the sheet's page of the template; the page once it shows the
// control.
HWND ShowRuntimeTab(HWND sheet, int templateId, int controlId)
{
    SendMessageA(sheet, PSM_SETCURSELID, 0, LPARAM(templateId));
    HWND page = nullptr;
    EXPECT_TRUE(ComesTrue([&] {
        page = ShownPage(sheet);
        return page != nullptr && GetDlgItem(page, controlId) != nullptr;
    })) << "page "
        << templateId << " did not show";
    return page;
}

// The button opens the dialog with the caption, which the action answers;
// whether it came and closed again.
bool AnswerRuntimeDialog(const RunningProgram& program, HWND page, int button, const char* caption,
                         const std::function<void(HWND)>& answer)
{
    ClickControl(page, button);
    const HWND dialog = program.WaitForWindow("#32770", caption);
    if (dialog == nullptr)
        return false;
    answer(dialog);
    return Closes(dialog);
}

} // namespace

// Configure > Runtime...: DD-MM-YYYY on General; a timeout of 10 seconds on
// Control Engine; on Security, Users... adds
// "op1", Groups... adds "Operators", User / Group Permissions... grants
// "op1", and the header becomes "Line 3 Operators". OK is one step that
// Undo and Redo take; saved and reopened, the project holds the date
// format, the timeout, the user, the group and a global list granting the user's id,
// and the INI file the header.
TEST_F(ProgramRun, ConfiguresTheRuntimeOptionsAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    const HWND sheet = OpenRuntimeSheet(program, frame);
    ASSERT_NE(sheet, nullptr) << "Configure > Runtime... opened no sheet";
    const HWND general = ShownPage(sheet);
    ClickControl(general, IDX_RTG_DAY_FIRST);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(general, IDX_RTG_DAY_FIRST), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
    }));
    const HWND engine = ShowRuntimeTab(sheet, IDD_RUNTIME_SETUP_PAGE2, IDE_RTS2_TIMEOUT);
    ASSERT_NE(engine, nullptr);
    SetDlgItemTextA(engine, IDE_RTS2_TIMEOUT, "10");

    const HWND security = ShowRuntimeTab(sheet, IDD_RUNTIME_SECURITY, IDB_RTS_USERS);
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(AnswerRuntimeDialog(program, security, IDB_RTS_USERS, "Runtime Users",
                                    [&](HWND users) {
                                        ClickControl(users, IDB_LOGIN_USERS_ADD);
                                        const HWND add =
                                            program.WaitForWindow("#32770", "Add Runtime User");
                                        ASSERT_NE(add, nullptr);
                                        SetDlgItemTextA(add, IDE_ADDLOGINUSER_NAME, "op1");
                                        SetDlgItemTextA(add, IDE_ADDLOGINUSER_PASSWORD, "pw1");
                                        SetDlgItemTextA(add, IDE_ADDLOGINUSER_VERIFY, "pw1");
                                        ClickControl(add, IDOK);
                                        ASSERT_TRUE(Closes(add)) << "the user was refused";
                                        ClickControl(users, IDOK);
                                    }))
        << "Users...";
    ASSERT_TRUE(AnswerRuntimeDialog(program, security, IDB_RTS_GROUPS, "Runtime User Groups",
                                    [&](HWND groups) {
                                        ClickControl(groups, IDB_LOGIN_GROUPS_ADD);
                                        const HWND add =
                                            program.WaitForWindow("#32770", "Add Group");
                                        ASSERT_NE(add, nullptr);
                                        SetDlgItemTextA(add, IDE_ADD_USER_GROUP_NAME, "Operators");
                                        ClickControl(add, IDOK);
                                        ASSERT_TRUE(Closes(add)) << "the group was refused";
                                        ClickControl(groups, IDOK);
                                    }))
        << "Groups...";
    ASSERT_TRUE(AnswerRuntimeDialog(
        program, security, IDB_RTS_PERMISSIONS, "Define Security Permissions",
        [](HWND list) {
            ChooseInCombo(list, IDC_SECURITY_SOURCE, "Runtime Users / Groups");
            ASSERT_TRUE(ComesTrue([&] {
                return SendMessageA(GetDlgItem(list, IDC_SECURITY_ACCOUNTS), CB_FINDSTRINGEXACT,
                                    WPARAM(-1), LPARAM("op1"))
                    != CB_ERR;
            })) << "the new user is not offered";
            ChooseInCombo(list, IDC_SECURITY_ACCOUNTS, "op1");
            ClickControl(list, IDR_SECURITY_GRANT);
            ASSERT_TRUE(ComesTrue([&] {
                return SendMessageA(GetDlgItem(list, IDR_SECURITY_GRANT), BM_GETCHECK, 0, 0)
                    == BST_CHECKED;
            }));
            ClickControl(list, IDOK);
        }))
        << "User / Group Permissions...";
    SetDlgItemTextA(security, IDE_RTS_HEADER, "Line 3 Operators");
    ClickControl(sheet, IDOK);
    ASSERT_TRUE(Closes(sheet)) << "OK did not close the sheet";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    ASSERT_TRUE(Carry(frame, CM_REDO));
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TRunTimeSetup& setup = *reopened.RunTimeSetup;
    EXPECT_EQ(setup.DateFormatMonthFirst, 0);
    EXPECT_EQ(setup.ReadWriteTimeout, 10);
    ASSERT_EQ(setup.AllowedUsers.size(), 1U);
    EXPECT_EQ(Narrow(setup.AllowedUsers[0]->GetNameText()), "op1");
    const std::int32_t id = setup.AllowedUsers[0]->GetId();
    EXPECT_NE(GetLoginUserGroupManager()->FindGroupByName(TVantikStringW(L"Operators")), nullptr);
    ASSERT_NE(setup.GetPermissions(), nullptr);
    EXPECT_EQ(setup.GetPermissions()->GetGrantedUsers(),
              (std::set<std::uint32_t>{std::uint32_t(id)}));
    wchar_t header[128] = {};
    const std::string ini = ProjectIniPath(*reopened.ProjectFile);
    GetPrivateProfileStringW(L"INIT-RT", L"Header", L"", header, 128,
                             std::wstring(ini.begin(), ini.end()).c_str());
    EXPECT_EQ(Narrow(header), "Line 3 Operators");
}

// The runtime's file of changed users beside the project: Users..., OK and
// OK take its users, and Save keeps them with the file gone; a sheet
// Cancel leaves the file and the stored users.
TEST_F(ProgramRun, TakesTheRuntimesChangedUsersOnlyWhenTheSheetIsConfirmed)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    const std::string modified = path + ".mdklin";
    {
        TConProject writer;
        writer.ProjectFile->SetPath(path.c_str());
        TLoginUserList changed;
        auto user = std::make_unique<TLoginUser>();
        user->SetName(L"Cid");
        user->SetId(3);
        changed.push_back(std::move(user));
        ASSERT_TRUE(WriteUserFile(modified.c_str(), changed));
    }
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        const HWND sheet = OpenRuntimeSheet(program, frame);
        ASSERT_NE(sheet, nullptr);
        const HWND security = ShowRuntimeTab(sheet, IDD_RUNTIME_SECURITY, IDB_RTS_USERS);
        ASSERT_NE(security, nullptr);
        ClickControl(security, IDB_RTS_USERS);
        const HWND notice = program.WaitForWindow("#32770", "User Data Modified");
        ASSERT_NE(notice, nullptr) << "the runtime's changes were not announced";
        PostMessageA(notice, WM_COMMAND, IDOK, 0);
        const HWND users = program.WaitForWindow("#32770", "Runtime Users");
        ASSERT_NE(users, nullptr);
        ClickControl(users, IDOK);
        ASSERT_TRUE(Closes(users));
        ClickControl(sheet, button);
        ASSERT_TRUE(Closes(sheet));
        BringToFront(program, frame);
        EXPECT_EQ(GetFileAttributesA(modified.c_str()) != INVALID_FILE_ATTRIBUTES,
                  button == IDCANCEL);
    }
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.RunTimeSetup->AllowedUsers.size(), 1U);
    EXPECT_EQ(Narrow(reopened.RunTimeSetup->AllowedUsers[0]->GetNameText()), "Cid");
}

namespace {

// Clicks the name of the operator-driven kind's row in the older attribute
// dialog; whether the row became the selected one.
bool SelectOlderDialogOperatorRow(HWND dialog, int kind)
{
    const HWND operatorList = GetDlgItem(dialog, IDL_DA_OPERATOR);
    const int rowHeight = RowHeight(operatorList);
    const int row = RectangleRowOf(kind, false);
    SendMessageA(operatorList, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    const auto top = static_cast<int>(SendMessageA(operatorList, LVM_GETTOPINDEX, 0, 0));
    user_input::ClickAt(operatorList, {48, (row - top) * rowHeight + rowHeight / 2});
    return ComesTrue([&] {
        return SendMessageA(operatorList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == row;
    });
}

} // namespace

// A project saved with "Use Older Dynamic Attribute Dialogs": Edit Dynamic
// Attributes on the selected rectangle opens the list-and-buttons dialog; the
// Windows row's "E&dit..." opens the Windows editor, where Pumps is
// appended; OK, OK and Save write the attribute into the window file.
TEST_F(ProgramRun, TheOlderAttributeDialogEditsAWindowToOpen)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path, 0, true);
    if (HasFatalFailure())
        return;
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    const POINT centre = {275, 215};
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); }));
    // Boiler's one graphic, chosen by Select All of the active window.
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SELECT_ALL));
    PostMessageA(frame, WM_COMMAND, CM_EDIT_DYNAMIC_ATTRIBUTES, 0);
    const HWND dialog = program.WaitForWindow("#32770", AttributesCaption);
    ASSERT_NE(dialog, nullptr) << "Edit Dynamic Attributes opened no dialog";
    ASSERT_NE(GetDlgItem(dialog, IDB_DA_OPERATOR_EDIT), nullptr) << "not the older dialog";
    ASSERT_EQ(GetDlgItem(dialog, IDT_GDA_STATUS), nullptr) << "not the older dialog";

    ASSERT_TRUE(SelectOlderDialogOperatorRow(dialog, WindowsKind));
    ClickControl(dialog, IDB_DA_OPERATOR_EDIT);
    const HWND editor = program.WaitForWindow("#32770", "Pop Window");
    ASSERT_NE(editor, nullptr) << "E&dit... opened no Windows editor";
    ASSERT_TRUE(AppendPumpsToOpen(editor)) << "Append moved nothing";
    ClickControl(editor, IDOK);
    ASSERT_TRUE(Closes(editor)) << "OK did not close the Windows editor";
    const HWND operatorList = GetDlgItem(dialog, IDL_DA_OPERATOR);
    EXPECT_TRUE(ComesTrue([&] { return SelectedRowStateImage(operatorList) == 2; }))
        << "the Windows row is not ticked";

    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedOperatorPages(path).Windows,
              (std::vector<std::pair<std::uint32_t, int>>{{1, WindowOpen}}));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The ids of the SuperTrends on the saved project's window 0, bottom to
// top, and of the SuperTrend manager's copies, in their order.
struct SavedSuperTrendIds {
    std::vector<int> OnWindow;
    std::vector<int> Registered;
};

SavedSuperTrendIds ReadSavedSuperTrendIds(const std::string& path)
{
    SavedSuperTrendIds saved;
    TConProject project;
    EXPECT_EQ(project.Open(path.c_str(), nullptr), -1) << "the saved project cannot be read";
    for (int i = 0; i < project.SuperTrendMgr->GetCount(); ++i)
        saved.Registered.push_back(project.SuperTrendMgr->At(i)->GetSuperTrendId());
    for (int i = 0; i < project.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = project.Drawings->At(i);
        if (window->GetWindowId() != 0)
            continue;
        window->LoadContents(true);
        if (window->GetContents() != nullptr)
            for (TGraphic* graphic : MembersOf(*window->GetContents()))
                if (const auto* trend = dynamic_cast<const TSuperTrend*>(graphic))
                    saved.OnWindow.push_back(trend->GetSuperTrendId());
    }
    return saved;
}

// The SuperTrends' toolbars on the draw window: a placed SuperTrend's pens
// keep their own scales, so each toolbar has its pen chooser.
std::size_t SuperTrendToolbarsOn(HWND window)
{
    return ChildWindowsOfClass(window, "ComboBoxEx32").size();
}

} // namespace

// The SuperTrend tool, chosen with its key, places a SuperTrend with its
// toolbar; saved, the window holds it with id 0 and the SuperTrend manager
// one copy. Opened again, a click selects it, and Copy and Paste give the
// copy id 1; after Save, and again after the copy is deleted and brought
// back by Undo, the window and the manager hold both, once each.
TEST_F(ProgramRun, PlacesASuperTrendWhoseCopyGetsTheNextIdAndSavesBoth)
{
    const std::string path = Folder.In("SuperTrends.UUI");
    const POINT from = {60, 60};
    const POINT to = {360, 260};
    const POINT inside = {200, 120};
    {
        RunningProgram program;
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            StartNewProjectInFront(program, path, {from, to, inside}, frame, window));
        ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(program, frame, window, 'Y', from, to));
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "the SuperTrend tool placed no SuperTrend";
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }
    SavedSuperTrendIds saved = ReadSavedSuperTrendIds(path);
    EXPECT_EQ(saved.OnWindow, std::vector<int>{0});
    EXPECT_EQ(saved.Registered, std::vector<int>{0});

    {
        RunningProgram program("\"" + path + "\"");
        ASSERT_TRUE(program.Started());
        const HWND frame = program.WaitForWindow(FrameClass);
        ASSERT_NE(frame, nullptr);
        const HWND window = WaitForDrawWindow(frame, "(Untitled)");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "the SuperTrend came back without its toolbar";
        BringToFront(program, frame);
        ASSERT_TRUE(Exposed(window, inside));
        TSuperTrend drawn(from.x, from.y, to.x, to.y, 1);
        ASSERT_NO_FATAL_FAILURE(CopyAndPasteWithAClick(frame, window, drawn, inside));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 2; }))
            << "the copy has no toolbar";
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        // The pasted copy, still selected, deleted and brought back.
        ASSERT_TRUE(Carry(frame, CM_DELETE));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "Delete left the copy's toolbar";
        ASSERT_TRUE(Carry(frame, CM_UNDO));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 2; }))
            << "Undo did not bring the copy's toolbar back";
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }
    saved = ReadSavedSuperTrendIds(path);
    EXPECT_EQ(saved.OnWindow, (std::vector<int>{0, 1}));
    EXPECT_EQ(saved.Registered, (std::vector<int>{0, 1}))
        << "placing, pasting, undoing a delete and saves keep one copy of each";
}

namespace {

// A drag with the tool in the window, from one client point to another.
void DragWithTool(HWND frame, HWND window, int tool, POINT from, POINT to)
{
    PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(tool), 0);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// The corners of a graphic.
std::vector<int> ChartCornersOf(const TGraphic& graphic)
{
    return {graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
}

} // namespace

// A trend and an XY plot drawn with their tools save with their window, the
// project file holds the trend's copy, and both come back with their
// corners and titles, in this process and in the program.
TEST_F(ProgramRun, SavesATrendAndAnXYPlotDrawnWithTheirToolsAndOpensThemAgain)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, [](HWND frame, HWND window) {
        DragWithTool(frame, window, CM_TOOL_TREND, {20, 20}, {220, 140});
        DragWithTool(frame, window, CM_TOOL_XY_PLOT, {240, 20}, {500, 220});
    });

    {
        TConProject project;
        ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
        ASSERT_EQ(project.TrendMgr->GetCount(), 1);
        EXPECT_EQ(ChartCornersOf(*project.TrendMgr->At(0)), (std::vector<int>{20, 20, 220, 140}));
    }
    const bool read = ReadSavedWindow(path, 0, [](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 2);
        const auto* trend = dynamic_cast<const TTrend*>(contents.At(0));
        const auto* plot = dynamic_cast<const TXYPlot*>(contents.At(1));
        ASSERT_NE(trend, nullptr);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(ChartCornersOf(*trend), (std::vector<int>{20, 20, 220, 140}));
        EXPECT_STREQ(trend->GetTitle().GetText(), L"Example Trend");
        EXPECT_EQ(trend->GetWindowId(), 0);
        EXPECT_EQ(ChartCornersOf(*plot), (std::vector<int>{240, 20, 500, 220}));
        EXPECT_STREQ(plot->GetTitle().GetText(), L"X Axis = <customize>. Y Axis = <customize>");
        EXPECT_EQ(plot->GetWindowId(), 0);
    });
    EXPECT_TRUE(read);

    ExpectReopensInTheProgram(path);
}

namespace {

// A tag of the item, of no engine.
TQuelan200Tag* LogSideItemTag(const char* item, int itemType)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName(item);
    return tag;
}

// A trigger of the key on the item, enabled, firing above 5.
TTrigger* LogSideTrigger(int key, const char* item)
{
    auto* trigger = new TTrigger(key);
    trigger->SetTag(LogSideItemTag(item, itInteger));
    trigger->SetValueText("5");
    trigger->SetValue(5.0f);
    trigger->Enable();
    return trigger;
}

// A project of one window, "Boiler", with its rectangle, two historic logs
// (a scalar and a table point each, the start trigger enabled, the second
// stopping after 100 samples, log-file settings changed) and two snapshots
// with their triggers, written as the program writes a project; the
// project, to compare with.
std::unique_ptr<TConProject> WriteLogSideProject(const std::string& path)
{
    auto project = ProjectOfBoilerWith(path, ProjectRectangle(0).release());

    for (const wchar_t* name : {L"Tank levels", L"Pump flows"}) {
        auto* log = new THistoricLog;
        log->SetName(name);
        log->SetLogId(project->HistoricLogs->NextId());
        log->SetRefreshGroup(log->GetLogId() + 2);
        log->SetSamplesPerRefresh(3);
        auto scalar = std::make_unique<THistoricLogPoint>(0);
        scalar->SetName(L"Level");
        scalar->SetTag(LogSideItemTag("TANK_LEVEL", itFloat));
        scalar->SetResolution(2);
        log->AddPoint(std::move(scalar));
        auto table = std::make_unique<THistoricLogPoint>(0);
        table->SetName(L"Flows");
        TQuelan200Tag* flows = LogSideItemTag("FLOWS", itIntegerTable);
        flows->rangeStart = 0;
        flows->rangeCount = 20;
        table->SetTag(flows);
        log->AddPoint(std::move(table));
        log->GetOrCreateInterface().SetOtherObject(
            LogSideTrigger(THistoricLog::StartTriggerKey, "START_LOG"));
        TFileAccess& file = log->GetLogFile();
        file.SetDelimiter(';');
        file.linesBuffered = 5;
        file.quoteType = lqDouble;
        if (log->GetLogId() == 1) {
            log->SetStopMode(THistoricLog::StopAfterSamples);
            log->SetStopSampleCount(100);
        }
        EXPECT_TRUE(project->HistoricLogs->Add(log));
    }

    for (const wchar_t* name : {L"Daily", L"Hourly"}) {
        auto* snapshot = new TSnapshotDO;
        snapshot->SetName(name);
        snapshot->SetSnapshotId(project->Snapshots->NextId());
        snapshot->SetIntervalUnit(snapshot->GetSnapshotId() == 0 ? TSnapshotDO::Hours
                                                                 : TSnapshotDO::Minutes);
        snapshot->SetFrequency(5);
        snapshot->SetDirectory(snapshot->GetSnapshotId() == 0 ? "C:\\Shots\\Daily"
                                                              : "C:\\Shots\\Hourly");
        TDynObjInterface& triggers = snapshot->GetOrCreateInterface();
        triggers.SetOtherObject(LogSideTrigger(TSnapshotDO::StartTriggerKey, "SHOOT"));
        triggers.SetOtherObject(LogSideTrigger(TSnapshotDO::StopTriggerKey, "STOP_SHOOTING"));
        EXPECT_TRUE(project->Snapshots->Add(snapshot));
    }
    EXPECT_NE(project->WriteProjectFile(), 0);
    return project;
}

// The record of an object as the project file holds it.
template <class T>
std::string LogSideRecord(const T& object)
{
    const testing_support::Bytes bytes =
        testing_support::Written([&](owl::opstream& os) { os << &object; });
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// The program opens a project of two historic logs and two snapshots from
// its command line; a rectangle drawn, Save: the project reads back with the
// drawn rectangle, and its logs and snapshots equal those made, their
// records byte for byte (the file holds no snapshot ids: all read as 0).
TEST_F(ProgramRun, KeepsHistoricLogsAndSnapshotsThroughASave)
{
    const std::string path = Folder.In("Plant.UUI");
    const std::unique_ptr<TConProject> made = WriteLogSideProject(path);
    {
        const POINT from = {40, 40};
        const POINT to = {120, 100};
        RunningProgram program("\"" + path + "\"");
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
        ASSERT_TRUE(Exposed(window, from));
        ASSERT_TRUE(Exposed(window, to));
        // A click in the window makes it the one the tool draws in.
        POINT inWindow = to;
        ClientToScreen(window, &inWindow);
        ASSERT_EQ(WindowTakingClickAt(frame, inWindow), window);
        ASSERT_TRUE(Carry(frame, CM_TOOL_RECTANGLE));
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 70));
        PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        ASSERT_TRUE(ComesToShow(window, {from.x, 70}, RGB(0, 0, 0))) << "no rectangle drawn";
        // Save is posted behind the mouse messages, so the program finishes
        // the rectangle first: a sent command would overtake them, and the
        // outline shows already while the button is still down.
        PostMessageA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0);
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }
    EXPECT_EQ(SavedGraphics(path, 0), (std::vector<std::string>{"rectangle", "rectangle"}));

    TConProject read;
    ASSERT_EQ(read.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(read.HistoricLogs->GetCount(), 2);
    EXPECT_TRUE(read.HistoricLogs->IsEqual(*made->HistoricLogs));
    EXPECT_TRUE(made->HistoricLogs->IsEqual(*read.HistoricLogs));
    EXPECT_EQ(LogSideRecord(*read.HistoricLogs), LogSideRecord(*made->HistoricLogs));
    ASSERT_EQ(read.Snapshots->GetCount(), 2);
    for (int slot = 0; slot < 2; ++slot)
        made->Snapshots->At(slot)->SetSnapshotId(0);
    EXPECT_TRUE(read.Snapshots->IsEqual(*made->Snapshots));
    EXPECT_TRUE(made->Snapshots->IsEqual(*read.Snapshots));
    EXPECT_EQ(LogSideRecord(*read.Snapshots), LogSideRecord(*made->Snapshots));
}

// A rectangle drawn in a new project, Text > Transparency..., 50 typed and
// OK, then Save: the window file holds the rectangle with opacity 127.
TEST_F(ProgramRun, SavesTheOpacityTransparencySetsOnADrawnRectangle)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, [](HWND frame, HWND window) {
        DrawRectangleWithTheMouse(frame, window);
        PostMessageA(frame, WM_COMMAND, CM_SELECT_ALL, 0);
        PostMessageA(frame, WM_COMMAND, CM_SET_TRANSPARENCY, 0);
        // The dialog among the program's own windows, those of its frame's
        // thread, once it is set up and shown.
        const DWORD thread = GetWindowThreadProcessId(frame, nullptr);
        HWND dialog = nullptr;
        for (int tries = 0; tries < 1000 && (dialog == nullptr || !IsWindowVisible(dialog));
             ++tries, Sleep(20))
            dialog = testing_support::FindThreadWindow(thread, "Set Transparency");
        ASSERT_TRUE(dialog != nullptr && IsWindowVisible(dialog))
            << "Transparency... opened no dialog";
        SendDlgItemMessageA(dialog, IDE_TRANSPARENCY_PERCENT, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>("50"));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    });
    std::vector<int> opacities;
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&opacities](TPicture& contents) {
        for (int i = 0; i < contents.GetCount(); ++i)
            opacities.push_back(contents.At(i)->GetOpacity());
    }));
    EXPECT_EQ(opacities, std::vector<int>{127});
}

namespace {

// The processes the process has started that are still running.
std::vector<DWORD> PathChildProcesses(DWORD parent)
{
    std::vector<DWORD> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return children;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent)
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

} // namespace

// File > Project Path shows the project's folder; Esc closes the box and
// opens no folder browser.
TEST_F(ProgramRun, ClosesTheProjectPathOnEscWithoutOpeningTheFolder)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    PostMessageA(frame, WM_COMMAND, CM_PROJECT_PATH, 0);
    const HWND box = program.WaitForWindow("#32770", "Project Path");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ControlText(box, IDT_PROJECT_FOLDER), Folder.Path());
    PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(Closes(box));
    EXPECT_TRUE(program.WaitForIdle());
    EXPECT_TRUE(PathChildProcesses(program.GetProcessId()).empty());
    BringToFront(program, frame);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The trigger dialog the button opens, with the caption: «Speed» picked from
// the engine's items, "5" as the value it must exceed, then OK (the first
// OK takes the picker back to the tag line). Whether it closed.
bool ManagersTriggerOnSpeed(const RunningProgram& program, HWND owner, int button,
                            const char* caption)
{
    ClickControl(owner, button);
    const HWND trigger = program.WaitForWindow("#32770", caption);
    if (trigger == nullptr)
        return false;
    SendMessageA(GetDlgItem(trigger, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    if (!ComesTrue([&] { return IsWindowVisible(GetDlgItem(trigger, IDC_PICKER_ITEM)) != FALSE; }))
        return false;
    ChooseInCombo(trigger, IDC_PICKER_ITEM, "Speed");
    SetDlgItemTextA(trigger, IDE_TRIGGER_VALUE, "5");
    for (int press = 0; press < 2 && IsWindow(trigger) && IsWindowVisible(trigger); ++press) {
        SendMessageA(trigger, WM_COMMAND, IDOK, LPARAM(GetDlgItem(trigger, IDOK)));
        program.WaitForIdle();
    }
    return Closes(trigger);
}

// The command's list, Add, the entry dialog named "Pump A" and filled in
// by the action, its OK, then the list's OK.
void ManagersAddPumpA(const RunningProgram& program, HWND frame, UINT command,
                      const char* listCaption, int listBox, int addButton, const char* entryCaption,
                      int nameEdit, const std::function<void(HWND entry)>& fill)
{
    PostMessageA(frame, WM_COMMAND, command, 0);
    const HWND list = program.WaitForWindow("#32770", listCaption);
    ASSERT_NE(list, nullptr) << listCaption << ": no list";
    ClickControl(list, addButton);
    const HWND entry = program.WaitForWindow("#32770", entryCaption);
    ASSERT_NE(entry, nullptr) << "Add... opened no entry dialog";
    SetDlgItemTextA(entry, nameEdit, "Pump A");
    ASSERT_NO_FATAL_FAILURE(fill(entry));
    ClickControl(entry, IDOK);
    ASSERT_TRUE(Closes(entry)) << "the manager was refused";
    ASSERT_EQ(ListEntryText(GetDlgItem(list, listBox), 0), "Pump A");
    ClickControl(list, IDOK);
    ASSERT_TRUE(Closes(list)) << "OK did not close the list";
}

// Configure > Applications...: "Pump A" starts "notepad.exe" on the trigger.
void ManagersAddApplicationManager(const RunningProgram& program, HWND frame)
{
    ManagersAddPumpA(
        program, frame, CM_CONFIGURE_APPLICATIONS, "Application Managers", IDL_APP_MANAGERS,
        IDB_APP_MANAGER_ADD, "Application Manager", IDE_AM_NAME, [&](HWND entry) {
            SetDlgItemTextA(entry, IDE_AM_COMMAND_LINE, "notepad.exe");
            ASSERT_TRUE(ManagersTriggerOnSpeed(program, entry, IDB_AM_TRIGGER,
                                               "Application Manager Trigger Selection"));
        });
}

// Configure > Window State...: "Pump A" opens Boiler (appended in Pop
// Window...) on the trigger.
void ManagersAddWindowManager(const RunningProgram& program, HWND frame)
{
    ManagersAddPumpA(
        program, frame, CM_CONFIGURE_WINDOW_MANAGERS, "Window Managers", IDL_WINDOW_MANAGERS,
        IDB_WINDOW_MANAGER_ADD, "Window Manager Configuration", IDE_WINDOW_MANAGER_NAME,
        [&](HWND entry) {
            ClickControl(entry, IDB_WINDOW_MANAGER_POP_WINDOW);
            const HWND pop = program.WaitForWindow("#32770", "Pop Window");
            ASSERT_NE(pop, nullptr) << "Pop Window... opened no dialog";
            const HWND windows = GetDlgItem(pop, IDL_POPWIN_WINDOWS);
            const LRESULT boiler =
                SendMessageA(windows, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Boiler"));
            ASSERT_GE(boiler, 0) << "Boiler is not offered";
            SendMessageA(windows, LB_SETSEL, TRUE, boiler);
            SendMessageA(pop, WM_COMMAND, MAKEWPARAM(IDL_POPWIN_WINDOWS, LBN_SELCHANGE),
                         LPARAM(windows));
            ClickControl(pop, IDB_POPWIN_APPEND);
            ASSERT_TRUE(ComesTrue([&] {
                return SendMessageA(GetDlgItem(pop, IDL_POPWIN_AFFECTED), LB_GETCOUNT, 0, 0) == 1;
            }));
            ClickControl(pop, IDOK);
            ASSERT_TRUE(Closes(pop)) << "OK did not close Pop Window";
            ASSERT_TRUE(ManagersTriggerOnSpeed(program, entry, IDB_WINDOW_MANAGER_TRIGGER,
                                               "Window Manager Start Trigger Configuration"));
        });
}

} // namespace

// On a project whose engine runs the strategy fixture: Configure >
// Applications... adds "Pump A", starting notepad.exe when «Speed» exceeds
// 5, and Configure > Window State... adds "Pump A", opening Boiler on the
// same condition. The window managers' OK is one step that Undo and Redo
// take; saved and reopened, both lists hold their manager with its action
// and its trigger, the application manager's enabled by its dialog.
TEST_F(ProgramRun, ConfiguresManagersAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engine(made, Folder.Path(), "Strategy");
    WriteFillColorProject(made, engine);
    if (HasFatalFailure())
        return;
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    ASSERT_NO_FATAL_FAILURE(ManagersAddApplicationManager(program, frame));
    BringToFront(program, frame);
    ASSERT_NO_FATAL_FAILURE(ManagersAddWindowManager(program, frame));
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    ASSERT_TRUE(Carry(frame, CM_REDO));
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.WindowManagers->Count(), 1);
    const TWindowManager* manager = reopened.WindowManagers->FindByName(L"Pump A");
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetWindowAction().GetItemCount(), 1);
    EXPECT_EQ(manager->GetWindowAction().ItemAt(0)->windowId, 0U);
    const TTrigger* trigger = manager->GetTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(trigger->GetTag(), nullptr);
    EXPECT_TRUE(trigger->GetTag()->IsConfigured());
    EXPECT_EQ(trigger->GetValue(), 5.0F);

    ASSERT_EQ(reopened.ApplicationManagers->Count(), 1);
    const TApplicationManager* application = reopened.ApplicationManagers->FindByName(L"Pump A");
    ASSERT_NE(application, nullptr);
    ASSERT_NE(application->GetApplication().commandLine, nullptr);
    EXPECT_STREQ(application->GetApplication().commandLine->GetText(), "notepad.exe");
    const TTrigger* start = application->GetTrigger();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->GetTag(), nullptr);
    EXPECT_TRUE(start->GetTag()->IsConfigured());
    EXPECT_EQ(start->GetValue(), 5.0F);
    EXPECT_EQ(start->IsEnabled(), 1);
}

namespace {

// Whether the screen comes to show, within ten seconds, some pixels of the
// colour in the area of the window's client area.
bool ChartAreaComesToShow(HWND window, RECT client, COLORREF colour)
{
    POINT origin = {client.left, client.top};
    ClientToScreen(window, &origin);
    const HDC display = GetDC(nullptr);
    bool shown = false;
    for (int tries = 0; tries < 100 && !shown; ++tries) {
        for (int y = 0; y < client.bottom - client.top && !shown; y += 2)
            for (int x = 0; x < client.right - client.left && !shown; ++x)
                shown = GetPixel(display, origin.x + x, origin.y + y) == colour;
        if (!shown)
            Sleep(100);
    }
    ReleaseDC(nullptr, display);
    return shown;
}

} // namespace

// A SuperTrend placed where the window was white shows its chart there: the
// black plot area with its grey grid lines.
TEST_F(ProgramRun, PlacedSuperTrendShowsItsChart)
{
    const std::string path = Folder.In("SuperTrendChart.UUI");
    const POINT from = {60, 60};
    const POINT to = {360, 260};
    const POINT inside = {200, 120};
    RunningProgram program;
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        StartNewProjectInFront(program, path, {from, to, inside}, frame, window));
    ASSERT_TRUE(ComesToShow(window, inside, RGB(255, 255, 255)));
    ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(program, frame, window, 'Y', from, to));
    const RECT plot = {120, 80, 300, 160};
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(0, 0, 0))) << "no black plot area";
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(128, 128, 128))) << "no major grid line";
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(64, 64, 64))) << "no minor grid line";
    EXPECT_TRUE(CloseAnswering(program, frame, IDNO)) << "the placed SuperTrend is not saved";
}

namespace {

// One SuperTrend's toolbar on the draw window: its twelve buttons and the
// pen chooser (id 9998) beside the Zoom Pen button (id 9999).
bool HoldsOneSuperTrendToolbar(HWND window)
{
    const HWND chooser = GetDlgItem(window, TSuperTrend::PenChooserId);
    const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
    return ChildWindowsOfClass(window, "Button").size() == 12
        && ChildWindowsOfClass(window, "ComboBoxEx32") == std::vector<HWND>{chooser}
    && zoomPen != nullptr && WindowTextOf(zoomPen) == L"?";
}

// Whether a column of the window's client area, as the screen shows it,
// runs mostly through black with a grey grid line across it. A window of
// another test that covers the column is sent behind the frame first.
bool ShowsBlackChartWithGreyGrid(const RunningProgram& program, HWND frame, HWND window, int x,
                                 int top, int bottom)
{
    if (!Exposed(window, {x, top}) || !Exposed(window, {x, (top + bottom) / 2}))
        BringToFront(program, frame);
    const HDC display = GetDC(nullptr);
    int black = 0;
    int grey = 0;
    for (int y = top; y < bottom; ++y) {
        POINT screen{x, y};
        ClientToScreen(window, &screen);
        const COLORREF colour = GetPixel(display, screen.x, screen.y);
        black += colour == RGB(0, 0, 0) ? 1 : 0;
        grey += colour == RGB(128, 128, 128) ? 1 : 0;
    }
    ReleaseDC(nullptr, display);
    return grey > 0 && black > (bottom - top) / 2;
}

RECT SuperTrendControlPlace(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

// The SuperTrend tool places a SuperTrend with its black chart, grey grid
// lines across it, and its toolbar of 13 controls along its bottom; selected, an arrow key moves it
// and the controls with it; saved and opened again, the toolbar is back where it was.
TEST_F(ProgramRun, ShowsASuperTrendsToolbarThatFollowsItsMovesAndComesBack)
{
    const std::string path = Folder.In("SuperTrendToolbar.UUI");
    const POINT from = {60, 60};
    const POINT to = {360, 260};
    const POINT inside = {200, 120};
    RECT moved{};
    {
        RunningProgram program;
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            StartNewProjectInFront(program, path, {from, to, inside}, frame, window));
        ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(program, frame, window, 'Y', from, to));
        ASSERT_TRUE(ComesTrue([&] { return HoldsOneSuperTrendToolbar(window); }))
            << "the SuperTrend has no toolbar of 13 controls";
        ASSERT_TRUE(ComesTrue([&] {
            return ShowsBlackChartWithGreyGrid(program, frame, window, inside.x, from.y + 5,
                                               to.y - 60);
        })) << "the chart is not drawn where the window was white";
        const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
        // 300 wide, the strip has two rows of 44 below the plot, Zoom Pen
        // in the second. The controls are made first and placed after, so
        // another process can see them between the two.
        EXPECT_TRUE(ComesTrue([&] {
            return SuperTrendControlPlace(zoomPen).top == to.y - 44 + 28;
        })) << "the toolbar lies in the strip below the plot";
        const RECT placed = SuperTrendControlPlace(zoomPen);

        TSuperTrend drawn(from.x, from.y, to.x, to.y, 1);
        ASSERT_TRUE(Carry(frame, CM_TOOL_SELECT));
        user_input::ClickAt(window, inside);
        ASSERT_TRUE(ComesToShow(window, HandleCentre(drawn, 4), RGB(0, 0, 0)))
            << "the click did not select the SuperTrend";
        user_input::TypeKey(VK_RIGHT);
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendControlPlace(zoomPen).left > placed.left; }))
            << "the controls stayed behind";
        moved = SuperTrendControlPlace(zoomPen);
        EXPECT_EQ(moved.top, placed.top);
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }
    RunningProgram program("\"" + path + "\"");
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    const HWND window = WaitForDrawWindow(frame, "(Untitled)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ComesTrue([&] { return HoldsOneSuperTrendToolbar(window); }))
        << "the SuperTrend came back without its toolbar";
    const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
    EXPECT_TRUE(ComesTrue([&] {
        const RECT reopened = SuperTrendControlPlace(zoomPen);
        return reopened.left == moved.left && reopened.top == moved.top;
    })) << "the toolbar did not come back where it was";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The one window's grid as the saved project holds it.
struct ViewSavedGrid {
    int X = -1;
    int Y = -1;
    int Shown = -1;
    int Snap = -1;
};

bool ReadViewSavedGrid(const std::string& path, ViewSavedGrid& grid)
{
    TConProject project;
    if (project.Open(path.c_str(), nullptr) != -1 || project.Drawings->Count() != 1)
        return false;
    const TWindowProperties* properties = project.Drawings->First()->GetProperties();
    if (properties == nullptr || properties->Grid == nullptr)
        return false;
    grid = {properties->Grid->X, properties->Grid->Y, properties->ViewGrid, properties->SnapToGrid};
    return true;
}

} // namespace

// View > Hide Menu Bar takes the menu bar away and the Esc key brings it
// back; Hide Toolbox hides the palette and Show Toolbox shows it again.
// Show Grid on the new window without a grid shows one of 5 by 5 and Turn
// Snap On snaps to it, both saved with the window; given again, both are
// off in the next save. Configure Grid's dialog sets 12 by 16, shown.
TEST_F(ProgramRun, HidesTheMenuBarUntilEscAndTogglesTheGridAndSnap)
{
    const std::string path = Folder.In("ViewCommands.UUI");
    RunningProgram program;
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartNewProjectInFront(program, path, {}, frame, window));
    ASSERT_NE(GetMenu(frame), nullptr);
    ASSERT_TRUE(Carry(frame, CM_TOGGLE_MENU_BAR));
    EXPECT_TRUE(ComesTrue([&] { return GetMenu(frame) == nullptr; })) << "the menu bar stayed";
    user_input::TypeKey(VK_ESCAPE);
    EXPECT_TRUE(ComesTrue([&] { return GetMenu(frame) != nullptr; }))
        << "Esc did not bring the menu bar back";
    const HWND palette = program.WaitForWindow("DaskelToolBar");
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(Carry(frame, CM_TOGGLE_TOOLBOX));
    EXPECT_FALSE(IsWindowVisible(palette));
    ASSERT_TRUE(Carry(frame, CM_TOGGLE_TOOLBOX));
    EXPECT_TRUE(IsWindowVisible(palette));

    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(Carry(frame, CM_TOGGLE_GRID));
        ASSERT_TRUE(Carry(frame, CM_TOGGLE_SNAP));
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        ViewSavedGrid saved;
        ASSERT_TRUE(ReadViewSavedGrid(path, saved));
        EXPECT_EQ(saved.X, 5);
        EXPECT_EQ(saved.Y, 5);
        EXPECT_EQ(saved.Shown, shown);
        EXPECT_EQ(saved.Snap, shown);
    }

    PostMessageA(frame, WM_COMMAND, CM_CONFIGURE_GRID, 0);
    const HWND dialog = program.WaitForWindow("#32770", "Grid Sizes");
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDE_GRID_X, "12");
    SetDlgItemTextA(dialog, IDE_GRID_Y, "16");
    CheckDlgButton(dialog, IDX_GRID_SHOW, BST_CHECKED);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(Closes(dialog));
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    ViewSavedGrid configured;
    ASSERT_TRUE(ReadViewSavedGrid(path, configured));
    EXPECT_EQ(configured.X, 12);
    EXPECT_EQ(configured.Y, 16);
    EXPECT_EQ(configured.Shown, 1);
    EXPECT_EQ(configured.Snap, 0);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The window-settings dialog of the caption, once it shows, takes the name
// and OK; false when the dialog did not come.
bool NameWindowInDialog(const RunningProgram& program, const char* caption, const char* name)
{
    const HWND dialog = program.WaitForWindow("#32770", caption);
    if (dialog == nullptr)
        return false;
    SendDlgItemMessageA(dialog, IDE_WINPROP_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

// A Window menu command whose window-settings dialog (by caption) takes
// the name and OK; false when the dialog did not come.
bool NameWindowThroughMenu(const RunningProgram& program, HWND frame, int command,
                           const char* caption, const char* name)
{
    PostMessageA(frame, WM_COMMAND, WPARAM(command), 0);
    return NameWindowInDialog(program, caption, name);
}

// Window > Delete... with the window of that name chosen and OK; false when
// the dialog did not come or does not list the window.
bool DeleteWindowThroughMenu(const RunningProgram& program, HWND frame, const char* name)
{
    PostMessageA(frame, WM_COMMAND, CM_DELETE_WINDOW, 0);
    const HWND dialog = program.WaitForWindow("#32770", "Delete Window(s)");
    if (dialog == nullptr)
        return false;
    const HWND list = GetDlgItem(dialog, IDL_WINDOW_DELETE);
    const LRESULT line =
        SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name));
    if (line == LB_ERR)
        return false;
    SendMessageA(list, LB_SETSEL, TRUE, line);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

} // namespace

// Window > New... makes "Pumps", Copy... copies it as "Pumps 3", Delete...
// takes the copy away and Edit > Undo brings it back.
TEST_F(ProgramRun, MakesCopiesDeletesAndRestoresWindowsThroughTheWindowMenu)
{
    RunningProgram program;
    ASSERT_TRUE(program.Started());
    const HWND frame = program.WaitForWindow(FrameClass);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(MakeNewProject(program, frame, Folder.In("Pumps.UUI")), nullptr);

    ASSERT_TRUE(NameWindowThroughMenu(program, frame, CM_NEW_WINDOW, "New Window", "Pumps"));
    const HWND pumps = WaitForDrawWindow(frame, "Pumps");
    ASSERT_NE(pumps, nullptr) << "New Window made no window";
    EXPECT_TRUE(ComesTrue([&] { return IsWindowVisible(pumps) != 0; }));

    ASSERT_TRUE(NameWindowThroughMenu(program, frame, CM_COPY_WINDOW, "Copy Window", "Pumps 3"));
    const HWND copy = WaitForDrawWindow(frame, "Pumps 3");
    ASSERT_NE(copy, nullptr) << "Copy Window made no window";

    ASSERT_TRUE(DeleteWindowThroughMenu(program, frame, "Pumps 3"));
    EXPECT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) == 0; })) << "the copy stayed";
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    EXPECT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) != 0; }))
        << "Undo did not bring the copy back";
    EXPECT_TRUE(IsWindow(pumps));
    EXPECT_TRUE(CloseAnswering(program, frame, IDNO)) << "the new windows are not saved";
}

namespace {

// The dialog's file-name box of the program's save or open dialog with that
// title takes the path, then OK; false when the dialog did not come.
bool WexAnswerFileDialog(const RunningProgram& program, const char* title, const std::string& path)
{
    const HWND dialog = program.WaitForWindow("#32770", title);
    if (dialog == nullptr)
        return false;
    HWND name = GetDlgItem(dialog, FileNameCombo);
    if (name == nullptr)
        name = GetDlgItem(dialog, FileNameEdit);
    if (name == nullptr)
        return false;
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

} // namespace

// Export Window... writes the active window to the chosen ".ixw" file
// without its id; Import Window... reads it back into the engine mapping
// dialog, whose Cancel leaves the project as it was.
TEST_F(ProgramRun, ExportsTheActiveWindowAndImportsItUpToTheEngineMapping)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));

    const std::string exported = Folder.In("Boiler.ixw");
    PostMessageA(frame, WM_COMMAND, CM_EXPORT_WINDOW, 0);
    ASSERT_TRUE(WexAnswerFileDialog(program, "Export Window As", exported));
    for (int tries = 0; tries < 500 && !daskel::TFile(exported.c_str()).Exists(); ++tries)
        Sleep(20);
    {
        TConProject reading;
        TWindowFileObjects read;
        ASSERT_EQ(ReadExportedWindowFile(exported.c_str(), read), TExportedWindowRead::Read);
        EXPECT_STREQ(read.Properties->Name, L"Boiler");
        EXPECT_EQ(read.Properties->WindowId, TWindowProperties::NoWindowId);
        ASSERT_EQ(read.Contents->GetCount(), 1);
        EXPECT_EQ(read.Contents->At(0)->IsA(), TypeId::TRectangle);
    }

    PostMessageA(frame, WM_COMMAND, CM_IMPORT_WINDOW, 0);
    ASSERT_TRUE(WexAnswerFileDialog(program, "Import Window", exported));
    const HWND mapping = program.WaitForWindow("#32770", "Choose Imported Window Control Engines");
    ASSERT_NE(mapping, nullptr);
    PostMessageA(mapping, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(mapping));
    EXPECT_EQ(DrawWindowTitled(frame, "Imported Window"), nullptr);
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing was changed";
}

namespace {

// Configure > Control Engine(s)...: Add, the strategy file chosen, the
// engine named, OK in the properties and in the list.
void CfgAddEngine(const RunningProgram& program, HWND frame, const std::string& strategy,
                  const std::string& name)
{
    PostMessageA(frame, WM_COMMAND, CM_CONFIGURE_CONTROL_ENGINES, 0);
    const HWND list = program.WaitForWindow("#32770", "Control Engines");
    ASSERT_NE(list, nullptr) << "no engine list";
    ClickControl(list, IDB_CONTROLLER_ADD);
    ASSERT_TRUE(ChooseInFileDialog(program.WaitForWindow("#32770", "Strategy File Name Selection"),
                                   strategy))
        << "Add asked for no strategy file";
    const HWND properties = program.WaitForWindow("#32770", "Control Engine Properties");
    ASSERT_NE(properties, nullptr) << "Add opened no properties";
    SetDlgItemTextA(properties, IDE_ENGINE_NAME, name.c_str());
    ClickControl(properties, IDOK);
    ASSERT_TRUE(Closes(properties)) << "the engine was refused";
    ClickControl(list, IDOK);
    ASSERT_TRUE(Closes(list)) << "OK did not close the engine list";
}

// Configure > Configurator Options...: "Search Grouped Objects" ticked.
void CfgSearchGroupedObjects(const RunningProgram& program, HWND frame)
{
    PostMessageA(frame, WM_COMMAND, CM_CONFIGURATOR_OPTIONS, 0);
    const HWND options = program.WaitForWindow("#32770", "Configurator Options");
    ASSERT_NE(options, nullptr) << "no options dialog";
    ClickControl(options, IDX_CFO_SEARCH_GROUPED);
    ASSERT_TRUE(ComesTrue([&] { return IsDlgButtonChecked(options, IDX_CFO_SEARCH_GROUPED); }));
    ClickControl(options, IDOK);
    ASSERT_TRUE(Closes(options)) << "OK did not close the options";
}

} // namespace

// On a project of one engine, Configure > Control Engine(s)... adds a
// second and Configurator Options... ticks Search Grouped Objects; saved
// and reopened, the project keeps both engines and the option.
TEST_F(ProgramRun, AddsAnEngineAndSetsAnOptionAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engine(made, Folder.Path(), "Strategy");
    WriteFillColorProject(made, engine);
    if (HasFatalFailure())
        return;
    testing_support::TestEngines definitions;
    const std::string added = definitions.Define("10.0.0.6", "", 22001, 0, 0);
    const std::string strategy =
        testing_support::StrategyFixture().WriteIn(Folder.Path(), "Second");

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    ASSERT_NO_FATAL_FAILURE(CfgAddEngine(program, frame, strategy, added));
    BringToFront(program, frame);
    ASSERT_NO_FATAL_FAILURE(CfgSearchGroupedObjects(program, frame));
    BringToFront(program, frame);
    // The added engine's tags are named anew: the save says so first.
    PostMessageA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0);
    const HWND notice = program.WaitForWindow("#32770", "Daskel");
    ASSERT_NE(notice, nullptr) << "the save told of no regeneration";
    ASSERT_NO_FATAL_FAILURE(AnswerWithAClick(program, frame, notice, IDOK));
    // The save goes on behind the progress box, which lets messages through:
    // the frame is closed once the project file holds the new engine.
    ASSERT_TRUE(ComesTrue([&] {
        return testing_support::ReadWholeFile(path).find(added) != std::string::npos;
    })) << "the project file was not written";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    EXPECT_EQ(reopened.ControllerList->Count(), 2);
    const TController* second = reopened.ControllerList->FindByName(added.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetStrategyFile()->GetPath(), strategy.c_str());
    EXPECT_EQ(reopened.GetSearchGroupedObjects(), 1);
}

namespace {

// The engine of the fill-colour tag of the rectangle in the saved window
// of the id ("Boiler" by default); -2 when it cannot be read.
int ReplaceRunSavedEngine(const std::string& path, int windowId = 0)
{
    int engine = -2;
    MessageBoxRecorder boxes;
    ReadSavedWindow(path, windowId, [&engine](TPicture& contents) {
        const TDynObjInterface* attributes = contents.At(0)->GetInterface();
        const TDynamicAttr* fill =
            attributes != nullptr ? attributes->GetEngineAttr(FillColorKind) : nullptr;
        if (fill == nullptr)
            return;
        if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(fill->GetTag()))
            engine = tag->engineId;
    });
    return engine;
}

// The program's box of that caption once it shows: its text, and the
// button pressed; empty when none showed.
std::wstring ReplaceRunAnswer(const RunningProgram& program, const char* caption, int button)
{
    const HWND box = program.WaitForWindow("#32770", caption);
    if (box == nullptr)
        return {};
    const std::wstring text = BoxText(box);
    PostMessageA(box, WM_COMMAND, WPARAM(button), 0);
    EXPECT_TRUE(Closes(box));
    return text;
}

// Edit > Replace... over the entire project from one engine to the other,
// the warning answered Yes: the count of tags changed is told.
void ReplaceRunEntireProject(const RunningProgram& program, HWND frame, const std::string& from,
                             const std::string& to)
{
    PostMessageA(frame, WM_COMMAND, CM_REPLACE_TAGS, 0);
    const HWND dialog = program.WaitForWindow("#32770", "Find and Replace");
    ASSERT_NE(dialog, nullptr) << "Replace... opened no dialog";
    ClickControl(dialog, IDR_REPLACE_PROJECT);
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(dialog, IDR_REPLACE_PROJECT), BM_GETCHECK, 0, 0)
            == BST_CHECKED;
    }));
    ChooseInCombo(dialog, IDC_REPLACE_FIND_ENGINE, from.c_str());
    ChooseInCombo(dialog, IDC_REPLACE_WITH_ENGINE, to.c_str());
    ClickControl(dialog, IDOK);
    EXPECT_EQ(ReplaceRunAnswer(program, "Replace", IDYES),
              L"This cannot be undone.\nDo you want to continue?");
    EXPECT_EQ(ReplaceRunAnswer(program, "Replace", IDOK), L"Finished.\nNumber of Tags Changed: 1");
    ASSERT_TRUE(Closes(dialog));
    BringToFront(program, frame);
}

} // namespace

// A two-engine project whose window "Boiler" holds a rectangle with a
// colour attribute on engine A: Edit > Replace... over the entire project
// from A to B answers "Finished." with one tag changed, and Save writes the
// tag on engine B.
TEST_F(ProgramRun, ReplacesTheEngineOfATagOverTheEntireProjectAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engineA(made, Folder.Path(), "StrategyA");
    const testing_support::ScannerEngine engineB(made, Folder.Path(), "StrategyB");
    WriteFillColorProject(made, engineA);
    if (HasFatalFailure())
        return;
    const std::string nameA = made.ControllerList->FindById(engineA.Id())->GetName();
    const std::string nameB = made.ControllerList->FindById(engineB.Id())->GetName();
    ASSERT_EQ(ReplaceRunSavedEngine(path), engineA.Id());

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    ASSERT_NO_FATAL_FAILURE(ReplaceRunEntireProject(program, frame, nameA, nameB));

    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_EQ(ReplaceRunSavedEngine(path), engineB.Id());
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
}

namespace {

// The project's engine of the id, by name.
std::string E2eEngineName(const TConProject& project, int engineId)
{
    const TController* engine = project.ControllerList->FindById(engineId);
    return engine != nullptr ? engine->GetName() : std::string();
}

// Edit Dynamic Attributes on the selected rectangle: its Fill Color bound
// to «Speed» of the named engine through the page's picker, applied by
// the row's tick, then OK.
void E2eColourOnSpeed(const RunningProgram& program, HWND frame, const std::string& engine)
{
    PostMessageA(frame, WM_COMMAND, CM_EDIT_DYNAMIC_ATTRIBUTES, 0);
    const HWND dialog = program.WaitForWindow("#32770", AttributesCaption);
    ASSERT_NE(dialog, nullptr) << "Edit Dynamic Attributes opened no dialog";
    const HWND page = ShowEngineRow(dialog, FillColorKind, "Fill Color");
    ASSERT_NE(page, nullptr) << "the Fill Color page is not shown";
    // A click on the tag line, its release included: the line would keep
    // the mouse.
    const HWND tagLine = GetDlgItem(page, IDE_TAG_LINE);
    SendMessageA(tagLine, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(tagLine, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(GetDlgItem(page, IDC_PICKER_ITEM)) != 0; }))
        << "the tag line opened no picker";
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(page, IDC_PICKER_ENGINE, engine.c_str()));
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(page, IDC_PICKER_ITEM, "Speed"));
    // The page's OK takes the picker back to the tag line, as the row's tick
    // would before it applies the page.
    SendMessageA(page, WM_COMMAND, IDOK, LPARAM(GetDlgItem(page, IDOK)));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(GetDlgItem(page, IDC_PICKER_ITEM)) == 0; }))
        << "the picker stayed";
    // A new colour follows the Current Value, whose cut-offs it needs.
    const char* const cutOffs[] = {"10", "20", "30", "40"};
    const int cutOffEdits[] = {IDE_COLOR_CUTOFF_1, IDE_COLOR_CUTOFF_2, IDE_COLOR_CUTOFF_3,
                               IDE_COLOR_CUTOFF_4};
    for (std::size_t i = 0; i < std::size(cutOffs); ++i)
        SetDlgItemTextA(page, cutOffEdits[i], cutOffs[i]);
    ASSERT_TRUE(Handled(dialog));
    // The row's name again gives the list the focus and keeps the page; a
    // second click there within the double-click time would be a double
    // click.
    Sleep(GetDoubleClickTime() + 100);
    ShowEngineRow(dialog, FillColorKind, "Fill Color");
    ASSERT_TRUE(ComesTrue([&] { return ShownPage(dialog) == page; }));
    ASSERT_TRUE(TickSelectedEngineRow(dialog)) << "the Fill Color page was refused";
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    BringToFront(program, frame);
}

// Window > Export Window... of the active window to the file, then Import
// Window... of it: the imported engine mapped onto the current list's row,
// the window named in Window Properties.
void E2eExportAndImport(const RunningProgram& program, HWND frame, const std::string& file,
                        int currentRow, const char* name)
{
    PostMessageA(frame, WM_COMMAND, CM_EXPORT_WINDOW, 0);
    ASSERT_TRUE(WexAnswerFileDialog(program, "Export Window As", file));
    ASSERT_TRUE(ComesTrue([&] { return daskel::TFile(file.c_str()).Exists() != 0; }))
        << "nothing was exported";
    BringToFront(program, frame);

    PostMessageA(frame, WM_COMMAND, CM_IMPORT_WINDOW, 0);
    ASSERT_TRUE(WexAnswerFileDialog(program, "Import Window", file));
    const HWND mapping = program.WaitForWindow("#32770", "Choose Imported Window Control Engines");
    ASSERT_NE(mapping, nullptr) << "Import Window offered no engine mapping";
    const HWND imported = GetDlgItem(mapping, IDL_IWC_IMPORTED);
    ASSERT_EQ(SendMessageA(imported, LVM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(imported, 0));
    ASSERT_TRUE(ComesTrue(
        [&] { return SendMessageA(imported, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 0; }));
    const HWND current = GetDlgItem(mapping, IDL_IWC_CURRENT);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(current, currentRow));
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(current, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == currentRow;
    }));
    ClickControl(mapping, IDOK);
    ASSERT_TRUE(Closes(mapping)) << "the mapping was refused";
    ASSERT_TRUE(NameWindowInDialog(program, "Window Properties", name));
    ASSERT_NE(WaitForDrawWindow(frame, name), nullptr) << "the import made no window";
    BringToFront(program, frame);
}

} // namespace

// A project of two engines, A and B, and no window, through the program's
// menus: Window > New... "Pumps", a rectangle whose Fill Color Edit Dynamic
// Attributes... binds to A; Replace... over the entire project moves it to
// B; Export Window... and Import Window... with B mapped make "Pumps 2";
// Control Engine(s)... adds a third engine and Configurator Options...
// sets Search Grouped Objects; Copy... makes "Pumps 3", which Delete...
// takes away and Undo brings back. Saved and read again, the project has
// the three windows, every rectangle on B, the third engine and the option.
TEST_F(ProgramRun, BuildsAWindowAndCarriesItThroughTheEditConfigureAndWindowMenus)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engineA(made, Folder.Path(), "StrategyA");
    const testing_support::ScannerEngine engineB(made, Folder.Path(), "StrategyB");
    SettleEngines(made);
    ASSERT_NE(made.WriteProjectFile(), 0);
    const std::string nameA = E2eEngineName(made, engineA.Id());
    const std::string nameB = E2eEngineName(made, engineB.Id());
    // The mapping dialog lists the project's engines by id.
    ASSERT_LT(engineA.Id(), engineB.Id());
    testing_support::TestEngines definitions;
    const std::string added = definitions.Define("10.0.0.6", "", 22001, 0, 0);
    const std::string strategy =
        testing_support::StrategyFixture().WriteIn(Folder.Path(), "Second");

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForOpenProject(program, path, frame));

    ASSERT_TRUE(NameWindowThroughMenu(program, frame, CM_NEW_WINDOW, "New Window", "Pumps"));
    const HWND pumps = WaitForDrawWindow(frame, "Pumps");
    ASSERT_NE(pumps, nullptr) << "New Window made no window";
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(pumps) != 0; }));
    BringToFront(program, frame);
    DrawRectangleWithTheMouse(frame, pumps);
    ASSERT_NO_FATAL_FAILURE(E2eColourOnSpeed(program, frame, nameA));

    ASSERT_NO_FATAL_FAILURE(ReplaceRunEntireProject(program, frame, nameA, nameB));
    ASSERT_NO_FATAL_FAILURE(
        E2eExportAndImport(program, frame, Folder.In("Pumps.ixw"), 1, "Pumps 2"));

    ASSERT_NO_FATAL_FAILURE(CfgAddEngine(program, frame, strategy, added));
    BringToFront(program, frame);
    ASSERT_NO_FATAL_FAILURE(CfgSearchGroupedObjects(program, frame));
    BringToFront(program, frame);

    ASSERT_TRUE(NameWindowThroughMenu(program, frame, CM_COPY_WINDOW, "Copy Window", "Pumps 3"));
    const HWND copy = WaitForDrawWindow(frame, "Pumps 3");
    ASSERT_NE(copy, nullptr) << "Copy Window made no window";
    ASSERT_TRUE(DeleteWindowThroughMenu(program, frame, "Pumps 3"));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) == 0; })) << "the copy stayed";
    ASSERT_TRUE(Carry(frame, CM_UNDO));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) != 0; }))
        << "Undo did not bring the copy back";
    BringToFront(program, frame);

    // The added engine's tags are named anew: the save says so first.
    PostMessageA(frame, WM_COMMAND, CM_SAVE_PROJECT, 0);
    const HWND notice = program.WaitForWindow("#32770", "Daskel");
    ASSERT_NE(notice, nullptr) << "the save told of no regeneration";
    ASSERT_NO_FATAL_FAILURE(AnswerWithAClick(program, frame, notice, IDOK));
    ASSERT_TRUE(ComesTrue([&] { return ReadWholeFile(path).find(added) != std::string::npos; }))
        << "the project file was not written";
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    std::set<std::wstring> windows;
    for (int i = 0; i < reopened.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = reopened.Drawings->At(i);
        windows.insert(window->GetProperties()->Name);
        EXPECT_EQ(ReplaceRunSavedEngine(path, window->GetWindowId()), engineB.Id())
            << "window " << window->GetWindowId();
    }
    EXPECT_EQ(windows, (std::set<std::wstring>{L"Pumps", L"Pumps 2", L"Pumps 3"}));
    EXPECT_EQ(reopened.ControllerList->Count(), 3);
    EXPECT_NE(reopened.ControllerList->FindByName(added.c_str()), nullptr);
    EXPECT_EQ(reopened.GetSearchGroupedObjects(), 1);
}

namespace {

// Configure > Alarm Points...: Add, a Controller Status point named in the
// Setup page, its engine taken on the Control Engines page as it opens,
// then OK in the sheet and OK in the list.
void AlpAddControllerStatusPoint(const RunningProgram& program, HWND frame, const char* name)
{
    PostMessageA(frame, WM_COMMAND, CM_CONFIGURE_ALARM_POINTS, 0);
    const HWND list = program.WaitForWindow("#32770", "Alarm Points");
    ASSERT_NE(list, nullptr) << "Configure > Alarm Points opened no list";
    ClickControl(list, IDB_ALARM_POINT_ADD);
    const HWND sheet = program.WaitForWindow("#32770", "Alarm Point");
    ASSERT_NE(sheet, nullptr) << "Add opened no sheet";
    HWND setup = nullptr;
    ASSERT_TRUE(ComesTrue([&] { return (setup = ShownPage(sheet)) != nullptr; }));
    SetDlgItemTextA(setup, IDE_APS_NAME, name);
    ClickControl(setup, IDR_APS_CONTROLLER_STATUS);
    ASSERT_TRUE(ComesTrue([&] { return IsDlgButtonChecked(setup, IDR_APS_CONTROLLER_STATUS); }));
    // The Control Engines page, made as it is first shown, selects the
    // first engine.
    SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    HWND engines = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        engines = ShownPage(sheet);
        return engines != nullptr && engines != setup
            && SendDlgItemMessageA(engines, IDL_APC_ENGINES, LB_GETCURSEL, 0, 0) == 0;
    })) << "the Control Engines page selected no engine";
    ClickControl(sheet, IDOK);
    ASSERT_TRUE(Closes(sheet)) << "the sheet refused the point";
    ASSERT_TRUE(ComesTrue([&] {
        return SendDlgItemMessageA(list, IDC_ALARM_POINT_LIST, LVM_GETITEMCOUNT, 0, 0) == 1;
    })) << "the list shows no row for the point";
    ClickControl(list, IDOK);
    ASSERT_TRUE(Closes(list)) << "OK did not close the list";
}

} // namespace

// On a generated project of one engine, Configure > Alarm Points... adds a
// Controller Status point through the sheet; OK in the sheet and in the
// list, then Save. Read again, the project holds the point with its name,
// its type and the engine it watches.
TEST_F(ProgramRun, AddsAControllerStatusAlarmPointAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    TConProject made;
    made.ProjectFile->SetPath(path.c_str());
    const testing_support::ScannerEngine engine(made, Folder.Path(), "Strategy");
    SettleEngines(made);
    ASSERT_NE(made.WriteProjectFile(), 0);
    const std::string engineName = E2eEngineName(made, engine.Id());

    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForOpenProject(program, path, frame));
    ASSERT_NO_FATAL_FAILURE(AlpAddControllerStatusPoint(program, frame, "Plant comms"));
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmPoint* point = reopened.AlarmPoints->FindByName(L"Plant comms");
    ASSERT_NE(point, nullptr) << "the saved project lacks the point";
    EXPECT_EQ(point->GetType(), TAlarmPoint::ControllerType);
    EXPECT_STREQ(point->ControllerName.GetText(), engineName.c_str());
}

namespace {

// A project of the shown window "Boiler" and the Controller Status points
// "Pump" and "Valve", written as the program writes one.
void AwdWriteProjectWithPoints(const std::string& path)
{
    const auto project = ProjectOfBoilerWith(path, new TRectangle(10, 10, 40, 30, 1));
    for (const wchar_t* name : {L"Pump", L"Valve"}) {
        auto* point = new TAlarmPoint(0);
        point->SetType(TTagValueKind::Controller);
        point->SetWideName(name);
        project->AlarmPoints->AddAlarmPoint(point);
    }
    EXPECT_NE(project->WriteProjectFile(), 0);
}

// The double click on the alarm window's list opens its configuration;
// Add... chooses "Pump", the first row of the point list, and OK there and
// in the configuration take it.
void AwdAddPumpByDoubleClick(const RunningProgram& program, HWND frame, HWND window, POINT inList)
{
    ASSERT_TRUE(Carry(frame, CM_TOOL_SELECT));
    user_input::DoubleClickAt(window, inList);
    const HWND dialog = program.WaitForWindow("#32770", "Alarm Configuration");
    ASSERT_NE(dialog, nullptr) << "the double click opened no alarm configuration";
    ClickControl(dialog, IDB_ALARM_WINDOW_ADD);
    const HWND list = program.WaitForWindow("#32770", "Alarm Points");
    ASSERT_NE(list, nullptr) << "Add opened no point list";
    const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    ASSERT_EQ(SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0), 2);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(rows, 0));
    ASSERT_TRUE(ComesTrue(
        [&] { return SendMessageA(rows, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 0; }));
    ClickControl(list, IDOK);
    ASSERT_TRUE(Closes(list)) << "the point list refused its OK";
    ASSERT_TRUE(ComesTrue([&] {
        return SendDlgItemMessageA(dialog, IDC_ALARM_WINDOW_POINTS, LVM_GETITEMCOUNT, 0, 0) == 1;
    })) << "the configuration lists no point";
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "the configuration refused its OK";
    BringToFront(program, frame);
}

// The Configure command opens its dialog of the caption, which OK closes.
void AwdOpenAndTakeOk(const RunningProgram& program, HWND frame, int command, const char* caption)
{
    PostMessageA(frame, WM_COMMAND, WPARAM(command), 0);
    const HWND dialog = program.WaitForWindow("#32770", caption);
    ASSERT_NE(dialog, nullptr) << "no dialog \"" << caption << "\"";
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog)) << "\"" << caption << "\" refused its OK";
    BringToFront(program, frame);
}

} // namespace

// On a generated project with two points, the Alarm tool draws an alarm
// window; a double click on it opens its configuration, whose Add... takes
// "Pump" from the point list; OK in both. Event Log... and Sounds... open
// and take OK; then Save. Read again, the alarm window lists the point and
// the point names the alarm window.
TEST_F(ProgramRun, AddsAPointToADrawnAlarmWindowAndSavesBothLinked)
{
    const std::string path = Folder.In("Plant.UUI");
    ASSERT_NO_FATAL_FAILURE(AwdWriteProjectWithPoints(path));
    {
        const POINT from = {60, 60};
        const POINT to = {360, 260};
        const POINT inList = {200, 120};
        RunningProgram program("\"" + path + "\"");
        HWND frame = nullptr;
        HWND window = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
        for (const POINT& point : {from, to, inList})
            ASSERT_TRUE(ComesTrue([&] { return Exposed(window, point); }));
        ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(program, frame, window, 'A', from, to));
        ASSERT_TRUE(ComesTrue([&] {
            return ChildWindowsOfClass(window, "SysListView32").size() == 1;
        })) << "the alarm tool drew no alarm window";
        ASSERT_NO_FATAL_FAILURE(AwdAddPumpByDoubleClick(program, frame, window, inList));
        ASSERT_NO_FATAL_FAILURE(
            AwdOpenAndTakeOk(program, frame, CM_CONFIGURE_EVENT_LOG, "Event Log Configuration"));
        ASSERT_NO_FATAL_FAILURE(AwdOpenAndTakeOk(program, frame, CM_CONFIGURE_SOUNDS, "Sounds"));
        ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
        EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";
    }

    std::vector<std::pair<int, std::vector<int>>> alarms;
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&alarms](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* alarm = dynamic_cast<const TAlarm*>(graphic))
                alarms.emplace_back(alarm->GetAlarmWindowId(), alarm->AlarmPointIds());
    }));
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmPoint* pump = reopened.AlarmPoints->FindByName(L"Pump");
    const TAlarmPoint* valve = reopened.AlarmPoints->FindByName(L"Valve");
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(valve, nullptr);
    ASSERT_EQ(alarms.size(), 1u) << "the saved window holds no alarm window";
    EXPECT_EQ(alarms[0].second, std::vector<int>{pump->GetId()});
    EXPECT_EQ(pump->GetAlarmWindowIds(), std::vector<int>{alarms[0].first});
    EXPECT_TRUE(valve->GetAlarmWindowIds().empty());
}

// Configure > Alarming Setup..., Email: "Configure Email ..." with a custom
// server on port 587 over TLS and a test address; Test hands the e-mail
// program beside the configurator the seven messages of a mail in order,
// the first naming TLS and the port, and the program says it was sent. OK,
// OK and Save: the reopened project holds the server, port, security and
// user. The helper is found by its class on the whole display, so the case
// holds the helper lock.
TEST_F(ProgramRun, SendsATestMailThroughACustomServerAndSavesTheServer)
{
    const SharedStateLock helperLock("DaskelSMTPWin");
    const testing_support::MailHelperFiles helper;
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    RunningProgram program("\"" + path + "\"");
    HWND frame = nullptr;
    HWND window = nullptr;
    ASSERT_NO_FATAL_FAILURE(WaitForBoiler(program, path, frame, window));
    PostMessageA(frame, WM_COMMAND, CM_CONFIGURE_ALARMING_SETUP, 0);
    const HWND sheet = program.WaitForWindow("#32770", "Alarming Setup");
    ASSERT_NE(sheet, nullptr) << "Configure > Alarming Setup... opened no sheet";
    ASSERT_TRUE(ComesTrue([&] { return ShownPage(sheet) != nullptr; }));
    const HWND email = ShowRuntimeTab(sheet, IDD_ALARM_EMAIL_PAGE, IDX_EMP_ENABLED);
    ASSERT_NE(email, nullptr);
    ClickControl(email, IDX_EMP_ENABLED);
    ASSERT_TRUE(ComesTrue([&] { return IsWindowEnabled(GetDlgItem(email, IDB_EMP_CONFIGURE)); }));

    const std::string server = "smtp.plant.example";
    ASSERT_TRUE(AnswerRuntimeDialog(
        program, email, IDB_EMP_CONFIGURE, "Configure Email",
        [&](HWND dialog) {
            ChooseInCombo(dialog, IDC_EMAIL_SERVER_PRESET, "Custom...");
            ASSERT_TRUE(ComesTrue([&] {
                return IsWindowVisible(GetDlgItem(dialog, IDE_EMAIL_SERVER)) != FALSE;
            })) << "the custom server's rows did not show";
            SetDlgItemTextA(dialog, IDE_EMAIL_SERVER, server.c_str());
            SetDlgItemTextA(dialog, IDE_EMAIL_PORT, "587");
            ChooseInCombo(dialog, IDC_EMAIL_SECURITY, "TLS");
            SetDlgItemTextA(dialog, IDE_EMAIL_USER_NAME, "alarms");
            SetDlgItemTextA(dialog, IDE_EMAIL_TEST_RECIPIENT, "operator@plant.example");
            ClickControl(dialog, IDB_EMAIL_TEST);
            ASSERT_TRUE(ComesTrue([&] {
                return ControlText(dialog, IDT_EMAIL_STATUS) == "Mail sent successfully!";
            })) << ControlText(dialog, IDT_EMAIL_STATUS);
            ClickControl(dialog, IDOK);
        }))
        << "Configure Email ...";
    const std::vector<testing_support::LoggedMailMessage> messages = helper.Messages();
    std::vector<unsigned long long> codes;
    for (const auto& message : messages)
        codes.push_back(message.Code);
    EXPECT_EQ(codes, (std::vector<unsigned long long>{0x1024B, 4, 1, 2, 3, 7, 8}));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].Bytes, testing_support::HexOf(server));
    EXPECT_EQ(messages[1].Bytes, testing_support::HexOf("operator@plant.example"));

    ClickControl(sheet, IDOK);
    ASSERT_TRUE(Closes(sheet)) << "OK did not close the sheet";
    BringToFront(program, frame);
    ASSERT_TRUE(Carry(frame, CM_SAVE_PROJECT));
    EXPECT_FALSE(CloseAnswering(program, frame, IDNO)) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmingSetup& setup = *reopened.AlarmingSetup;
    EXPECT_EQ(setup.Options.AlarmPointEmailEnabled, 1);
    EXPECT_EQ(setup.Options.EmailServer, 5);
    EXPECT_STREQ(setup.CustomServer.GetText(), server.c_str());
    EXPECT_EQ(setup.Options.CustomPort, 587);
    EXPECT_EQ(setup.Options.CustomSecurity, 1);
    EXPECT_STREQ(setup.EmailUserName.GetText(), "alarms");
}
