/*
 * Turns each failed replacement into an entry of ready text, so that the box and the file can be
 * produced later without the tag or its object. A walk sets the kind and name first, failures are
 * added against them, and Show then lists the entries and, on Yes, writes them to the file. The
 * free functions pass these calls on to the published report and do nothing while there is none.
 * Entries stay until Clear, so without it the next run would list and append the earlier ones
 * again.
 */
#include "tags/ReplaceTagReport.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "tags/Quelan200Tag.h"

#include <windows.h>

namespace {

// Borrowed and not deleted here. Whoever set it must set null before destroying the report, or the
// functions below would use a dangling pointer.
TReplaceTagReport* CurrentReport = nullptr;

// Room the report keeps for failures from the start.
constexpr std::size_t ReservedEntries = 100;
// A box lists at most this many failures in full; with more, the first
// ListedWithMore and how many more.
constexpr std::size_t ListedInFull = 10;
constexpr std::size_t ListedWithMore = 9;

const char* KindLabel(int kind)
{
    // Indexed by TObjectKind, so a new kind needs its label at the same position.
    static const char* const Labels[] = {
        "Window             : ", "AlarmPoint         : ", "SuperTrend         : ",
        "Trend              : ", "Historical Log     : ", "Recipe             : ",
        "Window Manager     : ", "Sound Manager      : ", "Application Manager: ",
        "Snapshot           : ", "Graphic Object     : ",
    };
    constexpr int count = static_cast<int>(sizeof Labels / sizeof Labels[0]);
    return kind >= 0 && kind < count ? Labels[kind] : "Unknown            : ";
}

std::string EntryLine(const TReplaceTagReport::TEntry& entry)
{
    return entry.KindLabel + entry.ObjectName + ": " + entry.TagName;
}

} // namespace

TReplaceTagReport::TReplaceTagReport() { Entries.reserve(ReservedEntries); }

void TReplaceTagReport::Add(int kind, const char* objectName, const TQuelan200Tag& tag,
                            const wchar_t* objectNameW)
{
    // Resolved first, so that the label and the GraphicObject test below see the kind being
    // walked. With no walk under way Kind is itself -1, and the label is the unknown one.
    if (kind == CurrentKind)
        kind = Kind;
    auto entry = std::make_unique<TEntry>();
    entry->KindLabel = KindLabel(kind);
    if (objectName != nullptr) {
        entry->ObjectName = objectName;
    } else if (objectNameW != nullptr) {
        entry->ObjectName = daskel::detail::WideToAnsi(objectNameW);
        entry->ObjectNameW = objectNameW;
    } else if (kind == GraphicObject && CurrentName.size() > 1) {
        // Stripped in the entry only: every graphic of the walk carries the
        // same prefix in the stored name.
        entry->ObjectName = CurrentName.substr(1);
    } else {
        entry->ObjectName = CurrentName;
    }
    entry->TagName = tag.GetName();
    Entries.push_back(std::move(entry));
}

void TReplaceTagReport::Show() const
{
    if (Entries.empty())
        return;
    std::string text = "Replace failed for the following tags:\n";
    // Ten failures are listed in full; eleven give nine lines and "plus 2 additional tags", so
    // that line never stands for a single tag.
    const std::size_t listed = Entries.size() <= ListedInFull ? Entries.size() : ListedWithMore;
    for (std::size_t i = 0; i < listed; ++i)
        text += EntryLine(*Entries[i]) + "\n";
    if (listed < Entries.size())
        text += "\nplus " + std::to_string(Entries.size() - listed) + " additional tags";
    text += "\nWould you like to view the results in Notepad?";
    if (ShowMessageBox(GetFocus(), text.c_str(), "Replace Tag errors", MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        WriteFile();
}

bool TReplaceTagReport::WriteFile() const
{
    const TProjectContext* project = OpenProject();
    const std::string path = ReplaceTagReportPath(project != nullptr ? project->GetFolder() : "");
    std::vector<std::string> lines;
    for (const auto& entry : Entries)
        lines.push_back(EntryLine(*entry));
    if (!AppendLinesToFile(path, lines)) {
        ShowMessageBox(nullptr, path.c_str(), "Failed to create file", MB_ICONERROR);
        return false;
    }
    // By now the lines are written, so a failed launch only warns and the answer stays true.
    if (!StartNotepad(path))
        ShowMessageBox(nullptr, "Failed to launch Notepad", ApplicationName(), MB_ICONWARNING);
    return true;
}

std::string ReplaceTagReportPath(const char* folder)
{
    std::string path = folder != nullptr ? folder : "";
    const std::size_t last = path.find_last_not_of(' ');
    if (last != std::string::npos && path[last] == '\\')
        path.erase(last);
    return path + "\\ReplaceTagFailures.txt";
}

TReplaceTagReport* GetReplaceTagReport() { return CurrentReport; }

void SetReplaceTagReport(TReplaceTagReport* report) { CurrentReport = report; }

void ReplaceTagReportSetKind(int kind)
{
    if (CurrentReport != nullptr)
        CurrentReport->SetKind(kind);
}

void ReplaceTagReportSetName(const char* name)
{
    if (CurrentReport != nullptr)
        CurrentReport->SetCurrentName(name);
}

void ReplaceTagReportAdd(int kind, const char* objectName, const TQuelan200Tag* tag,
                         const wchar_t* objectNameW)
{
    // Add takes the tag by reference, so a null one has to stop here.
    if (CurrentReport != nullptr && tag != nullptr)
        CurrentReport->Add(kind, objectName, *tag, objectNameW);
}

void ReplaceTagReportShow()
{
    if (CurrentReport != nullptr)
        CurrentReport->Show();
}

void ReplaceTagReportClear()
{
    if (CurrentReport != nullptr)
        CurrentReport->Clear();
}

bool ReplaceTagReportWriteFile() { return CurrentReport != nullptr && CurrentReport->WriteFile(); }
