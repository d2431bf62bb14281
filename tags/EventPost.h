#pragma once
// Posting an event to the runtime's event manager: an event tag with a
// category, a code, a value and two texts, notified with an Event State 0
// value. Run-time services report their problems this way; while no event
// manager is set (the configurator) the event is dropped.

#include <string>

// The category must be one of the event-category enumeration.
void PostEvent(int category, int code, int value, const std::wstring& firstText,
               const std::wstring& secondText);
// 8-bit texts are widened in the ANSI code page.
void PostEvent(int category, int code, int value, const std::string& firstText,
               const std::string& secondText);
