#pragma once
// Substring search over UTF-16 texts, as the dynamic attributes use it.

// The first occurrence of what in text, or null; null texts have none.
const wchar_t* WideStrStr(const wchar_t* text, const wchar_t* what);
