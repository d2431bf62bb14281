/*
 * Lets the user set up one pen of an XY plot directly on the plot object it is given. SetupWindow
 * copies the pen's state into the controls, and the two choose commands go through ChooseTable,
 * which runs the tag picker on a clone and then updates the tag held by the X or Y value. The
 * width and the flags wait in their controls until CanClose writes them.
 */
#include "dialogs/trends/XYPlotConfigureDialog.h"

#include "dialogs/tags/TagDialog.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/trends/XYPlotConfigureDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "trends/XYPlot.h"
#include "ui/InputChecks.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* XYPenBoxCaption = "XY Plot";

// A missing value, a tag of another class and a tag without a name all give an empty string, so
// the edits are never handed a null pointer.
const char* EngineTagName(const TXYValue* value)
{
    const auto* tag = value != nullptr ? dynamic_cast<const TQuelan200Tag*>(value->GetTag())
                                       : nullptr;
    return tag != nullptr && tag->GetName() != nullptr ? tag->GetName() : "";
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TXYPlotConfigureDialog, TMMIDialog)
    EV_COMMAND(IDB_XYPEN_X_CHOOSE, CmChooseX),
    EV_COMMAND(IDB_XYPEN_Y_CHOOSE, CmChooseY),
    EV_COMMAND(IDB_XYPEN_COLOR, CmChooseColor),
END_RESPONSE_TABLE;
// clang-format on

TXYPlotConfigureDialog::TXYPlotConfigureDialog(owl::TWindow* parent, TXYPlot& plot, int pen)
    : TMMIDialog(parent, IDD_XY_PEN), Plot(plot), Pen(pen), XTable(this, IDE_XYPEN_X_TABLE),
      YTable(this, IDE_XYPEN_Y_TABLE), Width(this, IDE_XYPEN_WIDTH),
      PenColor(this, IDB_XYPEN_COLOR, &plot.EditPen(pen).Color), Legend(this, IDX_XYPEN_LEGEND),
      Lines(this, IDX_XYPEN_LINES)
{}

void TXYPlotConfigureDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    char caption[32];
    // Pens count from 0 in the plot and from 1 on screen: pen 0 is captioned "Configure XY Pen 1".
    std::snprintf(caption, sizeof caption, "Configure XY Pen %d", Pen + 1);
    SetCaption(caption);
    XTable.SetText(EngineTagName(Plot.GetPenXValue(Pen)));
    YTable.SetText(EngineTagName(Plot.GetPenYValue(Pen)));
    const TXYPlotPen& pen = Plot.GetPen(Pen);
    Width.SetText(std::to_string(pen.Width).c_str());
    Legend.SetCheck(pen.RuntimeLegend != 0 ? BST_CHECKED : BST_UNCHECKED);
    Lines.SetCheck(pen.ConnectingLines != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TXYPlotConfigureDialog::CmChooseX()
{
    if (TXYValue* value = Plot.GetPenXValue(Pen))
        ChooseTable(*value, XTable);
}

void TXYPlotConfigureDialog::CmChooseY()
{
    if (TXYValue* value = Plot.GetPenYValue(Pen))
        ChooseTable(*value, YTable);
}

void TXYPlotConfigureDialog::ChooseTable(TXYValue& value, owl::TEdit& edit)
{
    TIndexBitSet allowed(ValueTypeCount(), 0);
    allowed.Set(vtIntegerTable);
    allowed.Set(vtFloatTable);
    // The slot is a reference to the value's own owning pointer, so assigning to it below replaces
    // the tag inside the plot.
    std::unique_ptr<TTag>& slot = value.TagSlot();
    if (!slot)
        slot = std::make_unique<TQuelan200Tag>();
    const auto* held = dynamic_cast<const TQuelan200Tag*>(slot.get());
    // The clone starts as a default tag and takes over the held one only when that is of the same
    // class. It is declared before the picker, which works on its raw pointer, and so outlives it.
    auto clone = std::make_unique<TQuelan200Tag>();
    if (held != nullptr)
        clone->Assign(held);
    TTagDialog picker(this, clone.get(), &allowed, 0, 1, 0, 0, 1);
    if (picker.Execute() == IDOK) {
        const char* refusal = nullptr;
        // A count of -1 is refused as no valid selection; the upper limit is inclusive, so 10240
        // elements pass and 10241 do not.
        if (clone->rangeCount == -1)
            refusal = "Invalid Number of Table Elements Selection";
        else if (clone->rangeCount > MaxTableElements)
            refusal = "Number of table elements must be <= 10240";
        if (refusal != nullptr) {
            ShowMessageBox(Handle, refusal, XYPenBoxCaption, MB_ICONSTOP);
            // Leaving here skips the assignment at the end, which is what keeps a refused choice
            // out of the slot.
            return;
        }
        edit.SetText(clone->GetName() != nullptr ? clone->GetName() : "");
    }
    // A tag of the right class is updated in place, so pointers to that object stay valid; one of
    // another class is destroyed and the clone takes its place.
    if (auto* engineTag = dynamic_cast<TQuelan200Tag*>(slot.get()))
        engineTag->Assign(clone.get());
    else
        slot = std::move(clone);
}

bool TXYPlotConfigureDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    TXYPlotPen& pen = Plot.EditPen(Pen);
    const int width = WholeInteger(Width.GetText().c_str()).value_or(0);
    // A line needs some width, so both an explicit 0 and the 0 that stands for unreadable text
    // become 1.
    pen.Width = width == 0 ? 1 : width;
    pen.RuntimeLegend = Legend.IsChecked() ? 1 : 0;
    pen.ConnectingLines = Lines.IsChecked() ? 1 : 0;
    return true;
}
