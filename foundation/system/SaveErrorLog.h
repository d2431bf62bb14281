#pragma once
// The problems met while a project is saved that do not stop the save. The
// save opens one log for its run; what is written meanwhile adds a line for
// each problem, and at its end the save appends the lines to
// "SaveErrorLog.txt" in the project folder and tells the user.

#include <string>
#include <vector>

class TSaveErrorLog {
  public:
    // The log of the save in progress until it is destroyed.
    TSaveErrorLog();
    ~TSaveErrorLog();
    TSaveErrorLog(const TSaveErrorLog&) = delete;
    TSaveErrorLog& operator=(const TSaveErrorLog&) = delete;

    void Add(const std::string& text);
    const std::vector<std::string>& Texts() const { return Lines; }
    // Appends every text, each ending "\r\n", to "SaveErrorLog.txt" in the
    // folder and empties the log, also when the file cannot be written;
    // false then.
    bool WriteTo(const std::string& folder);

  private:
    std::vector<std::string> Lines;
    TSaveErrorLog* Outer;
};

// The log of the save in progress; null while nothing is saved.
TSaveErrorLog* CurrentSaveErrorLog();

// Appends each line, ending "\r\n", to "SaveErrorLog.txt" in the folder
// through the file-operation layer; false when it cannot, the earlier lines
// kept in front.
bool AppendToSaveErrorLog(const std::string& folder, const std::vector<std::string>& lines);
