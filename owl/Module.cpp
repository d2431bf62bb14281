/*
 * Keeps one module object for the whole program.
 */
#include "owl/Module.h"

namespace owl {

TModule& TModule::Program()
{
    // Built on the first call; a null name means the executable.
    static TModule program(GetModuleHandleA(nullptr));
    return program;
}

} // namespace owl
