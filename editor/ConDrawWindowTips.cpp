// The tag tips of a draw window's selection: the tags the selected graphics
// read ("Input: ") and write ("Output: "), shown over the selection and
// over the selected child controls, and the window's relay of its mouse
// messages to the tip.

#include "editor/ConDrawWindow.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/DAPIDButton.h"
#include "controls/Table.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/StringDynamicObject.h"
#include "graphics/model/MathRect.h"
#include "owl/Tooltip.h"
#include "shapes/Chosen.h"
#include "shapes/PictureWalk.h"
#include "tags/TagTipText.h"
#include "trends/XYPlot.h"

#include <cstring>

char gTagTipText[TagTipTextSize];
RECT gTagTipRect;
std::vector<HWND> gTagTipControls;

namespace {

// The tip is at most this wide, in pixels; longer lines wrap.
constexpr int TagTipWidth = 300;
// A selection without height or width still gets a rectangle to show over.
constexpr int FlatInflation = 4;
// The rectangle tool of the selection.
constexpr UINT SelectionToolId = 0;

// The operator kinds that act on windows, alarms, recipes, programs and
// menus write no tag.
bool WritesTag(int operatorKind) { return operatorKind < WindowsKind || operatorKind > ExecuteMenuItemKind; }

// A Control Engine Status attribute shows its engines' names in place of
// every line; any other attribute appends its tag's line.
void AppendInputLine(TDynamicAttr* attribute, void*)
{
    if (IsTagTipTextClosed(gTagTipText) || attribute->IsEnabled() == 0)
        return;
    if (auto* status = dynamic_cast<TDynAttrInputContStat*>(attribute)) {
        status->BuildEngineText();
        const char* names = status->engineText.GetText();
        ReplaceTagTipText(gTagTipText, names != nullptr ? names : "");
        return;
    }
    AppendTagTipTag(gTagTipText, attribute->GetTag(), false);
}

void AppendOutputLine(TDynamicAttr* attribute, void*)
{
    if (IsTagTipTextClosed(gTagTipText) || attribute->IsEnabled() == 0
        || !WritesTag(attribute->GetKind()))
        return;
    if (auto* status = dynamic_cast<TDynAttrContStat*>(attribute)) {
        const char* name = status->engineName.GetText();
        ReplaceTagTipText(gTagTipText, name != nullptr ? name : "");
        return;
    }
    AppendTagTipTag(gTagTipText, attribute->GetTag(), true);
}

// The child window a selected control shows, or null for a graphic that
// has none.
HWND TipControlOf(TGraphic* graphic)
{
    if (TButtonGraphic* button = AsButtonGraphic(graphic))
        return button->GetControlHandle();
    if (auto* combo = OfType<TDACombo>(graphic, TypeId::TDACombo))
        return combo->GetControlHandle();
    if (auto* table = OfType<TTable>(graphic, TypeId::TTable))
        return table->GetListView();
    return nullptr;
}

bool HasTipControl(const TGraphic* graphic)
{
    const int type = graphic->IsA();
    return type == TypeId::TButtonGraphic || type == TypeId::TDAPIDButton
        || type == TypeId::TDACombo || type == TypeId::TTable;
}

} // namespace

void TConDrawWindow::AppendTagTipLines(TGraphic* graphic)
{
    if (const TDynObjInterface* attributes = graphic->GetInterface()) {
        if (auto* plot = OfType<TXYPlot>(graphic, TypeId::TXYPlot)) {
            plot->DescribeInputs(gTagTipText);
        } else if (auto* table = OfType<TTable>(graphic, TypeId::TTable)) {
            table->BuildInputTooltip(gTagTipText);
        } else if (graphic->IsA() == TypeId::TButtonGraphic) {
            attributes->ForEachOperatorAttr(&AppendOutputLine, nullptr);
        } else {
            attributes->ForEachEngineAttr(&AppendInputLine, nullptr);
            attributes->ForEachOperatorAttr(&AppendOutputLine, nullptr);
        }
    } else if (auto* combo = OfType<TDACombo>(graphic, TypeId::TDACombo)) {
        for (const TStringDynamicObject* item : combo->GetItems()) {
            if (const TDynObjInterface* attributes = item->GetInterface()) {
                attributes->ForEachOperatorAttr(&AppendOutputLine, nullptr);
                attributes->ForEachEngineAttr(&AppendInputLine, nullptr);
            }
        }
    } else if (auto* pid = OfType<TDAPIDButton>(graphic, TypeId::TDAPIDButton)) {
        pid->BuildTooltip(gTagTipText);
    }
}

void TConDrawWindow::ClearTagToolTips()
{
    if (TagTooltip != nullptr)
        for (HWND control : gTagTipControls)
            TagTooltip->DeleteTool(owl::TToolInfo(Handle, control));
    gTagTipControls.clear();
    std::memset(gTagTipText, 0, sizeof gTagTipText);
}

// The selection's own members are visited; a group's members are not.
void TConDrawWindow::UpdateTagToolTips(TChosen*)
{
    ClearTagToolTips();
    // A closed text takes nothing more, whatever the rest would give.
    const std::vector<TGraphic*> selected = MembersOf(*Selection);
    for (TGraphic* graphic : selected) {
        if (IsTagTipTextClosed(gTagTipText))
            break;
        AppendTagTipLines(graphic);
    }
    TMathRect bounds;
    Selection->GetBounds(bounds);
    gTagTipRect = {bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom()};
    if (gTagTipRect.top == gTagTipRect.bottom)
        InflateRect(&gTagTipRect, 0, FlatInflation);
    if (gTagTipRect.left == gTagTipRect.right)
        InflateRect(&gTagTipRect, FlatInflation, 0);
    if (TagTooltip == nullptr || !TagTooltip->IsWindow())
        return;
    // A single combo box or table shows the tip over its control only; a
    // button over its control and the rectangle.
    if (selected.size() == 1) {
        TGraphic* only = selected.front();
        if (HasTipControl(only))
            RegisterTipControl(only);
        if (only->IsA() != TypeId::TDACombo && only->IsA() != TypeId::TTable)
            TagTooltip->AddTool(owl::TToolInfo(Handle, gTagTipRect, SelectionToolId));
        return;
    }
    // Every other graphic sets the same rectangle: it is set once.
    bool otherGraphic = false;
    for (TGraphic* graphic : selected) {
        if (HasTipControl(graphic))
            RegisterTipControl(graphic);
        else
            otherGraphic = true;
    }
    owl::TToolInfo tool(Handle, RECT{}, SelectionToolId);
    if (otherGraphic && TagTooltip->GetToolInfo(tool)) {
        tool.rect = gTagTipRect;
        TagTooltip->NewToolRect(tool);
    }
}

// A control without its child window has nothing to show the tip over.
void TConDrawWindow::RegisterTipControl(TGraphic* graphic)
{
    const HWND control = TipControlOf(graphic);
    if (control == nullptr)
        return;
    gTagTipControls.push_back(control);
    TagTooltip->AddTool(owl::TToolInfo(Handle, control));
}

bool TConDrawWindow::PreProcessMsg(MSG& message)
{
    if (TagTooltip != nullptr && TagTooltip->IsWindow())
        TagTooltip->RelayEvent(message);
    return TMMIDrawWindow::PreProcessMsg(message);
}

// Only the window's own tip is answered; other tips of its children ask
// their own owners.
LRESULT TConDrawWindow::EvTagTipText(NMHDR& header)
{
    if (TagTooltip == nullptr || header.hwndFrom != TagTooltip->GetHandle())
        return DefaultNotify(header);
    auto& request = reinterpret_cast<NMTTDISPINFOA&>(header);
    request.hinst = nullptr;
    request.lpszText = gTagTipText;
    TagTooltip->SetMaxTipWidth(TagTipWidth);
    return DefaultNotify(header);
}
