#pragma once
// The attribute list dialog that hosts the attribute editors as pages, as
// those editors see it: they tell it of every change the user makes, so
// that it marks the page's row as holding edits not yet applied (the row
// shows green with an empty box until its tick applies the page). The list
// dialog implements this; the one open is known program-wide, because the
// tag pickers tell it of a change wherever they were opened from.

#include <windows.h>

class TAttributeListOwner {
  public:
    // The page shown changed: the list marks the selected row of the page's
    // side; its lists are not filled again. wParam is the page the list
    // showed when the change was told (ShownPage), or 0 from a tag picker;
    // the mark goes to the row selected when the message arrives.
    static constexpr UINT RefreshMessage = WM_USER + 104;

    TAttributeListOwner() = default;
    TAttributeListOwner(const TAttributeListOwner&) = delete;
    TAttributeListOwner& operator=(const TAttributeListOwner&) = delete;
    virtual ~TAttributeListOwner() = default;

    // Records that the page shown changed.
    virtual void MarkModified() = 0;
    // The attribute page the list shows, 0 for none.
    virtual int ShownPage() const = 0;
    // Posts RefreshMessage with the page to the list.
    virtual void PostRefresh(int page) = 0;
};

// The attribute list open now, null when none is; the list sets itself while
// it is open and clears itself when it closes.
TAttributeListOwner* OpenAttributeList();
void SetOpenAttributeList(TAttributeListOwner* list);
