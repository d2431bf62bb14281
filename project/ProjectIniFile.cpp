/*
 * Finds, creates and converts the INI file that goes with a project file, and tells callers which
 * file stands in for it during a save. Live TProjectIniRedirect objects form a chain through
 * Outer, newest first from CurrentRedirect, and ProjectIniInUse walks it. Each destructor restores
 * the head its constructor found, so redirects must end in the reverse order of their creation.
 */
#include "project/ProjectIniFile.h"

#include "foundation/system/File.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"

#include <windows.h>

#include <memory>

namespace {

const TProjectIniRedirect* CurrentRedirect = nullptr;

constexpr char ByteOrderMark[] = {'\xFF', '\xFE'};

// Ignores case by ordinal rules, so C:\A.INI matches c:\a.ini. Nothing is normalised: a relative
// path does not match the full path of the same file.
bool SamePath(const std::string& a, const std::string& b)
{
    const std::wstring wideA = daskel::detail::AnsiToWide(a.c_str());
    const std::wstring wideB = daskel::detail::AnsiToWide(b.c_str());
    return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE)
        == CSTR_EQUAL;
}

} // namespace

std::string ProjectIniPath(const daskel::TFile& projectFile)
{
    const std::unique_ptr<daskel::TFile> ini(projectFile.Clone());
    ini->SetExt(TStringResource(IDS_INI_EXTENSION).GetText());
    return ini->GetPath();
}

TProjectIniRedirect::TProjectIniRedirect(std::string path, std::string staged)
    : Path(std::move(path)), Staged(std::move(staged)), Outer(CurrentRedirect)
{
    CurrentRedirect = this;
}

TProjectIniRedirect::~TProjectIniRedirect() { CurrentRedirect = Outer; }

std::string ProjectIniInUse(const std::string& path)
{
    // The innermost redirect wins when two name the same path.
    for (const TProjectIniRedirect* redirect = CurrentRedirect; redirect != nullptr;
         redirect = redirect->Outer)
        if (SamePath(redirect->Path, path))
            return redirect->Staged;
    return path;
}

std::string NewIniBytes() { return std::string(ByteOrderMark, sizeof ByteOrderMark); }

std::string WideIniBytes(const std::string& bytes)
{
    // compare() clamps to the string's length, so empty or one-byte input does not match and is
    // converted.
    if (bytes.compare(0, sizeof ByteOrderMark, ByteOrderMark, sizeof ByteOrderMark) == 0)
        return bytes;
    // Conversion ends at the first zero byte. "ab" becomes six bytes: FF FE 61 00 62 00.
    const std::wstring wide = daskel::detail::AnsiToWide(bytes.c_str());
    return NewIniBytes()
        + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

void WriteIniTitle(const std::string& file)
{
    WritePrivateProfileStringA(TStringResource(IDS_INI_ABOUT_SECTION).GetText(),
                               TStringResource(IDS_INI_TITLE_KEY).GetText(),
                               TStringResource(IDS_INI_PROJECT_TITLE).GetText(), file.c_str());
}

bool CreateIniFile(const std::string& path)
{
    const std::string bytes = NewIniBytes();
    if (!ReplaceFileContents(path.c_str(), {{bytes.data(), static_cast<DWORD>(bytes.size())}}))
        return false;
    WriteIniTitle(path);
    return true;
}
