#pragma once
// The Launch Application attribute (operator-driven kind 9): starts another
// program from a stored command line, shown in a stored state, once per use
// or as a single instance whose window a later use brings back. A string
// variable of the strategy (the "Append String") may supply one more
// argument at run time. A graphic owns one for the operator; an application
// manager owns one and launches it on its trigger.

#include "dynattr/DynAttrGraphic.h"
#include "foundation/text/VantikString.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>
#include <string>

class TProjectContext;
class TQuelan200Tag;
class TReportingManager;

class TDynAttrApplication : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrApplication> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The program's own code for a working folder that cannot be used.
    static constexpr unsigned long WorkingDirectoryInvalid = 0x20000000;

    // Kind 9, empty texts, multiple instances, shown normally, a new empty
    // append tag.
    TDynAttrApplication();
    explicit TDynAttrApplication(owl::streamable_init);
    ~TDynAttrApplication() override;

    TDynAttrApplication* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrApplication; }
    const char* NameOf() const override { return "TDynAttrApplication"; }
    // Equal base attributes, texts, options and append tags; the started
    // process takes no part.
    bool IsEqual(const Object& other) const override;
    void AppendReport(THugeBufferW& report) const override;
    // The base attribute, texts, options, the started process and the append
    // tag; the relative folder only when the source has one. False for a
    // null source.
    bool AssignFrom(const TDynAttrApplication* source);

    // Starts the command line, with appendText (when not empty) as one more
    // quoted argument, in the caller's current folder. True when the
    // process started; a single instance then remembers it. False with the
    // system's error code, or ERROR_INVALID_PARAMETER for an appended text
    // that holds a quote or a control character.
    bool Launch(unsigned long& error, const char* appendText = nullptr);
    // Whether the remembered single instance is still running.
    bool IsInstanceRunning() const;
    // A top-level window enumeration callback, the attribute its parameter:
    // continues past windows of other processes; at the first window of the
    // remembered process it restores an iconic window (maximized or left
    // minimized when the show state says so), brings it to the front and
    // ends the enumeration.
    static BOOL CALLBACK ActivateInstanceProc(HWND window, LPARAM attribute);

    // Run-time failures, as an event of the Launch Application category and,
    // when no manager started the launch, a message box on owner. The scan
    // error's text comes from errorTexts (none: empty).
    void ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                         const TProjectContext* errorTexts, const TReportingManager* manager) const;
    // text is the program or folder concerned; code a system error code or
    // WorkingDirectoryInvalid.
    void ReportLaunchError(HWND owner, const char* text, unsigned long code,
                           const TReportingManager* manager) const;

    unsigned long GetProcessId() const { return processId; }
    HANDLE GetProcessHandle() const { return processHandle.get(); }

    // Program path and arguments.
    std::unique_ptr<TVantikString> commandLine;
    // The folder the program starts in.
    std::unique_ptr<TVantikString> workingDirectory;
    // The "Append String" variable.
    std::unique_ptr<TQuelan200Tag> appendTag;
    // 0 Multiple Instance, any other Single Instance.
    int launchOption = 0;
    // The show state of the program's window: 5 (SW_SHOW) normal, 2
    // minimized, 3 maximized.
    int showCommand = SW_SHOW;
    // Non-zero: the working folder is kept relative to the project folder.
    int relativeToProject = 0;
    TVantikString relativeWorkingDirectory{16};

  private:
    // The single instance last started. Copies share the query handle, which
    // the last of them closes.
    std::shared_ptr<void> processHandle;
    unsigned long processId = 0;
};

// The command line a launch runs: the program path of the stored line
// quoted, so that a path with blanks can name no other program, the rest
// as stored, then appendText as one quoted argument. The program path is a
// quoted part as it stands; else the first blank-ended part that ends in an
// executable extension (.exe, .com, .bat, .cmd); else the longest one that
// names an existing file, as it stands or with ".exe"; else the first word.
// False, out unchanged, when appendText holds a quote or a control
// character.
bool LaunchCommandLine(const char* stored, const char* appendText, std::string& out);
