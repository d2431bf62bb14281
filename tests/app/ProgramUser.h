#pragma once
// The configurator as a user works it, for the end-to-end tests: the real
// program started as its own process, its frame and draw windows, and the
// steps a user takes there: making or opening a project, giving menu
// commands, answering the dialogs and boxes they open among the program's
// own windows, clicking and drawing, and closing the program. Its clicks
// are real input, which goes to whatever window is on top: only a suite
// that runs alone may use it (every suite named ProgramRun... does).

#include "RunningProgram.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class ProgramUser {
  public:
    // The program started without a project, or with the project of the
    // path on its command line.
    ProgramUser();
    explicit ProgramUser(const std::string& project);
    explicit ProgramUser(const std::wstring& project);
    ProgramUser(const ProgramUser&) = delete;
    ProgramUser& operator=(const ProgramUser&) = delete;

    const RunningProgram& Program() const { return Running; }

    // The program's frame, waited for the first time; null, with the
    // failure told, when the program did not start or show it.
    HWND Frame();
    // The frame's draw windows, in z-order; the one of the title, null when
    // there is none; the same once the program has made it, null after ten
    // seconds without.
    std::vector<HWND> DrawWindows();
    HWND DrawWindowTitled(const std::string& title);
    HWND WaitForDrawWindow(const std::string& title);
    // The tool palette once it shows; null when it did not.
    HWND WaitForPalette() const;
    // Whether the frame's caption comes to show the text within twenty
    // seconds.
    bool CaptionShows(const std::string& text);

    // The project of the command line is open: the frame's caption shows
    // its path, and the frame is the foreground window; whether it came to
    // that, the failure told when not.
    bool OpenedProjectInFront();
    // The same, with the project's draw window of the title: the window;
    // null, the failure told, when any of it did not come.
    HWND OpenedWindowInFront(const std::string& title);
    // New Project through the program's file dialog, the control engines it
    // then offers left as they are: the project's first window, shown; null
    // when it did not come.
    HWND MakeNewProject(const std::string& path);
    // The same with the frame the foreground window and every point of the
    // first window exposed: the window; null, the failure told, when not.
    HWND NewProjectInFront(const std::string& path, std::initializer_list<POINT> points = {});
    // File > Open Project..., the path given to its file dialog: the
    // project's draw window of the title once the program has opened the
    // project, with the frame the foreground window; null, the failure
    // told, when not. The path is the user's project from then on.
    HWND OpenProjectInFront(const std::string& path, const std::string& title);
    // File > Close Project, then the same project opened again through
    // File > Open Project...: the same as above.
    HWND ReopenedWindowInFront(const std::string& title);
    // The frame becomes the foreground window, as a click on its caption
    // makes it, and the program has handled what that brought. Without a
    // window manager on the display, nothing else gives it the foreground
    // back once a box of its own has gone.
    void BringToFront();

    // The command posted to the frame, as its menu or its palette sends it:
    // the program carries it out after what was posted before.
    void Choose(int command);
    // The command sent to the frame; whether the program carried it out
    // within twenty seconds.
    bool Carry(int command);
    // The program's dialog or box of the caption (any caption when none is
    // given) once it shows; null when none did within twenty seconds.
    HWND WaitForDialog(const char* caption = nullptr);
    // The command chosen and its dialog of the caption once it shows; null
    // when none did.
    HWND OpenDialog(int command, const char* caption);
    // A click on the button of the frame's dialog or box: whether it closed.
    // The frame is the foreground window again after.
    bool Answer(HWND dialog, int button);
    // The program's message box of the caption once it shows: its text, and
    // the button's command posted to it, which closes it; empty when no box
    // showed.
    std::wstring AnswerBox(const char* caption, int button);
    // The program's file dialog of the title takes the path as its file
    // name, then OK; false without the dialog or its name field.
    bool AnswerFileDialog(const char* title, const std::string& path);
    // The same dialog answered OK on the file name it shows as it starts:
    // that name, once the dialog has closed; none without the dialog or its
    // name field, or when it stayed.
    std::optional<std::string> AcceptFileDialog(const char* title);
    // A click into the file dialog's name field, the text typed there
    // through the system's input and Return, as a user names a file by
    // hand; false when the dialog has no name field.
    bool TypeFileName(HWND dialog, const std::wstring& text);

    // A click at the screen point through the system's input, as a user's
    // mouse makes it: the system hands it to the window it finds on top
    // there. The program's windows take the press with the capture and free
    // it at the release; the window that took the press, null when none did
    // within the limit.
    HWND WindowTakingClickAt(POINT screen, DWORD limitMs = 10000);
    // The same in the middle of the dialog's control, with a limit of two
    // seconds: a control of a dialog that a modal window holds takes none.
    HWND ControlTakingClick(HWND dialog, int id);
    // The tool chosen, then a drag with it in the window from one client
    // point to the other, posted as the mouse sends it.
    void DrawWithTool(HWND window, int tool, POINT from, POINT to);
    // A click on the tool's button of the palette, through the system's
    // input, which chooses the tool: whether the palette took the click.
    bool ChooseToolOnPalette(int tool);
    // A click on the graphic at the client point of the draw window chooses
    // it, and a right click there opens its context menu; each item of the
    // path, named as the menu shows it with '&' before its underlined letter,
    // is chosen in turn by typing that letter. Whether the menu showed and
    // closed with the choice. (Under Wine the letter of a submenu's item
    // has not opened the submenu: keep to the menu's own items.)
    bool ChooseFromContextMenu(HWND window, POINT client,
                               std::initializer_list<const char*> items);

    // The menu bar entered as Alt alone enters it: the first menu's title
    // highlighted, no menu open.
    void EnterMenuBar();
    // The frame's menu of the title (named as the bar shows it, with '&'
    // before its underlined letter) opened as Alt with that letter opens
    // it, its first item highlighted: whether it showed.
    bool OpenMenu(const char* title);
    // The arrow key pressed so many times, as the menu takes it: the
    // highlight moves down the open menu, or along the menu bar.
    void MoveMenuHighlight(WORD arrow, int times);
    // The menus left, as a click elsewhere leaves them: whether none is
    // open after.
    bool LeaveMenus();
    // A click on the first title of the frame's menu bar, through the
    // system's input: whether a menu opened within two seconds (it is left
    // again). A frame that a modal window holds takes no click.
    bool MenuBarTakesClick();
    // The modal window stands over the owner as the system's modal loop
    // holds it: the owner is its owner, and neither the owner nor the frame
    // takes input while it is up.
    void ExpectModalOver(HWND modal, HWND owner);
    // A click on the dialog's button opens the modal window of the caption
    // over the dialog: the window, once it shows and is checked so; null,
    // the failure told, when none showed.
    HWND OpenModalOver(HWND dialog, int button, const char* caption);
    // F1 held down, through the system's input, until the condition comes
    // true, then let go: whether it came true.
    bool HoldF1Until(const std::function<bool()>& condition);

    // Closes the frame, a save question that comes answered No: whether one
    // came. The program is then expected to end.
    bool CloseAsksToSave();

  private:
    RunningProgram Running;
    std::string Project;
    HWND FrameWindow = nullptr;
};

// The fixture of the suites that drive the program: it starts without
// reopening the project it had last, and each case has a folder of its own.
class ProgramRunFixture : public testing::Test {
  protected:
    void SetUp() override;

    testing_support::TempFolder Folder{"ProgramRun"};
};

// A new project at the path "Plant.UUI" of the folder, drawn in its window
// by the action, then saved: the project file, the window file and the INI
// file are on disk and nothing is left unsaved.
void SaveNewProjectDrawnWith(const testing_support::TempFolder& folder, const std::string& path,
                             const std::function<void(ProgramUser&, HWND window)>& draw);
// The program opens the saved project on its command line with its
// untitled window, and finds nothing to save.
void ExpectReopensInTheProgram(const std::string& path);
