/*
 * Edits a colour through a working copy of its red, green and blue values. The copy is filled from
 * the colour on Set, replaced when a primary is picked, and read from the edits by CanClose. The
 * colour itself changes only on Get, so CanClose has to run before it for typed numbers to count.
 */
#include "dialogs/common/RGBDialog.h"

#include "graphics/color/MMIColor.h"
#include "resources/dialogs/common/ColorDialogsIds.h"

#include <array>
#include <utility>

namespace {

constexpr int RGBHelpContext = 49153;
constexpr int RGBMaxValue = 255;

// The primaries' buttons and the standard colours they stand for.
struct TRGBPrimary {
    int ButtonId;
    int StandardIndex;
};

// The table links buttons and colours in both directions, for CmPrimary and for
// CheckMatchingPrimary. A new primary also needs an entry in the response table.
constexpr std::array<TRGBPrimary, 8> RGBPrimaries = {{
    {IDR_RGB_WHITE, 1},
    {IDR_RGB_RED, 2},
    {IDR_RGB_GREEN, 3},
    {IDR_RGB_BLUE, 4},
    {IDR_RGB_BLACK, 0},
    {IDR_RGB_CYAN, 5},
    {IDR_RGB_MAGENTA, 6},
    {IDR_RGB_YELLOW, 7},
}};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRGBDialog, TMMIDialog)
    EV_COMMAND_AND_ID(IDR_RGB_WHITE, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_RED, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_GREEN, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_BLUE, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_BLACK, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_CYAN, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_MAGENTA, CmPrimary),
    EV_COMMAND_AND_ID(IDR_RGB_YELLOW, CmPrimary),
END_RESPONSE_TABLE;
// clang-format on

TRGBDialog::TRGBDialog(owl::TWindow* parent, TMMIColor* color)
    : TMMIDialog(parent, IDD_RGB), Color(color)
{}

int TRGBDialog::GetHelpContextId(int) const { return RGBHelpContext; }

void TRGBDialog::TransferData(owl::TTransferDirection direction)
{
    if (direction == owl::TTransferDirection::Set) {
        Red = Color->Red();
        Green = Color->Green();
        Blue = Color->Blue();
        ShowValues();
    } else if (direction == owl::TTransferDirection::Get) {
        // These are the members, not the edits' current text.
        Color->SetRed(Red);
        Color->SetGreen(Green);
        Color->SetBlue(Blue);
    }
    CheckMatchingPrimary();
}

void TRGBDialog::ShowValues()
{
    SetDlgItemInt(GetHandle(), IDE_RGB_RED, UINT(Red), FALSE);
    SetDlgItemInt(GetHandle(), IDE_RGB_GREEN, UINT(Green), FALSE);
    SetDlgItemInt(GetHandle(), IDE_RGB_BLUE, UINT(Blue), FALSE);
}

void TRGBDialog::CheckMatchingPrimary()
{
    for (const TRGBPrimary& primary : RGBPrimaries) {
        const TMMIColor color(primary.StandardIndex);
        // All three values must match exactly; a difference of 1 in one of them is no match.
        if (color.Red() == Red && color.Green() == Green && color.Blue() == Blue)
            CheckDlgButton(GetHandle(), primary.ButtonId, BST_CHECKED);
    }
}

void TRGBDialog::CmPrimary(UINT id)
{
    for (const TRGBPrimary& primary : RGBPrimaries) {
        if (UINT(primary.ButtonId) != id)
            continue;
        const TMMIColor color(primary.StandardIndex);
        // Only the working copy and the edits change here, so the colour keeps its old values
        // until Get.
        Red = color.Red();
        Green = color.Green();
        Blue = color.Blue();
        ShowValues();
    }
}

bool TRGBDialog::CanClose()
{
    for (const auto& [id, value] : {std::pair{IDE_RGB_RED, &Red}, std::pair{IDE_RGB_GREEN, &Green},
                                    std::pair{IDE_RGB_BLUE, &Blue}}) {
        BOOL isNumber = FALSE;
        // An unreadable field returns 0 just as a typed 0 does, and only isNumber tells them
        // apart. The read is unsigned, so one comparison completes the range test: 255 passes and
        // 256 is refused.
        const UINT read = GetDlgItemInt(GetHandle(), id, &isNumber, FALSE);
        if (!isNumber || read > UINT(RGBMaxValue))
            return false;
        *value = int(read);
    }
    return TMMIDialog::CanClose();
}
