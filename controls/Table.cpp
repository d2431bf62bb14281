#include "controls/Table.h"

#include "controls/ControlPlacement.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagTipText.h"

TTable::TTable(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TTable::~TTable() { ResetListView(); }

TGraphic* TTable::Clone() const
{
    auto* copy = new TTable(0, 0, 0, 0, 1);
    copy->Assign(this);
    for (int column = 0; column < ColumnCount; ++column)
        if (const TTableDynAttr* entry = GetTableDynAttr(column))
            copy->SetTableDynAttr(column, std::unique_ptr<TTableDynAttr>(entry->Clone()));
    return copy;
}

TTableDynAttr* TTable::GetTableDynAttr(int index) const
{
    return index >= 0 && index < ColumnCount ? Columns[std::size_t(index)].get() : nullptr;
}

void TTable::SetTableDynAttr(int index, std::unique_ptr<TTableDynAttr> entry)
{
    if (index < 0 || index >= ColumnCount)
        return;
    if (entry)
        entry->tableOwner = this;
    Columns[std::size_t(index)] = std::move(entry);
}

void TTable::BuildInputTooltip(char* text) const
{
    for (const auto& entry : Columns) {
        if (IsTagTipTextClosed(text))
            return;
        const TTag* tag = entry ? entry->GetTag() : nullptr;
        if (tag != nullptr && tag->IsConfigured())
            AppendTagTipTag(text, tag, false);
    }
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
