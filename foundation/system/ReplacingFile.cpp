/*
 * Carries bytes from memory to disk by way of temporary files whose names tell which target they
 * belong to. CreateTemporaryFor builds such a name, and IsTemporaryName and IsTemporaryFor take it
 * apart again, so the two sides must change together. TReplacingFile owns the open handle and the
 * name: a successful Commit gives up both, and the destructor closes and deletes what is still
 * held. Where a write or flush fails, the handle is closed under a TKeptError, so that the caller
 * still reads the error of the step that failed. Appending works on the file in place, without a
 * temporary.
 */
#include "foundation/system/ReplacingFile.h"

#include "foundation/system/FileOperations.h"
#include "foundation/system/KeptError.h"
#include "foundation/system/WideFilePath.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr char TemporarySuffix[] = ".dsktmp";

bool IsHexDigits(const std::string& text, std::size_t begin, std::size_t end)
{
    // An empty range is refused, so that a tail lacking either number, such as "~-3.dsktmp", does
    // not pass.
    if (begin >= end)
        return false;
    for (std::size_t i = begin; i < end; ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0)
            return false;
    return true;
}

// Whether tail, the part of a name after the target's, is "~PROCESS-SERIAL"
// and the suffix.
bool IsTemporaryTail(const std::string& tail)
{
    const std::size_t suffixLength = sizeof TemporarySuffix - 1;
    // The length test comes first: it keeps the subtraction below from wrapping round and leaves
    // at least one character before the suffix for the '~'.
    if (tail.size() <= suffixLength || tail[0] != '~'
        || _stricmp(tail.c_str() + tail.size() - suffixLength, TemporarySuffix) != 0)
        return false;
    const std::size_t end = tail.size() - suffixLength;
    const std::size_t dash = tail.find('-');
    // In "~1a4-3.dsktmp" the suffix starts at 6 and the dash is at 4, so the digits checked are
    // those at 1 to 3 and at 5.
    return dash != std::string::npos && dash < end && IsHexDigits(tail, 1, dash)
        && IsHexDigits(tail, dash + 1, end);
}

// Where the file name of path starts.
std::size_t NameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

template <class Parts>
bool WriteParts(HANDLE file, const Parts& parts)
{
    for (const TFilePart& part : parts)
        if (!FileOperations().Write(file, part.Data, part.Size))
            return false;
    return true;
}

// Closed even when the flush fails, GetLastError then telling why the flush
// failed.
bool FlushAndClose(HANDLE file)
{
    if (FileOperations().Flush(file))
        return FileOperations().Close(file);
    const TKeptError kept;
    FileOperations().Close(file);
    return false;
}

} // namespace

HANDLE CreateTemporaryFor(const std::string& target, std::string& temporary)
{
    // A name left by an earlier process of the same id is skipped over.
    static std::atomic<unsigned> serial{0};
    // The serial is shared by all threads and rises with each attempt, so no two calls in this
    // process try the same name until it wraps round. The limit ends the search when name after
    // name is taken.
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        char tail[48];
        std::snprintf(tail, sizeof tail, "~%lx-%x%s", GetCurrentProcessId(), ++serial,
                      TemporarySuffix);
        // With process 1a4 and serial 3, "C:\P\Data.txt" gives "C:\P\Data.txt~1a4-3.dsktmp"; a
        // name longer than the stem length loses its end, extension included.
        const std::string name = WithFileNameCut(target, TemporaryStemLength) + tail;
        const HANDLE file = FileOperations().Create(name.c_str(), CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE) {
            temporary = name;
            return file;
        }
        // Only a taken name is worth another try; an error such as a missing folder would meet the
        // next name too.
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return INVALID_HANDLE_VALUE;
}

bool IsTemporaryName(const std::string& name)
{
    // The last '~' starts the tail, because the target's own name may hold one, as in
    // "a~b.txt~1a4-3.dsktmp". A '~' at 0 would leave no stem.
    const std::size_t tilde = name.rfind('~');
    return tilde != std::string::npos && tilde > 0 && IsTemporaryTail(name.substr(tilde));
}

// The folder and the stem, everything before the tail's '~', start target.
bool IsTemporaryFor(const std::string& temporary, const std::string& target)
{
    // For the target "C:\P\Data.txt" the name starts at 5 and the length is 13, so the '~' may
    // stand at 6 to 13: at least one character of stem, and no more than the whole name. Comparing
    // up to the '~' covers folder and stem at once, without regard to case.
    const std::size_t nameStart = NameStart(target);
    const std::size_t tilde = temporary.rfind('~');
    return tilde != std::string::npos && tilde > nameStart && tilde <= target.size()
        && NameStart(temporary) == nameStart
        && _strnicmp(temporary.c_str(), target.c_str(), tilde) == 0
        && IsTemporaryTail(temporary.substr(tilde));
}

std::string WithFileNameCut(const std::string& path, std::size_t length)
{
    // CharNextA steps over a double-byte character as a whole, so length counts characters while
    // the result is cut at a byte offset. A shorter name ends the loop at its NUL and comes back
    // unchanged.
    const char* const begin = path.c_str();
    const char* end = begin + NameStart(path);
    for (std::size_t count = 0; *end != '\0' && count < length; ++count)
        end = CharNextA(end);
    return path.substr(0, static_cast<std::size_t>(end - begin));
}

// Takes over the handle: it is closed on every way out, so the caller must not use it again.
bool WriteAndClose(HANDLE file, std::initializer_list<TFilePart> parts)
{
    if (WriteParts(file, parts))
        return FlushAndClose(file);
    const TKeptError kept;
    FileOperations().Close(file);
    return false;
}

bool FlushFileAt(const std::string& path)
{
    // OPEN_EXISTING makes a missing file a failure instead of leaving an empty one in its place.
    const HANDLE file = FileOperations().Create(path.c_str(), OPEN_EXISTING);
    return file != INVALID_HANDLE_VALUE && FlushAndClose(file);
}

bool ReadFileBytes(const char* path, std::string& bytes)
{
    const HANDLE file = CreateFileW(WideFilePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Cleared only once the file is open, so a failed open leaves bytes alone; a read failing
    // midway leaves the part read so far.
    bytes.clear();
    char chunk[64 * 1024];
    DWORD got = 0;
    bool read = true;
    // A successful read of no bytes is the end of the file; read then stays true, and a failed
    // read leaves it false.
    while ((read = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0)
        bytes.append(chunk, got);
    const TKeptError kept;
    CloseHandle(file);
    return read;
}

TReplacingFile::TReplacingFile(const char* path) : Path(path)
{
    File = CreateTemporaryFor(Path, Temporary);
}

TReplacingFile::~TReplacingFile()
{
    // The file is closed before it is deleted, and the caller's last error outlives both.
    const TKeptError kept;
    if (File != INVALID_HANDLE_VALUE)
        FileOperations().Close(File);
    if (!Temporary.empty())
        FileOperations().Delete(Temporary.c_str());
}

std::string TReplacingFile::HandOver()
{
    // Temporary stays set even when the close fails, so that the destructor still deletes the file
    // and a later Commit can still find it.
    const HANDLE file = File;
    File = INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE && !FileOperations().Close(file))
        return {};
    return Temporary;
}

bool TReplacingFile::Commit()
{
    if (Temporary.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // FlushAndClose closes the handle whether or not it succeeds, so File is given up first;
    // otherwise the destructor would close it a second time.
    const HANDLE file = File;
    File = INVALID_HANDLE_VALUE;
    // After HandOver no handle is left, and the file is opened again by its name to flush what the
    // other writer put there.
    const bool onDisk = file != INVALID_HANDLE_VALUE ? FlushAndClose(file) : FlushFileAt(Temporary);
    if (!onDisk || !FileOperations().Replace(Temporary.c_str(), Path.c_str()))
        return false;
    // The name is forgotten only after the move; after a failure it remains for the destructor to
    // delete.
    Temporary.clear();
    return true;
}

namespace {

template <class Parts>
bool ReplaceFileWith(const char* path, const Parts& parts)
{
    // When a write or the commit fails, target's destructor removes the temporary file on return.
    TReplacingFile target(path);
    return target.Handle() != INVALID_HANDLE_VALUE && WriteParts(target.Handle(), parts)
        && target.Commit();
}

} // namespace

bool ReplaceFileContents(const char* path, std::initializer_list<TFilePart> parts)
{
    return ReplaceFileWith(path, parts);
}

bool ReplaceFileContents(const char* path, const std::vector<TFilePart>& parts)
{
    return ReplaceFileWith(path, parts);
}

HANDLE OpenFileForAppend(const char* path)
{
    const HANDLE file = FileOperations().Create(path, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    if (SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        const TKeptError kept;
        FileOperations().Close(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

bool AppendFileContents(const char* path, std::initializer_list<TFilePart> parts)
{
    const HANDLE file = OpenFileForAppend(path);
    return file != INVALID_HANDLE_VALUE && WriteAndClose(file, parts);
}

bool AppendLinesToFile(const std::string& path, const std::vector<std::string>& lines)
{
    // The lines are joined first and go out as one part, in a single write.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return AppendFileContents(path.c_str(), {{text.data(), static_cast<DWORD>(text.size())}});
}
