#include "project/ReportFile.h"

#include "foundation/system/FileOperations.h"
#include "foundation/text/HugeBuffer.h"

#include <windows.h>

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
    const DWORD size = DWORD(text.Length()) * sizeof(wchar_t);
    const bool written = size == 0 || files.Write(file, text.GetText(), size);
    const bool closed = files.Close(file);
    return written && closed ? TReportFileResult::Written : TReportFileResult::NotWritten;
}
