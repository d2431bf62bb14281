/*
 * Writes the fixed-size header of a file and judges one that is read. The reader tests tag and
 * kind, then the version against the one the program writes, and for an older file the oldest
 * readable version and the type of project that asks. Once tag and kind have passed, the file's
 * version stands in CurrentFileVersion, on which the comparisons here and the later version gates
 * depend. A refusal shows a message and gives 0.
 */
#include "foundation/streams/FileHeader.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "resources/TypeIds.h"
#include "resources/foundation/StringIds.h"

#include <cstdio>
#include <cstring>

namespace {

// Header layout.
constexpr int TagOffset = 0;
constexpr int TagSize = 20;
constexpr int KindOffset = 20;
constexpr int VersionOffset = 22;
constexpr int VersionSize = 16;
constexpr int ConvertedOffset = 38;
constexpr int BuildOffset = 53;
constexpr int BuildSize = 18;

const char* const FileTag = "MMI File";

// Versions the reader tells apart.
const char* const OldestReadableVersion = "A7.0a";
const char* const CurrentAddressVersion = "A8.0a";

constexpr UINT WarningStyle = MB_ICONEXCLAMATION | MB_SYSTEMMODAL;
constexpr UINT QuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;

int Refuse(const char* fileName, int messageId)
{
    ShowMessageBoxTextId(GetFocus(), messageId, fileName, WarningStyle);
    return 0;
}

short KindOf(const char* header)
{
    // Copied rather than read through a cast pointer, since a char buffer need not be aligned for
    // a short.
    short kind;
    std::memcpy(&kind, header + KindOffset, sizeof kind);
    return kind;
}

// Whether the file's controller item addresses are in the current form.
void SetCurrentFormat(TProjectContext* project)
{
    // A file of version A7.5b compares as older and gives false; A8.0a itself gives true.
    project->SetScannerTagsCurrent(CompareFileVersion(CurrentAddressVersion) != fvOlder);
}

// An older file read by the configurator.
int AcceptOlderFile(const char* fileName, short kind, TProjectContext* project, bool quiet,
                    bool notify)
{
    switch (kind) {
        case fkWindow:
            return 1;
        case fkSymbol:
            ShowMessageBoxTextId(GetFocus(), IDS_OLDER_SYMBOL_FILE, fileName, WarningStyle);
            return 1;
        case fkProject:
            project->SetOlderFile();
            // A quiet read skips both the question and the notice to the main frame, and accepts
            // the file.
            if (!quiet) {
                if (ShowMessageBoxTextId(GetFocus(), IDS_OLDER_PROJECT_QUESTION, fileName,
                                         QuestionStyle)
                    == IDNO)
                    return 0;
                if (notify && MainFrameHandle() != nullptr) {
                    SendMessageA(MainFrameHandle(), WM_OLDER_PROJECT, 0,
                                 reinterpret_cast<LPARAM>(CurrentFileVersion));
                    return 1;
                }
            }
            SetCurrentFormat(project);
            return 1;
        default:
            return Refuse(fileName, IDS_UNRECOGNIZED_FILE_FORMAT);
    }
}

} // namespace

void WriteFileHeader(owl::opstream& os, int kind)
{
    // The zeros mark the file as not converted and fill the gaps between the fields.
    char header[FileHeaderSize] = {};
    std::strcpy(header + TagOffset, FileTag);
    const short fileKind = static_cast<short>(kind);
    std::memcpy(header + KindOffset, &fileKind, sizeof fileKind);
    std::strcpy(header + VersionOffset, CurrentFormatVersion);
    // "R10.5c Build 0021" takes 17 characters and a terminator, exactly the 18 of BuildSize; a
    // longer text would be cut.
    std::snprintf(header + BuildOffset, BuildSize, "%s Build %04d", ProductVersionText,
                  ProductBuildNumber);
    os.WriteBytes(header, sizeof header);
}

int ReadFileHeader(const char* fileName, owl::ipstream& is, int expectedKind,
                   TProjectContext* project, char* header, bool quiet, bool notify)
{
    std::memset(header, 0, FileHeaderSize);
    is.ReadBytes(header, FileHeaderSize);
    // The file may fill these fields to the last byte, so both texts are ended by force before
    // they are compared or copied.
    header[TagSize - 1] = '\0';
    header[VersionOffset + VersionSize - 1] = '\0';

    // A short header (or a file that could not be opened) is no header.
    const short kind = KindOf(header);
    // fkProject is 0, the same as in the zeroed buffer, so a matching kind alone does not show
    // that a header was read.
    if (!is.Good() || _stricmp(header + TagOffset, FileTag) != 0 || kind != expectedKind)
        return Refuse(fileName, IDS_UNRECOGNIZED_FILE_FORMAT);

    CurrentFileVersion->Assign(header + VersionOffset, 0);
    const bool converted = header[ConvertedOffset] == 1;
    // Versions compare by number, not as text: A8.9z is older than A8.10a, because minor 9 is
    // below 10.
    switch (CompareFileVersion(CurrentFormatVersion)) {
        case fvSame:
            return converted ? Refuse(fileName, IDS_CONVERTED_PROJECT) : 1;
        case fvNewer:
            return Refuse(fileName, IDS_NEWER_FILE_VERSION);
        case fvNotComparable:
            return Refuse(fileName, IDS_VERSION_NOT_COMPARABLE);
        default:
            break;
    }

    const bool tooOld = CompareFileVersion(OldestReadableVersion) == fvOlder;
    if (project->IsA() == TypeId::TConProject) {
        if (converted)
            return Refuse(fileName, IDS_CONVERTED_PROJECT);
        if (tooOld)
            return Refuse(fileName, IDS_VERSION_NOT_SUPPORTED_CONFIGURATOR);
        return AcceptOlderFile(fileName, kind, project, quiet, notify);
    }
    if (tooOld)
        return Refuse(fileName, IDS_VERSION_NOT_SUPPORTED_RUNTIME);
    SetCurrentFormat(project);
    return Refuse(fileName, IDS_OLDER_PROJECT_RUNTIME);
}
