/*
 * Translates between menu command ids and graphic values through constant tables, which two
 * templates search in either direction. A miss gives 0, which no entry uses as a command or value,
 * so it can't be mistaken for a hit. The background modes need no table and choose between two
 * commands.
 */
#include "editor/FormatMenuIds.h"

#include "resources/app/MenuCommandIds.h"

namespace format_menu {
namespace {

struct TItem {
    int Command;
    int Value;
};

constexpr TItem LineStyles[] = {{411, 1}, {412, 2}, {413, 3}, {414, 4}, {415, 5}, {416, 6}};

// The values don't follow the command order: 439 stands for 11 but 440 for 9, so an offset from
// the command can't replace the table.
constexpr TItem FillPatterns[] = {{431, 1},  {432, 2},  {433, 3},  {434, 4},  {435, 5},
                                  {436, 6},  {437, 7},  {438, 8},  {439, 11}, {440, 9},
                                  {441, 13}, {442, 20}, {443, 15}, {444, 17}, {445, 19}};

// 601 has no menu item: its kind 2 checks 605 like any kind without one.
constexpr TItem Fonts[] = {{601, 2}, {602, 4}, {603, 6}, {604, 5}, {605, 7},
                           {606, 8}, {607, 9}, {608, 10}, {609, 11}};

constexpr TItem TextStyles[] = {{643, 1}, {644, 2}, {645, 8}, {646, 4}};

template <int N>
int CommandOf(const TItem (&items)[N], int value)
{
    for (const TItem& item : items)
        if (item.Value == value)
            return item.Command;
    return 0;
}

template <int N>
int ValueOf(const TItem (&items)[N], int command)
{
    for (const TItem& item : items)
        if (item.Command == command)
            return item.Value;
    return 0;
}

} // namespace

int LineStyleCommand(int style) { return CommandOf(LineStyles, style); }
int LineStyleOf(int command) { return ValueOf(LineStyles, command); }
int FillPatternCommand(int style) { return CommandOf(FillPatterns, style); }
int FillPatternOf(int command) { return ValueOf(FillPatterns, command); }

int FontCommand(int fontKind)
{
    // Kind 3 finds no entry and kind 2 finds 601; both end as 605. The way back differs:
    // FontKindOf(605) is 7, whatever kind checked the item.
    const int command = CommandOf(Fonts, fontKind);
    return command == 0 || command == 601 ? 605 : command;
}

int FontKindOf(int command) { return ValueOf(Fonts, command); }
int TextStyleBitOf(int command) { return ValueOf(TextStyles, command); }
int StyleBitCommand(int bit) { return CommandOf(TextStyles, bit); }
int PenBackgroundCommand(int mode) { return mode == 1 ? CM_PEN_TRANSPARENT : CM_PEN_OPAQUE; }
int TextBackgroundCommand(int mode) { return mode == 1 ? CM_TEXT_TRANSPARENT : CM_TEXT_OPAQUE; }

} // namespace format_menu
