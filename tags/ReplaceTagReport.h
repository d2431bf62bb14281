#pragma once
// The failures of the tag replace commands: every tag whose replacement its
// engine's strategy does not accept is recorded with the object that holds
// it. After a run the user sees them in a box and may open them in Notepad,
// appended to "ReplaceTagFailures.txt" in the project folder. The project
// owns one report and publishes it while it exists.

#include <memory>
#include <string>
#include <vector>

class TQuelan200Tag;

class TReplaceTagReport {
  public:
    // What Add takes for "the kind being walked", and that kind when no
    // walk is under way.
    static constexpr int CurrentKind = -1;
    // The object kinds of Add and SetKind; any other kind is "Unknown".
    enum TObjectKind : int {
        Window = 0,
        AlarmPoint = 1,
        SuperTrend = 2,
        Trend = 3,
        HistoricalLog = 4,
        Recipe = 5,
        WindowManager = 6,
        SoundManager = 7,
        ApplicationManager = 8,
        Snapshot = 9,
        GraphicObject = 10,
    };

    struct TEntry {
        // The kind's label, padded to 19 characters, and ": ".
        std::string KindLabel;
        std::string ObjectName;
        std::string TagName;
        // The object's name when it was given as wide text.
        std::wstring ObjectNameW;
    };

    TReplaceTagReport();
    TReplaceTagReport(const TReplaceTagReport&) = delete;
    TReplaceTagReport& operator=(const TReplaceTagReport&) = delete;

    // The walkers name the kind and the object they walk before walking it,
    // and CurrentKind with an empty name afterwards.
    void SetKind(int kind) { Kind = kind; }
    void SetCurrentName(const char* name) { CurrentName = name != nullptr ? name : ""; }
    // Records the tag under the object: the given kind (CurrentKind for the
    // one being walked) and the object's name, 8-bit or wide, else the
    // current name. A graphic object's current name carries a one-character
    // prefix, which its entries leave out.
    void Add(int kind, const char* objectName, const TQuelan200Tag& tag,
             const wchar_t* objectNameW);
    // With failures recorded, lists them (nine of eleven or more, and how
    // many more) in a box over the focus window that offers Notepad.
    void Show() const;
    void Clear() { Entries.clear(); }
    // Appends the failures to the project folder's "ReplaceTagFailures.txt"
    // and opens the file in the system's Notepad. False, after a box, when
    // the file cannot be opened.
    bool WriteFile() const;

    const std::vector<std::unique_ptr<TEntry>>& GetEntries() const { return Entries; }

  private:
    std::vector<std::unique_ptr<TEntry>> Entries;
    int Kind = CurrentKind;
    std::string CurrentName;
};

// The open project's report, null while there is none; it stays the
// setter's.
TReplaceTagReport* GetReplaceTagReport();
void SetReplaceTagReport(TReplaceTagReport* report);

// The replace commands' access to the open project's report; without one
// nothing is recorded or shown.
void ReplaceTagReportSetKind(int kind);
void ReplaceTagReportSetName(const char* name);
void ReplaceTagReportAdd(int kind, const char* objectName, const TQuelan200Tag* tag,
                         const wchar_t* objectNameW);
// A list's walk records its failures under its kind while the object
// lives; afterwards no kind and no object are current.
class TReplaceTagReportKind {
  public:
    explicit TReplaceTagReportKind(int kind) { ReplaceTagReportSetKind(kind); }
    ~TReplaceTagReportKind()
    {
        ReplaceTagReportSetKind(TReplaceTagReport::CurrentKind);
        ReplaceTagReportSetName("");
    }
    TReplaceTagReportKind(const TReplaceTagReportKind&) = delete;
    TReplaceTagReportKind& operator=(const TReplaceTagReportKind&) = delete;
};
void ReplaceTagReportShow();
void ReplaceTagReportClear();
bool ReplaceTagReportWriteFile();

// The report file's path for a project folder: a trailing backslash of the
// folder is dropped, then "\ReplaceTagFailures.txt" follows.
std::string ReplaceTagReportPath(const char* folder);
