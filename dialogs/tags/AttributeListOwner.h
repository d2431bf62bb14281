#pragma once
// The attribute list dialog that hosts the tag-bound attribute dialogs, as
// those dialogs see it: they tell it when an attribute's tag changed, so
// that it marks its attribute set modified and refreshes its lists. The
// list dialog implements this; the one open is known program-wide, because
// the tag pickers tell it of a change wherever they were opened from.

#include <windows.h>

class TAttributeListOwner {
  public:
    // The list refreshes its attribute lists when it receives this message;
    // wParam is the attribute page it shows, or 0 when a tag picker asks.
    static constexpr UINT RefreshMessage = WM_USER + 104;

    TAttributeListOwner() = default;
    TAttributeListOwner(const TAttributeListOwner&) = delete;
    TAttributeListOwner& operator=(const TAttributeListOwner&) = delete;
    virtual ~TAttributeListOwner() = default;

    // Records that the list's attribute set changed.
    virtual void MarkModified() = 0;
    // The attribute page the list shows.
    virtual int ShownPage() const = 0;
    // Posts RefreshMessage with the page to the list.
    virtual void PostRefresh(int page) = 0;
};

// The attribute list open now, null when none is; the list sets itself while
// it is open and clears itself when it closes.
TAttributeListOwner* OpenAttributeList();
void SetOpenAttributeList(TAttributeListOwner* list);
