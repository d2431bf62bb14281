#include "controls/Table.h"

#include "controls/ControlPlacement.h"
#include "owl/CommonControls.h"

#include <commctrl.h>

TTable::TTable(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TTable::~TTable() { DestroyControlWindow(ListView); }

TGraphic* TTable::Clone() const
{
    auto* copy = new TTable(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TTable::AttachToWindow(owl::TWindow* window)
{
    Owner = window;
    DestroyControlWindow(ListView);
    const TControlPlace place = ControlPlace(*this, Owner);
    if (place.Parent == nullptr)
        return;
    owl::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    ListView = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, place.X, place.Y,
                               place.Width, place.Height, place.Parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
}
