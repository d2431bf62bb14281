#pragma once
// The system's own text for an error code, as message boxes and log events
// show it.

#include <windows.h>

#include <string>

// The text of the error without its closing line end; empty when the system
// has none.
std::string SystemMessageText(DWORD error);
