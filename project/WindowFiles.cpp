/*
 * Names, writes and reads back the files that hold one window each. WriteWindowFile works out the
 * path, has StreamWindowFile build the bytes in memory and only then replaces the file on disk.
 * ReadWindowFileObjects takes the two objects from a stream in the order its caller names.
 */
#include "project/WindowFiles.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/ReplacingFile.h"
#include "owl/Except.h"
#include "owl/OwnedPointer.h"
#include "project/ConProject.h"
#include "project/ObjectStreamFile.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"

#include <windows.h>

#include <cctype>
#include <memory>
#include <new>

namespace {

constexpr const char* FourDigitNamingVersion = "A8.3n";

} // namespace

TWindowFileNaming NamingOfProjectBeingRead()
{
    // No file is passed, so the answer goes by the version in force at the call; ask while the
    // project file is being read.
    return CompareFileVersion(FourDigitNamingVersion) == fvOlder ? TWindowFileNaming::Old
                                                                 : TWindowFileNaming::Current;
}

std::string WindowFilePath(const daskel::TFile& projectFile, int windowId, TWindowFileNaming naming)
{
    // Window 11 gets W0b in the old naming and W0011 in the current one.
    return daskel::TFile::PathWithExt(projectFile.GetPath(),
                                      naming == TWindowFileNaming::Old
                                          ? daskel::TFile::NumberedExt36(WindowFileLetter, windowId)
                                          : daskel::TFile::NumberedExt(WindowFileLetter, windowId));
}

// These members are defined here because the header only declares TPicture and TWindowProperties,
// and a unique_ptr needs the complete type to delete its object.
TWindowFileObjects::TWindowFileObjects() = default;
TWindowFileObjects::~TWindowFileObjects() = default;
TWindowFileObjects::TWindowFileObjects(TWindowFileObjects&&) noexcept = default;
TWindowFileObjects& TWindowFileObjects::operator=(TWindowFileObjects&&) noexcept = default;

bool ReadWindowFileObjects(owl::ipstream& is, bool newLayout, TWindowFileObjects& read)
{
    // The caller's earlier objects go first and the new ones gather in a local, so a failure at
    // any point leaves read empty.
    read = TWindowFileObjects();
    TWindowFileObjects objects;
    try {
        if (!newLayout)
            objects.Contents = owl::ReadOwnedPointer<TPicture>(is);
        objects.Properties = owl::ReadOwnedPointer<TWindowProperties>(is);
        if (newLayout)
            objects.Contents = owl::ReadOwnedPointer<TPicture>(is);
    } catch (const owl::TXBase&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A stream can go bad without throwing, so its state and both pointers are tested as well.
    if (!is.Good() || objects.Properties == nullptr || objects.Contents == nullptr)
        return false;
    read = std::move(objects);
    return true;
}

int TConProject::WriteWindowFile(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return 0;
    const std::string path = WindowFilePath(*ProjectFile, window->GetWindowId());
    std::string bytes;
    // If streaming fails, the replacement is not tried and the existing file stays as it was.
    // Either failure returns before ClearModified, so the window keeps its modified mark.
    if (!StreamWindowFile(*window, bytes)
        || !ReplaceFileContents(path.c_str(), {{bytes.data(), static_cast<DWORD>(bytes.size())}}))
        return 0;
    window->ClearModified();
    // Nonzero means written; SaveNewScannerTagNames compares the result with 0.
    return -1;
}

// The header of a window file, the window's properties, then its contents.
bool TConProject::StreamWindowFile(const TMMIDrawWindow& window, std::string& bytes,
                                   const owl::TStreamableBase** unstreamable)
{
    return StreamObjectFile(
        [&window](owl::opstream& os) {
            // This order is the one ReadWindowFileObjects expects when newLayout is true, once the
            // header has been consumed.
            WriteFileHeader(os, fkWindow);
            os << static_cast<const TWindowProperties*>(window.GetProperties());
            os << static_cast<const TPicture*>(window.GetContents());
        },
        bytes, unstreamable);
}

bool IsWindowFileExtension(const std::string& ext)
{
    // The cast matters because toupper is undefined for a negative char.
    if (ext.empty() || std::toupper(static_cast<unsigned char>(ext[0])) != 'W')
        return false;
    // WAV has the same shape as the old extension of window 391 (10 * 36 + 31), and the sound file
    // takes precedence.
    if (ext.size() == 3)
        return lstrcmpiA(ext.c_str(), "WAV") != 0;
    if (ext.size() != 5)
        return false;
    for (std::size_t i = 1; i < ext.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(ext[i])))
            return false;
    return true;
}
