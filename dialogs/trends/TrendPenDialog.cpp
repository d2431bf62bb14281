/*
 * Edits one trend pen in place: the base class handles the tag, and this code adds the two range
 * fields, the line width and the line's colour. SetupWindow settles the kind of value before the
 * base set-up runs, then ShowTag loads the fields from the pen. On OK, CanClose stores each field
 * that reads, so a refused close can leave the pen partly updated.
 */
#include "dialogs/trends/TrendPenDialog.h"

#include "graphics/color/MMIColor.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
#include "trends/TrendPen.h"
#include "ui/EditReaders.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// The edits take eight characters; the readers read one fewer than their
// buffer.
constexpr int PenFieldChars = 8;
constexpr int PenRangeBufferChars = 9;
constexpr int PenWidthBufferChars = 9;
constexpr int NumberedPens = 4;

// A pen without a line, or a line whose colour is of another class, gives null, and the colour
// button is then built with no colour to edit.
TMMIColor* PenLineColorOf(TTrendPen& pen)
{
    TMMIPen* line = pen.GetLinePen();
    return line != nullptr ? dynamic_cast<TMMIColor*>(line->GetColor()) : nullptr;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTrendPenDialog, TDynAttrTagDialog)
    EV_COMMAND(IDB_TPEN_COLOR, CmChooseColor),
END_RESPONSE_TABLE;
// clang-format on

TTrendPenDialog::TTrendPenDialog(owl::TWindow* parent, TTrendPen& pen)
    : TDynAttrTagDialog(parent, IDD_TREND_PEN, pen.TagSlot(), 1, 0, 0), Pen(pen),
      Maximum(this, IDE_TPEN_MAXIMUM, PenFieldChars + 1),
      Minimum(this, IDE_TPEN_MINIMUM, PenFieldChars + 1),
      Width(this, IDE_TPEN_WIDTH, PenFieldChars + 1),
      PenColor(this, IDB_TPEN_COLOR, PenLineColorOf(pen))
{
    TagTypeEnabled = {1, 0, 0, 0};
}

// The pen reads its tag's current value: the set-up lists the engine's items
// once, already narrowed to the types that kind reads.
void TTrendPenDialog::SetupWindow()
{
    ValueKind.Set(TTagValueKind::CurrentValue);
    AllowValueKindTypes();
    TDynAttrTagDialog::SetupWindow();
    const int number = Pen.GetPenNumber();
    char caption[40];
    // Pen numbers count from 0, so pen 2 is captioned "#3"; a number outside 0 to 3, such as -1,
    // falls back to "#1".
    std::snprintf(caption, sizeof caption, "Trend Pen #%d Configuration",
                  number >= 0 && number < NumberedPens ? number + 1 : 1);
    SetCaption(caption);
    ShowTag();
    ApplyValueKind();
}

void TTrendPenDialog::ShowTag()
{
    TDynAttrTagDialog::ShowTag();
    // While the edit has no window only the tag part is refreshed; SetupWindow calls this again
    // after the base set-up.
    if (Maximum.GetHandle() == nullptr)
        return;
    Maximum.SetText(Pen.GetMaxText());
    Minimum.SetText(Pen.GetMinText());
    const TMMIPen* line = Pen.GetLinePen();
    if (Pen.GetPenNumber() == -1 || line == nullptr)
        Width.SetText("");
    else
        Width.SetText(std::to_string(static_cast<unsigned>(line->GetWidth())).c_str());
}

bool TTrendPenDialog::ReadRangeField(owl::TEdit& edit, const char* title, bool maximum)
{
    char text[PenRangeBufferChars] = "";
    float value = 0.0F;
    if (ReadField(Handle, edit, value,
                  TFieldRead<float>(PenRangeBufferChars, title).Required().TextTo(text))
        == 0)
        return false;
    // ShowTag displays the stored text and does not format the number, so both must be set
    // together or the field and the value would disagree.
    if (maximum) {
        Pen.SetMaxText(text);
        Pen.SetMaxValue(value);
    } else {
        Pen.SetMinText(text);
        Pen.SetMinValue(value);
    }
    return true;
}

bool TTrendPenDialog::CanClose()
{
    bool verdict = TDynAttrTagDialog::CanClose();
    // Each read is finished before the results are combined: joining the calls with && would skip
    // the minimum once the maximum was refused.
    const bool maximumRead = ReadRangeField(Maximum, "Maximum Value", true);
    const bool minimumRead = ReadRangeField(Minimum, "Minimum Value", false);
    verdict = maximumRead && minimumRead && verdict;
    int width = 0;
    if (ReadField(Handle, Width, width,
                  TFieldRead<int>(PenWidthBufferChars, "Trend Pen Width").Required())
        == 0)
        verdict = false;
    else if (TMMIPen* line = Pen.GetLinePen())
        line->SetWidth(width);
    // A range field that was refused keeps its balloon: the pen's value
    // behind it is not what the field shows, so the two are not compared.
    if (maximumRead && minimumRead && Pen.GetMinValue() >= Pen.GetMaxValue()) {
        // Equal ends are refused too: 10 and 10 fails, 10 and 20 passes.
        CXBalloonMsg::Show("Value Error", "Maximum Value must be greater than Minimum Value",
                           Minimum.GetHandle(), Handle, owl::TModule::Program(), TTI_ERROR);
        verdict = false;
    }
    return verdict;
}
