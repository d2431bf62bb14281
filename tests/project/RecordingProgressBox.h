#pragma once
// Progress boxes of the scanner-tag regeneration that record what is done
// with them, one line each: "show", "close 1", "deleted", and "text <text>" (or
// "hidden text <text>" while the box's window is not shown). Installed as
// the boxes the project makes while a ProgressBoxes lives; one box can also
// be handed to a walk directly. A box can be told to do something as it
// records a line, as the user presses its Cancel while it shows a text.

#include "project/ScannerProgress.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class RecordingProgressBox : public TScannerProgressBox {
  public:
    using TWatch = std::function<void(const std::string& line)>;

    explicit RecordingProgressBox(std::vector<std::string>& log, TWatch watch = {})
        : Log(log), Watch(std::move(watch))
    {}
    ~RecordingProgressBox() override { Log.push_back("deleted"); }
    RecordingProgressBox(const RecordingProgressBox&) = delete;
    RecordingProgressBox& operator=(const RecordingProgressBox&) = delete;

    void Show() override
    {
        Shown = true;
        Add("show");
    }
    bool IsShown() const override { return Shown; }
    void SetStatusText(const char* text) override { Record(text); }
    void SetStatusTextW(const wchar_t* text) override
    {
        std::string narrow;
        for (const wchar_t* c = text; *c != L'\0'; ++c)
            narrow += static_cast<char>(*c);
        Record(narrow);
    }
    void Close(int result) override
    {
        Shown = false;
        Add("close " + std::to_string(result));
    }

  private:
    void Record(const std::string& text) { Add((Shown ? "text " : "hidden text ") + text); }
    void Add(const std::string& line)
    {
        Log.push_back(line);
        if (Watch)
            Watch(line);
    }

    std::vector<std::string>& Log;
    const TWatch Watch;
    bool Shown = false;
};

class ProgressBoxes {
  public:
    ProgressBoxes()
    {
        Current = this;
        SetScannerProgressMaker(&Make);
    }
    ~ProgressBoxes()
    {
        SetScannerProgressMaker(nullptr);
        Current = nullptr;
    }
    ProgressBoxes(const ProgressBoxes&) = delete;
    ProgressBoxes& operator=(const ProgressBoxes&) = delete;

    // The action runs each time a box records the line.
    void When(const std::string& line, std::function<void()> action)
    {
        WhenLine = line;
        WhenRecorded = std::move(action);
    }

    // What every box made did, in order; "made" when one was made.
    std::vector<std::string> Log;

  private:
    static std::unique_ptr<TScannerProgressBox> Make(owl::TWindow*)
    {
        Current->Log.push_back("made");
        return std::make_unique<RecordingProgressBox>(
            Current->Log, [boxes = Current](const std::string& line) {
                if (line == boxes->WhenLine && boxes->WhenRecorded)
                    boxes->WhenRecorded();
            });
    }

    std::string WhenLine;
    std::function<void()> WhenRecorded;

    static inline ProgressBoxes* Current = nullptr;
};

} // namespace testing_support
