#include "ProgramUser.h"

#include "ProgramWindows.h"
#include "UserInput.h"

#include "app/StartupKey.h"
#include "app/ToolBar.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/MMIBitmap.h"
#include "support/DialogDriving.h"

#include <set>
#include <vector>

namespace {

const char* const FrameClass = "TolvinMMIConfigurator";
const char* const DrawWindowClass = "DaskelMMIDrawWindow";
const char* const PaletteClass = "DaskelToolBar";
const char* const PopupMenuClass = "#32768";
// The common file dialog's file-name box: the combo box of the explorer
// style, the edit of the old style.
constexpr int FileNameCombo = 0x47C;
constexpr int FileNameEdit = 0x480;

// The path in quotes, as a command line gives it; nothing for no path.
template <class Text>
Text Quoted(const Text& path)
{
    return path.empty() ? path : Text(1, '"') + path + Text(1, '"');
}

// The letter after the '&' of a menu item's text, which typed chooses the
// item; '\0' when the text marks none ("&&" is a plain ampersand).
char UnderlinedLetter(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1];
        ++i;
    }
    return '\0';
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

} // namespace

ProgramUser::ProgramUser() = default;

ProgramUser::ProgramUser(const std::string& project) : Running(Quoted(project)), Project(project) {}

ProgramUser::ProgramUser(const std::wstring& project) : Running(Quoted(project)) {}

HWND ProgramUser::Frame()
{
    if (FrameWindow != nullptr)
        return FrameWindow;
    if (!Running.Started()) {
        ADD_FAILURE() << "the program did not start";
        return nullptr;
    }
    FrameWindow = Running.WaitForWindow(FrameClass);
    if (FrameWindow == nullptr)
        ADD_FAILURE() << "the program showed no frame";
    return FrameWindow;
}

std::vector<HWND> ProgramUser::DrawWindows()
{
    std::vector<HWND> found;
    if (Frame() == nullptr)
        return found;
    EnumChildWindows(
        Frame(),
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

HWND ProgramUser::DrawWindowTitled(const std::string& title)
{
    for (HWND window : DrawWindows())
        if (testing_support::TextOf(window) == title)
            return window;
    return nullptr;
}

HWND ProgramUser::WaitForDrawWindow(const std::string& title)
{
    HWND window = nullptr;
    ComesTrue([&] { return (window = DrawWindowTitled(title)) != nullptr; }, 10000);
    return window;
}

HWND ProgramUser::WaitForPalette() const { return Running.WaitForWindow(PaletteClass); }

bool ProgramUser::CaptionShows(const std::string& text)
{
    return ComesTrue(
        [&] { return testing_support::TextOf(Frame()).find(text) != std::string::npos; });
}

bool ProgramUser::OpenedProjectInFront()
{
    if (Frame() == nullptr)
        return false;
    if (!CaptionShows(Project)) {
        ADD_FAILURE() << "the project did not open: " << testing_support::TextOf(Frame());
        return false;
    }
    BringToFront();
    return true;
}

HWND ProgramUser::OpenedWindowInFront(const std::string& title)
{
    const HWND window = WaitForDrawWindow(title);
    if (window == nullptr) {
        ADD_FAILURE() << "no window \"" << title << "\"";
        return nullptr;
    }
    return OpenedProjectInFront() ? window : nullptr;
}

HWND ProgramUser::MakeNewProject(const std::string& path)
{
    if (Frame() == nullptr)
        return nullptr;
    Choose(CM_NEW_PROJECT);
    if (!AnswerFileDialog("New Project", path))
        return nullptr;
    const HWND window = WaitForDrawWindow("(Untitled)");
    // The window exists, titled, a moment before the program shows it.
    if (window != nullptr)
        ComesTrue([window] { return IsWindowVisible(window) != FALSE; }, 10000);
    const HWND engines = WaitForDialog("Control Engines");
    if (engines == nullptr)
        return nullptr;
    PostMessageA(engines, WM_COMMAND, IDCANCEL, 0);
    Closes(engines);
    return window;
}

HWND ProgramUser::NewProjectInFront(const std::string& path, std::initializer_list<POINT> points)
{
    const HWND window = MakeNewProject(path);
    if (window == nullptr) {
        ADD_FAILURE() << "New Project made no project";
        return nullptr;
    }
    BringToFront();
    for (const POINT& point : points)
        if (!Exposed(window, point)) {
            ADD_FAILURE() << "(" << point.x << ", " << point.y << ") of the window is covered";
            return nullptr;
        }
    return window;
}

// The caption shows the path once the program has opened the project: a
// window of the title found then is the project's, not one of a project
// it replaced.
HWND ProgramUser::OpenProjectInFront(const std::string& path, const std::string& title)
{
    if (Frame() == nullptr)
        return nullptr;
    Choose(CM_OPEN_PROJECT);
    if (!AnswerFileDialog("Open Project", path)) {
        ADD_FAILURE() << "Open Project asked for no file";
        return nullptr;
    }
    Project = path;
    if (!CaptionShows(path)) {
        ADD_FAILURE() << "the project did not open: " << testing_support::TextOf(Frame());
        return nullptr;
    }
    return OpenedWindowInFront(title);
}

HWND ProgramUser::ReopenedWindowInFront(const std::string& title)
{
    if (Frame() == nullptr)
        return nullptr;
    Choose(CM_CLOSE_PROJECT);
    if (!ComesTrue([this] {
            return DrawWindows().empty()
                && testing_support::TextOf(Frame()).find(Project) == std::string::npos;
        })) {
        ADD_FAILURE() << "Close Project left the project open";
        return nullptr;
    }
    return OpenProjectInFront(Project, title);
}

void ProgramUser::BringToFront()
{
    SetForegroundWindow(Frame());
    Running.WaitForIdle();
}

void ProgramUser::Choose(int command) { PostMessageA(Frame(), WM_COMMAND, WPARAM(command), 0); }

bool ProgramUser::Carry(int command) { return SendCommand(Frame(), command); }

HWND ProgramUser::WaitForDialog(const char* caption)
{
    return Running.WaitForWindow("#32770", caption);
}

HWND ProgramUser::OpenDialog(int command, const char* caption)
{
    Choose(command);
    return WaitForDialog(caption);
}

bool ProgramUser::Answer(HWND dialog, int button)
{
    if (!ClickToClose(dialog, button))
        return false;
    BringToFront();
    return true;
}

std::wstring ProgramUser::AnswerBox(const char* caption, int button)
{
    const HWND box = WaitForDialog(caption);
    if (box == nullptr)
        return {};
    const std::wstring text = BoxText(box);
    PostMessageA(box, WM_COMMAND, WPARAM(button), 0);
    EXPECT_TRUE(Closes(box)) << "the box \"" << caption << "\" stayed";
    return text;
}

namespace {

// The file dialog's file name field, null when it has none.
HWND FileNameField(HWND dialog)
{
    const HWND combo = GetDlgItem(dialog, FileNameCombo);
    return combo != nullptr ? combo : GetDlgItem(dialog, FileNameEdit);
}

} // namespace

bool ProgramUser::AnswerFileDialog(const char* title, const std::string& path)
{
    const HWND dialog = WaitForDialog(title);
    const HWND name = dialog != nullptr ? FileNameField(dialog) : nullptr;
    if (name == nullptr)
        return false;
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

std::optional<std::string> ProgramUser::AcceptFileDialog(const char* title)
{
    const HWND dialog = WaitForDialog(title);
    const HWND name = dialog != nullptr ? FileNameField(dialog) : nullptr;
    if (name == nullptr)
        return std::nullopt;
    std::vector<char> text(MAX_PATH + 1, '\0');
    SendMessageA(name, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    if (!Closes(dialog))
        return std::nullopt;
    return std::string(text.data());
}

// The click lands left of the middle, in the text of the name field
// rather than on a combo box's button.
bool ProgramUser::TypeFileName(HWND dialog, const std::wstring& text)
{
    const HWND name = FileNameField(dialog);
    if (name == nullptr)
        return false;
    SetForegroundWindow(dialog);
    RECT area = {};
    GetClientRect(name, &area);
    user_input::ClickAt(name, {area.right / 4, area.bottom / 2});
    user_input::TypeText(text.c_str());
    user_input::TypeKey(VK_RETURN);
    return true;
}

HWND ProgramUser::WindowTakingClickAt(POINT screen, DWORD limitMs)
{
    const DWORD thread = GetWindowThreadProcessId(Frame(), nullptr);
    if (!MovePointerTo(Frame(), screen))
        return nullptr;
    user_input::PressHere();
    HWND pressed = nullptr;
    ComesTrue([&] { return (pressed = CaptureOf(thread)) != nullptr; }, limitMs);
    user_input::ReleaseHere();
    ComesTrue([&] { return CaptureOf(thread) == nullptr; }, 10000);
    return pressed;
}

HWND ProgramUser::ControlTakingClick(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    RECT area = {};
    GetClientRect(control, &area);
    return WindowTakingClickAt(OnScreen(control, {area.right / 2, area.bottom / 2}), 2000);
}

void ProgramUser::DrawWithTool(HWND window, int tool, POINT from, POINT to)
{
    Choose(tool);
    PostDrag(window, from, to);
}

// The palette's own layout places its buttons.
bool ProgramUser::ChooseToolOnPalette(int tool)
{
    const HWND palette = WaitForPalette();
    if (palette == nullptr) {
        ADD_FAILURE() << "the palette did not show";
        return false;
    }
    const TToolBar layout(nullptr);
    for (int index = 0; index < layout.GetButtonCount(); ++index) {
        if (layout.GetButtonCommand(index) != tool)
            continue;
        const TMMIBitmap* button = layout.GetButton(index);
        const POINT middle = {(button->Left() + button->Right()) / 2,
                              (button->Top() + button->Bottom()) / 2};
        return WindowTakingClickAt(OnScreen(palette, middle)) == palette;
    }
    ADD_FAILURE() << "the palette has no button for " << tool;
    return false;
}

bool ProgramUser::ChooseFromContextMenu(HWND window, POINT client,
                                        std::initializer_list<const char*> items)
{
    // The right button shows the menu of the window's chosen graphics: a
    // click chooses the one at the point first. The menu opens right of and
    // below the point: the pointer leaves for the window's corner, as a
    // pointer resting on the menu's first item would take it from the
    // submenus the letters open. The window shows the menu while it handles
    // the press, and the menu's own loop then takes every message of the
    // program's thread: the letters posted to the menu reach the menu shown
    // last.
    user_input::ClickAt(window, client);
    user_input::MoveTo(window, {0, 0});
    if (!Handled(window))
        return false;
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
    const HWND menu = Running.WaitForWindow(PopupMenuClass, nullptr, 10000);
    if (menu == nullptr) {
        ADD_FAILURE() << "the right click showed no context menu";
        return false;
    }
    for (const char* item : items) {
        const char letter = UnderlinedLetter(item);
        if (letter == '\0') {
            ADD_FAILURE() << "\"" << item << "\" names no underlined letter";
            break;
        }
        PostMessageA(menu, WM_CHAR, static_cast<unsigned char>(letter), 0);
    }
    if (ComesTrue([this] { return Running.WaitForWindow(PopupMenuClass, nullptr, 1) == nullptr; },
                  10000))
        return true;
    ADD_FAILURE() << "the context menu stayed open";
    // Escape closes one level of the menu, a submenu first.
    for (std::size_t level = 0; level <= items.size(); ++level)
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    return false;
}

// Alt and the keys in the menu come to the frame as the system makes them
// of the keyboard's input; posted, they reach the program in their order
// whichever window has the focus. The menu's own loop takes every message
// of the program's thread, so an arrow reaches the open menu.
void ProgramUser::EnterMenuBar() { PostMessageA(Frame(), WM_SYSCOMMAND, SC_KEYMENU, 0); }

bool ProgramUser::OpenMenu(const char* title)
{
    const char letter = UnderlinedLetter(title);
    if (letter == '\0') {
        ADD_FAILURE() << "\"" << title << "\" names no underlined letter";
        return false;
    }
    PostMessageA(Frame(), WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(letter));
    if (Running.WaitForWindow(PopupMenuClass, nullptr, 10000) != nullptr)
        return true;
    ADD_FAILURE() << "the menu \"" << title << "\" did not open";
    return false;
}

// The first title stands at the left end of the bar, just above the
// client area.
bool ProgramUser::MenuBarTakesClick()
{
    const POINT title = {12, -GetSystemMetrics(SM_CYMENU) / 2};
    if (WindowFromPoint(OnScreen(Frame(), title)) != Frame()) {
        ADD_FAILURE() << "the menu bar is covered";
        return false;
    }
    user_input::ClickAt(Frame(), title);
    if (Running.WaitForWindow(PopupMenuClass, nullptr, 2000) == nullptr)
        return false;
    LeaveMenus();
    return true;
}

void ProgramUser::ExpectModalOver(HWND modal, HWND owner)
{
    EXPECT_EQ(GetWindow(modal, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner takes input";
    EXPECT_FALSE(IsWindowEnabled(Frame())) << "the frame takes input";
}

HWND ProgramUser::OpenModalOver(HWND dialog, int button, const char* caption)
{
    ClickControl(dialog, button);
    const HWND modal = WaitForDialog(caption);
    if (modal == nullptr) {
        ADD_FAILURE() << "button " << button << " opened no \"" << caption << "\"";
        return nullptr;
    }
    ExpectModalOver(modal, dialog);
    return modal;
}

void ProgramUser::MoveMenuHighlight(WORD arrow, int times)
{
    for (int time = 0; time < times; ++time)
        PostMessageA(Frame(), WM_KEYDOWN, arrow, 0);
}

// Escape would leave one menu at a time, and is the frame's accelerator
// that hides its menu bar once no menu is open: the cancellation that a
// click elsewhere brings ends the menus at once.
bool ProgramUser::LeaveMenus()
{
    PostMessageA(Frame(), WM_CANCELMODE, 0, 0);
    return ComesTrue(
               [this] { return Running.WaitForWindow(PopupMenuClass, nullptr, 1) == nullptr; },
               10000)
        && Handled(Frame());
}

// The display tells the program now and then which keys it holds, and
// the program lets go of a key that only came as input: like the keyboard
// of a user who holds it, the key repeats while it is down.
bool ProgramUser::HoldF1Until(const std::function<bool()>& condition)
{
    Running.WaitForIdle();
    bool cameTrue = false;
    for (int repeat = 0; repeat < 40 && !cameTrue; ++repeat) {
        user_input::PressKey(VK_F1);
        cameTrue = ComesTrue(condition, 250);
    }
    user_input::ReleaseKey(VK_F1);
    return cameTrue;
}

bool ProgramUser::CloseAsksToSave()
{
    PostMessageA(Frame(), WM_CLOSE, 0, 0);
    for (int tries = 0; tries < 500; ++tries) {
        if (Running.WaitForExit(20) == 0)
            return false;
        if (const HWND question = Running.WaitForWindow("#32770", "Save Project", 1)) {
            PostMessageA(question, WM_COMMAND, IDNO, 0);
            EXPECT_EQ(Running.WaitForExit(), 0);
            return true;
        }
    }
    ADD_FAILURE() << "the program neither ended nor asked";
    return false;
}

void ProgramRunFixture::SetUp() { ASSERT_TRUE(TStartupKey().WriteDword("Reload Previous", 0)); }

void SaveNewProjectDrawnWith(const testing_support::TempFolder& folder, const std::string& path,
                             const std::function<void(ProgramUser&, HWND window)>& draw)
{
    ProgramUser user;
    const HWND window = user.MakeNewProject(path);
    ASSERT_NE(window, nullptr);
    draw(user, window);
    user.Choose(CM_SAVE_PROJECT);
    const std::set<std::string> saved = {"Plant.INI", "Plant.UUI", "Plant.W0000"};
    ComesTrue([&] { return folder.Entries() == saved; }, 10000);
    EXPECT_EQ(folder.Entries(), saved);
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

void ExpectReopensInTheProgram(const std::string& path)
{
    ProgramUser user(path);
    ASSERT_NE(user.Frame(), nullptr);
    EXPECT_NE(user.WaitForDrawWindow("(Untitled)"), nullptr);
    EXPECT_TRUE(user.CaptionShows(path)) << testing_support::TextOf(user.Frame());
    EXPECT_FALSE(user.CloseAsksToSave());
}
