#pragma once
// Version texts from version resources, in the program's form: a release
// letter, major and minor number and a suffix letter ("R10.5c" is release
// 'R' of 10.5, suffix 'c').

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The room of an out text, its NUL included.
inline constexpr std::size_t VersionTextSize = 14;

// The FileVersion string of the version resource of folder followed by file
// (the two are joined as they are), from the first of the translations
// 040904B0, 04090000 and 040904E4 that has one. *out gets a copy allocated
// with new[] that the caller deletes, and stays untouched when no
// translation answers. 0 when a name is empty or the file has no version
// resource, else nonzero.
int GetFileVersionText(const char* folder, const char* file, char** out);

// Turns a resource version string "M, m, t, b" (four numbers separated by
// commas, blanks allowed) into "<letter>M.m<suffix>": t gives the letter (0
// 'A', 1 'B', 2 'R') and b the suffix ('a' + b); without a letter the text
// is "M.m". "10, 5, 2, 2" gives "R10.5c". *source is left after the text read.
void FormatVersionText(const char** source, char* out);

// The product version of the file's version resource (the program's own
// file when path is null) in the program's form; empty when there is none.
void GetFileVersionText(char* out, const char* path);

// GetFileVersionText of the file of a module loaded in the process; empty
// when no module of that name is loaded.
void GetModuleVersionText(char* out, const char* moduleName);

// A packed version: major in bits 24-31, minor in 16-23, letter index in
// 8-15, suffix in 0-7.
void FormatPackedVersion(char* out, std::uint32_t packed);

// The fixed file information of a file's version resource; false when the
// file has none.
bool ReadFixedFileInfo(const char* path, VS_FIXEDFILEINFO& info);
