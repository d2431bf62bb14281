#pragma once
// The project INI file: the project file's path with the extension "INI",
// a UTF-16 little-endian file so that the wide profile functions keep it in
// UTF-16. While a save runs, the profile reads and writes of the file go to
// the save's staged copy, which takes the file's place only when the save
// commits.

#include <string>

namespace daskel {
class TFile;
}

std::string ProjectIniPath(const daskel::TFile& projectFile);

// The file the profile functions use for the project INI file at path: the
// staged copy while a save redirects it, else path itself.
std::string ProjectIniInUse(const std::string& path);

// The profile functions use staged for the INI file at path while the
// object lives.
class TProjectIniRedirect {
  public:
    TProjectIniRedirect(std::string path, std::string staged);
    ~TProjectIniRedirect();
    TProjectIniRedirect(const TProjectIniRedirect&) = delete;
    TProjectIniRedirect& operator=(const TProjectIniRedirect&) = delete;

  private:
    friend std::string ProjectIniInUse(const std::string& path);
    std::string Path;
    std::string Staged;
    const TProjectIniRedirect* Outer;
};

// The content of a new INI file: the UTF-16 little-endian byte-order mark.
std::string NewIniBytes();
// An INI file's bytes as UTF-16 little-endian text behind the byte-order
// mark: unchanged when they begin with the mark, else read as 8-bit text in
// the ANSI code page.
std::string WideIniBytes(const std::string& bytes);
// The project title a new INI file gets, written into the file.
void WriteIniTitle(const std::string& file);
// Makes a new INI file at path: the byte-order mark, so that the profile
// functions keep it in UTF-16, then the project title. False, the system's
// error set, when the file cannot be written.
bool CreateIniFile(const std::string& path);
