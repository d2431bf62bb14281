/*
 * Wraps the tooltip control's messages, with each tool described by a TToolInfo record. Both
 * record constructors go through ToolRecord and differ in how the id is read: as a window handle
 * or as a plain number for a rectangle. The control finds a tool again by its owner and id, so
 * later calls need the same pair that AddTool was given.
 */
#include "owl/Tooltip.h"

#include "owl/CommonControls.h"

namespace owl {

namespace {

// The record without the fields that only newer common controls know, so
// that every version accepts it.
TTTOOLINFOA ToolRecord(HWND owner, UINT_PTR id, const char* text, UINT flags)
{
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = flags;
    tool.hwnd = owner;
    tool.uId = id;
    tool.lpszText = const_cast<char*>(text);
    return tool;
}

} // namespace

// The flag is forced on whatever the caller passes, because the id holds a window handle here.
TToolInfo::TToolInfo(HWND owner, HWND control, const char* text, UINT flags)
    : TTTOOLINFOA(ToolRecord(owner, UINT_PTR(control), text, flags | TTF_IDISHWND))
{}

// The flag is cleared, or the control would take the numeric id for a window handle.
TToolInfo::TToolInfo(HWND owner, const RECT& rect, UINT id, const char* text, UINT flags)
    : TTTOOLINFOA(ToolRecord(owner, id, text, flags & ~UINT(TTF_IDISHWND)))
{
    // The parameter hides the inherited field of the same name, hence the explicit this.
    this->rect = rect;
}

TTooltip::TTooltip(TWindow* parent, bool alwaysTip, TModule* module) : TControl(parent, 0, module)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
    // Replaces the whole attribute record, so fields not named here take their defaults.
    // TTS_NOPREFIX keeps '&' characters in the tip text.
    Attr() = {.Style = WS_POPUP | TTS_NOPREFIX | (alwaysTip ? TTS_ALWAYSTIP : 0),
              .ExStyle = WS_EX_TOPMOST};
}

bool TTooltip::AddTool(const TToolInfo& tool)
{
    return SendMessage(TTM_ADDTOOLA, 0, LPARAM(static_cast<const TTTOOLINFOA*>(&tool))) != FALSE;
}

void TTooltip::DeleteTool(const TToolInfo& tool)
{
    SendMessage(TTM_DELTOOLA, 0, LPARAM(static_cast<const TTTOOLINFOA*>(&tool)));
}

bool TTooltip::GetToolInfo(TToolInfo& tool) const
{
    // The text is not asked for: the tooltip would copy it into lpszText.
    tool.lpszText = nullptr;
    return SendMessage(TTM_GETTOOLINFOA, 0, LPARAM(static_cast<TTTOOLINFOA*>(&tool))) != FALSE;
}

void TTooltip::NewToolRect(const TToolInfo& tool)
{
    SendMessage(TTM_NEWTOOLRECTA, 0, LPARAM(static_cast<const TTTOOLINFOA*>(&tool)));
}

int TTooltip::GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }

void TTooltip::SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }

void TTooltip::Activate(bool active) { SendMessage(TTM_ACTIVATE, active); }

void TTooltip::RelayEvent(MSG& message) { SendMessage(TTM_RELAYEVENT, 0, LPARAM(&message)); }

} // namespace owl
