/*
 * Gives tests files and folders on disk that go away with the object owning them, along with
 * helpers that read and write whole files. TempFile takes its unique name from the system, while
 * TempFolder builds one from a prefix and the process id, so two folders with the same prefix and
 * parent in one process are the same folder. Emptying a folder and destroying it both go through
 * RemoveContents, which works on wide paths because LongPathTo can create paths beyond the usual
 * limit.
 */
#include "TempFiles.h"

#include "foundation/system/WideFilePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace testing_support {

namespace {

// Removes everything in the folder, given in the extended form with its
// closing backslash, so that entries of paths of any length go too.
void RemoveContents(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these two would lead back into this folder and its parent. The continue
            // still runs the loop's condition, so the search moves on.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // RemoveDirectoryW takes only an empty folder, so the contents go first.
                RemoveContents(path + L"\\");
                RemoveDirectoryW(path.c_str());
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
}

} // namespace

std::string TempPath()
{
    // Zeroed, so that a failed call yields an empty text.
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

TempFile::TempFile(const std::string& content)
{
    char name[MAX_PATH] = {};
    // A unique number of 0 makes the system choose an unused name and create the file at once,
    // which reserves it; the fopen below then opens that existing file.
    GetTempFileNameA(TempPath().c_str(), "dts", 0, name);
    Path = name;
    FILE* file = std::fopen(name, "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

TempFile::~TempFile() { DeleteFileA(Path.c_str()); }

std::string ReadWholeFile(const std::string& path)
{
    std::string content;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        // Only the n bytes just read are appended, so a file of 5000 bytes comes in as 4096 and
        // 904.
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            content.append(chunk, n);
        std::fclose(file);
    }
    return content;
}

std::vector<std::string> LinesOf(const std::string& path)
{
    std::istringstream text(ReadWholeFile(path));
    std::vector<std::string> lines;
    // A line end at the close of the file adds no empty line: "a\r\nb\r\n" gives "a" and "b", just
    // as "a\r\nb" does.
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Holds(const std::string& bytes, const char* text)
{
    return bytes.find(text) != std::string::npos;
}

void WriteWholeFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileW(WideFilePath(path.c_str()).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD put = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
    // Closed before the count is checked, because a failing ASSERT returns from the function at
    // once.
    CloseHandle(file);
    ASSERT_EQ(put, text.size()) << path;
}

std::string TempFile::Read() const { return ReadWholeFile(Path); }

HANDLE TempFile::Open(DWORD access, DWORD flags) const
{
    // OPEN_ALWAYS creates the file again if a test has deleted it. The caller has to close the
    // handle.
    return CreateFileA(Path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, flags, nullptr);
}

// Process ids come round again, so a folder of the same name that an
// earlier process could not remove is emptied and taken over.
TempFolder::TempFolder(const std::string& prefix, const std::string& parent)
    : Folder(parent + prefix + std::to_string(GetCurrentProcessId()))
{
    if (!CreateDirectoryA(Folder.c_str(), nullptr)) {
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS)) << Folder;
        Empty();
    }
}

// A file dialog may have made the folder, or one in it, the current one,
// which cannot be removed; the current folder then moves to the temporary
// folder first.
TempFolder::~TempFolder()
{
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::size_t length = Folder.size();
    // The character after the match must end the name, or a current folder "C:\T\a123" would count
    // as lying in "C:\T\a12". It is read only after all of Folder has matched, ignoring case.
    if (_strnicmp(current, Folder.c_str(), length) == 0
        && (current[length] == '\\' || current[length] == '\0'))
        SetCurrentDirectoryA(TempPath().c_str());
    RemoveContents(WideFolderPath(Folder.c_str()));
    RemoveDirectoryA(Folder.c_str());
}

void TempFolder::Empty() const { RemoveContents(WideFolderPath(Folder.c_str())); }

void TempFolder::AddFile(const std::string& name) const
{
    // The handle is closed at once, as only the file's existence is wanted; a file already there
    // is cut to nothing.
    CloseHandle(CreateFileA(In(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

void TempFolder::AddFolder(const std::string& name) const
{
    CreateDirectoryA(In(name).c_str(), nullptr);
}

// Folders of 100 characters while there is room for one more, then the
// name, lengthened at its start to the length.
std::string TempFolder::LongPathTo(const std::string& name, std::size_t length) const
{
    constexpr std::size_t FolderLength = 100;
    std::string path = Folder;
    // Each round adds 101 characters. With a folder of 40, a name of 8 and a length of 300, the
    // path grows to 141 and 242 and then stops, since 242 + 102 + 8 is not below 300.
    while (path.size() + 1 + FolderLength + 1 + name.size() < length) {
        path += "\\" + std::string(FolderLength, 'd');
        const bool made = CreateDirectoryW(WideFilePath(path.c_str()).c_str(), nullptr) != FALSE;
        EXPECT_TRUE(made || GetLastError() == ERROR_ALREADY_EXISTS) << path;
    }
    const std::size_t used = path.size() + 1 + name.size();
    EXPECT_LE(used, length) << "no room for " << name;
    // In that example 251 characters are used, so 49 'n' bring the path to 300. The min keeps the
    // unsigned subtraction from wrapping when there is no room; the path then comes back longer
    // than asked, with the test already failed.
    return path + "\\" + std::string(length - std::min(length, used), 'n') + name;
}

std::set<std::string> TempFolder::Entries() const
{
    std::set<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(In("*").c_str(), &entry);
    // A folder that cannot be searched, such as one already removed, gives an empty set and not a
    // test failure.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..")
            names.insert(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

} // namespace testing_support
