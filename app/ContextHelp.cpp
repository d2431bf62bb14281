// Context help of the main frame: the help file's topic of the menu command
// highlighted last, else its index. F1 held down in an open menu and the
// Help button of a common dialog ask for it.

#include "app/ConMainWindow.h"

#include "ui/HtmlHelp.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The commands from First to Last open the help file's topic Context.
struct TCommandHelpContext {
    UINT First;
    UINT Last;
    DWORD Context;
};

// clang-format off
constexpr TCommandHelpContext CommandHelpContexts[] = {
    {102, 102, 22},       {104, 104, 61450},    {105, 105, 61449},    {109, 109, 21},
    {190, 190, 61451},    {191, 191, 61452},    {192, 192, 61453},    {201, 201, 62470},
    {202, 202, 62471},    {203, 204, 62472},    {211, 217, 62487},    {221, 224, 62485},
    {230, 230, 62477},    {231, 231, 62478},    {232, 232, 62479},    {233, 233, 62481},
    {234, 234, 62480},    {235, 235, 62482},    {236, 238, 62483},    {239, 239, 62484},
    {240, 240, 62488},    {241, 241, 62489},    {248, 248, 18},       {301, 301, 63489},
    {302, 302, 63491},    {303, 303, 63490},    {304, 304, 63492},    {305, 305, 63493},
    {306, 306, 63494},    {307, 307, 63495},    {308, 308, 63496},    {310, 310, 63497},
    {311, 311, 63498},    {313, 313, 63503},    {315, 315, 63502},    {340, 340, 63501},
    {401, 401, 64513},    {402, 402, 64514},    {411, 416, 64515},    {422, 422, 20},
    {431, 445, 64517},    {450, 450, 64518},    {451, 451, 64519},    {455, 456, 19},
    {503, 503, 65539},    {506, 506, 65549},    {507, 507, 65543},    {508, 508, 65545},
    {510, 510, 65548},    {511, 511, 23},       {602, 609, 66561},    {620, 620, 66562},
    {640, 640, 66563},    {641, 641, 66564},    {642, 646, 66565},    {647, 647, 66570},
    {648, 648, 66580},    {701, 701, 67585},    {709, 709, 67589},    {710, 710, 67590},
    {711, 711, 67591},    {801, 801, 68609},    {802, 802, 68610},    {805, 805, 68612},
    {806, 806, 68613},    {807, 807, 68614},    {808, 808, 68615},    {810, 810, 68617},
    {811, 811, 68619},    {812, 812, 68620},    {813, 813, 68621},    {814, 814, 68622},
    {901, 901, 139266},   {909, 909, 139269},   {1500, 1500, 61456},  {1501, 1501, 67586},
    {1502, 1502, 67587},  {1503, 1512, 67592},  {1515, 1515, 65537},  {24310, 24310, 61454},
    {24321, 24321, 62465}, {24322, 24322, 62466}, {24323, 24323, 62467}, {24324, 24324, 62468},
    {24325, 24325, 62469}, {24331, 24331, 61441}, {24332, 24332, 61442}, {24333, 24333, 61455},
    {24334, 24334, 61445}, {24339, 24339, 61443},
};
// clang-format on

// The help topic of the command; none for a command without one.
std::optional<DWORD> HelpContextOfCommand(UINT command)
{
    const auto row = std::find_if(std::begin(CommandHelpContexts), std::end(CommandHelpContexts),
                                  [command](const TCommandHelpContext& entry) {
                                      return entry.First <= command && command <= entry.Last;
                                  });
    if (row == std::end(CommandHelpContexts))
        return std::nullopt;
    return row->Context;
}

} // namespace

void TConMainWindow::ShowContextHelp()
{
    const std::optional<DWORD> context =
        IsItemHighlighted() ? HelpContextOfCommand(GetHighlightedCommand()) : std::nullopt;
    if (context)
        ShowHelp(HH_HELP_CONTEXT, *context);
    else
        ShowHelp(HH_DISPLAY_INDEX, 0);
}

LRESULT TConMainWindow::EvCommonDialogHelp(WPARAM, LPARAM)
{
    ShowContextHelp();
    return 0;
}
