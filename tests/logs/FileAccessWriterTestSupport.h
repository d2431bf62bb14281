#pragma once
// What the writer tests share: a project with a folder and a date format, a
// clock standing at 14:05:09 on Monday 2 March 2026, an event manager that
// records what the writer posts, and a log of the alarm log's kind whose
// path C:\Logs\ALARMS.ALM lies in the test's own folder.

#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "logs/FileAccess.h"
#include "support/EventRecorder.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"
#include "support/TimeStamps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class LogProject : public TestProject {
  public:
    explicit LogProject(std::string folder) : Folder(std::move(folder)) {}

    bool DateFormatMonthFirst() const override { return MonthFirst; }
    const char* GetFolder() const override { return Folder.c_str(); }
    void AnnounceLogFileName(const char* path) override { Announced.emplace_back(path); }

    std::string Folder;
    bool MonthFirst = true;
    std::vector<std::string> Announced;
};

// Monday 2 March 2026, 14:05:09.470 unless a test moves it.
class FixedClock : public TLogClock {
  public:
    SYSTEMTIME LocalTime() const override { return Now; }
    SYSTEMTIME Now{2026, 3, 1, 2, 14, 5, 9, 470};
};

inline TTimeDate MondaySecondOfMarch() { return MakeStamp(3, 2, 126, 14, 5, 9, 0); }

// The alarm log in a folder of the test's own, at 14:05:09 on Monday 2 March
// 2026.
class LogFixture : public testing::Test {
  protected:
    explicit LogFixture(const char* folderPrefix, const char* logName = "ALARMLOG")
        : Folder(folderPrefix), Project(Folder.Path()), LogName(logName)
    {}

    // A log whose path is <folder>\Logs\<fileName>, on the fixed clock.
    template <class Log = TFileAccess>
    std::unique_ptr<Log> MakeLog(const char* fileName = "ALARMS.ALM")
    {
        auto log = std::make_unique<Log>(&LogName);
        const daskel::TFile path(LogsIn(fileName).c_str());
        log->SetLogPath(&path);
        log->SetClock(&Clock);
        return log;
    }
    std::string LogsIn(const std::string& name) const { return Folder.In("Logs\\" + name); }

    static std::unique_ptr<THugeBufferW> Text(const wchar_t* text)
    {
        auto buffer = std::make_unique<THugeBufferW>(64, 0.05f);
        buffer->Append(text);
        return buffer;
    }
    void Write(TFileAccess& log, const wchar_t* line)
    {
        TTimeDate now = Now;
        log.WriteLine(Text(line).get(), &now, &Project);
    }
    void SetHeader(TFileAccess& log, const wchar_t* header)
    {
        log.SetHeader(Text(header).release());
    }

    TempFolder Folder;
    LogProject Project;
    TVantikString LogName;
    FixedClock Clock;
    TTimeDate Now = MondaySecondOfMarch();
};

// A file's UTF-16 text after its byte-order mark (the mark is required).
inline std::wstring WideFileText(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return L"<no byte-order mark>";
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
}

} // namespace testing_support
