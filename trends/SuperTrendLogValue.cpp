// The live writer of SuperTrend log files: each value that leaves its pen's
// deadband goes to the SuperTrend's log writer as a text line or a binary
// record.

#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include <cmath>

namespace {

// The room a record buffer starts with, and how it grows.
constexpr int LogRecordStartBytes = 16;
constexpr float LogBufferGrowth = 0.05f;

} // namespace

void TSuperTrend::BuildLogHeader(std::string& out) const
{
    out += BuildSuperTrendLogHeader(*this, LogDateMarker() == 'U');
}

void TSuperTrend::LogValue(int pen, SYSTEMTIME time, float value, bool forced)
{
    // Undetermined counts as this computer logging.
    if (GetLoggingComputer() == TLoggingComputer::AnotherComputer || LoggingActive == 0
        || LogFile == nullptr)
        return;
    float& last = LastLoggedValues.at(std::size_t(pen));
    if (!forced && Deadbands.at(std::size_t(pen)) > std::fabs(last - value))
        return;
    last = value;

    THugeBuffer record(LogRecordStartBytes, LogBufferGrowth);
    TTimeDate now;
    const char marker = LogDateMarker();
    if (SaveAsText != 0) {
        if (HeaderPending != 0) {
            std::string text;
            BuildLogHeader(text);
            auto header = std::make_unique<THugeBuffer>(int(text.size()), LogBufferGrowth);
            header->Append(text.data(), int(text.size()));
            LogFile->SetHeader(header.release());
            HeaderPending = 0;
        }
        record.Append(
            FormatTextLogRecord(pen, time, GetPen(pen).GetLogResolution(), value, marker == 'U')
                .c_str());
    } else {
        FILETIME stamp{};
        SystemTimeToFileTime(&time, &stamp);
        SuperTrendLogRecord bytes;
        InitLogRecord(bytes);
        bytes.Set(marker, pen, stamp, value);
        // The writer ends every record with CR LF, completing the 16 bytes.
        record.Append(reinterpret_cast<const char*>(bytes.Bytes), SuperTrendLogRecord::Size - 2);
    }
    LogFile->WriteLine(&record, &now, OpenProject());
}
