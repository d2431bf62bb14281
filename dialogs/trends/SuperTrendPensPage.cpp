/*
 * Shows a block of pens as rows with an enable box, name, colour swatch and buttons, and edits
 * them in the sheet's working SuperTrend. A row's control ids are 1000 times the pen number plus a
 * base id, so a button's id tells its handler which pen is meant. Modify and Clear change the pen
 * at once and refresh its row, whereas enable ticks wait in the boxes until CanClose stores them.
 */
#include "dialogs/trends/SuperTrendPensPage.h"

#include "dialogs/trends/SuperTrendPenDialog.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "tags/Tag.h"
#include "trends/SuperTrend.h"

namespace {

constexpr int PensFirstPageHelp = 106706;
constexpr int PensSecondPageHelp = 106707;

} // namespace

// For pen 9 the Modify button is 9000 + IDB_STP_MODIFY. Both pages use this table with all 16
// pens, so the handlers ask HasPen before they touch a row.
#define ST_PEN_ROW(n)                                           \
    EV_COMMAND_AND_ID(1000 * (n) + IDB_STP_MODIFY, CmModify),   \
        EV_COMMAND_AND_ID(1000 * (n) + IDB_STP_CLEAR, CmClear), \
        EV_COMMAND_AND_ID(1000 * (n) + IDB_STP_COLOR, CmColor)

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendPensPage, TSuperTrendPage)
    ST_PEN_ROW(1), ST_PEN_ROW(2), ST_PEN_ROW(3), ST_PEN_ROW(4),
    ST_PEN_ROW(5), ST_PEN_ROW(6), ST_PEN_ROW(7), ST_PEN_ROW(8),
    ST_PEN_ROW(9), ST_PEN_ROW(10), ST_PEN_ROW(11), ST_PEN_ROW(12),
    ST_PEN_ROW(13), ST_PEN_ROW(14), ST_PEN_ROW(15), ST_PEN_ROW(16),
END_RESPONSE_TABLE;
    // clang-format on

#undef ST_PEN_ROW

TSuperTrendPensPage::TSuperTrendPensPage(owl::TPropertySheet* sheet, TSuperTrend* trend,
                                         int firstPen)
    : TSuperTrendPage(sheet, trend, firstPen == 1 ? IDD_ST_PENS_1_8 : IDD_ST_PENS_9_16,
                      firstPen == 1 ? "Pens 1-8" : "Pens 9-16",
                      firstPen == 1 ? PensFirstPageHelp : PensSecondPageHelp, true),
      FirstPen(firstPen)
{
    // The vectors are filled in pen order and indexed by pen - FirstPen: on the page that starts
    // at 9, pen 11 is at index 2.
    for (int pen = FirstPen; pen < FirstPen + RowCount; ++pen) {
        EnableBoxes.push_back(std::make_unique<owl::TCheckBox>(this, 1000 * pen + IDX_STP_ENABLED));
        ModifyButtons.push_back(std::make_unique<owl::TButton>(this, 1000 * pen + IDB_STP_MODIFY));
        Swatches.push_back(std::make_unique<TColorButton>(this, 1000 * pen + IDB_STP_COLOR,
                                                          &trend->GetPen(pen).GetColor()));
    }
}

void TSuperTrendPensPage::SetupWindow()
{
    TSuperTrendPage::SetupWindow();
    for (int pen = FirstPen; pen < FirstPen + RowCount; ++pen)
        UpdatePenRow(pen);
}

void TSuperTrendPensPage::UpdatePenRow(int pen)
{
    if (!HasPen(pen))
        return;
    TSuperTrendPen& shown = Trend->GetPen(pen);
    const wchar_t* name = shown.GetName().GetText();
    SetWindowTextW(GetDlgItem(1000 * pen + IDE_STP_NAME), name != nullptr ? name : L"");
    TColorButton& swatch = *Swatches[std::size_t(pen - FirstPen)];
    swatch.SetColor(&shown.GetColor());
    // The pen's colour can change behind the same address, as after CopyFrom, so the swatch is
    // repainted explicitly.
    RedrawWindow(swatch.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EnableBoxes[std::size_t(pen - FirstPen)]->SetCheck(shown.GetActive() != 0 ? BST_CHECKED
                                                                              : BST_UNCHECKED);
}

void TSuperTrendPensPage::ModifyPen(TSuperTrendPen& pen, int penNumber, int captionId)
{
    // The dialog refers to this copy, so the copy is declared first and outlives it. On cancel it
    // is dropped, and pen and deadband stay as they were.
    const std::unique_ptr<TSuperTrendPen> edited(pen.Clone());
    TSuperTrendPenDialog dialog(this, edited.get(), Trend, captionId);
    if (dialog.Execute() != IDOK)
        return;
    pen.CopyFrom(edited.get());
    // A pen accepted with OK is switched on and its box ticked by UpdatePenRow; CanClose switches
    // it off again if its tag is missing or not configured.
    pen.SetActive(1);
    const TSuperTrendPenDialog::TDeadband& deadband = dialog.GetDeadband();
    Trend->SetDeadband(penNumber, deadband.Value, deadband.Discrete);
    UpdatePenRow(penNumber);
}

void TSuperTrendPensPage::ClearPen(TSuperTrendPen& pen, int penNumber)
{
    const TSuperTrendPen fresh;
    pen.CopyFrom(&fresh);
    // CopyFrom replaces the pen's contents with a default pen's, so its number is set again; the
    // pen dialog looks up the deadband by it.
    pen.SetNumber(penNumber);
    UpdatePenRow(penNumber);
}

void TSuperTrendPensPage::CmModify(UINT id)
{
    const int pen = RowPen(id);
    if (HasPen(pen))
        ModifyPen(Trend->GetPen(pen), pen, IDS_ST_PEN_CAPTION_BASE + pen);
}

void TSuperTrendPensPage::CmClear(UINT id)
{
    const int pen = RowPen(id);
    if (HasPen(pen))
        ClearPen(Trend->GetPen(pen), pen);
}

void TSuperTrendPensPage::CmColor(UINT id)
{
    const int pen = RowPen(id);
    if (HasPen(pen))
        Swatches[std::size_t(pen - FirstPen)]->CmChooseColor();
}

bool TSuperTrendPensPage::CanClose()
{
    for (int pen = FirstPen; pen < FirstPen + RowCount; ++pen) {
        TSuperTrendPen& stored = Trend->GetPen(pen);
        const TTag* tag = stored.GetTag();
        // A tick counts only for a pen with a configured tag; otherwise the pen is stored as
        // inactive without a message, and the page never refuses to close.
        const bool on = EnableBoxes[std::size_t(pen - FirstPen)]->IsChecked() && tag != nullptr
            && tag->IsConfigured();
        stored.SetActive(on ? 1 : 0);
    }
    return true;
}
