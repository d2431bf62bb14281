/*
 * Builds report files on disk: CreateReportFile empties the file, then AppendToReportFile opens
 * it, writes one section through WriteReportText and closes it again, so no handle stays open
 * between sections.
 */
#include "project/ReportFile.h"

#include "foundation/system/FileOperations.h"
#include "foundation/system/KeptError.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/HugeBuffer.h"

bool CreateReportFile(const std::string& path)
{
    TFileOperations& files = FileOperations();
    const HANDLE file = files.Create(path.c_str(), CREATE_ALWAYS);
    return file != INVALID_HANDLE_VALUE && files.Close(file);
}

TReportFileResult AppendToReportFile(const std::string& path, const THugeBufferW& text)
{
    TFileOperations& files = FileOperations();
    const HANDLE file = files.Append(path.c_str());
    if (file == INVALID_HANDLE_VALUE)
        return TReportFileResult::NotOpened;
    if (!WriteReportText(file, text)) {
        // Closing can change the thread's last error, so the write's error is kept for the
        // caller's GetLastError.
        const TKeptError kept;
        files.Close(file);
        return TReportFileResult::NotWritten;
    }
    return files.Close(file) ? TReportFileResult::Written : TReportFileResult::NotWritten;
}

bool WriteReportText(HANDLE file, const THugeBufferW& text)
{
    // Five code units make 10 bytes; an empty text succeeds without a write.
    const DWORD size = DWORD(text.Length()) * sizeof(wchar_t);
    return size == 0 || FileOperations().Write(file, text.GetText(), size);
}

std::string ReportFileProblem(const char* what, const std::string& path, DWORD error)
{
    return std::string(what) + " " + path + "\n\n" + SystemMessageText(error);
}
