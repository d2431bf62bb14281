/*
 * Gives frame tests a main window they can start, feed and observe. Start builds a frame on the
 * test's own registry key and pumps messages, after which GiveProject can add a project with draw
 * windows. Menu commands then reach the frame as WM_COMMAND, and TTestFrame writes the tool
 * commands it sees into the fixture's log. The free functions read back menu, caption and undo
 * state or drive a modal dialog.
 */
#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "support/DialogDriving.h"

#include <cstdint>

const char* const FrameTitle = "Daskel Configurator Basic-";

// Process id and counter keep keys apart between parallel runs and within one: the second object
// in process 4120 gets a path ending in "4120-2". Process ids are reused, so the constructor first
// deletes whatever an earlier run left there.
TestStartupKey::TestStartupKey()
    : Path("Software\\DaskelTests\\Frame\\" + std::to_string(GetCurrentProcessId()) + "-"
           + std::to_string(++Made))
{
    RegDeleteTreeA(HKEY_CURRENT_USER, Path.c_str());
}

TestStartupKey::~TestStartupKey() { RegDeleteTreeA(HKEY_CURRENT_USER, Path.c_str()); }

std::optional<DWORD> TestStartupKey::Dword(const char* name) const
{
    DWORD value = 0;
    // Failure to read gives nullopt, so a test can tell a missing value from a stored 0.
    return Key().ReadDword(name, &value) ? std::optional<DWORD>(value) : std::nullopt;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TTestFrame, TConMainWindow)
    EV_COMMAND(CM_TOOL_RESIZE, CmResizeToolOfTable),
END_RESPONSE_TABLE;
// clang-format on

TTestFrame::TTestFrame(const TStartupKey& key, Log* calls)
    : TConMainWindow(nullptr, FrameTitle), Calls(calls)
{
    SetStartupKey(key);
    // The short menu, as the application gives it.
    SetMenuDescr(owl::TMenuDescr(IDM_NO_PROJECT_MENU, 1, 0, 0, 0, 0, 1));
    // Placed where the start-up key says, not over the whole screen.
    Attr().Style &= ~WS_MAXIMIZE;
}

void TTestFrame::CmSelectTool(int toolId)
{
    if (Calls != nullptr)
        Calls->push_back("select " + std::to_string(toolId));
    TConMainWindow::CmSelectTool(toolId);
}

void TTestFrame::CmResizeToolOfTable()
{
    if (Calls != nullptr)
        Calls->push_back("table 320");
}

void WriteProjectFile(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(project.WriteProjectFile(), -1);
}

bool HasItem(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1); }

bool IsGreyed(HMENU menu, UINT id)
{
    // An absent id yields UINT(-1), which has the MF_GRAYED bit set and so also counts as greyed.
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

bool ShowsShortMenu(HWND frame)
{
    const HMENU menu = GetMenu(frame);
    return menu != nullptr && HasItem(menu, CM_NEW_PROJECT) && !HasItem(menu, CM_SAVE_PROJECT);
}

bool ShowsProjectMenu(HWND frame)
{
    const HMENU menu = GetMenu(frame);
    return menu != nullptr && HasItem(menu, CM_SAVE_PROJECT);
}

std::string CaptionOf(HWND window)
{
    // Longer captions are cut to 255 characters plus the terminator.
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

FrameTest::~FrameTest()
{
    // Destroying the frame here lets Pump deliver the remaining messages while Calls and Settings
    // still exist.
    Frame.reset();
    testing_support::Pump();
}

TTestFrame& FrameTest::Start()
{
    // One frame at a time: a frame deletes the current project.
    Frame.reset();
    // Virtual, but a Start made from a fixture's constructor, as in HelpCommands, does not reach
    // overrides in classes derived from that fixture.
    Frame = MakeFrame();
    EXPECT_TRUE(Frame->Create());
    testing_support::Pump();
    return *Frame;
}

std::unique_ptr<TTestFrame> FrameTest::MakeFrame()
{
    return std::make_unique<TTestFrame>(Settings.Key(), &Calls);
}

TTestFrame& FrameTest::StartWithoutProject()
{
    // Must be stored before Start, which hands the key to the new frame.
    Settings.Set("Reload Previous", 0);
    return Start();
}

std::vector<TConDrawWindow*> FrameTest::GiveProject(std::initializer_list<int> ids,
                                                    std::initializer_list<const wchar_t*> names)
{
    auto* project = new TConProject;
    std::vector<TConDrawWindow*> windows;
    const wchar_t* const* name = names.begin();
    for (const int id : ids) {
        TWindowProperties properties;
        properties.WindowId = std::uint32_t(id);
        // Names pair with ids in order and may run out: ids {1, 2} with one name leave window 2
        // without one.
        if (name != names.end())
            properties.SetName(*name++);
        auto* window = new TConDrawWindow(Frame.get(), &properties);
        EXPECT_TRUE(window->Create());
        window->MarkContentsLoaded();
        project->Drawings->Add(window);
        // Shows without activating, so tests call ActivateDrawWindow themselves.
        window->Show(SW_SHOWNA);
        windows.push_back(window);
    }
    return windows;
}

std::size_t UndoSteps(const TConMainWindow& frame)
{
    return frame.GetUndoManager() != nullptr ? frame.GetUndoManager()->GetUndoList().size() : 0;
}

void RunCommandDialog(TConMainWindow& frame, UINT command, const char* caption,
                      const std::function<void(HWND)>& steps, int button)
{
    // Set up before the command is sent, because SendMessage does not return until the modal
    // dialog has closed.
    testing_support::WhenShown driver(caption, [&](HWND dialog) {
        if (steps)
            steps(dialog);
        testing_support::Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, command, 0);
    EXPECT_TRUE(driver.Done());
}

std::string FilterOf(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "|";
    return text;
}

void FrameTest::SelectAt(TConDrawWindow& window, std::initializer_list<int> places)
{
    window.GetSelection()->ForgetAll();
    for (const int place : places)
        window.GetSelection()->Add(window.GetContents()->At(place));
}
