#pragma once
// TRecipeElementRows: the rows of a recipe table dialog, kept by the dialog
// because its list view keeps none of its own (LVS_OWNERDATA) and asks for
// each cell it draws. Row r stands for element index r: its first column is
// its label, the index in decimal, and the dialog's other columns hold texts
// the user edits; each row also has a check box, shown only by a list with
// check boxes.

#include <string>
#include <vector>

class TRecipeElementRows {
  public:
    // rowCount rows (indexes 0 to rowCount - 1) of columnCount texts after
    // the label, every text empty and every box clear.
    void Reset(int rowCount, int columnCount);
    int Count() const { return RowCount; }

    // Column 0 is the row's label; "" for a cell of no row or column.
    std::string Text(int row, int column) const;
    // A label, or a cell of no row or column, keeps nothing.
    void SetText(int row, int column, std::string text);
    // The cell's text as the list view asks for it: wide, valid until the
    // next call.
    const wchar_t* ShownText(int row, int column) const;

    // False for no row.
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);

  private:
    bool HoldsText(int row, int column) const;
    std::size_t TextAt(int row, int column) const;

    int RowCount = 0;
    int ColumnCount = 0;
    // ColumnCount texts a row, row after row.
    std::vector<std::string> Texts;
    std::vector<bool> Checked;
    mutable std::wstring Shown;
};
