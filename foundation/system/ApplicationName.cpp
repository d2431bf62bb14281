/*
 * Keeps the program's name in one string; setting it can invalidate pointers handed out before.
 */
#include "foundation/system/ApplicationName.h"

#include <string>

namespace {

std::string& Name()
{
    static std::string name;
    return name;
}

} // namespace

const char* ApplicationName() { return Name().c_str(); }

void SetApplicationName(const char* name) { Name() = name != nullptr ? name : ""; }
