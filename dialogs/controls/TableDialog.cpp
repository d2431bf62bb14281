/*
 * Edits the column slots and the table-wide options of a TTable, which the dialog holds by
 * reference. Each slot button opens a column dialog on a working object, and the result reaches
 * the table only when that dialog ends with OK. Font and relative offsets are stored as soon as
 * they are chosen, while the header-font switch and index title wait for CanClose. A column counts
 * as configured when its title is not empty, and this decides which buttons are enabled. The
 * tooltip object holds no column data and asks the dialog for the text whenever a tip is about to
 * show.
 */
#include "dialogs/controls/TableDialog.h"

#include "controls/ControlFont.h"
#include "controls/Table.h"
#include "dialogs/controls/ConfigureTableDialog.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/controls/TableDialogIds.h"
#include "tags/Quelan200Tag.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int TableHelpContext = 7501;
constexpr int MaxTipWidth = 300;
// The index title keeps at most this many characters.
constexpr int IndexTitleChars = 78;
constexpr const char* NotConfigured = "<Not Configured>";

// Does not return null, so callers can test the first character directly. A missing column, a
// missing description and an empty text all give the empty title that marks a slot as not
// configured.
const wchar_t* TitleOf(const TTableDynAttr* column)
{
    return column != nullptr && column->description && column->description->GetText() != nullptr
               ? column->description->GetText()
               : L"";
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTableSlotTips, owl::TTooltip)
    EV_NOTIFY(owl::NotifyAtChild, TTN_GETDISPINFOA, TtnGetDispInfoA),
    EV_NOTIFY(owl::NotifyAtChild, TTN_GETDISPINFOW, TtnGetDispInfoW),
END_RESPONSE_TABLE;
// clang-format on

TTableSlotTips::TTableSlotTips(TTableDialog& dialog) : owl::TTooltip(&dialog), Dialog(dialog)
{
    // The balloon style is part of the creation attributes, so it has to be set before the tooltip
    // window is created.
    Attr().Style |= TTS_BALLOON;
}

LRESULT TTableSlotTips::TtnGetDispInfoA(NMHDR& header)
{
    // Setting a maximum width lets the tooltip wrap long text over several lines instead of
    // showing one long line.
    SetMaxTipWidth(MaxTipWidth);
    auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
    // The tools are registered with TTF_IDISHWND, so idFrom is the button's window handle and not
    // a control number. The text stays in the dialog's Tip and is replaced by the next TipText
    // call.
    info.lpszText = const_cast<char*>(Dialog.TipText(reinterpret_cast<HWND>(header.idFrom)));
    return 0;
}

LRESULT TTableSlotTips::TtnGetDispInfoW(NMHDR& header)
{
    SetMaxTipWidth(MaxTipWidth);
    const char* tip = Dialog.TipText(reinterpret_cast<HWND>(header.idFrom));
    // The first call only measures. With a length of -1 the count includes the terminator, so the
    // 16 characters of "<Not Configured>" need 17 elements. The buffer is a member because the
    // tooltip reads the text after this handler has returned.
    WideTip.assign(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, tip, -1, nullptr, 0)),
                   L'\0');
    MultiByteToWideChar(CP_ACP, 0, tip, -1, WideTip.data(), static_cast<int>(WideTip.size()));
    reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = WideTip.data();
    return 0;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TTableDialog, TMMIDialog)
    EV_COMMAND_AND_ID(106, ConfigureColumn),
    EV_COMMAND_AND_ID(107, ConfigureColumn),
    EV_COMMAND_AND_ID(108, ConfigureColumn),
    EV_COMMAND_AND_ID(109, ConfigureColumn),
    EV_COMMAND_AND_ID(110, ConfigureColumn),
    EV_COMMAND_AND_ID(111, ConfigureColumn),
    EV_COMMAND_AND_ID(112, ConfigureColumn),
    EV_COMMAND_AND_ID(113, ConfigureColumn),
    EV_COMMAND_AND_ID(114, ConfigureColumn),
    EV_COMMAND_AND_ID(115, ConfigureColumn),
    EV_COMMAND_AND_ID(116, ConfigureColumn),
    EV_COMMAND_AND_ID(117, ConfigureColumn),
    EV_COMMAND_AND_ID(118, ConfigureColumn),
    EV_COMMAND_AND_ID(119, ConfigureColumn),
    EV_COMMAND_AND_ID(120, ConfigureColumn),
    EV_COMMAND_AND_ID(121, ConfigureColumn),
    EV_COMMAND(IDB_TABLE_FONT, ChooseFont),
    EV_COMMAND(IDB_TABLE_COLOR, CmBackgroundColor),
    EV_COMMAND(IDX_TABLE_RELATIVE_OFFSETS, CmRelativeOffsets),
END_RESPONSE_TABLE;
// clang-format on

static_assert(IDB_TABLE_SLOT_LAST - IDB_TABLE_SLOT_FIRST + 1 == TTableDialog::SlotCount);
// Keeps the dialog's slot indexes valid for the table, since the same number is passed to
// GetTableDynAttr and SetColumn.
static_assert(TTableDialog::SlotCount == TTable::SlotCount);

// The table must outlive the dialog, which keeps a reference to it and gives the colour button the
// address of the table's own background colour.
TTableDialog::TTableDialog(owl::TWindow* parent, TTable& table)
    : TMMIDialog(parent, IDD_TABLE), Table(table),
      BackgroundColor(this, IDB_TABLE_COLOR, &table.GetBackgroundColor()), Tips(*this)
{}

int TTableDialog::GetHelpContextId(int) const { return TableHelpContext; }

void TTableDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetDlgItemTextW(Handle, IDE_TABLE_INDEX_TITLE, Table.GetIndexTitle().GetText());
    CheckDlgButton(Handle, IDX_TABLE_HEADER_FONT,
                   Table.GetUseFontForHeader() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle, IDX_TABLE_RELATIVE_OFFSETS,
                   Table.GetRelativeOffsets() != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The handles must be collected before UpdateTableButtons and CreateTooltips, which both work
    // from SlotButtons. Slot buttons need consecutive control IDs.
    for (int slot = 0; slot < SlotCount; ++slot)
        SlotButtons[static_cast<std::size_t>(slot)] = GetDlgItem(IDB_TABLE_SLOT_FIRST + slot);
    UpdateTableButtons();
    CreateTooltips();
    ColumnsChanged = false;
}

void TTableDialog::UpdateTableButtons()
{
    // Everything is greyed first because the loop below only enables; otherwise a button opened up
    // by a column since cleared would stay enabled.
    for (const HWND button : SlotButtons)
        EnableWindow(button, FALSE);
    bool anyConfigured = false;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TTableDynAttr* column = Table.GetTableDynAttr(slot);
        const wchar_t* title = TitleOf(column);
        // A configured slot enables itself and the one after it, so the next column can be added.
        // With titles in slots 0 and 2, the buttons 0 to 3 are enabled and the rest stay grey;
        // with none, only button 0 is.
        if (title[0] != 0) {
            anyConfigured = true;
            EnableWindow(SlotButton(slot), TRUE);
            SetWindowTextW(SlotButton(slot), title);
            if (slot + 1 < SlotCount)
                EnableWindow(SlotButton(slot + 1), TRUE);
            continue;
        }
        char text[16];
        // Slots count from 0 and captions from 1, so an empty slot 2 reads "Table 3...".
        std::snprintf(text, sizeof text, "Table %d...", slot + 1);
        SetWindowTextA(SlotButton(slot), text);
    }
    if (!anyConfigured)
        EnableWindow(SlotButton(0), TRUE);
}

void TTableDialog::CreateTooltips()
{
    SetWindowPos(Tips.GetHandle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // LPSTR_TEXTCALLBACK makes the tooltip ask for the text each time, so a tip follows later
    // column changes without registering the tool again. TTF_SUBCLASS lets the tooltip see the
    // buttons' mouse messages without relaying by the dialog.
    for (const HWND button : SlotButtons)
        Tips.AddTool(owl::TToolInfo(Handle, button, LPSTR_TEXTCALLBACKA,
                                    TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS));
}

const char* TTableDialog::TipText(HWND tool)
{
    // The default text stays for an unknown window, an empty slot and a column whose tag is
    // missing or not a TQuelan200Tag.
    Tip.Assign(NotConfigured, 0);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (SlotButton(slot) != tool)
            continue;
        const TTableDynAttr* column = Table.GetTableDynAttr(slot);
        const auto* tag =
            column != nullptr ? dynamic_cast<const TQuelan200Tag*>(column->GetTag()) : nullptr;
        if (tag != nullptr) {
            char name[TTag::NameBufferSize];
            tag->GetTypedName(name, nullptr);
            Tip.Assign(name, 0);
        }
    }
    return Tip.GetText();
}

void TTableDialog::ConfigureColumn(UINT id)
{
    const int slot = static_cast<int>(id) - IDB_TABLE_SLOT_FIRST;
    TTableDynAttr* existing = Table.GetTableDynAttr(slot);
    // The column dialog gets a clone or a new object, so cancelling it leaves the table's column
    // as it was. The unique_ptr frees the working object on every path.
    std::unique_ptr<TTableDynAttr> working(existing != nullptr ? existing->Clone()
                                                               : new TTableDynAttr(&Table));
    TConfigureTableDialog dialog(this, Table, *working, slot);
    if (dialog.Execute() == IDOK) {
        // Confirming with an empty title is how a column is removed.
        if (TitleOf(working.get())[0] == 0) {
            Table.SetColumn(slot, nullptr);
        } else {
            if (existing == nullptr) {
                // The working object still belongs to the unique_ptr after this call, so the code
                // below fetches the column from the table again instead of using working. Only a
                // new column is switched on here; an existing one keeps the state that was edited.
                Table.SetColumn(slot, working.get());
                Table.GetTableDynAttr(slot)->columnEnabled = 1;
            } else if (!existing->IsSame(*working)) {
                // Assigning in place keeps the table's column object, and an unchanged copy is not
                // written back.
                existing->Assign(*working);
            }
            TTableDynAttr* column = Table.GetTableDynAttr(slot);
            column->tableNumber = slot + 1;
            SetWindowTextW(SlotButton(slot), TitleOf(column));
            ColumnsChanged = true;
        }
    }
    // Runs after Cancel too, which is harmless because captions and enabling are worked out afresh
    // from the table.
    UpdateTableButtons();
}

void TTableDialog::ChooseFont()
{
    if (Table.GetFont() == nullptr) {
        ShowMessageBox(nullptr, "Table font error", ApplicationName(), MB_ICONHAND);
        return;
    }
    LOGFONTA chosen{};
    // The font is stored only when the chooser reports a choice; otherwise the table keeps its
    // present one.
    if (ChooseControlFont(this, Table.GetFont(), chosen))
        Table.SetFont(chosen);
}

void TTableDialog::CmRelativeOffsets()
{
    // Stored at the click, so a column dialog opened next is given a table that already has the
    // new setting.
    Table.SetRelativeOffsets(IsDlgButtonChecked(Handle, IDX_TABLE_RELATIVE_OFFSETS) == BST_CHECKED);
}

bool TTableDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    Table.SetUseFontForHeader(IsDlgButtonChecked(Handle, IDX_TABLE_HEADER_FONT) == BST_CHECKED);
    wchar_t title[IndexTitleChars + 1] = L"";
    // The size passed counts the terminator, hence the extra element: 79 elements hold the 78
    // characters kept.
    GetDlgItemTextW(Handle, IDE_TABLE_INDEX_TITLE, title, IndexTitleChars + 1);
    Table.SetIndexTitle(title);
    // Widths are reset only if a column dialog was confirmed with a title, so changing just the
    // font or index title does not trigger it from here.
    if (ColumnsChanged)
        Table.ResetColumnWidths();
    return true;
}
