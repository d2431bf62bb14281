#pragma once
// The check of a computer's host name as the user types it, with the reason
// for a refusal in words the user reads.

#include <string>

// "This Computer" (exactly) and an empty text pass. Backslashes anywhere are
// ignored, so "\\host" names host; what is left must have 2 to 63
// characters, ASCII letters, digits and '-' only, a letter first and no '-'
// last. False, with the reason in reason, when the text fails.
bool CheckHostName(const char* text, std::string& reason);
