/*
 * Replaces a text in one graphic, with the graphic's type id choosing the replace method and the
 * refresh that follows a change. Replaced sets the report name and then calls the chosen method
 * through a member pointer, so the cases differ in that pointer and in their refresh. When the
 * method answers false, the refresh is skipped and the graphic stays as it was drawn.
 */
#include "editor/ObjectTextReplace.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "graphics/label/MMILabel.h"
#include "resources/TypeIds.h"
#include "tags/ReplaceTagReport.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

namespace {

// Names the graphic in the failure report, then replaces its texts; true
// when any changed.
template <typename Graphic>
bool Replaced(TGraphic& graphic, const wchar_t* find, const wchar_t* replacement,
              bool (Graphic::*replace)(const wchar_t*, const wchar_t*))
{
    ReplaceTagReportSetName(graphic.GetClassName());
    // The cast is unchecked: the caller must have matched the type id to Graphic first, as the
    // switch below does.
    return (static_cast<Graphic&>(graphic).*replace)(find, replacement);
}

} // namespace

void ReplaceGraphicText(TGraphic& graphic, TPort* port, const wchar_t* find,
                        const wchar_t* replacement)
{
    switch (graphic.GetTypeId()) {
        case TypeId::TButtonGraphic:
        // A PID button takes the TButtonGraphic path too, so it has to stay derived from that
        // class.
        case TypeId::TDAPIDButton:
            if (Replaced(graphic, find, replacement, &TButtonGraphic::ReplaceButtonText))
                graphic.Invalidate(port);
            break;
        case TypeId::TMMILabel:
            if (Replaced(graphic, find, replacement, &TMMILabel::ReplaceLabelText))
                graphic.Invalidate(port);
            break;
        case TypeId::TTrend:
            if (Replaced(graphic, find, replacement, &TTrend::ReplaceTitleText))
                graphic.Invalidate(port);
            break;
        case TypeId::TXYPlot:
            if (Replaced(graphic, find, replacement, &TXYPlot::ReplaceInTitle)) {
                graphic.Invalidate(port);
                static_cast<TXYPlot&>(graphic).Rebuild();
            }
            break;
        case TypeId::TSuperTrend:
            if (Replaced(graphic, find, replacement, &TSuperTrend::ReplacePenNameText)) {
                // The old toolbar goes before the new one is made, so two never stand side by
                // side. The port is not used here.
                auto& superTrend = static_cast<TSuperTrend&>(graphic);
                superTrend.DestroyToolbar();
                superTrend.CreateToolbar();
            }
            break;
        case TypeId::TTable:
            if (Replaced(graphic, find, replacement, &TTable::ReplaceTableText)) {
                auto& table = static_cast<TTable&>(graphic);
                table.ResetListView();
                table.CreateListView();
            }
            break;
        case TypeId::TDACombo:
            ReplaceTagReportSetName("TComboBox");
            // No refresh depends on the outcome, so there is no test around this call.
            static_cast<TDACombo&>(graphic).ReplaceItemText(find, replacement);
            break;
        default:
            break;
    }
}
