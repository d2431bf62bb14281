// The control-engine name check (ordinal 244).

#include "platform/PelCom/PelCom.h"

#include <cstring>

namespace {

// Checks a name against the rules in a fixed order and turns the first broken one into an error
// code. Letters are compared as ASCII ranges, so the result does not depend on the locale.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameCharacter(char c)
{
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The first rule the name breaks; 0 when it breaks none.
uint16_t BrokenRule(const char* name)
{
    if (name == nullptr || *name == '\0')
        return PelComNameEmpty;
    // Looks at 51 characters at most, enough to tell that a name is too long without scanning all
    // of it.
    const std::size_t length = strnlen(name, PelComMaxName + 1);
    if (length > PelComMaxName)
        return PelComNameTooLong;
    if (!IsLetter(name[0]))
        return PelComNameFirstNotLetter;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsNameCharacter(name[i]))
            return PelComNameInvalidCharacter;
    return 0;
}

} // namespace

int PelComCheckEngineName(const char* name, uint16_t* error)
{
    const uint16_t broken = BrokenRule(name);
    // A valid name leaves *error untouched.
    if (broken != 0 && error != nullptr)
        *error = broken;
    return broken == 0 ? 1 : 0;
}
