#include "foundation/system/File.h"

#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"
#include "owl/OwnedPointer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const owl::TStreamRegistration<daskel::TFile> FileRegistration;

// A base name this long leaves the file name empty.
constexpr std::size_t LongBaseName = 255;

// Base-36 window-file numbers have two digits, so they end below 36 * 36.
constexpr int Base36Limit = 36 * 36;

// Stores text in a field, cut to the field's capacity.
template <std::size_t N>
void Store(char (&field)[N], std::string_view text)
{
    const std::size_t length = std::min(text.size(), N - 1);
    text.copy(field, length);
    field[length] = '\0';
}

// File names compare as the file system compares them: ordinally, letter
// case ignored.
bool SameFileName(const char* a, const char* b)
{
    const std::wstring wideA = daskel::detail::AnsiToWide(a);
    const std::wstring wideB = daskel::detail::AnsiToWide(b);
    return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE)
        == CSTR_EQUAL;
}

// Characters refused in every name besides the control characters 1 to 31.
constexpr const char* FileNameRefused = "\"*/:<>?\\|";
constexpr const char* ExtensionRefused = "\"*/:<>?\\|.";
constexpr const char* PathRefused = "\"*<>?|";

int HasOnlyCharsBut(const char* text, const char* refused)
{
    if (text == nullptr)
        return 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c <= 31 || std::strchr(refused, c) != nullptr)
            return 0;
    }
    return 1;
}

} // namespace

namespace daskel {

TFile::TFile() : Stamp(std::make_unique<TTimeDate>()) {}

TFile::TFile(const char* path) : TFile() { SetPath(path); }

TFile::TFile(owl::streamable_init) {}

TFile::~TFile() = default;

// The split. The extension is the text after the file name's last '.', cut
// to 6 characters; a '.' in a directory name is no extension. The file name
// is rebuilt from the base name and the extension as stored, so a long
// extension is cut in the file name too, though not in the path.
void TFile::SetPath(const char* path)
{
    Store(Path, path != nullptr ? path : "");
    const std::string_view whole(Path);

    const std::size_t separator = whole.find_last_of(":\\");
    const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    std::size_t dot = whole.rfind('.');
    if (dot != std::string_view::npos && dot < start)
        dot = std::string_view::npos;

    Store(Ext, dot == std::string_view::npos ? std::string_view() : whole.substr(dot + 1));
    const std::string_view base =
        whole.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (base.size() >= LongBaseName) {
        FileName[0] = '\0';
    } else {
        std::string name(base);
        if (Ext[0] != '\0')
            name.append(".").append(Ext);
        Store(FileName, name);
    }

    Store(Drive, whole.size() >= 2 && whole[1] == ':' ? whole.substr(0, 2) : std::string_view());
    const std::size_t backslash = whole.rfind('\\');
    Store(Dir,
          backslash == std::string_view::npos ? std::string_view() : whole.substr(0, backslash));
}

// The extension's dot is found walking back from the last character to the
// first '.', '\' or ':'; so, unlike the split, the walk never takes a '.' of
// a directory name.
std::string TFile::PathWithExt(const std::string& path, const std::string& ext)
{
    const std::size_t last = path.find_last_of(".\\:");
    const std::size_t stem = last != std::string::npos && path[last] == '.' ? last : path.size();
    return path.substr(0, stem) + "." + ext;
}

std::string TFile::NumberedExt(char letter, int n)
{
    char ext[16];
    std::snprintf(ext, sizeof ext, "%c%04d", letter, n);
    return ext;
}

std::string TFile::NumberedExt36(char letter, int n)
{
    if (n < 0 || n >= Base36Limit)
        return NumberedExt(letter, n);
    constexpr const char* Digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    return {letter, Digits[n / 36], Digits[n % 36]};
}

bool TFile::ReplaceExtension(const std::string& ext)
{
    if (Path[0] == '\0')
        return false;
    const std::string result = PathWithExt(Path, ext);
    if (result.size() > MaxPath)
        return false;
    SetPath(result.c_str());
    return true;
}

int TFile::SetExt(const char* ext)
{
    if (ext == nullptr || std::strlen(ext) > MaxExt)
        return 0;
    return ReplaceExtension(ext) ? -1 : 0;
}

void TFile::SetNumberedExt36(char letter, int n) { ReplaceExtension(NumberedExt36(letter, n)); }

void TFile::SetNumberedExt(char letter, int n) { ReplaceExtension(NumberedExt(letter, n)); }

// A path without a directory (a bare file name) gets the name alone, so that
// DeleteMatching on a bare pattern deletes what the search found.
int TFile::SetFileNameInDir(const char* name)
{
    if (name == nullptr)
        return 0;
    const std::size_t nameLength = std::strlen(name);
    const std::size_t dirLength = std::strlen(Dir);
    if (nameLength > MaxFileName || dirLength + nameLength >= MaxPath)
        return 0;
    std::string path(Dir);
    if (dirLength > 0 && Dir[dirLength - 1] != '\\' && Dir[dirLength - 1] != '/')
        path += '\\';
    path += name;
    SetPath(path.c_str());
    return -1;
}

int TFile::Exists() const { return FileExists(Path); }

int TFile::SetDir(const char* dir)
{
    if (std::strlen(dir) > MaxPath)
        return 0;
    Store(Dir, dir);
    return -1;
}

int TFile::DirExists() const { return Dir[0] != '\0' && DirectoryExists(Dir) ? 1 : 0; }

int TFile::Delete() const
{
    if (Path[0] == '\0')
        return 2;
    return DeleteFileA(Path) ? 0 : -1;
}

// Entries are taken in the order the file system returns them. Folders
// (among them "." and "..") cannot be deleted and so make the result 0; so
// does a name too long for the directory, which is then left alone.
int TFile::DeleteMatching(const char* keepExt) const
{
    if (Path[0] == '\0')
        return 0;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(Path, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    const std::unique_ptr<TFile> target(Clone());
    int result = -1;
    do {
        if (target->SetFileNameInDir(entry.cFileName) == 0) {
            result = 0;
            continue;
        }
        if (keepExt != nullptr && SameFileName(keepExt, target->GetExt()))
            continue;
        if (target->Delete() != 0)
            result = 0;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return result;
}

bool TFile::IsEqual(const Object& other) const
{
    const auto* file = dynamic_cast<const TFile*>(&other);
    return file != nullptr && SameFileName(Path, file->Path);
}

int TFile::Matches(const char* name, const TTimeDate* stamp, bool fullPath) const
{
    if (name == nullptr || stamp == nullptr || !SameFileName(name, fullPath ? Path : FileName))
        return 0;
    return Stamp->IsEqual(*stamp) ? 1 : 0;
}

// The copy takes this stamp rather than stamping the current time first:
// the clock costs more than the rest of the copy.
TFile* TFile::Clone() const
{
    auto copy = std::make_unique<TFile>(owl::streamableInit);
    copy->CopyTexts(*this);
    copy->Stamp = std::make_unique<TTimeDate>(*Stamp);
    return copy.release();
}

void TFile::SetTimeDate(const TTimeDate& from) { Stamp->CopyFrom(&from); }

void TFile::CopyTexts(const TFile& from)
{
    Store(Path, from.Path);
    Store(FileName, from.FileName);
    Store(Drive, from.Drive);
    Store(Dir, from.Dir);
    Store(Ext, from.Ext);
}

void TFile::CopyFrom(const TFile* from)
{
    if (from == nullptr || from == this)
        return;
    CopyTexts(*from);
    Stamp->CopyFrom(from->Stamp.get());
}

void TFile::GetParentDir(char* out) const
{
    std::strcpy(out, Dir);
    if (char* last = std::strrchr(out, '\\'))
        *last = '\0';
    if (std::strchr(out, '\\') == nullptr)
        std::strcat(out, "\\");
}

// The five texts are stored as read, without splitting the path again; a
// text longer than its field is cut to the field. A path object always owns
// a stamp: a stream without one (or a failed read) leaves a stamp of now.
void TFile::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TFile& file = *Target();
    Store(file.Path, is.ReadStdString());
    Store(file.FileName, is.ReadStdString());
    Store(file.Drive, is.ReadStdString());
    Store(file.Dir, is.ReadStdString());
    Store(file.Ext, is.ReadStdString());
    file.Stamp = owl::ReadOwnedPointer<TTimeDate>(is);
    if (!file.Stamp)
        file.Stamp = std::make_unique<TTimeDate>();
}

void TFile::Streamer::Write(owl::opstream& os) const
{
    const TFile& file = *Target();
    for (const char* text : {file.Path, file.FileName, file.Drive, file.Dir, file.Ext})
        os.WriteString(text);
    os.WriteObjectPointer(file.Stamp.get(), owl::GetStreamModuleId());
}

} // namespace daskel

int FileExists(const char* path)
{
    return path != nullptr && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    const HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
    return names;
}

int DirectoryExists(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return 0;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
        ? 1
        : 0;
}

int StripExtension(char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    int i = static_cast<int>(std::strlen(text)) - 1;
    while (i > 0 && text[i] != '.')
        --i;
    if (text[i] == '.')
        text[i] = '\0';
    return i;
}

int IsValidFileNameChars(const char* name) { return HasOnlyCharsBut(name, FileNameRefused); }

bool IsDeviceFileName(const char* name)
{
    if (name == nullptr)
        return false;
    std::string_view stem(name);
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    auto is = [&stem](const char* device) { return _stricmp(std::string(stem).c_str(), device) == 0; };
    if (is("CON") || is("PRN") || is("AUX") || is("NUL"))
        return true;
    if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9')
        return false;
    const std::string port(stem.substr(0, 3));
    return _stricmp(port.c_str(), "COM") == 0 || _stricmp(port.c_str(), "LPT") == 0;
}

int IsValidExtension(const char* ext)
{
    constexpr std::size_t MaxTypedExt = 5;
    if (ext == nullptr || std::strlen(ext) > MaxTypedExt)
        return 0;
    return HasOnlyCharsBut(ext, ExtensionRefused);
}

int IsValidPathChars(const char* path) { return HasOnlyCharsBut(path, PathRefused); }

int IsDriveSpec(const char* text)
{
    if (text == nullptr)
        return 0;
    if (text[0] == '\0')
        return 1;
    const auto letter = static_cast<unsigned char>(text[0]);
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return isLetter && text[1] == ':' && text[2] == '\0' ? 1 : 0;
}

int IsValidFileName(const char* name)
{
    if (name == nullptr)
        return 0;
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr)
        return IsValidFileNameChars(name);
    const std::string before(name, dot);
    return IsValidFileNameChars(before.c_str()) && IsValidExtension(dot + 1) ? 1 : 0;
}
