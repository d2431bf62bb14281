#pragma once
// The configurator's start-up key under HKEY_CURRENT_USER, where the main
// frame keeps its place, the project it reopens and the recently used
// projects. The key's path is the string table's unless one is given, so
// that each test keeps its values under a key of its own.

#include <windows.h>

#include <string>

// A value of the key, named by its string-table id or by its name.
class TStartupValueName {
  public:
    TStartupValueName(int id);
    TStartupValueName(const char* name) : Name(name) {}

    const char* Get() const { return Name.c_str(); }

  private:
    std::string Name;
};

class TStartupKey {
  public:
    // The configurator's key (string 1620).
    TStartupKey();
    explicit TStartupKey(std::string path);

    const std::string& GetPath() const { return Path; }

    // A value that cannot be read leaves the caller's variable as it was and
    // answers false.
    bool ReadDword(const TStartupValueName& name, DWORD* value) const;
    // The text (a path at most), or empty when the value cannot be read.
    std::string ReadText(const TStartupValueName& name) const;

    // Each creates the key when it is missing; true when written.
    bool WriteDword(const TStartupValueName& name, DWORD value) const;
    bool WriteText(const TStartupValueName& name, const char* text) const;
    // Writes only into a key that exists and opens for writing.
    bool WriteDwordIfOpen(const TStartupValueName& name, DWORD value) const;

  private:
    std::string Path;
};
