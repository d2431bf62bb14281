#pragma once
// The kit's object of an alarm window's list view. The list keeps no rows
// of its own (LVS_OWNERDATA): it asks its parent for each cell it shows or
// is asked for, and for the row that typed letters find. The draw window,
// a window of the kit, hands this object the questions it leaves
// unanswered, and the alarm window's row records answer them. The object
// does not own the list view.

#include "owl/Window.h"

#include <commctrl.h>

class TAlarm;

class TAlarmRowList : public owl::TWindow {
  public:
    // Bound to the list view, which must outlive the object.
    TAlarmRowList(HWND listView, const TAlarm& alarm);
    ~TAlarmRowList() override;

  private:
    // A cell's text, cut to the list's buffer; the rows have no images.
    LRESULT LvnGetDispInfo(NMHDR& header);
    // The first row from the start (wrapping round when asked) whose first
    // column's text is the typed text, or begins with it; -1 when none.
    // Letters of either case match.
    LRESULT LvnFindItem(NMHDR& header);

    const TAlarm& Alarm;

    DECLARE_RESPONSE_TABLE(TAlarmRowList);
};
