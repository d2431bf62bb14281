#pragma once
// TNetworkBrowseList: the owner-drawn list of TNetworkBrowseDialog. Each
// line's item data is its level; its text is a name, and for a computer a
// tab and the computer's comment. A line is 16 pixels high: its picture
// stands at the level's indent, its name 20 pixels right of it and the text
// after a tab 180 pixels right of it. The template's list must be
// owner-drawn with strings (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS).

#include "dialogs/network/NetworkPictures.h"
#include "owl/Font.h"
#include "owl/ListBox.h"

enum TBrowseLevel : LPARAM {
    ClosedGroup = 1, // a domain or workgroup whose computers are not shown
    BrowsedComputer = 2,
    OpenGroup = 3, // a domain or workgroup with its computers below it
    BrowsedShare = 4,
    BrowsedDirectory = 5,
};

class TNetworkBrowseList : public owl::TListBox {
  public:
    static constexpr int LineHeight = 16;
    static constexpr int NameOffset = 20;
    static constexpr int CommentOffset = 180;

    // The pictures stay the caller's and must outlive the control.
    TNetworkBrowseList(owl::TWindow* parent, int resourceId, const TNetworkPictures& pictures);

    // As wide as the list's client area, 16 high.
    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    // The whole line on the window colour, the level's picture and the
    // texts, inverted when selected; nothing for a missing line or a change
    // of the focus alone.
    void DrawItem(DRAWITEMSTRUCT& item) override;

    // The line's level; 0 for a bad index.
    LPARAM GetLevel(int index) const;
    // Inserts a line of the level before index (-1: at the end) and answers
    // its index.
    int InsertLine(const std::string& text, LPARAM level, int index = -1);

  private:
    const TNetworkPictures& Pictures;
    const owl::TFont Font;
};
