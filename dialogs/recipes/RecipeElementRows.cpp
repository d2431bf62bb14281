/*
 * Holds the cell texts and check marks of a table in flat arrays. Reset sizes them and must come
 * first; after that, reads outside the range give empty or false and writes there do nothing.
 */
#include "dialogs/recipes/RecipeElementRows.h"

#include "foundation/text/TextBuffer.h"

#include <utility>

void TRecipeElementRows::Reset(int rowCount, int columnCount)
{
    // A negative count becomes zero, as the casts below would turn it into a huge size.
    RowCount = rowCount > 0 ? rowCount : 0;
    ColumnCount = columnCount > 0 ? columnCount : 0;
    Texts.assign(std::size_t(RowCount) * std::size_t(ColumnCount), std::string());
    Checked.assign(std::size_t(RowCount), false);
}

bool TRecipeElementRows::HoldsText(int row, int column) const
{
    return row >= 0 && row < RowCount && column >= 1 && column <= ColumnCount;
}

std::size_t TRecipeElementRows::TextAt(int row, int column) const
{
    // Column 0 takes no space, hence the minus one: with two columns, row 3 column 1 is at 3 * 2 +
    // 0 = 6.
    return std::size_t(row) * std::size_t(ColumnCount) + std::size_t(column - 1);
}

std::string TRecipeElementRows::Text(int row, int column) const
{
    // Column 0 is the row's own index, made on demand.
    if (column == 0 && row >= 0 && row < RowCount)
        return std::to_string(row);
    return HoldsText(row, column) ? Texts[TextAt(row, column)] : std::string();
}

void TRecipeElementRows::SetText(int row, int column, std::string text)
{
    if (HoldsText(row, column))
        Texts[TextAt(row, column)] = std::move(text);
}

const wchar_t* TRecipeElementRows::ShownText(int row, int column) const
{
    const std::string text = Text(row, column);
    // Kept in a member so the pointer outlives the call; the next call overwrites it.
    Shown = daskel::detail::AnsiToWide(text.c_str(), int(text.size()));
    return Shown.c_str();
}

bool TRecipeElementRows::IsChecked(int row) const
{
    return row >= 0 && row < RowCount && Checked[std::size_t(row)];
}

void TRecipeElementRows::SetChecked(int row, bool checked)
{
    if (row >= 0 && row < RowCount)
        Checked[std::size_t(row)] = checked;
}

void TRecipeElementRows::SetAllChecked(bool checked)
{
    Checked.assign(std::size_t(RowCount), checked);
}
