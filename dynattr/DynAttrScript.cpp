/*
 * Holds one menu command of the runtime program and, when executed, posts it to the runtime window
 * as if the user had picked the item. A fixed table links commands to their name strings and gives
 * the editor its list by position. The attribute itself keeps the command number, not the
 * position. Older files hold a position instead, which Read brings to the present table order and
 * then turns into a command; Write stores the command, so saving such an attribute moves it to the
 * newer form.
 */
#include "dynattr/DynAttrScript.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/StringResource.h"
#include "resources/dynattr/MenuItemStringIds.h"

#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrScript> DynAttrScriptRegistration;

// One row of the menu table. Positions matter as well as contents: older files refer to rows by
// index and RemapLegacyMenuIndex returns fixed ones, so a row inserted or moved would make those
// files run a different item.
struct TMenuItem {
    int Command;
    int StringId;
};

// The runtime program's menu items, in the order the editor offers them.
constexpr TMenuItem MenuItems[] = {
    {24332, IDS_MENU_FILE_OPEN_PROJECT},
    {1500, IDS_MENU_FILE_PROJECT_PATH},
    {190, IDS_MENU_FILE_CHANGE_PRINTER},
    {191, IDS_MENU_FILE_PRINTER_SETUP},
    {192, IDS_MENU_FILE_PRINT},
    {24310, IDS_MENU_FILE_EXIT},
    {1515, IDS_MENU_VIEW_HIDE_MENU_BAR},
    {202, IDS_MENU_VIEW_EVENT_LOG},
    {1501, IDS_MENU_WINDOW_OPEN},
    {1502, IDS_MENU_WINDOW_CLOSE},
    {1600, IDS_MENU_WINDOW_SWITCH_ENGINE},
    {901, IDS_MENU_HELP_CONTENTS},
    {902, IDS_MENU_HELP_USER_GUIDE},
    {903, IDS_MENU_HELP_MILLBAY_HOME},
    {904, IDS_MENU_HELP_DOWNLOADS},
    {905, IDS_MENU_HELP_SUPPORT_HOME},
    {906, IDS_MENU_HELP_PRODUCT_INFO},
    {907, IDS_MENU_HELP_DATA_SHEETS},
    {908, IDS_MENU_HELP_VANTIK_HOME},
    {909, IDS_MENU_HELP_ABOUT},
    {601, IDS_MENU_ALARMS_ENABLED},
    {602, IDS_MENU_ALARMS_ALL_LEVELS},
    {603, IDS_MENU_ALARMS_100},
    {604, IDS_MENU_ALARMS_200},
    {605, IDS_MENU_ALARMS_300},
    {606, IDS_MENU_ALARMS_400},
    {607, IDS_MENU_ALARMS_500},
    {608, IDS_MENU_ALARMS_600},
    {609, IDS_MENU_ALARMS_700},
    {610, IDS_MENU_ALARMS_800},
    {611, IDS_MENU_ALARMS_900},
    {51683, IDS_MENU_ALARMS_MODIFY_POINTS},
    {204, IDS_MENU_SYNC_ENGINE_TIME},
    {502, IDS_MENU_SECURITY_LOG_OUT_RUNTIME},
    {504, IDS_MENU_SECURITY_ATTR_LOG_IN},
    {505, IDS_MENU_SECURITY_ATTR_LOG_OUT},
    {506, IDS_MENU_SECURITY_CHANGE_PASSWORD},
    {347, IDS_MENU_TOOLS_CONVERT_SUPERTREND},
    {613, IDS_MENU_ALARMS_DISABLE_POINTS},
    {508, IDS_MENU_SECURITY_VIEW_USER},
};

constexpr int MenuItemTotal = static_cast<int>(std::size(MenuItems));

// Guards both lookups by index against negative numbers, which a file can hold, as well as those
// past the last row.
bool InTable(int index) { return index >= 0 && index < MenuItemTotal; }

// Commands after which the runtime window's menu bar is hidden or the
// window goes: hide the menu bar, exit the runtime, open another project.
bool EndsMenuBar(int command) { return command == 1515 || command == 24310 || command == 24332; }

// Whether the file read is not older than the version.
bool FromVersion(const char* version) { return CompareFileVersion(version) != 1; }

} // namespace

// Maps an index of the older list, where two items now at rows 37 and 38 stood at 8 and 22. Items
// after the first gap move up by one, those after the second by two: 10 becomes 9 (command 1502)
// and 23 becomes 21 (command 602). The indexes 0 to 36 all get different rows. Others pass through
// unchanged, even those outside the table, so the caller must still check the result.
int RemapLegacyMenuIndex(int index)
{
    if (index >= 9 && index <= 21)
        return index - 1;
    if (index >= 23 && index <= 36)
        return index - 2;
    if (index == 8)
        return 37;
    if (index == 22)
        return 38;
    return index;
}

TDynAttrScript::TDynAttrScript() : TDynAttrGraphic(ExecuteMenuItemKind) {}

TDynAttrScript::TDynAttrScript(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrScript* TDynAttrScript::Clone() const
{
    auto* copy = new TDynAttrScript;
    copy->AssignFrom(this);
    return copy;
}

// legacyMenuIndex takes no part, so attributes from an older and a newer file are equal when they
// lead to the same command.
bool TDynAttrScript::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrScript*>(&other);
    return attr != nullptr && TDynamicAttr::IsEqual(other) && menuCommand == attr->menuCommand;
}

void TDynAttrScript::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, ExecuteMenuItemKind);
    // Without an item the table has no string to load: the report names the
    // missing id as a string would, but a plain report shows no box.
    const int stringId = MenuStringIdOf(menuCommand);
    const std::string item = stringId == NoMenuItem ? MissingStringResourceText(stringId)
                                                    : TStringResource(stringId).GetText();
    char line[1024];
    std::snprintf(line, sizeof line, "Execute Menu Item             : %s\r\n", item.c_str());
    report.Append(line);
}

void TDynAttrScript::Execute(TDrawWindowRef* window) const
{
    if (menuCommand == NoCommand || window == nullptr)
        return;
    // Set before the post, because the window handles the message later and the flag has to be in
    // place by then. Writing 0 for other commands clears what an earlier one left.
    window->SetMenuCommandFlag(EndsMenuBar(menuCommand) ? 1 : 0);
    // Posting returns without waiting for the command to run. A zero high word and a zero last
    // argument are how Windows marks a command that comes from a menu.
    PostMessageA(window->GetWindowHandle(), WM_COMMAND, static_cast<WPARAM>(menuCommand), 0);
}

int TDynAttrScript::MenuCommandAt(int index) const { return MenuItemCommandAt(index); }

// Searches by command, and no command stands in the table twice, so the first match is the only
// one.
int TDynAttrScript::MenuStringIdOf(int command) const
{
    for (const TMenuItem& item : MenuItems) {
        if (item.Command == command)
            return item.StringId;
    }
    return NoMenuItem;
}

int TDynAttrScript::MenuItemCount() const { return MenuItemTotal; }

void TDynAttrScript::AssignFrom(const TDynamicAttr* source)
{
    // The cast gives null for a null source and for an attribute of another class; both leave this
    // one as it was.
    const auto* script = dynamic_cast<const TDynAttrScript*>(source);
    if (script == nullptr || script == this)
        return;
    AssignBase(script);
    menuCommand = script->menuCommand;
}

int TDynAttrScript::MenuItemStringIdAt(int index)
{
    return InTable(index) ? MenuItems[index].StringId : NoMenuItem;
}

int TDynAttrScript::MenuItemCommandAt(int index)
{
    return InTable(index) ? MenuItems[index].Command : NoMenuItem;
}

void TDynAttrScript::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrScript& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.menuCommand;
}

// An index the table does not hold leaves the attribute without a command.
void TDynAttrScript::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrScript& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    // These files hold the command number itself, which is taken as it stands, without a look at
    // the table.
    if (FileHoldsLineField("A8.3r", "A9.3r")) {
        is >> attr.menuCommand;
        return;
    }
    int index = 0;
    is >> index;
    // Only files from this version on need the remapping; the index in older ones is used as a row
    // directly.
    attr.legacyMenuIndex = FromVersion("A8.3q") ? RemapLegacyMenuIndex(index) : index;
    // The range is tested here because MenuItemCommandAt would answer NoMenuItem, whereas Execute
    // checks for NoCommand.
    attr.menuCommand =
        InTable(attr.legacyMenuIndex) ? MenuItemCommandAt(attr.legacyMenuIndex) : NoCommand;
}
