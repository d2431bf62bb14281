#include "tags/UnitTable.h"

void TUnitTable::Add(const char* unitName, const char* firstText)
{
    if (unitName == nullptr)
        return;
    Units[unitName] = firstText != nullptr ? firstText : "";
}

const char* TUnitTable::FindFirstText(const char* unitName) const
{
    if (unitName == nullptr)
        return nullptr;
    const auto found = Units.find(unitName);
    return found != Units.end() ? found->second.c_str() : nullptr;
}

void TUnitTable::Clear() { Units.clear(); }

TUnitTable& GetUnitTable()
{
    static TUnitTable table;
    return table;
}
