#pragma once
// Files and folders of a test's own under the temporary folder, removed with
// the object.

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The temporary folder, ending in a backslash.
std::string TempPath();

// Everything a file holds; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// The lines of a text file, without their line ends ("\r\n" or "\n");
// none when it cannot be read.
std::vector<std::string> LinesOf(const std::string& path);
// Whether the bytes, such as a file's read whole, hold the text.
bool Holds(const std::string& bytes, const char* text);
// The file, of a path of any length, holds the text and nothing else (a
// test's failure when it cannot).
void WriteWholeFile(const std::string& path, const std::string& text);

// A new file of a name no other test uses, holding the content given.
class TempFile {
  public:
    explicit TempFile(const std::string& content = "");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Name() const { return Path; }
    std::string Read() const;
    // Opened shared for reading and writing, as the log writers open their
    // files.
    HANDLE Open(DWORD access = GENERIC_READ | GENERIC_WRITE, DWORD flags = 0) const;

  private:
    std::string Path;
};

// An empty folder named by the prefix and the process id, in the temporary
// folder or the parent given (ending in a backslash: the drive's root for a
// folder of the shortest path); removed with everything in it.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix, const std::string& parent = TempPath());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return Folder; }
    std::string In(const std::string& name) const { return Folder + "\\" + name; }
    // An empty file, or an empty folder, of that name in the folder.
    void AddFile(const std::string& name) const;
    void AddFolder(const std::string& name) const;
    // A path of the length given that ends in the name, through folders
    // in this one, made when they are not there yet (the file itself is
    // not made).
    std::string LongPathTo(const std::string& name, std::size_t length) const;
    // The names in the folder, "." and ".." left out.
    std::set<std::string> Entries() const;
    // Removes everything in the folder.
    void Empty() const;

  private:
    std::string Folder;
};

// The process's current folder set to the one given while the object lives,
// the former one put back afterwards.
class CurrentFolderSetting {
  public:
    explicit CurrentFolderSetting(const std::string& folder)
    {
        GetCurrentDirectoryA(MAX_PATH, Previous);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolderSetting() { SetCurrentDirectoryA(Previous); }
    CurrentFolderSetting(const CurrentFolderSetting&) = delete;
    CurrentFolderSetting& operator=(const CurrentFolderSetting&) = delete;

  private:
    char Previous[MAX_PATH] = "";
};

} // namespace testing_support
