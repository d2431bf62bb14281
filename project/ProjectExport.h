#pragma once
// The project export: every setting of the project, and then each window
// with its properties and its graphics' own reports and dynamic
// attributes, as one text file (project/ReportFile.h). The text is built
// section by section in the shared report buffer and added to the file
// after each; a failure ends the export with what was written kept.

#include <memory>
#include <string>

class TConProject;
class TGraphic;
class TMMIDrawWindow;
class TReportInputHold;

// Makes the export file anew; false after a message when it cannot.
bool CreateExportFile(const std::string& path);
// Adds the shared report buffer to the export file and then empties it;
// false after a message, the buffer kept, when it cannot.
bool AppendExportBuffer(const std::string& path);

// Whether the path names one of the project's own files (its project
// file, its INI file or a window file of its name, in any case), which an
// export would destroy.
bool IsProjectOwnFile(const TConProject& project, const std::string& path);

// One run of the export into the file chosen, from its progress box to its
// end: the export's steps after the choice of the file. For the run the
// frame and the palette take no input and what is posted to them waits
// (project/ReportMessages.h); the box is served.
class TProjectExport {
  public:
    TProjectExport(TConProject& project, std::string path);
    // However the run ends, the box is gone, the windows take input again,
    // the cursor and the menu item are back and the exporting flag is
    // cleared.
    ~TProjectExport();
    TProjectExport(const TProjectExport&) = delete;
    TProjectExport& operator=(const TProjectExport&) = delete;

    // False when a section could not be written or the export stopped.
    bool Run();

    // One window's section, then the buffer added to the file.
    bool ExportWindow(TMMIDrawWindow& window);
    // One graphic's section: its own report, then its attributes.
    static void ExportGraphic(TGraphic* graphic, void* user);

  private:
    bool ExportSettings();
    bool ExportManagers();
    bool ExportWindows();
    void ShowStatus(const std::wstring& text) const;

    TConProject& Project;
    std::string Path;
    std::unique_ptr<TReportInputHold> Hold;
};
