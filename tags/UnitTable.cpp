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

void TUnitTable::AddHdModule(const char* unitName, int module)
{
    if (unitName != nullptr)
        HdModules[unitName] = module;
}

int TUnitTable::FindHdModule(const char* unitName) const
{
    if (unitName == nullptr)
        return -1;
    const auto found = HdModules.find(unitName);
    return found != HdModules.end() ? found->second : -1;
}

void TUnitTable::Clear()
{
    Units.clear();
    HdModules.clear();
}

TUnitTable& GetUnitTable()
{
    static TUnitTable table;
    return table;
}
