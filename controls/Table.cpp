#include "controls/Table.h"

#include "controls/ControlPlacement.h"

TTable::TTable(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TTable::~TTable() { ResetListView(); }

TGraphic* TTable::Clone() const
{
    auto* copy = new TTable(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TTable::AttachToWindow(owl::TWindow* window)
{
    Owner = window;
    CreateListView();
}

void TTable::CreateListView()
{
    ResetListView();
    ListView = CreateHostedListView(ControlPlace(*this, Owner));
}

void TTable::ResetListView() { DestroyControlWindow(ListView); }
