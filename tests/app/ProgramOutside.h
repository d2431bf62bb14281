#pragma once
// What the running program reaches outside itself, stood in for by the
// tests' own programs while an object lives, with what they record: the
// help control, the programs the registry names for folders and for
// ".html" and ".pdf" files (the tests' launch target), and the outside
// tools' log. The registrations are the test prefix's, shared by every
// process: only a suite that runs alone may change them (every suite named
// ProgramRun... does), and each is put back when its object goes.

#include "support/ClassesValue.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <string>
#include <vector>

// The program's help requests recorded: the tests' help control is
// registered in the system's place, and the program started meanwhile
// writes each request to a file of the folder.
class ProgramHelpRecorder {
  public:
    explicit ProgramHelpRecorder(const testing_support::TempFolder& folder);
    ~ProgramHelpRecorder();
    ProgramHelpRecorder(const ProgramHelpRecorder&) = delete;
    ProgramHelpRecorder& operator=(const ProgramHelpRecorder&) = delete;

    // The requests so far, one "command data" a line.
    std::string Requests() const { return testing_support::ReadWholeFile(Record); }

  private:
    std::string Record;
    testing_support::ClassesValue Server;
};

// The file the launch target records its command line into when a program
// the target stands for is started (its path, then each argument, one a
// line, then "end"), named in the environment the program inherits.
class LaunchTargetRecord {
  public:
    explicit LaunchTargetRecord(std::string file);
    ~LaunchTargetRecord();
    LaunchTargetRecord(const LaunchTargetRecord&) = delete;
    LaunchTargetRecord& operator=(const LaunchTargetRecord&) = delete;

    // The arguments of the next start (the lines between the target's path
    // and "end"), waited for; the record is then emptied for the start
    // after. Empty when no start came within ten seconds.
    std::vector<std::string> NextArguments() const;

  private:
    std::string File;
};

// The launch target as the shell's command that opens folders.
class FolderBrowserOfLaunchTarget {
  public:
    explicit FolderBrowserOfLaunchTarget(const std::string& record);

    const LaunchTargetRecord& Record() const { return Starts; }

  private:
    LaunchTargetRecord Starts;
    testing_support::ClassesValue Command;
};

// The launch target as the program of ".html" and ".pdf" files: the default
// HTML viewer and the user guide's viewer.
class ViewerOfLaunchTarget {
  public:
    explicit ViewerOfLaunchTarget(const std::string& record);

    const LaunchTargetRecord& Record() const { return Starts; }

  private:
    LaunchTargetRecord Starts;
    testing_support::ClassesValue ProgramId;
    testing_support::ClassesValue Command;
    testing_support::ClassesValue HtmlType;
    testing_support::ClassesValue PdfType;
};

// The log the outside tools' stand-ins append each start to, named in the
// environment the program inherits.
class OutsideToolsLog {
  public:
    explicit OutsideToolsLog(std::string file);
    ~OutsideToolsLog();
    OutsideToolsLog(const OutsideToolsLog&) = delete;
    OutsideToolsLog& operator=(const OutsideToolsLog&) = delete;

    // The starts logged, one line each ("NAME<tab>COMMAND-LINE<tab>FOLDER"),
    // once there are at least count of them; those there are after ten
    // seconds otherwise.
    std::vector<std::string> Starts(std::size_t count) const;

  private:
    std::string File;
};
