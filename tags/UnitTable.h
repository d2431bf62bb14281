#pragma once
// The program's table of I/O units by unit name, filled by the strategy
// loader while it reads unit records. Item addresses take a unit's host from
// it when the unit's object carries none.

#include <map>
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
    void Clear();
    int Count() const { return static_cast<int>(Units.size()); }

  private:
    std::map<std::string, std::string> Units;
};

// The one table of the program.
TUnitTable& GetUnitTable();
