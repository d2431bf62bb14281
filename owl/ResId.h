#pragma once
// A resource of a module, named either by a number or by a text, as the
// resource calls (LoadMenu, LoadIcon, LoadAccelerators ...) take it.

#include <windows.h>

#include <string>

namespace owl {

class TResId {
  public:
    TResId() = default;
    TResId(int id) : Id(id) {}
    // A null text names no resource.
    TResId(const char* name) : Name(name != nullptr ? name : ""), Named(name != nullptr) {}

    bool IsSet() const { return Named || Id != 0; }
    bool IsNamed() const { return Named; }
    int GetId() const { return Named ? 0 : Id; }
    const std::string& GetName() const { return Name; }
    // The form the resource calls take; null when no resource is named.
    const char* Resource() const
    {
        if (Named)
            return Name.c_str();
        return Id != 0 ? MAKEINTRESOURCEA(Id) : nullptr;
    }

    bool operator==(const TResId&) const = default;

  private:
    int Id = 0;
    std::string Name;
    bool Named = false;
};

} // namespace owl
