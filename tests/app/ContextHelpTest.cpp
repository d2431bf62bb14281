// Context help of the main frame: F1 held down in an open menu, and the
// common dialogs' Help button, open the help file at the topic of the
// command highlighted last, else at its index; F1 while a dialog waits is
// that dialog's own help.

#include "FrameTesting.h"

#include "foundation/system/Help.h"
#include "resources/app/MenuCommandIds.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/ScopedKeyState.h"

#include <htmlhelp.h>

#include <string>
#include <vector>

namespace {

// The commands the cases highlight, in a menu of their own added to the
// frame's full menu bar: only a command of the menu bar counts as
// highlighted, and not every command of the help topics is in the bar at
// every moment (the window list's entries are not while no window is open).
const std::vector<UINT> CaseCommands = {
    // Every command with a topic of its own.
    102, 104, 105, 109, 190, 191, 192, 201, 202, 230, 231, 232, 233, 234, 235, 239, 240, 241, 248,
    301, 302, 303, 304, 305, 306, 307, 308, 310, 311, 313, 315, 340, 401, 402, 422, 450, 451, 503,
    506, 507, 508, 510, 511, 620, 640, 641, 647, 648, 701, 709, 710, 711, 801, 802, 805, 806, 807,
    808, 810, 811, 812, 813, 814, 901, 909, 1500, 1501, 1502, 1515, 24310, 24321, 24322, 24323,
    24324, 24325, 24331, 24332, 24333, 24334, 24339,
    // The ends and a middle of the ranges that share a topic.
    203, 204, 211, 214, 217, 221, 222, 224, 236, 237, 238, 411, 413, 416, 431, 438, 445, 455, 456,
    602, 605, 609, 642, 644, 646, 1503, 1507, 1512,
    // Commands without a topic, some right beside a range.
    108, 210, 218, 421, 601, 24329};

class ContextHelp : public FrameTest {
  protected:
    // A frame with the full menu bar and the cases' menu in it.
    TTestFrame& StartWithCaseMenu()
    {
        TTestFrame& frame = StartWithoutProject();
        frame.InstallAlternateMenu();
        const HMENU cases = CreatePopupMenu();
        for (const UINT command : CaseCommands)
            AppendMenuA(cases, MF_STRING, command, std::to_string(command).c_str());
        AppendMenuA(GetMenu(frame.GetHandle()), MF_POPUP, UINT_PTR(cases), "Cases");
        return frame;
    }

    // The menu bar's item highlighted as the menu tells it: a command by
    // its id, a menu's title by its position, a separator by id 0.
    void Highlight(WPARAM item) const
    {
        Frame->SendMessage(WM_MENUSELECT, item, LPARAM(GetMenu(Frame->GetHandle())));
    }
    void HighlightCommand(UINT command) const { Highlight(MAKEWPARAM(command, MF_HILITE)); }
    // F1 held down while the menu waits for input.
    void PressF1InMenu() const
    {
        const ScopedKeyState held(VK_F1, true);
        Frame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
    }
};

// The one request, for the frame's help file, made on the desktop window.
void ExpectOneRequest(const HtmlHelpRecorder& help, UINT command, DWORD_PTR data)
{
    ExpectOneHelpRequest(help, HelpFilePath, command, data);
}

} // namespace

// Every command with a topic, and both ends and a middle of every range
// sharing one, opens that topic; any other command opens the index.
TEST_F(ContextHelp, F1OnAHighlightedCommandOpensItsTopic)
{
    const struct {
        UINT Command;
        DWORD Context;
    } topics[] = {
        {102, 22},       {104, 61450},    {105, 61449},    {109, 21},       {190, 61451},
        {191, 61452},    {192, 61453},    {201, 62470},    {202, 62471},    {230, 62477},
        {231, 62478},    {232, 62479},    {233, 62481},    {234, 62480},    {235, 62482},
        {239, 62484},    {240, 62488},    {241, 62489},    {248, 18},       {301, 63489},
        {302, 63491},    {303, 63490},    {304, 63492},    {305, 63493},    {306, 63494},
        {307, 63495},    {308, 63496},    {310, 63497},    {311, 63498},    {313, 63503},
        {315, 63502},    {340, 63501},    {401, 64513},    {402, 64514},    {422, 20},
        {450, 64518},    {451, 64519},    {503, 65539},    {506, 65549},    {507, 65543},
        {508, 65545},    {510, 65548},    {511, 23},       {620, 66562},    {640, 66563},
        {641, 66564},    {647, 66570},    {648, 66580},    {701, 67585},    {709, 67589},
        {710, 67590},    {711, 67591},    {801, 68609},    {802, 68610},    {805, 68612},
        {806, 68613},    {807, 68614},    {808, 68615},    {810, 68617},    {811, 68619},
        {812, 68620},    {813, 68621},    {814, 68622},    {901, 139266},   {909, 139269},
        {1500, 61456},   {1501, 67586},   {1502, 67587},   {1515, 65537},   {24310, 61454},
        {24321, 62465},  {24322, 62466},  {24323, 62467},  {24324, 62468},  {24325, 62469},
        {24331, 61441},  {24332, 61442},  {24333, 61455},  {24334, 61445},  {24339, 61443},
        {203, 62472},    {204, 62472},    {211, 62487},    {214, 62487},    {217, 62487},
        {221, 62485},    {222, 62485},    {224, 62485},    {236, 62483},    {237, 62483},
        {238, 62483},    {411, 64515},    {413, 64515},    {416, 64515},    {431, 64517},
        {438, 64517},    {445, 64517},    {455, 19},       {456, 19},       {602, 66561},
        {605, 66561},    {609, 66561},    {642, 66565},    {644, 66565},    {646, 66565},
        {1503, 67592},   {1507, 67592},   {1512, 67592},
    };
    StartWithCaseMenu();
    for (const auto& topic : topics) {
        SCOPED_TRACE(topic.Command);
        HtmlHelpRecorder help;
        HighlightCommand(topic.Command);
        PressF1InMenu();
        ExpectOneRequest(help, HH_HELP_CONTEXT, topic.Context);
    }
    for (const UINT command : {108u, 210u, 218u, 421u, 601u, 24329u}) {
        SCOPED_TRACE(command);
        HtmlHelpRecorder help;
        HighlightCommand(command);
        PressF1InMenu();
        ExpectOneRequest(help, HH_DISPLAY_INDEX, 0);
    }
}

// A menu's title, a separator or nothing highlighted opens the index, also
// right after a command with a topic was highlighted.
TEST_F(ContextHelp, F1OnNoCommandOpensTheIndex)
{
    const struct {
        const char* Item;
        WPARAM Highlighted;
    } cases[] = {
        {"the title &Edit", MAKEWPARAM(1, MF_POPUP | MF_HILITE)},
        {"the title &File", MAKEWPARAM(0, MF_POPUP | MF_HILITE)},
        {"a separator", MAKEWPARAM(0, MF_SEPARATOR | MF_HILITE)},
        {"nothing, the menu closed", MAKEWPARAM(0, 0xFFFF)},
    };
    StartWithCaseMenu();
    {
        HtmlHelpRecorder help;
        PressF1InMenu();
        ExpectOneRequest(help, HH_DISPLAY_INDEX, 0);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        HighlightCommand(CM_LINE_WIDTH);
        HtmlHelpRecorder help;
        Highlight(c.Highlighted);
        PressF1InMenu();
        ExpectOneRequest(help, HH_DISPLAY_INDEX, 0);
    }
}

// The Help button of a common dialog sends "commdlg_help": the frame
// answers it with the same help, and with 0.
TEST_F(ContextHelp, CommonDialogHelpOpensTheSameHelp)
{
    const UINT helpMessage = RegisterWindowMessageA("commdlg_help");
    StartWithCaseMenu();
    {
        HtmlHelpRecorder help;
        HighlightCommand(CM_LINE_WIDTH);
        EXPECT_EQ(Frame->SendMessage(helpMessage, 0, 0), 0);
        ExpectOneRequest(help, HH_HELP_CONTEXT, 64514);
    }
    HtmlHelpRecorder help;
    Highlight(MAKEWPARAM(1, MF_POPUP | MF_HILITE));
    EXPECT_EQ(Frame->SendMessage(helpMessage, 0, 0), 0);
    ExpectOneRequest(help, HH_DISPLAY_INDEX, 0);
}

// The help window counts as open while the last help request opened one:
// only then does closing the frame close the help windows.
TEST_F(ContextHelp, ClosingClosesTheHelpOnlyWhenItOpened)
{
    StartWithCaseMenu();
    const auto closeAsks = [this](HWND answer) {
        HtmlHelpRecorder help;
        help.AnswerWith(answer);
        HighlightCommand(CM_LINE_WIDTH);
        PressF1InMenu();
        EXPECT_TRUE(Frame->CanClose());
        std::vector<UINT> commands;
        for (const THtmlHelpCall& call : help.Calls())
            commands.push_back(call.Command);
        return commands;
    };
    const std::vector<UINT> opened = {HH_HELP_CONTEXT, HH_CLOSE_ALL};
    const std::vector<UINT> none = {HH_HELP_CONTEXT};
    EXPECT_EQ(closeAsks(GetDesktopWindow()), opened);
    EXPECT_EQ(closeAsks(nullptr), none);
}

// F1 held down while a dialog of the frame waits is that dialog's help:
// Configurator Options opens its own topic, whatever the menu highlighted.
TEST_F(ContextHelp, F1WhileADialogWaitsOpensTheDialogsTopic)
{
    StartWithCaseMenu();
    GiveProject({1});
    HighlightCommand(CM_LINE_WIDTH);
    Highlight(MAKEWPARAM(0, 0xFFFF));
    HtmlHelpRecorder help;
    {
        const ScopedKeyState held(VK_F1, true);
        testing_support::WhenShown cancel(
            "Configurator Options",
            [](HWND dialog) { testing_support::Press(dialog, IDCANCEL); },
            [&help](HWND) { return !help.Calls().empty(); });
        Send(CM_CONFIGURATOR_OPTIONS);
        EXPECT_TRUE(cancel.Done());
    }
    ASSERT_FALSE(help.Calls().empty());
    for (const THtmlHelpCall& call : help.Calls()) {
        EXPECT_EQ(call.Command, UINT(HH_HELP_CONTEXT));
        EXPECT_EQ(call.Data, 20000u);
    }
}
