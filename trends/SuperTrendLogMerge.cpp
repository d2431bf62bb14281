// Several SuperTrend log files merged into one for the historical view. The
// merged file is written beside its target and replaces it once whole, so a
// merge that fails leaves the earlier merged file as it was.

#include "foundation/system/FileOperations.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogFiles.h"

#include <cstdio>
#include <vector>

namespace {

// The size of the blocks a source is copied in.
constexpr std::size_t MergeBlockBytes = 1 << 20;

constexpr const char* MergeCopyCaption = "File Copy Failure:";
constexpr const char* MergeOpenCaption = "File Open Failure:";
constexpr const char* MergeAppendCaption = "Append File failure";
constexpr const char* MergeMixedText =
    "The selected log files hold text and binary records and cannot be merged.";

enum class TMergeKind { Empty, Text, Binary };

void MergeReportSystemError(DWORD error, const char* caption)
{
    ShowMessageBox(nullptr, SystemMessageText(error).c_str(), caption, MB_ICONSTOP);
}

// The source open for reading; null after a box saying why it is not.
std::FILE* MergeOpenSource(const std::string& path, const char* caption)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        MergeReportSystemError(GetLastError(), caption);
    return file;
}

TMergeKind MergeKindOf(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) <= 0)
        return TMergeKind::Empty;
    std::rewind(file);
    return IsTextLogFile(file) ? TMergeKind::Text : TMergeKind::Binary;
}

// The kind the sources share, empty ones aside; false after a box when a
// source cannot be opened or the kinds differ.
bool MergeSharedKind(const std::vector<std::string>& sources, TMergeKind& shared)
{
    shared = TMergeKind::Empty;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::FILE* file = MergeOpenSource(sources[i], i == 0 ? MergeCopyCaption : MergeOpenCaption);
        if (file == nullptr)
            return false;
        const TMergeKind kind = MergeKindOf(file);
        std::fclose(file);
        if (kind == TMergeKind::Empty)
            continue;
        if (shared != TMergeKind::Empty && kind != shared) {
            ShowMessageBox(nullptr, MergeMixedText, MergeAppendCaption, MB_ICONSTOP);
            return false;
        }
        shared = kind;
    }
    return true;
}

// Whether anything is left to read from the position, which stays.
bool MergeHasMore(std::FILE* file)
{
    const int next = std::fgetc(file);
    return next != EOF && std::ungetc(next, file) != EOF;
}

// The rest of the source from its position, in blocks, after a line end
// when newLineFirst is set and anything is left; lastByte keeps the last
// byte written. False when a read or a write fails.
bool MergeAppend(std::FILE* source, HANDLE target, bool newLineFirst, std::vector<char>& block,
                 int& lastByte)
{
    if (!MergeHasMore(source))
        return std::ferror(source) == 0;
    if (newLineFirst && !FileOperations().Write(target, "\r\n", 2))
        return false;
    std::size_t got = 0;
    do {
        got = std::fread(block.data(), 1, block.size(), source);
        if (got == 0)
            break;
        if (!FileOperations().Write(target, block.data(), DWORD(got)))
            return false;
        lastByte = static_cast<unsigned char>(block[got - 1]);
    } while (got == block.size());
    return std::ferror(source) == 0;
}

} // namespace

bool MergeSuperTrendLogs(const std::vector<std::string>& sources, const std::string& target)
{
    TMergeKind kind = TMergeKind::Empty;
    if (sources.empty() || !MergeSharedKind(sources, kind))
        return false;
    TReplacingFile merged(target.c_str());
    if (merged.Handle() == INVALID_HANDLE_VALUE) {
        MergeReportSystemError(GetLastError(), MergeCopyCaption);
        return false;
    }
    std::vector<char> block(MergeBlockBytes);
    int lastByte = '\n';
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::FILE* source = MergeOpenSource(sources[i], i == 0 ? MergeCopyCaption : MergeOpenCaption);
        if (source == nullptr)
            return false;
        if (i > 0)
            SkipLogHeader(source);
        // Text records of the next file start on a line of their own.
        const bool newLineFirst = kind == TMergeKind::Text && lastByte != '\n';
        const bool appended =
            MergeAppend(source, merged.Handle(), newLineFirst, block, lastByte);
        std::fclose(source);
        if (!appended) {
            ShowMessageBox(nullptr, sources[i].c_str(), MergeAppendCaption, MB_ICONSTOP);
            return false;
        }
    }
    if (!merged.Commit()) {
        MergeReportSystemError(GetLastError(), MergeCopyCaption);
        return false;
    }
    return true;
}
