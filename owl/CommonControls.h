#pragma once
// Registers window classes of the common-controls library (ICC_ flags) once
// per class set, before a control of them is created or bound in a template.

#include <windows.h>

namespace owl {

void InitCommonControlClasses(DWORD classes);

} // namespace owl
