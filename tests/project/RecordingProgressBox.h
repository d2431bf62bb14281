#pragma once
// Progress boxes of the scanner-tag regeneration that record what is done
// with them, one line each: "show", "close 1", "deleted", and "text <text>" (or
// "hidden text <text>" while the box's window is not shown). Installed as
// the boxes the project makes while a ProgressBoxes lives; one box can also
// be handed to a walk directly.

#include "project/ScannerProgress.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RecordingProgressBox : public TScannerProgressBox {
  public:
    explicit RecordingProgressBox(std::vector<std::string>& log) : Log(log) {}
    ~RecordingProgressBox() override { Log.push_back("deleted"); }
    RecordingProgressBox(const RecordingProgressBox&) = delete;
    RecordingProgressBox& operator=(const RecordingProgressBox&) = delete;

    void Show() override
    {
        Shown = true;
        Log.push_back("show");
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
        Log.push_back("close " + std::to_string(result));
    }

  private:
    void Record(const std::string& text) { Log.push_back((Shown ? "text " : "hidden text ") + text); }

    std::vector<std::string>& Log;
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

    // What every box made did, in order; "made" when one was made.
    std::vector<std::string> Log;

  private:
    static std::unique_ptr<TScannerProgressBox> Make(owl::TWindow*)
    {
        Current->Log.push_back("made");
        return std::make_unique<RecordingProgressBox>(Current->Log);
    }

    static inline ProgressBoxes* Current = nullptr;
};

} // namespace testing_support
