// The recipe editor's entries: which entries name the same object, and the
// block texts they render, byte for byte.

#include "recipes/RecipeEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The three numbers are the positions of the strategy, the engine and the table. Elements are
// keyed by their own index, so their order in the list does not matter, and of two with the same
// index the first would stay.
TableRecipeNode TableOf(std::initializer_list<RecipeTableElement> elements)
{
    TableRecipeNode entry(0, 1, 2);
    for (const RecipeTableElement& element : elements)
        entry.elements.emplace(element.index, element);
    return entry;
}

TableRecipeNode Consecutive(int count, const std::string& value)
{
    TableRecipeNode entry(0, 1, 2);
    for (int index = 0; index < count; ++index)
        entry.elements.emplace(index, RecipeTableElement(index, value, ""));
    return entry;
}

// Both ends are included: 0 to 2047 gives 2048 lines. The lines have the form the renderer writes,
// without comments.
std::string ElementLines(int first, int last, const std::string& value)
{
    std::string text;
    for (int index = first; index <= last; ++index)
        text += std::to_string(index) + ":" + value + "\r\n";
    return text;
}

// Covers the header word chosen by item type (5, 6, 7 and 45), the placing of comments and the
// splitting of long tables. A block takes 2048 elements, or 1024 for the 64-bit integers, then an
// empty line ends it and the header is repeated. So 2500 integers make two blocks and 2500 64-bit
// integers make three, the last from 2048 to 2499. For an upload the values are left out, even
// where the entry holds some.
TEST(RecipeEntries, TableBlocks)
{
    const struct {
        const char* What;
        TableRecipeNode Entry;
        int ItemType;
        bool Upload;
        std::string Text;
    } cases[] = {
        {"a comment", TableOf({{0, "5", ""}, {1, "6", "low"}, {2, "7", ""}}), 5, false,
         "E:Integer Table.T\r\n0:5\r\n/ low\r\n1:6\r\n2:7\r\n\r\n"},
        {"an upload", TableOf({{3, "", ""}, {4, "", ""}}), 6, true, "E:Float Table.T\r\n3:\r\n4:\r\n\r\n"},
        {"a gap needs no header", TableOf({{0, "a", ""}, {1, "b", ""}, {10, "c", ""}}), 7, false,
         "E:String Table.T\r\n0:a\r\n1:b\r\n10:c\r\n\r\n"},
        {"a comment of two lines", TableOf({{0, "1", "one\r\ntwo"}}), 45, false,
         "E:Integer 64 Table.T\r\n/ one\r\ntwo\r\n0:1\r\n\r\n"},
        {"a long comment and value",
         TableOf({{0, std::string(1000, 'v'), std::string(1000, 'c')}}), 7, false,
         "E:String Table.T\r\n/ " + std::string(1000, 'c') + "\r\n0:" + std::string(1000, 'v')
             + "\r\n\r\n"},
        {"no elements", TableOf({}), 5, false, "E:Integer Table.T\r\n\r\n"},
        {"2500 integers", Consecutive(2500, "1"), 5, false,
         "E:Integer Table.T\r\n" + ElementLines(0, 2047, "1") + "\r\nE:Integer Table.T\r\n"
             + ElementLines(2048, 2499, "1") + "\r\n"},
        {"2500 64-bit integers", Consecutive(2500, "1"), 45, false,
         "E:Integer 64 Table.T\r\n" + ElementLines(0, 1023, "1") + "\r\nE:Integer 64 Table.T\r\n"
             + ElementLines(1024, 2047, "1") + "\r\nE:Integer 64 Table.T\r\n" + ElementLines(2048, 2499, "1")
             + "\r\n"},
        {"2049 floats for an upload", Consecutive(2049, "x"), 6, true,
         "E:Float Table.T\r\n" + ElementLines(0, 2047, "") + "\r\nE:Float Table.T\r\n2048:\r\n\r\n"},
    };
    // Rendering stores its result in the entry's text, so each constant case is copied first. A
    // comment goes above its element with "/ " put before its first line; further lines of the
    // comment are written as they stand.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TableRecipeNode entry = c.Entry;
        RenderTableBlock(entry, "E", c.ItemType, "T", c.Upload);
        EXPECT_EQ(entry.text, c.Text);
    }
    // Comment lines read after the last element stay there when the table
    // is edited.
    TableRecipeNode read = TableOf({{0, "1", ""}});
    // Unlike an element's comment, endComment holds finished lines with their slash and line end,
    // and it is written without additions between the last element and the empty line.
    read.endComment = "/ tail\r\n";
    RenderTableBlock(read, "E", 5, "T", false);
    EXPECT_EQ(read.text, "E:Integer Table.T\r\n0:1\r\n/ tail\r\n\r\n");
    // So do the blank lines read after the block, as they stood.
    read.blankLines = " \t\r\n\r\n\r\n";
    RenderTableBlock(read, "E", 5, "T", false);
    EXPECT_EQ(read.text, "E:Integer Table.T\r\n0:1\r\n/ tail\r\n \t\r\n\r\n\r\n");
}

// Action values outside the four known ones, here 0 and 106, render as "ERROR!!" instead of
// failing. The file reader gives the value 0 to an action word it does not know.
TEST(RecipeEntries, ChartBlocks)
{
    const struct {
        std::int32_t Action;
        const char* Word;
    } cases[] = {{ChartRecipeNode::Start, "Start"},     {ChartRecipeNode::Stop, "Stop"},
                 {ChartRecipeNode::Suspend, "Suspend"}, {ChartRecipeNode::Continue, "Continue"},
                 {0, "ERROR!!"},                        {106, "ERROR!!"}};
    for (const auto& c : cases) {
        ChartRecipeNode entry(0, 1, 3);
        entry.action = c.Action;
        RenderChartBlock(entry, "E", "Mixer");
        EXPECT_EQ(entry.text, std::string("E:Chart.Mixer\r\n") + c.Word + "\r\n\r\n");
    }
    ChartRecipeNode fresh(0, 1, 3);
    RenderChartBlock(fresh, "E", "Mixer");
    EXPECT_EQ(fresh.text, "E:Chart.Mixer\r\nStart\r\n\r\n") << "a new chart entry starts";
    // Comments read between the header and the action stay there when the
    // action is edited.
    fresh.actionComment = "/ why\r\n";
    fresh.action = ChartRecipeNode::Stop;
    RenderChartBlock(fresh, "E", "Mixer");
    EXPECT_EQ(fresh.text, "E:Chart.Mixer\r\n/ why\r\nStop\r\n\r\n");
    // The blank lines are written exactly as stored, bare LF included, although the block's own
    // lines end in CR LF.
    fresh.blankLines = "\n\n";
    RenderChartBlock(fresh, "E", "Mixer");
    EXPECT_EQ(fresh.text, "E:Chart.Mixer\r\n/ why\r\nStop\r\n\n\n") << "the blank lines read after it";
}

// The comment goes above the header and the origin decides its form. For a file recipe, a comment
// that already starts with a slash is written unchanged, so "/ kept" and "//" gain nothing while
// "speed" becomes "//speed". An empty comment gives no line. An empty value still gets its line,
// so the upload case ends in three line ends: header, value and blank line.
TEST(RecipeEntries, VariableBlocks)
{
    const std::string longValue(1000, 'v');
    const struct {
        const char* What;
        std::string Comment;
        std::string Value;
        int ItemType;
        TVariableOrigin Origin;
        std::string Text;
    } cases[] = {
        {"new, no comment", "", "12", 1, TVariableOrigin::NewRecipe, "E:INTEGER.V\r\n12\r\n\r\n"},
        {"new, a comment", "speed", "1.5", 2, TVariableOrigin::NewRecipe,
         "//speed\r\nE:FLOAT.V\r\n1.5\r\n\r\n"},
        {"file, a slash comment", "/ kept", "x", 3, TVariableOrigin::FileRecipe,
         "/ kept\r\nE:STRING.V\r\nx\r\n\r\n"},
        {"file, a comment", "speed", "x", 3, TVariableOrigin::FileRecipe,
         "//speed\r\nE:STRING.V\r\nx\r\n\r\n"},
        {"file, no comment", "", "x", 3, TVariableOrigin::FileRecipe, "E:STRING.V\r\nx\r\n\r\n"},
        {"file, a comment of slashes", "//", "x", 3, TVariableOrigin::FileRecipe, "//\r\nE:STRING.V\r\nx\r\n\r\n"},
        {"an upload", "", "", 2, TVariableOrigin::NewRecipe, "E:FLOAT.V\r\n\r\n\r\n"},
        {"a long comment and value", std::string(1000, 'c'), longValue, 3,
         TVariableOrigin::NewRecipe,
         "//" + std::string(1000, 'c') + "\r\nE:STRING.V\r\n" + longValue + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        VarRecipeNode entry(0, 1, "V", c.Comment, c.Value);
        RenderVariableBlock(entry, "E", c.ItemType, c.Origin);
        EXPECT_EQ(entry.text, c.Text);
    }
    VarRecipeNode inside(0, 1, "V", "speed", "7");
    // valueComment holds whole lines with their slashes and line ends and stands between header
    // and value, apart from the comment above the header.
    inside.valueComment = "/ a\r\n/ b\r\n";
    RenderVariableBlock(inside, "E", 1, TVariableOrigin::FileRecipe);
    EXPECT_EQ(inside.text, "//speed\r\nE:INTEGER.V\r\n/ a\r\n/ b\r\n7\r\n\r\n")
        << "comments read between the header and the value stay there";
    inside.blankLines = "\r\n\r\n";
    RenderVariableBlock(inside, "E", 1, TVariableOrigin::FileRecipe);
    EXPECT_EQ(inside.text, "//speed\r\nE:INTEGER.V\r\n/ a\r\n/ b\r\n7\r\n\r\n\r\n")
        << "so do the blank lines read after it";
}

// A block renders its lines with its own line end; blank lines read after
// it stay as they stood.
TEST(RecipeEntries, BlocksTakeTheirLineEnd)
{
    // The CR LF inside the comment and at the end of endComment turn into the block's LF as well,
    // so one block does not mix line ends. The chart below shows the exception: its blankLines
    // keep their CR LF.
    TableRecipeNode table = TableOf({{0, "1", "one\r\ntwo"}, {1, "2", ""}});
    table.lineEnd = "\n";
    table.endComment = "/ tail\r\n";
    RenderTableBlock(table, "E", 5, "T", false);
    EXPECT_EQ(table.text, "E:Integer Table.T\n/ one\ntwo\n0:1\n1:2\n/ tail\n\n");
    ChartRecipeNode chart(0, 1, 3);
    chart.lineEnd = "\n";
    chart.blankLines = "\r\n";
    RenderChartBlock(chart, "E", "Mixer");
    EXPECT_EQ(chart.text, "E:Chart.Mixer\nStart\n\r\n");
    VarRecipeNode variable(0, 1, "V", "speed", "7");
    variable.lineEnd = "\n";
    RenderVariableBlock(variable, "E", 1, TVariableOrigin::FileRecipe);
    EXPECT_EQ(variable.text, "//speed\nE:INTEGER.V\n7\n\n");
}

// A table written in several blocks is the table the download takes, each
// index as the last block that sets it; an edit goes where the download
// takes it from, so no later block undoes it.
TEST(RecipeEntries, TablesOverSeveralBlocks)
{
    using TElements = std::map<int, std::pair<std::string, std::string>>;
    // Reduces the elements to pairs of value and comment, which can be compared and written as
    // literals. The index needs no place in the pair, as it is the key.
    const auto elementsOf = [](const TRecipeTableElements& elements) {
        TElements out;
        for (const auto& [index, element] : elements)
            out[index] = {element.value, element.comment};
        return out;
    };
    // Index 1 is set by the first and the second block, so the merged table takes "20" with the
    // comment "c" from the second. The other indexes occur once each.
    TableRecipeNode first = TableOf({{0, "1", ""}, {1, "2", ""}, {2, "3", ""}});
    TableRecipeNode second = TableOf({{1, "20", "c"}, {3, "4", ""}});
    TableRecipeNode third = TableOf({{5, "6", ""}});
    const std::vector<TableRecipeNode*> blocks = {&first, &second, &third};
    EXPECT_EQ((TElements{{0, {"1", ""}}, {1, {"20", "c"}}, {2, {"3", ""}}, {3, {"4", ""}}, {5, {"6", ""}}}),
              elementsOf(MergedTableElements(blocks)));

    // One edit of each kind: a changed value at an index that two blocks set, a removed index, and
    // a new one beyond the others.
    TRecipeTableElements edited = MergedTableElements(blocks);
    edited.at(1).value = "21";
    edited.erase(3);
    edited.emplace(8, RecipeTableElement(8, "9", ""));
    // The result has one flag for each block, true where the block was changed and needs its text
    // rendered again. The first block keeps its overridden "2" at index 1, the second takes 21 and
    // loses 3, and the new index 8 goes to the last block. The extra parentheses keep the macro
    // from splitting its arguments at the commas in the braces.
    EXPECT_EQ((std::vector<bool>{false, true, true}), SpreadTableElements(blocks, edited));
    EXPECT_EQ((TElements{{0, {"1", ""}}, {1, {"2", ""}}, {2, {"3", ""}}}), elementsOf(first.elements));
    EXPECT_EQ((TElements{{1, {"21", "c"}}}), elementsOf(second.elements));
    EXPECT_EQ((TElements{{5, {"6", ""}}, {8, {"9", ""}}}), elementsOf(third.elements));
    // The rule the spreading has to keep: merging the blocks afterwards gives exactly the edited
    // table.
    EXPECT_EQ(elementsOf(edited), elementsOf(MergedTableElements(blocks)));

    // An index removed goes from every block that sets it; nothing edited
    // changes no block.
    edited.erase(1);
    // Index 1 must go from the first block too. If it were taken from the second alone, the old
    // "2" would come back into the merged table. The second block is left without elements but
    // stays in the list.
    EXPECT_EQ((std::vector<bool>{true, true, false}), SpreadTableElements(blocks, edited));
    EXPECT_EQ(0u, first.elements.count(1));
    EXPECT_TRUE(second.elements.empty());
    EXPECT_EQ((std::vector<bool>{false, false, false}), SpreadTableElements(blocks, edited));
}

// Entries of another kind fail at the kind; comment entries at the
// strategy position.
TEST(RecipeEntries, SameObjects)
{
    // The table and the chart are given the same three numbers, so that the kind alone can tell
    // them apart. The comment entry claims the kind of a table but stands at -1, so there the
    // position must decide.
    const TableRecipeNode table(0, 1, 2);
    const ChartRecipeNode chart(0, 1, 2);
    const VarRecipeNode speed(0, 1, "Speed", "", "1");
    const RecipeNode comment(-1, -1, RecipeNode::Table);
    EXPECT_TRUE(table.IsSameIndexedObject(TableRecipeNode(0, 1, 2)));
    EXPECT_FALSE(table.IsSameIndexedObject(TableRecipeNode(0, 1, 3)));
    EXPECT_FALSE(table.IsSameIndexedObject(TableRecipeNode(1, 1, 2)));
    EXPECT_FALSE(table.IsSameIndexedObject(chart));
    EXPECT_TRUE(chart.IsSameIndexedObject(ChartRecipeNode(0, 1, 2)));
    EXPECT_FALSE(chart.IsSameIndexedObject(ChartRecipeNode(0, 2, 2)));
    // Variables are compared by position and name: another comment and value make no difference,
    // another case of the name does.
    EXPECT_TRUE(speed.IsSameVariable(VarRecipeNode(0, 1, "Speed", "c", "2")));
    EXPECT_FALSE(speed.IsSameVariable(VarRecipeNode(0, 1, "speed", "", "1")));
    EXPECT_FALSE(table.IsSameSelection(comment));
    EXPECT_FALSE(comment.IsSameIndexedObject(table));
    // The selection is the strategy and the engine; the table index 9 against 2 does not count.
    EXPECT_TRUE(table.IsSameSelection(TableRecipeNode(0, 1, 9)));
    const RecipeTableElement key(4);
    EXPECT_EQ(key.index, 4);
    EXPECT_TRUE(key.value.empty() && key.comment.empty());
}

} // namespace
