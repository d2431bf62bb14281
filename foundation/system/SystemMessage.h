#pragma once
// The system's own text for an error code, as message boxes and log events
// show it.

#include <windows.h>

#include <string>

// The text of the error without its closing line end; empty when the system
// has none. A failure that left no error code (0) is never told "The
// operation completed successfully.", the system's text for 0: whatFailed
// stands there instead, the caller's words for what failed (empty when the
// caller tells it around this text).
std::string SystemMessageText(DWORD error, const std::string& whatFailed = {});
