#pragma once
// Writing files safely, every step through the file-operation layer.
//
// A replacing file takes the place of a path only once it is written in
// full: it is written under a temporary name beside the path, flushed, and
// moved over the path by Commit. A temporary file not committed is deleted,
// so a failed save leaves the old file as it was.

#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class TReplacingFile {
  public:
    // Makes the temporary file and keeps it open for writing; when that
    // fails the handle is INVALID_HANDLE_VALUE and GetLastError tells why.
    explicit TReplacingFile(const char* path);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // The temporary file, open for writing.
    HANDLE Handle() const { return File; }
    // Closes the temporary file for a writer that fills it by its name (a
    // system call that makes the file itself); the name, empty when no
    // temporary file could be made or closed.
    std::string HandOver();
    // Flushes and closes the temporary file and moves it over the path;
    // false (GetLastError telling why) when any of it fails.
    bool Commit();

  private:
    std::string Path;
    std::string Temporary;
    HANDLE File = INVALID_HANDLE_VALUE;
};

// One block of a file's content.
struct TFilePart {
    const void* Data;
    DWORD Size;
};

// Writes the parts in order as the whole content of the path through a
// replacing file. False, GetLastError telling why and the old file left as
// it was, when any step fails.
bool ReplaceFileContents(const char* path, std::initializer_list<TFilePart> parts);
bool ReplaceFileContents(const char* path, const std::vector<TFilePart>& parts);

// Writes the parts in order at the end of the file at path, made when
// missing (the logs and reports that keep earlier contents in front).
// False, GetLastError telling why, when any step fails.
bool AppendFileContents(const char* path, std::initializer_list<TFilePart> parts);
// The file at path open for writing at its end, made when missing;
// INVALID_HANDLE_VALUE, GetLastError telling why, when it cannot be opened.
HANDLE OpenFileForAppend(const char* path);
// Appends each line, ending "\r\n", as AppendFileContents does.
bool AppendLinesToFile(const std::string& path, const std::vector<std::string>& lines);

// The temporary files of a save: each lies beside the file it will replace
// and is named after it, "STEM~PROCESS-SERIAL.dsktmp" (hexadecimal numbers),
// so that a save cut short can tell its own files from any other. The stem
// is the target's name cut to its first TemporaryStemLength characters, so
// that a temporary name stays short whatever the target's length: a target
// whose name is as long as a name may be still has a temporary beside it.
// (Earlier versions took the whole name as the stem; such names still
// count as temporaries.)
constexpr std::size_t TemporaryStemLength = 32;

// The longest name (without folder) a file may have.
constexpr std::size_t LongestFileName = 255;

// path with its file name cut to at most length characters, never within a
// character of the ANSI code page.
std::string WithFileNameCut(const std::string& path, std::size_t length);

// Creates a new temporary file for target, open for writing (never one that
// exists already). INVALID_HANDLE_VALUE, GetLastError telling why, on failure.
HANDLE CreateTemporaryFor(const std::string& target, std::string& temporary);
// Whether the file name (without folder) is one of a temporary file.
bool IsTemporaryName(const std::string& name);
// Whether temporary may be a name CreateTemporaryFor gives for target: a
// temporary name in target's folder whose stem starts target's name.
bool IsTemporaryFor(const std::string& temporary, const std::string& target);

// Writes the parts in order to the open file, flushes and closes it; the
// file is closed also when a step fails, GetLastError telling why that step
// failed.
bool WriteAndClose(HANDLE file, std::initializer_list<TFilePart> parts);
// Puts on the disk what another writer wrote to the file at path.
bool FlushFileAt(const std::string& path);

// Everything the file at path (of any length) holds; false, GetLastError
// telling why, when it cannot be read.
bool ReadFileBytes(const char* path, std::string& bytes);
