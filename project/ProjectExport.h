#pragma once
// The project export: every setting of the project, and then each window
// with its properties and its graphics' own reports and dynamic
// attributes, as one text file (project/ReportFile.h). The text is built
// section by section in the shared report buffer and added to the file
// after each; a failed write ends the export and leaves an earlier file of
// the name as it was.

#include <memory>
#include <string>

namespace owl {
class TLongRun;
}
class TConProject;
class TGraphic;
class TMMIDrawWindow;
class TReplacingFile;

// The export file, written beside the file chosen and put in its place
// only once the export has written it whole, so that an export cut short
// leaves an earlier file of that name as it was. Each failure is told in
// one box naming the file and the system's reason.
class TExportFile {
  public:
    explicit TExportFile(std::string path);
    ~TExportFile();
    TExportFile(const TExportFile&) = delete;
    TExportFile& operator=(const TExportFile&) = delete;

    // Makes the file the export is written to; false after a message when
    // it cannot.
    bool Create();
    // Adds the shared report buffer to the file and then empties it; false
    // after a message, the buffer kept and the file given up, when it
    // cannot.
    bool AppendBuffer();
    // What was written takes the chosen file's place; false after a
    // message when it cannot.
    bool Commit();
    // Whether the file is still being written: made, and no step failed.
    bool IsOpen() const { return File != nullptr; }

  private:
    // Tells what failed, gives up the file written so far.
    void ShowProblem(const char* what);

    std::string Path;
    std::unique_ptr<TReplacingFile> File;
};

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

    // False when a section could not be written or the export stopped. An
    // export stopped short of the system's limit of GDI objects keeps the
    // sections written before it.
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
    TExportFile File;
    std::unique_ptr<owl::TLongRun> Hold;
};
