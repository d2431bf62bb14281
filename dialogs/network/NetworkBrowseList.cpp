/*
 * Draws a list box as an indented outline in which the item data of a line is its level.
 * InsertLine stores text and level, and DrawItem reads them back and lets PictureOfLevel turn the
 * level into indent and picture.
 */
#include "dialogs/network/NetworkBrowseList.h"

#include <string>

namespace {

// Where a level's picture stands, and which it is; a share has none but is
// indented as if it had.
struct TLevelPicture {
    int Left;
    int Picture; // -1: none
};

TLevelPicture PictureOfLevel(LPARAM level)
{
    switch (level) {
        case ClosedGroup:
        case OpenGroup:
            return {0, TNetworkPictures::Group};
        case BrowsedComputer:
            return {16, TNetworkPictures::Computer};
        case BrowsedShare:
            return {32, -1};
        case BrowsedDirectory:
            return {48, TNetworkPictures::Directory};
        default:
            return {0, -1};
    }
}

// The picture one pixel below the line's top, centred in its 16 pixels.
constexpr int PictureTop = 1;

} // namespace

TNetworkBrowseList::TNetworkBrowseList(owl::TWindow* parent, int resourceId,
                                       const TNetworkPictures& pictures)
    : TListBox(parent, resourceId), Pictures(pictures), Font("Microsoft Sans Serif", -10)
{}

// Measured while the dialog creates the list, before this object is bound
// to it: the list is found by its id.
void TNetworkBrowseList::MeasureItem(MEASUREITEMSTRUCT& item)
{
    RECT client = {};
    GetClientRect(::GetDlgItem(GetParentH(), int(item.CtlID)), &client);
    item.itemWidth = UINT(client.right - client.left);
    item.itemHeight = LineHeight;
}

void TNetworkBrowseList::DrawItem(DRAWITEMSTRUCT& item)
{
    // An empty list is drawn as item -1, which has no text or level to read.
    if (item.itemID == UINT(-1) || item.itemAction == ODA_FOCUS)
        return;
    const HDC dc = item.hDC;
    const RECT& line = item.rcItem;
    const int index = int(item.itemID);
    const TLevelPicture picture = PictureOfLevel(GetLevel(index));
    // With the line starting at 0, a computer's picture stands at 16, its name at 16 + 20 = 36 and
    // its comment at 16 + 180 = 196.
    const int left = line.left + picture.Left;
    const int saved = SaveDC(dc);
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOW));
    if (picture.Picture >= 0) {
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(
            memory, Pictures.Get(static_cast<TNetworkPictures::TPicture>(picture.Picture)));
        BitBlt(dc, left, line.top + PictureTop, TNetworkPictures::Width, TNetworkPictures::Height,
               memory, 0, 0, SRCCOPY);
        // Selected out before another line needs it, as a bitmap can be in only one device context
        // at a time.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    SelectObject(dc, Font.GetHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::string text = GetString(index);
    // Without a tab, find gives npos and the name is the whole text.
    const std::size_t tab = text.find('\t');
    const std::string name = text.substr(0, tab);
    TextOutA(dc, left + NameOffset, line.top + PictureTop, name.c_str(), int(name.size()));
    if (tab != std::string::npos) {
        const std::string comment = text.substr(tab + 1);
        TextOutA(dc, left + CommentOffset, line.top + PictureTop, comment.c_str(),
                 int(comment.size()));
    }
    // Comes last, so that it flips the picture and texts too.
    if ((item.itemState & ODS_SELECTED) != 0)
        InvertRect(dc, &line);
    RestoreDC(dc, saved);
}

LPARAM TNetworkBrowseList::GetLevel(int index) const
{
    // A bad index answers LB_ERR, which is -1, and becomes 0: no picture and no indent.
    const LPARAM level = GetItemData(index);
    return level > 0 ? level : 0;
}

int TNetworkBrowseList::InsertLine(const std::string& text, LPARAM level, int index)
{
    const int inserted = InsertString(text.c_str(), index);
    // A negative index means the insertion failed, so there is no line to give a level.
    if (inserted >= 0)
        SetItemData(inserted, level);
    return inserted;
}
