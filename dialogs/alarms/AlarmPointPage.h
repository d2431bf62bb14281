#pragma once
// TAlarmPointPage: what the pages of the alarm-point sheet share. Each page
// edits the sheet's point in place, opens help at the sheet's context, and
// shows itself with a balloon at the refused control when its check before
// closing refuses. Comments are wide texts of at most 256 characters.

#include "owl/PropertySheet.h"

#include <windows.h>

class TAlarmPoint;
class TVantikStringW;

class TAlarmPointPage : public owl::TPropertyPage {
  public:
    // Every page of the sheet opens help at this context.
    static constexpr int HelpContext = 16002;
    static constexpr int CommentChars = 256;

    TAlarmPointPage(owl::TPropertySheet* sheet, int templateId, const char* title,
                    TAlarmPoint* point);

  protected:
    void Help() override;

    // Makes this page the sheet's current page, so that a refusal is seen.
    void SelectOwnPage();
    // Shows this page, an error balloon at its control, and gives the
    // control the focus.
    void RefuseAt(HWND control, const char* title, const char* text);
    void EnableItem(int id, bool enable) const;
    void ShowComment(int id, const TVantikStringW& text) const;
    // The edit's text, cut to CommentChars characters.
    void ReadComment(int id, TVantikStringW& text) const;

    TAlarmPoint& Point;
};
