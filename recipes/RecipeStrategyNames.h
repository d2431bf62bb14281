#pragma once
// The names of the strategy objects a recipe can name, read from the open
// strategy database: charts, numeric and string tables, numeric and string
// variables. Records are sized for the library that opened the database.
// The recipe editor fills its boxes from them and the validator checks
// recipe names against them.

#include <string>
#include <vector>

namespace recipe_objects {

enum class TNameQuery { Charts, NumericTables, StringTables, NumericVariables, StringVariables };

// The names in the database's order; false (names emptied) when the count
// or the read fails.
bool ReadObjectNames(TNameQuery query, std::vector<std::string>& names);

} // namespace recipe_objects
