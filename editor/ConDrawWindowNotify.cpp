// The notifications the draw window's child controls send it: the table
// list views' column drags and custom drawing. The tag tip's text request
// is answered with the tips (ConDrawWindowTips.cpp).

#include "editor/ConDrawWindow.h"

#include "controls/Table.h"
#include "owl/Font.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"

#include <commctrl.h>

namespace {

// For-each predicate: the table whose list view is the window.
bool FindTableByListView(TGraphic* graphic, void* listView)
{
    const auto* table = OfType<TTable>(graphic, TypeId::TTable);
    return table != nullptr && table->GetListView() == static_cast<HWND>(listView);
}

} // namespace

TTable* TConDrawWindow::FindTableOf(HWND listView) const
{
    if (listView == nullptr)
        return nullptr;
    return OfType<TTable>(GetContents()->FirstThat(&FindTableByListView, listView), TypeId::TTable);
}

// A list view's header is the list view's child: the list view forwards
// its notifications, naming the header as their sender.
LRESULT TConDrawWindow::EvHeaderBeginTrack(NMHDR& header)
{
    if (FindTableOf(GetParent(header.hwndFrom)) != nullptr)
        SetModified();
    return DefaultNotify(header);
}

LRESULT TConDrawWindow::EvCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        if (TTable* table = FindTableOf(header.hwndFrom)) {
            if (const owl::TFont* font = table->GetFont())
                SelectObject(draw.nmcd.hdc, font->GetHandle());
            draw.clrTextBk = table->GetBackgroundColor().GetValue();
            return CDRF_NEWFONT;
        }
    }
    return DefaultNotify(header);
}

LRESULT TConDrawWindow::DefaultNotify(NMHDR& header)
{
    return DefaultProcessing({header.code, UINT(header.idFrom), WM_NOTIFY, header.idFrom,
                              reinterpret_cast<LPARAM>(&header)});
}
