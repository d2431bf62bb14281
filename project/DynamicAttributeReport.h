#pragma once
// The project's dynamic-attribute report ("TagInfo4.txt" in the project's
// folder, project/ReportFile.h): for each chosen window a banner with its
// name and every graphic's attribute section, then the project's alarm
// points; opened in Notepad. A worker thread builds the text while the
// interface thread serves only the progress box, paints and the worker's
// calls: the frame and the palette take no input for the run and what is
// posted to them waits, also while a box about a failure is up
// (project/ReportMessages.h); the worker has the windows' contents loaded
// and let go on the interface thread, which their child windows belong to.

#include "owl/Thread.h"

#include <string>

class TAlarmPoint;
class TConProject;
class TInterfaceCalls;
class TMMIDrawWindow;
class TSubDrawings;

// The report file of the project.
std::string DynamicAttributeReportPath(const TConProject& project);

class TViewDAThread : public owl::TThread {
  public:
    // The windows are borrowed for the thread's life; the calls run on the
    // interface thread.
    TViewDAThread(const TConProject& project, const TSubDrawings& windows,
                  const TInterfaceCalls& calls);

    // Whether the whole report reached the file; read once the thread has
    // ended.
    bool IsComplete() const { return Complete; }

  protected:
    int Run() override;

  private:
    const TConProject& Project;
    const TSubDrawings& Windows;
    const TInterfaceCalls& Calls;
    bool Complete = false;
};

// What a window section needs besides the window: the report file, the
// interface thread's calls and the progress box's status line; and whether
// a section could not be written, which ends the report.
struct TReportWindowSite {
    std::string Path;
    const TInterfaceCalls* Calls = nullptr;
    const TConProject* Project = nullptr;
    bool Failed = false;
};

// One window's section, added to the report file; user is the site.
void ReportWindowDynamicAttributes(TMMIDrawWindow* window, void* user);
void ReportAlarmPointHeader();
void ReportAlarmPoint(TAlarmPoint* point, void* user);
