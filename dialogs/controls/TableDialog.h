#pragma once
// TTableDialog: the appearance of a table (index column title, background
// colour, font, header font, relative offsets) and one button per column
// slot, which opens the column dialog on that slot. The configured slots
// and the first free one are offered; each slot button's balloon tip names
// the column's tag.
//
// The dialog works on a clone of the table: colour, font and relative
// offsets change in it at once, the index title and the header-font flag
// on OK, a column when its dialog ends with OK. The caller installs the
// clone on OK.

#include "foundation/text/VantikString.h"
#include "owl/Tooltip.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

#include <array>
#include <string>

class TTable;
class TTableDialog;

// The tooltip of the slot buttons: it asks the dialog for each tip's text.
class TTableSlotTips : public owl::TTooltip {
  public:
    explicit TTableSlotTips(TTableDialog& dialog);

  private:
    LRESULT TtnGetDispInfoA(NMHDR& header);
    LRESULT TtnGetDispInfoW(NMHDR& header);

    TTableDialog& Dialog;
    // The wide form of the last tip asked for.
    std::wstring WideTip;

    DECLARE_RESPONSE_TABLE(TTableSlotTips);
};

class TTableDialog : public TMMIDialog {
  public:
    static constexpr int SlotCount = 16;

    TTableDialog(owl::TWindow* parent, TTable& table);

    int GetHelpContextId(int controlId) const override;
    // Takes the header-font flag and the index title; a changed column
    // makes the list view spread its widths anew.
    bool CanClose() override;
    const char* NameOf() const override { return "TTableDialog"; }

    // The tip of a slot button: the typed name of the tag of the slot's
    // column, else "<Not Configured>". Kept until the next tip is asked.
    const char* TipText(HWND tool);

  protected:
    void SetupWindow() override;

  private:
    // The configured slots' buttons show their titles; they and the first
    // free slot's button are enabled.
    void UpdateTableButtons();
    void CreateTooltips();
    void ConfigureColumn(UINT id);
    void ChooseFont();
    void CmBackgroundColor() { BackgroundColor.CmChooseColor(); }
    void CmRelativeOffsets();
    HWND SlotButton(int slot) const { return SlotButtons[static_cast<std::size_t>(slot)]; }

    TTable& Table;
    TColorButton BackgroundColor;
    TVantikString Tip{""};
    std::array<HWND, SlotCount> SlotButtons{};
    TTableSlotTips Tips;
    bool ColumnsChanged = false;

    DECLARE_RESPONSE_TABLE(TTableDialog);
};
