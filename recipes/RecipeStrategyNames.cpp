/*
 * Reads the names of one kind of strategy object out of the open strategy database. The query
 * picks a library category, the database returns that category as one block of equally sized
 * records, and the name at the start of each record is copied out.
 */
#include "recipes/RecipeStrategyNames.h"

#include "tags/StrategyDb.h"

#include <cstdint>
#include <cstring>

namespace recipe_objects {

namespace {

// The library's categories of the queries: charts, numeric variables,
// string variables, numeric tables, string tables.
const TCdbCategory& RecipeQueryCategory(TNameQuery query)
{
    switch (query) {
        case TNameQuery::Charts: return CdbKnownCategories[0];
        case TNameQuery::NumericVariables: return CdbKnownCategories[4];
        case TNameQuery::StringVariables: return CdbKnownCategories[5];
        case TNameQuery::NumericTables: return CdbKnownCategories[6];
        // String tables leave the switch for the final return, which also gives every path a
        // result.
        case TNameQuery::StringTables: break;
    }
    return CdbKnownCategories[7];
}

} // namespace

bool ReadObjectNames(TNameQuery query, std::vector<std::string>& names)
{
    // Cleared before the read, so a failure cannot leave names of an earlier query behind.
    names.clear();
    std::vector<std::uint8_t> records;
    std::int32_t count = 0;
    int size = 0;
    if (StrategyDbReadCategory(RecipeQueryCategory(query), records, count, size) != TStrategyDbRead::Read)
        return false;
    names.reserve(std::size_t(count));
    for (std::int32_t at = 0; at < count; ++at) {
        // Records lie back to back: with a size of 100, record 2 starts at byte 200. strnlen stops
        // at the record's end, so a name that fills its record without a NUL does not run into the
        // next.
        const char* record = reinterpret_cast<const char*>(records.data()) + std::size_t(at) * std::size_t(size);
        names.emplace_back(record, strnlen(record, std::size_t(size)));
    }
    return true;
}

} // namespace recipe_objects
