#pragma once
// The texts of a table's cells. The table's list view keeps no rows of its
// own: it asks for each cell it shows. A value notification keeps the
// column's values here as they came, and a cell's text is made from them
// when the list asks for it, so an update costs a copy of the values and
// painting the rows on screen, whatever the column's length. A text set on
// one cell, and the held cell's text while new values pass it by, stand
// apart from the values and before them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TTableCells {
  public:
    // The last values of one column: element k shows in row FirstRow + k.
    struct TColumnValues {
        enum class TKind { Integer, Int64, Float, String };
        TKind Kind = TKind::Integer;
        int FirstRow = 0;
        // Integer: one word per element; Int64: two words per element, low
        // word first.
        std::vector<std::int32_t> Words;
        std::vector<float> Floats;
        std::vector<std::string> Strings;
        // The Int64 display (0 decimal, 1 hexadecimal, 2 binary), or the
        // Float decimal places.
        int Format = 0;

        int Count() const;
        // "%d", the 64-bit display, "%.*f" of the value as a double, or the
        // element's text.
        std::string Text(int element) const;
    };

    // No texts; the first column labels row r with rowStart + r.
    void Clear(int rowStart);
    // The column's values from now on: every row they reach shows its
    // element, except heldRow (-1 for none), which keeps what it showed.
    // Rows they do not reach keep their texts.
    void SetColumnValues(int subItem, TColumnValues values, int heldRow);
    void SetText(int row, int subItem, std::string text);
    // The cell's text in the ANSI code page; empty for a cell that has none.
    std::string Text(int row, int subItem) const;
    // The same widened, valid until the next call.
    const wchar_t* WideText(int row, int subItem) const;

  private:
    struct TColumn {
        bool HasValues = false;
        TColumnValues Values;
        // Texts that stand before the values, by row.
        std::map<int, std::string> Texts;

        // Whether the values give the row its text.
        bool Reaches(int row) const;
    };

    int RowStart = 0;
    std::map<int, TColumn> Columns;
    mutable std::wstring Wide;
};
