/*
 * Keeps three independent containers, texts and module numbers by unit name and addresses without
 * names, which Clear empties together.
 */
#include "tags/UnitTable.h"

#include <cstdio>
#include <cstring>

void TUnitTable::Add(const char* unitName, const char* firstText)
{
    if (unitName == nullptr)
        return;
    // A null text is stored as empty, so a later find tells a unit without text from an unknown
    // one, which gives null.
    Units[unitName] = firstText != nullptr ? firstText : "";
}

const char* TUnitTable::FindFirstText(const char* unitName) const
{
    if (unitName == nullptr)
        return nullptr;
    const auto found = Units.find(unitName);
    // Points into the map's own string, so it lasts only until the unit is added again or the
    // table is cleared.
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

void TUnitTable::AddAddress(std::uint32_t address) { Addresses.insert(address); }

bool TUnitTable::AnyAddressIn(const char* text) const
{
    if (text == nullptr)
        return false;
    for (const std::uint32_t address : Addresses) {
        // Fits the longest form: four three-digit parts and three dots make 15 characters, plus
        // the zero.
        char dotted[16];
        std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF,
                      (address >> 8) & 0xFF, address & 0xFF);
        if (std::strstr(text, dotted) != nullptr)
            return true;
    }
    return false;
}

void TUnitTable::Clear()
{
    Addresses.clear();
    Units.clear();
    HdModules.clear();
}

TUnitTable& GetUnitTable()
{
    static TUnitTable table;
    return table;
}
