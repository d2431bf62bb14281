#pragma once
// A file that takes the place of a path only once it is written in full:
// it is written under a new temporary name in the path's folder, and Commit
// moves it over the path. A temporary file not committed is deleted, so a
// failed save leaves the old file as it was.

#include <windows.h>

#include <initializer_list>
#include <string>

class TReplacingFile {
  public:
    // Makes the temporary file; when that fails the name is empty and
    // GetLastError tells why.
    explicit TReplacingFile(const char* path);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // The temporary file's name; empty when none could be made.
    const std::string& TemporaryName() const { return Temporary; }
    // Moves the temporary file over the path; false (GetLastError telling
    // why) when it cannot.
    bool Commit();

  private:
    std::string Path;
    std::string Temporary;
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
