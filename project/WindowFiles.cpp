#include "project/WindowFiles.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/ObjectStreamFile.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"

#include <memory>

namespace {

// The window files' letter.
constexpr char WindowFileLetter = 'W';
constexpr const char* FourDigitNamingVersion = "A8.3n";

} // namespace

TWindowFileNaming NamingOfProjectBeingRead()
{
    return CompareFileVersion(FourDigitNamingVersion) == fvOlder ? TWindowFileNaming::Old
                                                                 : TWindowFileNaming::Current;
}

std::string WindowFilePath(const daskel::TFile& projectFile, int windowId, TWindowFileNaming naming)
{
    const std::unique_ptr<daskel::TFile> file(projectFile.Clone());
    if (naming == TWindowFileNaming::Old)
        file->SetNumberedExt36(WindowFileLetter, windowId);
    else
        file->SetNumberedExt(WindowFileLetter, windowId);
    return file->GetPath();
}

// The header of a window file, the window's properties, then its contents.
int TConProject::WriteWindowFile(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return 0;
    const std::string path = WindowFilePath(*ProjectFile, window->GetWindowId());
    const bool written = WriteObjectStreamFile(path.c_str(), [window](owl::opstream& os) {
        WriteFileHeader(os, fkWindow);
        os << static_cast<const TWindowProperties*>(window->GetProperties());
        os << static_cast<const TPicture*>(window->GetContents());
    });
    if (!written)
        return 0;
    window->ClearModified();
    return -1;
}
