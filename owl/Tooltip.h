#pragma once
// TTooltip: a tooltip control ("tooltips_class32") owned by its parent
// window, which shows the text of the tool under the mouse. The owner relays
// its mouse messages to it (RelayEvent, from PreProcessMsg) unless a tool
// subclasses its window (TTF_SUBCLASS).

#include "owl/Control.h"

#include <commctrl.h>

namespace owl {

// One tool: a child window of the owner, identified by its handle, or a
// rectangle of the owner's client area with an id. Its text is given, or
// asked of the owner (TTN_GETDISPINFO) when it is LPSTR_TEXTCALLBACKA.
struct TToolInfo : TTTOOLINFOA {
    TToolInfo(HWND owner, HWND control, const char* text = LPSTR_TEXTCALLBACKA,
              UINT flags = TTF_IDISHWND);
    TToolInfo(HWND owner, const RECT& rect, UINT id, const char* text = LPSTR_TEXTCALLBACKA,
              UINT flags = 0);
};

class TTooltip : public TControl {
  public:
    // alwaysTip shows tips also while the owner is not active.
    explicit TTooltip(TWindow* parent, bool alwaysTip = true, TModule* module = nullptr);

    bool AddTool(const TToolInfo& tool);
    // Removes the tool of the same owner and id; nothing when there is none.
    void DeleteTool(const TToolInfo& tool);
    // Fills tool from the tooltip's record of the tool with the same owner
    // and id; false when it has none.
    bool GetToolInfo(TToolInfo& tool) const;
    // Moves a rectangle tool to tool's rectangle.
    void NewToolRect(const TToolInfo& tool);
    int GetToolCount() const;
    void SetMaxTipWidth(int width);
    void Activate(bool active = true);
    void RelayEvent(MSG& message);

  protected:
    const char* GetClassName() const override { return TOOLTIPS_CLASSA; }
};

} // namespace owl
