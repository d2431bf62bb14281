/*
 * Holds the texts a virtual list asks for, one store per list column. New values replace the
 * column's old ones whole, and texts that must outlive them are first saved in a per-row map.
 * Lookup goes to that map, then to the values, and for column 0 at last to a row label. Rows count
 * from 0 here; RowStart is added just for the label.
 */
#include "controls/TableCells.h"

#include "dynattr/Int64Arithmetic.h"
#include "foundation/text/TextBuffer.h"

#include <cstdio>
#include <utility>

int TTableCells::TColumnValues::Count() const
{
    switch (Kind) {
        case TKind::Integer:
            return static_cast<int>(Words.size());
        case TKind::Int64:
            // An odd last word is dropped by the division: five words count as two elements, so
            // Text finds both words of each element below the count.
            return static_cast<int>(Words.size() / 2);
        case TKind::Float:
            return static_cast<int>(Floats.size());
        case TKind::String:
            return static_cast<int>(Strings.size());
    }
    return 0;
}

std::string TTableCells::TColumnValues::Text(int element) const
{
    const auto at = static_cast<std::size_t>(element);
    char text[64];
    switch (Kind) {
        case TKind::Integer:
            std::snprintf(text, sizeof text, "%d", Words[at]);
            return text;
        case TKind::Int64:
            return Int64FormatText(static_cast<std::uint32_t>(Words[2 * at]),
                                   static_cast<std::uint32_t>(Words[2 * at + 1]), Format);
        case TKind::Float: {
            // A value beyond 1e38 with many places needs more than 64.
            const int length = std::snprintf(nullptr, 0, "%.*f", Format, double(Floats[at]));
            // A failed measuring call returns a negative length, which becomes an empty string
            // here.
            std::string printed(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
            // The extra byte is for the closing NUL, which lands on the string's own terminator.
            std::snprintf(printed.data(), printed.size() + 1, "%.*f", Format, double(Floats[at]));
            // The list's cells took at most 1023 characters.
            if (printed.size() > 1023)
                printed.resize(1023);
            return printed;
        }
        case TKind::String:
            return Strings[at];
    }
    return {};
}

void TTableCells::Clear(int rowStart)
{
    RowStart = rowStart;
    Columns.clear();
}

bool TTableCells::TColumn::Reaches(int row) const
{
    // The end is exclusive: FirstRow 10 with three elements reaches rows 10 to 12.
    return HasValues && row >= Values.FirstRow && row < Values.FirstRow + Values.Count();
}

void TTableCells::SetColumnValues(int subItem, TColumnValues values, int heldRow)
{
    const int first = values.FirstRow;
    const int end = first + values.Count();
    const bool holds = heldRow >= first && heldRow < end;
    // What the rows show now, where the new values would change it without
    // reaching the row: rows the old values reached and the new ones do
    // not, and the held row.
    std::map<int, std::string> kept;
    if (const auto column = Columns.find(subItem); column != Columns.end()) {
        const TColumn& old = column->second;
        // These rows must be read before the old values are replaced. If the old values covered
        // rows 0 to 9 and the new ones cover 0 to 3, rows 4 to 9 are saved as finished strings.
        for (int row = old.Values.FirstRow; old.Reaches(row); ++row)
            if (row < first || row >= end)
                kept.emplace(row, Text(row, subItem));
    }
    // Read before the column entry is created or changed, so this is still the text on show.
    if (holds)
        kept.emplace(heldRow, Text(heldRow, subItem));
    TColumn& column = Columns[subItem];
    // Single texts inside the new range go, or they would keep hiding the new values.
    for (auto text = column.Texts.lower_bound(first);
         text != column.Texts.end() && text->first < end;)
        text = column.Texts.erase(text);
    // merge leaves entries already in kept alone, so the held text stays and the other texts
    // outside the range join it.
    kept.merge(column.Texts);
    column.Texts = std::move(kept);
    column.Values = std::move(values);
    column.HasValues = true;
}

void TTableCells::SetText(int row, int subItem, std::string text)
{
    Columns[subItem].Texts[row] = std::move(text);
}

std::string TTableCells::Text(int row, int subItem) const
{
    if (const auto column = Columns.find(subItem); column != Columns.end()) {
        const TColumn& cells = column->second;
        if (const auto text = cells.Texts.find(row); text != cells.Texts.end())
            return text->second;
        if (cells.Reaches(row))
            return cells.Values.Text(row - cells.Values.FirstRow);
    }
    if (subItem != 0)
        return {};
    char label[16];
    // With RowStart 100, row 3 is labelled "103".
    std::snprintf(label, sizeof label, "%d", RowStart + row);
    return label;
}

const wchar_t* TTableCells::WideText(int row, int subItem) const
{
    // One buffer serves the whole table, so a caller that needs two cells at once must copy the
    // first.
    Wide = daskel::detail::AnsiToWide(Text(row, subItem).c_str());
    return Wide.c_str();
}
