#pragma once
// The program's table of I/O units by unit name, filled by the strategy
// loader while it reads unit records. Item addresses take a unit's host from
// it when the unit's object carries none, and the tag picker the module
// number of a high-density unit.

#include <cstdint>
#include <map>
#include <set>
#include <string>

class TUnitTable {
  public:
    // Records the unit's first unit text (its host name or dotted address)
    // under its name, replacing what a unit of that name had: a reloaded
    // strategy brings the unit's current text.
    void Add(const char* unitName, const char* firstText);
    // The first unit text of the unit of exactly that name; null when no
    // unit has the name.
    const char* FindFirstText(const char* unitName) const;
    // Records a high-density unit's module number (the unit's object id)
    // under its name, replacing the number a unit of that name had.
    void AddHdModule(const char* unitName, int module);
    // The module number of the high-density unit of exactly that name; -1
    // when none has it.
    int FindHdModule(const char* unitName) const;
    // Records the IPv4 address (most significant byte first) of a unit that
    // has one of its own.
    void AddAddress(std::uint32_t address);
    // Whether some recorded address, written "%d.%d.%d.%d", occurs in the
    // text.
    bool AnyAddressIn(const char* text) const;
    void Clear();
    int Count() const { return static_cast<int>(Units.size()); }

  private:
    std::map<std::string, std::string> Units;
    std::map<std::string, int> HdModules;
    std::set<std::uint32_t> Addresses;
};

// The strategy object of a high-density unit's modules has this id less the
// unit's module number.
inline constexpr int HdModulesIdBase = 2147475439;

// The one table of the program.
TUnitTable& GetUnitTable();
